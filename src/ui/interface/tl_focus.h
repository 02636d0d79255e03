#pragma once
// Giving, removing and asking about the focus and the takeovers.

#include "engine/core/value.h"

namespace skirmada {

// Gives the focus to the frame's focus host.
void tl_set_focus(const engine::Value& id);
// Removes the focus from the frame (without an id: from the focus frame), unless the frame is
// focus_locked and force (default true) is false.
void tl_unset_focus(const engine::Value& id = engine::undefined,
                    const engine::Value& force = engine::undefined);
// The frame that holds the focus, or undefined.
engine::Value tl_get_focus_frame();
// True when some frame holds the focus (the registry's focus_frame is set); false otherwise,
// also before the registry exists.
bool tl_has_focus_frame();
// Whether a takeover is in force.
bool tl_takeover_exists();
// The id of the current takeover frame, or undefined.
engine::Value tl_takeover_get_current_id();

}  // namespace skirmada

#pragma once
// The input focus: at most one frame of the whole UI holds it (the registry's focus_frame, with
// its own `focus` flag set), the frame that receives typed text. A frame asking for the focus
// hands it to its focus host: itself when focusable, else its nearest focusable ancestor.
// Also the queries of the takeovers.

#include "engine/core/value.h"

namespace skirmada {

// Gives the focus to the frame's focus host (a frame without one clears the focus); nothing
// while the frame is overtaken or when the host holds the focus already.
void tl_set_focus(const engine::Value& id);
// Removes the focus from the frame, or with no id from the current focus frame. With force
// false (the cursor's click on empty space, the text field editor) a focus_locked frame keeps
// it; the default force is true.
void tl_unset_focus(const engine::Value& id = engine::undefined,
                    const engine::Value& force = engine::undefined);
// Whether the focus frame is the frame of this id.
bool tl_has_focus(const engine::Value& id);
// Whether any frame holds the focus (false before the registry exists).
bool tl_has_focus_frame();
// The frame that holds the focus (the frame itself, not its id), or undefined.
engine::Value tl_get_focus_frame();

// Whether a takeover is in force.
bool tl_takeover_exists();
// The id of the current takeover frame, or undefined.
engine::Value tl_takeover_get_current_id();

}  // namespace skirmada

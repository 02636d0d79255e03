#pragma once
// The UI kit's dude icon: a custom renderer that draws a dude type's icon fitted into the frame.

#include "engine/core/value.h"

namespace skirmada {

// {dude_type_id, tier, icon, discovered, ensemble_ui, draw}: the type's icon, or the lock
// "sp_lock_icon" when the type is not available in the tier (default TIER) or available_in_mode
// (default true) is false. discovered records whether the type shows as discovered and is
// available; anything else is drawn hidden, through the undiscovered shader, except that the
// lock is tinted RGB (23, 23, 23) in the dark ensemble selector (ensemble_ui, default false).
engine::Value dude_icon_renderer(const engine::Value& dude_type_id,
                                 const engine::Value& tier = engine::undefined,
                                 const engine::Value& available_in_mode = engine::undefined,
                                 const engine::Value& ensemble_ui = engine::undefined);

}  // namespace skirmada

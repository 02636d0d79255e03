#pragma once
// The UI kit's dude icon: a custom renderer that draws a dude type's icon fitted into the frame.

#include "engine/core/value.h"

namespace skirmada {

// {icon, discovered, available_in_mode, ensemble_ui, draw}. The icon is the type's own, or the
// lock "sp_lock_icon" when the type is not available in the tier (default TIER; tier 1 is not
// asked) or available_in_mode (default true) is false. discovered: the type shows as discovered
// in the collections and is available in the tier. The draw fits the icon into the canvas width
// on its centre, and draws it hidden while discovered or available_in_mode is false: through the
// hidden-icon shader of the interface's mode (read at each draw), or, in the dark ensemble
// selector (ensemble_ui, default false), tinted RGB (23, 23, 23) without a shader.
engine::Value dude_icon_renderer(const engine::Value& dude_type_id,
                                 const engine::Value& tier = engine::undefined,
                                 const engine::Value& available_in_mode = engine::undefined,
                                 const engine::Value& ensemble_ui = engine::undefined);

}  // namespace skirmada

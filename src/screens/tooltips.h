#pragma once
// The hover tooltip and the popup tooltips. The tooltip frames come with the tooltips subsystem;
// until then there is no hover tooltip to remove, and the popups are the frames whose ids the
// popup stack holds.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The ids of the open popup tooltip frames, the topmost last.
inline engine::Value POPUP_TOOLTIP_STACK = engine::array_create(0);

// Destroys the hover tooltip frame "mouseover_tooltip" if it exists.
void mouseover_tooltip_despawn();
// Destroys every open popup tooltip frame and empties POPUP_TOOLTIP_STACK.
void popup_tooltips_clear_all();

}  // namespace skirmada

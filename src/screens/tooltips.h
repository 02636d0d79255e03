#pragma once
// The hover tooltip. The tooltip frames come with the tooltips subsystem; until then there is
// none to remove.

namespace skirmada {

// Destroys the hover tooltip frame "mouseover_tooltip" if it exists.
void mouseover_tooltip_despawn();

}  // namespace skirmada

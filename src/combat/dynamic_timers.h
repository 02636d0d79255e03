#pragma once
// The battle's dynamic icons beside the health-bar column: timer icons (a square icon and a
// countdown bar that empties in game time and removes its icon at 0) stacked in the column
// "dynamic_timers", and counter icons (a plate with a sprite and a number) in the row
// "dynamic_icons", after the nuclear codes' frame. Timers and counters share the id prefix
// "dynamic_icon_"; both operations do nothing while the battle HUD has no column.

#include "engine/core/value.h"

namespace skirmada {

// Side of a timer icon in pixels: 90 at start-up, set again when the battle HUD is built.
inline engine::Value DYNAMIC_TIMERS_ICON_SIZE = 90;

// The container "dynamic_timers_container", attached 30 pixels right of the column's top-right
// corner: the row "dynamic_icons" (active only with the nuclear codes owned), then the empty
// column "dynamic_timers".
engine::Value dynamic_timer_frame();
// Shows the timer icon "dynamic_icon_<id>" for duration seconds (1 when undefined), or refills a
// running one in place (its sprite, place and bar kept, no pop-in).
void dynamic_timer_set(const engine::Value& id, const engine::Value& sprite,
                       const engine::Value& duration = engine::undefined);
// Adds the amount to the counter icon "dynamic_icon_<id>", creating it (with this sprite, and
// showing the row) the first time.
void dynamic_icon_increment(const engine::Value& id, const engine::Value& sprite,
                            const engine::Value& amount);

}  // namespace skirmada

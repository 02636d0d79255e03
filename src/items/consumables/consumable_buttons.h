#pragma once
// The consumable button, built as a UI frame definition wherever a consumable can be used (the
// battle hotbar, the ranch row, the reroll frames that offer the Pocket Dice): its icon, the
// number owned, the shared cooldown, for Dude Juice how many it would revive, the empowerment
// marker; a press runs the consumable's activation and hovering shows its card. Also the ranch
// row of buttons and the hover card.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// "consumable_" + the id: the button's frame id.
std::string consumable_usable_frame_tlid(const engine::Value& consumable_id);
// 150 in the battle room, 130 elsewhere, times 1.25 with the large interface.
double consumable_usable_frame_default_size();
// The button definition; size defaults to the default button size, show_hover to true. The
// button removes itself (and the hover tooltip) when "consumable_used" finds the consumable no
// longer owned.
engine::Value consumable_usable_frame(const engine::Value& consumable_id,
                                      const engine::Value& size = engine::undefined,
                                      const engine::Value& show_hover = engine::undefined);
// The empowerment marker, active while the consumable is empowered and switched on by
// "relic_acquire"; undefined for Dude Juice.
engine::Value consumable_empowered_frame(const engine::Value& consumable_id);
// The consumable's hover card.
engine::Value consumable_frame(const engine::Value& consumable_id);
// The ranch row "consumables_ranch_row": a column of one button per owned consumable, in
// registration order, rebuilt only when an owned consumable lacks its button (when the row is
// registered, activated, and on "consumable_acquired").
engine::Value consumables_ranch_row();

}  // namespace skirmada

#pragma once
// Using a consumable from its button or hotkey: the press handler of the consumable buttons and
// the activation it calls. Activation spends nothing itself: each consumable's use spends it.

#include "engine/core/value.h"

namespace skirmada {

// The consumable buttons' press action, given the pressed frame (its consumable id in
// properties.variables.consumable_id): at the ranch with the shop's restock free the Pocket Dice
// only clicks; a second press on the consumable being aimed ends its aiming; otherwise any aiming
// ends and the consumable is activated.
void consumable_button_press(const engine::Value& frame);
// While the shared cooldown runs a consumable that uses it only clicks. When its usable check
// refuses: the refusal sound, its failure text as a toast, false. Otherwise the click, then for
// a targetable consumable its aiming (in battle only), for any other its use.
engine::Value _consumable_activate(const engine::Value& consumable_id);

}  // namespace skirmada

#pragma once
// The consumables reward screen of the reward chain ("victory_consumables_ui", its last step),
// opened when the round's rewards drop consumables: they are granted as it opens and shown as
// cards above one confirm button.

#include "engine/core/value.h"

namespace skirmada {

// Grants one of each listed consumable id (repeats count), then builds and registers the screen
// with one card per entry, in order. Ids are not checked; nothing is saved.
void victory_ui_consumables_spawn(const engine::Value& consumables);
// "Consumables Confirm Button": a block as wide as n cards and their gaps, a filigree strip
// behind a button half as wide that only moves the chain on.
engine::Value button_victory_consumables_confirm(const engine::Value& n);
// "Ranch Shop Tooltip Frame": a card FLYER_WIDTH wide and half the safe height tall with the
// consumable's name, icon, a "Consumable" strip and its description.
engine::Value consumable_tooltip_frame(const engine::Value& consumable_id);

}  // namespace skirmada

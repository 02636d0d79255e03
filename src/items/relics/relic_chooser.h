#pragma once
// The relic stash: the relic step of the victory chain. A centred popup "relic_chooser_ui"
// headed "YOU FOUND A RELIC STASH!" shows up to three relic cards in the row
// "relic_chooser_relics_row" with a "CHOOSE" button under each in "relic_chooser_buttons_row";
// it carries the button that reopens the last fight's scoreboard and, with a Pocket Dice owned
// and enough relics left, the reroll frame. Only the chain closes it (the choose button moves
// the chain on). Its `properties.reroll_number` counts the rerolls made on it.

#include "engine/core/value.h"

namespace skirmada {

// Plays the stash sound and opens the popup on the cards of reroll 0; with no card to show it
// moves the victory chain on at once instead.
void relic_chooser_ui_spawn();
// Raises reroll_number by one and shows that offer's cards and buttons in place of the rows'
// cells; every card then bounces. Expects the popup open (nothing happens otherwise).
void relic_chooser_reroll();
// The Pocket Dice button for the popup's top-right corner, or undefined without a Pocket Dice
// or with fewer than four relics in the free offer pool.
engine::Value relic_chooser_reroll_frame();
// Registers the popup's two texts under the sort key "relic_stash".
void init_relic_chooser_loctext();

}  // namespace skirmada

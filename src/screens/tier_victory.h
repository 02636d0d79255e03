#pragma once
// The tier victory screen, shown by the reward chain at the tier's winning round: the Emperor
// Dude's portrait standing on a panel, his line for the tier (with a gold-star tip while tier 2
// is still locked after tier 1), and the choice between ending the run and going on in Endless
// mode.

#include "engine/core/value.h"

namespace skirmada {

// Refreshes the unlocked tiers (so this run's gold stars count), then builds and registers the
// screen "victory_ui_gold". Pays, plays and saves nothing.
void victory_ui_gold_spawn();
// "Victory UI Gold Buttons Frame": a filigree strip behind END RUN and CONTINUE, built afresh.
engine::Value victory_ui_gold_buttons_frame();
// "END RUN": marks the run ended and goes to the main menu, whose controller clears the run.
engine::Value button_victory_end_run();
// "CONTINUE": the reward chain moves on; the run carries on past the winning round.
engine::Value button_victory_gold_continue();

}  // namespace skirmada

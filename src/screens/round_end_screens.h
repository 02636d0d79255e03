#pragma once
// What follows a battle's end in the battle room: the victory's bookkeeping and its reward chain
// up to the round finish, and the loss screen.
//
// The reward chain is a fixed list of step screens, each registered under its step id:
//   "victory_ui"              always: the victory screen, the chain's first step
//   "run_end_collectibles_ui" at the tier's winning round, when the run changed collectibles
//   "victory_ui_gold"         at the tier's winning round
//   "flyer_chooser_ui"        on flyer rounds
//   "victory_recruitment_ui"  always
//   "victory_freedude_ui"     when the round's rewards hold a free regular dude
//   "relic_chooser_ui"        on free-relic rounds
//   "trinket_chooser_ui"      on free-trinket rounds
//   "victory_consumables_ui"  when the round's rewards drop consumables
// VICTORY_UI_TLID_CURRENT names the open step. Each step screen calls victory_ui_advance when the
// player is done with it, which closes it and opens the next step whose condition holds then,
// or finishes the round after the last. After the Promoter's underground match or a custom
// matchup battle the victory screen is the only step.

#include "engine/core/value.h"

namespace skirmada {

// The id of the reward-chain step whose screen is open; empty before the first victory.
inline engine::Value VICTORY_UI_TLID_CURRENT = "";
// The width in pixels of one scoreboard statistic column; set again at every victory.
inline engine::Value SCOREBOARD_SECTION_WIDTH = 230;
// The width in pixels of the boxes of the round-end screens' upper part.
inline engine::Value VICTORY_UI_TOP_SECTION_WIDTH = 900;

// "victory" or "loss" once a round-end screen has been opened, undefined before: what the
// battle's end led to, for the checks that drive a battle without reading its screens.
inline engine::Value ROUND_END_SCREEN;
// How often the reward chain was told to move on, for the same checks.
inline engine::Value VICTORY_UI_ADVANCE_CALLS = 0;

// The battle's victory: the round recorded in the run and the meta-progression (tally, promoter
// reset, gold-star work at the tier's winning round, timeline mark, rematch roster,
// "on_victory", finance payout, tier unlock), the scoreboard width for the language, the ranch
// visit state reset, the chain at "victory_ui", telemetry, then the victory screen with the
// payout figure (the matchup's payout, the formula's without a matchup, 0 in the underground
// match). The battle has already credited the payout.
void victory_ui_spawn();
// Closes the open step and opens the next one that applies, or finishes the round.
void victory_ui_advance();
// Destroys the victory screen, when it stands.
void victory_ui_despawn();
// The chain's end. A custom matchup battle goes back to its editor; the underground match ends in
// promoter_round_finish(true). Otherwise the next round: WEEK + 1; the merchant, the trainer and
// the scavenger refilled; the matchups moved to PRIOR_MATCHUPS; knock-out rounds counted down;
// stats recalculated; "on_ranch_return"; the rewards emptied; the ranch; and the act transition
// when the new round opens a new act (not the endless one).
void victory_ui_round_finish();

// The battle's loss: the tally, and outside custom matchup battles and the underground match the
// loss achievements, a save, a forced next cloud sync and a timeline mark; the sound, telemetry
// (not after the underground match), then the loss screen "loss_ui" with its buttons.
void loss_ui_spawn();
// Destroys the loss screen, when it stands.
void loss_ui_despawn();

}  // namespace skirmada

#pragma once
// The round-end screens, as far as the battle opens them: the victory screen with its reward
// chain and the loss screen. Opening the victory screen keeps the posted flyers as the rematch
// roster, as its set-up does, and starts the reward chain.
//
// The reward chain steps through its screens in order; each step opens its screen when it
// applies and is passed over otherwise. Its steps so far: the flyer step (the flyer chooser, on
// rounds with a flyer), the relic step (the relic stash, on rounds with a free relic), then the
// end of the chain, which finishes the round. The other reward screens and the victory screen's
// own frames come with the round-end screens.

#include "engine/core/value.h"

namespace skirmada {

// The width in pixels of one scoreboard statistic column at scale 1.
inline engine::Value SCOREBOARD_SECTION_WIDTH = 230;

// "victory" or "loss" once a round-end screen has been opened, undefined before.
inline engine::Value ROUND_END_SCREEN;

// How often the victory chain was told to move on.
inline engine::Value VICTORY_UI_ADVANCE_CALLS = 0;
// The victory chain's current step: "flyer" while the flyer chooser is open, "relic" while the
// relic stash is, "finished" once the chain has run through; undefined before a victory.
inline engine::Value VICTORY_UI_STEP;

// Opens the victory screen: zeroes the merchant's restock count and free-restock flag, then
// starts its reward chain at the first step that applies.
void victory_ui_spawn();
// Closes the current step's screen (the flyer chooser or the relic stash, by its id) and opens
// the next reward screen that applies, or finishes the round. The flyer step applies when
// round_has_flyer answers true, the relic step when round_has_free_relic does for WEEK.
void victory_ui_advance();
void loss_ui_spawn();
void victory_ui_despawn();
void loss_ui_despawn();

}  // namespace skirmada

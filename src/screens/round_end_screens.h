#pragma once
// The round-end screens, as far as the battle opens them: the victory screen with its reward
// chain and the loss screen. Opening the victory screen keeps the posted flyers as the rematch
// roster, as its set-up does, and starts the reward chain.
//
// The reward chain steps through its screens in order; each step opens its screen when it
// applies and is passed over otherwise. Its steps so far: the flyer step (the flyer chooser, on
// rounds with a flyer), the relic step (the relic stash, on rounds with a free relic), then the
// end of the chain, which finishes the round. The other reward screens and the victory screen's
// own frames come with the round-end screens. After the Promoter's underground match the chain
// has no reward step: advancing finishes at once, and the loss screen offers only the way back
// to the ranch.

#include "engine/core/value.h"

namespace skirmada {

// The width in pixels of one scoreboard statistic column at scale 1.
inline engine::Value SCOREBOARD_SECTION_WIDTH = 230;
// The width in pixels of the boxes of the round-end screens' upper part.
inline engine::Value VICTORY_UI_TOP_SECTION_WIDTH = 900;

// "victory" or "loss" once a round-end screen has been opened, undefined before.
inline engine::Value ROUND_END_SCREEN;

// How often the victory chain was told to move on.
inline engine::Value VICTORY_UI_ADVANCE_CALLS = 0;
// The victory chain's current step: "flyer" while the flyer chooser is open, "relic" while the
// relic stash is, "finished" once the chain has run through; undefined before a victory.
inline engine::Value VICTORY_UI_STEP;

// Opens the victory screen: zeroes the merchant's restock count and free-restock flag, resets
// the Promoter unless the battle was his underground match, then starts its reward chain at the
// first step that applies.
void victory_ui_spawn();
// Closes the current step's screen (the flyer chooser or the relic stash, by its id) and opens
// the next reward screen that applies, or finishes the round. The flyer step applies when
// round_has_flyer answers true, the relic step when round_has_free_relic does for WEEK; in the
// underground match no step applies.
void victory_ui_advance();
// The end of the chain. After the underground match: promoter_round_finish(true) and nothing
// else. After a sandbox battle nothing. Otherwise the next round: WEEK + 1, then the merchant's stock, the dude trainer's offers
// and the scavenger's offers refilled for it, in that order. The knock-out countdown and the way
// back to the ranch come with the rest of the round-end screens.
void victory_ui_round_finish();
// Opens the loss screen; after the underground match it holds only the "DANG IT." button.
void loss_ui_spawn();
// "DANG IT.", the loss screen's button after the underground match or a sandbox battle, or
// undefined in any other battle: it closes the loss screen, then ends the underground match as
// lost (promoter_round_finish) or goes back to the sandbox editor.
engine::Value button_loss_ui_promoter_and_custom_end();
void victory_ui_despawn();
void loss_ui_despawn();

}  // namespace skirmada

#pragma once
// The round-end screens, as far as the battle opens them: the victory screen with its reward
// chain and the loss screen come with the round-end screens; until then opening one records
// which was opened, and nothing is shown. Opening the victory screen keeps the posted flyers as
// the rematch roster, as its set-up does.

#include "engine/core/value.h"

namespace skirmada {

// "victory" or "loss" once a round-end screen has been opened, undefined before.
inline engine::Value ROUND_END_SCREEN;

// How often the victory chain was told to move on; the chain itself comes with the round-end
// screens.
inline engine::Value VICTORY_UI_ADVANCE_CALLS = 0;

void victory_ui_spawn();
// Closes the current step of the victory chain and opens the next; for now it counts the call.
void victory_ui_advance();
void loss_ui_spawn();
void victory_ui_despawn();
void loss_ui_despawn();

}  // namespace skirmada

#pragma once
// The round-end screens, as far as the battle opens them: the victory screen with its reward
// chain and the loss screen come with the round-end screens; until then opening one records
// which was opened, and nothing is shown. Opening the victory screen keeps the posted flyers as
// the rematch roster, as its set-up does.

#include "engine/core/value.h"

namespace skirmada {

// "victory" or "loss" once a round-end screen has been opened, undefined before.
inline engine::Value ROUND_END_SCREEN;

void victory_ui_spawn();
void loss_ui_spawn();
void victory_ui_despawn();
void loss_ui_despawn();

}  // namespace skirmada

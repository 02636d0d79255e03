#pragma once
// The dude trainer's run state (the dude types it offers, the dudes in training per type) and
// its visits as the ranch asks about them.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value DUDE_TRAINING_TYPES_AVAILABLE = engine::array_create(0);
inline engine::Value ZUVOV_TRAINING = engine::struct_create();  // dude type id -> count

// The dude trainer visits this round with dude types to train.
bool dude_trainer_can_spawn();
// Opens "dude_trainer_ui".
void dude_trainer_spawn();
// Trained dudes return this round and some are in training.
bool returning_dude_trainer_can_spawn();
// Opens "dude_trainer_returning_zuvov_popup".
void dude_trainer_returning_zuvov_spawn();

}  // namespace skirmada

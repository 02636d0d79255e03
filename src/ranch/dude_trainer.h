#pragma once
// The dude trainer's run state: the dude types it offers, and the dudes in training per type.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value DUDE_TRAINING_TYPES_AVAILABLE = engine::array_create(0);
inline engine::Value ZUVOV_TRAINING = engine::struct_create();  // dude type id -> count

}  // namespace skirmada

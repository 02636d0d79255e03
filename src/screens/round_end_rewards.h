#pragma once
// The rewards of the round, rolled before its battle so that reloading does not roll them
// again. The reward roll comes with the round-end screens; until then it rolls nothing and the
// map stays empty.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value ROUND_END_REWARDS = engine::struct_create();

// Rolls the round's rewards into ROUND_END_REWARDS; for now none.
void round_end_rewards_populate();

}  // namespace skirmada

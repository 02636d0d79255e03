/*
 * Has an empty body, so a call leaves ROUND_END_REWARDS unchanged.
 */
#include "src/screens/round_end_rewards.h"

namespace skirmada {

void round_end_rewards_populate() {}

}  // namespace skirmada

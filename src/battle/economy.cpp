#include "src/battle/economy.h"

namespace skirmada {

using namespace engine;

void init_economy() {
  MATCHUP_PAYOUT_BASE = 100;
  MATCHUP_PAYOUT_WEEKLY_GROWTH = 1;
  DUDE_RECRUITMENT_BASE_COST = MATCHUP_PAYOUT_BASE * Value(4);
  RELIC_BASE_COST = MATCHUP_PAYOUT_BASE * Value(5);
  ITEM_BASE_COST = MATCHUP_PAYOUT_BASE * Value(0.5);
  DUDE_TRAINING_COST = MATCHUP_PAYOUT_BASE * Value(0.5);
}

}  // namespace skirmada

/*
 * Rolls a round's free rewards from the week, the promoter's match and the tier's mutators. The
 * order of the tests decides how many random draws are made, so moving one shifts the results of
 * later draws.
 */
#include "src/run/free_reward_rolls.h"

#include "engine/core/array.h"
#include "src/core/data/array_random.h"
#include "src/core/random/chance.h"
#include "src/items/consumables/consumables.h"
#include "src/ranch/promoter.h"
#include "src/run/round_schedule.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kFreeDudeChance = 0.15;
constexpr double kConsumableChance = 0.2;

}  // namespace

bool roll_for_free_zuvov() {
  if (static_cast<bool>(PROMOTER_FIGHTING)) return false;
  if (WEEK >= Value(89)) return false;
  // The week is compared first, so up to week 5 the && stops before drawing.
  return WEEK > Value(5) && random_roll(kFreeDudeChance);
}

Value roll_for_free_consumables() {
  const Value list = array_create(0);
  if (tier_mutator_is_set("mut_consumable_drops_banned")) return list;
  const Value reduction = tier_mutator_value("mut_consumable_drop_rate_reduction");
  // A reduction of 0.5 gives 0.2 x 0.5 = 0.1; a value that is not numeric counts as no reduction
  // and leaves 0.2.
  const double chance = kConsumableChance * (1 - (reduction.is_numeric() ? real(reduction) : 0));
  if (WEEK < Value(5)) return list;
  if (!random_roll(chance)) return list;
  if (static_cast<bool>(PROMOTER_FIGHTING)) return list;
  // The weighted index runs from 0 to 2, so adding 1 makes it a count of 1 to 3.
  const double count = 1 + array_get_weighted_random_index(array_of({0.8, 0.15, 0.05}));
  for (double i = 0; i < count; ++i) {
    // With no consumable registered there is nothing to drop (and no draw): an undefined id
    // would reach the free-consumables screen and the run save.
    const Value id = array_get_random(CONSUMABLE_IDS);
    if (!id.is_undefined()) array_push(list, id);
  }
  return list;
}

}  // namespace skirmada

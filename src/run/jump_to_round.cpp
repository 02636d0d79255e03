/*
 * Builds a mid-run state by clearing the run, giving it a classic start and passing each earlier
 * round through replay_round, which applies that round's schedule with random picks. The rounds
 * work on shared run globals, so what one posts or acquires is there for the next. The target
 * round is then set up on top: its number, juice, shops and cash, before the ranch room is
 * entered.
 */
#include "src/run/jump_to_round.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_offers.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/flyers.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/scavenger.h"
#include "src/run/game_modes.h"
#include "src/run/jump_to_round_food.h"
#include "src/run/progress_clear.h"
#include "src/run/round_schedule.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/tools/custom_matchup.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kExtraBasicChance = 0.15;
constexpr int kDudeJuiceGiven = 5;

// Fetches the pool anew for each draw, and gives nothing when no relic is available.
void acquire_random_available_relic() {
  const Value pool = relics_get_available_ids();
  if (array_empty(pool)) return;
  relic_acquire(array_get_random(pool));
}

// The earliest non-regular type on the roster that wears no trinket gets a free one.
void give_free_trinket() {
  const Value options = trinkets_generate_options(1);
  if (array_empty(options)) return;
  const Value trinket = array_get_random(options);
  // A copy, because the deletions below would otherwise take types out of ROSTER_ORDER itself.
  const Value candidates = array_clone_shallow(ROSTER_ORDER);
  array_delete_element(candidates, "basic");
  for (int64_t i = static_cast<int64_t>(array_length(candidates)) - 1; i >= 0; --i) {
    if (struct_exists(DUDE_TYPE_TRINKETS, string(candidates.at(i)))) array_delete(candidates, i, 1);
  }
  if (array_empty(candidates)) return;
  // The copy keeps roster order, so index 0 is the earliest type left. With the roster basic, a,
  // b, c and a already wearing a trinket, b gets it.
  trinket_acquire(trinket, candidates.at(0));
}

void replay_round(double r) {
  WEEK = r;                  // a
  if (round_has_flyer(r)) {  // b
    const Value available = flyers_get_available_dude_types(TIER);
    if (!array_empty(available)) array_push(FLYERS_POSTED, array_get_random(available));
  }
  if (round_has_shop(r)) {  // c
    // Both ends are included, and the count is drawn once, before the loop.
    const double draws = irandom_range(1, 3);
    for (int i = 0; i < static_cast<int>(draws); ++i) acquire_random_available_relic();
  }
  if (round_has_food(r)) jump_to_round_feed_random_type();                          // d
  if (round_has_free_trinket(r)) give_free_trinket();                               // e
  if (round_has_free_relic(r)) acquire_random_available_relic();                    // f
  // Comes after step b, so a flyer posted this round can be recruited at once. Nothing here takes
  // the type off the list, so later rounds can draw it again; until a first flyer is posted there
  // is no recruit.
  if (!array_empty(FLYERS_POSTED)) dude_generate(array_get_random(FLYERS_POSTED));  // g
  if (random(1) <= kExtraBasicChance) dude_generate("basic");                       // h
}

}  // namespace

void jump_to_round(const Value& round, const Value& tier) {
  popup_tooltips_clear_all();   // 1
  CUSTOM_MATCHUP_MODE = false;  // 2
  // Has to come before the start dude and coupon, since it puts the run globals back to their
  // run-start values.
  progress_clear();             // 3
  GAME_MODE = "classic";        // 4
  tier_set(tier);               // 5, the record map of that tier with it
  dude_generate("basic");       // 6
  relic_acquire("r_coupon");    // 7
  const double target = real(round);
  // Stops short of the target: a jump to round 4 replays 1, 2 and 3, and a jump to round 1 replays
  // none.
  for (double r = 1; r < target; ++r) replay_round(r);                         // 8
  // The loop leaves WEEK at the last replayed round, so the target is set before the shop check
  // and the cash below read it.
  WEEK = round;                                                                // 9
  for (int i = 0; i < kDudeJuiceGiven; ++i) consumable_acquire("dude_juice");  // 10
  if (round_has_shop(WEEK)) ranch_shop_populate();                             // 11
  scavenger_populate();                                                        // 12
  dude_trainer_populate();
  // Assigned, not added, so the replay has no effect on the final cash. Round 10 gives 500 + 200 =
  // 700.
  CASH = 500 + 20 * real(WEEK);  // 13
  GAME_MODE = "classic";         // 14
  room_goto(room_ranch());       // 15
}

}  // namespace skirmada

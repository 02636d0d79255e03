/*
 * Rolls the random outcomes of the coming round's rewards in one pass and files them in one shared
 * record. The populate call starts a new record, then runs the helpers in a fixed sequence, each
 * adding its own key. Keys whose condition fails are left out altogether, so a reader has to allow
 * for their absence. Offers that can be rerolled go through one chain builder, which takes the
 * generator as a function.
 */
#include "src/battle/round_end_rewards.h"

#include <algorithm>
#include <functional>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/core/log/echo.h"
#include "src/core/random/chance.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_offers.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/ranch/flyers.h"
#include "src/ranch/promoter.h"
#include "src/run/free_reward_rolls.h"
#include "src/run/round_schedule.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr int kChainLength = 20;

// 20 offers, each generated leaving out the one before it; the first leaves out nothing.
Value roll_chain(const std::function<Value(const Value&)>& generate) {
  Value previous = array_create(0);
  const Value list = array_create(0);
  for (int i = 0; i < kChainLength; ++i) {
    // The generator sees just the latest offer: offer 2 is told to avoid offer 1, and nothing here
    // stops it from repeating offer 0.
    const Value offer = generate(previous);
    previous = offer;
    array_push(list, offer);
  }
  return list;
}

void roll_recruits(const Value& record) {
  const Value zuvov = array_create(0);
  struct_set(record, "zuvov", zuvov);
  const Value types = get_recruitable_dude_types(WEEK);
  // Fixed before the loop because each pick shrinks the list: three types give two picks, one type
  // gives one, and none leaves the array empty.
  const double n = std::min(2.0, array_length(types));
  for (double i = 0; i < n; ++i) {
    const Value pick = array_get_random(types);
    array_delete_element(types, pick, true);
    array_push(zuvov, pick);
  }
}

void roll_nft(const Value& record) {
  const Value nft = struct_create();
  struct_set(record, "nft", nft);
  const Value ids = dude_type_get_dude_ids("finance");
  const Value variables = relic_get_variables("r_nft");
  const Value gain_chance = variables["gain_chance"], loss_chance = variables["loss_chance"];
  for (const Value& id : array_items(ids)) {
    const Value pair = array_of({0, 0});
    // Loss and gain are independent rolls, so both can land: amounts of 5 and 8 would then store
    // [-5, 8], and two misses store [0, 0].
    if (random_roll(loss_chance)) array_set(pair, 0, -variables["loss_amount"]);
    if (random_roll(gain_chance)) array_set(pair, 1, variables["gain_amount"]);
    struct_set(nft, engine::string(id), pair);
  }
}

}  // namespace

void round_end_rewards_populate() {
  ROUND_END_REWARDS = struct_create();
  // A second handle on the same struct, so every key set below lands in the global.
  const Value record = ROUND_END_REWARDS;
  if (!static_cast<bool>(PROMOTER_FIGHTING)) {
    struct_set(record, "regular_dude", roll_for_free_zuvov());
    struct_set(record, "consumables", roll_for_free_consumables());
    if (round_has_flyer(WEEK)) {
      struct_set(record, "flyers", roll_chain(flyers_get_dude_type_ids));
    } else {
      roll_recruits(record);
    }
    if (relic_owned("r_nft")) roll_nft(record);
    if (relic_owned("r_vault")) {
      struct_set(record, "vault", random_roll(relic_get_variables("r_vault")["chance"]));
    }
    if (round_has_free_relic(WEEK)) {
      // Nothing the pool is read from changes along the chain: it is read once.
      const Value pool = relics_stash_pool();
      struct_set(record, "relics", roll_chain([&pool](const Value& previous) {
                   return relics_draw_stash(pool, previous);
                 }));
    }
    if (round_has_free_trinket(WEEK)) {
      const Value unowned = trinkets_get_available();
      // Capturing by reference is fine here, since the chain is fully built before the list goes
      // out of scope.
      struct_set(record, "trinkets", roll_chain([&unowned](const Value& previous) {
                   return trinkets_options_from(unowned, 3, previous);
                 }));
    }
  }
  echo("Round End Rewards:");
  echo(json_stringify(record));
}

}  // namespace skirmada

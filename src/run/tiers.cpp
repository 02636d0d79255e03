#include "src/run/tiers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "src/assets/sprites.h"
#include "src/core/log/echo.h"
#include "src/meta/collectibles.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

const StructType& TierInfo::type_info() {
  static const StructType t(
      "TierInfo", nullptr,
      {ENGINE_FIELD(TierInfo, tier_number), ENGINE_FIELD(TierInfo, icon),
       ENGINE_FIELD(TierInfo, winning_round), ENGINE_FIELD(TierInfo, mutators)},
      struct_factory<TierInfo>);
  return t;
}

TierInfo::TierInfo(const Value& number, const Value& icon_, const Value& round, const Value& muts)
    : TierInfo() {
  tier_number = number;
  icon = icon_;
  winning_round = round.is_undefined() ? Value(105) : round;
  mutators = muts.is_undefined() ? struct_create() : muts;
  if (!(tier_number > Value(1))) return;
  const int64_t below = tier_number.integer() - 1;
  if (!TIER_INFO.is_array() || below >= static_cast<int64_t>(array_length(TIER_INFO))) return;
  const Value lower = TIER_INFO.at(below).get("mutators");
  for (const std::string& name : struct_get_names_list(lower)) {
    if (!struct_exists(mutators, name)) struct_set(mutators, name, struct_get(lower, name));
  }
}

const StructType& TierMutator::type_info() {
  static const StructType t("TierMutator", nullptr,
                            {ENGINE_FIELD(TierMutator, id), ENGINE_FIELD(TierMutator, text)},
                            struct_factory<TierMutator>);
  return t;
}

TierMutator::TierMutator(const Value& id_, const Value& english_text) : TierMutator() {
  id = id_;
  LOCTEXT->sort_key_default = "tiers";
  const std::string key = "tier_mutator_" + engine::string(id);
  skd_loctext_setup(key, engine::string(english_text),
                    "The description text for a mutator that changes something about the game "
                    "for a given Tier of difficulty.");
  text = key;
  struct_set(TIER_MUTATORS, engine::string(id), Value(this));
  array_push(TIER_MUTATOR_IDS, id);
}

void init_tier_mutators() {
  static constexpr const char* kMutators[][2] = {
      {"mut_new_enemies", "New enemies appear throughout the run."},
      {"mut_matchup_difficulty", "Non-boss rounds are {variables|value|percent} more difficult."},
      {"mut_enrage_timer", "Enemies become stronger every {variables|value} seconds."},
      {"mut_consumable_cost_increase", "Consumables cost {variables|value|percent} more."},
      {"mut_consumable_drops_banned", "Random Consumables no longer drop at the ends of rounds."},
      {"mut_dude_whisperer_cost_increase",
       "The Dude Whisperer charges {variables|value|percent} more."},
      {"mut_food_endgame", "The Food Dude appears in The Coliseum."},
      {"mut_consumable_drop_rate_reduction",
       "Random Consumables are {variables|value|percent} less likely to drop at the ends of "
       "rounds."},
      {"mut_business_dude_return_time",
       "The Business Dude takes {variables|value} more rounds to return."},
      {"mut_smuggler_endgame", "The Smuggler Dude appears in The Coliseum."},
  };
  // A new registry each time, so that building it again (a second start-up) lists no id twice.
  TIER_MUTATORS = struct_create();
  TIER_MUTATOR_IDS = array_create(0);
  for (const auto& m : kMutators) struct_new<TierMutator>(Value(m[0]), Value(m[1]));
}

void init_tiers() {
  init_tier_mutators();
  TIER_INFO = array_create(0);
  array_push(TIER_INFO, undefined);
  array_push(TIER_INFO,
             Value(struct_new<TierInfo>(Value(1), assets_sprite_find("sp_tier_1"), Value(105))));
  array_push(TIER_INFO,
             Value(struct_new<TierInfo>(Value(2), assets_sprite_find("sp_tier_2"), Value(110),
                                        struct_create({{"mut_consumable_cost_increase", 1},
                                                       {"mut_dude_whisperer_cost_increase", 0.5},
                                                       {"mut_enrage_timer", 20},
                                                       {"mut_new_enemies", 1},
                                                       {"mut_food_endgame", 1}}))));
  array_push(TIER_INFO,
             Value(struct_new<TierInfo>(Value(3), assets_sprite_find("sp_tier_3"), Value(115),
                                        struct_create({{"mut_consumable_drop_rate_reduction", 0.5},
                                                       {"mut_enrage_timer", 10},
                                                       {"mut_business_dude_return_time", 3},
                                                       {"mut_new_enemies", 1},
                                                       {"mut_smuggler_endgame", 1}}))));
  echo_heading("TIER INFO:");
  TIERS_UNLOCKED = array_create(0);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(TIER_INFO)); ++i) {
    array_set(TIERS_UNLOCKED, static_cast<double>(i), Value(i == 0 || i == 1));
    echo(TIER_INFO.at(i));
  }
}

void tier_set(const Value& tier) {
  const double last = std::max(1.0, array_length(TIER_INFO) - 1);
  // A whole tier: TIER indexes the per-tier arrays.
  const double t = is_numeric(tier) ? std::floor(real(tier)) : 1;
  TIER = std::clamp(t, 1.0, last);
  if (COLLECTIBLES_BY_TIER.is_array() && real(TIER) < array_length(COLLECTIBLES_BY_TIER)) {
    COLLECTIBLES = COLLECTIBLES_BY_TIER.at(TIER.integer());
  }
}

Value tier_get_icon(const Value& tier) { return TIER_INFO.at(tier.integer()).get("icon"); }

Value tier_mutator_get(const Value& id) {
  if (!id.is_string()) return undefined;
  return struct_get(TIER_MUTATORS, id.str());
}

}  // namespace skirmada

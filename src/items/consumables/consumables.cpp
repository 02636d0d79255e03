/*
 * Looks up a consumable's definition by id, keeps count of how many the player owns and works out
 * the price. The definitions in CONSUMABLES are only read here, while acquiring, consuming and
 * clearing change the counts in CONSUMABLES_OWNED. The Dude Juice and the Health Potion carry out
 * their effect first and then call consumable_consume, which settles the cooldown, the boss-fight
 * mark and the stock.
 */
#include "src/items/consumables/consumables.h"

#include <algorithm>
#include <cmath>

#include "engine/core/method.h"
#include "engine/world/room.h"
#include "src/battle/economy.h"
#include "src/battle/gameplay_globals.h"
#include "src/core/data/struct_fields.h"
#include "src/core/random/chance.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/meta/collectibles.h"
#include "src/run/acts.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext_fill.h"
#include "src/ui/core/trellane_events.h"

namespace skirmada {

using namespace engine;

Value consumable_get(const Value& consumable_id) {
  if (!consumable_id.is_string()) return undefined;
  return struct_get(CONSUMABLES, consumable_id.str());
}

Value consumable_get_glossary_terms(const Value& consumable_id) {
  return consumable_get(consumable_id)["glossary"];
}

Value consumable_get_icon(const Value& consumable_id) {
  return consumable_get(consumable_id)["icon"];
}

std::string consumable_get_name(const Value& consumable_id) {
  return loctext(engine::string(consumable_get(consumable_id)["name"]));
}

std::string consumable_get_description(const Value& consumable_id) {
  const Value info = consumable_get(consumable_id);
  const Value description = info["description"];
  // A description method gets the definition both as its self and as its one argument. Its result
  // only has its colours replaced; the placeholder filling below is for text keys.
  if (description.is_method()) {
    return string_replace_colors(
        engine::string(method_call_with(description, info, Args(&info, 1))));
  }
  return skd_loctext_fill(engine::string(description), info["variables"], true);
}

bool consumable_shows_in_hotbar(const Value& consumable_id) {
  if (static_cast<bool>(consumable_get(consumable_id)["show_in_battle"])) return true;
  return engine::room() == room_ranch();
}

bool in_battle() { return engine::room() == room_battle() && GAMEPLAY_STATE == Value(1); }

const Value& consumable_battle_only_usable() {
  // Built on the first call and shared by the definitions that take it. The lambda asks
  // in_battle() each time it runs, so the answer is the current one and not that of start-up.
  static const Value f = function_value([](const Value&, Args) { return Value(in_battle()); });
  return f;
}

void consumable_acquire(const Value& consumable_id, const Value& count) {
  struct_increment(CONSUMABLES_OWNED, consumable_id, count.is_undefined() ? Value(1) : count);
  tl_event_emit(Value("consumable_acquired"));
}

double consumable_get_num_owned(const Value& consumable_id) {
  const Value owned = struct_get(CONSUMABLES_OWNED, engine::string(consumable_id));
  return owned.is_undefined() ? 0 : owned.number();
}

bool consumable_is_owned(const Value& consumable_id) {
  return consumable_get_num_owned(consumable_id) > 0;
}

bool consumable_consume(const Value& consumable_id) {
  if (!consumable_is_owned(consumable_id)) return false;
  const std::string id = engine::string(consumable_id);
  const Value info = consumable_get(consumable_id);
  if (engine::room() == room_battle()) {
    // An id without a definition counts as one that uses the cooldown.
    const Value uses_cooldown = info.is_struct_value() ? info["uses_cooldown"] : Value(true);
    if (static_cast<bool>(uses_cooldown)) CONSUMABLE_COOLDOWN_TIMER = CONSUMABLE_COOLDOWN_DURATION;
    // This mark and the cooldown come before the relic's roll, so a use that the Mobius Strip
    // spares still starts the cooldown and still counts in the boss fight.
    if (round_has_boss(WEEK) && GAMEPLAY_STATE == Value(1) && id != "cons_pocket_dice") {
      CONSUMABLES_USED_IN_BOSS_FIGHT = true;
    }
    if (relic_owned("mobius_strip") && id != "cons_pocket_dice" &&
        random_roll(relic_get_variables("mobius_strip")["non_consume_chance"])) {
      gameplay_frame_flash("mobius_strip");
      consumable_targeting_clear();
      // The same result as for an empty stock, so a caller can't tell the two apart by it. A
      // spared use emits no "consumable_used".
      return false;
    }
  }
  struct_increment(CONSUMABLES_OWNED, consumable_id, -1, true);
  tl_event_emit(Value("consumable_used"));
  consumable_targeting_clear();
  return true;
}

bool consumable_is_empowered(const Value& consumable_id) {
  const Value relic = consumable_get(consumable_id)["empowerment_relic"];
  return !relic.is_undefined() && relic_owned(relic);
}

double consumable_get_cost(const Value& consumable_id) {
  if (engine::string(consumable_id) == "dude_juice" &&
      !static_cast<bool>(FREE_DUDE_JUICE_ACQUIRED)) {
    return 0;
  }
  const Value info = consumable_get(consumable_id);
  const Value relic = info["discount_relic"];
  const double discount =
      !relic.is_undefined() && relic_owned(relic) ? CONSUMABLE_RELIC_DISCOUNT.number() : 0;
  // Rounds before the winning one add nothing instead of lowering the price.
  const double late_rounds = std::max(0.0, (WEEK - gold_star_round(TIER)).number());
  // With cost_modifier 2, an ITEM_BASE_COST of 10, 3 late rounds and the discount relic owned,
  // this is (5 x 3 + 2 x 10) x 0.5 = 17.5. A mutator of 0.5 then gives 26.25, floored to 26;
  // flooring before the mutator would give 25.
  const double cost =
      (5 * late_rounds + (info["cost_modifier"] * ITEM_BASE_COST).number()) * (1 - discount);
  double increase = 1;
  // TIER serves as an index below, so a value outside the array skips the mutator and leaves the
  // factor at 1.
  if (TIER.is_numeric() && TIER >= Value(0) && TIER < Value(array_length(TIER_INFO))) {
    const Value tier = TIER_INFO.at(static_cast<int64_t>(TIER.number()));
    const Value mutator = tier.is_struct_value()
                              ? struct_get_default(tier["mutators"], "mut_consumable_cost_increase")
                              : Value();
    if (mutator.is_numeric()) increase += mutator.number();
  }
  return std::floor(cost * increase);
}

void consumables_clear() { CONSUMABLES_OWNED = struct_create(); }

}  // namespace skirmada

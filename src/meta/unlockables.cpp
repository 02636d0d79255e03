/*
 * Turns a fixed table of rewards into records and hands the earned ones to a new run. init_unlocks
 * builds each record through the constructor, which settles the benchmark as a plain count, picks
 * the icons and, for game modes and flyer slots, also changes shared state. The tier is stamped on
 * afterwards, because the constructor is not told it. unlockable_item_is_unlocked then compares a
 * record with the collectible counts of the moment, and unlockables_add_to_run_start applies that
 * test to the finished table, so init_unlocks has to come first.
 */
#include "src/meta/unlockables.h"

#include <cstdint>
#include <string_view>

#include "engine/core/math.h"
#include "src/assets/sprites.h"
#include "src/core/data/struct_fields.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/run/ensemble_mode.h"
#include "src/run/game_modes.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

// The description is built on the first call and shared by every record afterwards. Other code
// reads rewards by field name, as in item.get("benchmark"), so renaming a field means changing
// those strings too.
const StructType& UnlockableItem::type_info() {
  static const StructType t(
      "UnlockableItem", nullptr,
      {ENGINE_FIELD(UnlockableItem, type), ENGINE_FIELD(UnlockableItem, value),
       ENGINE_FIELD(UnlockableItem, tier), ENGINE_FIELD(UnlockableItem, collectible_state),
       ENGINE_FIELD(UnlockableItem, benchmark), ENGINE_FIELD(UnlockableItem, sprite),
       ENGINE_FIELD(UnlockableItem, mini_icon)},
      struct_factory<UnlockableItem>);
  return t;
}

namespace {

// The small icon of a consumable reward, by consumable id.
Value consumable_mini_icon(const Value& id) {
  static constexpr std::pair<std::string_view, const char*> kIcons[] = {
      {"dude_juice", "sp_unlock_mini_dude_juice"},
      {"health_potion", "sp_unlock_mini_health_potion"},
      {"meteor", "sp_unlock_mini_meteor"},
      {"lightning_potion", "sp_unlock_mini_lightning_potion"},
  };
  // An id that is not a string, or has no row above, falls through to the pocket dice icon.
  // "cons_pocket_dice" itself gets its icon that way.
  if (id.is_string()) {
    for (const auto& [consumable, sprite] : kIcons) {
      if (id.str() == consumable) return assets_sprite_find(sprite);
    }
  }
  return assets_sprite_find("sp_unlock_mini_pocket_dice");
}

}  // namespace

// Delegating to the default constructor gives the base its type description before any field is
// set.
UnlockableItem::UnlockableItem(const Value& type_, const Value& value_,
                               const Value& collectible_state_, const Value& benchmark_)
    : UnlockableItem() {
  type = type_;
  value = value_;
  collectible_state = collectible_state_;
  const double n = collectibles_get_num_ids();
  benchmark = benchmark_.is_undefined() ? Value(n) : benchmark_;
  // Shares become counts here, so later code can compare and display the benchmark directly. With
  // 100 ids, 0.375 gives 37.5 and is stored as 38, 0.625 gives 62.5 and is stored as 62, and 20
  // stays 20.
  if (benchmark.number() <= 1) benchmark = engine::round(benchmark.number() * n);
  sprite = assets_sprite_find("sp_unlock_mini_pocket_dice");
  // These two icons stand unless a branch below replaces them: cash replaces only the large one,
  // an unknown kind neither.
  mini_icon = sprite;
  const std::string_view kind = type.is_string() ? type.str() : std::string_view();
  if (kind == "cash") {
    sprite = assets_sprite_find("sp_cash");
  } else if (kind == "game_mode") {
    const Value mode = gamemode_get_info(value);
    // The raw argument goes to the mode, not the settled count. For a count such as 75 the two are
    // equal; a share would arrive as the fraction.
    if (mode.is_struct_value()) struct_set(mode, "discoveries_required", benchmark_);
    sprite = gamemode_get_icon(value);
    mini_icon = assets_sprite_find("sp_unlock_mini_game_mode");
  } else if (kind == "consumable") {
    sprite = consumable_get_icon(value);
    mini_icon = consumable_mini_icon(value);
  } else if (kind == "ensemble_slot") {
    sprite = assets_sprite_find("sp_unlock_ensemble_slot");
    mini_icon = assets_sprite_find("sp_unlock_mini_ensemble_slot");
    // Building a flyer-slot record has a lasting effect on shared state. The table has one such
    // row per tier, so a single init_unlocks adds three entries and lowers the starting flyers by
    // three; running it again would do both once more.
    array_push(ENSEMBLE_FLYER_UNLOCKS, Value(this));
    ENSEMBLE_STARTING_FLYERS -= 1;
  } else if (kind == "relic") {
    sprite = relic_get_icon(value);
    mini_icon = sprite;
  }
}

void init_unlocks() {
  struct Row {
    const char* state;
    const char* type;
    Value value;
    Value benchmark;
  };
  const Value none;
  // Tiers 2 and 3 fill only 10 of the 14 places, and the rest hold null type and state pointers.
  // The loop must not reach those, so a row added or removed here needs the matching entry in
  // counts changed too.
  const Row tiers[3][14] = {
      {{"discovered", "consumable", "cons_pocket_dice", 20},
       {"discovered", "game_mode", "custom", 75},
       {"discovered", "consumable", "cons_pocket_dice", 0.4},
       {"discovered", "consumable", "cons_pocket_dice", 0.7},
       {"discovered", "consumable", "cons_pocket_dice", none},
       {"silver_star", "consumable", "cons_pocket_dice", 20},
       {"silver_star", "consumable", "dude_juice", 0.2},
       {"silver_star", "cash", 25, 0.5},
       {"silver_star", "cash", 25, 0.75},
       {"silver_star", "cash", 25, none},
       {"gold_star", "consumable", "cons_pocket_dice", 20},
       {"gold_star", "ensemble_slot", 1, 0.33},
       {"gold_star", "consumable", "lightning_potion", 0.66},
       {"gold_star", "cash", 25, none}},
      {{"silver_star", "consumable", "dude_juice", 20},
       {"silver_star", "consumable", "cons_pocket_dice", 0.25},
       {"silver_star", "cash", 25, 0.5},
       {"silver_star", "cash", 25, 0.75},
       {"silver_star", "cash", 25, none},
       {"gold_star", "consumable", "cons_pocket_dice", 0.15},
       {"gold_star", "ensemble_slot", 1, 0.375},
       {"gold_star", "consumable", "health_potion", 0.625},
       {"gold_star", "cash", 25, 0.875},
       {"gold_star", "cash", 50, none}},
      {{"silver_star", "consumable", "dude_juice", 20},
       {"silver_star", "consumable", "cons_pocket_dice", 0.25},
       {"silver_star", "cash", 50, 0.5},
       {"silver_star", "cash", 50, 0.75},
       {"silver_star", "cash", 100, none},
       {"gold_star", "consumable", "cons_pocket_dice", 0.15},
       {"gold_star", "ensemble_slot", 1, 0.375},
       {"gold_star", "consumable", "meteor", 0.625},
       {"gold_star", "cash", 100, 0.875},
       {"gold_star", "relic", "loaded_dice", none}},
  };
  const int counts[3] = {14, 10, 10};
  // The empty list at index 0 makes the index equal the tier number: tiers[0] lands at index 1.
  Value table = array_of({array_create(0)});
  for (int t = 0; t < 3; ++t) {
    Value items = array_create(0);
    for (int i = 0; i < counts[t]; ++i) {
      const Row& r = tiers[t][i];
      array_push(items, Value(struct_new<UnlockableItem>(Value(r.type), r.value, Value(r.state),
                                                         r.benchmark)));
    }
    array_push(table, items);
  }
  UNLOCKABLE_ITEMS = table;
  for (int64_t t = 0; t < static_cast<int64_t>(array_length(UNLOCKABLE_ITEMS)); ++t) {
    const Value items = UNLOCKABLE_ITEMS.at(t);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(items)); ++i) {
      // The star counts are taken per tier, so a star reward can be judged properly only once this
      // is set.
      if (UnlockableItem* item = struct_cast<UnlockableItem>(items.at(i))) item->tier = t;
    }
  }
}

// A reward that passes with excluding_current false and fails with it true was reached during the
// current run.
bool unlockable_item_is_unlocked(const Value& item, bool excluding_current) {
  if (!item.is_struct_value()) return false;
  const Value state = item.get("collectible_state");
  const Value tier = item.get("tier");
  double count = 0;
  // Discoveries are counted across the whole collection, stars only within the reward's own tier.
  // An unknown state leaves the count at 0.
  if (state == Value("discovered")) {
    count = collectibles_get_num_discovered(excluding_current);
  } else if (state == Value("silver_star")) {
    count = collectibles_get_num_silver_stars_tier(excluding_current, tier);
  } else if (state == Value("gold_star")) {
    count = collectibles_get_num_gold_stars_tier(excluding_current, tier);
  }
  const Value benchmark = item.get("benchmark");
  // Reaching the benchmark exactly is enough: with a benchmark of 60, the 60th discovery unlocks
  // the reward.
  return benchmark.is_numeric() && count >= benchmark.number();
}

// Every call adds to what the run already holds, so it belongs once after each reset; a second
// call would grant everything twice.
void unlockables_add_to_run_start() {
  for (int64_t t = 1; t < static_cast<int64_t>(array_length(TIER_INFO)); ++t) {
    // With the table not yet built, this ends the loop at once and nothing is granted.
    if (t >= static_cast<int64_t>(array_length(UNLOCKABLE_ITEMS))) break;
    const Value items = UNLOCKABLE_ITEMS.at(t);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(items)); ++i) {
      const Value item = items.at(i);
      if (!unlockable_item_is_unlocked(item)) continue;
      const Value type = item.get("type");
      const Value value = item.get("value");
      // Rewards of the same kind add up: with the whole table unlocked, the cash rows give 100,
      // 150 and 300 for tiers 1 to 3, 550 in all. Game modes and flyer slots have no branch here
      // and are passed over.
      if (type == Value("consumable")) {
        struct_increment(CONSUMABLES_OWNED, value, 1, undefined);
      } else if (type == Value("cash")) {
        CASH += value;
      } else if (type == Value("relic")) {
        relic_acquire(value);
      }
    }
  }
}

}  // namespace skirmada

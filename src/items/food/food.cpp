/*
 * Keeps the food registries, records the meals eaten in a run and turns them into stat bonuses and
 * bonus texts. init_food_types has to fill the registries first, since the getters, the bonuses
 * and the texts all look values up there. food_consume then stores a meal and starts a stat
 * recalculation, during which food_stats_apply adds the bonuses of the stored meals to their
 * eaters' stat templates. Bonus sizes pass through oregano_apply when they are read, so the
 * registries hold the unscaled fractions.
 */
#include "src/items/food/food.h"

#include <cstring>
#include <string_view>

#include "engine/core/strings.h"
#include "engine/graphics/asset.h"
#include "src/assets/stand_ins.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/combat/stats.h"
#include "src/core/text/generate_consonumeric_string.h"
#include "src/core/text/numberstring.h"
#include "src/graphics/sprite_functions.h"
#include "src/run/item_acquisition_order.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/ui/core/trellane_events.h"
#include "src/zuvov/chef_dude.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

// The descriptor is built on the first call and shared from then on. Its members are read by name
// elsewhere, as in food_type_get(id)["icon"], so renaming a field means changing those strings
// too.
const StructType& FoodType::type_info() {
  static const StructType t("FoodType", nullptr,
                            {ENGINE_FIELD(FoodType, id), ENGINE_FIELD(FoodType, icon),
                             ENGINE_FIELD(FoodType, name), ENGINE_FIELD(FoodType, main_stat)},
                            struct_factory<FoodType>);
  return t;
}

FoodType::FoodType(const Value& food_id, const Value& sprite, const Value& english_name,
                   const Value& stat_id)
    : Struct(type_info()) {
  id = food_id;
  icon = sprite;
  loctext_set_sort_key("food_dude_meals");
  // The name field holds this key, not the English text: ft_taco gets food_ft_taco_name, and
  // food_type_get_name turns it into the shown name.
  const std::string key = "food_" + engine::string(food_id) + "_name";
  skd_loctext_setup(key, engine::string(english_name));
  name = key;
  main_stat = stat_id;
  // Ids must be unique: a second type with the same id would replace the first in FOOD_TYPES but
  // be listed twice here.
  array_push(FOOD_TYPE_IDS, id);
  struct_set(FOOD_TYPES, engine::string(id), Value(this));
}

const StructType& FoodStatValues::type_info() {
  static const StructType t(
      "FoodStatValues", nullptr,
      {ENGINE_FIELD(FoodStatValues, stat_id), ENGINE_FIELD(FoodStatValues, primary),
       ENGINE_FIELD(FoodStatValues, secondary)},
      struct_factory<FoodStatValues>);
  return t;
}

FoodStatValues::FoodStatValues(const Value& stat, const Value& primary_fraction,
                               const Value& secondary_fraction)
    : Struct(type_info()) {
  stat_id = stat;
  primary = primary_fraction;
  secondary = secondary_fraction;
  struct_set(FOOD_STAT_VALUES, engine::string(stat), Value(this));
  array_push(FOOD_SECONDARY_STATS, stat_id);
}

const StructType& Food::type_info() {
  static const StructType t("Food", nullptr,
                            {ENGINE_FIELD(Food, type), ENGINE_FIELD(Food, secondary_stat),
                             ENGINE_FIELD(Food, dude_type), ENGINE_FIELD(Food, id)},
                            struct_factory<Food>);
  return t;
}

// Leaves the eater and the meal id unset; a meal counts for nothing until food_consume fills them
// and stores it.
Food::Food(const Value& food_type_id, const Value& secondary_stat_id) : Struct(type_info()) {
  type = food_type_id;
  secondary_stat = secondary_stat_id;
}

namespace {

// Shared by the getters of types, stat values and meals: an id that is not a string gives
// undefined without touching the registry.
Value lookup(const Value& registry, const Value& id) {
  return id.is_string() ? struct_get(registry, id.str()) : Value();
}

// The fraction of a stat's values (primary or secondary), scaled by the Oregano relic.
double fraction(const Value& stat_id, const char* which) {
  const Value values = food_stat_values_get(stat_id);
  // A stat without registered values contributes 0, so such a meal still applies its other bonus.
  return values.is_struct_value() ? oregano_apply(real(values[which])) : 0;
}

std::string percent(double value) { return numberstring_as_percent(value, 0, true); }

}  // namespace

// Starts each registry afresh, so a repeated call does not leave double entries in the id lists.
void init_food_types() {
  FOOD_TYPES = struct_create();
  FOOD_TYPE_IDS = array_create(0);
  FOOD_STAT_VALUES = struct_create();
  FOOD_SECONDARY_STATS = array_create(0);
  const struct {
    const char *id, *name, *sprite, *stat;
  } foods[] = {
      {"ft_chili_dog", "Chili Dog", "sp_food_chilidog", "hpmax"},
      {"ft_taco", "Taco", "sp_food_taco", "toughness"},
      {"ft_red_curry", "Red Curry", "sp_food_redcurry", "attack_speed"},
      {"ft_hot_pot", "Hot Pot", "sp_food_hotpot", "damage"},
      {"ft_pretzel", "Pretzel", "sp_food_pretzel", "crit_chance"},
      {"ft_baguette", "Baguette", "sp_food_baguette", "evasion"},
      {"ft_naan", "Naan", "sp_food_naan", "cleave"},
      {"ft_ramen", "Ramen", "sp_food_ramen", "deflection"},
  };
  for (const auto& f : foods) {
    // Each food falls back on a stand-in picture of its own.
    const std::string_view picture = std::string_view(f.sprite).substr(std::strlen("sp_food_"));
    struct_new<FoodType>(
        Value(f.id),
        sprite_fallback(Value(f.sprite), asset_get_index(assets_food_fallback_name(picture))),
        Value(f.name), Value(f.stat));
  }
  // Fractions, so 0.2 means 20%; each secondary is half its primary. Every main stat in the food
  // table needs a row here, or its bonus would be 0. Block chance, speed, crit damage and healing
  // surge are no food's main stat and are reached only as a second stat.
  const struct {
    const char* stat;
    double primary, secondary;
  } stats[] = {
      {"hpmax", 0.2, 0.1},        {"toughness", 0.1, 0.05},    {"deflection", 0.1, 0.05},
      {"evasion", 0.1, 0.05},     {"block_chance", 0.1, 0.05}, {"attack_speed", 0.2, 0.1},
      {"damage", 0.2, 0.1},       {"speed", 0.4, 0.2},         {"cleave", 0.5, 0.25},
      {"crit_chance", 0.1, 0.05}, {"crit_damage", 0.3, 0.15},  {"healing_surge", 0.1, 0.05}};
  for (const auto& s : stats) {
    struct_new<FoodStatValues>(Value(s.stat), Value(s.primary), Value(s.secondary));
  }
  // Only the numbered slots are filled now. The names in braces remain for loctext_fill and must
  // match the struct keys that the text functions pass.
  skd_loctext_setup("foodstat_single",
                    engine::string("{0} {stat_name}", keyword_variable("{percent}")));
  skd_loctext_setup("foodstat_double",
                    engine::string("{0} {primary_stat_name} and {1} {secondary_stat_name}",
                                   keyword_variable("{primary_percent}"),
                                   keyword_variable("{secondary_percent}")));
}

Value food_type_get(const Value& food_type_id) { return lookup(FOOD_TYPES, food_type_id); }

std::string food_type_get_name(const Value& food_type_id) {
  return loctext(engine::string(food_type_get(food_type_id)["name"]));
}

Value food_type_get_main_stat(const Value& food_type_id) {
  return food_type_get(food_type_id)["main_stat"];
}

Value food_type_get_icon(const Value& food_type_id) { return food_type_get(food_type_id)["icon"]; }

Value food_stat_values_get(const Value& stat_id) { return lookup(FOOD_STAT_VALUES, stat_id); }

// Works on the meal passed in, writing the eater and id into it before it is stored.
void food_consume(const Value& food, const Value& dude_type_id) {
  food.set("dude_type", dude_type_id);
  std::string id;
  // Draws again while the id is taken, since a repeated id would overwrite an earlier meal in
  // FOOD.
  do {
    id = generate_consonumeric_string(4, true);
  } while (struct_exists(FOOD, id));
  food.set("id", Value(id));
  struct_set(FOOD, id, food);
  array_push(FOOD_IDS, Value(id));
  food_add_to_item_acquisition_order(food);
  gameplay_callbacks_refresh();
  // The meal must be in both FOOD and FOOD_IDS by now, because the recalculation finds meals by
  // walking the ids. The sidebar event follows once the stats are current.
  zuvov_recalculate_stats();
  tl_event_emit("right_sidebar_populate");
}

Value food_get(const Value& meal_id) { return lookup(FOOD, meal_id); }

Value dude_type_get_food_id(const Value& dude_type_id) {
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(FOOD_IDS)); ++i) {
    const Value meal = food_get(FOOD_IDS.at(i));
    if (meal.is_struct_value() && meal["dude_type"] == dude_type_id) return meal["id"];
  }
  return undefined;
}

// Derived from the stored meals, so there is no separate flag to keep in step with FOOD.
bool dude_type_has_consumed_food(const Value& dude_type_id) {
  return !dude_type_get_food_id(dude_type_id).is_undefined();
}

// Adds to templates that the recalculation has just rebuilt; running it twice on the same
// templates would count each meal twice. A Taco with speed as second stat gives 0.1 toughness and
// 0.2 speed before the relic's scaling.
void food_stats_apply() {
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(FOOD_IDS)); ++i) {
    const Value meal = food_get(FOOD_IDS.at(i));
    if (!meal.is_struct_value()) continue;
    const Value kind = food_type_get(meal["type"]);
    // A meal whose type is not registered is passed over, and the rest still apply.
    if (!kind.is_struct_value()) continue;
    const Value main = kind["main_stat"];
    const Value second = meal["secondary_stat"];
    const double p = fraction(main, "primary");
    const double s = fraction(second, "secondary");
    // A type whose dudes have all left keeps its template between recalculations: its meals
    // would gather on it, so they wait until a dude of the type joins again.
    if (!stat_template_is_rebuilt(meal["dude_type"])) continue;
    const Value stat_template = stat_template_get(meal["dude_type"]);
    if (!stat_template.is_struct_value()) continue;
    // With the same stat twice, both parts go in as one change: a Taco with toughness as second
    // stat gives 0.1 + 0.05 = 0.15.
    if (main == second) {
      stat_template_stat_change(stat_template, main, p + s);
    } else {
      stat_template_stat_change(stat_template, main, p);
      stat_template_stat_change(stat_template, second, s);
    }
  }
}

std::string food_get_stat_text(const Value& main_stat, const Value& secondary_stat) {
  const Value main_values = food_stat_values_get(main_stat);
  if (main_stat == secondary_stat) {
    // The relic scales the sum here, while food_stats_apply scales each part before adding; text
    // and stats agree as long as that scaling is proportional.
    const double sum = oregano_apply(real(main_values["primary"]) + real(main_values["secondary"]));
    return string_replace_colors(loctext_fill(
        "foodstat_single",
        struct_create({{"percent", Value(percent(sum))},
                       {"stat_name", Value(keyword_stat(engine::string(main_stat)))}})));
  }
  // Colours are replaced after the fill, so the step also covers whatever the stat keywords bring
  // in.
  return string_replace_colors(loctext_fill(
      "foodstat_double",
      struct_create(
          {{"primary_percent", Value(percent(fraction(main_stat, "primary")))},
           {"primary_stat_name", Value(keyword_stat(engine::string(main_stat)))},
           {"secondary_percent", Value(percent(fraction(secondary_stat, "secondary")))},
           {"secondary_stat_name", Value(keyword_stat(engine::string(secondary_stat)))}})));
}

Value food_get_secondary_stat_text(const Value& main_stat, const Value& secondary_stat) {
  // With equal stats the combined line of food_get_stat_text already contains this bonus.
  if (main_stat == secondary_stat) return undefined;
  return Value(string_replace_colors(loctext_fill(
      "foodstat_single",
      struct_create({{"percent", Value(percent(fraction(secondary_stat, "secondary")))},
                     {"stat_name", Value(stat_get_name(engine::string(secondary_stat)))}}))));
}

}  // namespace skirmada

#pragma once
// Food: the eight food types with their main stat, the bonus sizes of the twelve stats food can
// raise (as a food's main stat or as a meal's second stat), the meals the run's dude types have
// eaten, and the bonuses that every stat recalculation applies from them.

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One food type: its id ("ft_" + name), icon, name text key and main stat id. Constructing one
// registers it in FOOD_TYPES and FOOD_TYPE_IDS.
class FoodType : public engine::Struct {
 public:
  engine::Value id;
  engine::Value icon;
  engine::Value name;  // text key
  engine::Value main_stat;

  FoodType() : Struct(type_info()) {}
  FoodType(const engine::Value& food_id, const engine::Value& sprite,
           const engine::Value& english_name, const engine::Value& stat_id);
  static const engine::StructType& type_info();
};

// The two bonus sizes of one stat: as a food's main stat, and as a meal's second stat.
// Constructing one registers it in FOOD_STAT_VALUES and FOOD_SECONDARY_STATS.
class FoodStatValues : public engine::Struct {
 public:
  engine::Value stat_id;
  engine::Value primary;
  engine::Value secondary;

  FoodStatValues() : Struct(type_info()) {}
  FoodStatValues(const engine::Value& stat, const engine::Value& primary_fraction,
                 const engine::Value& secondary_fraction);
  static const engine::StructType& type_info();
};

// One meal: a food type and a second stat; the eater and the meal's own id are set when eaten.
class Food : public engine::Struct {
 public:
  engine::Value type;
  engine::Value secondary_stat;
  engine::Value dude_type;
  engine::Value id;

  Food() : Struct(type_info()) {}
  Food(const engine::Value& food_type_id, const engine::Value& secondary_stat_id);
  static const engine::StructType& type_info();
};

inline engine::Value FOOD_TYPES = engine::struct_create();            // id -> FoodType
inline engine::Value FOOD_TYPE_IDS = engine::array_create(0);         // in registration order
inline engine::Value FOOD_STAT_VALUES = engine::struct_create();      // stat id -> FoodStatValues
inline engine::Value FOOD_SECONDARY_STATS = engine::array_create(0);  // in registration order
// The run's eaten meals: meal id -> Food (saved whole as "food"), and the meal ids in order of
// eating (rebuilt from the loaded record's keys).
inline engine::Value FOOD = engine::struct_create();
inline engine::Value FOOD_IDS = engine::array_create(0);

// Defines the eight food types, the twelve stats' values and the two bonus texts.
void init_food_types();
engine::Value food_type_get(const engine::Value& food_type_id);
std::string food_type_get_name(const engine::Value& food_type_id);
engine::Value food_type_get_main_stat(const engine::Value& food_type_id);
engine::Value food_type_get_icon(const engine::Value& food_type_id);
engine::Value food_stat_values_get(const engine::Value& stat_id);

// The dude type eats the meal: it gets the eater and a fresh four-character id, joins FOOD, the
// item acquisition order, and the stats are rebuilt with its bonus.
void food_consume(const engine::Value& food, const engine::Value& dude_type_id);
engine::Value food_get(const engine::Value& meal_id);
bool dude_type_has_consumed_food(const engine::Value& dude_type_id);
// The id of the type's first meal in eating order, or undefined.
engine::Value dude_type_get_food_id(const engine::Value& dude_type_id);
// Applies every eaten meal's main and second stat bonus to its eater's stat template; called by
// the stat recalculation.
void food_stats_apply();
// The meal's bonus text (one stat when both are the same), with colour tags.
std::string food_get_stat_text(const engine::Value& main_stat, const engine::Value& secondary_stat);
// The second stat's bonus alone with its plain name, or undefined when both stats are the same.
engine::Value food_get_secondary_stat_text(const engine::Value& main_stat,
                                           const engine::Value& secondary_stat);

}  // namespace skirmada

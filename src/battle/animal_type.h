#pragma once
// Enemy types: AnimalType, one kind of enemy, and the registry that holds them.
//
// The constructor turns a definition literal into a complete combatant type: four name texts
// under "enemy_" + id + "_name" (+ "_plural", "_few", "_many"), the tiers (sorted) and round
// window, the body footprint (radius = |left - foot x|, left 100 by default), the hit sounds as a
// list, the stats by inheritance (traits folded in), the smear sprite's origin set to the body
// sprite's, the difficulty index, the registration and last the stat template. A type whose
// difficulty cannot be compared (not a number) is refused with a log line and not registered.
//
// init_animal_types builds the whole table once at start-up: the base types interleaved with
// the boss, gorilla and cat tables, then the larger table; then it sorts the array by
// difficulty_index (stable: equal indices keep their registration order), rebuilds the id list
// in that order and rates every type's power.

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/combat/combatant_type.h"

namespace skirmada {

class AnimalType : public CombatantType {
 public:
  engine::Value name_plural = "", name_many = "", name_few = "";  // text keys once built
  engine::Value tiers;                                            // ascending
  engine::Value minimum_tier = 0;
  engine::Value selectable = true;
  engine::Value boss = false;
  engine::Value starting_week = 0;
  engine::Value ending_week;  // undefined: no last round
  engine::Value height_modifier = 1;
  engine::Value difficulty_modifier = 1;
  engine::Value offensive_power = 0, defensive_power = 0, offense_defense_ratio = 0;
  engine::Value difficulty_index = 0;
  engine::Value stat_template;

  AnimalType() : CombatantType(type_info()) {}
  AnimalType(const engine::Value& type_id, const engine::Value& english_name,
             const engine::Value& definition);
  static const engine::StructType& type_info();
};

// Created empty when the program loads; filled by init_animal_types.
inline engine::Value ANIMAL_TYPES = engine::struct_create();        // id -> AnimalType
inline engine::Value ANIMAL_TYPES_ARRAY = engine::array_create(0);  // by difficulty once built
inline engine::Value ANIMAL_TYPE_IDS = engine::array_create(0);     // the ids of the array

// The difficulty index of a type's stats: R = hpmax x dps x T (measured against the baseline
// dude), with the target factor T = min(4, (1 - throw_chance) x (1 + cleave x (1 -
// cleave_reduction)) + throw_chance x max(1, throw_targets)); R^0.5 below 1, else R^0.55; times
// the modifier. NaN when R is not a number.
double animal_type_difficulty_index(const engine::Value& stats, const engine::Value& modifier);

// The enemy type registered under the id, or undefined.
engine::Value animal_type_get(const engine::Value& type_id);
// Its difficulty_index; 0 with the echo line "Animal type not found: <id>" for an unknown id.
engine::Value animal_type_get_difficulty(const engine::Value& type_id);
// Whether the type lists the trait (false for an unknown type).
bool animal_type_has_trait(const engine::Value& type_id, const engine::Value& trait_id);
// The type's name for that many enemies (1 when undefined) in the current language: the text of
// its singular key plus the plural suffix of the count. An unknown id gives the id itself.
std::string animal_type_get_name(const engine::Value& type_id,
                                 const engine::Value& count = engine::undefined);
// The type's icon sprite (undefined for an unknown type).
engine::Value animal_type_get_icon(const engine::Value& type_id);
// Whether the type's tiers hold the tier (the run's TIER when undefined); false for an unknown
// type.
bool animal_type_is_available_in_tier(const engine::Value& type_id,
                                      const engine::Value& tier = engine::undefined);

// Builds the whole enemy table (see above), starting from empty registries: the types of an
// earlier build and their stat templates are dropped first.
void init_animal_types();
// Sets every registered type's offensive_power, defensive_power and offense_defense_ratio from
// one enemy record generated per type, in array order; the battle's enemy registries are empty
// before and after.
void animaltypes_calculate_power();
// The developer export of the enemy table: with the developer configuration (which the shipped
// game does not have; it then writes nothing), one line per type in table order to
// "animal_types.tsv" in the game folder: id, difficulty, the three power figures, minimum tier
// and first round, tab-separated under a header line.
void animaltypes_export_tsv();

}  // namespace skirmada

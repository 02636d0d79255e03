// The enemy power rating, measured on one enemy record of each type, and the developer export of
// the enemy table.

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/startup/dev_config.h"

namespace skirmada {

using namespace engine;

namespace {

double stat_of(const Value& stats, const char* name) {
  const Value v = struct_get(stats, name);
  return v.is_undefined() ? 0.0 : real(v);
}

}  // namespace

void animaltypes_calculate_power() {
  // animal_generate enters each record in the battle's registries, so they are emptied on both
  // sides of the loop. Run during a battle, this would drop the records of its enemies.
  animals_clear();
  for (const Value& type : array_items(ANIMAL_TYPES_ARRAY)) {
    AnimalType& t = *struct_cast<AnimalType>(type);
    const Value record = animal_generate(t.id);
    const Value stats = record["stats"];
    const double damage = stat_of(stats, "damage");
    // The type's cleave_reduction cuts the cleave share: damage 10, cleave 0.5, reduction 0.2 and
    // attack_speed 2 give (10 + 0.5 x 10 x 0.8) x 2 = 28.
    const double offense =
        (damage + stat_of(stats, "cleave") * damage * (1 - stat_of(t.stats, "cleave_reduction"))) *
        stat_of(stats, "attack_speed");
    // Toughness works as a divisor on the hit points: hpmax 100 with toughness 0.5 counts as 200.
    const double defense = stat_of(stats, "hpmax") / (1 - stat_of(stats, "toughness"));
    t.offensive_power = offense;
    t.defensive_power = defense;
    t.offense_defense_ratio = t.offensive_power / t.defensive_power;
  }
  animals_clear();
}

void animaltypes_export_tsv() {
  if (!dev_config()) return;
  const double file = file_text_open_write("animal_types.tsv");
  // A negative handle means that the file could not be opened, and the export is skipped.
  if (file < 0) return;
  file_text_write_string(file,
                         "id\tdifficulty_index\toffensive_power\tdefensive_power\t"
                         "offense_defense_ratio\tminimum_tier\tstarting_week");
  file_text_writeln(file);
  for (const Value& t : array_items(ANIMAL_TYPES_ARRAY)) {
    std::string row = engine::string(t["id"]);
    // The order of these fields has to match the header line written above.
    for (const char* field : {"difficulty_index", "offensive_power", "defensive_power",
                              "offense_defense_ratio", "minimum_tier", "starting_week"}) {
      row += "\t" + engine::string(t[field]);
    }
    file_text_write_string(file, row);
    file_text_writeln(file);
  }
  file_text_close(file);
}

}  // namespace skirmada

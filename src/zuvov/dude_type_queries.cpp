/*
 * Reads single facts out of the registered dude types, each function starting from dude_type_get.
 * Name fields hold text keys, so the name getters translate them on every call and follow the
 * current language. dude_type_remove_loctext ends that for one type by writing the translated
 * texts into the fields.
 */
#include "src/zuvov/dude_type_queries.h"

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "src/battle/economy.h"
#include "src/combat/combat_stat.h"
#include "src/combat/stats.h"
#include "src/core/data/array_basics.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

std::string dude_type_get_name(const Value& dude_type_id, const Value& count) {
  const Value type = dude_type_get(dude_type_id);
  // The suffix is joined to the key and not to the translated text, so each plural form is a
  // separate entry in the text table.
  return loctext(string(struct_get(type, "name")) +
                 plural_get_suffix(count.is_undefined() ? Value(1) : count));
}

std::string dude_type_get_name_plural(const Value& dude_type_id) {
  return loctext(string(struct_get(dude_type_get(dude_type_id), "name_plural")));
}

Value dude_type_get_icon(const Value& dude_type_id) {
  return struct_get(dude_type_get(dude_type_id), "icon");
}

Value dude_type_get_family(const Value& dude_type_id) {
  const Value tags = struct_get(dude_type_get(dude_type_id), "tags");
  return array_empty(tags) ? undefined : tags.at(0);
}

Value dude_type_get_glossary_terms(const Value& dude_type_id) {
  const Value synergies = struct_get(dude_type_get(dude_type_id), "synergies");
  if (array_empty(synergies)) return array_create(0);
  return synergies.at(0)["glossary"];
}

Value dude_type_get_baseline_stat_value(const Value& dude_type_id, const Value& stat_id) {
  Value value = struct_get(struct_get(dude_type_get(dude_type_id), "stats"), string(stat_id));
  const CombatStat* stat = stat_find(string(stat_id));
  // A relative stat is stored as a multiple of the dude baseline: a stored 2 with a baseline of 10
  // gives 20. Other stats, and values that are not numeric, are returned as they are.
  if (stat && static_cast<bool>(stat->relative) && value.is_numeric()) {
    value = value * stat->dude_baseline;
  }
  return value;
}

double dude_type_get_recruitment_cost(const Value& /*dude_type_id*/) {
  // Week 4 gives a factor of exactly 1, and each week changes it by 0.01. With a base cost of 50,
  // week 1 gives 50 x 0.97 = 48.5, rounded up to 49.
  const double factor = 1 + 0.01 * (WEEK.number() - 4);
  return engine::ceil(DUDE_RECRUITMENT_BASE_COST.number() * factor);
}

// Afterwards the fields hold finished texts and no longer keys, so a second call on the same type
// would look those texts up as if they were keys.
void dude_type_remove_loctext(const Value& dude_type_id) {
  const Value type = dude_type_get(dude_type_id);
  if (!type.is_struct_value()) return;
  const char* fields[] = {"name", "name_plural", "name_few", "name_many"};
  std::string keys[4];
  for (int i = 0; i < 4; ++i) {
    keys[i] = string(type[fields[i]]);
    type.set(fields[i], Value(loctext(keys[i])));
  }
  // Keys are deleted only after all four fields have been translated, so a key shared by two
  // fields would still be found for both.
  for (const std::string& key : keys) loctext_delete(key);
  const Value synergies = type["synergies"];
  if (!synergies.is_array()) return;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(synergies)); ++i) {
    const Value synergy = synergies.at(i);
    const std::string name_key = string(synergy["name"]);
    const std::string description_key = string(synergy["description"]);
    // Both texts are read before either key is deleted, for the same reason as with the names
    // above.
    synergy.set("name", Value(loctext(name_key)));
    synergy.set("description", Value(loctext(description_key)));
    loctext_delete(name_key);
    loctext_delete(description_key);
  }
}

}  // namespace skirmada

/*
 * Books figures into a nested record (type id, then stat key, then a total and its sources) and
 * reads totals back. The combat stat, custom, relic and trinket variants find an icon and a name
 * for their source, then all go through scoreboard_stat_increment, which does the writing. Entries
 * appear with their first booking and go when scoreboard_data_reset replaces the records.
 */
#include "src/screens/scoreboard.h"

#include "src/combat/stats.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"

namespace skirmada {

using namespace engine;

namespace {

// The entry under the key, made as an empty struct when missing.
Value entry_of(const Value& parent, const std::string& key) {
  Value e = struct_get(parent, key);
  if (!e.is_struct_value()) {
    e = struct_create();
    // Stored in the parent before it is returned, so what the caller then writes into the entry is
    // part of the record.
    struct_set(parent, key, e);
  }
  return e;
}

// The record's field, or the fallback when there is no record or no such field.
Value field_or(const Value& record, const char* name, const Value& fallback) {
  if (!record.is_struct_value()) return fallback;
  const Value v = struct_get(record, name);
  // Only undefined counts as missing: a stored 0 or -1 is returned as it is.
  return v.is_undefined() ? fallback : v;
}

}  // namespace

const StructType& ScoreboardStatSource::type_info() {
  static const StructType t(
      "ScoreboardStatSource", nullptr,
      {ENGINE_FIELD(ScoreboardStatSource, value), ENGINE_FIELD(ScoreboardStatSource, icon),
       ENGINE_FIELD(ScoreboardStatSource, name)},
      struct_factory<ScoreboardStatSource>);
  return t;
}

void scoreboard_stat_increment(const Value& type_id, const Value& stat, const Value& amount,
                               const Value& source_id, const Value& source_icon,
                               const Value& source_name) {
  const Value by_type = entry_of(SCOREBOARD_STATS, engine::string(type_id));
  const Value entry = entry_of(by_type, engine::string(stat));
  // The total grows before the source is looked at, so it also holds amounts booked without one:
  // 30 from a source and then 12 from none give a total of 42 and a source value of 30.
  struct_set(entry, "total", field_or(entry, "total", 0) + amount);
  if (source_id.is_undefined()) return;
  const Value sources = entry_of(entry, "sources");
  const std::string key = engine::string(source_id);
  Value source = struct_get(sources, key);
  // The first booking fixes the icon and the name; later ones under the same id only add to the
  // value.
  if (!source.is_struct_value()) {
    source = Value(struct_new<ScoreboardStatSource>());
    auto* s = struct_cast<ScoreboardStatSource>(source);
    s->icon = source_icon.is_undefined() ? Value(-1) : source_icon;
    s->name = source_name.is_undefined() ? Value(-1) : source_name;
    struct_set(sources, key, source);
  }
  struct_cast<ScoreboardStatSource>(source)->value += amount;
}

void scoreboard_stat_increment_combat_stat(const Value& type_id, const Value& stat,
                                           const Value& amount, const Value& combat_stat_id) {
  const Value info = stat_get(engine::string(combat_stat_id));
  scoreboard_stat_increment(type_id, stat, amount, combat_stat_id, field_or(info, "icon", -1),
                            field_or(info, "name", -1));
}

void scoreboard_stat_increment_custom(const Value& type_id, const Value& stat, const Value& amount,
                                      const Value& source_info) {
  if (!source_info.is_struct_value()) {
    scoreboard_stat_increment(type_id, stat, amount);
    return;
  }
  // An info whose id is undefined still adds to the total, but to no source.
  scoreboard_stat_increment(type_id, stat, amount, struct_get(source_info, "id"),
                            field_or(source_info, "icon", -1), field_or(source_info, "name", -1));
}

void scoreboard_stat_increment_relic(const Value& type_id, const Value& stat, const Value& amount,
                                     const Value& relic_id) {
  // For an id without a registry entry, icon and name fall back to -1 and the amount is still
  // booked under that id.
  const Value info = struct_get(RELICS, engine::string(relic_id));
  scoreboard_stat_increment(type_id, stat, amount, relic_id, field_or(info, "icon", -1),
                            field_or(info, "name", -1));
}

void scoreboard_stat_increment_trinket(const Value& type_id, const Value& stat, const Value& amount,
                                       const Value& trinket_id) {
  const Value info = struct_get(TRINKETS, engine::string(trinket_id));
  scoreboard_stat_increment(type_id, stat, amount, trinket_id, field_or(info, "icon", -1),
                            field_or(info, "name", -1));
}

double scoreboard_stat_get(const Value& type_id, const Value& stat) {
  // Read with struct_get rather than entry_of, so that asking for a figure leaves no empty entry
  // behind.
  const Value by_type = struct_get(SCOREBOARD_STATS, engine::string(type_id));
  if (!by_type.is_struct_value()) return 0;
  return field_or(struct_get(by_type, engine::string(stat)), "total", 0).number();
}

void scoreboard_data_reset() {
  SCOREBOARD_STATS = struct_create();
  SCOREBOARD_DUDE_SECONDS = struct_create();
  SCOREBOARD_ENEMY_COUNTS = struct_create();
  SCOREBOARD_DUDE_STATES = struct_create();
}

}  // namespace skirmada

#include "src/battle/scoreboard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/io/environment.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/stats.h"
#include "src/core/data/struct_fields.h"
#include "src/core/data/struct_in_place.h"
#include "src/core/data/text_hash_cache.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

Value empty_struct() { return struct_create(); }

// A statistic's entry as the first credit makes it: a total of 0 and no shares yet.
Value new_stat_entry() { return struct_create({{"total", 0}, {"sources", struct_create()}}); }

// The entry under the name hash, made (by default as an empty struct) when missing.
Value entry_of(const Value& parent, int32_t key, Value (*make)() = empty_struct) {
  Value e = struct_get_from_hash(parent, key);
  if (!e.is_struct_value()) {
    e = make();
    struct_set_from_hash(parent, key, e);
  }
  return e;
}

// The name hash of a key's text: booking a hit under a fighter's type and a fixed stat text
// hashes no text.
int32_t key_hash(const Value& key) {
  static TextHashCache<32> cache;
  if (!key.is_string()) return variable_get_hash(StrArg(key).view());
  return cache.of(key);
}

// The record's field, or the fallback when there is no record or no such field.
Value field_or(const Value& record, const char* name, const Value& fallback) {
  if (!record.is_struct_value()) return fallback;
  const Value v = struct_get(record, name);
  return v.is_undefined() ? fallback : v;
}

// The type's entry of the statistic, or undefined.
Value stat_entry(const Value& type_id, const Value& stat) {
  const Value by_type = struct_get(SCOREBOARD_STATS, engine::string(type_id));
  if (!by_type.is_struct_value()) return undefined;
  const Value entry = struct_get(by_type, engine::string(stat));
  return entry.is_struct_value() ? entry : undefined;
}

bool is_count(const Value& stat) {
  const std::string s = engine::string(stat);
  return s == "kills" || s == "knocked_out" || s == "saves";
}

bool in_array(const Value& array, const Value& v) {
  if (!array.is_array()) return false;
  const double n = array_length(array);
  for (double i = 0; i < n; ++i) {
    if (array_get(array, i) == v) return true;
  }
  return false;
}

// The entry of a plain struct under the name hash, looked for first at `place`, made (as
// entry_of makes it) when missing; nullptr when the table is no plain struct or its entry a
// struct of a record type, which the general path then reaches.
Struct* entry_in_place(Struct& table, int32_t key, int32_t& place, Value (*make)() = empty_struct) {
  if (table.struct_type()) return nullptr;
  Value* e = struct_find_in_place(table, key, place);
  if (e && e->is_struct_value()) return plain_struct(*e);
  const Value made = make();
  table.set(key, made);
  return made.struct_obj();  // held by the table
}
Struct* entry_in_place(const Value& table, int32_t key, int32_t& place) {
  return table.is_struct_value() ? entry_in_place(*table.struct_obj(), key, place) : nullptr;
}

// Where each key was found last in the tables of its level, by its name hash.
struct Places {
  std::vector<int32_t> type, stat, source;
  int32_t total = -1, sources = -1;
  static int32_t& of(std::vector<int32_t>& places, int32_t hash) {
    const auto at = static_cast<size_t>(hash);
    if (at >= places.size()) places.resize(std::max(at + 1, places.size() * 2), -1);
    return places[at];
  }
};

// A new share of a stat, with its icon and name (-1 for undefined).
Value new_source(const Value& source_icon, const Value& source_name) {
  const Value source = Value(struct_new<ScoreboardStatSource>());
  auto* s = struct_cast<ScoreboardStatSource>(source);
  s->icon = source_icon.is_undefined() ? Value(-1) : source_icon;
  s->name = source_name.is_undefined() ? Value(-1) : source_name;
  return source;
}

// The share grows by the amount. A share read back from a run save is a plain record with the
// same fields.
void credit_share(const Value& source, const Value& amount) {
  if (auto* s = struct_cast<ScoreboardStatSource>(source)) {
    s->value += amount;
    return;
  }
  const Value now = source["value"];
  source.set("value", (now.is_undefined() ? Value(0) : now) + amount);
}

// The source's share of the stat, made when missing, grows by the amount.
void add_to_source(const Value& sources, const Value& amount, const Value& source_id,
                   const Value& source_icon, const Value& source_name) {
  const int32_t key = key_hash(source_id);
  Value source = struct_get_from_hash(sources, key);
  if (!source.is_struct_value()) {
    source = new_source(source_icon, source_name);
    struct_set_from_hash(sources, key, source);
  }
  credit_share(source, amount);
}

// The booking through any kind of tables, each entry looked up by its name hash.
void increment_by_hash(int32_t type_key, int32_t stat_key, const Value& amount,
                       const Value& source_id, const Value& source_icon, const Value& source_name) {
  static const int32_t total_hash = variable_get_hash("total");
  static const int32_t sources_hash = variable_get_hash("sources");
  const Value by_type = entry_of(SCOREBOARD_STATS, type_key);
  const Value entry = entry_of(by_type, stat_key, new_stat_entry);
  const Value total = struct_get_from_hash(entry, total_hash);
  struct_set_from_hash(entry, total_hash, (total.is_undefined() ? Value(0) : total) + amount);
  if (source_id.is_undefined()) return;
  add_to_source(entry_of(entry, sources_hash), amount, source_id, source_icon, source_name);
}

}  // namespace

const StructType& ScoreboardDudeStates::type_info() {
  static const StructType t(
      "ScoreboardDudeStates", nullptr,
      {ENGINE_FIELD(ScoreboardDudeStates, conscious), ENGINE_FIELD(ScoreboardDudeStates, total)},
      struct_factory<ScoreboardDudeStates>);
  return t;
}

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
  // Booked on every hit: every key is reached by its name hash, no text hashed, and in the
  // plain tables first at the place where it was found last.
  static const int32_t total_hash = variable_get_hash("total");
  static const int32_t sources_hash = variable_get_hash("sources");
  static Places places;
  const int32_t type_key = key_hash(type_id);
  Struct* by_type = entry_in_place(SCOREBOARD_STATS, type_key, places.of(places.type, type_key));
  const int32_t stat_key = key_hash(stat);
  Struct* entry =
      by_type ? entry_in_place(*by_type, stat_key, places.of(places.stat, stat_key), new_stat_entry)
              : nullptr;
  if (!entry) {
    increment_by_hash(type_key, stat_key, amount, source_id, source_icon, source_name);
    return;
  }
  Value* total = struct_find_in_place(*entry, total_hash, places.total);
  Value sum = (!total || total->is_undefined() ? Value(0) : *total) + amount;
  if (total) {
    *total = std::move(sum);
  } else {
    entry->set(total_hash, std::move(sum));
  }
  if (source_id.is_undefined()) return;
  Struct* sources = entry_in_place(*entry, sources_hash, places.sources);
  if (!sources) {  // a record under "sources"
    add_to_source(entry->get(sources_hash), amount, source_id, source_icon, source_name);
    return;
  }
  const int32_t key = key_hash(source_id);
  Value* source = struct_find_in_place(*sources, key, places.of(places.source, key));
  if (source && source->is_struct_value()) {
    credit_share(*source, amount);
    return;
  }
  const Value made = new_source(source_icon, source_name);
  sources->set(key, made);
  struct_cast<ScoreboardStatSource>(made)->value += amount;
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
  // The attack's and the cleave's sources, booked on every hit, are read as members.
  if (const auto* info = struct_cast<ScoreboardSourceInfo>(source_info)) {
    scoreboard_stat_increment(type_id, stat, amount, info->id,
                              info->icon.is_undefined() ? Value(-1) : info->icon,
                              info->name.is_undefined() ? Value(-1) : info->name);
    return;
  }
  scoreboard_stat_increment(type_id, stat, amount, struct_get(source_info, "id"),
                            field_or(source_info, "icon", -1), field_or(source_info, "name", -1));
}

void scoreboard_stat_increment_relic(const Value& type_id, const Value& stat, const Value& amount,
                                     const Value& relic_id) {
  const Value info = relic_get(relic_id);
  scoreboard_stat_increment(type_id, stat, amount, relic_id, field_or(info, "icon", -1),
                            field_or(info, "name", -1));
}

void scoreboard_stat_increment_trinket(const Value& type_id, const Value& stat, const Value& amount,
                                       const Value& trinket_id) {
  const Value info = trinket_get_info(trinket_id);
  scoreboard_stat_increment(type_id, stat, amount, trinket_id, field_or(info, "icon", -1),
                            field_or(info, "name", -1));
}

void scoreboard_save_increment_relic(const Value& type_id, const Value& relic_id) {
  scoreboard_stat_increment_relic(type_id, "saves", 1, relic_id);
}

double scoreboard_stat_get_total_for_dude_type(const Value& type_id, const Value& stat,
                                               bool normalized) {
  const Value entry = stat_entry(type_id, stat);
  if (entry.is_undefined()) return 0;
  const double total = field_or(entry, "total", 0).number();
  if (!normalized || is_count(stat)) return total;
  const Value seconds = struct_get(SCOREBOARD_DUDE_SECONDS, engine::string(type_id));
  const double s = seconds.is_numeric() ? seconds.number() : 0;
  return s <= 0 ? 0 : total / s;
}

double scoreboard_stat_get_proportion_for_dude_type(const Value& type_id, const Value& stat,
                                                    bool normalized) {
  if (is_count(stat)) normalized = false;
  double best = 0;
  const Value keys = struct_get_names(SCOREBOARD_STATS);
  const double n = array_length(keys);
  for (double i = 0; i < n; ++i) {
    best = std::max(best,
                    scoreboard_stat_get_total_for_dude_type(array_get(keys, i), stat, normalized));
  }
  if (best <= 0) return 0;
  return scoreboard_stat_get_total_for_dude_type(type_id, stat, normalized) / best;
}

double scoreboard_stat_get_total_for_dude_type_and_source(const Value& type_id, const Value& stat,
                                                          const Value& source_id) {
  const Value sources = field_or(stat_entry(type_id, stat), "sources", undefined);
  if (!sources.is_struct_value() || source_id.is_undefined()) return 0;
  return field_or(struct_get(sources, engine::string(source_id)), "value", 0).number();
}

bool scoreboard_stat_has_sources(const Value& type_id, const Value& stat) {
  const Value sources = field_or(stat_entry(type_id, stat), "sources", undefined);
  return sources.is_struct_value() && struct_names_count(sources) > 0;
}

double scoreboard_stat_get(const Value& type_id, const Value& stat) {
  return scoreboard_stat_get_total_for_dude_type(type_id, stat);
}

void scoreboard_data_reset() {
  SCOREBOARD_DUDE_SECONDS = struct_create();
  SCOREBOARD_STATS = struct_create();
  SCOREBOARD_ENEMY_COUNTS = struct_create();
  SCOREBOARD_DUDE_STATES = struct_create();
}

void scoreboard_data_set() {
  SCOREBOARD_ENEMY_COUNTS = struct_create();
  const Value enemy_types = struct_get_names(ANIMAL_IDS_BY_TYPE);
  for (double i = 0; i < array_length(enemy_types); ++i) {
    const Value type = array_get(enemy_types, i);
    const Value ids = struct_get(ANIMAL_IDS_BY_TYPE, type.str());
    struct_set(SCOREBOARD_ENEMY_COUNTS, type.str(), ids.is_array() ? array_length(ids) : 0);
  }
  SCOREBOARD_DUDE_STATES = struct_create();
  for (double i = 0; i < array_length(DUDE_IDS); ++i) {
    const Value dude_id = array_get(DUDE_IDS, i);
    const Value dude = dude_get(dude_id);
    if (!dude.is_struct_value()) {
      show_debug_message(Value("scoreboard :: no roster dude " + engine::string(dude_id) +
                               " in DUDE_IDS; left out of the tally"));
      continue;
    }
    const Value type = struct_get(dude, "type");
    const std::string key = engine::string(type);
    if (!struct_get(SCOREBOARD_DUDE_STATES, key).is_struct_value()) {
      struct_set(SCOREBOARD_DUDE_STATES, key,
                 Value(struct_new<ScoreboardDudeStates>(roster_get_num_zuvov_of_type(type))));
    }
    if (!dude_is_knocked_out(dude_id)) {
      struct_increment(struct_get(SCOREBOARD_DUDE_STATES, key), "conscious", 1);
    } else if (!in_array(PREVIOUSLY_KNOCKED_OUT_ZUVOV, dude_id)) {
      scoreboard_stat_increment(type, "knocked_out", 1);
    }
  }
}

}  // namespace skirmada

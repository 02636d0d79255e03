#include "src/zuvov/stat_template.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/combat/combat_stat.h"
#include "src/combat/combatant_type.h"
#include "src/combat/stats.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_in_place.h"
#include "src/core/data/text_hash_cache.h"
#include "src/core/log/assertions.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

// The places where a stat id's field was found last among the run-time fields of STATS, of a
// type's stats and of a template's stats. The templates are filled in the order of the stat ids,
// so the place found in one is the place in the next, and a look-up checks it before it searches.
struct StatPlaces {
  int32_t definition = -1, given = -1, stored = -1;
};

// The name hashes of the stat ids, kept beside the id values they were made from: an id is
// hashed again only when its place in the list holds another string than it did.
struct StatIdHashes {
  std::vector<Value> ids;
  std::vector<int32_t> hashes;
  std::vector<StatPlaces> places;
  // The definition value found last for each id (held, so that no other record can take its
  // memory): the same value at the same place in the table again is the same definition.
  std::vector<Value> definitions;
};

StatIdHashes& stat_id_cache(size_t count) {
  static StatIdHashes cache;
  if (cache.ids.size() < count) {
    cache.ids.resize(count);
    cache.hashes.resize(count);
    cache.places.resize(count);
    cache.definitions.resize(count);
  }
  return cache;
}

// The hash of a stat id that the cache does not hold at its place, made and kept there.
int32_t stat_id_hash_slow(StatIdHashes& cache, const ArrayItems& ids, size_t i) {
  const Value& id = ids[i];
  const int32_t hash = variable_get_hash(StrArg(id).view());
  if (id.is_string()) {
    cache.ids[i] = id;  // held, so that no other string can take its place in memory
    cache.hashes[i] = hash;
  }
  return hash;
}

[[gnu::always_inline]] inline int32_t stat_id_hash(StatIdHashes& cache, const ArrayItems& ids,
                                                   size_t i) {
  const Value& id = ids[i];
  if (id.is_string() && cache.ids[i].same(id)) return cache.hashes[i];
  return stat_id_hash_slow(cache, ids, i);
}

// The stat's definition by its name's hash, found in place in the table when it is a plain
// struct (nullptr when there is none).
[[gnu::always_inline]] inline CombatStat* stat_definition(Struct* table, int32_t hash,
                                                          int32_t& place) {
  if (table) {
    const Value* v = struct_find_in_place(*table, hash, place);
    return v ? combat_stat_of(*v) : nullptr;
  }
  return struct_cast<CombatStat>(struct_get_from_hash(STATS, hash));
}

// stat_definition of the id at the cache's place i, known without the type test when the table
// holds the definition found last there.
[[gnu::always_inline]] inline CombatStat* cached_definition(Struct* table, int32_t hash,
                                                            StatIdHashes& cache, size_t i) {
  StatPlaces& places = cache.places[i];
  if (!table) return stat_definition(table, hash, places.definition);
  Value& held = cache.definitions[i];
  const Value* v = table->dynamic_at(static_cast<size_t>(places.definition), hash);
  if (v && v->same(held)) return static_cast<CombatStat*>(held.struct_obj());
  v = struct_find_in_place(*table, hash, places.definition);
  CombatStat* stat = v ? combat_stat_of(*v) : nullptr;
  held = stat ? *v : Value();
  return stat;
}

// The engine's truth test, with a bool's answered in place.
bool truth(const Value& v) { return v.is_bool() ? v.integer() > 0 : static_cast<bool>(v); }

struct TemplateHashes {
  int32_t hpmax = variable_get_hash("hpmax");
  int32_t damage = variable_get_hash("damage");
  int32_t attack_speed = variable_get_hash("attack_speed");
  int32_t dps = variable_get_hash("dps");
  int32_t on_stat_refresh = variable_get_hash("on_stat_refresh");
  int32_t stats = variable_get_hash("stats");
  int32_t synergies = variable_get_hash("synergies");
};
const TemplateHashes& template_hashes() {
  static const TemplateHashes h;
  return h;
}

// The hash of "on_stat_refresh_" and a template's type, remembered beside the type's value (held,
// so that no other string can take its memory) in a slot of its own for each of a roster's
// templates, where the joined names' table would be searched by text.
int32_t type_refresh_hash(const Value& type) {
  static CallbackEventName refresh_of_type("on_stat_refresh_");
  if (!type.is_string()) return refresh_of_type.hash(type);
  static TextHashCache<256> cache;
  return cache.of(type, [](const Value& t) { return refresh_of_type.hash(t); });
}

// What a recalculation reads of each stat's definition, in the order of the stat ids: the id's
// hash, the baseline (in the definition record, which the id cache holds) and whether the stat is
// relative. While a run of recalculations lasts (StatTemplateRun), the next template reuses what
// the last one read, unless game code ran after it was read: no game code, no change to the ids
// or the definitions.
struct StatRow {
  int32_t hash;
  const Value* baseline;
  bool relative;
};

struct StatRows {
  std::vector<StatRow> rows;
  // The baselines' values as the rows were read last, and a count that moves whenever a read
  // finds another hash, baseline or relative flag than the read before it.
  std::vector<Value> baselines;
  uint64_t version = 0;
  int runs = 0;        // runs in progress
  bool valid = false;  // the rows hold what the definitions hold now
};

StatRows& stat_rows() {
  static StatRows r;
  return r;
}

// After game code: the definitions are read again.
void forget_stat_rows() { stat_rows().valid = false; }

// The rows of the stat ids as they stand: read from the definitions unless the run's last read
// still holds.
const std::vector<StatRow>& current_stat_rows() {
  StatRows& r = stat_rows();
  if (r.valid) return r.rows;
  Struct* table = plain_struct(STATS);
  // Nothing here runs game code, so the list of ids stays as it is while it is walked.
  const ArrayItems& ids = array_items(STAT_IDS);
  StatIdHashes& cache = stat_id_cache(ids.size());
  bool same = r.rows.size() == ids.size();
  r.rows.resize(ids.size());
  r.baselines.resize(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    const int32_t hash = stat_id_hash(cache, ids, i);
    CombatStat* stat = cached_definition(table, hash, cache, i);
    const StatRow row{hash, &stat->dude_baseline, truth(stat->relative)};
    if (!same || r.rows[i].hash != row.hash || r.rows[i].relative != row.relative ||
        !r.baselines[i].same(*row.baseline)) {
      same = false;
      r.baselines[i] = *row.baseline;
    }
    r.rows[i] = row;
  }
  if (!same) ++r.version;
  r.valid = r.runs > 0;
  return r.rows;
}

// A template's value of one stat, from its row and the type's given value (none when absent).
// The reals of a relative stat multiply as the engine's operator multiplies them.
Value template_value(const StatRow& row, const Value& given) {
  const Value& base = *row.baseline;
  if (row.relative) {
    return base.is_real() && given.is_real() ? Value(base.raw_real() * given.raw_real())
                                             : base * given;
  }
  return (given.is_undefined() || (given.is_ptr() && !given.raw_pointer())) ? base : given;
}

// What a plain stats struct of a type gives its template, stat by stat in the order of the rows.
// The struct is watched from then on: the values stand while no watched struct has changed since
// (Struct::watched_changes), or while its own watch is the one begun then (Struct::watch_stamp),
// and the rows read as before (StatRows::version). Values that another
// recalculation could not store in place (a method), or that come of the engine's operator
// rather than of two reals, are not kept.
struct SourcePlan {
  Value source;  // held, so that no other struct takes its memory
  uint64_t changes = 0;
  uint64_t stamp = 0;
  uint64_t rows_version = 0;
  bool usable = false;
  std::vector<Value> values;
  // The struct of the plan asked for right after this one, and that plan: the templates are
  // recalculated in the same order time after time, so the next plan is mostly known without a
  // search of the table.
  const Struct* next_of = nullptr;
  SourcePlan* next = nullptr;
};

std::unordered_map<const Struct*, SourcePlan>& source_plans() {
  static std::unordered_map<const Struct*, SourcePlan> plans;
  return plans;
}

// The plan asked for last (its node stays where it is until the table is cleared).
SourcePlan*& last_plan() {
  static SourcePlan* last = nullptr;
  return last;
}

// The plan of a source struct, made empty when there is none yet.
SourcePlan& plan_of(const Struct& source) {
  SourcePlan*& last = last_plan();
  if (last && last->next_of == &source) {
    last = last->next;
    return *last;
  }
  std::unordered_map<const Struct*, SourcePlan>& plans = source_plans();
  auto it = plans.find(&source);
  if (it == plans.end()) {
    // Types come and go over a long game: the plans of gone ones are let go now and then.
    if (plans.size() >= 1024) {
      plans.clear();
      last = nullptr;
    }
    it = plans.emplace(&source, SourcePlan{}).first;
  }
  SourcePlan* found = &it->second;
  if (last) {
    last->next_of = &source;
    last->next = found;
  }
  last = found;
  return *found;
}

// The values that the plain stats struct `source` gives a template with these rows, or nullptr
// when they are not kept.
const std::vector<Value>* source_values(const Value& source_stats, Struct& source,
                                        const std::vector<StatRow>& rows, StatIdHashes& cache) {
  const uint64_t changes = Struct::watched_changes();
  const uint64_t version = stat_rows().version;
  SourcePlan& p = plan_of(source);
  if (p.rows_version == version && p.values.size() == rows.size() &&
      (p.changes == changes || (p.stamp != 0 && source.watch_stamp() == p.stamp))) {
    p.changes = changes;
    return p.usable ? &p.values : nullptr;
  }
  p.source = source_stats;
  p.values.resize(rows.size());
  p.usable = true;
  static const Value none;
  for (size_t i = 0; p.usable && i < rows.size(); ++i) {
    const Value* found = struct_peek_in_place(source, rows[i].hash, cache.places[i].given);
    const Value& given = found ? *found : none;
    if (rows[i].relative && !(rows[i].baseline->is_real() && given.is_real())) {
      p.usable = false;
    } else {
      p.values[i] = template_value(rows[i], given);
      p.usable = !p.values[i].is_method();
    }
  }
  p.usable = p.usable && source.watch();
  p.changes = changes;
  p.stamp = source.watch_stamp();
  p.rows_version = version;
  return p.usable ? &p.values : nullptr;
}

// Emits a template's event when anything listens to it (an event nobody listens to calls
// nothing), and then forgets the rows.
void emit_refresh(int32_t event_hash, const Value& t) {
  if (!gameplay_callback_listened_hash(event_hash)) return;
  gameplay_callback_emit_hash(event_hash, t);
  forget_stat_rows();
}

}  // namespace

StatTemplateRun::StatTemplateRun() {
  StatRows& r = stat_rows();
  if (r.runs++ == 0) r.valid = false;
}

StatTemplateRun::~StatTemplateRun() {
  StatRows& r = stat_rows();
  if (--r.runs == 0) r.valid = false;
}

const StructType& StatTemplate::type_info() {
  static const StructType t(
      "StatTemplate", nullptr,
      {ENGINE_FIELD(StatTemplate, type), ENGINE_FIELD(StatTemplate, source_struct),
       ENGINE_FIELD(StatTemplate, stats)},
      struct_factory<StatTemplate>);
  return t;
}

StatTemplate::StatTemplate(const Value& type_id, const Value& source)
    : Struct(type_info()), type(type_id), source_struct(source), stats(struct_create()) {
  stat_template_assert_new(type_id);
  const std::string id = engine::string(type_id);
  struct_set(STAT_TEMPLATES, id, Value(this));
  try {
    stat_template_recalculate(type_id, false);
  } catch (...) {
    // A recalculation that fails (a stat that is no number, a synergy's hook that raises) takes
    // the template out again: the assertion found none of the id, so the table is as it was.
    struct_remove(STAT_TEMPLATES, id);
    throw;
  }
}

void stat_template_assert_new(const Value& type_id) {
  const std::string id = engine::string(type_id);
  assert(!struct_exists(STAT_TEMPLATES, id), "Stat template for type " + id + " already exists!");
}

void stat_templates_remove(bool (*of_kind)(const Value& source)) {
  for (const std::string& id : struct_get_names_list(STAT_TEMPLATES)) {
    const auto* t = struct_cast<StatTemplate>(struct_get(STAT_TEMPLATES, id));
    if (t && of_kind(t->source_struct)) struct_remove(STAT_TEMPLATES, id);
  }
}

Value stat_template_get(const Value& type_id) {
  if (!type_id.is_string()) return undefined;
  // A type id asked for again is known by its string's identity, with no hash of its text; a
  // field by its name's hash is the field by its name.
  static TextHashCache<256> hashes;
  const int32_t hash = hashes.of(type_id);
  if (const Struct* table = plain_struct(STAT_TEMPLATES)) {
    // Looked for first where the type's template was found last: the table keeps its order.
    static std::vector<int32_t> places;
    const auto at = static_cast<size_t>(hash);
    if (at >= places.size()) places.resize(std::max(at + 1, places.size() * 2), -1);
    const Value* v = struct_peek_in_place(*table, hash, places[at]);
    return v ? *v : Value();
  }
  return struct_get_from_hash(STAT_TEMPLATES, hash);
}

void stat_template_recalculate(const Value& type_id, const Value& hooks) {
  stat_template_recalculate_template(stat_template_get(type_id), hooks);
}

void stat_template_recalculate_template(const Value& t, const Value& hooks) {
  if (!t.is_struct_value()) return;
  StatTemplate& tmpl = *struct_cast<StatTemplate>(t);
  const TemplateHashes& h = template_hashes();
  // A type's fields are read in place, with no reference counted up and down: nothing runs game
  // code before the last read of its stats, and its synergies are held once they are a list.
  static const Value none;
  const CombatantType* type = struct_cast<CombatantType>(tmpl.source_struct);
  Value source_held;
  const Value* source_field = nullptr;
  if (type) {
    source_field = std::as_const(*type).peek(h.stats);
  } else if (tmpl.source_struct.is_struct_value()) {
    source_held = tmpl.source_struct.struct_obj()->get(h.stats);
    source_field = &source_held;
  }
  const Value& source_stats = source_field ? *source_field : none;
  Struct* source = plain_struct(source_stats);
  Struct* out = plain_struct(tmpl.stats);
  // Nothing in the loop runs game code, so the rows stay as they are while they are walked.
  const std::vector<StatRow>& rows = current_stat_rows();
  StatIdHashes& cache = stat_id_cache(rows.size());
  // A template made of its own stats reads each given value after the stores before it.
  const std::vector<Value>* kept =
      source && source != out ? source_values(source_stats, *source, rows, cache) : nullptr;
  if (kept) {
    // The values are no methods: each is stored in place as struct_set stores it, and a field
    // that holds its value already keeps it.
    const size_t n = rows.size();
    const StatRow* row = rows.data();
    const Value* value = kept->data();
    StatPlaces* places = cache.places.data();
    for (size_t i = 0; i < n; ++i) {
      const int32_t hash = row[i].hash;
      // A field that holds its value already is only read, where it was found last.
      if (out) {
        const Value* now =
            std::as_const(*out).dynamic_at(static_cast<size_t>(places[i].stored), hash);
        if (now && now->same(value[i])) continue;
      }
      Value* slot = out ? struct_find_in_place(*out, hash, places[i].stored) : nullptr;
      if (!slot) {
        struct_set_from_hash(tmpl.stats, hash, value[i]);
      } else if (!slot->same(value[i])) {
        *slot = value[i];
      }
    }
  } else {
    for (size_t i = 0; i < rows.size(); ++i) {
      const int32_t hash = rows[i].hash;
      StatPlaces& places = cache.places[i];
      Value read;
      const Value* given = &none;
      if (source) {
        if (const Value* found = struct_peek_in_place(*source, hash, places.given)) given = found;
      } else {
        read = struct_get_from_hash(source_stats, hash);
        given = &read;
      }
      Value v = template_value(rows[i], *given);
      // A value that is no method is stored in place as struct_set stores it.
      Value* slot =
          out && !v.is_method() ? struct_find_in_place(*out, hash, places.stored) : nullptr;
      if (slot) {
        *slot = std::move(v);
      } else {
        struct_set_from_hash(tmpl.stats, hash, std::move(v));
      }
    }
  }
  const Value* listed = type ? std::as_const(*type).peek(h.synergies) : nullptr;
  Value listed_held;
  if (!type) {
    listed_held = struct_get_from_hash(tmpl.source_struct, h.synergies);
    listed = &listed_held;
  }
  if (listed && listed->is_array()) {
    const Value synergies = *listed;
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(synergies)); ++i) {
      const Value refresh = synergies.at(i)["stat_refresh"];
      if (refresh.is_method()) {
        refresh(t);
        forget_stat_rows();
      }
    }
  }
  // The hooks may have changed the stats, which are found again; a number is rounded in place.
  // Rounded up as the engine compares numbers: 1.1 x 100, a hair above 110 in floating point,
  // is 110 and not 111.
  const auto round_up = [](double v) {
    const double whole = std::round(v);
    return std::fabs(v - whole) <= 0.00001 ? whole : std::ceil(v);
  };
  static int32_t hp_place = -1;
  if (Struct* now = plain_struct(tmpl.stats)) {
    Value* hp = struct_find_in_place(*now, h.hpmax, hp_place);
    if (hp && hp->is_numeric()) *hp = round_up(hp->number());
  } else {
    const Value hp = struct_get_from_hash(tmpl.stats, h.hpmax);
    if (hp.is_numeric()) struct_set_from_hash(tmpl.stats, h.hpmax, round_up(hp.number()));
  }
  if (hooks.is_undefined() || static_cast<bool>(hooks)) {
    emit_refresh(h.on_stat_refresh, t);
    emit_refresh(type_refresh_hash(tmpl.type), t);
  }
}

void stat_template_stat_change(const Value& stat_template, const Value& stat_id,
                               const Value& amount) {
  // A struct's field by its name's hash is the field by its name.
  const TemplateHashes& h = template_hashes();
  // A template record's stats are read in place, a member that stays where it is (nothing here
  // runs game code); another struct's are held.
  Value held;
  const Value* in_place = nullptr;
  if (const StatTemplate* record = struct_cast<StatTemplate>(stat_template)) {
    in_place = record->peek(h.stats);
  } else if (stat_template.is_struct_value()) {
    held = stat_template.struct_obj()->get(h.stats);
  }
  const Value& stats = in_place ? *in_place : held;
  // A stat's name asked for again is known by its string's identity, and any other by the name
  // hashed last, with no hash of its text; a field by its hash is the field by its name.
  static TextHashCache<64> names;
  static std::string last_name;
  static int32_t last_hash = 0, place = -1;
  int32_t sid;
  if (stat_id.is_string()) {
    sid = names.of(stat_id);
  } else {
    const StrArg name(stat_id);
    if (last_name.empty() || name.view() != last_name) {
      last_name = name.view();
      last_hash = variable_get_hash(name.view());
    }
    sid = last_hash;
  }
  CombatStat* stat = stat_definition(plain_struct(STATS), sid, place);
  if (!stat) return;
  const int64_t style = stat->style_code();
  // A plain template's field is changed in place, as struct_set_from_hash stores a value that is
  // no method in a field that exists; the minimum and dps through the engine's set.
  Struct* plain = plain_struct(stats);
  // The templates hold their stats in the same order: a stat is looked for first where it was
  // found last in any of them.
  static std::vector<int32_t> places;
  Value* slot = nullptr;
  if (plain) {
    const auto at = static_cast<size_t>(sid);
    if (at >= places.size()) places.resize(std::max(at + 1, places.size() * 2), -1);
    slot = struct_find_in_place(*plain, sid, places[at]);
  }
  const Value v = slot ? *slot : struct_get_from_hash(stats, sid);
  switch (style) {
    case STAT_STYLE::DIMINISHING:
      struct_set_from_hash(
          stats, sid,
          engine::clamp((Value(1) - (Value(1) - v) * (Value(1) - amount)).number(), 0, 1));
      return;
    case STAT_STYLE::ADDITIVE:
      if (slot) {
        // Two reals add as the engine's operator adds them.
        *slot =
            v.is_real() && amount.is_real() ? Value(v.raw_real() + amount.raw_real()) : v + amount;
      } else {
        struct_set_from_hash(stats, sid, v + amount);
      }
      break;
    case STAT_STYLE::MULTIPLICATIVE:
      if (slot) {
        // Reals multiply and add as the engine's operators do.
        *slot = v.is_real() && amount.is_real() ? Value(v.raw_real() * (1 + amount.raw_real()))
                                                : v * (Value(1) + amount);
      } else {
        struct_set_from_hash(stats, sid, v * (Value(1) + amount));
      }
      break;
    default:
      break;
  }
  // Two reals compare as the engine's operator compares them.
  const Value now = slot ? *slot : struct_get_from_hash(stats, sid);
  const Value& minimum = stat->minimum;
  if (now.is_real() && minimum.is_real() ? compare_reals(now.raw_real(), minimum.raw_real()) == -1
                                         : now < minimum) {
    struct_set_from_hash(stats, sid, stat->minimum);
  }
  if (sid == h.damage || sid == h.attack_speed) {
    static int32_t damage_place = -1, speed_place = -1, dps_place = -1;
    if (plain) {
      const Value* d = struct_find_in_place(*plain, h.damage, damage_place);
      const Value* a = struct_find_in_place(*plain, h.attack_speed, speed_place);
      Value dps = d && a && d->is_real() && a->is_real() ? Value(d->raw_real() * a->raw_real())
                                                         : (d ? *d : Value()) * (a ? *a : Value());
      Value* out = dps.is_method() ? nullptr : struct_find_in_place(*plain, h.dps, dps_place);
      if (out) {
        *out = std::move(dps);
      } else {
        struct_set_from_hash(stats, h.dps, std::move(dps));
      }
    } else {
      struct_set_from_hash(
          stats, h.dps,
          struct_get_from_hash(stats, h.damage) * struct_get_from_hash(stats, h.attack_speed));
    }
  }
}

void stat_templates_change_all_zuvov(const Value& stat_id, const Value& amount,
                                     const Value& excluded) {
  const Value types = struct_get_names(DUDE_TALLY);
  array_push_unique(types, "skeleton");
  array_push_unique(types, "echo");
  for (const Value& type : std::vector<Value>(array_items(types))) {
    if (excluded.is_array() && array_contains(excluded, type)) continue;
    const Value tmpl = stat_template_get(type);
    // The summon types have no template until their classes exist.
    if (tmpl.is_struct_value()) stat_template_stat_change(tmpl, stat_id, amount);
  }
}

bool stat_template_is_rebuilt(const Value& dude_type_id) {
  const std::string id = engine::string(dude_type_id);
  return id == "skeleton" || id == "echo" || struct_exists(DUDE_TALLY, id);
}

void dude_stat_templates_reset_all() {
  for (const Value& type : std::vector<Value>(array_items(DUDE_TYPE_IDS))) {
    stat_template_recalculate(type, false);
  }
}

}  // namespace skirmada

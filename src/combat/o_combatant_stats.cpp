// The fighter's live stats: the fields inherited from its record's stats, the modifier store that
// the buffs fill, and the live values that fighting code reads.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/compare.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_stat.h"
#include "src/combat/combatant.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/combat/world_units.h"
#include "src/core/data/struct_in_place.h"
#include "src/core/data/text_hash_cache.h"
#include "src/core/geometry/vec2.h"
#include "src/core/log/tracelet.h"
#include "src/meta/collectibles.h"

namespace skirmada {

using namespace engine;

namespace {

// The attack speed that an attack interval divides by in place of a stat or modifier at or below
// 0 (or no number), which would give an interval without end or below 0. Any speed above 0 is
// taken as it is, however slow.
constexpr double kAttackSpeedFloor = 0.01;

double floored_attack_speed(double value, const o_combatant& f, const char* what) {
  if (value > 0) return value;
  if (TRACELET) {
    tracelet("combat", "Fighter " + engine::string(f.combatant_id) + " has " + what + " " +
                           string_real(value) + "; its attack interval uses " +
                           string_real(kAttackSpeedFloor) + " instead.");
  }
  return kAttackSpeedFloor;
}

// A field that the live stats read: its name's hash, found once (a name's hash is stable for the
// run), and the places where it was found last among the run-time fields of a fighter's stats
// and of its modifiers. Every stat template holds its fields in the order of the stat ids, so the
// place found in one fighter's stats is the place in the next one's, and a look-up checks it
// there before it searches. Each key also has its number among the keys, in the order they are
// made, by which a fighter's live stats read a store's fields all found at once (StatView and
// the stats memo).
constexpr size_t kLiveStatKeys = o_combatant::StatsMemo::kStats;

// The number of the key of each name hash, -1 for a hash of no key.
std::vector<int8_t>& key_numbers() {
  static std::vector<int8_t> numbers;
  return numbers;
}

struct StatKey {
  explicit StatKey(const char* name) : hash(variable_get_hash(name)), number(next_number()) {
    std::vector<int8_t>& numbers = key_numbers();
    const auto at = static_cast<size_t>(hash);
    if (at >= numbers.size()) numbers.resize(at + 1, -1);
    numbers[at] = static_cast<int8_t>(number);
  }
  int32_t hash;
  size_t number;
  mutable int32_t place[2] = {-1, -1};

 private:
  static size_t next_number() {
    static size_t next = 0;
    return next++;
  }
};

struct LiveStatKeys {
  StatKey hpmax{"hpmax"};
  StatKey visual_scale_modifier{"visual_scale_modifier"};
  StatKey size{"size"};
  StatKey damage{"damage"};
  StatKey attack_speed{"attack_speed"};
  StatKey thrown_cooldown{"thrown_cooldown"};
  StatKey throw_resistance{"throw_resistance"};
  StatKey cleave{"cleave"};
  StatKey throw_targets{"throw_targets"};
  StatKey throw_chance{"throw_chance"};
  StatKey speed{"speed"};
  StatKey crit_chance{"crit_chance"};
  StatKey healing_surge{"healing_surge"};
  StatKey piercing{"piercing"};
  StatKey cleave_reduction{"cleave_reduction"};
  StatKey crit_resistance{"crit_resistance"};
  StatKey taunt_resistance{"taunt_resistance"};
  StatKey toughness{"toughness"};
  StatKey miss_chance{"miss_chance"};
  StatKey healing_resistance{"healing_resistance"};
  StatKey evasion{"evasion"};
  StatKey deflection{"deflection"};
  StatKey block_chance{"block_chance"};
  StatKey vulnerability{"vulnerability"};
  StatKey crit_weakness{"crit_weakness"};
  StatKey crit_damage{"crit_damage"};
  StatKey crittable{"crittable"};
  StatKey regeneration{"regeneration"};
  StatKey lifesteal{"lifesteal"};
  StatKey stun_resistance{"stun_resistance"};
  StatKey foot_y{"y"};  // of the record's foot position
};

[[gnu::always_inline]] inline const LiveStatKeys& keys() {
  static const LiveStatKeys k;
  static_assert(sizeof(LiveStatKeys) == kLiveStatKeys * sizeof(StatKey));
  return k;
}

// One of a fighter's two stat stores, as the live stats read it: its stats or its modifiers.
// A plain store without fields (a fighter without buffs has no modifiers) is known to lack every
// field without a search.
struct StatStore {
  enum Kind { kStats = 0, kModifiers = 1 };
  StatStore(const Value& store, Kind k)
      : value(store), plain(plain_struct(store)), kind(k), empty(plain && plain->count() == 0) {}
  const Value& value;
  Struct* plain;
  Kind kind;
  bool empty;
};

// The field of a plain store, looked for first where the key was found last in that store; a
// read, so that a watch of the store (the stats memo's) goes on.
[[gnu::always_inline]] inline const Value* find_field(const StatStore& s, const StatKey& key) {
  if (s.empty) return nullptr;
  return struct_peek_in_place(*s.plain, key.hash, key.place[s.kind]);
}

// A field of a struct by its name's hash (undefined when missing or when s is no struct), as
// Value::get reads it.
Value field(const Value& s, int32_t hash) {
  return s.is_struct_value() ? s.struct_obj()->get(hash) : Value();
}
Value field(const StatStore& s, const StatKey& key) {
  if (!s.plain) return field(s.value, key.hash);
  const Value* v = find_field(s, key);
  return v ? *v : Value();
}
// field(s, key).number(), read in place.
[[gnu::always_inline]] inline double field_number(const StatStore& s, const StatKey& key) {
  if (!s.plain) return field(s.value, key.hash).number();
  const Value* v = find_field(s, key);
  return v ? v->number() : 0;
}

[[gnu::always_inline]] inline double number_or(const Value* v, double fallback) {
  return !v || v->is_undefined() ? fallback : v->number();
}

// A number field by its name's hash, or the fallback when it is missing. The stat and modifier
// stores are plain structs, searched in place without the engine built-in's call and copy.
double stat_or(const Value& s, int32_t hash, double fallback) {
  if (Struct* p = plain_struct(s)) return number_or(p->find(hash), fallback);
  const Value v = struct_get_from_hash(s, hash);
  return number_or(&v, fallback);
}
[[gnu::always_inline]] inline double stat_or(const StatStore& s, const StatKey& key,
                                             double fallback) {
  if (s.plain) return number_or(find_field(s, key), fallback);
  return stat_or(s.value, key.hash, fallback);
}

// One of a fighter's two stat stores with the field of every key found at once: a plain store's
// fields are walked once, each key's field taken where it lies (a plain struct holds one field
// of a name: the one Struct::find gives), instead of a search for each key. Another kind of
// store is read through the engine's built-in, key by key. Good while the store is not changed.
class StatView {
 public:
  explicit StatView(const Value& store) : value_(store), plain_(plain_struct(store)) {
    if (!plain_) return;
    at_.fill(nullptr);
    keys();  // which numbers the keys
    const std::vector<int8_t>& numbers = key_numbers();
    const size_t known = numbers.size();
    std::as_const(*plain_).for_each([&](int32_t hash, const Value& v) {
      const auto h = static_cast<size_t>(hash);
      if (h < known && numbers[h] >= 0) at_[static_cast<size_t>(numbers[h])] = &v;
    });
  }
  // The key's number, or the fallback when the store lacks it or holds undefined.
  double number_or(const StatKey& key, double fallback) const {
    if (plain_) return skirmada::number_or(at_[key.number], fallback);
    return stat_or(value_, key.hash, fallback);
  }
  // The key's number (0 when the store lacks it).
  double number(const StatKey& key) const {
    if (!plain_) return field(value_, key.hash).number();
    const Value* v = at_[key.number];
    return v ? v->number() : 0;
  }
  // The field of key number k of a plain store, or nullptr.
  const Value* at(size_t k) const { return at_[k]; }

 private:
  const Value& value_;
  const Struct* plain_;
  std::array<const Value*, kLiveStatKeys> at_;
};

// A plain store without fields (the modifiers of a fighter without buffs), as a StatView of it
// reads: every key missing.
struct NoFields {
  double number_or(const StatKey&, double fallback) const { return fallback; }
  double number(const StatKey&) const { return 0; }
};

// A fighter's stats read from its memo, which holds what a StatView of them reads.
class MemoStats {
 public:
  explicit MemoStats(const o_combatant::StatsMemo& m) : m_(m) {}
  double number_or(const StatKey& key, double fallback) const {
    return (m_.held >> key.number) & 1u ? m_.number[key.number] : fallback;
  }
  double number(const StatKey& key) const { return m_.number[key.number]; }

 private:
  const o_combatant::StatsMemo& m_;
};

template <class Store>
[[gnu::always_inline]] inline double stat_or(const Store& s, const StatKey& key, double fallback) {
  return s.number_or(key, fallback);
}
template <class Store>
[[gnu::always_inline]] inline double field_number(const Store& s, const StatKey& key) {
  return s.number(key);
}

// The number of the key of each name hash that a stats memo holds, -1 for a hash of no key and
// for the foot's y, which is the record's.
const std::vector<int8_t>& memo_key_numbers() {
  static const std::vector<int8_t> numbers = [] {
    const LiveStatKeys& k = keys();  // which numbers the keys
    std::vector<int8_t> n = key_numbers();
    n[static_cast<size_t>(k.foot_y.hash)] = -1;
    return n;
  }();
  return numbers;
}

// Whether the fighter's memo holds: made of its stats struct, with no watched change since, or
// with changes of other structs only (its count is brought up to date then).
[[gnu::always_inline]] inline bool stats_memo_holds(const o_combatant& f) {
  o_combatant::StatsMemo& m = f.stats_memo;
  if (!m.of || !f.stats.is_struct_value() || m.of != f.stats.struct_obj()) return false;
  const uint64_t changes = Struct::watched_changes();
  if (m.changes == changes) return true;
  if (m.of->watch_stamp() != m.stamp) return false;
  m.changes = changes;
  return true;
}

// The memo made last, of whichever fighter: the fighters of a type share their template's stats
// struct, and the next fighter of the same struct takes a copy of it while the struct's watch is
// the one begun when it was made (a struct made later at the same place has a watch of its own).
o_combatant::StatsMemo& last_made_memo() {
  static o_combatant::StatsMemo last;
  return last;
}

// A memo copied in the registers' widths, with no string instruction, whose start-up would cost
// more than the copy.
[[gnu::always_inline]] inline void copy_memo(o_combatant::StatsMemo& to,
                                             const o_combatant::StatsMemo& from) {
  to.of = from.of;
  to.changes = from.changes;
  to.stamp = from.stamp;
  to.held = from.held;
  using Pair = double __attribute__((vector_size(16), aligned(8)));
  constexpr size_t kPairs = o_combatant::StatsMemo::kStats / 2;
  for (size_t k = 0; k < kPairs; ++k) {
    Pair p;
    __builtin_memcpy(&p, &from.number[2 * k], sizeof(p));
    __builtin_memcpy(&to.number[2 * k], &p, sizeof(p));
  }
  for (size_t k = 2 * kPairs; k < o_combatant::StatsMemo::kStats; ++k)
    to.number[k] = from.number[k];
}

// current_stats_memo of a fighter whose memo no longer holds.
[[gnu::noinline]] const o_combatant::StatsMemo* remade_stats_memo(const o_combatant& f) {
  o_combatant::StatsMemo& m = f.stats_memo;
  const uint64_t changes = Struct::watched_changes();
  Struct* plain = plain_struct(f.stats);
  if (!plain) return nullptr;
  o_combatant::StatsMemo& last = last_made_memo();
  if (last.of == plain && last.stamp != 0 && plain->watch_stamp() == last.stamp) {
    copy_memo(m, last);
    m.changes = changes;
    return &m;
  }
  // The struct's fields are walked once, each key's number taken where its field lies (a plain
  // struct holds one field of a name: the one Struct::find gives), without handing a field out
  // for writing, which would end the watch. The foot's y is the record's, never read from the
  // stats: it is left at 0.
  const std::vector<int8_t>& numbers = memo_key_numbers();
  const size_t known = numbers.size();
  for (double& n : m.number) n = 0;
  uint32_t held = 0;
  std::as_const(*plain).for_each([&](int32_t hash, const Value& v) {
    const auto h = static_cast<size_t>(hash);
    if (h >= known) return;
    const int k = numbers[h];
    if (k < 0) return;
    // A real's number in place.
    const bool real = v.is_real();
    m.number[k] = real ? v.raw_real() : v.number();
    if (real || !v.is_undefined()) held |= 1u << k;
  });
  m.held = held;
  m.of = plain->watch() ? plain : nullptr;
  m.changes = changes;
  m.stamp = plain->watch_stamp();
  if (m.of) copy_memo(last, m);
  return &m;
}

// The fighter's memo of its stats, read again first when it no longer holds (nullptr for stats
// that are no plain struct, which are read through a StatView). A memo that holds is known
// without a look at the struct.
[[gnu::always_inline]] inline const o_combatant::StatsMemo* current_stats_memo(
    const o_combatant& f) {
  if (stats_memo_holds(f)) return &f.stats_memo;
  return remade_stats_memo(f);
}

// b + (1 - b) m for a stat b of the record and its modifier m (0 when either is missing).
double inverted(const Value& stats, const Value& mods, int32_t hash) {
  const double b = stat_or(stats, hash, 0);
  const double m = stat_or(mods, hash, 0);
  return b + (1 - b) * m;
}
template <class Stats, class Mods>
[[gnu::always_inline]] inline double inverted(const Stats& stats, const Mods& mods,
                                              const StatKey& key) {
  const double b = stat_or(stats, key, 0);
  const double m = stat_or(mods, key, 0);
  return b + (1 - b) * m;
}

// Value(value) > highest, which a number that is no number never passes. A value that is not
// above the highest is not above it within the comparison's tolerance either.
[[gnu::always_inline]] inline void raise(Value& highest, double value) {
  double h = 0;
  if (highest.is_real()) {
    h = highest.raw_real();
  } else if (highest.is_numeric()) {
    h = highest.number();
  } else {
    return;
  }
  if (!(value > h)) return;
  if (compare_reals(value, h) == 1) highest = value;
}

}  // namespace

namespace {

// The number of a foot position's y, read in place (0 without one). A vector's member is its
// field: a field taken out of a record holds undefined, whose number is 0 as well.
[[gnu::always_inline]] inline double foot_y(const Value& position, int32_t y_hash) {
  if (!position.is_struct_value()) return 0;
  const Struct& s = *position.struct_obj();
  static const StructType* const vector_type = &Vec2::type_info();
  if (s.struct_type() == vector_type) return static_cast<const Vec2&>(s).y.number();
  const Value* y = s.peek(y_hash);
  return y ? y->number() : 0;
}

// Steps 2-8 of inherit_stats, the numbers read from the fighter's stats memo or its stats store
// (the same numbers: a memo holds what a read of the store gives).
template <class Stats>
void inherit_numbers(o_combatant& f, Combatant& r, const Stats& stats) {
  const LiveStatKeys& k = keys();
  // 2-3
  f.visual_scale_modifier = field_number(stats, k.visual_scale_modifier);
  f.size = field_number(stats, k.size);
  f.damage = field_number(stats, k.damage);
  f.damage_realtime = f.damage;
  f.attack_maxtime =
      1 / floored_attack_speed(field_number(stats, k.attack_speed), f, "attack speed");
  f.swing_maxtime = f.attack_maxtime * 0.35;
  // 4-6
  f.sprite = r.sprite;
  f.sprite_base = f.sprite;
  f.y_offset =
      (foot_y(r.foot_position, k.foot_y.hash) - sprite_get_yoffset(f.sprite_base)) * f.scale;
  f.height_base = 2 * f.y_offset;
  f.height_modifier = r.height_modifier.number();
  f.height = f.height_base * f.height_modifier;
  // 7-8
  f.stun_duration = 0.5;
  f.knock_maxcool = field_number(stats, k.thrown_cooldown);
  f.throw_resistance = field_number(stats, k.throw_resistance);
  f.cleave = field_number(stats, k.cleave);
  f.throw_targets = field_number(stats, k.throw_targets);
  f.throw_chance = field_number(stats, k.throw_chance) * f.attack_maxtime;
  f.run_speed = RUN_SPEED_PIXELS_PER_SECOND.number() * field_number(stats, k.speed);
  f.crit_chance = field_number(stats, k.crit_chance);
}

}  // namespace

void o_combatant::inherit_stats() {
  Combatant& r = *record();
  const LiveStatKeys& k = keys();
  if (const Struct* plain = plain_struct(this->stats)) {
    // 1: the fraction persists; the hit points follow the current maximum (two reals multiply
    // as the engine's operator multiplies them).
    const Value* hpmax =
        struct_peek_in_place(*plain, k.hpmax.hash, k.hpmax.place[StatStore::kStats]);
    if (hpmax && hpmax->is_real() && r.hp_percent.is_real()) {
      r.hp = r.hp_percent.raw_real() * hpmax->raw_real();
    } else {
      r.hp = r.hp_percent * (hpmax ? *hpmax : Value());
    }
    // 2-8: the numbers through the memo, which the live values read next (the buff refresh
    // below) and which the fighters of a template make once for all of them.
    inherit_numbers(*this, r, MemoStats(*current_stats_memo(*this)));
  } else {
    const StatStore stats(this->stats, StatStore::kStats);
    r.hp = r.hp_percent * field(stats, k.hpmax);
    inherit_numbers(*this, r, stats);
  }
  // 9-10
  entity_refresh_buff_values(combatant_id);
  const Struct* marked = plain_struct(ENTITIES_NEEDING_BUFF_VALUE_REFRESH);
  if (!marked || marked->count() > 0) {
    // A string id's field is taken out by its name's hash, known by the id's identity.
    if (combatant_id.is_string() && ENTITIES_NEEDING_BUFF_VALUE_REFRESH.is_struct_value()) {
      ENTITIES_NEEDING_BUFF_VALUE_REFRESH.struct_obj()->remove(combatant_id_hash(combatant_id));
    } else {
      struct_remove(ENTITIES_NEEDING_BUFF_VALUE_REFRESH, StrArg(combatant_id).view());
    }
  }
}

void o_combatant::stat_modify(const Value& stat, double amount) {
  const StrArg name(stat);
  stat_modify_by_hash(variable_get_hash(name.view()), amount);
}

void o_combatant::stat_modify_by_hash(int32_t stat_hash, double amount) {
  // The definition is found in place: a copy of its value would count a reference up and down.
  const CombatStat* def = nullptr;
  if (Struct* table = plain_struct(STATS)) {
    if (const Value* v = table->find(stat_hash)) def = combat_stat_of(*v);
  } else {
    def = struct_cast<CombatStat>(struct_get_from_hash(STATS, stat_hash));
  }
  if (!def) return;
  const int64_t style = def->style_code();
  double fallback = 0;
  if (!stat_modifier_start(style, fallback)) return;
  Struct* mods = plain_struct(stat_modifiers);
  Value* slot = mods ? mods->find(stat_hash) : nullptr;
  const double v = slot ? number_or(slot, fallback) : stat_or(stat_modifiers, stat_hash, fallback);
  const double changed = stat_modifier_changed(style, v, amount);
  if (slot) {
    *slot = changed;  // a number in a field of a plain struct: what struct_set stores there
  } else {
    struct_set_from_hash(stat_modifiers, stat_hash, changed);
  }
}

double o_combatant::get_inverted_stat(StrArg stat) const {
  return inverted(stats, stat_modifiers, variable_get_hash(stat.view()));
}

namespace {

// The live values from the fighter's stats and modifiers.
template <class Stats, class Mods>
void live_values(o_combatant& f, const Stats& stats, const Mods& mods) {
  const LiveStatKeys& k = keys();
  f.run_speed_realtime = f.run_speed * stat_or(mods, k.speed, 1);
  f.healing_surge_realtime = stat_or(stats, k.healing_surge, 1) * stat_or(mods, k.healing_surge, 1);
  f.damage_realtime = f.damage * stat_or(mods, k.damage, 1);
  const double speed_mod = stat_or(mods, k.attack_speed, 1);
  f.dps_realtime = f.damage_realtime /
                   (f.attack_maxtime / floored_attack_speed(speed_mod, f, "attack speed modifier"));
  f.piercing_realtime = stat_or(stats, k.piercing, 0) + stat_or(mods, k.piercing, 0);
  f.cleave_damage_multiplier_realtime = 1 - inverted(stats, mods, k.cleave_reduction);
  f.crit_resistance_realtime = inverted(stats, mods, k.crit_resistance);
  f.taunt_resistance_realtime = inverted(stats, mods, k.taunt_resistance);
  f.toughness_realtime = inverted(stats, mods, k.toughness);
  f.miss_chance_realtime = inverted(stats, mods, k.miss_chance);
  f.throw_resistance_realtime = inverted(stats, mods, k.throw_resistance);
  f.healing_resistance_realtime = inverted(stats, mods, k.healing_resistance);
  f.evasion_realtime = inverted(stats, mods, k.evasion);
  f.deflection_realtime = inverted(stats, mods, k.deflection);
  f.block_realtime = inverted(stats, mods, k.block_chance);
  f.vulnerability_realtime = stat_or(stats, k.vulnerability, 0) + stat_or(mods, k.vulnerability, 0);
  f.crit_weakness_realtime = stat_or(stats, k.crit_weakness, 0) + stat_or(mods, k.crit_weakness, 0);
  f.crit_chance_realtime = inverted(stats, mods, k.crit_chance);
  f.crit_damage_multiplier_realtime =
      1 + field_number(stats, k.crit_damage) + stat_or(mods, k.crit_damage, 0);
  f.cleave_realtime = f.cleave + stat_or(mods, k.cleave, 0);
  f.crittable_realtime = stat_or(stats, k.crittable, 0) + stat_or(mods, k.crittable, 0);
  f.regeneration_realtime = stat_or(stats, k.regeneration, 0) + stat_or(mods, k.regeneration, 0);
  f.lifesteal_realtime = stat_or(stats, k.lifesteal, 0) + stat_or(mods, k.lifesteal, 0);
  f.stun_resistance_realtime =
      stat_or(stats, k.stun_resistance, 0) + stat_or(mods, k.stun_resistance, 0);
  f.attack_timer_speed = speed_mod;
  f.attack_speed_realtime = stat_or(stats, k.attack_speed, 1) * f.attack_timer_speed;
  f.height = f.height_base * f.height_modifier * f.visual_scale_modifier;
  if (!real_eq(f.team, 0)) return;
  raise(HIGHEST_EVASION, f.evasion_realtime);
  raise(HIGHEST_CLEAVE, f.cleave_realtime);
  raise(HIGHEST_CRIT_DAMAGE, f.crit_damage_multiplier_realtime);
  raise(HIGHEST_REGENERATION, f.regeneration_realtime);
  raise(HIGHEST_CRIT_CHANCE, f.crit_chance_realtime);
  raise(HIGHEST_ATTACK_SPEED, f.attack_speed_realtime);
  raise(HIGHEST_DUDE_HEIGHT, f.height);
}

template <class Mods>
void live_values_of(o_combatant& f, const Mods& mods) {
  if (const o_combatant::StatsMemo* m = current_stats_memo(f)) {
    live_values(f, MemoStats(*m), mods);
  } else {
    live_values(f, StatView(f.stats), mods);
  }
}

}  // namespace

void o_combatant::realtime_stats_refresh() {
  const Struct* plain = plain_struct(stat_modifiers);
  if (plain && plain->count() == 0) {
    live_values_of(*this, NoFields());
  } else {
    live_values_of(*this, StatView(stat_modifiers));
  }
}

// One stat is read in place: a memo is made only for the live values, which read them all.
double o_combatant::visual_scale_stat() const {
  if (stats_memo_holds(*this)) return MemoStats(stats_memo).number(keys().visual_scale_modifier);
  return struct_get_from_hash(stats, keys().visual_scale_modifier.hash).number();
}

// --- The live stats from the modifiers that a buff refresh folded ------------------------------

namespace {

// The folded modifiers by key number, as a StatView of the plain store that holds them (and
// nothing else) reads them.
class FoldedMods {
 public:
  FoldedMods(const FoldedModifier* modifiers, size_t count) {
    keys();  // which numbers the keys
    const std::vector<int8_t>& numbers = key_numbers();
    for (size_t i = 0; i < count; ++i) {
      const auto h = static_cast<size_t>(modifiers[i].hash);
      if (h >= numbers.size() || numbers[h] < 0) continue;
      const auto k = static_cast<size_t>(numbers[h]);
      number_[k] = modifiers[i].value;
      held_ |= 1u << k;
    }
  }
  double number_or(const StatKey& key, double fallback) const {
    return (held_ >> key.number) & 1u ? number_[key.number] : fallback;
  }
  double number(const StatKey& key) const { return number_or(key, 0); }

 private:
  static_assert(kLiveStatKeys <= 32);
  uint32_t held_ = 0;
  std::array<double, kLiveStatKeys> number_;
};

}  // namespace

void realtime_stats_refresh_folded(o_combatant& f, const FoldedModifier* modifiers, size_t count) {
  // No folded modifier (a fighter without buffs): every modifier missing, as an empty store.
  if (count == 0) {
    live_values_of(f, NoFields());
  } else {
    live_values_of(f, FoldedMods(modifiers, count));
  }
}

}  // namespace skirmada

// Buff queries, and the live values that a fighter's buffs and the global buffs of its side and
// type give it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/compare.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/battle/animal.h"
#include "src/combat/applied_buff.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_stat.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/core/data/struct_in_place.h"
#include "src/core/data/struct_shallow.h"
#include "src/core/data/text_hash_cache.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

namespace {

// The style of each stat that refreshes ask for (-1 for a stat without a definition), each
// found once for a run of refreshes: a refresh runs no game code, so the definitions stay as
// they are while the run lasts.
class StatStyles {
 public:
  int64_t of(int32_t hash) {
    for (const auto& [h, style] : known_) {
      if (h == hash) return style;
    }
    // The definition is found in place, as o_combatant::stat_modify_by_hash finds it.
    const CombatStat* def = nullptr;
    if (Struct* table = plain_struct(STATS)) {
      if (const Value* v = table->find(hash)) def = combat_stat_of(*v);
    } else {
      def = struct_cast<CombatStat>(struct_get_from_hash(STATS, hash));
    }
    const int64_t style = def ? def->style_code() : -1;
    known_.emplace_back(hash, style);
    return style;
  }
  void forget() { known_.clear(); }

 private:
  std::vector<std::pair<int32_t, int64_t>> known_;
};

// The modifiers that a refresh folds its buffs into before they reach the fighter's modifier
// store, which the refresh empties first: each stat as o_combatant::stat_modify_by_hash changes
// it in an empty store, in the order each was first changed.
class ModifierFold {
 public:
  explicit ModifierFold(StatStyles& styles) : styles_(styles) {}
  ModifierFold(const ModifierFold&) = delete;
  ModifierFold& operator=(const ModifierFold&) = delete;

  // A stat folded already has a style that changes reach, kept with it; a new one asks for its
  // style.
  [[gnu::always_inline]] void modify(int32_t hash, double amount) {
    for (Entry *e = data_, *end = data_ + count_; e != end; ++e) {
      if (e->hash == hash) {
        e->value = stat_modifier_changed(e->style, e->value, amount);
        return;
      }
    }
    add(hash, amount);
  }

  // Writes the modifiers into the plain store: in place when it holds those fields already, in
  // that order (the store of a fighter whose buffs gave the same stats the last time), else into
  // the emptied store. Either way the store ends as emptying it and changing each stat there
  // leaves it.
  void write_to(Struct& store) const {
    bool same = store.count() == count_;
    for (size_t i = 0; same && i < count_; ++i) {
      same = std::as_const(store).dynamic_at(i, data_[i].hash) != nullptr;
    }
    if (same) {
      for (size_t i = 0; i < count_; ++i) *store.dynamic_at(i, data_[i].hash) = data_[i].value;
      return;
    }
    clear_plain(store);
    for (size_t i = 0; i < count_; ++i) store.set(data_[i].hash, data_[i].value);
  }

  // Where the store that write_to filled holds its first field (nullptr without one).
  const void* first_field(const Struct& store) const {
    return count_ ? store.dynamic_at(0, data_[0].hash) : nullptr;
  }

  const FoldedModifier* data() const { return data_; }
  size_t size() const { return count_; }

  // The folded modifier of the stat, or nullptr when no buff changed it.
  const double* value_of(int32_t hash) const {
    for (size_t i = 0; i < count_; ++i) {
      if (data_[i].hash == hash) return &data_[i].value;
    }
    return nullptr;
  }

  // Empties a plain struct by hash, the last field first, which leaves it as struct_clear does
  // without making the fields' names.
  static void clear_plain(Struct& s) {
    const std::vector<int32_t> hashes = s.hashes();
    for (auto h = hashes.rbegin(); h != hashes.rend(); ++h) s.remove(*h);
  }

 private:
  using Entry = FoldedModifier;
  [[gnu::noinline]] void add(int32_t hash, double amount) {
    const int64_t style = styles_.of(hash);
    double fallback = 0;
    if (!stat_modifier_start(style, fallback)) return;
    const Entry added{hash, static_cast<int32_t>(style),
                      stat_modifier_changed(style, fallback, amount)};
    if (count_ == kInline) {
      // A fighter with many stats: the entries move to a list of their own.
      more_.assign(inline_.begin(), inline_.end());
    }
    if (count_ < kInline) {
      inline_[count_] = added;
    } else {
      more_.push_back(added);
      data_ = more_.data();
    }
    ++count_;
  }
  // The first modifiers are kept in the fold itself, all of them in a list of their own once
  // they are more (a fighter with many stats).
  static constexpr size_t kInline = 16;
  StatStyles& styles_;
  size_t count_ = 0;
  std::array<Entry, kInline> inline_;
  Entry* data_ = inline_.data();
  std::vector<Entry> more_;
};

// A stat's amount in a buff's plain stats struct, as struct_get_from_hash reads it (0 for a stat it
// no longer has), looked for first at the stat's place among the names: read without a pointer
// that could change the field, so that a watch of the struct goes on.
double amount_in(const Struct& stats, int32_t hash, size_t place) {
  const Value* v = stats.dynamic_at(place, hash);
  if (!v) {
    const int at = stats.dynamic_place(hash);
    if (at >= 0) v = stats.dynamic_at(static_cast<size_t>(at), hash);
  }
  return v ? v->number() : 0;
}

// The amounts of an applied buff's first n stats read again from a plain stats struct, which is
// watched from then on (nullptr for another kind of struct).
const BuffStatAmounts::Entry* read_stat_amounts(const AppliedBuff& b, const Struct& stats, size_t n,
                                                uint64_t changes) {
  BuffStatAmounts& m = b.stat_amounts;
  if (stats.struct_type()) return nullptr;
  m.count = n;
  if (n > BuffStatAmounts::kInline) m.more.resize(n);
  BuffStatAmounts::Entry* e = m.entries();
  for (size_t i = 0; i < n; ++i) {
    const int32_t hash = b.stat_hashes[i];
    e[i] = {hash, amount_in(stats, hash, i)};
  }
  const bool watched = const_cast<Struct&>(stats).watch();
  m.of = watched ? &stats : nullptr;
  m.changes = changes;
  return e;
}

// The amounts of an applied buff's first n stats from its stats struct, with their hashes: those
// read last while the struct has not changed since, known without reading it (only a plain
// struct is watched); else read again from a plain struct; else nullptr.
[[gnu::always_inline]] inline const BuffStatAmounts::Entry* stat_amounts(const AppliedBuff& b,
                                                                         const Struct& stats,
                                                                         size_t n) {
  const BuffStatAmounts& m = b.stat_amounts;
  const uint64_t changes = Struct::watched_changes();
  if (m.of == &stats && m.changes == changes && m.count == n) [[likely]] {
    return m.entries();
  }
  return read_stat_amounts(b, stats, n, changes);
}

// The engine's truth test of a flag, a bool's in place (the flags hold bools but for content
// that sets another value).
[[gnu::always_inline]] inline bool truthy(const Value& v) {
  return v.is_bool() ? v.integer() > 0 : static_cast<bool>(v);
}

// Value::number, a real's in place.
[[gnu::always_inline]] inline double number_of(const Value& v) {
  return v.is_real() ? v.raw_real() : v.number();
}

// The copy of an applied buff's values, made as its values were folded (the buff's stats amounts
// at hand), when it can stand for the buff.
void fill_copy(BuffValueCopy& c, const AppliedBuff& b, const BuffStatAmounts::Entry* e, size_t n,
               double stacks, uint64_t changes) {
  if (n > BuffValueCopy::kStats || !b.color.is_undefined() || !b.sprite.is_undefined()) return;
  c.alpha = number_of(b.alpha);
  c.flags = static_cast<uint8_t>((truthy(b.invisible) ? BuffValueCopy::kInvisible : 0) |
                                 (truthy(b.incapacitated) ? BuffValueCopy::kIncapacitated : 0) |
                                 (truthy(b.underfoot) ? BuffValueCopy::kUnderfoot : 0) |
                                 (truthy(b.invulnerable) ? BuffValueCopy::kInvulnerable : 0));
  c.count = static_cast<uint8_t>(n);
  for (size_t i = 0; i < n; ++i) c.entries[i] = {e[i].hash, e[i].amount * stacks};
  c.changes = changes;
  c.fresh = true;
}

// Folds one buff (AppliedBuff or AppliedGlobalBuff: the same value fields) into the fighter: its
// stats into the fold when there is one, else through the fighter's stat_modify_by_hash. An
// applied buff folded with its value copy at hand fills the copy.
template <class B>
[[gnu::always_inline]] inline void apply_values(o_combatant& f, const B& b, ModifierFold* fold,
                                                BuffValueCopy* copy = nullptr) {
  if (!b.color.is_undefined()) f.buff_color = b.color;
  f.buff_alpha = std::min(f.buff_alpha, number_of(b.alpha));
  if (truthy(b.invisible)) f.invisible = true;
  if (truthy(b.incapacitated)) f.incapacitated = true;
  if (truthy(b.underfoot)) f.underfoot = true;
  if (!b.sprite.is_undefined()) f.sprite = b.sprite;
  if (truthy(b.invulnerable)) f.invulnerable = true;
  const int64_t n = static_cast<int64_t>(number_of(b.num_stats));
  if (n <= 0) {
    if constexpr (std::is_same_v<B, AppliedBuff>) {
      if (copy) fill_copy(*copy, b, nullptr, 0, 0, Struct::watched_changes());
    }
    return;
  }
  const double stacks = number_of(b.stacks);
  // A definition's stats are a plain struct, searched in place; another kind of struct through
  // the engine's built-in.
  if constexpr (std::is_same_v<B, AppliedBuff>) {
    // Into a fold, which runs no game code: the amounts are read before any is folded.
    if (fold && b.stats.is_struct_value()) {
      const uint64_t changes = Struct::watched_changes();
      if (const BuffStatAmounts::Entry* e =
              stat_amounts(b, *b.stats.struct_obj(), static_cast<size_t>(n))) {
        for (int64_t i = 0; i < n; ++i) fold->modify(e[i].hash, e[i].amount * stacks);
        if (copy) fill_copy(*copy, b, e, static_cast<size_t>(n), stacks, changes);
        return;
      }
    }
  }
  const Struct* plain = plain_struct(b.stats);
  for (int64_t i = 0; i < n; ++i) {
    const int32_t hash = b.stat_hashes[static_cast<size_t>(i)];
    double amount;
    if (plain) {
      // Its fields lie in the order of the names, unless it changed since.
      amount = amount_in(*plain, hash, static_cast<size_t>(i));
    } else {
      amount = struct_get_from_hash(b.stats, hash).number();
    }
    if (fold) {
      fold->modify(hash, amount * stacks);
    } else {
      f.stat_modify_by_hash(hash, amount * stacks);
    }
  }
}

void apply_buff_value(o_combatant& f, const Value& buff, ModifierFold* fold = nullptr) {
  static const StructType* const global_type = &AppliedGlobalBuff::type_info();
  if (const AppliedBuff* b = applied_buff_of(buff)) {
    apply_values(f, *b, fold);
  } else if (buff.is_struct_value() && buff.struct_obj()->struct_type() == global_type) {
    apply_values(f, *static_cast<const AppliedGlobalBuff*>(buff.struct_obj()), fold);
  } else if (const AppliedGlobalBuff* g = struct_cast<AppliedGlobalBuff>(buff)) {
    apply_values(f, *g, fold);
  }
}

// The helpers that only ask for memory are inlined from the start: a function without other
// effects looks free of them to the optimiser, which would drop its calls.
[[gnu::always_inline]] inline void prefetch_lines(const void* p, size_t bytes) {
  const char* c = static_cast<const char*>(p);
  for (size_t k = 0; k < bytes; k += 64) __builtin_prefetch(c + k);
  __builtin_prefetch(c + bytes - 1);
}

// Asks for the lines of a fighter's applied buffs that folding their values reads, all at once,
// so that their fetches from memory overlap instead of following one another: each record's
// header (whose first 32 bytes hold its type) and the value fields, which lie together.
[[gnu::always_inline]] inline void prefetch_buffs(const Value& list) {
  if (!list.is_array()) return;
  for (const Value& buff : list.array_obj()->items) {
    if (!buff.is_struct_value()) continue;
    const char* p = reinterpret_cast<const char*>(buff.struct_obj());
    __builtin_prefetch(p);
    __builtin_prefetch(p + 31);
    const AppliedBuff* b = static_cast<const AppliedBuff*>(buff.struct_obj());
    const char* first = reinterpret_cast<const char*>(&b->stacks);
    const char* end = reinterpret_cast<const char*>(&b->stat_amounts.first + 1);
    for (const char* c = first; c < end; c += 64) __builtin_prefetch(c);
    __builtin_prefetch(end - 1);
  }
}

// Whether the record's value copies are in step with its buffs array, each copy at its buff's
// index (content may have put other values in the list, which have none).
[[gnu::always_inline]] inline bool copies_in_step(const EntityBuffs& own) {
  const Value& list = own.buffs_array;
  return list.is_array() && own.copies.size() == list.array_obj()->items.size();
}

// Asks for the lines that folding a fighter's own buffs reads: their value copies while the
// record keeps them in step with its buffs array, else the buffs.
[[gnu::always_inline]] inline void prefetch_own_values(const EntityBuffs& own) {
  if (!own.buffs_array.is_array()) return;
  if (!copies_in_step(own)) {
    prefetch_buffs(own.buffs_array);
    return;
  }
  for (const BuffValueCopy* c : own.copies) __builtin_prefetch(c);
}

// Folding values runs no game code, so the list does not change while it is walked.
void apply_all(o_combatant& f, const Value& list, ModifierFold* fold) {
  if (!list.is_array()) return;
  for (const Value& buff : array_items(list)) apply_buff_value(f, buff, fold);
}

// apply_values of an applied buff from its fresh value copy.
[[gnu::always_inline]] inline void apply_copy(o_combatant& f, const BuffValueCopy& c,
                                              ModifierFold& fold) {
  f.buff_alpha = std::min(f.buff_alpha, c.alpha);
  if (c.flags & BuffValueCopy::kInvisible) f.invisible = true;
  if (c.flags & BuffValueCopy::kIncapacitated) f.incapacitated = true;
  if (c.flags & BuffValueCopy::kUnderfoot) f.underfoot = true;
  if (c.flags & BuffValueCopy::kInvulnerable) f.invulnerable = true;
  for (size_t i = 0; i < c.count; ++i) fold.modify(c.entries[i].hash, c.entries[i].amount);
}

// apply_all of a fighter's own buffs into a fold, the applied buffs that the list holds (all of
// it, but for content that put another kind of value there) folded in place: from the buff's
// value copy while the record keeps the copies in step with the list, the copy at a buff's index
// is that buff's (its place's owner) and still holds, else from the buff's fields.
void apply_own(o_combatant& f, const EntityBuffs& own, ModifierFold& fold) {
  static const StructType* const own_type = &AppliedBuff::type_info();
  const Value& list = own.buffs_array;
  if (!list.is_array()) return;
  const ArrayItems& items = list.array_obj()->items;
  BuffValueCopy* const* copies = copies_in_step(own) ? own.copies.data() : nullptr;
  const uint64_t changes = Struct::watched_changes();
  for (size_t k = 0; k < items.size(); ++k) {
    const Value& buff = items[k];
    if (copies && buff.is_struct_value()) [[likely]] {
      BuffValueCopy& c = *copies[k];
      if (c.owner == buff.struct_obj()) [[likely]] {
        if (c.fresh && c.changes == changes) [[likely]] {
          apply_copy(f, c, fold);
        } else {
          apply_values(f, *c.owner, &fold, &c);
        }
        continue;
      }
    }
    if (buff.is_struct_value() && buff.struct_obj()->struct_type() == own_type) {
      apply_values(f, *static_cast<const AppliedBuff*>(buff.struct_obj()), &fold);
    } else {
      apply_buff_value(f, buff, &fold);
    }
  }
}

// Empties the modifier store in place (other code may hold it). A plain struct drops its fields
// by hash, the last first, which leaves it as struct_clear does without making their names.
void clear_in_place(const Value& s) {
  Struct* p = s.struct_obj();
  if (p->struct_type()) {
    struct_clear(s);
    return;
  }
  ModifierFold::clear_plain(*p);
}

// The global buff record of a type by its name's hash (global_buffs_get without the text), or
// nullptr.
const GlobalBuffs* global_record(int32_t type_hash) {
  if (Struct* table = plain_struct(GLOBAL_BUFFS)) {
    const Value* v = table->find(type_hash);
    return v ? struct_cast<GlobalBuffs>(*v) : nullptr;
  }
  return struct_cast<GlobalBuffs>(struct_get_from_hash(GLOBAL_BUFFS, type_hash));
}

// The places where each fighter's id was found last among the fields of the roster and of the
// buff records, by the id's name hash (a small number: its place in the engine's name table).
// A table that kept its order since finds the id there with one check, without its index. And
// where the fields of the fighter's modifier store lay after its last refresh, whose memory the
// next refresh asks for long before it writes them (a store that moved since costs only the
// wasted ask). And the fighter's type name as the last refresh found it, held (so that no other
// text takes its string's place), with its name's hash: each fighter may hold a string of its
// own, more of them than any cache of strings keeps.
struct IdPlaces {
  int32_t roster = -1, records = -1;
  int32_t type_hash = -1;
  const void* store_fields = nullptr;
  Value type;
};

struct SideHashes {
  int32_t dude = variable_get_hash("dude");
  int32_t enemy = variable_get_hash("enemy");
};
const SideHashes& side_hashes() {
  static const SideHashes h;
  return h;
}

int32_t visual_scale_hash() {
  static const int32_t h = variable_get_hash("visual_scale_modifier");
  return h;
}

// The places of each id by its hash.
std::vector<IdPlaces> id_place_table;
[[gnu::always_inline]] inline IdPlaces& id_places(int32_t hash) {
  const auto at = static_cast<size_t>(hash);
  if (at >= id_place_table.size()) [[unlikely]] {
    id_place_table.resize(std::max(at + 1, id_place_table.size() * 2));
  }
  return id_place_table[at];
}

// What the applied global buffs of one record give each fighter that they are folded into, in
// the order of the record's buffs array: each buff's values and its stats' amounts times its
// stacks, read as apply_values reads them.
struct GlobalValues {
  struct Buff {
    Value color, sprite;
    double alpha;
    bool invisible, incapacitated, underfoot, invulnerable;
    size_t first_stat, stats;  // its entries of `stats`
  };
  struct Stat {
    int32_t hash;
    double amount;  // times the stacks
  };
  std::vector<Buff> buffs;
  std::vector<Stat> stats;
};

// The values of a record's buffs, false (nothing made) when its buffs array holds anything but
// applied global buffs of that very type.
bool read_global_values(const GlobalBuffs& record, GlobalValues& out) {
  static const StructType* const global_type = &AppliedGlobalBuff::type_info();
  if (!record.buffs_array.is_array()) return true;
  for (const Value& buff : array_items(record.buffs_array)) {
    if (!buff.is_struct_value() || buff.struct_obj()->struct_type() != global_type) return false;
  }
  for (const Value& buff : array_items(record.buffs_array)) {
    const auto& b = *static_cast<const AppliedGlobalBuff*>(buff.struct_obj());
    GlobalValues::Buff& v = out.buffs.emplace_back(GlobalValues::Buff{
        b.color, b.sprite, b.alpha.number(), truthy(b.invisible), truthy(b.incapacitated),
        truthy(b.underfoot), truthy(b.invulnerable), out.stats.size(), 0});
    const int64_t n = static_cast<int64_t>(b.num_stats.number());
    if (n <= 0) continue;
    const double stacks = b.stacks.number();
    const Struct* plain = plain_struct(b.stats);
    for (int64_t i = 0; i < n; ++i) {
      const int32_t hash = b.stat_hashes[static_cast<size_t>(i)];
      const double amount = plain ? amount_in(*plain, hash, static_cast<size_t>(i))
                                  : struct_get_from_hash(b.stats, hash).number();
      out.stats.push_back({hash, amount * stacks});
    }
    v.stats = static_cast<size_t>(n);
  }
  return true;
}

// apply_values of each of a record's buffs into a fold, from the values read once.
void apply_global_values(o_combatant& f, const GlobalValues& g, ModifierFold& fold) {
  for (const GlobalValues::Buff& b : g.buffs) {
    if (!b.color.is_undefined()) f.buff_color = b.color;
    f.buff_alpha = std::min(f.buff_alpha, b.alpha);
    if (b.invisible) f.invisible = true;
    if (b.incapacitated) f.incapacitated = true;
    if (b.underfoot) f.underfoot = true;
    if (!b.sprite.is_undefined()) f.sprite = b.sprite;
    if (b.invulnerable) f.invulnerable = true;
    for (size_t k = b.first_stat; k < b.first_stat + b.stats; ++k) {
      fold.modify(g.stats[k].hash, g.stats[k].amount);
    }
  }
}

// What a run of refreshes finds once for all of its fighters: the styles of the stats, and the
// global buff records of the sides and types with what their buffs give (a refresh runs no game
// code, so neither the stats' definitions nor the global buffs change while the run lasts).
class RefreshRun {
 public:
  StatStyles styles;
  // The record of the dudes' side or the enemies'.
  const GlobalBuffs* side(bool dudes) {
    Side& s = sides_[dudes ? 0 : 1];
    if (!s.known) {
      s.record = global(dudes ? side_hashes().dude : side_hashes().enemy);
      s.known = true;
    }
    return s.record;
  }
  const GlobalBuffs* global(int32_t type_hash) {
    for (const auto& [h, record] : globals_) {
      if (h == type_hash) return record;
    }
    const GlobalBuffs* record = global_record(type_hash);
    globals_.emplace_back(type_hash, record);
    return record;
  }
  // What the record's buffs give a fighter, or nullptr when they are applied one by one.
  const GlobalValues* values(const GlobalBuffs* record) {
    for (size_t i = 0; i < used_values_; ++i) {
      const Known& k = values_[i];
      if (k.record == record) return k.usable ? &k.values : nullptr;
    }
    if (used_values_ == values_.size()) values_.emplace_back();
    Known& k = values_[used_values_++];
    k.record = record;
    k.usable = read_global_values(*record, k.values);
    return k.usable ? &k.values : nullptr;
  }
  // Forgets what the run found and read, keeping the memory it took for the next run.
  void forget() {
    styles.forget();
    sides_ = {};
    globals_.clear();
    for (size_t i = 0; i < used_values_; ++i) {
      values_[i].values.buffs.clear();
      values_[i].values.stats.clear();
    }
    used_values_ = 0;
  }

 private:
  struct Known {
    const GlobalBuffs* record;
    bool usable;
    GlobalValues values;
  };
  struct Side {
    bool known = false;
    const GlobalBuffs* record = nullptr;
  };
  std::array<Side, 2> sides_;
  std::vector<std::pair<int32_t, const GlobalBuffs*>> globals_;
  std::vector<Known> values_;
  size_t used_values_ = 0;  // the first of values_ that this run read
};

// The buffs of a global record folded into the fighter: from what the run read of them when
// there is a fold, else one by one.
void apply_global(o_combatant& f, const GlobalBuffs& record, RefreshRun& run, ModifierFold* fold) {
  if (fold) {
    if (const GlobalValues* g = run.values(&record)) {
      apply_global_values(f, *g, *fold);
      return;
    }
  }
  apply_all(f, record.buffs_array, fold);
}

}  // namespace

Value entity_get_buffs(const Value& combatant_id) {
  if (!combatant_id.is_string()) return undefined;
  // A hit asks for its target's record and its dealer's in turn: each id's hash is remembered by
  // the id's string, and the record is looked for first where it was found last.
  const int32_t h = combatant_id_hash(combatant_id);
  if (Struct* table = plain_struct(ENTITY_BUFFS)) {
    const Value* v = struct_find_in_place(*table, h, id_places(h).records);
    return v ? *v : undefined;
  }
  return struct_get_from_hash(ENTITY_BUFFS, h);
}

bool entity_has_buff(const Value& combatant_id, const Value& buff_id) {
  const EntityBuffs* r = entity_buffs_of(entity_get_buffs(combatant_id));
  return r && struct_exists(r->buffs_lookup, engine::string(buff_id));
}

Value entity_get_buff_stacks(const Value& combatant_id, const Value& buff_id) {
  const EntityBuffs* r = entity_buffs_of(entity_get_buffs(combatant_id));
  if (!r) return 0;
  const Value n = struct_get(r->buff_stacks, engine::string(buff_id));
  return n.is_undefined() ? Value(0) : n;
}

Value entity_get_buff_combatant_id_source(const Value& combatant_id, const Value& buff_id) {
  const EntityBuffs* r = entity_buffs_of(entity_get_buffs(combatant_id));
  if (!r) return undefined;
  const Value list = struct_get(r->buffs_lookup, engine::string(buff_id));
  if (!list.is_array() || array_length(list) == 0) return undefined;
  return applied_buff_of(list.at(0))->source_combatant_id;
}

void combatant_apply_buff_values(const Value& buff) {
  if (o_combatant* f = self_instance_as<o_combatant>("combatant_apply_buff_values"))
    apply_buff_value(*f, buff);
}

namespace {

// The fighter and its own record that a refresh works on (no fighter, or a knocked-out one:
// nothing to refresh).
struct RefreshTarget {
  o_combatant* fighter = nullptr;
  const EntityBuffs* own = nullptr;
  int32_t id_hash = -1;
};

int32_t instance_hash() {
  static const int32_t h = variable_get_hash("instance");
  return h;
}

// The entries of an id in the roster (else among the enemies) and among the buff records, by
// its name's hash, made once for the three.
struct Entries {
  int32_t id_hash = -1;
  const Value* record = nullptr;
  const Value* own = nullptr;
  Value held_record, held_own;   // the entries of tables that are no plain structs
  Instance* instance = nullptr;  // the record's instance, found a step after the entries
};

// Where the instance field lay in the last record that held it as a member, from the record's
// start: the line of the next record that is asked for before the field is read (-1: none yet).
std::ptrdiff_t instance_field_offset = -1;

// The record's own lines, and the one that holds its instance field when it lies where it lay
// in the last record.
[[gnu::always_inline]] inline void prefetch_record(const Entries& e) {
  if (!e.record || !e.record->is_struct_value()) return;
  const char* r = reinterpret_cast<const char*>(e.record->struct_obj());
  prefetch_lines(r, sizeof(Struct));
  if (instance_field_offset >= 0) __builtin_prefetch(r + instance_field_offset);
}

// The instance that the record's instance field names (instance_get), a step before the fighter
// is needed, with the line of its state asked for.
[[gnu::always_inline]] inline void find_instance(Entries& e) {
  e.instance = nullptr;
  if (!e.record || !e.record->is_struct_value()) return;
  const Struct* record = e.record->struct_obj();
  const Value* id = record->peek(instance_hash());
  if (!id) return;
  const std::ptrdiff_t at =
      reinterpret_cast<const char*>(id) - reinterpret_cast<const char*>(record);
  if (at >= 0 && at < 4096) instance_field_offset = at;
  e.instance = instance_get(*id);
  if (e.instance) __builtin_prefetch(e.instance);
}
[[gnu::always_inline]] inline void find_entries(int32_t h, Entries& e) {
  IdPlaces& places = id_places(h);
  e.id_hash = h;
  e.record = struct_field_in_place(ZUVOV, h, places.roster, e.held_record);
  if (!e.record || e.record->is_undefined()) {
    int32_t animal_place = -1;
    e.record = struct_field_in_place(ANIMALS, h, animal_place, e.held_record);
  }
  e.own = struct_field_in_place(ENTITY_BUFFS, h, places.records, e.held_own);
}

// combatant_get_instance and entity_get_buffs of the id whose entries these are. Whether the
// fighter is knocked out is asked when it is refreshed, after its memory was asked for.
[[gnu::always_inline]] inline RefreshTarget refresh_target(const Entries& e) {
  // combatant_instance of the record's instance field.
  if (!e.instance || !e.instance->alive()) return {};
  o_combatant* f = instance_cast<o_combatant>(e.instance);
  if (!f) return {};
  return {f, e.own ? entity_buffs_of(*e.own) : nullptr, e.id_hash};
}

// The hash of a type name (a string), known by the string's identity: the fighters of a type
// may each hold a string of their own, and a recalculation visits the types in turn.
int32_t type_hash(const Value& type) {
  static TextHashCache<256> hashes;
  if (!type.is_string()) return -1;
  return hashes.of(type);
}

// `asked`: the memory of the fighter's buffs was asked for already.
void refresh(const RefreshTarget& t, RefreshRun& run, bool asked = false) {
  o_combatant* f = t.fighter;
  if (!f || f->knocked_out) return;
  const EntityBuffs* own = t.own;
  if (own && !asked) prefetch_own_values(*own);
  // 4
  f->invisible = false;
  f->invulnerable = false;
  f->incapacitated = false;
  f->underfoot = false;
  f->buff_color = Value();
  f->buff_alpha = 1;
  f->sprite = f->sprite_base;
  f->visual_scale_modifier = f->visual_scale_stat();
  // A plain modifier store takes the folded stats once all are known; another is emptied first
  // and changed stat by stat.
  if (!f->stat_modifiers.is_struct_value()) f->stat_modifiers = struct_create();
  Struct* store = plain_struct(f->stat_modifiers);
  ModifierFold fold(run.styles);
  ModifierFold* into = store ? &fold : nullptr;
  if (!store) clear_in_place(f->stat_modifiers);
  // 5-6: own, side, type.
  if (own) {
    if (into) {
      apply_own(*f, *own, fold);
    } else {
      apply_all(*f, own->buffs_array, nullptr);
    }
  }
  if (const GlobalBuffs* side = run.side(real_eq(f->team, 0))) {
    apply_global(*f, *side, run, into);
  }
  if (f->type.is_string()) {
    int32_t h;
    if (t.id_hash < 0) {
      h = type_hash(f->type);
    } else if (IdPlaces& p = id_places(t.id_hash); p.type.same(f->type)) {
      h = p.type_hash;
    } else {
      h = type_hash(f->type);
      p.type = f->type;
      p.type_hash = h;
    }
    if (const GlobalBuffs* type = run.global(h)) {
      apply_global(*f, *type, run, into);
    }
  }
  // 7-8: a plain store holds the folded modifiers and nothing else.
  if (store) {
    fold.write_to(*store);
    if (t.id_hash >= 0) id_places(t.id_hash).store_fields = fold.first_field(*store);
    const double* m = fold.value_of(visual_scale_hash());
    f->visual_scale_modifier *= m ? *m : 1;
    // The store holds the folded modifiers and nothing else: the live stats take them as they
    // are.
    realtime_stats_refresh_folded(*f, fold.data(), fold.size());
    return;
  }
  const Value m = struct_get_from_hash(f->stat_modifiers, visual_scale_hash());
  f->visual_scale_modifier *= m.is_undefined() ? 1 : m.number();
  f->realtime_stats_refresh();
}

// The lines of a fighter that its refresh reads and writes, as offsets from the fighter's start
// (its class is aligned to a line, so the offsets hold for every fighter): one member of each
// line, found once.
class FighterLines {
 public:
  explicit FighterLines(const o_combatant& f) {
    const void* const members[] = {&f,
                                   &f.knocked_out,
                                   &f.team,
                                   &f.height,
                                   &f.run_speed,
                                   &f.cleave,
                                   &f.underfoot,
                                   &f.stat_modifiers,
                                   &f.cleave_damage_multiplier_realtime,
                                   &f.crit_damage_multiplier_realtime,
                                   &f.evasion_realtime,
                                   &f.crit_weakness_realtime,
                                   &f.attack_speed_realtime,
                                   &f.buff_color,
                                   &f.sprite,
                                   &f.attack_timer_speed,
                                   &f.visual_scale_modifier,
                                   &f.stats,
                                   &f.type,
                                   &f.attack_maxtime,
                                   &f.sprite_base,
                                   &f.height_modifier,
                                   &f.stats_memo,
                                   &f.stats_memo.number[o_combatant::StatsMemo::kStats - 1]};
    const auto start = reinterpret_cast<uintptr_t>(&f);
    for (const void* m : members) {
      const uintptr_t at = reinterpret_cast<uintptr_t>(m) - start;
      bool known = false;
      for (size_t i = 0; i < count_; ++i) known = known || offsets_[i] / 64 == at / 64;
      if (!known) offsets_[count_++] = static_cast<uint32_t>(at);
    }
  }
  [[gnu::always_inline]] void prefetch(const o_combatant& f) const {
    const char* c = reinterpret_cast<const char*>(&f);
    for (size_t i = 0; i < count_; ++i) __builtin_prefetch(c + offsets_[i]);
  }

 private:
  std::array<uint32_t, 24> offsets_{};
  size_t count_ = 0;
};

// Asks for the lines of a fighter that its refresh reads and writes.
[[gnu::always_inline]] inline void prefetch_fighter(const o_combatant& f) {
  static const FighterLines lines(f);
  lines.prefetch(f);
}

// The stages of a refresh's memory a few fighters ahead, each asking only for lines that the
// stage before it (one fighter earlier) brought in: the record, its buffs array and list of
// value copies, the array's items and the copies, then the buffs when the copies are not in step
// with them. A buff's stats struct and names' hashes are read only when the amounts
// it kept no longer hold, which is rare: asking for them would first read the buff, a fighter
// before its refresh, and wait for it.
[[gnu::always_inline]] inline void prefetch_stage(const RefreshTarget& t, size_t stage) {
  const o_combatant* f = t.fighter;
  if (!f) return;
  if (stage == 0) {
    // The fighter's members that the refresh reads and writes lie on about half of the object's
    // lines: those lines alone, the rest being no use to it.
    prefetch_fighter(*f);
  } else if (stage == 1) {
    // Of a plain modifier store, the refresh reads the head of the struct: its type and the
    // list of its run-time fields, which lie on its first 64 bytes.
    if (f->stat_modifiers.is_struct_value()) prefetch_lines(f->stat_modifiers.struct_obj(), 64);
    // Stats that the fighter's memo holds are not read.
    const o_combatant::StatsMemo& memo = f->stats_memo;
    if (f->stats.is_struct_value() &&
        (memo.of != f->stats.struct_obj() || memo.changes != Struct::watched_changes())) {
      prefetch_lines(f->stats.struct_obj(), sizeof(Struct));
    }
    // The type's text is not read: its name's hash is known by the string's identity.
  }
  const EntityBuffs* own = t.own;
  if (!own) return;
  switch (stage) {
    case 0:
      __builtin_prefetch(&own->buffs_array);
      __builtin_prefetch(&own->copies);
      break;
    case 1:
      if (own->buffs_array.is_array()) __builtin_prefetch(own->buffs_array.array_obj());
      if (!own->copies.empty()) __builtin_prefetch(own->copies.data());
      break;
    case 2:
      if (own->buffs_array.is_array()) {
        const ArrayItems& items = own->buffs_array.array_obj()->items;
        for (size_t k = 0; k < items.size(); k += 4) __builtin_prefetch(&items[k]);
      }
      for (const BuffValueCopy* c : own->copies) __builtin_prefetch(c);
      break;
    default:
      // The buffs, when their copies are not in step with them.
      if (own->buffs_array.is_array() && !copies_in_step(*own)) prefetch_buffs(own->buffs_array);
      break;
  }
}

}  // namespace

void entity_refresh_buff_values(const Value& combatant_id) {
  // 1-3
  if (!combatant_id.is_string()) return;
  // A refresh runs no game code, so one run's memory serves each single refresh in turn; what a
  // run read is forgotten when it ends, holding nothing past the call.
  thread_local RefreshRun run;
  struct Forget {
    RefreshRun& run;
    ~Forget() { run.forget(); }
  } forget{run};
  Entries e;
  // A fighter refreshes itself by the id it keeps, the same string each time: its hash is known
  // by the string's identity, without the id's text hashed again.
  find_entries(combatant_id_hash(combatant_id), e);
  find_instance(e);
  refresh(refresh_target(e), run);
}

void entities_refresh_buff_values(const std::vector<std::string>& combatant_ids) {
  // The ids' hashes first, in a loop of their own: each look-up in the name table waits for its
  // memory, and look-ups with nothing between them wait together.
  std::vector<int32_t> hashes(combatant_ids.size());
  for (size_t i = 0; i < hashes.size(); ++i) hashes[i] = variable_get_hash(combatant_ids[i]);
  entities_refresh_buff_values(hashes);
}

void entities_refresh_buff_values(const std::vector<int32_t>& hashes) {
  // A refresh runs no game code and changes only its own fighter, so each id's entries are
  // found a few steps before its fighter, each fighter a few refreshes before its own, and
  // their memory is asked for meanwhile.
  constexpr size_t kStages = 4, kSpacing = 1, kAhead = kStages * kSpacing, kFind = 3;
  const size_t n = hashes.size();
  std::array<Entries, kFind + 1> found;
  std::array<RefreshTarget, kAhead + 1> ring;
  RefreshRun run;
  // The places of the ids are asked for further ahead still: where an id's entries lie is
  // known only from them.
  constexpr size_t kPlacesAhead = 8;
  for (size_t i = 0; i < n + kFind + kAhead; ++i) {
    if (i + kPlacesAhead < n) {
      const auto at = static_cast<size_t>(hashes[i + kPlacesAhead]);
      if (at < id_place_table.size()) __builtin_prefetch(&id_place_table[at]);
    }
    if (i < n) {
      Entries& e = found[i % found.size()];
      find_entries(hashes[i], e);
      prefetch_record(e);
      if (const void* fields = id_places(hashes[i]).store_fields) prefetch_lines(fields, 72);
      if (e.own && e.own->is_struct_value()) __builtin_prefetch(e.own->struct_obj());
    }
    if (i >= 1 && i - 1 < n) find_instance(found[(i - 1) % found.size()]);
    if (i < kFind) continue;
    const size_t t = i - kFind;  // the step of the fighters' pipeline
    if (t < n) ring[t % ring.size()] = refresh_target(found[t % found.size()]);
    for (size_t stage = 0; stage < kStages; ++stage) {
      const size_t back = stage * kSpacing;
      if (t >= back && t - back < n) prefetch_stage(ring[(t - back) % ring.size()], stage);
    }
    if (t >= kAhead) refresh(ring[(t - kAhead) % ring.size()], run, true);
  }
}

}  // namespace skirmada

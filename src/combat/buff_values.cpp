// Buff queries, and the live values that a fighter's buffs and the global buffs of its side and
// type give it.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/compare.h"
#include "engine/world/instance.h"
#include "src/combat/applied_buff.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/struct_shallow.h"

namespace skirmada {

using namespace engine;

namespace {

// The struct behind s when it is a plain struct (no record type), whose fields Struct::find
// reaches exactly as struct_get_from_hash does; else nullptr.
Struct* plain_struct(const Value& s) {
  if (!s.is_struct_value()) return nullptr;
  Struct* p = s.struct_obj();
  return p->struct_type() ? nullptr : p;
}

// Folds one buff (AppliedBuff or AppliedGlobalBuff: the same value fields) into the fighter.
template <class B>
void apply_values(o_combatant& f, const B& b) {
  if (!b.color.is_undefined()) f.buff_color = b.color;
  f.buff_alpha = std::min(f.buff_alpha, b.alpha.number());
  if (static_cast<bool>(b.invisible)) f.invisible = true;
  if (static_cast<bool>(b.incapacitated)) f.incapacitated = true;
  if (static_cast<bool>(b.underfoot)) f.underfoot = true;
  if (!b.sprite.is_undefined()) f.sprite = b.sprite;
  if (static_cast<bool>(b.invulnerable)) f.invulnerable = true;
  const int64_t n = static_cast<int64_t>(b.num_stats.number());
  if (n <= 0) return;
  const double stacks = b.stacks.number();
  // A definition's stats are a plain struct, searched in place; another kind of struct through
  // the engine's built-in.
  Struct* plain = plain_struct(b.stats);
  for (int64_t i = 0; i < n; ++i) {
    const int32_t hash = b.stat_hashes[static_cast<size_t>(i)];
    double amount;
    if (plain) {
      const Value* v = plain->find(hash);
      amount = v ? v->number() : 0;
    } else {
      amount = struct_get_from_hash(b.stats, hash).number();
    }
    f.stat_modify_by_hash(hash, amount * stacks);
  }
}

void apply_buff_value(o_combatant& f, const Value& buff) {
  static const StructType* const global_type = &AppliedGlobalBuff::type_info();
  if (const AppliedBuff* b = applied_buff_of(buff)) {
    apply_values(f, *b);
  } else if (buff.is_struct_value() && buff.struct_obj()->struct_type() == global_type) {
    apply_values(f, *static_cast<const AppliedGlobalBuff*>(buff.struct_obj()));
  } else if (const AppliedGlobalBuff* g = struct_cast<AppliedGlobalBuff>(buff)) {
    apply_values(f, *g);
  }
}

// Asks for the lines of a fighter's applied buffs that folding their values reads, all at once,
// so that their fetches from memory overlap instead of following one another: each record's
// header (whose first 32 bytes hold its type) and the value fields, which lie together.
void prefetch_buffs(const Value& list) {
  if (!list.is_array()) return;
  for (const Value& buff : list.array_obj()->items) {
    if (!buff.is_struct_value()) continue;
    const char* p = reinterpret_cast<const char*>(buff.struct_obj());
    __builtin_prefetch(p);
    __builtin_prefetch(p + 31);
    const AppliedBuff* b = static_cast<const AppliedBuff*>(buff.struct_obj());
    const char* first = reinterpret_cast<const char*>(&b->stacks);
    const char* end = reinterpret_cast<const char*>(&b->stat_hashes + 1);
    for (const char* c = first; c < end; c += 64) __builtin_prefetch(c);
    __builtin_prefetch(end - 1);
  }
}

// Folding values runs no game code, so the list does not change while it is walked.
void apply_all(o_combatant& f, const Value& list) {
  if (!list.is_array()) return;
  for (const Value& buff : array_items(list)) apply_buff_value(f, buff);
}

// Empties the modifier store in place (other code may hold it). A plain struct drops its fields
// by hash, the last first, which leaves it as struct_clear does without making their names.
void clear_in_place(const Value& s) {
  Struct* p = s.struct_obj();
  if (p->struct_type()) {
    struct_clear(s);
    return;
  }
  const std::vector<int32_t> hashes = p->hashes();
  for (auto h = hashes.rbegin(); h != hashes.rend(); ++h) p->remove(*h);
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

}  // namespace

Value entity_get_buffs(const Value& combatant_id) {
  if (!combatant_id.is_string()) return undefined;
  return struct_get(ENTITY_BUFFS, combatant_id.str());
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
  if (o_combatant* f = instance_cast<o_combatant>(self_instance())) apply_buff_value(*f, buff);
}

void entity_refresh_buff_values(const Value& combatant_id) {
  // 1-3
  o_combatant* f = combatant_instance(combatant_get_instance(combatant_id));
  if (!f || f->knocked_out) return;
  const EntityBuffs* own = entity_buffs_of(entity_get_buffs(combatant_id));
  if (own) prefetch_buffs(own->buffs_array);
  // 4
  f->invisible = false;
  f->invulnerable = false;
  f->incapacitated = false;
  f->underfoot = false;
  f->buff_color = Value();
  f->buff_alpha = 1;
  f->sprite = f->sprite_base;
  f->visual_scale_modifier = struct_get_from_hash(f->stats, visual_scale_hash()).number();
  if (f->stat_modifiers.is_struct_value()) {
    clear_in_place(f->stat_modifiers);
  } else {
    f->stat_modifiers = struct_create();
  }
  // 5-6: own, side, type.
  if (own) apply_all(*f, own->buffs_array);
  if (const GlobalBuffs* side =
          global_record(real_eq(f->team, 0) ? side_hashes().dude : side_hashes().enemy)) {
    apply_all(*f, side->buffs_array);
  }
  if (f->type.is_string()) {
    if (const GlobalBuffs* type = global_record(variable_get_hash(f->type.str()))) {
      apply_all(*f, type->buffs_array);
    }
  }
  // 7-8
  const Value m = struct_get_from_hash(f->stat_modifiers, visual_scale_hash());
  f->visual_scale_modifier *= m.is_undefined() ? 1 : m.number();
  f->realtime_stats_refresh();
}

}  // namespace skirmada

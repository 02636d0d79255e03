#include "src/combat/combatant_hp.h"

#include <cstdint>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/combatant.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/text_hash_cache.h"

namespace skirmada {

using namespace engine;

namespace {

// The name hash of a type's text: marking a battle's few types hashes no text.
int32_t type_hash(const Value& type) {
  static TextHashCache<16> cache;
  return cache.of(type);
}

void notify(Combatant& r, double prev_percent) {
  if (r.type.is_string() && COMBATANT_TYPE_HP_CHANGED.is_struct_value()) {
    // A type marked before has its field written in place.
    const int32_t hash = type_hash(r.type);
    if (Value* flag = COMBATANT_TYPE_HP_CHANGED.struct_obj()->find(hash)) {
      *flag = true;
    } else {
      struct_set_from_hash(COMBATANT_TYPE_HP_CHANGED, hash, true);
    }
  } else {
    const StrArg type(r.type);
    struct_set(COMBATANT_TYPE_HP_CHANGED, type.view(), true);
  }
  if (real_eq(prev_percent, 0) || real_eq(r.hp_percent.number(), 0)) {
    if (o_combatant* f = combatant_instance(r.instance)) f->alive_refresh();
  }
}

// The record's maximum hit points, its stats' "hpmax" reached by the name's hash.
double hpmax_of(const Combatant& r) {
  static const int32_t hpmax = variable_get_hash("hpmax");
  return r.stats.is_struct_value() ? r.stats.struct_obj()->get(hpmax).number() : 0;
}

}  // namespace

void combatant_hp_change(const Value& record, const Value& amount) {
  Combatant& r = *struct_cast<Combatant>(record);
  // A real amount is compared with 0 as the engine's equality compares a real with a number.
  if (amount.is_real() ? compare_reals(amount.raw_real(), 0) == 0 : amount == Value(0)) return;
  const double prev = r.hp_percent.number();
  const double m = hpmax_of(r);
  r.hp = engine::clamp(prev * m + amount.number(), 0, m);
  r.hp_percent = r.hp.number() / m;
  if (real_ne(r.hp_percent.number(), prev)) notify(r, prev);
}

void combatant_hp_set(const Value& record, const Value& hit_points) {
  Combatant& r = *struct_cast<Combatant>(record);
  const double m = hpmax_of(r);
  const double h = engine::clamp(hit_points.number(), 0, m);
  if (Value(h) == r.hp) return;
  const double prev = r.hp_percent.number();
  r.hp = h;
  r.hp_percent = h / m;
  notify(r, prev);
}

void combatant_hp_set_percent(const Value& record, const Value& fraction) {
  const double m = record["stats"]["hpmax"].number();
  combatant_hp_set(record, engine::clamp(m * fraction.number(), 0, m));
}

void combatant_hp_change_by_percent(const Value& record, const Value& fraction) {
  combatant_hp_change(record, record["stats"]["hpmax"] * fraction);
}

}  // namespace skirmada

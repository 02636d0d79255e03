/*
 * Slides displayed health values towards their real ones: a step compares the incoming amount with
 * the stored target, restarts the tween when they differ, then places the shown value by the
 * battle clock. HealthbarVisual does this for the hit-point fraction, which needs only the
 * combatant record, and then passes amounts read from the live fighter to its HealthbarAddon
 * overlays. The constructor decides once which optional overlays a bar has, and the steps rely on
 * those flags. A caller stepping many bars takes HealthbarStepShared::now() first and hands it to
 * them.
 */
#include "src/combat/healthbar_visual.h"

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/o_combatant.h"
#include "src/combat/temporary_hp.h"
#include "src/graphics/easing.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ui/core/trellane_frames.h"
#include "src/zuvov/roster_order.h"

namespace skirmada {

using namespace engine;

namespace {

// Length of the last UI step in seconds; 0 while TRELLANEFRAMES is unset, so a tween then starts
// at t = 0.
double ui_seconds_delta() { return TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0; }

// The `damage` of a damage-over-time record held on the fighter, 0 while the hook that sets the
// record has not run yet (a fighter that joined the fight).
double held_damage(const Value& record) {
  if (!record.is_struct_value()) return 0;
  // The fighters' own stores are read as members; another record by the name.
  static const StructType* const store = &DamageOverTime::type_info();
  const Struct* r = record.struct_obj();
  if (r->struct_type() == store) {
    const Value& d = static_cast<const DamageOverTime*>(r)->damage;
    return d.is_undefined() ? 0 : d.number();
  }
  static const int32_t damage = variable_get_hash("damage");
  const Value d = struct_get_from_hash(record, damage);
  return d.is_undefined() ? 0 : d.number();
}

// a == b as Value's operator gives it, two reals compared as doubles on the spot.
bool same(const Value& a, const Value& b) noexcept {
  if (a.is_real() && b.is_real()) return compare_reals(a.raw_real(), b.raw_real()) == 0;
  return a == b;
}

}  // namespace

HealthbarStepShared HealthbarStepShared::now() {
  HealthbarStepShared s;
  // Existence is tested first, so emptiness is asked only of a real map. When the result is false,
  // bars skip the lookup by fighter and feed their floof overlay 0.
  s.floof_healing = ds_exists(FLOOFBALL_HEALING, ds_type_map) && !ds_map_empty(FLOOFBALL_HEALING);
  return s;
}

const StructType& HealthbarAddon::type_info() {
  static const StructType t(
      "HealthbarAddon", nullptr,
      {ENGINE_FIELD(HealthbarAddon, current), ENGINE_FIELD(HealthbarAddon, previous),
       ENGINE_FIELD(HealthbarAddon, target), ENGINE_FIELD(HealthbarAddon, timestamp),
       ENGINE_FIELD(HealthbarAddon, tween_duration), ENGINE_FIELD(HealthbarAddon, update)},
      struct_factory<HealthbarAddon>);
  return t;
}

HealthbarAddon::HealthbarAddon() : Struct(type_info()), timestamp(MATCH_TIMER) {
  update = bind_method<&HealthbarAddon::update_>(this);
}

void HealthbarAddon::step(double new_target) {
  // With the clock at 10 and a UI step of 0.02 s, a target going from 0 to 100 is dated 9.98, so t
  // = 0.02 / 0.1 = 0.2 and the ease-out already shows 36. Dated 10, the first step would give t =
  // 0 and show no movement.
  if (!(target.is_real() ? compare_reals(target.raw_real(), new_target) == 0
                         : target == Value(new_target))) {
    timestamp = MATCH_TIMER - ui_seconds_delta();
    previous = current;
    target = new_target;
  }
  if (same(current, target)) return;
  const double t = (MATCH_TIMER - timestamp).number() / tween_duration.number();
  if (t >= 1) {
    // Lands on the target itself rather than on a computed value, so the equality test above ends
    // the tween on the next step.
    current = target;
  } else {
    current = ease_out_quadratic(t, previous.number(), (target - previous).number(), 1);
  }
}

Value HealthbarAddon::update_(Args args) {
  step(arg(args, 0).number());
  return undefined;
}

Value healthbar_addon_create() { return Value(struct_new<HealthbarAddon>()); }

const StructType& HealthbarVisual::type_info() {
  static const StructType t(
      "HealthbarVisual", nullptr,
      {ENGINE_FIELD(HealthbarVisual, update), ENGINE_FIELD(HealthbarVisual, combatant_struct),
       ENGINE_FIELD(HealthbarVisual, hp_display_current),
       ENGINE_FIELD(HealthbarVisual, hp_display_previous), ENGINE_FIELD(HealthbarVisual, hp_target),
       ENGINE_FIELD(HealthbarVisual, hp_previous_timestamp),
       ENGINE_FIELD(HealthbarVisual, uses_pact), ENGINE_FIELD(HealthbarVisual, pact),
       ENGINE_FIELD(HealthbarVisual, temp), ENGINE_FIELD(HealthbarVisual, laughing_gas),
       ENGINE_FIELD(HealthbarVisual, doom), ENGINE_FIELD(HealthbarVisual, floof),
       ENGINE_FIELD(HealthbarVisual, uses_lich), ENGINE_FIELD(HealthbarVisual, lich),
       ENGINE_FIELD(HealthbarVisual, uses_bad_credit), ENGINE_FIELD(HealthbarVisual, bad_credit),
       ENGINE_FIELD(HealthbarVisual, tween_duration)},
      struct_factory<HealthbarVisual>);
  return t;
}

HealthbarVisual::HealthbarVisual() : Struct(type_info()) {}

HealthbarVisual::HealthbarVisual(const Value& record, const Value& pact_flag) : HealthbarVisual() {
  update = bind_method<&HealthbarVisual::update_>(this);
  combatant_struct = record;
  // The three hit-point values start at the record's present fraction, so a new bar does not slide
  // in from zero; the add-ons start at 0 and do slide to their first amount.
  const Value hp = record["hp_percent"];
  hp_display_current = hp;
  hp_display_previous = hp;
  hp_target = hp;
  hp_previous_timestamp = MATCH_TIMER;
  uses_pact = pact_flag.is_undefined() ? false : static_cast<bool>(pact_flag);
  pact = static_cast<bool>(uses_pact) ? healthbar_addon_create() : Value();
  temp = healthbar_addon_create();
  laughing_gas = healthbar_addon_create();
  doom = healthbar_addon_create();
  floof = healthbar_addon_create();
  // The overlay goes to the dude type that follows "lich" in the roster, not to the lich. An
  // undefined neighbour gives it to nobody, even if the record's own type is undefined.
  const Value after_lich = roster_get_next_dude_type("lich");
  uses_lich = !after_lich.is_undefined() && after_lich == record["type"];
  lich = static_cast<bool>(uses_lich) ? healthbar_addon_create() : Value();
  const Value holder = trinket_get_dude_type("tr_bad_credit");
  uses_bad_credit = !holder.is_undefined() && holder == record["type"];
  bad_credit = static_cast<bool>(uses_bad_credit) ? healthbar_addon_create() : Value();
}

HealthbarVisual::~HealthbarVisual() {
  if (buffs_key_text_) buffs_key_text_->release_weak();
}

int32_t HealthbarVisual::buffs_key_of(const Value& id) {
  if (!id.is_string()) return -1;
  HeapObject* text = id.heap();
  // Compares string objects, not their text: an equal id held in another object is merely hashed
  // again to the same key.
  if (text != buffs_key_text_) {
    buffs_key_ = variable_get_hash(id.str());
    text->retain_weak();
    if (buffs_key_text_) buffs_key_text_->release_weak();
    buffs_key_text_ = text;
  }
  return buffs_key_;
}

void HealthbarVisual::step() { step(HealthbarStepShared::now()); }

void HealthbarVisual::step(const HealthbarStepShared& shared) {
  // The record's fields are read as members (a fighter record always is a Combatant).
  const Combatant* record = combatant_of(combatant_struct);
  const Value hp = record ? record->hp_percent : combatant_struct["hp_percent"];
  // The same tween as HealthbarAddon::step, run before the instance is looked up, so the hit
  // points go on sliding after the fighter is gone while its overlays stay where they were.
  if (!same(hp_target, hp)) {
    hp_previous_timestamp = MATCH_TIMER - ui_seconds_delta();
    hp_display_previous = hp_display_current;
    hp_target = hp;
  }
  if (!same(hp_display_current, hp_target)) {
    const double t = (MATCH_TIMER - hp_previous_timestamp).number() / tween_duration.number();
    if (t >= 1) {
      hp_display_current = hp_target;
    } else {
      hp_display_current = ease_out_quadratic(t, hp_display_previous.number(),
                                              (hp_target - hp_display_previous).number(), 1);
    }
  }
  const Value inst = record ? record->instance : combatant_struct["instance"];
  o_combatant* f = instance_get<o_combatant>(inst);
  if (!f || !f->live()) return;  // as instance_exists: alive and active
  auto addon = [](const Value& a) { return struct_cast<HealthbarAddon>(a); };
  if (f->team == 1) {
    addon(doom)->step(f->doom_stacks);
  } else {
    // An undefined store leaves the overlay untouched, whereas a defined value that is not a
    // struct counts as 0 and lets it slide back.
    if (!f->laughing_gas.is_undefined()) addon(laughing_gas)->step(held_damage(f->laughing_gas));
    const int32_t key = buffs_key_of(f->combatant_id);
    addon(temp)->step(key < 0 ? 0 : buffs_temp_hp_value(struct_get_from_hash(ENTITY_BUFFS, key)));
    // Stays 0 without an entry for this fighter, so the overlay shrinks back once its pending
    // healing is gone.
    double pending = 0;
    if (shared.floof_healing) {
      const Value v = ds_map_find_value(FLOOFBALL_HEALING, f->combatant_id);
      if (!v.is_undefined()) pending = v.number();
    }
    addon(floof)->step(pending);
  }
  // From here on both teams are served. The constructor set each flag together with its add-on, so
  // a true flag means there is an add-on to step.
  if (static_cast<bool>(uses_pact))
    addon(pact)->step(held_damage(variable_instance_get(inst, "pact")));
  if (static_cast<bool>(uses_lich)) {
    const Value l = variable_instance_get(inst, "lich_damage");
    addon(lich)->step(l.is_undefined() ? 0 : l.number());
  }
  if (static_cast<bool>(uses_bad_credit)) addon(bad_credit)->step(held_damage(f->bad_credit));
}

Value HealthbarVisual::update_(Args) {
  step();
  return undefined;
}

Value healthbar_visual_create(const Value& combatant_struct, const Value& uses_pact) {
  return Value(struct_new<HealthbarVisual>(combatant_struct, uses_pact));
}

}  // namespace skirmada

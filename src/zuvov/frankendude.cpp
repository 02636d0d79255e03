#include "src/zuvov/frankendude.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/healing.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/core/lists/ds_list.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/screens/glossary.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kFrankendude("frankendude");
const Value kOrganDonorList("organ_donor_list");
const Value kLeakyHeartValve("leaky_heart_valve");
const Value kBrainInAJar("brain_in_a_jar");
const Value kBoneBroth("bone_broth");

Value pump_variable(const char* name) {
  return dude_synergy_get_variable_value(kFrankendude, name);
}

bool filled(const Combatant& r) { return real_ge(real(r.hp_percent), 1); }

Value blood_pump_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  Value leak = pump_variable("leak_amount");
  if (relic_owned(kOrganDonorList)) leak += relic_get_variables(kOrganDonorList)["leak_amount"];
  struct_set(v, "leak_amount", leak);
  struct_set(v, "num_zuvov", pump_variable("num_zuvov"));
  struct_set(v, "timer", 0);
  return Value();
}

Value blood_pump_step(const Value& self, Args) {
  const Value v = self["variables"];
  const double timer = real(v["timer"]) + real(SLOMO_SECONDS);
  if (real_lt(timer, 1)) {
    struct_set(v, "timer", timer);
    return Value();
  }
  struct_set(v, "timer", timer - 1);
  frankendude_blood_pump_tick(v["leak_amount"], v["num_zuvov"]);
  return Value();
}

// Brain in a Jar: one hit from the donor on a random living enemy, at most three picks.
void brain_in_a_jar_strike(const o_combatant& donor) {
  if (ds_list_empty(LIVING_ENEMY_INSTANCES)) return;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const Value enemy = ds_list_get_random(LIVING_ENEMY_INSTANCES);
    if (!instance_exists(enemy)) continue;
    deal_damage(enemy, donor.id.value(),
                relic_get_variables(kBrainInAJar)["dps"] * Value(donor.dps_realtime), undefined,
                undefined, kBrainInAJar, true);
    return;
  }
}

// One donor's turn: the donation, his loss and the bone broth.
void donate(o_combatant& donor, const Value& injured, double leak, double recipients) {
  const double amount = leak * donor.record_hp();
  const Value queue = ds_priority_create();
  const Value me = donor.id.value();
  for (double i = 0; i < ds_list_size(injured); ++i) {
    const Value f = ds_list_find_value(injured, i);
    if (f == me) continue;
    ds_priority_add(queue, f, combatant_instance(f)->record()->hp_percent);
  }
  double total = 0;
  const double count = std::min(recipients, ds_priority_size(queue));
  if (real_gt(count, 0)) {
    const double share = amount / count;
    for (double i = 0; i < count; ++i) {
      const Value recipient = ds_priority_delete_min(queue);
      o_combatant& r = *combatant_instance(recipient);
      const double given = std::min(share, r.record_hp());
      combatant_hp_change(r.combatant_struct, given);
      total += given;
      if (filled(*r.record())) ds_list_delete_element(injured, recipient);
      if (relic_owned(kLeakyHeartValve)) {
        buff_apply(r.combatant_id, relic_get_variables(kLeakyHeartValve)["buff_struct"]);
      }
      if (relic_owned(kBrainInAJar)) brain_in_a_jar_strike(donor);
    }
    combatant_hp_change(donor.combatant_struct, -total);
  }
  if (relic_owned(kBoneBroth)) {
    const Value broth = relic_get_variables(kBoneBroth);
    const Value heal_amount = Value(total) * broth["heal_amount"];
    const double n = std::min(real(broth["num_zuvov"]), ds_priority_size(queue));
    for (double i = 0; i < n; ++i) {
      const Value dude = ds_priority_delete_min(queue);
      heal(dude, me, heal_amount, kBoneBroth);
      const o_combatant* f = combatant_instance(dude);
      if (f && filled(*f->record())) ds_list_delete_element(injured, dude);
    }
  }
  ds_priority_destroy(queue);
}

Value blood_pump_ability() {
  const std::string description = engine::string(
      "The {0} has high natural {1}. Every second, he {2} {variables|leak_amount|percent} of his "
      "current {3} to the {variables|num_zuvov} most-injured {4}, split between them.",
      keyword_variable("Frankendude"), keyword_stat("regeneration"), keyword("Donates"),
      keyword("HP"), keyword("Roster Zarav"));
  return dude_synergy_literal(
      "Blood Pump", description,
      array_of(
          {Value("gt_hp"), Value("gt_donation"), Value("gt_roster_dude"), Value("regeneration")}),
      struct_create({{"leak_amount", FRANKENDUDE_LEAK_AMOUNT}, {"num_zuvov", 2}}));
}

}  // namespace

void frankendude_blood_pump_tick(const Value& leak_amount, const Value& num_zuvov) {
  // 1: the roster dudes injured now, in instance order.
  const Value injured = ds_list_create();
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& f) {
    const Combatant* r = f.record();
    if (r && real_gt(real(r->hp), 0) && real_lt(real(r->hp_percent), 1)) {
      ds_list_add(injured, f.id.value());
    }
  });
  // 2-3
  const double leak = real(leak_amount), recipients = real(num_zuvov);
  const Value ids = dude_type_get_dude_ids(kFrankendude);
  const Value donors = array_create(0);
  for (double i = 0; i < array_length(ids); ++i) array_push(donors, ids.at(i));
  for (double i = 0; i < array_length(donors); ++i) {
    const Value instance = combatant_get_instance(donors.at(i));
    if (!instance_exists(instance)) continue;
    o_combatant* donor = combatant_instance(instance);
    if (!donor || !real_gt(donor->record_hp(), 0)) continue;
    donate(*donor, injured, leak, recipients);
  }
  ds_list_destroy(injured);
}

void init_frankendude() {
  FRANKENDUDE_LEAK_AMOUNT = 0.1;
  const Value effects = struct_create(
      {{"variables",
        struct_create({{"leak_amount", FRANKENDUDE_LEAK_AMOUNT}, {"timer", 0}, {"num_zuvov", 0}})},
       {"on_round_start", function_value(blood_pump_round_start)},
       {"on_gameplay_step", function_value(blood_pump_step)}});
  const Value definition =
      struct_create({{"sprite", dude_body_sprite("frankendude")},
                     {"icon", dude_icon_sprite("frankendude")},
                     {"color", 9019003},  // red 123, green 158, blue 137
                     {"tags", "undead"},
                     {"get_thrown_sound", "sfx_dude_franken_thrown"},
                     {"recruit_sound", "sfx_dude_franken_recruit"},
                     {"roles", array_of({Value("tank"), Value("single_target")})},
                     {"size", 2},
                     {"hpmax", 1.8},
                     {"attack_speed", 0.6},
                     {"dps", 1.0},
                     {"speed", 0.5},
                     {"cleave", 0.5},
                     {"regeneration", 0.05},
                     {"synergies", array_of({blood_pump_ability()})},
                     {"effects", effects}});
  struct_new<DudeType>(kFrankendude, Value("Frankendude"), definition);
}

void init_frankendude_relics() {}

}  // namespace skirmada

#include "src/zuvov/manager_dude.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_micromanage.h"
#include "src/core/lists/ds_list.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/screens/glossary.h"
#include "src/screens/scoreboard_source_info.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

o_combatant* self_fighter() { return dynamic_cast<o_combatant*>(self_instance()); }

o_combatant* living(const Value& instance) {
  o_combatant* c = instance_exists(instance) ? combatant_instance(instance) : nullptr;
  return c && c->record_hp() > 0 ? c : nullptr;
}

Value manager_setup(const Value&, Args) {
  o_combatant* self = self_fighter();
  if (!self) return undefined;
  const Value vars = dude_type_get("manager")["synergies"].at(0)["variables"];
  self->set("num_employees", vars["num_zuvov"]);
  Value share = vars["duplication_amount"];
  if (relic_owned("r_open_floor_plan"))
    share += relic_get_variables("r_open_floor_plan")["damage_boost"];
  self->set("micromanage_duplication_amount", share);
  self->set("micromanage_damage_stored", 0);
  self->set("micromanage_target", noone);
  self->set("micromanage_instance", noone);
  self->set("employee_combatant_ids", array_create(0));
  self->set("micromanage_cooldown", 0.1);
  self->set("pizza_party_healing", 0);
  self->set("pizza_party_timer", random(1));
  self->set("micromanage_timer", random(0.1));
  self->set("micromanage_selection_cooldown", 0);
  return undefined;
}

Value manager_combat_start(const Value&, Args) {
  if (o_combatant* self = self_fighter()) manager_cast_employee(self->get("num_employees"));
  return undefined;
}

// The expel tick: at most one a frame.
void expel(o_combatant& self, double dt) {
  Value timer = self.get("micromanage_timer") - dt;
  if (timer > Value(0)) {
    self.set("micromanage_timer", timer);
    return;
  }
  self.set("micromanage_timer", timer + self.get("micromanage_cooldown"));
  const double stored = real(self.get("micromanage_damage_stored"));
  o_combatant* t = living(self.get("micromanage_target"));
  if (!(stored > 0) || !t) return;
  const double d = std::min(stored, t->record_hp());
  deal_damage(t->id.value(), self.id.value(), d, -1, "", undefined, false,
              MICROMANAGE_SCOREBOARD_SOURCE, false);
  self.set("micromanage_damage_stored", stored - d);
  self.set("pizza_party_healing", self.get("pizza_party_healing") + d);
}

Value manager_step(const Value&, Args) {
  o_combatant* self = self_fighter();
  if (!self) return undefined;
  const double dt = real(SLOMO_SECONDS);
  self->set("micromanage_selection_cooldown", self->get("micromanage_selection_cooldown") - dt);
  const Value target = self->get("micromanage_target");
  if (instance_exists(target) && !living(target)) manager_clear_micromanage_target();
  if (!instance_exists(self->get("micromanage_target")) &&
      self->get("micromanage_selection_cooldown") <= Value(0)) {
    manager_choose_micromanage_target();
  }
  expel(*self, dt);
  return undefined;
}

}  // namespace

void init_manager_dude() {
  const std::string description = engine::string(
      "When battle starts, the {0} chooses {variables|num_zuvov} Non-{1} as {2}. He copies and {3} "
      "{variables|duplication_amount|percent} of all damage they deal and {4} it onto his chosen "
      "{5}.",
      keyword_variable("Manager Dude"), keyword_variable("Manager Zarav"), keyword("Interns"),
      keyword("Stores"), keyword("Expels"), keyword("Micromanage Target"));
  const Value synergy = struct_create(
      {{"name", "Micromanage"},
       {"glossary", array_of({Value("gt_intern"), Value("gt_store"), Value("gt_expel"),
                              Value("gt_micromanage_target")})},
       {"description", Value(description)},
       {"variables", struct_create({{"duplication_amount", 0.15}, {"num_zuvov", 4}})}});
  const Value literal = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("manager"))},
       {"icon", asset_get_index(assets_dude_icon_name("manager"))},
       {"color", 8889514},
       {"tags", "employed"},
       {"get_thrown_sound", sound_fallback("sfx_dude_manager_thrown", "sfx_dude_paladin_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_manager_recruit", "sfx_dude_paladin_recruit")},
       {"roles", array_of({Value("single_target")})},
       {"size", 2},
       {"best_run_required", 40},
       {"hpmax", 1.3},
       {"attack_speed", 1},
       {"dps", 1},
       {"speed", 1},
       {"synergies", array_of({synergy})},
       {"on_setup", function_value(manager_setup)},
       {"on_combat_start", function_value(manager_combat_start)},
       {"on_step", function_value(manager_step)}});
  struct_new<DudeType>(Value("manager"), Value("Manager Dude"), literal);
  MICROMANAGE_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("micromanage"), dude_synergy_get_name_tag("manager"), dude_type_get_icon("manager")));
}

void manager_clear_micromanage_target() {
  if (o_combatant* self = self_fighter()) self->set("micromanage_target", noone);
}

void manager_choose_micromanage_target() {
  o_combatant* self = self_fighter();
  if (!self) return;
  manager_clear_micromanage_target();
  self->set("micromanage_instance", noone);
  if (ds_list_empty(LIVING_ENEMY_INSTANCES)) {
    self->set("micromanage_selection_cooldown", 0.5);
    return;
  }
  Value pick = ds_list_get_random(LIVING_ENEMY_INSTANCES);
  o_combatant* p = instance_exists(pick) ? combatant_instance(pick) : nullptr;
  if (!p) {
    self->set("micromanage_selection_cooldown", 0.25);
    return;
  }
  if (p->invulnerable) {
    const Value open = ds_list_create();
    for (double i = 0; i < ds_list_size(LIVING_ENEMY_INSTANCES); ++i) {
      const Value e = ds_list_find_value(LIVING_ENEMY_INSTANCES, i);
      const o_combatant* c = living(e);
      if (c && !c->invulnerable) ds_list_add(open, e);
    }
    pick = ds_list_empty(open) ? Value(noone) : ds_list_get_random(open);
    ds_list_destroy(open);
    if (!instance_exists(pick)) {
      self->set("micromanage_selection_cooldown", 0.25);
      return;
    }
  }
  if (relic_owned("r_intercom")) {
    const Value ids = dude_type_get_dude_ids("manager");
    for (int64_t i = 0; ids.is_array() && i < static_cast<int64_t>(array_length(ids)); ++i) {
      if (ids.at(i) == self->combatant_id) continue;
      const o_combatant* other = living(combatant_get_instance(ids.at(i)));
      if (!other) continue;
      const Value theirs = other->get("micromanage_target");
      if (!living(theirs)) continue;
      pick = theirs;
      break;
    }
  }
  if (!instance_exists(pick)) return;
  self->set("micromanage_target", pick);
  micromanage_marker_attach(*self);
}

void manager_cast_employee(const Value& count) {
  o_combatant* self = self_fighter();
  if (!self) return;
  const Value candidates = ds_list_create();
  const Value buff = struct_create({{"id", "b_intern"},
                                    {"icon", dude_type_get_icon("manager")},
                                    {"name", Value(glossary_term_get_name_tag("gt_intern"))},
                                    {"dude_synergy", "manager"},
                                    {"source_combatant_id", self->combatant_id}});
  if (const Value display = object_get_index("eff_intern"); object_exists(display)) {
    struct_set(buff, "effect_object", display);
  }
  struct_set(buff, "duration", 0);
  struct_set(buff, "independent", true);
  if (relic_owned("r_bonus_check")) {
    const Value v = relic_get_variables("r_bonus_check");
    struct_set(
        buff, "stats",
        struct_create({{"attack_speed", v["attack_speed"]}, {"crit_chance", v["crit_chance"]}}));
  }
  with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& dude) {
    if (!dude.alive || !(dude.record_hp() > 0) || dude.id == self->id) return;
    if (dude.temporary || dude.type == Value("manager")) return;
    ds_list_add(candidates, dude.id.value());
  });
  const Value ids = self->get("employee_combatant_ids");
  const double n = std::trunc(count.is_numeric() ? count.number() : 0);
  for (double i = 0; i < n && !ds_list_empty(candidates); ++i) {
    const o_combatant* intern = combatant_instance(ds_list_get_random(candidates, true));
    if (!intern) continue;
    if (ids.is_array()) array_push(ids, intern->combatant_id);
    buff_apply(intern->combatant_id, buff);
  }
  ds_list_destroy(candidates);
}

}  // namespace skirmada

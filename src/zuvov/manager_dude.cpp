/*
 * Registers the Manager Dude and his seven relics and runs his Micromanage ability. Each manager
 * keeps his state in variables on his own instance, which manager_setup must create before the
 * other hooks read them. At combat start he draws his interns and gives them a buff; each step
 * then keeps a living target chosen, deals stored damage to it and feeds the Pizza Party healing.
 * Postmortem's bonus is the exception to the per-manager state, as POSTMORTEM_STACKS is one number
 * that all managers add to.
 */
#include "src/zuvov/manager_dude.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/healing.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_micromanage.h"
#include "src/combat/stats.h"
#include "src/core/lists/ds_list.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_info.h"
#include "src/items/relics/relic_set_define.h"
#include "src/text/glossary.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// These ids must match the names given in init_manager_relics, because ownership, variables and
// healing credit all go by them.
const Value kPizzaParty("r_pizza_party");
const Value kPostmortem("r_postmortem");
const Value kDeadline("r_deadline");

// Hooks work on the current instance, not on an argument; the hook name is passed along with the
// request, and callers give up when the result is null.
o_combatant* self_fighter(const char* hook) { return self_instance_as<o_combatant>(hook); }

// Null covers an instance that is gone, one that is no fighter and one whose health is not above
// zero, so callers need this single test before they use the pointer.
o_combatant* living(const Value& instance) {
  o_combatant* c = instance_exists(instance) ? combatant_instance(instance) : nullptr;
  return c && real_gt(c->record_hp(), 0) ? c : nullptr;
}

// Gives one manager a clean state for the battle. The numbers are copied from the ability and from
// Open Floor Plan here, so a later change to either has no effect on him until set-up runs again.
Value manager_setup(const Value&, Args) {
  o_combatant* self = self_fighter("manager_setup");
  if (!self) return undefined;
  // The ability is found by position, so Micromanage must stay first in the synergies list of
  // init_manager_dude.
  const Value vars = dude_type_get("manager")["synergies"].at(0)["variables"];
  self->set("num_employees", vars["num_zuvov"]);
  // The base share is 0.15; with Open Floor Plan it becomes 0.15 + 0.1 = 0.25.
  Value share = vars["duplication_amount"];
  if (relic_owned("r_open_floor_plan"))
    share += relic_get_variables("r_open_floor_plan")["damage_boost"];
  self->set("micromanage_duplication_amount", share);
  self->set("micromanage_damage_stored", 0);
  self->set("micromanage_target", noone);
  self->set("micromanage_instance", noone);
  // A new array for each manager, so that interns pushed onto it later belong to him alone.
  self->set("employee_combatant_ids", array_create(0));
  self->set("micromanage_cooldown", 0.1);
  self->set("pizza_party_healing", 0);
  // The random starts keep several managers from expelling and healing on the same frames.
  self->set("pizza_party_timer", random(1));
  self->set("micromanage_timer", random(0.1));
  self->set("micromanage_selection_cooldown", 0);
  return undefined;
}

Value manager_combat_start(const Value&, Args) {
  if (o_combatant* self = self_fighter("manager_combat_start"))
    manager_cast_employee(self->get("num_employees"));
  return undefined;
}

// The expel tick: at most one a frame.
void expel(o_combatant& self, double dt) {
  Value timer = self.get("micromanage_timer") - dt;
  if (timer > Value(0)) {
    self.set("micromanage_timer", timer);
    return;
  }
  // The overshoot is carried into the next wait so the average rate holds: 0.02 left and a frame
  // of 0.05 give -0.03, and the next wait is 0.07 instead of 0.1.
  self.set("micromanage_timer", timer + self.get("micromanage_cooldown"));
  const double stored = real(self.get("micromanage_damage_stored"));
  o_combatant* t = living(self.get("micromanage_target"));
  // Without a living target the store is left untouched and waits for the next one.
  if (!(stored > 0) || !t) return;
  // Deals no more than the target has left. With 80 stored and 50 health remaining, 50 is dealt
  // and 30 stays for the next target.
  const double d = std::min(stored, t->record_hp());
  deal_damage(t->id.value(), self.id.value(), d, -1, "", undefined, false,
              MICROMANAGE_SCOREBOARD_SOURCE, false);
  self.set("micromanage_damage_stored", stored - d);
  // Adds up what was expelled since the last Pizza Party tick, which turns it into healing.
  self.set("pizza_party_healing", self.get("pizza_party_healing") + d);
}

// The Pizza Party tick, once a second at most: the damage expelled since the last one, times the
// relic's heal_amount, shared equally by the manager and his interns still standing.
void pizza_party(o_combatant& self, double dt) {
  const double timer = real(self.get("pizza_party_timer")) + dt;
  self.set("pizza_party_timer", timer);
  if (real_lt(timer, 1)) return;
  // Keeps the part of a second beyond the tick, so a late frame does not push the following ticks
  // back.
  self.set("pizza_party_timer", timer - 1);
  const double expelled = real(self.get("pizza_party_healing"));
  if (!(expelled > 0) || !relic_owned(kPizzaParty)) return;
  const double total = expelled * real(relic_get_variables(kPizzaParty)["heal_amount"]);
  const Value ids = self.get("employee_combatant_ids");
  std::vector<Value> interns;
  // The standing interns are collected before any healing, so the share is worked out for a fixed
  // group. Interns who are down get nothing and the others' part grows.
  for (const Value& id : array_items(ids)) {
    if (const o_combatant* intern = living(combatant_get_instance(id))) {
      interns.push_back(intern->id.value());
    }
  }
  // The added 1 is the manager himself, which also keeps the division valid without interns. 200
  // expelled at 0.5 makes 100, and with three interns standing each of the four gets 25.
  const double share = total / static_cast<double>(interns.size() + 1);
  heal(self.id.value(), self.id.value(), share, kPizzaParty);
  for (const Value& intern : interns) heal(intern, self.id.value(), share, kPizzaParty);
  self.set("pizza_party_healing", 0);
}

// The order within a frame counts: a dead target is dropped first, a new one may then be chosen,
// and the expelling that follows can already use it. The Pizza Party comes last and so includes
// this frame's damage.
Value manager_step(const Value&, Args) {
  o_combatant* self = self_fighter("manager_step");
  if (!self) return undefined;
  const double dt = real(SLOMO_SECONDS);
  self->set("micromanage_selection_cooldown", self->get("micromanage_selection_cooldown") - dt);
  const Value target = self->get("micromanage_target");
  if (instance_exists(target) && !living(target)) manager_clear_micromanage_target();
  // The target is read again because the line above may have cleared it. This also catches a
  // target whose instance has vanished, and the cooldown keeps a failed search from being repeated
  // every frame.
  if (!instance_exists(self->get("micromanage_target")) &&
      self->get("micromanage_selection_cooldown") <= Value(0)) {
    manager_choose_micromanage_target();
  }
  expel(*self, dt);
  pizza_party(*self, dt);
  return undefined;
}

// Postmortem: once per cooldown a fatal hit on a manager heals him whole, and every manager
// copies a further `boost` of his interns' damage for the rest of the battle.
Value postmortem_setup(const Value& self, Args args) {
  o_combatant* manager = args.empty() ? nullptr : combatant_instance(args[0]);
  if (!manager) return undefined;
  // Far enough in the past that the first fatal hit always passes the cooldown: at time 0 the
  // difference is 1000, well over the 10 seconds needed.
  manager->set("postmortem_timestamp", -1000);
  manager->set("postmortem_cooldown", self["variables"]["cooldown"]);
  return undefined;
}

// Acts only when the target's health is really gone, then heals him to full. The time is taken
// from the slowed match timer, so the cooldown runs in battle time and not in real time.
Value postmortem_killed(const Value& self, Args args) {
  o_combatant* manager = args.empty() ? nullptr : combatant_instance(args[0]["target"]);
  if (!manager || real_gt(manager->record_hp(), 0)) return undefined;
  const double now = real(MATCH_TIMER_SLOMO);
  if (real_lt(now - real(manager->get("postmortem_timestamp")),
              real(manager->get("postmortem_cooldown")))) {
    return undefined;
  }
  scoreboard_stat_increment_relic("manager", "saves", 1, kPostmortem);
  // Each manager has his own timestamp, so one being saved does not hold up another.
  manager->set("postmortem_timestamp", now);
  heal_percent(manager->id.value(), manager->id.value(), 1, kPostmortem);
  gameplay_frame_increment_counter(kPostmortem);
  // The sum is shared by all managers and grows with each save: two saves at 0.01 make 0.02 for
  // everyone.
  POSTMORTEM_STACKS += self["variables"]["boost"];
  return undefined;
}

// Employee Award: the manager type and the type right after it in the roster order gain health
// and deflection; that type's roster card shows it.
Value employee_award_push(const Value& self, Args) {
  const Value vars = self["variables"];
  dude_type_stat_change("manager", "hpmax", vars["hp_boost"]);
  dude_type_stat_change("manager", "deflection", vars["deflection"]);
  // The manager's own raise is already done at this point, so a manager type that is last in the
  // order still gets it and only the neighbour's part is skipped.
  const Value next = roster_get_next_dude_type("manager");
  if (next.is_undefined()) return undefined;
  dude_type_stat_change(next, "hpmax", vars["hp_boost"]);
  dude_type_stat_change(next, "deflection", vars["deflection"]);
  const std::string text =
      skd_loctext_double_stat_boost("hpmax", vars["hp_boost"], "deflection", vars["deflection"]);
  dude_bonus_add_relic(next, "r_employee_award", Value(text), 1);
  return undefined;
}

Value deadline_setup(const Value& self, Args args) {
  o_combatant* manager = args.empty() ? nullptr : combatant_instance(args[0]);
  if (!manager) return undefined;
  const Value vars = self["variables"];
  // As with Postmortem, a time long past leaves the first use free of the cooldown.
  manager->set("deadline_timestamp", -1000);
  manager->set("deadline_cooldown", vars["cooldown"]);
  manager->set("deadline_hp_threshold", vars["hp_threshold"]);
  return undefined;
}

// Deadline: when the manager or one of his interns is at or below the threshold, the manager
// and his low interns share out their health in one fraction of each one's maximum.
Value deadline_step(const Value&, Args args) {
  o_combatant* manager = args.empty() ? nullptr : combatant_instance(args[0]);
  if (!manager) return undefined;
  const double now = real(MATCH_TIMER_SLOMO);
  if (real_lt(now - real(manager->get("deadline_timestamp")),
              real(manager->get("deadline_cooldown")))) {
    return undefined;
  }
  if (!manager->alive || !(manager->record_hp() > 0)) return undefined;
  const double threshold = real(manager->get("deadline_hp_threshold"));
  // The list is created after the early returns and destroyed at the one exit that follows; a new
  // return between them would leak it.
  const Value pool = ds_list_create();
  // The manager is in the pool whatever his health, since he gives to his interns as well as
  // receiving.
  ds_list_add(pool, manager->combatant_id);
  const Combatant* own = manager->record();
  bool triggered = own && real_le(real(own->hp_percent), threshold);
  const Value ids = manager->get("employee_combatant_ids");
  // Anything but an array starts the index at -1, so the loop body is skipped.
  for (int64_t i = ids.is_array() ? static_cast<int64_t>(array_length(ids)) - 1 : -1; i >= 0; --i) {
    const Value record = dude_get(ids.at(i));
    // Interns who are down neither trigger the effect nor join the pool, and so are not brought
    // back by it.
    if (!record.is_struct_value() || !real_gt(real(record["hp"]), 0)) continue;
    if (real_le(real(record["hp_percent"]), threshold)) {
      triggered = true;
      ds_list_add(pool, ids.at(i));
    }
  }
  if (triggered) {
    gameplay_frame_flash(kDeadline);
    manager->set("deadline_timestamp", now);
    double max_sum = 0, hp_sum = 0;
    std::vector<Value> records;
    // Sums are taken over everyone before anybody's health is changed; writing in this same pass
    // would alter the figures still to be added.
    for (double i = 0; i < ds_list_size(pool); ++i) {
      const Value record = dude_get(ds_list_find_value(pool, i));
      records.push_back(record);
      if (!record.is_struct_value()) continue;
      max_sum += real(record["stats"]["hpmax"]);
      hp_sum += real(record["hp"]);
    }
    // Guards the division below against a pool with no maximum health at all.
    if (max_sum > 0) {
      const double fraction = hp_sum / max_sum;
      for (const Value& record : records) {
        if (record.is_struct_value()) combatant_hp_set_percent(record, fraction);
      }
    }
  }
  ds_list_destroy(pool);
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
  // manager_setup reads both variables by these names, and the description shows them by the same
  // names, so a renamed key has to be changed in all three places.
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
  // Must come before the scoreboard source, which looks up the name tag and icon of the type
  // registered here.
  struct_new<DudeType>(Value("manager"), Value("Manager Dude"), literal);
  MICROMANAGE_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("micromanage"), dude_synergy_get_name_tag("manager"), dude_type_get_icon("manager")));
}

void manager_clear_micromanage_target() {
  if (o_combatant* self = self_fighter("manager_clear_micromanage_target"))
    self->set("micromanage_target", noone);
}

void manager_choose_micromanage_target() {
  o_combatant* self = self_fighter("manager_choose_micromanage_target");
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
  // A second draw is made only if the first enemy is invulnerable, this time among the living ones
  // who are not. If all of them are invulnerable, no target is set and the search is repeated
  // after the wait.
  if (p->invulnerable) {
    const Value open = ds_list_create();
    for (double i = 0; i < ds_list_size(LIVING_ENEMY_INSTANCES); ++i) {
      const Value e = ds_list_find_value(LIVING_ENEMY_INSTANCES, i);
      const o_combatant* c = living(e);
      if (c && !c->invulnerable) ds_list_add(open, e);
    }
    pick = ds_list_empty(open) ? Value(noone) : ds_list_get_random(open);
    // Destroyed before the early return below, so the list is freed on both paths.
    ds_list_destroy(open);
    if (!instance_exists(pick)) {
      self->set("micromanage_selection_cooldown", 0.25);
      return;
    }
  }
  // The Intercom replaces the random pick with the target of the first other living manager who
  // has a living one. Managers choosing later thus follow the earlier choice; if nobody has a
  // target yet, the random pick stands and can be followed in turn.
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
  // Comes after the target is set, as the marker call receives just the manager and no target.
  micromanage_marker_attach(*self);
}

// The relics are effective at different times. Open Floor Plan is read at set-up and Bonus Check
// when the interns are chosen, while Pizza Party and the Intercom are asked for as the battle goes
// on. Postmortem, Employee Award and Deadline work through the hooks given with them.
void init_manager_relics() {
  const std::string manager = keyword_dude("manager");
  const std::string managers = keyword_dude("manager", true);
  const std::string managers_own = keyword_dude("manager", undefined, true);
  const std::string ability = keyword_ability("manager");
  const std::string interns_own = keyword("Interns'");
  const Value requirement = class_relic_requirements("manager");
  class_relic_define("r_open_floor_plan", "Open Floor Plan",
                     engine::string("The {0} {1} now copies and {2} an additional "
                                    "{variables|damage_boost|percent} of his {3} damage dealt.",
                                    managers_own, ability, keyword("Stores"), interns_own),
                     "sp_relic_open_floor_plan", {"manager", "gt_intern", "gt_store"}, requirement,
                     struct_create({{"damage_boost", 0.1}}));
  class_relic_define("r_bonus_check", "Bonus Check",
                     engine::string("The {0} now grants {variables|attack_speed|percent} {1} and "
                                    "{variables|crit_chance|percent} {2} to his {3}.",
                                    manager, keyword_stat("attack_speed"),
                                    keyword_stat("crit_chance"), keyword("Interns")),
                     "sp_relic_bonus_check", {"gt_intern", "attack_speed", "crit_chance"},
                     requirement, struct_create({{"attack_speed", 0.2}, {"crit_chance", 0.05}}));
  class_relic_define(
      "r_pizza_party", "Pizza Party",
      engine::string("The {0} {1} now {2} himself and his {3} for "
                     "{variables|heal_amount|percent} of the damage it deals, evenly split among "
                     "them.",
                     managers_own, ability, keyword("Heals"), keyword("Interns")),
      "sp_relic_pizza_party", {"manager", "gt_intern", "gt_heal"}, requirement,
      struct_create({{"heal_amount", 0.5}}));
  // Starts the shared sum as a number, so that postmortem_killed can add to it.
  POSTMORTEM_STACKS = 0;
  class_relic_define(
      "r_postmortem", "Postmortem",
      engine::string("When a {0} takes {1}, he fully {2}, and all {3} gain a stacking additional "
                     "{variables|boost|percent} damage copied by their {4} for the rest of the "
                     "battle. {variables|cooldown} second {5}.",
                     manager, keyword("Fatal Damage"), keyword("Heals"), managers, ability,
                     keyword("Cooldown")),
      "sp_relic_postmortem", {"manager", "gt_fatal_damage", "gt_heal", "gt_cooldown"}, requirement,
      struct_create({{"cooldown", 10}, {"boost", 0.01}}),
      {{"on_setup_manager", function_value(postmortem_setup)},
       {"on_killed_manager", function_value(postmortem_killed)}});
  // The Intercom carries nothing: the managers' choice of target asks whether it is owned.
  struct_new<RelicInfo>(Value("r_intercom"), Value("Intercom"),
                        Value(engine::string("All {0} now choose the same {1}.", managers,
                                             keyword("Micromanage Target"))),
                        struct_create({{"icon", relic_set_icon("r_intercom", "sp_relic_intercom")},
                                       {"glossary", array_of({Value("gt_micromanage_target")})},
                                       {"requirements", requirement}}));
  class_relic_define(
      "r_employee_award", "Employee Award",
      engine::string("The {0} and the {1} immediately below him on the {2} gain "
                     "{variables|hp_boost|percent} {3} and {variables|deflection|percent} {4}.",
                     manager, keyword_variable("Dude Type"), keyword("Roster"),
                     keyword_stat("hpmax"), keyword_stat("deflection")),
      "sp_relic_employee_award", {"gt_roster", "hpmax", "deflection"}, requirement,
      struct_create({{"hp_boost", 0.2}, {"deflection", 0.1}}),
      {{"on_stat_push", function_value(employee_award_push)}},
      struct_create({{"positional", true}}));
  class_relic_define(
      "r_deadline", "Deadline",
      engine::string("If a {0} or one of his {1} has less than {variables|hp_threshold|percent} "
                     "{2}, he {3} his and all of his {4} {5}. {variables|cooldown} second {6}.",
                     manager, keyword("Interns"), keyword("HP"), keyword("Equalizes"), interns_own,
                     keyword("HP"), keyword("Cooldown")),
      "sp_relic_deadline", {"gt_intern", "gt_hp", "gt_hp_equalizing", "gt_cooldown"}, requirement,
      struct_create({{"hp_threshold", 0.4}, {"cooldown", 2}}),
      {{"on_setup_manager", function_value(deadline_setup)},
       {"on_step_manager", function_value(deadline_step)}});
}

// Draws up to count random interns for the current manager, records their ids on him and gives
// each the intern buff. The candidates are not checked for an existing intern buff, so one dude
// can serve two managers.
void manager_cast_employee(const Value& count) {
  o_combatant* self = self_fighter("manager_cast_employee");
  if (!self) return;
  const Value candidates = ds_list_create();
  // All interns of this call get the same struct, and source_combatant_id tells which manager it
  // came from.
  const Value buff = struct_create({{"id", "b_intern"},
                                    {"icon", dude_type_get_icon("manager")},
                                    {"name", Value(glossary_term_get_name_tag("gt_intern"))},
                                    {"dude_synergy", "manager"},
                                    {"source_combatant_id", self->combatant_id}});
  // The effect is attached only if its object exists; otherwise the buff goes out without one.
  if (const Value display = object_get_index("eff_intern"); object_exists(display)) {
    struct_set(buff, "effect_object", display);
  }
  struct_set(buff, "duration", 0);
  struct_set(buff, "independent", true);
  // The stats are added only with Bonus Check, so without the relic the buff is a mere mark with
  // no stat change.
  if (relic_owned("r_bonus_check")) {
    const Value v = relic_get_variables("r_bonus_check");
    struct_set(
        buff, "stats",
        struct_create({{"attack_speed", v["attack_speed"]}, {"crit_chance", v["crit_chance"]}}));
  }
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& dude) {
    // Leaves out the fallen and, with the next line, every manager, so managers do not become
    // interns of each other.
    if (!dude.alive || !(dude.record_hp() > 0) || dude.id == self->id) return;
    if (dude.type == Value("manager")) return;
    ds_list_add(candidates, dude.id.value());
  });
  // The array is the manager's own, so pushing ids onto it updates him without setting the
  // variable again.
  const Value ids = self->get("employee_combatant_ids");
  // A fraction is cut off and a count that is not a number becomes 0, which makes the loop choose
  // nobody.
  const double n = std::trunc(count.is_numeric() ? count.number() : 0);
  for (double i = 0; i < n && !ds_list_empty(candidates); ++i) {
    // The draw takes the dude out of the list, so nobody is chosen twice by one manager. With a
    // count of 4 and three candidates the list runs empty and he gets three interns.
    const o_combatant* intern = combatant_instance(ds_list_get_random(candidates, true));
    if (!intern) continue;
    if (ids.is_array()) array_push(ids, intern->combatant_id);
    buff_apply(intern->combatant_id, buff);
  }
  ds_list_destroy(candidates);
}

}  // namespace skirmada

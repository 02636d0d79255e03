/*
 * Registers the warrior family's dude types and holds the battle hooks of four of them: samurai,
 * general, viking and spartan. Each register function builds a literal of texts, stats and hooks;
 * the setup hooks then combine the synergy's numbers with owned relics, and the step and hit hooks
 * act on the result. Samurai and general keep their countdowns on the fighter, while the berserk
 * buff struct and the spartans' block radius and chance are shared by the whole program.
 * init_warrior_dude_types gives that shared state its starting values and has to run before the
 * hooks, which look their types up by name.
 */
#include "src/zuvov/warrior_zuvov.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_combatant.h"
#include "src/combat/taunting.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/knight.h"
#include "src/zuvov/medic.h"
#include "src/zuvov/ninja.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

// The descriptor is a local static, built on the first call and shared by later ones. It lists the
// three fields that general_command fills before handing the record to the callback's listeners.
const StructType& RedirectInfo::type_info() {
  static const StructType t(
      "RedirectInfo", nullptr,
      {ENGINE_FIELD(RedirectInfo, redirector_id), ENGINE_FIELD(RedirectInfo, taunter_id),
       ENGINE_FIELD(RedirectInfo, enemy_ids)},
      struct_factory<RedirectInfo>);
  return t;
}

namespace {

// The hooks look their types up by these names, while the register functions spell the same
// strings out again, so the two have to stay equal.
const Value kSamurai("samurai");
const Value kGeneral("general");
const Value kViking("viking");
const Value kSpartan("spartan");

// The hooks leave their Value argument unused and take the fighter from the current self scope, so
// they have to be called inside that scope. Callers test the result for null.
o_combatant* self_fighter(const char* hook) { return self_instance_as<o_combatant>(hook); }

// The variables read through this are written by the setup hooks, so setup has to come before a
// fighter's first step.
double number_of(const o_combatant& f, const char* name) { return real(f.get(name)); }

Value samurai_setup(const Value&, Args) {
  o_combatant* self = self_fighter("samurai_setup");
  if (!self) return undefined;
  const double maxcool = real(dude_type_get(kSamurai)["synergies"].at(0)["variables"]["cooldown"]);
  self->set("samurai_dash_maxcool", maxcool);
  // The first wait is a random half to whole period, 1.5 to 3 seconds for a cooldown of 3, which
  // spreads out the dashes of several samurai.
  self->set("samurai_dash_cooldown", maxcool * random_range(0.5, 1));
  return undefined;
}

// The countdown stays at 0 through a swing; a dash attempt that finds nobody tries again a second
// later. The sound only plays when there is ground to cover.
Value samurai_step(const Value&, Args) {
  o_combatant* self = self_fighter("samurai_step");
  if (!self) return undefined;
  // Clamped at 0, so time spent waiting for a swing to end is not saved up towards the following
  // dash.
  const double cooldown =
      std::max(0.0, number_of(*self, "samurai_dash_cooldown") - real(SLOMO_SECONDS));
  self->set("samurai_dash_cooldown", cooldown);
  if (real_gt(cooldown, 0) || real_gt(self->swing_timer, 0)) return undefined;
  samurai_set_dash_target();
  const o_combatant* target = combatant_instance(self->dash_target);
  // The outcome is read from dash_target, which samurai_set_dash_target sets to noone when it
  // finds nobody. The 1 second wait keeps him from searching through the enemies again on every
  // step.
  if (self->dash_target == Value(noone)) {
    self->set("samurai_dash_cooldown", 1);
    return undefined;
  }
  // Measures the gap between the two edges: at a distance of 200 with radii 20 and 30 the gap is
  // 150, so with an attack range of 40 he has ground to cover and the sound plays.
  if (target && real_gt(point_distance(self->x, self->y, target->x, target->y) -
                            (self->radius + target->radius),
                        self->attack_range)) {
    combatant_sound_play("sfx_combat_samurai_dash");
  }
  // Restarts from the full period and carries nothing over, unlike the general's countdown.
  self->set("samurai_dash_cooldown", self->get("samurai_dash_maxcool"));
  return undefined;
}

// Picks a new target by the same rules and leaves the cooldown alone, so replacing a lost target
// costs him no extra wait.
Value samurai_dash_target_lost(const Value&, Args) {
  samurai_set_dash_target();
  return undefined;
}

// Reads the type's first synergy, the one that register_general puts alone in the array.
Value general_variables() { return dude_type_get(kGeneral)["synergies"].at(0)["variables"]; }

// Marks the card of the type below the general's on the roster, the one he commands.
Value general_stat_refresh(const Value&, Args) {
  const Value target = roster_get_next_dude_type(kGeneral);
  // Undefined means that there is no type below the general, so no card is marked.
  if (target.is_undefined()) return undefined;
  dude_bonus_add_from_dude_type(target, kGeneral, Value(loctext("tactical_redirect_target")), 1);
  return undefined;
}

Value general_setup(const Value&, Args) {
  o_combatant* self = self_fighter("general_setup");
  if (!self) return undefined;
  const Value v = general_variables();
  // One command a period, or two with the Heroic Medal; general_step gives them to different
  // dudes.
  self->set("general_zuvov_commanded", 1 + (relic_owned("r_heroic_medal") ? 1 : 0));
  self->set("general_focus_duration", v["duration"]);
  self->set("general_focus_maxcool", v["cooldown_seconds"]);
  Value count = v["num_enemies"];
  if (relic_owned("booming_voice")) {
    count = count + relic_get_variables("booming_voice")["extra_command"];
  }
  self->set("general_focus_num_enemies", count);
  // Starts anywhere between 0 and the full period, so with a period of 4 seconds the first command
  // may come almost at once.
  self->set("general_focus_cooldown", random(number_of(*self, "general_focus_maxcool")));
  // The commanded type is looked up once, here. general_step uses this stored value and does not
  // ask the roster again.
  self->set("general_focus_dude_type", roster_get_next_dude_type(kGeneral));
  return undefined;
}

// The roster dudes of the commanded type that can take an order now: with hit points, and with a
// fighter that is alive, visible and not dashing. A new list.
Value general_command_candidates(const Value& type) {
  // The caller owns this list and has to destroy it, as general_step does after its commands.
  const Value candidates = ds_list_create();
  const Value ids = dude_type_get_dude_ids(type);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    const Value id = ids.at(i);
    const Value dude = dude_get(id);
    if (!dude.is_struct_value() || real_le(real(dude["hp"]), 0)) continue;
    // A dude may be on the roster without a fighter in the battle; the lookup then gives null and
    // he is passed over.
    const o_combatant* f = combatant_instance(dude["instance"]);
    if (f && f->alive && !f->invisible && !f->dashing) ds_list_add(candidates, id);
  }
  return candidates;
}

// One command: the dude taunts around himself for the general, and the taunted enemies run at
// him; "on_redirect_general" hears of it whether or not a taunt landed.
void general_command(const o_combatant& general, const Value& taunter_id) {
  const Value info = struct_new<RedirectInfo>();
  // A reference into the struct that info holds, so what is filled in below is what the callback's
  // listeners receive.
  RedirectInfo& record = *struct_cast<RedirectInfo>(info);
  record.redirector_id = general.combatant_id;
  record.taunter_id = taunter_id;
  const Value count = general.get("general_focus_num_enemies");
  const Value duration = general.get("general_focus_duration");
  // Stays empty if the scope below finds no instance to run in, and the loop then has nothing to
  // do.
  Value taunted = array_create(0);
  // The taunt runs in the scope of the commanded dude, so its range of 800 is measured around him
  // and not around the general.
  with(combatant_get_instance(taunter_id),
       [&] { taunted = taunt_enemies_in_range(800, count, duration, true, true); });
  for (const Value& enemy : array_items(taunted)) {
    const o_combatant* e = combatant_instance(enemy);
    if (!e) continue;
    // The record and the buff go by combatant id, while the taunt returned instances, hence the
    // lookup through combatant_struct.
    const Value id = e->combatant_struct["id"];
    array_push(record.enemy_ids, id);
    buff_apply(id, TAUNT_SPEED_BUFF);
  }
  gameplay_callback_emit("on_redirect_general", info);
}

// The period is added to the countdown, so the time it ran below zero carries over.
Value general_step(const Value&, Args) {
  o_combatant* self = self_fighter("general_step");
  if (!self) return undefined;
  double cooldown = number_of(*self, "general_focus_cooldown") - real(SLOMO_SECONDS);
  self->set("general_focus_cooldown", cooldown);
  if (real_gt(cooldown, 0)) return undefined;
  // A countdown that ended at -0.02 restarts at 3.98 with a period of 4, so the average rhythm
  // does not depend on the frame rate. The restart comes before the search for candidates: when
  // there is nobody to command, he waits a full period before trying again.
  cooldown += number_of(*self, "general_focus_maxcool");
  self->set("general_focus_cooldown", cooldown);
  const Value type = self->get("general_focus_dude_type");
  if (type.is_undefined()) return undefined;
  const Value candidates = general_command_candidates(type);
  const double commands = std::trunc(number_of(*self, "general_zuvov_commanded"));
  // A drawn dude is taken off the list, so two commands go to two dudes. With a single candidate
  // the list runs empty and the second command is dropped.
  for (double i = 0; i < commands && !ds_list_empty(candidates); ++i) {
    const Value id = ds_list_get_random(candidates);
    general_command(*self, id);
    ds_list_delete_element(candidates, id);
  }
  // The returns above all come before the list is created, so this one call is enough. A return
  // added inside the loop would have to destroy the list as well.
  ds_list_destroy(candidates);
  return undefined;
}

// Gives the type's base number without relics; viking_berserk_buff_refresh_values adds those
// itself.
Value viking_variable(const char* name) {
  return dude_type_get(kViking)["synergies"].at(0)["variables"][name];
}

Value viking_setup(const Value&, Args) {
  if (o_combatant* self = self_fighter("viking_setup"))
    self->set("berserk_chance", viking_variable("chance"));
  return undefined;
}

// Hits that are not direct leave before the roll. The roll is made on every direct hit, also while
// he is already berserk, and at 0.05 it succeeds once in 20 hits on average.
Value viking_deal_damage(const Value&, Args args) {
  if (args.empty() || !static_cast<bool>(args[0]["direct_attack"])) return undefined;
  o_combatant* self = self_fighter("viking_deal_damage");
  if (!self) return undefined;
  if (random_roll(self->get("berserk_chance"))) viking_enter_berserk(self->id.value());
  return undefined;
}

// The refresh writes one shared struct, so it needs no fighter and may run more than once with the
// same result.
Value viking_stat_push(const Value&, Args) {
  viking_berserk_buff_refresh_values();
  return undefined;
}

// Each spartan set up for a battle works the block chance out afresh, so it never grows with
// their number.
Value spartan_setup(const Value&, Args) {
  Value chance = dude_synergy_get_variable_value(kSpartan, "chance");
  if (relic_owned("tower_shield"))
    chance = chance + relic_get_variables("tower_shield")["block_chance"];
  SPARTAN_BLOCK_CHANCE = chance;
  return undefined;
}

// Swift Pursuit: a dash every few seconds to the enemy he can most likely finish off.
void register_samurai() {
  const std::string dude = keyword_variable("Samurai Dude");
  const std::string dashes = keyword("Dashes");
  const std::string hp = keyword("HP");
  const std::string description = engine::string(
      "Every {variables|cooldown} seconds, the {0} {1} to the enemy with the lowest {2} to help "
      "finish it off.",
      dude, dashes, hp);
  const Value glossary = array_of({Value("gt_dash"), Value("gt_hp")});
  // The cooldown is named by the text above and copied by samurai_setup, so changing it here
  // changes both the promise and the behaviour.
  const Value synergy = dude_synergy_literal("Swift Pursuit", description, glossary,
                                             struct_create({{"cooldown", 3}}));
  const Value roles = array_of({Value("single_target")});
  const Value synergies = array_of({synergy});
  const Value literal =
      struct_create({{"sprite", dude_body_sprite("samurai")},
                     {"icon", dude_icon_sprite("samurai")},
                     {"color", 4678655},
                     {"tags", "warrior"},
                     {"get_thrown_sound", "sfx_dude_samurai_thrown"},
                     {"recruit_sound", "sfx_dude_samurai_recruit"},
                     {"roles", roles},
                     {"size", 1},
                     {"hpmax", 1.2},
                     {"attack_speed", 0.7},
                     {"dps", 1.25},
                     {"speed", 1.5},
                     {"crit_chance", 0.1},
                     {"on_setup", function_value(samurai_setup)},
                     {"on_step", function_value(samurai_step)},
                     {"on_dash_target_lost", function_value(samurai_dash_target_lost)},
                     {"synergies", synergies}});
  struct_new<DudeType>(Value("samurai"), Value("Samurai Dude"), literal);
}

// Tactical Command: on a fixed period the dude type below his own on the roster taunts for him.
void register_general() {
  const std::string dude_type = keyword_variable("Dude Type");
  const std::string roster = keyword("Roster");
  const std::string taunt = keyword("Taunt");
  const std::string description = engine::string(
      "Every {variables|cooldown_seconds} seconds, he commands a random Dude of the {0} "
      "immediately below him on the {1} to {2} up to {variables|num_enemies} nearby enemies.",
      dude_type, roster, taunt);
  const Value glossary = array_of({Value("gt_roster"), Value("gt_taunt")});
  // A taunt of 2.5 seconds in a period of 4 leaves 1.5 seconds between the end of one command's
  // taunt and the next command. Booming Voice adds to the 3 enemies at setup, not here.
  const Value synergy = dude_synergy_literal(
      "Tactical Command", description, glossary,
      struct_create({{"duration", 2.5}, {"cooldown_seconds", 4}, {"num_enemies", 3}}));
  struct_set(synergy, "stat_refresh", function_value(general_stat_refresh));
  const Value roles = array_of({Value("control")});
  const Value synergies = array_of({synergy});
  const Value literal = struct_create({{"sprite", dude_body_sprite("general")},
                                       {"icon", dude_icon_sprite("general")},
                                       {"color", 3649492},
                                       {"tags", "warrior"},
                                       {"get_thrown_sound", "sfx_dude_general_thrown"},
                                       {"recruit_sound", "sfx_dude_general_recruit"},
                                       {"positional", true},
                                       {"roles", roles},
                                       {"best_run_required", 10},
                                       {"size", 1},
                                       {"hpmax", 1.2},
                                       {"crit_chance", 0.05},
                                       {"attack_speed", 1.0},
                                       {"dps", 1.0},
                                       {"toughness", 0.1},
                                       {"speed", 1.0},
                                       {"synergies", synergies},
                                       {"on_setup", function_value(general_setup)},
                                       {"on_step", function_value(general_step)}});
  struct_new<DudeType>(Value("general"), Value("General Dude"), literal);
}

// Berserker Rage: a chance on every direct hit to go berserk.
void register_viking() {
  const std::string dude = keyword_variable("Viking Dude");
  const std::string direct_damage = keyword("Direct Damage");
  const std::string attack_speed = keyword_stat("attack_speed");
  const std::string speed = keyword_stat("speed");
  const std::string description = engine::string(
      "When the {0} deals {1} to an enemy, he has a {variables|chance|percent} chance to go "
      "Berserk, gaining {variables|speed_bonus|percent} {2} and {3} for {variables|duration} "
      "seconds.",
      dude, direct_damage, attack_speed, speed);
  const Value glossary =
      array_of({Value("gt_direct_damage"), Value("attack_speed"), Value("speed")});
  // speed_bonus feeds both attack speed and movement speed when the berserk buff is refreshed, so
  // the text shows one number for the two.
  const Value synergy = dude_synergy_literal(
      "Berserker Rage", description, glossary,
      struct_create({{"chance", 0.05}, {"speed_bonus", 0.5}, {"duration", 3}}));
  struct_set(synergy, "stat_push", function_value(viking_stat_push));
  const Value roles = array_of({Value("single_target")});
  const Value synergies = array_of({synergy});
  const Value literal = struct_create({{"sprite", dude_body_sprite("viking")},
                                       {"icon", dude_icon_sprite("viking")},
                                       {"color", 5532395},
                                       {"tags", "warrior"},
                                       {"get_thrown_sound", "sfx_dude_viking_thrown"},
                                       {"recruit_sound", "sfx_dude_viking_recruit"},
                                       {"size", 1},
                                       {"hpmax", 1.25},
                                       {"attack_speed", 1.0},
                                       {"dps", 1.2},
                                       {"speed", 1.25},
                                       {"crit_chance", 0.05},
                                       {"roles", roles},
                                       {"synergies", synergies},
                                       {"on_setup", function_value(viking_setup)},
                                       {"on_deal_damage", function_value(viking_deal_damage)}});
  struct_new<DudeType>(Value("viking"), Value("Viking Dude"), literal);
}

// Phalanx: spartans block hits aimed at the dudes around them. The reach is the block radius as
// it stands when he is registered.
void register_spartan() {
  const std::string dude = keyword_variable("Spartan Dude");
  const std::string block = keyword("Block");
  const std::string direct_damage = keyword("Direct Damage");
  const std::string description = engine::string(
      "The {0} has a {variables|chance|percent} chance to {1} incoming {2} aimed at nearby "
      "Zarav.",
      dude, block, direct_damage);
  const Value glossary = array_of({Value("gt_block"), Value("gt_direct_damage")});
  const Value synergy =
      dude_synergy_literal("Phalanx", description, glossary,
                           struct_create({{"radius", SPARTAN_BLOCK_RADIUS}, {"chance", 0.2}}));
  const Value roles = array_of({Value("control"), Value("aoe")});
  const Value synergies = array_of({synergy});
  // The block_chance of 0.05 in this literal is a number apart from the Phalanx chance of 0.2
  // above, which is the one that spartan_setup reads and the Tower Shield raises.
  const Value literal = struct_create({{"sprite", dude_body_sprite("spartan")},
                                       {"icon", dude_icon_sprite("spartan")},
                                       {"color", 2579175},
                                       {"tags", "warrior"},
                                       {"get_thrown_sound", "sfx_dude_spartan_thrown"},
                                       {"recruit_sound", "sfx_dude_spartan_recruit"},
                                       {"roles", roles},
                                       {"size", 2},
                                       {"hpmax", 1.4},
                                       {"attack_speed", 0.7},
                                       {"dps", 1.1},
                                       {"speed", 1.0},
                                       {"crit_chance", 0.05},
                                       {"block_chance", 0.05},
                                       {"synergies", synergies},
                                       {"on_setup", function_value(spartan_setup)}});
  struct_new<DudeType>(Value("spartan"), Value("Spartan Dude"), literal);
}

}  // namespace

// Picks a target in three tiers: the nearest enemy that one hit would finish, else the weakest at
// or above the floor, else the weakest of all. With a hit of 10, a floor of 20 and enemies at 12,
// 18 and 25 hit points, nobody can be finished and the one at 25 is chosen; with a hit of 15 it is
// the one at 12. Starts the dash and returns true, or sets dash_target to noone and returns false;
// without a fighter in scope it just returns false.
bool samurai_set_dash_target(const Value& hp_floor) {
  o_combatant* self = self_fighter("samurai_set_dash_target");
  if (!self) return false;
  const double floor = hp_floor.is_undefined() ? 20 : real(hp_floor);
  Value lowest = noone, floored = noone;
  // Starting values above any expected hit points. The comparisons below are strict, so the first
  // enemy found wins a tie.
  double lowest_hp = 10000000, floored_hp = 10000000;
  const Value killable = ds_priority_create();
  // He counts the sharpener's bonus that he will get on arrival.
  double hit = self->damage_realtime;
  // The bonus is multiplied in only while he lacks the buff: with a bonus of 0.5, a hit of 20 is
  // reckoned as 30. Once he has the buff, damage_realtime is taken as it stands.
  if (relic_owned("katana_sharpener") && !entity_has_buff(self->combatant_id, "katana_sharpener")) {
    hit *= 1 + real(relic_get_variables("katana_sharpener")["bonus"]);
  }
  if (object_exists(self->hostile_object)) {
    with<o_combatant>(self->hostile_object, [&](o_combatant& e) {
      if (!e.alive || e.invisible || e.invulnerable) return;
      const double hp = e.record_hp();
      // Enemies at 1 hit point or less are left out of all three tiers.
      if (!real_gt(hp, 1)) return;
      if (real_le(hp, hit)) {
        // His own radius shifts every entry alike, so the order depends on the distance less the
        // enemy's radius. With his radius at 20, an enemy at distance 100 with radius 30 ranks at
        // 90, ahead of one at distance 90 with radius 10, which ranks at 100.
        ds_priority_add(killable, e.id.value(),
                        point_distance(e.x, e.y, self->x, self->y) - (e.radius - self->radius));
      }
      // Enemies that can be finished are weighed here too, which does no harm: this tier counts
      // only when the queue is empty.
      if (real_ge(hp, floor) && real_lt(hp, floored_hp)) {
        floored = e.id.value();
        floored_hp = hp;
      }
      if (real_lt(hp, lowest_hp)) {
        lowest = e.id.value();
        lowest_hp = hp;
      }
    });
  }
  Value target = noone;
  if (!ds_priority_empty(killable)) {
    target = ds_priority_delete_min(killable);
  } else if (instance_exists(floored)) {
    target = floored;
  } else if (instance_exists(lowest)) {
    target = lowest;
  }
  // Destroyed before the two returns below, so neither leaks the queue.
  ds_priority_destroy(killable);
  if (target == Value(noone) || !instance_exists(target)) {
    // samurai_step tests for this value to choose the short wait, so a failed search must not
    // leave the former target in place.
    self->dash_target = noone;
    return false;
  }
  // dash_start goes first because the next line reads the target back from dash_target.
  self->dash_start(target);
  self->fixed_target_set(self->dash_target, 1);
  return true;
}

// Rewrites the shared berserk buff from the synergy's base numbers and the relics owned now.
// Values are assigned and not added to, so repeated calls do not pile up. Until the first call the
// struct holds its starting values, among them a duration of 1 second instead of the synergy's 3.
void viking_berserk_buff_refresh_values() {
  double speed_bonus = real(viking_variable("speed_bonus"));
  if (relic_owned("lokis_arm")) {
    speed_bonus += real(relic_get_variables("lokis_arm")["attack_speed_bonus"]);
  }
  const double base_duration = real(viking_variable("duration"));
  const Value buff = VIKING_BERSERK_BUFF_STRUCT;
  buff.set("icon", dude_type_get_icon(kViking));
  buff.set("name", Value(loctext("viking_berserk")));
  const Value grog = relic_get_variables("grog");
  // Grog's variables are fetched whether or not it is owned, so they are checked here, and the
  // factor of 1 or 0 below decides whether the bonus counts. With a bonus of 2 the duration is 5
  // when it is owned and 3 when it is not.
  const double grog_bonus = grog.is_struct_value() ? real(grog["berserk_duration_bonus"]) : 0;
  buff.set("duration", base_duration + (relic_owned("grog") ? 1 : 0) * grog_bonus);
  const Value stats = buff["stats"];
  stats.set("attack_speed", speed_bonus);
  stats.set("speed", speed_bonus);
  // The 0 is written out when the relic is not owned, so that a value from an earlier refresh does
  // not stay in the shared struct. Cleave below works the same way.
  stats.set("toughness", relic_owned("wolfskin_cloak")
                             ? relic_get_variables("wolfskin_cloak")["damage_reduction"]
                             : Value(0));
  stats.set("cleave", relic_owned("grog") ? grog["cleave_bonus"] : Value(0));
}

// Takes an instance and finds the combatant id that the buff and the callback need. A fighter who
// is already berserk gets the buff applied again, the overhead sprite and the callback, but not
// the sound.
void viking_enter_berserk(const Value& target) {
  with<o_combatant>(target, [](o_combatant& f) {
    const Value id = f.combatant_struct["id"];
    // Has to be tested before buff_apply, after which he would have the buff and the sound would
    // stay silent.
    if (!entity_has_buff(id, "berserk")) {
      combatant_sound_play(Value("sfx_combat_viking_berserk"));
    }
    buff_apply(id, VIKING_BERSERK_BUFF_STRUCT);
    eff_spawn_overhead_sprite(f.id.value(), asset_get_index("sp_berserk_overhead"), c_white, 0.4,
                              0.75);
    gameplay_callback_emit("on_berserk", id);
  });
}

void init_warrior_dude_types() {
  // The buff as the program's load builds it: a launch within one process starts from it too,
  // not from the relics of the run before.
  VIKING_BERSERK_BUFF_STRUCT =
      struct_create({{"id", "berserk"},
                     {"stack_max", 1},
                     {"duration", 1},
                     {"dude_synergy", "viking"},
                     {"color", 11842815},  // red 255, green 180, blue 180
                     {"stats", struct_create({{"attack_speed", 0.5},
                                              {"speed", 0.5},
                                              {"visual_scale_modifier", 0.15},
                                              {"toughness", 0},
                                              {"cleave", 0}})}});
  init_ninja_dude();
  register_samurai();
  // Set ahead of the texts registered below, since it is a default for entries that follow.
  LOCTEXT->sort_key_default = "zuvov";
  skd_loctext_setup("tactical_redirect_target", "Tactical Command Target",
                    "Indicates which type of Dude on the Roster the General Dude will command to "
                    "Taunt nearby enemies using his 'Tactical Command' ability.");
  register_general();
  init_knight_dude();
  register_viking();
  // viking_berserk_buff_refresh_values looks this text up for the buff's name, so the key has to
  // match there.
  skd_loctext_setup("viking_berserk", "Berserk",
                    "The name of the buff the Viking Dude creates when he goes Berserk.");
  init_medic_dude();
  // Has to be set before register_spartan, which copies the radius into the synergy's variables; a
  // later change would not reach that copy.
  SPARTAN_BLOCK_RADIUS = 300;
  // Holds until the first spartan is set up, when spartan_setup replaces it with the synergy's
  // chance plus the Tower Shield's bonus.
  SPARTAN_BLOCK_CHANCE = 0.2;
  register_spartan();
}

}  // namespace skirmada

/*
 * Registers the Trooper dude and his relics and carries out his two special attacks, the Orbital
 * Strike and the laser bolt. trooper_step counts a timer down and calls the strike, which the
 * Spray n' Pray and Cloning Tank hooks also call directly. Several relics meet inside the strike:
 * it spends the damage banked by the Target Painter, hands out two buffs and throws the grenades.
 * Both attacks take the trooper from the self scope, so the relic hooks enter his scope before
 * calling them. The buffs are built at round start, and the fields used by the strike are created
 * at setup.
 */
#include "src/zuvov/trooper_dude.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/arena.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/area_damage.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_orbital_strike.h"
#include "src/combat/effects/eff_trooper_laser.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_laser_grenade.h"
#include "src/core/instances/instance_create.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/patterns/state_manager.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/camera.h"
#include "src/graphics/perspective.h"
#include "src/items/consumables/dude_revive.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// Names used on every strike and bolt, made once.
const Value kRShockHelmet("r_shock_helmet");
const Value kRSupplyDrop("r_supply_drop");
const Value kRBlazeOfGlory("r_blaze_of_glory");
const Value kRTargetPainter("r_target_painter");
const Value kRHairTrigger("r_hair_trigger");
const Value kRSprayNPray("r_spray_n_pray");
const Value kRCloningTank("r_cloning_tank");
const Value kLaserGrenadePool("laser_grenade");
const Value kTrooperLaserPool("trooper_laser");

// Null when the current self is not a combatant; the callers then return without effect.
o_combatant* self_fighter(const char* hook) { return self_instance_as<o_combatant>(hook); }

// Reads a field stored on the instance by name, so the field has to have been set first, here by
// trooper_setup.
double num(const o_combatant& f, const char* name) { return real(f.get(name)); }

// Goes through the registered type, so it needs init_trooper_dude to have run and the Orbital
// Strike synergy to stay first in the list.
Value trooper_synergy_variables() {
  return dude_type_get("trooper")["synergies"].at(0)["variables"];
}

Value trooper_setup(const Value&, Args) {
  o_combatant* self = self_fighter("trooper_setup");
  if (!self) return undefined;
  const Value vars = trooper_synergy_variables();
  self->set("orbital_radius", vars["orbital_radius"]);
  self->set("orbital_damage", vars["orbital_damage"]);
  self->set("orbital_cooldown", vars["cooldown"]);
  // Starts almost expired, so the first strike falls within about 0.2 seconds of the fight and
  // several troopers do not all fire on the same frame.
  self->set("orbital_cooldown_timer", random(0.2));
  // Has to exist before the first hit, because the Target Painter hook adds to the value it finds
  // here.
  self->set("target_painter_damage", 0);
  return undefined;
}

Value trooper_step(const Value&, Args) {
  o_combatant* self = self_fighter("trooper_step");
  if (!self) return undefined;
  double timer = num(*self, "orbital_cooldown_timer") - real(SLOMO_SECONDS);
  if (real_le(timer, 0)) {
    // Adding the cooldown keeps the overshoot, so the rhythm does not drift: a timer at -0.01
    // becomes 9.99 and not 10.
    timer += num(*self, "orbital_cooldown");
    // Stored before the strike is cast, so that anything the strike sets off already sees the new
    // cooldown.
    self->set("orbital_cooldown_timer", timer);
    trooper_cast_orbital_strike();
  } else {
    self->set("orbital_cooldown_timer", timer);
  }
  return undefined;
}

// Throws the relic's grenades from the impact point, evenly spread from a random direction.
void throw_grenades(o_combatant& trooper, double x, double y) {
  // A count of zero or less ends here, before the division that sets the spacing. Three grenades
  // give a step of 120 degrees, and the loop throws at start, start + 120 and start + 240.
  const double n = real(relic_get_variables(kRBlazeOfGlory)["num_grenades"]);
  if (!(n > 0)) return;
  const double start = random(360);
  const double step = 360 / n;
  for (double a = 0; real_lt(a, 360); a += step) {
    auto* g = instance_get<o_laser_grenade>(
        instance_create_pooled(x, y, o_laser_grenade_object(), kLaserGrenadePool));
    if (!g) continue;
    // A pooled grenade can carry values from an earlier flight, so its visible state, its bounces
    // and its state machine are all put back by hand. A field added to the grenade that changes in
    // flight needs a reset here as well.
    g->visual_scale_modifier = 0;
    g->bounces = 0;
    g->subimage = 0;
    g->shake = 0;
    g->height = g->height_closed;
    auto* states = struct_cast<StateManager>(g->states);
    states->state = 0;
    states->timer = 0;
    states->progress = 0;
    g->caster = trooper.id.value();
    g->z_speed = real(vary(real(GRAVITY) * 0.2, 0.1));
    g->move_direction = start + a;
    // Needs move_direction to be set already, since the speed is squished according to the
    // direction of flight to fit the arena's perspective.
    g->move_speed = perspective_squish_distance_in_direction(real(vary(1100, 0.1)),
                                                             g->move_direction, real(ARENA_RATIO));
  }
}

}  // namespace

void init_trooper_dude() {
  // {0} is filled now, while the {variables|...} parts refer to the fields of the variables struct
  // below and have to keep the same names.
  const std::string description = engine::string(
      "When battle starts and every {variables|cooldown} seconds, he calls down an Orbital Strike "
      "on a random enemy, damaging all enemies caught in the blast for "
      "{variables|orbital_damage|percent} of his {0}.",
      keyword_stat("dps"));
  const Value synergy = struct_create(
      {{"name", "Orbital Strike"},
       {"glossary", array_of({Value("dps")})},
       {"variables",
        struct_create({{"cooldown", 10}, {"orbital_damage", 1.0}, {"orbital_radius", 400}})},
       {"description", Value(description)}});
  const Value literal = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("trooper"))},
       {"icon", asset_get_index(assets_dude_icon_name("trooper"))},
       {"color", 10790052},
       {"tags", "scifi"},
       {"get_thrown_sound", sound_fallback("sfx_dude_trooper_thrown", "sfx_dude_ghost_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_trooper_recruit", "sfx_dude_ghost_recruit")},
       {"roles", array_of({Value("single_target")})},
       {"size", 1.5},
       {"hpmax", 1.4},
       {"attack_speed", 1},
       {"dps", 1},
       {"speed", 1},
       {"deflection", 0.1},
       {"crit_chance", 0.05},
       {"synergies", array_of({synergy})},
       {"on_setup", function_value(trooper_setup)},
       {"on_step", function_value(trooper_step)}});
  struct_new<DudeType>(Value("trooper"), Value("Trooper Dude"), literal);
  // Comes after the type has been created, because the name tag and icon are looked up through it.
  ORBITAL_STRIKE_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("orbital_strike"), dude_synergy_get_name_tag("trooper"),
      dude_type_get_icon("trooper")));
}

// Strikes a random living enemy and, when deliver_self is true, sets the trooper down at the
// impact point. Without living enemies there is no blast, no buff and no grenade, the impact point
// stays his own position, and a delivery simply stands him up where he is.
void trooper_cast_orbital_strike(const Value& deliver_self) {
  o_combatant* self = self_fighter("trooper_cast_orbital_strike");
  if (!self) return;
  const Value trooper = self->id.value();
  double ix = self->x, iy = self->y;
  if (!ds_list_empty(LIVING_ENEMY_INSTANCES)) {
    const Value pick = ds_list_get_random(LIVING_ENEMY_INSTANCES);
    const Instance* target = pick.is_undefined() ? nullptr : instance_get(pick);
    // A list entry whose instance is gone is removed so that later picks do not meet it again, and
    // the call ends here, before any damage or delivery.
    if (!target || !instance_exists(pick)) {
      ds_list_delete_element(LIVING_ENEMY_INSTANCES, pick);
      return;
    }
    // Copied before any damage is dealt. The blast may kill the target, so everything after this
    // uses the copied point and not the instance.
    ix = target->x;
    iy = target->y;
    instance_create(ix, iy, eff_orbital_strike_beam_object());
    instance_create(ix, iy, eff_orbital_strike_ground_object());
    const double radius = num(*self, "orbital_radius");
    deal_aoe_damage(trooper, self->dps_realtime * num(*self, "orbital_damage"), ix, iy, radius, -1,
                    "", undefined, ORBITAL_STRIKE_SCOREBOARD_SOURCE, false, 10, true, true, false);
    // The banked damage goes out as a second blast at the same point, so that it is credited to
    // the Target Painter and not to the strike itself.
    const double bank = num(*self, "target_painter_damage");
    if (real_gt(bank, 0)) {
      deal_aoe_damage(trooper, bank, ix, iy, radius, -1, "", kRTargetPainter, undefined, false, 10,
                      true, true, false);
    }
    // Emptied after both blasts, so damage banked while they run is dropped too. A call that finds
    // no enemy never gets here and keeps the bank for the next strike.
    self->set("target_painter_damage", 0);
    camera_shake(0.25);
    combatant_sound_play(sound_fallback("sfx_trooper_orbital_strike", "sfx_teleport_launch"));
    if (relic_owned(kRShockHelmet)) {
      buff_apply(self->combatant_id, relic_get_variables(kRShockHelmet)["buff_struct"]);
    }
    if (relic_owned(kRSupplyDrop)) {
      const Value buff = relic_get_variables(kRSupplyDrop)["buff_struct"];
      // The trooper is given the buff directly, because he may stand well outside the blast.
      buff_apply(self->combatant_id, buff);
      const double ratio = real(ARENA_RATIO);
      with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
        if (!real_gt(d.record_hp(), 0)) return;
        // The dude's own radius is added, so touching the edge is enough: with a blast of 400 and
        // a body radius of 30 the limit is 430, measured with the arena's perspective ratio.
        if (perspective_in_range(ix, iy, d.x, d.y, radius + d.radius, ratio)) {
          buff_apply(d.combatant_id, buff);
        }
      });
    }
    if (relic_owned(kRBlazeOfGlory)) throw_grenades(*self, ix, iy);
  }
  // Stands outside the enemy branch so that a delivery also works when nobody is left to strike.
  // Stun, height and fall speed are cleared so that he lands ready to act.
  if (static_cast<bool>(deliver_self)) {
    self->stun_timer = 0;
    self->x = ix;
    self->y = iy;
    self->z = 0;
    self->z_speed = 0;
    self->flash = 1;
  }
}

// Fires a bolt at a random living enemy of the current self and may bounce it once. caster_id gets
// the damage and relic_id the credit for the first hit, while firing_point is the instance the
// beam starts from, which need not be the trooper.
void trooper_fire_laser(const Value& caster_id, const Value& firing_point, const Value& amount,
                        const Value& relic_id) {
  o_combatant* self = self_fighter("trooper_fire_laser");
  if (!self) return;
  // Owned by this function and destroyed at the end; a return added in between would leak it.
  const Value candidates = ds_list_create();
  with<o_combatant>(self->hostile_object, [&](o_combatant& e) {
    if (real_gt(e.record_hp(), 0)) ds_list_add(candidates, e.id.value());
  });
  // Rolled once for the whole shot, so there are at most two hits.
  int count = 1;
  if (relic_owned(kRHairTrigger) &&
      random_roll(relic_get_variables(kRHairTrigger)["bounce_chance"])) {
    count = 2;
  }
  Value from = firing_point, credited = relic_id;
  for (int pass = 0; pass < count; ++pass) {
    // With a single living enemy the list is empty on the second pass, so a successful bounce roll
    // has no effect.
    if (ds_list_empty(candidates)) continue;
    const Value target = ds_list_get_random(candidates);
    // Taken out of the list so that the bounce has to pick a different enemy.
    ds_list_delete_element(candidates, target);
    // If the firing point no longer exists, the beam starts at the trooper's own position.
    const Instance* start = instance_get(from);
    auto* beam = instance_get<eff_trooper_laser>(
        instance_create_pooled(start ? start->x : self->x, start ? start->y : self->y,
                               eff_trooper_laser_object(), kTrooperLaserPool));
    if (beam) {
      // A bolt: it starts fading as it is fired, following both ends while it narrows.
      beam->despawning = true;
      beam->despawn_timer = 0;
      beam->source_instance = from;
      beam->target_instance = target;
    }
    // The bounce deals the same full amount as the first hit.
    deal_damage(target, caster_id, amount, -1, "", credited, true, undefined, true, undefined,
                false);
    // The next beam starts at the enemy just hit, and its damage is credited to the Hair Trigger
    // whichever relic fired the first bolt.
    from = target;
    credited = kRHairTrigger;
  }
  ds_list_destroy(candidates);
}

// The descriptions name fields of the variables structs, and the hooks read the same fields, so a
// number changed there changes both the text and the effect. Hooks ending in _trooper receive the
// trooper, his stat template or the details of a hit as their first argument.
void init_trooper_relics() {
  const std::string trooper = keyword_dude("trooper");
  const std::string strike = keyword_ability("trooper");
  const Value requirement = class_relic_requirements("trooper");
  class_relic_define(
      "r_shock_helmet", "Shock Helmet",
      engine::string("The {0} gains {variables|hpmax|percent} {1}. When he uses {2}, he gains an "
                     "{3} {variables|toughness|percent} {4} for {variables|duration} seconds.",
                     trooper, keyword_stat("hpmax"), strike, keyword("Independently Stacking"),
                     keyword_stat("toughness")),
      "sp_relic_shock_helmet", {"trooper", "gt_independent", "hpmax", "toughness"}, requirement,
      struct_create(
          {{"hpmax", 0.2}, {"toughness", 0.1}, {"duration", 10}, {"buff_struct", struct_create()}}),
      {{"on_stat_refresh_trooper", function_value([](const Value& self, Args args) {
          if (!args.empty()) {
            stat_template_stat_change(args[0], "hpmax", self["variables"]["hpmax"]);
          }
          return Value();
        })},
       {"on_round_start", function_value([](const Value& self, Args) {
          const Value vars = self["variables"];
          // Rebuilt each round from the current variables; until then buff_struct is an empty
          // placeholder. The strike applies this struct to the trooper, and independent matches
          // the description's promise that each use stacks on its own.
          vars.set("buff_struct",
                   struct_create({{"id", "r_shock_helmet"},
                                  {"duration", vars["duration"]},
                                  {"independent", true},
                                  {"stats", struct_create({{"toughness", vars["toughness"]}})}}));
          return Value();
        })}});
  class_relic_define(
      "r_target_painter", "Target Painter",
      engine::string("{variables|damage|percent} of all {0} the {1} deals gets added to the damage "
                     "of his next {2}.",
                     keyword("Direct Damage"), trooper, strike),
      "sp_relic_target_painter", {"trooper", "gt_direct_damage"}, requirement,
      struct_create({{"damage", 0.3}}),
      {{"on_deal_damage_trooper", function_value([](const Value& self, Args args) {
          if (args.empty()) return Value();
          const Value info = args[0];
          // Damage he does to himself and damage that is not a direct attack add nothing to the
          // bank.
          if (static_cast<bool>(info["self_inflicted"])) return Value();
          if (!static_cast<bool>(info["direct_attack"])) return Value();
          // A direct hit of 200 at 0.3 adds 60. The sum is kept on the trooper's own instance, so
          // two troopers never share a bank, and it grows until his next strike on an enemy.
          const Value share = info["amount"] * self["variables"]["damage"];
          with(info["source"], [&](Instance& source) {
            source.set("target_painter_damage", source.get("target_painter_damage") + share);
          });
          return Value();
        })}});
  class_relic_define(
      "r_supply_drop", "Supply Drop",
      engine::string("When a {0} uses {1}, he and all Zarav near the impact location gain "
                     "{variables|damage|percent} {2}, {variables|attack_speed|percent} {3}, and "
                     "{variables|crit_chance|percent} {4} for {variables|duration} seconds, "
                     "stacking up to {variables|stack_max} times.",
                     trooper, strike, keyword_stat("damage"), keyword_stat("attack_speed"),
                     keyword_stat("crit_chance")),
      "sp_relic_supply_drop", {"trooper", "damage", "attack_speed", "crit_chance"}, requirement,
      struct_create({{"damage", 0.05},
                     {"attack_speed", 0.02},
                     {"crit_chance", 0.01},
                     {"stack_max", 5},
                     {"duration", 5},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value([](const Value& self, Args) {
          const Value vars = self["variables"];
          // One struct serves both the trooper and the dudes near the impact, and its id is the
          // same for all of them. It takes its numbers from the variables at round start.
          vars.set(
              "buff_struct",
              struct_create({{"id", "r_supply_drop"},
                             {"duration", vars["duration"]},
                             {"stack_max", vars["stack_max"]},
                             {"stats", struct_create({{"damage", vars["damage"]},
                                                      {"attack_speed", vars["attack_speed"]},
                                                      {"crit_chance", vars["crit_chance"]}})}}));
          return Value();
        })}});
  class_relic_define(
      "r_spray_n_pray", "Spray n' Pray",
      engine::string("The {0} now has a {variables|chance|percent} chance to use {1} when he lands "
                     "a {2}. {variables|cooldown} second {3}.",
                     trooper, strike, keyword("Direct Crit"), keyword("Cooldown")),
      "sp_relic_spray_n_pray", {"trooper", "gt_direct_crit", "gt_cooldown"}, requirement,
      struct_create({{"chance", 0.1}, {"cooldown", 2}}),
      {{"on_setup_trooper", function_value([](const Value&, Args args) {
          if (args.empty()) return Value();
          with(args[0], [](Instance& f) {
            // Puts the last use far in the past, so that the first successful roll is not held
            // back by the 2 second cooldown.
            f.set("spray_n_pray_timestamp", -1000);
            f.set("spray_n_pray_cooldown", relic_get_variables(kRSprayNPray)["cooldown"]);
          });
          return Value();
        })},
       {"on_deal_damage_trooper", function_value([](const Value& self, Args args) {
          if (args.empty()) return Value();
          const Value info = args[0];
          if (static_cast<bool>(info["self_inflicted"]) ||
              !static_cast<bool>(info["direct_attack"])) {
            return Value();
          }
          if (!static_cast<bool>(info["crit"])) return Value();
          // Rolled before the cooldown is checked, so a success during the cooldown is lost and
          // not saved for later.
          if (!random_roll(self["variables"]["chance"])) return Value();
          with<o_combatant>(info["source"], [](o_combatant& f) {
            // The hit can be reported after the trooper himself has fallen, and a trooper with no
            // hp left does not call a strike.
            if (real_le(f.record_hp(), 0)) return;
            if (MATCH_TIMER_SLOMO - f.get("spray_n_pray_timestamp") <
                f.get("spray_n_pray_cooldown")) {
              return;
            }
            // Stamped before the cast. The strike deals damage of its own, and if that leads back
            // into this hook the cooldown is already running and stops a chain of strikes. The
            // regular strike timer is not touched, so this strike comes on top of it.
            f.set("spray_n_pray_timestamp", MATCH_TIMER_SLOMO);
            trooper_cast_orbital_strike();
          });
          return Value();
        })}});
  const std::string bolt = keyword_variable("Laser Bolt");
  const std::string bolts = keyword_variable("Laser Bolts");
  class_relic_define(
      "r_hair_trigger", "Hair Trigger",
      engine::string("When the {0} deals {1}, he has a {variables|chance|percent} chance to fire a "
                     "{2} at a random enemy, dealing {3} for {variables|damage|percent} of his "
                     "{4}. All {5} have a {variables|bounce_chance|percent} chance to bounce to a "
                     "second target.",
                     trooper, keyword("Attack Damage"), bolt, keyword("Direct Damage"),
                     keyword_stat("damage"), bolts),
      "sp_relic_hair_trigger", {"gt_attack_damage", "gt_direct_damage", "damage"}, requirement,
      struct_create({{"chance", 0.3}, {"damage", 1.0}, {"bounce_chance", 0.5}}),
      {{"on_deal_damage_trooper", function_value([](const Value& self, Args args) {
          if (args.empty()) return Value();
          const Value vars = self["variables"];
          // With a 0.3 chance to fire and a 0.5 chance to bounce, 100 qualifying hits give about
          // 30 shots, of which about 15 reach a second enemy if one is alive.
          if (!random_roll(vars["chance"])) return Value();
          const Value info = args[0];
          // Only attack and cleave hits can set off a bolt; other damage dealt by the trooper ends
          // here.
          if (!damage_is_from_cleave(info) && !damage_is_from_attack(info)) return Value();
          with<o_combatant>(info["source"], [&](o_combatant& f) {
            const Value me = f.id.value();
            // He is both the caster and the firing point, and the amount comes from his damage at
            // this moment times the relic's 1.0.
            trooper_fire_laser(me, me, f.damage_realtime * vars["damage"], kRHairTrigger);
          });
          return Value();
        })}});
  const std::string troopers = keyword_dude("trooper", false, true);
  // Has no hook of its own: the strike checks for the relic and throw_grenades reads num_grenades.
  class_relic_define(
      "r_blaze_of_glory", "Blaze of Glory",
      engine::string("{0} now delivers {variables|num_grenades} Laser Grenades. Each Grenade fires "
                     "{variables|num_lasers} {1} at random enemies that deal {2} for "
                     "{variables|laser_damage|percent} of the {3} {4}.",
                     strike, bolts, keyword("Direct Damage"), troopers, keyword_stat("damage")),
      "sp_relic_blaze_of_glory", {"trooper", "gt_direct_damage", "damage"}, requirement,
      struct_create({{"num_grenades", 3}, {"num_lasers", 3}, {"laser_damage", 0.5}}));
  class_relic_define(
      "r_cloning_tank", "Cloning Tank",
      engine::string("When the {0} gets {1}, he calls in a replacement clone of himself, delivered "
                     "via {2}. {variables|cooldown} second {3}.",
                     trooper, keyword("Knocked Out"), strike, keyword("Cooldown")),
      "sp_relic_cloning_tank", {"trooper", "gt_knocked_out", "gt_cooldown"}, requirement,
      struct_create({{"cooldown", 10}}),
      {{"on_setup_trooper", function_value([](const Value&, Args args) {
          if (args.empty()) return Value();
          with(args[0], [](Instance& f) {
            // Makes the first knockout count at once instead of waiting out the 10 second
            // cooldown.
            f.set("cloning_tank_timestamp", -1000);
            f.set("cloning_tank_cooldown", relic_get_variables(kRCloningTank)["cooldown"]);
          });
          return Value();
        })},
       {"on_knockout_trooper", function_value([](const Value&, Args args) {
          if (args.empty()) return Value();
          with<o_combatant>(args[0], [](o_combatant& f) {
            if (MATCH_TIMER_SLOMO - f.get("cloning_tank_timestamp") <
                f.get("cloning_tank_cooldown")) {
              return;
            }
            // Skipped when he has hp again, for example because something else has already revived
            // him; the cooldown is then not spent.
            if (real_gt(f.record_hp(), 0)) return;
            f.set("cloning_tank_timestamp", MATCH_TIMER_SLOMO);
            // Spawned before the revival and the move, while he is still lying where he fell.
            eff_spawn_combatant_body(f.id.value());
            dude_revive(f.combatant_id, 1);
            gameplay_frame_increment_counter(kRCloningTank);
            scoreboard_save_increment_relic("trooper", kRCloningTank);
            // Comes after the revival, so the trooper who is set down at the impact point is
            // already back in the fight. This is a full strike with its damage and relic effects,
            // and it leaves the regular timer as it was.
            trooper_cast_orbital_strike(true);
          });
          return Value();
        })}});
}

}  // namespace skirmada

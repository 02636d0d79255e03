/*
 * Registers the zombie type and his relics as tables of callbacks, and defines the taunt and the
 * revival scene they call. The type's set-up hook copies the ability's numbers onto a fighter, and
 * the heal hook later rolls against that copy, so set-up has to run first. Relic callbacks read
 * their tuning from the relic's own "variables" struct, while state that differs from zombie to
 * zombie sits in fields on the fighter, written by a set-up hook and advanced by a step hook.
 * Plain stat bonuses take a separate path, through the stat templates.
 */
#include "src/zuvov/zombie_dude.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/area_damage.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_willing_flesh.h"
#include "src/combat/healing.h"
#include "src/combat/hit_effects.h"
#include "src/combat/o_combatant.h"
#include "src/combat/taunting.h"
#include "src/core/instances/instance_create.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/consumables/dude_revive.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics/relic_set_define.h"
#include "src/items/relics/relic_sets.h"
#include "src/settings/settings_interpret.h"
#include "src/text/glossary.h"
#include "src/zuvov/dude_body.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/undead_zuvov.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kZombie("zombie");

// Copies the Undead Hunger numbers onto the fighter under names with a "taunt_" prefix: "chance"
// becomes "taunt_chance". zombie_heal_received and zombie_taunt read these fields and not the
// synergy, so a field renamed here must be renamed there too.
Value zombie_setup(const Value& self, Args) {
  variable_instance_set(self, "taunt_chance", dude_synergy_get_variable_value(kZombie, "chance"));
  variable_instance_set(self, "taunt_duration",
                        dude_synergy_get_variable_value(kZombie, "duration"));
  variable_instance_set(self, "taunt_num_enemies",
                        dude_synergy_get_variable_value(kZombie, "num_enemies"));
  return Value();
}

// Rolls once per call, whatever the size of the heal. zombie_taunt takes no argument and looks up
// the current self, so this hook needs the healed zombie to be in scope as well as passed in.
Value zombie_heal_received(const Value& self, Args) {
  if (random_roll(variable_instance_get(self, "taunt_chance"))) zombie_taunt();
  return Value();
}

Value undead_hunger_ability() {
  // The {variables|...} marks name fields of the struct passed below, so the text follows a change
  // to those numbers. The single round of recovery is written out as "1" and has to be kept equal
  // to knockout_rounds in init_zombie_dude by hand.
  const std::string description = engine::string(
      "When he receives {0}, he has a {variables|chance|percent} chance to {1} "
      "{variables|num_enemies} nearby enemies for {variables|duration} seconds. {2} recover from "
      "being {3} after only {4} round.",
      keyword("Healing"), keyword("Taunt"), keyword_variable("Zombie Zarav"),
      keyword("Unconscious"), keyword_variable("1"));
  // The chance is a fraction: 0.15 is about one heal in seven. zombie_setup looks these three
  // fields up by name.
  return dude_synergy_literal(
      "Undead Hunger", description,
      array_of({Value("gt_heal"), Value("gt_taunt"), Value("gt_unconscious")}),
      struct_create({{"num_enemies", 3}, {"chance", 0.15}, {"duration", 3}}));
}

}  // namespace

void init_zombie_dude() {
  // The colour packs blue into the highest of its three bytes: 81 * 65536 + 189 * 256 + 190 =
  // 5356990. The two hooks at the end tie the type to the ability, one filling the fighter's taunt
  // fields and the other using them.
  const Value definition =
      struct_create({{"tags", "undead"},
                     {"roles", array_of({Value("aoe")})},
                     {"sprite", dude_body_sprite("zombie")},
                     {"icon", dude_icon_sprite("zombie")},
                     {"color", 5356990},  // red 190, green 189, blue 81
                     {"get_thrown_sound", "sfx_dude_zombie_thrown"},
                     {"recruit_sound", "sfx_dude_zombie_recruit"},
                     {"size", 1.0},
                     {"hpmax", 2.0},
                     {"attack_speed", 0.65},
                     {"dps", 1.0},
                     {"speed", 0.65},
                     {"knockout_rounds", 1},
                     {"synergies", array_of({undead_hunger_ability()})},
                     {"on_setup", function_value(zombie_setup)},
                     {"on_heal_received", function_value(zombie_heal_received)}});
  // The new object is not kept here, so registration rests on the constructor and the key given to
  // it. That key is the same kZombie by which the synergy and roster look-ups find the type.
  struct_new<DudeType>(kZombie, Value("Zombie Dude"), definition);
}

// Depends on the fields zombie_setup wrote. When self is not a combatant the call does nothing,
// and the hook that made it carries on as usual.
void zombie_taunt() {
  const o_combatant* zombie = self_instance_as<o_combatant>("zombie_taunt");
  if (!zombie) return;
  const Value self = zombie->id.value();
  taunt_enemies_in_range(800, variable_instance_get(self, "taunt_num_enemies"),
                         variable_instance_get(self, "taunt_duration"), true, true);
}

void init_zombie_relics() {
  const std::string zombie = keyword_dude(kZombie);
  const std::string zombies = keyword_dude(kZombie, true);
  // One requirements struct is handed to every relic below, so it should be treated as read-only
  // once built.
  const Value req = struct_create({{"dude_types", kZombie}});
  // Adds one of the relic's variables to a stat of the template in args[0]. The stat and the
  // variable are named separately because they can differ: Willing Flesh feeds "healing_surge"
  // from "heal_received". The callbacks capture this helper by copy, since they outlive this
  // function.
  auto stat_change = [](const Value& self, Args args, const char* stat, const char* variable) {
    if (!args.empty()) stat_template_stat_change(args[0], stat, self["variables"][variable]);
  };

  // Willing Flesh: one successful roll on a zombie's knock-out, once per 4 s for the relic,
  // brings back every unconscious zombie of the roster at full health.
  const NativeFunction willing_flesh_knockout = [](const Value& self, Args args) {
    const Value v = self["variables"];
    // The cooldown belongs to the relic and not to one zombie. With a timestamp of 10 and a
    // cooldown of 4, a knock-out at 13 is turned away without a roll, and one at 15 may roll.
    if (real_lt(real(MATCH_TIMER_SLOMO) - real(v["timestamp"]), real(v["cooldown"]))) {
      return undefined;
    }
    // A failed roll leaves the timestamp alone, so the next knock-out gets its own 1 in 20 chance
    // straight away.
    if (!random_roll(v["chance"])) return undefined;
    // Stamped before the revivals, so a knock-out set off while they run finds the cooldown
    // already started and cannot begin a second round of revivals.
    struct_set(v, "timestamp", MATCH_TIMER_SLOMO);
    const Value source = args.empty() ? Value(noone) : args[0];
    const Value restored = array_create(0);
    // Two states count as down: a dude already recorded as knocked out, revived by his id, and a
    // fighter whose health is at or below zero without that record, restored in place. Standing
    // zombies, and those with no fighter to restore, are passed over.
    for (const Value& id : array_items(dude_type_get_dude_ids(kZombie))) {
      bool revived = false;
      if (dude_is_knocked_out(id)) {
        scoreboard_save_increment_relic(kZombie, "willing_flesh");
        dude_revive(id, 1, source, "willing_flesh");
        revived = true;
      } else if (o_combatant* f = combatant_instance(combatant_get_instance(id));
                 f && real_le(f->record_hp(), 0)) {
        const Value fid = f->id.value();
        // Runs as the fallen zombie, who is both healer and healed. Health is restored before
        // alive_refresh so that the refresh works from the new value, and leftover knock-back and
        // stun are cleared so he does not get up still sliding or stunned.
        with(fid, [&] {
          scoreboard_save_increment_relic(kZombie, "willing_flesh");
          heal_percent(fid, fid, 1, "willing_flesh");
          f->alive_refresh();
          f->knock_speed = 0;
          f->stun_timer = 0;
          f->z_speed = 0.1 * real(GRAVITY);
        });
        revived = true;
      }
      // The instance is looked up again after the revival, so the list holds the one he has now
      // and not one from before it.
      if (revived) array_push(restored, combatant_get_instance(id));
    }
    willing_flesh_show_revival(restored);
    return undefined;
  };
  relic_set_define(
      "willing_flesh", "Willing Flesh",
      engine::string("The {0} gains {variables|heal_received|percent} {1}. When any {2} gets {3}, "
                     "there is a {variables|chance|percent} chance that all {4} {5} instantly "
                     "revive with full {6}. {variables|cooldown} second {7}.",
                     zombie, keyword_stat("healing_surge"), zombie, keyword("Knocked Out"),
                     keyword("Unconscious"), zombies, keyword("HP"), keyword("Global Cooldown")),
      relic_set_own_icon("willing_flesh"),
      {"gt_knocked_out", "gt_unconscious", "gt_hp", "gt_global_cooldown", "healing_surge"},
      {{"requirements", req}},
      struct_create({{"cooldown", 4}, {"chance", 0.05}, {"heal_received", 0.15}, {"timestamp", 0}}),
      {{"on_round_start", function_value([](const Value& self, Args) {
          // Puts the last use far in the past so the first knock-out of a round can roll. With a
          // timestamp of 0, a knock-out at 2 seconds would fail the 4 second cooldown; with -1000
          // the gap is 1002.
          struct_set(self["variables"], "timestamp", -1000);
          return undefined;
        })},
       {"on_stat_refresh_zombie", function_value([=](const Value& self, Args args) {
          stat_change(self, args, "healing_surge", "heal_received");
          return undefined;
        })},
       {"on_knockout_zombie", function_value(willing_flesh_knockout)}});

  // The key "talking_head" differs from the displayed name, and look-ups, the icon and saved
  // references need the key.
  relic_set_define("talking_head", "Shrunken Head",
                   engine::string("The {0} gains {variables|hpmax|percent} {1} and "
                                  "{variables|regeneration|percent} {2}.",
                                  zombie, keyword_stat("hpmax"), keyword_stat("regeneration")),
                   relic_set_own_icon("talking_head"), {"hpmax", "regeneration"},
                   {{"requirements", req}}, struct_create({{"hpmax", 0.2}, {"regeneration", 0.04}}),
                   {{"on_stat_refresh_zombie", function_value([=](const Value& self, Args args) {
                       stat_change(self, args, "hpmax", "hpmax");
                       stat_change(self, args, "regeneration", "regeneration");
                       return undefined;
                     })}});

  // Explosive Innards: a rare direct hit makes the zombie burst, knocking himself out and
  // striking every enemy within the radius for twice his maximum.
  const NativeFunction innards_take_damage = [](const Value& self, Args args) {
    if (args.empty()) return undefined;
    const Value hit = args[0];
    // Damage he deals to himself and indirect damage never reach the roll, so only a direct hit
    // from someone else can set off the burst.
    if (static_cast<bool>(hit["self_inflicted"]) || !static_cast<bool>(hit["direct_attack"])) {
      return undefined;
    }
    const Value v = self["variables"];
    // At 0.005 this is one qualifying hit in 200 on average.
    if (!random_roll(v["explosion_chance"])) return undefined;
    const double radius = real(v["damage_radius"]);
    const double modifier = real(v["damage_modifier"]);
    const Value me = hit["target"];
    o_combatant* z = combatant_instance(me);
    if (!z) return undefined;
    with(me, [&] {
      // Health and the alive flag drop before the blast, so anything that reacts to the blast
      // finds him already down.
      combatant_hp_set_percent(z->combatant_struct, 0);
      z->alive = false;
      eff_spawn_explosion(z->x, z->y, z->z + z->height * 0.5, 1, 834876);
      throw_everyone_in_radius(z->x, z->y, radius);
      // The damage comes from his maximum and not from the health he had left, which is zero by
      // now: a maximum of 200 with a modifier of 2 gives 400.
      deal_aoe_damage(me, real(z->stats["hpmax"]) * modifier, z->x, z->y, radius, -1, undefined,
                      "explosive_innards", undefined, false);
      combatant_sound_play("sfx_combat_zombie_explode");
      gameplay_frame_increment_counter("explosive_innards");
      z->get_knocked_out();
      // The state is read again because a knock-out can trigger Willing Flesh, which may already
      // have him back at full health. Removing the body without this test would take it from a
      // zombie who is up again.
      if (dude_is_knocked_out(z->combatant_id) && real_le(z->record_hp(), 0)) {
        // The knock-out laid his body down where he fell; the burst leaves nothing of it.
        z->explode();
        dude_body_despawn(z->combatant_id);
      }
    });
    return undefined;
  };
  relic_set_define(
      "explosive_innards", "Explosive Innards",
      engine::string("When the {0} takes {1}, he has a {variables|explosion_chance|percent} chance "
                     "to explode, dealing damage to surrounding enemies equal to "
                     "{variables|damage_modifier|percent} of his {2}. This explosion {3} the {4}.",
                     zombie, keyword("Direct Damage"), keyword_stat("hpmax"), keyword("Knocks Out"),
                     zombie),
      relic_set_own_icon("explosive_innards"), {"gt_direct_damage", "gt_knocked_out", "hpmax"},
      {{"requirements", req}},
      struct_create({{"explosion_chance", 0.005}, {"damage_modifier", 2}, {"damage_radius", 400}}),
      {{"on_take_damage_zombie", function_value(innards_take_damage)}});

  relic_set_define(
      "tattered_shoes", "Tattered Shoes",
      engine::string("All Zarav gain {variables|move_speed_bonus|percent} {0} and "
                     "{variables|hpmax_bonus|percent} {1} for each {2} on your {3}. This effect "
                     "stacks up to {variables|stack_max} times.",
                     keyword_stat("speed"), keyword_stat("hpmax"), zombie, keyword("Team")),
      relic_set_own_icon("tattered_shoes"), {"gt_team", "speed", "hpmax"}, {{"requirements", req}},
      struct_create({{"move_speed_bonus", 0.05}, {"hpmax_bonus", 0.02}, {"stack_max", 5}}),
      {{"on_stat_push", function_value([](const Value& self, Args) {
          const Value v = self["variables"];
          // The cap applies to the count, before either bonus is worked out. Seven zombies count
          // as five, giving 5 * 0.05 = 0.25 speed and 5 * 0.02 = 0.1 maximum health; with no
          // zombies both changes are zero. zuvov_recalculate_stats emits this callback after it
          // has recalculated the templates, so the bonus lands on fresh values.
          const double n =
              std::min(real(roster_get_num_zuvov_of_type(kZombie)), real(v["stack_max"]));
          stat_templates_change_all_zuvov("speed", real(v["move_speed_bonus"]) * n);
          stat_templates_change_all_zuvov("hpmax", real(v["hpmax_bonus"]) * n);
          return undefined;
        })}});

  // Loose Tooth: each zombie's "r_old_tooth" stacks follow the other living zombies within the
  // radius, refreshed once a second per zombie from a random phase.
  relic_set_define(
      "r_old_tooth", "Loose Tooth",
      engine::string("The {0} gains {variables|damage_bonus|percent} {1} and "
                     "{variables|healing_surge|percent} {2} for every nearby {3} during battle. "
                     "This effect stacks up to {variables|stack_max} times.",
                     zombie, keyword_stat("damage"), keyword_stat("healing_surge"), zombie),
      relic_set_own_icon("r_old_tooth"), {"damage", "healing_surge"}, {{"requirements", req}},
      struct_create({{"damage_bonus", 0.2},
                     {"healing_surge", 0.02},
                     {"radius", 500},
                     {"stack_max", 5},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value([](const Value& self, Args) {
          // The buff is rebuilt from the relic's current numbers at the start of each round, and
          // until the first one "buff_struct" is an empty struct.
          const Value v = self["variables"];
          struct_set(
              v, "buff_struct",
              struct_create({{"id", "r_old_tooth"},
                             {"duration", 0},
                             {"stacks", 1},
                             {"stack_max", v["stack_max"]},
                             {"stats", struct_create({{"damage", v["damage_bonus"]},
                                                      {"visual_scale_modifier", 0.05},
                                                      {"healing_surge", v["healing_surge"]}})}}));
          return undefined;
        })},
       {"on_setup_zombie", function_value([](const Value& self, Args args) {
          if (args.empty()) return undefined;
          // A random start within the second spreads the zombies' refreshes over different steps,
          // so a large group does not search for neighbours all at once.
          variable_instance_set(args[0], "old_tooth_timer", random(1));
          // The fighter carries the relic's variables because zombie_refresh_loose_tooth is called
          // with the fighter alone.
          variable_instance_set(args[0], "old_tooth_variables", self["variables"]);
          return undefined;
        })},
       {"on_combat_start", function_value([](const Value&, Args) {
          // Gives the stacks at once, where the step timer could take up to a second. A roster
          // zombie without an instance is skipped.
          for (const Value& id : array_items(dude_type_get_dude_ids(kZombie))) {
            const Value fighter = combatant_get_instance(id);
            if (instance_exists(fighter)) {
              with(fighter, [&] { zombie_refresh_loose_tooth(fighter); });
            }
          }
          return undefined;
        })},
       {"on_step_zombie", function_value([](const Value&, Args args) {
          if (args.empty()) return undefined;
          const Value me = args[0];
          with(me, [&] {
            double timer = real(variable_instance_get(me, "old_tooth_timer")) - real(SLOMO_SECONDS);
            if (real_le(timer, 0)) {
              // Adding a second, and not setting the timer to one, keeps the overshoot: 0.01 less
              // a step of 0.03 is -0.02, which becomes 0.98, so the refreshes hold their average
              // pace.
              timer += 1;
              variable_instance_set(me, "old_tooth_timer", timer);
              zombie_refresh_loose_tooth(me);
            } else {
              variable_instance_set(me, "old_tooth_timer", timer);
            }
          });
          return undefined;
        })}});

  relic_set_define("r_old_jacket", "Old Jacket",
                   engine::string("The {0} gains {variables|hpmax_bonus|percent} {1} and "
                                  "{variables|healing_surge|percent} {2}.",
                                  zombie, keyword_stat("hpmax"), keyword_stat("healing_surge")),
                   relic_set_icon("r_old_jacket", "sp_relic_old_jacket"),
                   {"healing_surge", "hpmax"}, {{"requirements", req}},
                   struct_create({{"hpmax_bonus", 0.2}, {"healing_surge", 0.3}}),
                   {{"on_stat_refresh_zombie", function_value([=](const Value& self, Args args) {
                       stat_change(self, args, "healing_surge", "healing_surge");
                       // The variable is "hpmax_bonus" but the stat is "hpmax"; the description
                       // above uses the variable's name, so the two must be renamed together.
                       stat_change(self, args, "hpmax", "hpmax_bonus");
                       return undefined;
                     })}});

  // Expired Skin Cream: healing a zombie receives is stored doubled and released every tenth of
  // a second, split among at most five enemies within the radius.
  relic_set_define(
      "expired_skin_cream", "Expired Skin Cream",
      engine::string("When a {0} receives {1}, he damages surrounding enemies for "
                     "{variables|multiplier|percent} of the {2} received, evenly split among them.",
                     zombie, keyword("Healing"), keyword("Healing")),
      relic_set_icon("expired_skin_cream", "sp_relic_expired_skin_cream"), {"gt_heal"},
      {{"requirements", req}}, struct_create({{"radius", 300}, {"multiplier", 2}}),
      {{"on_setup_zombie", function_value([](const Value&, Args args) {
          if (args.empty()) return undefined;
          // The store has to exist before the first heal or step, as both read it before writing
          // it.
          variable_instance_set(args[0], "skin_cream_damage", 0);
          variable_instance_set(args[0], "skin_cream_interval", 0.1);
          variable_instance_set(args[0], "skin_cream_timer", random(0.1));
          return undefined;
        })},
       {"on_heal_received_zombie", function_value([](const Value& self, Args args) {
          if (args.empty()) return undefined;
          const Value target = args[0]["target"];
          if (!instance_exists(target)) return undefined;
          // With the multiplier at 2, a heal of 30 adds 60 to the store. Nothing is dealt here:
          // heals between two releases add up, and the step hook pays them out as one strike.
          const double add = real(args[0]["amount"]) * real(self["variables"]["multiplier"]);
          with(target, [&] {
            variable_instance_set(target, "skin_cream_damage",
                                  real(variable_instance_get(target, "skin_cream_damage")) + add);
          });
          return undefined;
        })},
       {"on_step_zombie", function_value([](const Value& self, Args args) {
          if (args.empty()) return undefined;
          const Value me = args[0];
          const o_combatant* z = combatant_instance(me);
          if (!z) return undefined;
          with(me, [&] {
            double timer =
                real(variable_instance_get(me, "skin_cream_timer")) - real(SLOMO_SECONDS);
            if (real_le(timer, 0)) {
              // The timer runs on whether or not anything is stored, and carries its overshoot
              // into the next interval.
              timer += real(variable_instance_get(me, "skin_cream_interval"));
              const double stored = real(variable_instance_get(me, "skin_cream_damage"));
              if (real_gt(stored, 0)) {
                // The whole store goes out in one strike: 60 shared by three enemies is 20 each.
                deal_aoe_damage(me, stored, z->x, z->y, self["variables"]["radius"], -1, undefined,
                                "expired_skin_cream", undefined, true, 5);
                // Emptied even when no enemy stood within the radius, so healing is not saved up
                // for a later target.
                variable_instance_set(me, "skin_cream_damage", 0);
              }
            }
            variable_instance_set(me, "skin_cream_timer", timer);
          });
          return undefined;
        })}});
}

void willing_flesh_show_revival(const Value& restored) {
  const int n = static_cast<int>(array_length(restored));
  // An empty list ends here, so a successful roll that restored nobody plays no sound and leaves
  // the view alone.
  if (n == 0) return;
  for (int i = 0; i < n; ++i) {
    const Value fighter = array_get(restored, i);
    // An instance that has gone gets no ghost, but the sound and the view effect still follow,
    // since they depend on the list's length.
    if (!instance_exists(fighter)) continue;
    with(fighter, [&] {
      const Instance* f = instance_get(fighter);
      const double lift = real(variable_instance_get(fighter, "z"));
      const double height = real(variable_instance_get(fighter, "height"));
      // Upward is negative y, so the lift off the ground and half the body height are subtracted:
      // y 300, z 20 and height 60 put the ghost at 250.
      const Value ghost =
          instance_create(f->x, f->y - lift - height * 0.5, eff_willing_flesh_ghost_object());
      // Set after creation, so the ghost's own creation code cannot rely on having its target.
      variable_instance_set(ghost, "instance_target", fighter);
    });
  }
  sonavel_play("sfx_willing_flesh_begin", COMBAT_SOUND_SETTING_MODIFIER);
  // Made once per revival and not once per zombie, after the ghosts are in place.
  instance_create(0, 0, eff_willing_flesh_object());
}

}  // namespace skirmada

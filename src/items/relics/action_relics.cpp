// The action family's relics: first the class relic sets (pirate, explorer, western, agent,
// hacker, cave, assassin, in that order), then its eight family relics. The round-end reward
// roll reads the Vault's chance, and the nuclear-code game keeps its whole state in the Nuclear
// Codes' variables.

#include <cmath>
#include <string>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/assets/stand_ins.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/economy.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/battle/victory_cash_bonus.h"
#include "src/combat/area_damage.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/global_buffs.h"
#include "src/combat/nuclear_codes.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/camera.h"
#include "src/graphics/sprite_functions.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_set_define.h"
#include "src/items/relics/relic_sets.h"
#include "src/ranch/promoter.h"
#include "src/run/run_stats.h"
#include "src/startup/game_globals.h"
#include "src/text/glossary.h"
#include "src/zuvov/agent.h"
#include "src/zuvov/assassin.h"
#include "src/zuvov/cave.h"
#include "src/zuvov/class_relic_sets.h"
#include "src/zuvov/explorer_dude.h"
#include "src/zuvov/hacker.h"
#include "src/zuvov/pirate.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/western.h"

namespace skirmada {

using namespace engine;

namespace {

// In this hook, as in the others here that read tuning, self is the relic's effects record, so its
// variables are the tuning record given to relic_set_define in init_action_relics. The event's
// data comes in args, and a call without any is ignored.
Value parrot_taunt(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  const Value factor = self["variables"]["damage"];
  // The blow is dealt in the taunter's name and scaled from his damage_realtime at this moment,
  // not from a figure stored earlier. With 40 damage and the factor 0.5, deal_damage is handed 20.
  with<o_combatant>(info["taunter"], [&](o_combatant& taunter) {
    deal_damage(info["taunted"], taunter.id.value(), taunter.damage_realtime * factor, -1, "",
                "r_parrot", false, undefined, undefined, undefined, undefined);
  });
  return undefined;
}

// The argument is the stat template being refreshed. The tuning key crit feeds the stat
// crit_chance, so the two names differ, and the relic's description reads the tuning key, not the
// stat.
Value arsenal_stat_refresh(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  stat_template_stat_change(args[0], "crit_chance", vars["crit"]);
  stat_template_stat_change(args[0], "crit_damage", vars["crit_damage"]);
  return undefined;
}

// Pays out a Vault bonus that has already been won. No chance is rolled here: the hook only looks
// at the vault entry of ROUND_END_REWARDS, which has to be settled before the victory hooks run.
// During a promoter fight it leaves before reading that entry.
Value vault_victory(const Value& self, Args) {
  if (static_cast<bool>(PROMOTER_FIGHTING)) return undefined;
  const Value flag = struct_get(ROUND_END_REWARDS, "vault");
  if (!static_cast<bool>(flag)) return undefined;
  // The week's payout is only the fallback. When there is a current matchup, its own payout
  // replaces this figure.
  double payout = matchup_get_payout(WEEK, undefined);
  if (!CURRENT_MATCHUP.is_undefined()) payout = real(CURRENT_MATCHUP["payout"]);
  // Rounding up keeps the bonus a whole number and never below the exact share: a payout of 75
  // with a bonus of 0.5 gives 37.5, paid as 38. With the defined bonus of 1, a whole payout is
  // paid a second time.
  const double bonus = std::ceil(real(self["variables"]["bonus"]) * payout);
  // The run statistic, the cash and the victory bonus line all take this same rounded number,
  // which keeps them in agreement. Adjust the amount before this point, not in one of the three
  // calls.
  run_stat_increment("vault_earnings", bonus);
  CASH = CASH + bonus;
  victory_cash_bonus_increment("r_vault", relic_get_icon("r_vault"), bonus);
  return undefined;
}

// Copies the tuning onto the dude, where ticking_clock_step reads it back under the same names.
// Without this setup the step would have no timer to count down. The values are copied once, so a
// later change to the variables does not reach a dude who is already set up.
Value ticking_clock_setup(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  with(args[0], [&](Instance& dude) {
    dude.set("ticking_clock_maxcool", vars["interval"]);
    dude.set("ticking_clock_damage", vars["damage"]);
    dude.set("ticking_clock_chance", vars["chance"]);
    // At an interval of 5 the first countdown lasts between 4.9 and 5.1 seconds. This spreads the
    // rolls of dudes who are set up together, and since they all add the same interval afterwards,
    // the offset stays.
    dude.set("ticking_clock_cooldown", vars["interval"] + random_range(-0.1, 0.1));
  });
  return undefined;
}

// Runs on every dude fighter every frame: the names are hashed once.
Value ticking_clock_step(const Value&, Args args) {
  if (args.empty()) return undefined;
  static const int32_t cooldown_hash = variable_get_hash("ticking_clock_cooldown");
  static const int32_t maxcool_hash = variable_get_hash("ticking_clock_maxcool");
  static const int32_t chance_hash = variable_get_hash("ticking_clock_chance");
  with<o_combatant>(args[0], [&](o_combatant& dude) {
    // Temporary dudes leave before their timer is read, so they neither count down nor set off
    // bombs.
    if (dude.temporary) return;
    double cooldown = real(dude.get(cooldown_hash)) - real(SLOMO_SECONDS);
    const bool due = real_le(cooldown, 0);
    // The interval is added, not assigned, so the overshoot carries over: a cooldown of -0.02
    // becomes 4.98 and long frames do not slow the rhythm. It is added at most once a frame, which
    // also limits the dude to one roll a frame.
    if (due) cooldown += real(dude.get(maxcool_hash));
    dude.set(cooldown_hash, cooldown);
    // The new cooldown is already stored, so a failed roll costs the whole interval. A chance of
    // 0.2 every 5 seconds comes to one bomb in 25 seconds on average.
    if (!due || !random_roll(dude.get(chance_hash))) return;
    gameplay_frame_flash("r_ticking_clock");
    combatant_sound_play(Value("sfx_combat_zombie_explode"));
    eff_spawn_explosion(dude.x, dude.y, dude.z + dude.height * 0.5, 1, 3333375, false, 0);
    camera_shake(0.5);
    // The damage is scaled from the dude's current DPS: 100 DPS times 5 makes a bomb of 500. With
    // one bomb in 25 seconds on average, that is worth about 20 damage a second.
    deal_aoe_damage(dude.id.value(), dude.dps_realtime * dude.get("ticking_clock_damage"), dude.x,
                    dude.y, 500, -1, "", "r_ticking_clock", undefined, true, 15, undefined,
                    undefined, undefined);
  });
  return undefined;
}

// Builds the buff record from the tuning values, and plot_armor_take_damage applies this one
// record to any dude who qualifies. Until this has run, buff_struct is the empty struct from the
// definition, so the round start has to come before the first hit.
Value plot_armor_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "r_plot_armor"},
                          {"duration", vars["duration"]},
                          {"stack_max", 1},
                          {"stats", struct_create({{"toughness", vars["toughness"]},
                                                   {"damage", vars["damage"]},
                                                   {"visual_scale_modifier", 0.5}})}}));
  return undefined;
}

// The flag lives on the dude, not in the relic's variables, so each dude has his own single use.
// Clearing it here is what makes him eligible.
Value plot_armor_setup(const Value&, Args args) {
  if (!args.empty()) with(args[0], [](Instance& dude) { dude.set("plot_armor_used", false); });
  return undefined;
}

// A killing blow is turned away first, so the relic does not rescue a dude from the hit that fells
// him. The roll comes next, and at a chance of 0.005 about one hit in 200 passes it.
Value plot_armor_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  if (static_cast<bool>(info["killing_blow"])) return undefined;
  const Value vars = self["variables"];
  if (!random_roll(vars["chance"])) return undefined;
  with<o_combatant>(info["target"], [&](o_combatant& dude) {
    // This test comes after the roll, so a lucky roll for a dude who has used his turn or has no
    // health left is spent without effect.
    if (static_cast<bool>(dude.get("plot_armor_used")) || real_le(dude.record_hp(), 0)) return;
    // The flag stays set when the two-second buff ends, so later hits cannot start it again.
    dude.set("plot_armor_used", true);
    buff_apply(dude.combatant_id, vars["buff_struct"]);
    gameplay_frame_increment_counter("r_plot_armor");
  });
  return undefined;
}

// Sets up the decay in whole percent points: 0.15 gives a counter of 15, and 0.05 gives an end
// value of 5. The combat start and step hooks both work from the values stored here, so this has
// to run before them.
Value trench_coat_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  // Starting at 1 rather than 0 means a full second of counted time passes before the first point
  // is lost.
  vars.set("cooldown", 1);
  vars.set("counter", 100 * vars["toughness_start"]);
  vars.set("counter_end", 100 * vars["toughness_end"]);
  // The buff starts with 0.15 / 0.01 = 15 stacks of 0.01 toughness each, together the full 0.15.
  // The tiny amount added before the floor protects against a quotient that lands just under a
  // whole number, which would otherwise cost a stack.
  vars.set(
      "buff_struct",
      struct_create(
          {{"id", "r_trench_coat"},
           {"duration", 0},
           {"stack_max", 0},
           {"stacks", std::floor(real(vars["toughness_start"]) / real(vars["decay"]) + 0.00001)},
           {"global_type", "dude"},
           {"stats", struct_create({{"toughness", vars["decay"]}})}}));
  return undefined;
}

// Applies the record as a global buff and shows its starting counter. From here on
// trench_coat_step changes only the stack count of that same record.
Value trench_coat_combat_start(const Value& self, Args) {
  const Value vars = self["variables"];
  global_buff_apply(vars["buff_struct"]);
  gameplay_frame_set_counter("r_trench_coat", vars["counter"]);
  gameplay_frame_flash("r_trench_coat");
  return undefined;
}

// Takes off one point a second while the counter is above its end value. From 15 down to 5 that
// makes ten ticks, about ten seconds, after which the first check ends each call and the remaining
// bonus stays.
Value trench_coat_step(const Value& self, Args) {
  const Value vars = self["variables"];
  if (!real_gt(real(vars["counter"]), real(vars["counter_end"]))) return undefined;
  vars.set("cooldown", vars["cooldown"] - SLOMO_SECONDS);
  if (!real_le(real(vars["cooldown"]), 0)) return undefined;
  // Adding the second back instead of resetting to 1 keeps the part of the frame that ran over, so
  // ten ticks still take about ten seconds at an uneven frame rate.
  vars.set("cooldown", vars["cooldown"] + 1);
  vars.set("counter", vars["counter"] - 1);
  gameplay_frame_set_counter("r_trench_coat", vars["counter"]);
  gameplay_frame_flash("r_trench_coat");
  // The counter serves directly as the stack count. The two agree because one stack is worth 0.01,
  // a single percent: at a counter of 12 the buff holds 12 stacks, or 0.12 toughness.
  global_buff_set_stacks(vars["buff_struct"], vars["counter"]);
  return undefined;
}

// Rebuilds the buff from the tuning values for bullet_time_thrown to apply. The throw_resistance
// of 1 is fixed here, not in the variables, and the description does not mention it.
Value bullet_time_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "r_bullet_time"},
                          {"duration", vars["duration"]},
                          {"stack_max", 1},
                          {"stats", struct_create({{"evasion", vars["evasion"]},
                                                   {"crit_chance", vars["crit_chance"]},
                                                   {"throw_resistance", 1}})}}));
  return undefined;
}

// The roll is made first, then the dude is checked: one with no health left keeps his flight and
// gets no buff. Unlike Plot Armor there is no used flag, so each throw can trigger it again.
Value bullet_time_thrown(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  if (!random_roll(vars["chance"])) return undefined;
  with<o_combatant>(args[0], [&](o_combatant& dude) {
    if (real_le(dude.record_hp(), 0)) return;
    // All four values have to be cleared together. Height without its speed, or the knock without
    // the stun, would leave him on the ground but still moving or unable to act.
    dude.knock_speed = 0;
    dude.stun_timer = 0;
    dude.z = 0;
    dude.z_speed = 0;
    buff_apply(dude.combatant_id, vars["buff_struct"]);
    gameplay_frame_flash("r_bullet_time");
  });
  return undefined;
}

Value nuclear_codes_round_start(const Value&, Args) {
  nuclear_codes_reset();
  return undefined;
}

Value nuclear_codes_stat_refresh(const Value& self, Args args) {
  if (!args.empty()) {
    stat_template_stat_change(args[0], "attack_speed", self["variables"]["attack_speed"]);
  }
  return undefined;
}

// Temporary summons never guess.
Value nuclear_codes_attack(const Value&, Args args) {
  if (args.empty()) return undefined;
  // A null result means the value names no fighter, and that case ends here like a temporary one,
  // without a guess.
  if (const o_combatant* dude = combatant_instance(args[0]); dude && !dude->temporary) {
    dude_guess_nuclear_code(args[0]);
  }
  return undefined;
}

Value nuclear_codes_step(const Value& self, Args) {
  // The cast gives null when the variables are not a NuclearCodeVariables record. Defining the
  // relic with a plain struct would therefore stop these updates without any error.
  if (NuclearCodeVariables* v = struct_cast<NuclearCodeVariables>(self["variables"])) v->update();
  return undefined;
}

}  // namespace

// RELIC_IDS keeps definition order, so the order of the calls here decides where each relic stands
// in it. Moving a definition changes that order for everything that walks the list.
void init_action_relics() {
  init_pirate_relics();
  init_explorer_relics();
  init_western_relics();
  init_agent_relics();
  init_hacker_relics();
  init_cave_relics();
  init_assassin_relics();
  // This one requirement value is passed to all eight family relics below, so a change to it
  // applies to the whole group.
  const Value action = relic_set_family_requirement("action");
  // The Ticking Clock and the Bullet Time fall back on the same picture, the clock's stand-in.
  const Value timer_icon = asset_get_index(assets_relic_fallback_name("r_ticking_clock"));
  // The numbered places in a description are filled once, here, with keywords. The places starting
  // with variables are filled from the tuning record when relic_get_description is asked, so the
  // text follows the numbers.
  relic_set_define("r_parrot", "Belligerent Parrot",
                   engine::string("When a Dude {0}, he damages the enemy for "
                                  "{variables|damage|percent} of his {1}.",
                                  keyword("Taunts"), keyword_stat("damage")),
                   relic_set_icon("r_parrot", "sp_relic_belligerent_parrot"),
                   {"gt_taunt", "damage"}, {{"requirements", action}},
                   struct_create({{"damage", 0.5}}),
                   {{"on_taunt_dude", function_value(parrot_taunt)}});
  relic_set_define("r_arsenal", "Arsenal",
                   engine::string("All Zarav gain {variables|crit|percent} {0} and "
                                  "{variables|crit_damage|percent} {1}.",
                                  keyword_stat("crit_chance"), keyword_stat("crit_damage")),
                   relic_set_icon("r_arsenal", "sp_relic_arsenal"), {"crit_chance", "crit_damage"},
                   {{"requirements", action}},
                   struct_create({{"crit", 0.05}, {"crit_damage", 0.2}}),
                   {{"on_stat_refresh", function_value(arsenal_stat_refresh)}});
  // The victory hook reads only the bonus; changing the chance here has no effect on the amount
  // paid.
  relic_set_define("r_vault", "Vault",
                   "Grants a {variables|chance|percent} chance to earn a "
                   "{variables|bonus|percent} increased payout after winning a battle.",
                   relic_set_icon("r_vault", "sp_relic_vault"), {}, {{"requirements", action}},
                   struct_create({{"chance", 0.15}, {"bonus", 1}}),
                   {{"on_victory_start", function_value(vault_victory)}}, true);
  relic_set_define(
      "r_ticking_clock", "Ticking Clock",
      engine::string("Every {variables|interval} seconds, each {0} has a "
                     "{variables|chance|percent} chance to set off a bomb at his location, "
                     "damaging nearby enemies for {variables|damage|percent} of his {1}, evenly "
                     "split among them.",
                     keyword("Roster Dude"), keyword_stat("dps")),
      sprite_fallback("sp_relic_ticking_clock", timer_icon), {"gt_roster_dude", "dps"},
      {{"requirements", action}}, struct_create({{"interval", 5}, {"chance", 0.2}, {"damage", 5}}),
      {{"on_setup_dude", function_value(ticking_clock_setup)},
       {"on_step_dude", function_value(ticking_clock_step)}});
  // The buff_struct entry starts empty and is replaced by plot_armor_round_start. The description
  // reads the tuning values beside it, not the buff.
  relic_set_define(
      "r_plot_armor", "Plot Armor",
      engine::string("When a Dude takes damage, he has a {variables|chance|percent} chance to "
                     "gain {variables|damage|percent} {0} and {variables|toughness|percent} {1} "
                     "for {variables|duration} seconds. Once per battle {2}.",
                     keyword_stat("damage"), keyword_stat("toughness"), keyword("Cooldown")),
      relic_set_icon("r_plot_armor", "sp_relic_plot_armor"), {"gt_cooldown", "toughness", "damage"},
      {{"requirements", action}},
      struct_create({{"chance", 0.005},
                     {"damage", 0.5},
                     {"toughness", 0.9},
                     {"duration", 2},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(plot_armor_round_start)},
       {"on_setup_dude", function_value(plot_armor_setup)},
       {"on_dude_take_damage", function_value(plot_armor_take_damage)}});
  // The counters and the cooldown are working state kept beside the tuning values. Their zeros are
  // never played with, since trench_coat_round_start overwrites them.
  relic_set_define(
      "r_trench_coat", "Trench Coat",
      engine::string("All Zarav gain {variables|toughness_start|percent} {0} when battle starts. "
                     "This bonus decays by {variables|decay|percent} each second, stopping when "
                     "it reaches {variables|toughness_end|percent}.",
                     keyword_stat("toughness")),
      relic_set_icon("r_trench_coat", "sp_relic_trench_coat"), {"toughness"},
      {{"requirements", action}},
      struct_create({{"toughness_start", 0.15},
                     {"decay", 0.01},
                     {"toughness_end", 0.05},
                     {"counter", 0},
                     {"counter_end", 0},
                     {"cooldown", 0},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(trench_coat_round_start)},
       {"on_combat_start", function_value(trench_coat_combat_start)},
       {"on_gameplay_step", function_value(trench_coat_step)}});
  // The variables are a typed record instead of a plain struct, so nuclear_codes_step can call its
  // update while the stat hook and the description still read its members by name.
  relic_set_define(
      "r_nuclear_codes", "Nuclear Codes",
      engine::string("All Zarav gain {variables|attack_speed|percent} {0}. When a {1} {2}, he "
                     "guesses the next number in the Nuclear Code. When all numbers are correct, "
                     "all enemies take {variables|damage|} damage.",
                     keyword_stat("attack_speed"), keyword("Roster Dude"),
                     keyword_variable("Attacks")),
      relic_set_icon("r_nuclear_codes", "sp_relic_nuclear_codes"),
      {"gt_roster_dude", "attack_speed"}, {{"requirements", action}},
      Value(struct_new<NuclearCodeVariables>()),
      {{"on_round_start", function_value(nuclear_codes_round_start)},
       {"on_stat_refresh", function_value(nuclear_codes_stat_refresh)},
       {"on_attack_dude", function_value(nuclear_codes_attack)},
       {"on_gameplay_step", function_value(nuclear_codes_step)}});
  relic_set_define(
      "r_bullet_time", "Bullet Time",
      engine::string("When a Dude gets {0}, he has a {variables|chance|percent} chance to plant "
                     "his feet and land instantly, then gain {variables|evasion|percent} {1} and "
                     "{variables|crit_chance|percent} {2} for {variables|duration} seconds.",
                     keyword("Thrown"), keyword_stat("evasion"), keyword_stat("crit_chance")),
      sprite_fallback("sp_relic_bullet_time", timer_icon), {"gt_thrown", "evasion", "crit_chance"},
      {{"requirements", action}},
      struct_create({{"chance", 0.5},
                     {"evasion", 0.3},
                     {"crit_chance", 0.1},
                     {"duration", 2},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(bullet_time_round_start)},
       {"on_thrown_dude", function_value(bullet_time_thrown)}});
}
}  // namespace skirmada

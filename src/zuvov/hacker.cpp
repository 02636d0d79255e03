/*
 * Registers the hacker and his relics and moves exploits from a shared timer to a dude's strike.
 * Seconds enter through exploit_timer_increment; a full timer starts a generation, which passes
 * through gain_exploits, and exploit_use later turns the held count into damage. Exfiltrate.exe,
 * DDOS and Script Kitty do their main work inside those two functions, which ask relic_owned and
 * read the relic's variables. These variables are shared state: round-start hooks store buff
 * structs in them, and those must be in place before a strike or a rescue applies them.
 */
#include "src/zuvov/hacker.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/hit_effects.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// The key under which the type is registered, compared with a combatant's type and passed as the
// source of scores and shields.
const Value kHacker("hacker");

// The interval and damage are read from the globals when this runs, so a change to either global
// has to come before init_hacker_dude to show in the text. With the defaults the interval is 4 and
// the damage 0.25 * 4 = 1, a full second's dps per exploit.
Value exploit_ability() {
  return struct_create(
      {{"name", "Exploit"},
       {"glossary", array_of({Value("gt_direct_damage"), Value("dps")})},
       {"variables", struct_create({{"interval", EXPLOIT_MAXTIME}, {"damage", EXPLOIT_DAMAGE}})},
       {"description",
        engine::string(Value("Every {variables|interval} seconds, each {0} gains an Exploit. When "
                             "a Dude {1}, his Exploits are consumed to deal "
                             "{variables|damage|percent} of his {2} each, combined into one {3} "
                             "strike."),
                       Value(keyword_variable("Hacker Dude")), Value(keyword_variable("Attacks")),
                       Value(keyword_stat("dps")), Value(keyword("Direct Damage")))}});
}

// ---- The hacker's relics -------------------------------------------------------------------

void hacker_relic(const char* id, const char* name, const std::string& description,
                  const char* icon_sprite, std::initializer_list<Value> glossary,
                  const Value& variables, ClassRelicHooks hooks) {
  // The one place that ties a relic to the hacker class; the relics below differ in their text,
  // variables and hooks.
  class_relic_define(id, name, description, icon_sprite, glossary,
                     class_relic_requirements("hacker"), variables, hooks);
}

// A stat-refresh hook adding each named variable to the stat of the same name, in order.
Value stat_bonus(std::initializer_list<const char*> stats) {
  // The names are copied into strings that the closure owns, because the initializer list's array
  // ends with the call while the hook runs much later.
  std::vector<std::string> ids(stats.begin(), stats.end());
  return function_value([ids](const Value& self, Args args) {
    if (args.empty()) return undefined;
    for (const std::string& stat : ids) {
      // One name serves as both the stat and the key in the relic's variables, so a relic using
      // this hook must spell its variable exactly like the stat.
      stat_template_stat_change(args[0], stat, self["variables"][stat]);
    }
    return undefined;
  });
}

// The chance is rolled only for a direct attack, so other damage uses up no roll. The exploit goes
// to a randomly picked dude, who need not be a hacker.
Value fork_bomb_hit(const Value& self, Args args) {
  if (args.empty() || !static_cast<bool>(args[0]["direct_attack"])) return undefined;
  if (!random_roll(self["variables"]["chance"])) return undefined;
  // The pick may yield nobody; the lookup then gives null and the successful roll has no effect.
  if (o_combatant* d = combatant_instance(get_random_conscious_dude_instance(false))) {
    gain_exploits(*d);
  }
  return undefined;
}

// Only a hit that is both a crit and a direct attack counts. There is no chance roll.
Value red_team_hit(const Value& self, Args args) {
  if (args.empty() || !static_cast<bool>(args[0]["crit"]) ||
      !static_cast<bool>(args[0]["direct_attack"])) {
    return undefined;
  }
  // Progress is a share of the interval turned into seconds: 0.03 * 4 adds 0.12 seconds. Going
  // through exploit_timer_increment means a crit that fills the timer starts a generation at once.
  exploit_timer_increment(real(self["variables"]["progress"]) * real(EXPLOIT_MAXTIME));
  gameplay_frame_flash("r_red_team");
  return undefined;
}

// The flag sits on the combatant and is written at setup, while the relic's stat bonuses come
// through the separate stat-refresh hook.
Value firewall_setup(const Value&, Args args) {
  if (o_combatant* h = args.empty() ? nullptr : combatant_instance(args[0])) h->cleavable = false;
  return undefined;
}

// Runs for any dude, not only hackers, because gain_exploits reads both fields from whoever
// receives an exploit.
Value exfiltrate_setup(const Value& self, Args args) {
  if (o_combatant* d = args.empty() ? nullptr : combatant_instance(args[0])) {
    // A time far in the past lets the first gain roll at once: at match time 0 the elapsed time is
    // 1000, well over the cooldown of 2.
    d->set("exfiltrate_timestamp", -1000);
    d->set("exfiltrate_cooldown", self["variables"]["cooldown"]);
  }
  return undefined;
}

// The flag is kept per hacker, so two hackers can make two rescues, one each, until setup clears
// it again.
Value white_hat_setup(const Value&, Args args) {
  if (o_combatant* h = args.empty() ? nullptr : combatant_instance(args[0])) {
    h->set("white_hat_used", false);
  }
  return undefined;
}

// The struct is built from the variables as they stand at round start, so a later change to
// duration or crit_chance reaches the buff only when this runs again. exploit_use fetches it by
// the relic's id.
Value script_kitty_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "r_script_kitty"},
                          {"duration", vars["duration"]},
                          {"stack_max", 1},
                          {"stats", struct_create({{"crit_chance", vars["crit_chance"]}})}}));
  return undefined;
}

// Prepared here for white_hat_killed, which applies it to the rescued dude. The invulnerability
// comes from a flag beside the stats a buff may carry, not from a stat change.
Value white_hat_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct", struct_create({{"id", "r_white_hat"},
                                         {"duration", vars["duration"]},
                                         {"stack_max", 1},
                                         {"invulnerable", true}}));
  return undefined;
}

// exploit_use applies this struct once for each exploit that comes back, so two returned exploits
// mean two applications of the 0.1 damage bonus.
Value ddos_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct", struct_create({{"id", "r_ddos"},
                                         {"duration", 0},
                                         {"stack_max", 0},
                                         {"stats", struct_create({{"damage", vars["damage"]}})}}));
  return undefined;
}

// White Hat: a roster dude felled for good may be saved by the first standing hacker (in roster
// order) who has not saved anybody this battle: back at 1 hit point, briefly invulnerable, and
// holding more exploits.
Value white_hat_killed(const Value& self, Args args) {
  if (args.empty() || !args[0].is_struct_value()) return undefined;
  const Value vars = self["variables"];
  // The roll comes before the search for a rescuer: a failed roll costs no hacker his rescue, and
  // one death gets one roll however many hackers stand.
  if (!random_roll(vars["chance"])) return undefined;
  const Value fallen_id = args[0]["target"];
  const o_combatant* fallen = combatant_instance(fallen_id);
  // A dude who already has hit points again needs no rescue, and temporary dudes are left out.
  if (!fallen || real_gt(fallen->record_hp(), 0) || fallen->temporary) return undefined;
  const Value ids = dude_type_get_dude_ids(kHacker);
  const int64_t n = static_cast<int64_t>(array_length(ids));
  for (int64_t i = 0; i < n; ++i) {
    o_combatant* h = combatant_instance(combatant_get_instance(ids.at(i)));
    // The hit point test also keeps a fallen hacker from rescuing himself, as his own are not
    // above 0 here. Hackers passed over keep their unused rescue.
    if (!h || static_cast<bool>(h->get("white_hat_used")) || !real_gt(h->record_hp(), 0)) {
      continue;
    }
    h->set("white_hat_used", true);
    scoreboard_save_increment_relic(kHacker, "r_white_hat");
    // The combatant id is copied while the pointer is fresh; after the hit point change the code
    // works from ids and does not touch the old pointer again.
    const Value fallen_combatant = fallen->combatant_id;
    combatant_hp_change(fallen->combatant_struct, 1);
    gameplay_frame_increment_counter("r_white_hat");
    buff_apply(fallen_combatant, vars["buff_struct"]);
    entity_refresh_buff_values(fallen_combatant);
    // The instance is looked up anew after the heal and the buff. The exploits go through
    // gain_exploits, so with Exfiltrate.exe owned the rescued dude may be shielded as well.
    if (o_combatant* saved = combatant_instance(fallen_id)) {
      gain_exploits(*saved, vars["num_exploits"]);
    }
    // The first eligible hacker ends the search, so one death spends at most one rescue.
    return undefined;
  }
  return undefined;
}

}  // namespace

void init_hacker_dude() {
  const Value definition = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("hacker"))},
       {"icon", asset_get_index(assets_dude_icon_name("hacker"))},
       {"color", make_color_rgb(99, 237, 61)},
       {"tags", "action"},
       {"get_thrown_sound", sound_fallback("sfx_dude_hacker_thrown", "sfx_dude_finance_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_hacker_recruit", "sfx_dude_finance_recruit")},
       {"roles", array_of({Value("single_target")})},
       {"size", 1},
       {"hpmax", 1.2},
       {"attack_speed", 1.1},
       {"dps", 1},
       {"speed", 1.3},
       {"crit_chance", 0.1},
       {"deflection", 0.1},
       {"best_run_required", 30},
       {"synergies", array_of({exploit_ability()})}});
  // Must come before the scoreboard source is built, since that looks up the name tag and icon
  // through the type's key.
  struct_new<DudeType>(kHacker, Value("Hacker Dude"), definition);
  EXPLOIT_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("exploit"), Value(dude_synergy_get_name_tag(kHacker)), dude_type_get_icon(kHacker)));
}

// Time passes only while a hacker is on the team. One call runs at most one generation: a timer of
// 3.95 plus 0.12 gives 4.07, fires once and keeps 0.07, while a jump from 0 to 9 fires once and
// keeps 5 for the next nonzero call.
void exploit_timer_increment(const Value& seconds) {
  if (!static_cast<bool>(HACKERS_ON_TEAM) || real_eq(real(seconds), 0)) return;
  EXPLOIT_TIMER = EXPLOIT_TIMER + seconds;
  if (real_ge(real(EXPLOIT_TIMER), real(EXPLOIT_MAXTIME))) {
    // The timer still holds the full interval while the generation runs; the interval comes off
    // afterwards.
    hackers_generate_exploit();
    EXPLOIT_TIMER = EXPLOIT_TIMER - EXPLOIT_MAXTIME;
  }
}

void hackers_generate_exploit() {
  // Counts generations, not exploits: with three standing hackers this rises by 1 while three
  // exploits are handed out.
  EXPLOITS_GENERATED = EXPLOITS_GENERATED + 1;
  with<o_combatant>(o_all_zuvov_object(), [](o_combatant& d) {
    // The loop visits the whole roster's combatants, so fallen dudes and other types are filtered
    // out here.
    if (!real_gt(d.record_hp(), 0) || d.type != kHacker) return;
    gain_exploits(d);
  });
}

void gain_exploits(o_combatant& fighter, const Value& count) {
  const double n = count.is_undefined() ? 1 : real(count);
  // The gain is booked before any relic test, so the early returns below skip only the shield,
  // never the exploits.
  fighter.exploits += n;
  if (!relic_owned("r_exfiltrate")) return;
  // With a cooldown of 2, a shield given at 10 blocks rolls at 11.5 and allows them again at 12.
  if (real_lt(real(MATCH_TIMER_SLOMO) - real(fighter.get("exfiltrate_timestamp")),
              real(fighter.get("exfiltrate_cooldown")))) {
    return;
  }
  const Value vars = relic_get_variables("r_exfiltrate");
  bool shielded = false;
  // Only whole exploits roll, and the first success ends the loop, so one gain gives at most one
  // shield. Two exploits at a chance of 0.3 shield with probability 1 - 0.7 * 0.7 = 0.51.
  const double rolls = std::floor(n);
  for (double i = 0; i < rolls && !shielded; ++i) shielded = random_roll(vars["chance"]);
  if (!shielded) return;
  buff_apply_temp_health_percent(fighter.combatant_id, "r_exfiltrate", vars["temp_health"],
                                 vars["duration"], kHacker, "r_exfiltrate");
  // Stamped only after a shield is given, so failed rolls start no cooldown.
  fighter.set("exfiltrate_timestamp", MATCH_TIMER_SLOMO);
}

void exploit_use(o_combatant& attacker, const Value& target) {
  const o_combatant* t = combatant_instance(target);
  if (!real_gt(attacker.exploits, 0) || !t || !real_gt(t->record_hp(), 0)) return;
  // The count is fixed before the strike because the damage, the DDOS rolls and the Script Kitty
  // stacks all depend on the number spent.
  const double held = attacker.exploits;
  // The effect appears 70 percent of the way from attacker to target and at half the target's
  // height: with the attacker at x 0 and the target at x 100, it is drawn at 70.
  eff_spawn_hit(0.7 * t->x + 0.3 * attacker.x, 0.7 * t->y + 0.3 * attacker.y,
                t->z + 0.5 * t->height, 1, target, asset_get_index("sp_hit_exploit"), 0);
  // The id is taken before the damage, because the attacker reference may no longer be usable once
  // hooks have run.
  const Value attacker_id = attacker.id.value();
  // The whole count becomes one hit: a dps of 2 with three exploits at the default factor of 1
  // deals 6. It is flagged as a direct attack.
  deal_damage(target, attacker_id, attacker.dps_realtime * real(EXPLOIT_DAMAGE) * held, -1, "",
              undefined, true, EXPLOIT_SCOREBOARD_SOURCE, true);
  // The strike's own hit may have run hooks; the attacker is looked up again.
  o_combatant* a = combatant_instance(attacker_id);
  if (!a) return;
  // Clearing has to come before the DDOS loop, or the exploits handed back there would be wiped.
  a->exploits = 0;
  if (relic_owned("r_ddos")) {
    const Value vars = relic_get_variables("r_ddos");
    for (double i = 0; i < held; ++i) {
      // Each spent exploit rolls separately, so several can return from one strike; those stay on
      // the attacker for his next attack.
      if (!random_roll(vars["chance"])) continue;
      a->exploits += 1;
      buff_apply(a->combatant_id, vars["buff_struct"]);
    }
  }
  if (relic_owned("r_script_kitty")) {
    const Value buff = relic_get_variables("r_script_kitty")["buff_struct"];
    // The struct is shared by every dude who uses exploits, so the stack count is rewritten just
    // before each application and no earlier user's count carries over.
    if (buff.is_struct_value()) buff.set("stacks", held);
    buff_apply(a->combatant_id, buff);
  }
}

void init_hacker_relics() {
  const std::string hacker = keyword_dude(kHacker);
  const std::string exploit = keyword_ability(kHacker);
  const std::string exploits = keyword("Exploits");
  // The damage bonus works only because the variable bears the stat's own name, as stat_bonus
  // requires.
  hacker_relic(
      "r_fork_bomb", "Fork Bomb",
      engine::string("The {0} gains {variables|damage|percent} {1}. When he deals {2}, he has a "
                     "{variables|chance|percent} chance to grant an {3} to a random {4}.",
                     hacker, keyword_stat("damage"), keyword("Direct Damage"), exploit,
                     keyword("Roster Dude")),
      "sp_relic_fork_bomb", {"hacker", "gt_direct_damage", "gt_roster_dude", "damage"},
      struct_create({{"damage", 0.3}, {"chance", 0.2}}),
      {{"on_stat_refresh_hacker", stat_bonus({"damage"})},
       {"on_deal_damage_hacker", function_value(fork_bomb_hit)}});
  // No hook fires on use: this one prepares the buff, and exploit_use applies it. The empty
  // buff_struct is a placeholder until the round starts.
  hacker_relic(
      "r_script_kitty", "Script Kitty",
      engine::string("When a Dude uses an {0}, he gains {variables|crit_chance|percent} "
                     "{1} for {variables|duration} seconds.",
                     exploit, keyword_stat("crit_chance")),
      "sp_relic_script_kitty", {"hacker", "crit_chance"},
      struct_create({{"duration", 4}, {"crit_chance", 0.1}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(script_kitty_round_start)}});
  // The setup hook only prepares the cooldown fields; the chance, amount and duration are read by
  // gain_exploits.
  hacker_relic(
      "r_exfiltrate", "Exfiltrate.exe",
      engine::string("When a Dude gains an {0}, he has a {variables|chance|percent} chance to "
                     "gain {1} for {variables|temp_health|percent} of his {2} for "
                     "{variables|duration} seconds. {variables|cooldown} second {3}.",
                     exploit, keyword("Temporary Health"), keyword_stat("hpmax"),
                     keyword("Cooldown")),
      "sp_relic_exfiltrate", {"hacker", "gt_temphealth", "gt_cooldown", "hpmax"},
      struct_create({{"cooldown", 2}, {"chance", 0.3}, {"temp_health", 0.25}, {"duration", 3}}),
      {{"on_setup_dude", function_value(exfiltrate_setup)}});
  hacker_relic(
      "r_red_team", "Red Team",
      engine::string("The {0} gains {variables|crit_chance|percent} {1}. When he lands a {2}, he "
                     "progresses the compile timer for the next {3} by "
                     "{variables|progress|percent}.",
                     hacker, keyword_stat("crit_chance"), keyword("Direct Crit"), exploit),
      "sp_relic_red_team", {"hacker", "gt_direct_crit", "crit_chance"},
      struct_create({{"crit_chance", 0.05}, {"progress", 0.03}}),
      {{"on_stat_refresh_hacker", stat_bonus({"crit_chance"})},
       {"on_deal_damage_hacker", function_value(red_team_hit)}});
  hacker_relic("r_firewall", "Firewall",
               engine::string("The {0} gains {variables|hpmax|percent} {1} and "
                              "{variables|crit_damage|percent} {2}, and he can no longer be {3}.",
                              hacker, keyword_stat("hpmax"), keyword_stat("crit_damage"),
                              keyword("Cleaved")),
               "sp_relic_firewall", {"hpmax", "crit_damage", "cleave"},
               struct_create({{"hpmax", 0.3}, {"crit_damage", 0.5}}),
               {{"on_stat_refresh_hacker", stat_bonus({"hpmax", "crit_damage"})},
                {"on_setup_hacker", function_value(firewall_setup)}});
  // The hooks depend on one another: setup clears the used flag, round start fills buff_struct,
  // and the kill hook needs both.
  hacker_relic(
      "r_white_hat", "White Hat",
      engine::string("When a {0} takes {1}, there is a {variables|chance|percent} chance for a "
                     "{2} to save him by granting him {3} for {variables|duration} seconds and "
                     "granting him {variables|num_exploits} {4}. Once per battle {5}.",
                     keyword("Roster Dude"), keyword("Fatal Damage"), hacker,
                     keyword("Invulnerability"), exploits, keyword("Cooldown")),
      "sp_relic_white_hat",
      {"hacker", "gt_roster_dude", "gt_fatal_damage", "gt_invulnerable", "gt_cooldown"},
      struct_create({{"duration", 2},
                     {"chance", 0.5},
                     {"num_exploits", 2},
                     {"buff_struct", struct_create()}}),
      {{"on_setup_hacker", function_value(white_hat_setup)},
       {"on_round_start", function_value(white_hat_round_start)},
       {"on_post_dude_killed", function_value(white_hat_killed)}});
  // The chance is used in exploit_use; the damage value takes effect through the struct that the
  // round-start hook builds.
  hacker_relic("r_ddos", "DDOS",
               engine::string("When a Dude uses an {0}, he has a {variables|chance|percent} "
                              "chance to not consume it. When this occurs, he gains a stacking "
                              "{variables|damage|percent} {1} for the rest of the battle. {2}.",
                              exploit, keyword_stat("damage"), keyword("Chained Effect")),
               "sp_relic_ddos", {"hacker", "gt_chained", "damage"},
               struct_create({{"chance", 0.25}, {"damage", 0.1}, {"buff_struct", struct_create()}}),
               {{"on_round_start", function_value(ddos_round_start)}});
}

}  // namespace skirmada

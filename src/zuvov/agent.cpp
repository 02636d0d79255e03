/*
 * Runs a dude whose won dashes wait in a flag on his own instance until he is free to make them.
 * The hit hook raises pending_dash, the step hook spends it through agent_dude_dash, and the
 * dash-start hook then hands out the relic effects and the Asset buff. The relics work through
 * hooks that read their own variables; two of them build a buff definition at round start that a
 * later dash start applies. The dash and explosion helpers find their fighter through the engine's
 * self, so they must be called with self set to the agent.
 */
#include "src/zuvov/agent.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/self_scope.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/area_damage.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/temporary_hp.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// Names used on every hit and dash, made once.
const Value kAgent("agent");
// The id under which the Asset buff is applied and looked up again: the danger score and the Piano
// Wire both test for it with entity_has_buff.
const Value kAgentAsset("agent_asset");
const Value kAgentTemp("agent_temp");
const Value kRSecretOrders("r_secret_orders");
const Value kRCuffedBriefcase("r_cuffed_briefcase");
const Value kREarpiece("r_earpiece");
const Value kRDisguise("r_disguise");
const Value kRPianoWire("r_piano_wire");
const Value kRBulletproofSuit("r_bulletproof_suit");
const Value kRCoolShades("r_cool_shades");

// The score a dude in danger starts below.
constexpr double kNoDangerScore = 1000000;
// The Cool Shades explosion: its reach and colour (red 255, green 160, blue 64).
constexpr double kCoolShadesRadius = 600;
// Packed as blue * 65536 + green * 256 + red: 64 * 65536 + 160 * 256 + 255 = 4235519.
constexpr double kCoolShadesColor = 4235519;

double num(const Instance& f, const char* name) { return real(f.get(name)); }

// Applies the owned relic's buff definition (built at round start) to the combatant.
void apply_relic_buff(const Value& relic_id, const Value& combatant_id) {
  // The buff_struct starts as an empty struct in the relic's definition and is filled by the
  // relic's on_round_start hook, so this has to come after that hook. Without the relic nothing is
  // applied.
  if (relic_owned(relic_id)) buff_apply(combatant_id, relic_get_variables(relic_id)["buff_struct"]);
}

// Copies the ability's numbers onto the instance, where the later hits and dashes read them, and
// then refreshes the shared Asset definition. As that definition is one struct for all agents, the
// set-up of a second agent simply writes it again.
Value agent_setup(const Value& self, Args) {
  o_combatant* agent = combatant_instance(self);
  if (!agent) return Value();
  // 1-2
  agent->set("agent_dash_chance", dude_synergy_get_variable_value(kAgent, "chance"));
  agent->set("agent_temp_health", dude_synergy_get_variable_value(kAgent, "temp_health"));
  agent->set("asset_duration", dude_synergy_get_variable_value(kAgent, "asset_duration"));
  agent->set("pending_dash", false);
  // 3-6: the Asset in the current language, with the bonuses the owned relics give Assets.
  struct_set(AGENT_ASSET_BUFF, "name", Value(loctext("agent_asset")));
  // A new struct rather than edits to the old one: the keys below are added for owned relics only,
  // so the bonus of a relic no longer owned drops out.
  const Value stats = struct_create();
  struct_set(AGENT_ASSET_BUFF, "stats", stats);
  if (relic_owned(kRDisguise)) {
    struct_set(stats, "deflection", relic_get_variables(kRDisguise)["deflection"]);
  }
  // The relic's cleave is left out here because it belongs to the agent himself; it reaches him
  // through the on_stat_refresh_agent hook given in init_agent_relics.
  if (relic_owned(kRSecretOrders)) {
    const Value v = relic_get_variables(kRSecretOrders);
    struct_set(stats, "attack_speed", v["attack_speed"]);
    struct_set(stats, "crit_chance", v["crit_chance"]);
  }
  return Value();
}

// Polls the flag until the agent is free. The early returns leave the flag raised, so a dash won
// while he is stunned or dashing is delayed, not lost.
Value agent_step(const Value& self, Args) {
  o_combatant* agent = combatant_instance(self);
  if (!agent || !static_cast<bool>(agent->get("pending_dash"))) return Value();
  // An existing dash target counts as a dash under way, the same test by which
  // bulletproof_suit_killed tells busy agents from free ones.
  if (instance_exists(agent->dash_target)) return Value();
  if (real_gt(agent->stun_timer, 0) || real_gt(agent->knock_speed, 0)) return Value();
  // agent_dude_dash takes its agent from self, so self is set to him for the call.
  with(self, [] { agent_dude_dash(); });
  return Value();
}

// Only a direct hit rolls; a roll won while a dash is pending changes nothing.
Value agent_deal_damage(const Value& self, Args args) {
  if (args.empty()) return Value();
  o_combatant* agent = combatant_instance(self);
  if (!agent || !static_cast<bool>(args[0]["direct_attack"])) return Value();
  // The flag is a yes or no and not a count: two rolls won before the next free step still give
  // one dash.
  if (random_roll(agent->get("agent_dash_chance"))) agent->set("pending_dash", true);
  return Value();
}

// Every dash start of an agent, with the dashing agent as the argument.
Value agent_dash_start(const Value&, Args args) {
  if (args.empty()) return Value();
  with<o_combatant>(args[0], [](o_combatant& agent) {
    // 1-2
    apply_relic_buff(kRCuffedBriefcase, agent.combatant_id);
    // Needs the dashing agent as self, which this with provides. It stands before the target
    // check, so a dash at an enemy can set off the explosion too.
    cool_shades_check();
    // 3: a dash to a dude of his own team protects him.
    o_combatant* target =
        instance_exists(agent.dash_target) ? combatant_instance(agent.dash_target) : nullptr;
    // A dash at an enemy, or at a target already gone, ends here; the briefcase stack and the
    // explosion roll are done by then.
    if (!target || !real_eq(target->team, agent.team)) return;
    // The share is the ability's temp_health of 0.2, so a dude with 500 maximum health gets 100,
    // for the same seconds as the Asset buff.
    buff_apply_temp_health_percent(target->combatant_id, kAgentTemp, agent.get("agent_temp_health"),
                                   agent.get("asset_duration"), kAgent, undefined, undefined,
                                   kAgent, AGENT_SYNERGY_SCOREBOARD_SOURCE);
    buff_apply(target->combatant_id, AGENT_ASSET_BUFF);
    // Remembers the latest protector, whom piano_wire_take_damage asks to strike back. A later
    // dash by another agent overwrites the first one.
    target->set("agent_escorting", agent.id.value());
    apply_relic_buff(kREarpiece, target->combatant_id);
  });
  return Value();
}

Value agent_dash_end(const Value&, Args) { return Value(); }

// The places {0} to {6} are filled here, while the {variables|...} parts stay in the text and name
// keys of the variables struct. A renamed key has to change in the text, in the struct and in
// agent_setup, which reads the same three.
Value get_down_ability() {
  const std::string description = engine::string(
      "When he deals {0}, he has a {variables|chance|percent} chance to {1} to a {2} in danger. "
      "Any Dude he {3} to becomes an {4} for {variables|asset_duration} seconds, gaining {5} for "
      "{variables|temp_health|percent} of his {6}.",
      keyword("Direct Damage"), keyword("Dash"), keyword("Roster Dude"), keyword("Dashes"),
      keyword_variable("Asset"), keyword("Temporary Health"), keyword_stat("hpmax"));
  return struct_create(
      {{"name", "GET DOWN!"},
       {"glossary", array_of({Value("gt_direct_damage"), Value("gt_dash"), Value("gt_roster_dude"),
                              Value("gt_temphealth"), Value("hpmax")})},
       {"variables",
        struct_create(
            {{"temp_health", 0.2}, {"chance", 0.15}, {"asset_duration", ASSET_DURATION}})},
       {"description", Value(description)}});
}

}  // namespace

// The order matters: ASSET_DURATION is set before the buff and the ability copy it, and the buff
// struct exists before a set-up hook writes its name and stats.
void init_agent_dude() {
  // 1-2
  ASSET_DURATION = 8;
  loctext_set_sort_key("zuvov");
  skd_loctext_setup("agent_asset", "Asset",
                    "The name of the buff Agent Zarav give to a Dude when they dash to him to "
                    "protect him.");
  // 3
  AGENT_ASSET_BUFF = struct_create({{"id", kAgentAsset},
                                    {"name", kAgentAsset},
                                    {"icon", dude_icon_sprite("agent")},
                                    // By name: a registry built before the objects holds -1.
                                    {"effect_object", object_get_index("eff_vip_escort")},
                                    {"dude_synergy", kAgent},
                                    {"duration", ASSET_DURATION},
                                    {"stack_max", 1},
                                    {"stats", struct_create()}});
  // 4
  const Value effects = struct_create({{"on_dash_start_agent", function_value(agent_dash_start)},
                                       {"on_dash_end_agent", function_value(agent_dash_end)}});
  // The three on_ hooks find the agent in their self argument, whereas the dash-start hook in
  // effects gets him as its first argument. The colour is 17 * 65536 + 223 * 256 + 255 = 1171455.
  const Value definition = struct_create(
      {{"sprite", dude_body_sprite("agent")},
       {"icon", dude_icon_sprite("agent")},
       {"color", 1171455},  // red 255, green 223, blue 17
       {"tags", "action"},
       {"get_thrown_sound", sound_fallback("sfx_dude_agent_thrown", "sfx_dude_finance_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_agent_recruit", "sfx_dude_finance_recruit")},
       {"roles", array_of({Value("control")})},
       {"best_run_required", 20},
       {"size", 1},
       {"hpmax", 1.3},
       {"attack_speed", 0.7},
       {"dps", 1.0},
       {"speed", 1.4},
       {"synergies", array_of({get_down_ability()})},
       {"on_setup", function_value(agent_setup)},
       {"on_step", function_value(agent_step)},
       {"on_deal_damage", function_value(agent_deal_damage)},
       {"effects", effects}});
  // Registered before the scoreboard source is built, since its name tag and icon are looked up by
  // this type id.
  struct_new<DudeType>(kAgent, Value("Agent Dude"), definition);
  // 5
  AGENT_SYNERGY_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("get_down"), Value(dude_synergy_get_name_tag(kAgent)), dude_type_get_icon(kAgent)));
}

// Finds the lowest score in one pass over the roster dudes. With 300 hit points and 50 temporary
// health, a dude who is not an Asset scores 350 * 0.25 = 87.5 and goes before an Asset at 100, so
// protection tends to spread before it is renewed.
void agent_dude_dash() {
  o_combatant* agent = self_instance_as<o_combatant>("agent_dude_dash");
  if (!agent) return;
  // 1: spent first, so a dash that finds nobody is lost.
  agent->set("pending_dash", false);
  // 2-3
  Value best = noone;
  double lowest = kNoDangerScore;
  // Kept to leave the agent himself out of the search below.
  const Value me = agent->id.value();
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
    const double hp = d.record_hp();
    // Dead dudes are skipped, as a score near 0 would otherwise win.
    if (!real_gt(hp, 0) || d.id.value() == me) return;
    double score = hp + combatant_get_temp_hp_value(d.combatant_id);
    if (!entity_has_buff(d.combatant_id, kAgentAsset)) score *= 0.25;
    // The comparison is strict, so of two equal scores the first one visited stays. A dude scoring
    // 1000000 or more is not picked.
    if (score < lowest) {
      best = d.id.value();
      lowest = score;
    }
  });
  // 4
  if (instance_exists(best)) agent->dash_start(best);
}

// The roll comes before the picture, the sound and the damage, so a lost roll has no visible
// effect.
void cool_shades_check() {
  o_combatant* agent = self_instance_as<o_combatant>("cool_shades_check");
  if (!agent || !relic_owned(kRCoolShades)) return;
  const Value v = relic_get_variables(kRCoolShades);
  if (!random_roll(v["chance"])) return;
  // The total for the whole explosion: at a DPS of 20 and the relic's dps of 10 it is 200, which
  // the relic's text promises to split among the enemies.
  const double damage = agent->dps_realtime * real(v["dps"]);
  eff_spawn_explosion(agent->x, agent->y, agent->height * 0.5, 1, kCoolShadesColor, false,
                      undefined);
  combatant_sound_play("sfx_combat_explode_large");
  deal_aoe_damage(agent->id.value(), damage, agent->x, agent->y, kCoolShadesRadius, -1, "",
                  kRCoolShades, undefined, true, v["num_enemies"]);
}

namespace {

// Makes a hook that passes one relic variable on to one stat. The names are copied into strings
// and captured by value because the hook outlives this call; the variable itself is read at each
// run, from the relic that is self.
Value stat_change_hook(const char* stat, const char* variable) {
  const std::string stat_id = stat, name = variable;
  return function_value([stat_id, name](const Value& self, Args args) {
    if (!args.empty()) stat_template_stat_change(args[0], stat_id, self["variables"][name]);
    return Value();
  });
}

// The agent's own bonus is stored as agent_deflection because the key deflection already holds the
// one that agent_setup gives to Assets.
Value disguise_stat_refresh(const Value& self, Args args) {
  if (args.empty()) return Value();
  const Value vars = self["variables"];
  stat_template_stat_change(args[0], "deflection", vars["agent_deflection"]);
  stat_template_stat_change(args[0], "hpmax", vars["hpmax"]);
  return Value();
}

// Packs the relic's numbers into the buff that agent_dash_start applies. Three dashes apply it
// three times, with 0.05 damage and 0.05 speed each.
Value cuffed_briefcase_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create(
               {{"id", kRCuffedBriefcase},
                {"duration", 0},
                {"stack_max", 0},
                {"stats", struct_create({{"damage", vars["damage"]}, {"speed", vars["speed"]}})}}));
  return Value();
}

// This buff goes to the protected dude and not to the agent. Unlike the briefcase's, it carries a
// stack limit and a duration from the relic's variables.
Value earpiece_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", kREarpiece},
                          {"stack_max", vars["stack_max"]},
                          {"duration", vars["duration"]},
                          {"stats", struct_create({{"evasion", vars["evasion"]}})}}));
  return Value();
}

// Stores the multiplier on the agent, where piano_wire_take_damage reads it when he answers a hit.
Value piano_wire_setup(const Value& self, Args args) {
  if (args.empty()) return Value();
  const Value dps = self["variables"]["dps"];
  with(args[0], [&](Instance& agent) { agent.set("retaliation_dps", dps); });
  return Value();
}

// A hit on an Asset by a living enemy may be answered by the agent who last protected him.
Value piano_wire_take_damage(const Value& self, Args args) {
  if (args.empty()) return Value();
  const Value info = args[0];
  // 1-2: the roll comes before it is known whether the dude is an Asset.
  if (static_cast<bool>(info["self_inflicted"])) return Value();
  if (!random_roll(self["variables"]["chance"])) return Value();
  // 3-4
  const Value attacker_id = info["source"];
  // Existence is tested before the lookup, since the attacker may be gone by the time the hook
  // runs; the target is treated alike.
  o_combatant* attacker = instance_exists(attacker_id) ? combatant_instance(attacker_id) : nullptr;
  const Value target_id = info["target"];
  // The cast is needed because agent_escorting is read as a member of o_dude. A fighter of another
  // class gives null and ends the hook.
  o_dude* target =
      instance_exists(target_id) ? dynamic_cast<o_dude*>(combatant_instance(target_id)) : nullptr;
  if (!attacker || !target || !entity_has_buff(target->combatant_id, kAgentAsset)) return Value();
  if (real_eq(attacker->team, target->team) || real_le(attacker->record_hp(), 0)) return Value();
  // 5
  with<o_combatant>(target->agent_escorting, [&](o_combatant& agent) {
    // The stored multiplier times the agent's DPS at this moment: 2 * 30 = 60.
    const double amount = num(agent, "retaliation_dps") * agent.dps_realtime;
    deal_damage(attacker_id, agent.id.value(), amount, -1, "", kRPianoWire, false);
  });
  return Value();
}

Value bulletproof_suit_setup(const Value& self, Args args) {
  if (args.empty()) return Value();
  const Value cooldown = self["variables"]["cooldown"];
  with(args[0], [&](Instance& agent) {
    // Far enough in the past for the suit to be ready at once: at match time 0 the difference is 0
    // - (-1000) = 1000, well above the cooldown of 15.
    agent.set("bulletproof_suit_timestamp", -1000);
    agent.set("bulletproof_suit_cooldown", cooldown);
  });
  return Value();
}

// A roster dude's fatal hit may be answered by an agent off his cooldown, preferring one who is
// not dashing: he heals the dude in full and dashes to him.
Value bulletproof_suit_killed(const Value& self, Args args) {
  if (args.empty()) return Value();
  // 1-2
  if (!random_roll(self["variables"]["chance"])) return Value();
  const Value dying_id = args[0]["target"];
  const o_combatant* dying = combatant_instance(dying_id);
  // Hit points above 0 mean that the dude is not dying, for instance after a heal by another hook.
  // Dudes marked temporary get no rescue.
  if (!dying || real_gt(dying->record_hp(), 0) || dying->temporary) return Value();
  // 3
  const Value candidates = ds_list_create();
  bool any_free = false;
  const Value ids = dude_type_get_dude_ids(kAgent);
  // Read once, so that the cooldown test and the timestamp stored below use the same moment.
  const double now = real(MATCH_TIMER_SLOMO);
  for (double i = 0; i < array_length(ids); ++i) {
    const o_combatant* agent = combatant_instance(combatant_get_instance(ids.at(i)));
    if (!agent || !real_gt(agent->record_hp(), 0)) continue;
    // An agent who used the suit at 40 is ready again from 55 on, as 55 - 40 reaches the cooldown
    // of 15.
    if (!real_ge(now - num(*agent, "bulletproof_suit_timestamp"),
                 num(*agent, "bulletproof_suit_cooldown"))) {
      continue;
    }
    ds_list_add(candidates, agent->id.value());
    if (!instance_exists(agent->dash_target)) any_free = true;
  }
  // 4-6
  if (!ds_list_empty(candidates)) {
    // Busy agents are dropped only when a free one is in the list, so if all candidates are
    // dashing, one of them can still answer.
    if (any_free) {
      // Runs backwards, so a deletion does not shift the entries still to be visited.
      for (double i = ds_list_size(candidates) - 1; i >= 0; --i) {
        const o_combatant* agent = combatant_instance(ds_list_find_value(candidates, i));
        if (agent && instance_exists(agent->dash_target)) ds_list_delete(candidates, i);
      }
    }
    // 7
    if (o_combatant* agent = combatant_instance(ds_list_get_random(candidates))) {
      // The cooldown starts for the chosen agent alone; the others stay ready for the next fatal
      // hit.
      agent->set("bulletproof_suit_timestamp", now);
      scoreboard_save_increment_relic(kAgent, kRBulletproofSuit);
      // Heals by 1, the full share, before the dash starts, so the dude has hit points again when
      // the dash-start hook gives him temporary health and the Asset buff.
      heal_percent(dying_id, agent->id.value(), 1, kRBulletproofSuit);
      gameplay_frame_increment_counter(kRBulletproofSuit, 1);
      agent->dash_start(dying_id);
    }
  }
  // 8
  ds_list_destroy(candidates);
  return Value();
}

}  // namespace

// The keywords and the requirement are built once and shared by the definitions. Each
// {variables|...} part of a text names a key of that relic's struct, and the hooks read the same
// keys, so a rename has to reach all of them.
void init_agent_relics() {
  const std::string agent = keyword_dude(kAgent);
  const std::string asset = keyword("Asset");
  const std::string assets = keyword("Assets");
  const Value requirement = class_relic_requirements("agent");
  class_relic_define(
      "r_secret_orders", "Secret Orders",
      engine::string("The {0} gains {variables|cleave|percent} {1}, and his {2} gain "
                     "{variables|attack_speed|percent} {3} and {variables|crit_chance|percent} "
                     "{4}.",
                     agent, keyword_stat("cleave"), assets, keyword_stat("attack_speed"),
                     keyword_stat("crit_chance")),
      "sp_relic_secret_orders", {"agent", "cleave", "attack_speed", "crit_chance"}, requirement,
      struct_create({{"cleave", 0.5}, {"attack_speed", 0.4}, {"crit_chance", 0.1}}),
      {{"on_stat_refresh_agent", stat_change_hook("cleave", "cleave")}});
  // The dash itself is handled in agent_dash_start, so the one hook here just fills the empty
  // buff_struct.
  class_relic_define(
      "r_cuffed_briefcase", "Cuffed Briefcase",
      engine::string("When the {0} {1}, he gains a stacking {variables|damage|percent} {2} and "
                     "{variables|speed|percent} {3} for the rest of the battle.",
                     agent, keyword("Dashes"), keyword_stat("damage"), keyword_stat("speed")),
      "sp_relic_cuffed_briefcase", {"gt_dash", "damage", "speed"}, requirement,
      struct_create({{"damage", 0.05}, {"speed", 0.05}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(cuffed_briefcase_round_start)}});
  // Works in two places: the attack speed comes through the refresh hook, the evasion through
  // agent_dash_start. The duration is copied from ASSET_DURATION at registration, so a stack is
  // given the same length as the Asset buff.
  class_relic_define(
      "r_earpiece", "Earpiece",
      engine::string("The {0} gains {variables|attack_speed|percent} {1}, and he grants his {2} "
                     "{variables|evasion|percent} {3} for {variables|duration} seconds, stacking "
                     "up to {variables|stack_max} times.",
                     agent, keyword_stat("attack_speed"), asset, keyword_stat("evasion")),
      "sp_relic_earpiece", {"agent", "attack_speed", "evasion"}, requirement,
      struct_create({{"attack_speed", 0.3},
                     {"evasion", 0.05},
                     {"stack_max", 3},
                     {"duration", ASSET_DURATION},
                     {"buff_struct", struct_create()}}),
      {{"on_stat_refresh_agent", stat_change_hook("attack_speed", "attack_speed")},
       {"on_round_start", function_value(earpiece_round_start)}});
  class_relic_define(
      "r_disguise", "Disguise",
      engine::string("The {0} gains {variables|agent_deflection|percent} {1} and "
                     "{variables|hpmax|percent} {2}, and he grants {variables|deflection|percent} "
                     "{3} to his {4}.",
                     agent, keyword_stat("deflection"), keyword_stat("hpmax"),
                     keyword_stat("deflection"), assets),
      "sp_relic_disguise", {"agent", "deflection", "hpmax"}, requirement,
      struct_create({{"agent_deflection", 0.2}, {"hpmax", 0.2}, {"deflection", 0.2}}),
      {{"on_stat_refresh_agent", function_value(disguise_stat_refresh)}});
  class_relic_define(
      "r_piano_wire", "Piano Wire",
      engine::string("When an {0} takes damage, his {1} has a {variables|chance|percent} chance "
                     "to retaliate, damaging the attacker for {variables|dps|percent} of his {2}.",
                     asset, agent, keyword_stat("dps")),
      "sp_relic_piano_wire", {"agent", "dps"}, requirement,
      struct_create({{"dps", 2}, {"chance", 0.2}}),
      {{"on_setup_agent", function_value(piano_wire_setup)},
       {"on_dude_take_damage", function_value(piano_wire_take_damage)}});
  class_relic_define(
      "r_bulletproof_suit", "Bulletproof Suit",
      engine::string("The {0} gains {variables|toughness|percent} {1}. When a {2} takes {3}, "
                     "there is a {variables|chance|percent} chance for an {4} to {5} to him and "
                     "fully {6} him. {variables|cooldown} second {7}.",
                     agent, keyword_stat("toughness"), keyword("Roster Dude"),
                     keyword("Fatal Damage"), agent, keyword("Dash"), keyword("Heal"),
                     keyword("Cooldown")),
      "sp_relic_bulletproof_suit",
      {"gt_roster_dude", "gt_fatal_damage", "gt_dash", "gt_heal", "gt_cooldown", "toughness"},
      requirement, struct_create({{"chance", 0.5}, {"toughness", 0.2}, {"cooldown", 15}}),
      {{"on_stat_refresh_agent", stat_change_hook("toughness", "toughness")},
       {"on_setup_agent", function_value(bulletproof_suit_setup)},
       {"on_dude_killed", function_value(bulletproof_suit_killed)}});
  // Has no hooks: agent_dash_start calls cool_shades_check, which reads these three variables
  // itself.
  class_relic_define(
      "r_cool_shades", "Cool Shades",
      engine::string("When the {0} {1}, he has a {variables|chance|percent} chance to cause an "
                     "explosion, damaging up to {variables|num_enemies} nearby enemies for "
                     "{variables|dps|percent} of his {2}, split among them.",
                     agent, keyword("Dashes"), keyword_stat("dps")),
      "sp_relic_cool_shades", {"gt_dash", "dps"}, requirement,
      struct_create({{"num_enemies", 10}, {"dps", 10}, {"chance", 0.2}}));
}

}  // namespace skirmada

// The warrior family's relics: the class sets of the spartan, samurai, general and viking, and
// the family registration that calls its seven class sets in their order before it defines the
// family's own eight relics. Nothing here keeps state of its own.

#include "src/items/relics/warrior_relics.h"

#include <string>

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/area_damage.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/core/random/chance.h"
#include "src/core/text/numberstring.h"
#include "src/graphics/sprite_functions.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_set_define.h"
#include "src/items/relics/relic_sets.h"
#include "src/meta/achievements.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/zuvov/class_relic_sets.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/warrior_zuvov.h"

namespace skirmada {

using namespace engine;

namespace {

// The buff id that marks a fighter as berserk. Loki's Arm, Warhorn and Valkyrie Amulet all decide
// whether someone is berserk by looking for a buff with this id. Keeping it as one constant spares
// the hook that runs each frame from building a new Value per call.
const Value kBerserk("berserk");

// An on_stat_refresh hook changing one stat of the template by the relic's variable.
Value stat_change(const char* stat, const char* variable) {
  // The arguments are copied into strings that the returned function captures by value. That
  // function is stored in the relic's hooks and runs long after this call has returned, so it must
  // own its text.
  const std::string s = stat, v = variable;
  // The amount is looked up when the hook runs, not when it is built. For example,
  // stat_change("toughness", "toughness_bonus") on Liquid Courage reads 0.1 from the relic's
  // variables at each refresh and hands it to the template as the toughness change. The first name
  // is the stat and the second is a key of variables; they may differ.
  return function_value([s, v](const Value& self, Args args) {
    // args[0] is the stat template being refreshed. A call without arguments leaves everything as
    // it is.
    if (!args.empty()) stat_template_stat_change(args[0], Value(s), self["variables"][v]);
    return Value();
  });
}

// ---- Spartan -----------------------------------------------------------------------------------

Value tower_shield_refresh(const Value& self, Args) {
  // This hook leaves the stat template alone and ignores its arguments. It turns block_chance
  // (0.1) into percent text and posts it as a bonus line for the spartan in the roster.
  const Value amount = Value(numberstring_as_percent(self["variables"]["block_chance"], 0, true));
  // The key percentage_amount has to match the slot in "+{percentage_amount} Block Chance", which
  // init_spartan_relics registers under relic_tower_shield_roster_text. Renaming one without the
  // other would leave the slot unfilled.
  dude_bonus_add_relic("spartan", "tower_shield",
                       Value(loctext_fill("relic_tower_shield_roster_text",
                                          struct_create({{"percentage_amount", amount}}))));
  return undefined;
}

// Builds the buff from the relic's numbers and parks it in variables without applying it. With the
// registered values it is 0.05 crit chance for 2 seconds, with a cap of 3 stacks.
Value leather_bracer_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  // The struct goes back into the relic's own variables because that is where buff hooks look for
  // it. The registration puts an empty struct under the same key, so the round start hook has to
  // run before the buff is worth applying. The other *_round_start functions work in the same way.
  vars.set("buff_struct",
           struct_create({{"id", "leather_bracer"},
                          {"duration", vars["duration"]},
                          {"stack_max", vars["max_stacks"]},
                          {"stats", struct_create({{"crit_chance", vars["crit_bonus"]}})}}));
  return undefined;
}

// The relic text promises a stacking bonus for the rest of the battle, and here both duration and
// stack_max are 0, where timed buffs such as leather_bracer pass seconds and a cap. The small
// visual_scale_modifier rides along in the stats with each stack and is not mentioned in the text.
Value dory_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "r_dory"},
                          {"duration", 0},
                          {"stack_max", 0},
                          {"stats", struct_create({{"damage", vars["damage_boost"]},
                                                   {"visual_scale_modifier", 0.005}})}}));
  return undefined;
}

// args[0] is the spartan who blocked. Each call applies the buff once more, so ten blocks mean ten
// applications of 0.01 damage.
Value dory_block(const Value& self, Args args) {
  if (args.empty()) return undefined;
  // Read from variables on each call, so it picks up whatever dory_round_start stored for the
  // current round.
  const Value buff = self["variables"]["buff_struct"];
  with<o_combatant>(
      args[0], [&](o_combatant& spartan) { buff_apply(spartan.combatant_struct["id"], buff); });
  return undefined;
}

// ---- Samurai -----------------------------------------------------------------------------------

Value bamboo_round_start(const Value& self, Args) {
  // Three stacks at most, each worth 0.05 crit chance for 5 seconds with the registered values.
  // The relic's deflection bonus is separate and goes through its stat refresh hook.
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "bamboo_practice"},
                          {"duration", vars["duration"]},
                          {"stack_max", vars["stack_max"]},
                          {"stats", struct_create({{"crit_chance", vars["crit_chance"]}})}}));
  return undefined;
}

// The hook receives a damage record, not a fighter. The samurai is its "target", because the
// attack he deflected was aimed at him; the deal-damage hooks below find him under "source"
// instead.
Value bamboo_deflect(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value buff = self["variables"]["buff_struct"];
  with<o_combatant>(args[0]["target"],
                    [&](o_combatant& samurai) { buff_apply(samurai.combatant_id, buff); });
  return undefined;
}

// The buff carries global_type "samurai" because it is handed to global_buff_apply, not to one
// fighter: a single lucky hit raises crit damage for all samurai, as the relic text says.
Value hachimaki_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "hachimaki"},
                          {"duration", 0},
                          {"global_type", "samurai"},
                          {"stack_max", 0},
                          {"stats", struct_create({{"crit_damage", vars["crit_damage_bonus"]}})}}));
  return undefined;
}

// Both flags must be set, so a critical tick of indirect damage does not count, nor does an
// ordinary direct hit. Hachimaki and Wakizashi share this test. Naginata checks the two flags
// separately, since for it a direct hit without a crit still matters.
bool direct_crit(const Value& info) {
  return static_cast<bool>(info["crit"]) && static_cast<bool>(info["direct_attack"]);
}

// Filters first and rolls second, so a random roll is spent only on direct crits. With chance 0.2,
// about one direct crit in five grants the buff.
Value hachimaki_deal_damage(const Value& self, Args args) {
  if (args.empty() || !direct_crit(args[0])) return undefined;
  const Value vars = self["variables"];
  if (!random_roll(vars["chance"])) return undefined;
  global_buff_apply(vars["buff_struct"]);
  // Reached only after the roll succeeded, so the counter on the relic's frame follows the number
  // of buffs granted and not the number of crits.
  gameplay_frame_increment_counter("hachimaki");
  return undefined;
}

// The damage stack of 0.02 has duration 0 and stack_max 0, like the dory buff, in line with the
// text's stacking bonus for the rest of the battle. The relic's cleave is a plain stat change and
// has no part in this buff.
Value wakizashi_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "wakizashi"},
                          {"duration", 0},
                          {"stack_max", 0},
                          {"stats", struct_create({{"damage", vars["damage_bonus"]}})}}));
  return undefined;
}

// Unlike Hachimaki there is no roll, and the buff goes to the attacker alone: each direct crit
// gives that samurai one more application.
Value wakizashi_deal_damage(const Value& self, Args args) {
  if (args.empty() || !direct_crit(args[0])) return undefined;
  const Value buff = self["variables"]["buff_struct"];
  with<o_combatant>(args[0]["source"],
                    [&](o_combatant& samurai) { buff_apply(samurai.combatant_id, buff); });
  return undefined;
}

// Speed 0.5 for 5 seconds with the registered values. stack_max is 0 here although the buff is
// timed, and the text names no limit on the stacks.
Value naginata_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "naginata"},
                          {"duration", vars["duration"]},
                          {"stack_max", 0},
                          {"stats", struct_create({{"speed", vars["speed_boost"]}})}}));
  return undefined;
}

// Registered for both setup and dash start. Clearing naginata_checked opens one new attempt, which
// naginata_deal_damage uses up on the next direct hit. Setup has to write the flag too, so that it
// exists before the first hit reads it.
Value naginata_clear(const Value&, Args args) {
  if (!args.empty()) with(args[0], [](Instance& f) { f.set("naginata_checked", false); });
  return undefined;
}

// Judges just the first direct hit since the flag was cleared. Suppose a samurai dashes and then
// lands an ordinary hit followed by a crit: the first sets the flag and gains nothing, and the
// crit stops at the flag. Had the first hit been the crit, he would get the heal, the dash reset
// and the speed.
Value naginata_deal_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  // Indirect damage leaves before the flag is touched, so damage of that kind landing right after
  // a dash does not spend the attempt.
  if (!static_cast<bool>(info["direct_attack"])) return undefined;
  const Value vars = self["variables"];
  with<o_combatant>(info["source"], [&](o_combatant& samurai) {
    if (static_cast<bool>(samurai.get("naginata_checked"))) return;
    // The flag is set before the crit test. Moving it below that test would let a samurai keep
    // trying until one of his hits was a crit.
    samurai.set("naginata_checked", true);
    if (!static_cast<bool>(info["crit"])) return;
    // With the cooldown at 0 he can dash again at once. That dash runs naginata_clear through
    // on_dash_start_samurai, so a samurai who keeps opening with crits can repeat the whole
    // effect.
    samurai.set("samurai_dash_cooldown", 0);
    // Two kinds of id are in play: healing takes the instance id, while buff_apply takes the
    // combatant id. They are not interchangeable, and the same split runs through the other hooks.
    const Value me = samurai.id.value();
    heal_percent(me, me, vars["heal_amount"], "naginata");
    gameplay_frame_flash("naginata");
    buff_apply(samurai.combatant_id, vars["buff_struct"]);
  });
  return undefined;
}

// The independent flag goes with the "Independently Stacking" wording of the relic text. One
// application gives 0.2 damage and 0.02 crit chance for 4 seconds.
Value katana_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "katana_sharpener"},
                          {"duration", vars["duration"]},
                          {"stack_max", 1},
                          {"merge_seconds", 0.5},
                          {"independent", true},
                          {"stats", struct_create({{"damage", vars["bonus"]},
                                                   {"crit_chance", vars["crit_chance"]}})}}));
  return undefined;
}

// args[0] is the samurai who has arrived at his dash target. Each arrival applies the buff again,
// whether or not the dash leads to a hit.
Value katana_dash_end(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value buff = self["variables"]["buff_struct"];
  with<o_combatant>(args[0], [&](o_combatant& samurai) { buff_apply(samurai.combatant_id, buff); });
  return undefined;
}

// No prepared buff_struct here, because the amount depends on the samurai's maximum health at the
// moment he arrives. With 200 hpmax and shield_percent 0.3 he gets 60 temporary health for 4
// seconds.
Value tosei_gusoku_dash_end(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  with<o_combatant>(args[0], [&](o_combatant& samurai) {
    buff_apply_temp_health(samurai.combatant_id, "tosei_gusoku",
                           samurai.stats["hpmax"] * vars["shield_percent"], vars["duration"],
                           "samurai", "tosei_gusoku");
  });
  return undefined;
}

// ---- General -----------------------------------------------------------------------------------

Value megaphone_redirect(const Value& self, Args args) {
  // Deals damage in the general's name around the dude he ordered to taunt. The record names both
  // by combatant id, so they are turned into instances first.
  if (args.empty()) return undefined;
  const Value info = args[0];
  const Value general = combatant_get_instance(info["redirector_id"]);
  const Value taunter = combatant_get_instance(info["taunter_id"]);
  const Value factor = self["variables"]["aoe_dps"];
  with<o_combatant>(general, [&](o_combatant& g) {
    const o_combatant* t = combatant_instance(taunter);
    // The position is read through t, so the null test has to come before anything else. If the
    // taunter is gone there is no point to centre the damage on and nothing happens.
    if (!t || !instance_exists(taunter)) return;
    // The total is the general's current dps times aoe_dps: at 50 dps and a factor of 3.0 that is
    // 150. The centre is the taunter's position, not the general's.
    deal_aoe_damage(g.id.value(), g.dps_realtime * factor, t->x, t->y, 400, -1, "", "booming_voice",
                    undefined, true, 5, undefined, undefined, undefined);
  });
  return undefined;
}

// One command gives two rewards: the taunter is healed, and the general gains temporary health.
// Both are derived from the same amount, so the two ids must not be swapped when this is edited.
Value shoulderpads_redirect(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  const Value taunter = combatant_get_instance(info["taunter_id"]);
  const Value general = combatant_get_instance(info["redirector_id"]);
  const Value vars = self["variables"];
  with<o_combatant>(general, [&](o_combatant& g) {
    const o_combatant* t = combatant_instance(taunter);
    if (!t || !instance_exists(taunter)) return;
    // The base is the taunter's maximum health, not the general's. A taunter with 300 hpmax and
    // heal_percent 0.2 gives 60.
    const Value amount = t->stats["hpmax"] * vars["heal_percent"];
    heal(taunter, g.id.value(), amount, "frilled_shoulderpads", true, "frilled_shoulderpads",
         undefined, undefined, undefined, undefined);
    eff_spawn_healing(taunter, 11916202, undefined);
    // The general receives the computed amount scaled by temp_health. At 1.0 he gets the full 60
    // from the example above, even if the taunter was already near full health, because the figure
    // comes from hpmax and not from what the heal restored.
    buff_apply_temp_health(g.combatant_struct["id"], "frilled_shoulderpads",
                           amount * vars["temp_health"], vars["temp_health_duration"], "general",
                           "frilled_shoulderpads", undefined, undefined, undefined);
  });
  return undefined;
}

// Prepares the buff that the relic's redirect hook, written inline in init_general_relics, puts on
// the taunter. Damage, crit chance and cleave sit in one struct, so they start and end together
// after 4 seconds.
Value combat_radio_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "combat_radio"},
                          {"duration", vars["duration"]},
                          {"independent", true},
                          {"stack_max", 1},
                          {"stats", struct_create({{"damage", vars["damage_bonus"]},
                                                   {"crit_chance", vars["crit_bonus"]},
                                                   {"cleave", vars["cleave_bonus"]},
                                                   {"visual_scale_modifier", 0.01}})}}));
  return undefined;
}

// The same arrangement as Combat Radio with toughness as its one combat stat: 0.1 for 4 seconds,
// applied by the inline redirect hook.
Value podium_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "imposing_podium"},
                          {"duration", vars["duration"]},
                          {"independent", true},
                          {"stack_max", 1},
                          {"stats", struct_create({{"toughness", vars["toughness_boost"]},
                                                   {"visual_scale_modifier", 0.01}})}}));
  return undefined;
}

// This buff is meant for enemies, not for Zarav: its stat is crittable, and the redirect hook
// applies it to each id in the record's enemy_ids. It has no independent flag, unlike the
// general's two buffs above.
Value gold_star_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set(
      "buff_struct",
      struct_create({{"id", "gold_star"},
                     {"duration", vars["duration"]},
                     {"stack_max", 1},
                     {"stats", struct_create({{"crittable", vars["crit_chance_increase"]}})}}));
  return undefined;
}

// ---- Viking ------------------------------------------------------------------------------------

Value lokis_arm_round_start(const Value& self, Args) {
  // Duration is 0 because time does not end this buff. lokis_arm_step takes the stacks away once
  // the viking is no longer berserk.
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "lokis_arm"},
                          {"duration", 0},
                          {"stack_max", 0},
                          {"stats", struct_create({{"damage", vars["damage_boost"]},
                                                   {"visual_scale_modifier", 0.005}})}}));
  return undefined;
}

// The checks run from cheap to costly: a direct hit, then an attacker who still exists, then the
// berserk buff. Only after all three does the viking gain a 0.05 damage stack.
Value lokis_arm_deal_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  if (!static_cast<bool>(info["direct_attack"])) return undefined;
  const o_combatant* attacker = combatant_instance(info["source"]);
  if (!attacker || !instance_exists(info["source"])) return undefined;
  const Value id = attacker->combatant_id;
  if (!entity_has_buff(id, kBerserk)) return undefined;
  buff_apply(id, self["variables"]["buff_struct"]);
  // Read after buff_apply so that the new stack is included. HIGHEST_LOKIS_ARM is a shared
  // high-water mark that this hook only raises: a viking reaching 7 stacks against a mark of 6
  // sets it to 7, and a later run ending at 4 changes nothing.
  const Value stacks = entity_get_buff_stacks(id, "lokis_arm");
  if (stacks > HIGHEST_LOKIS_ARM) HIGHEST_LOKIS_ARM = stacks;
  return undefined;
}

// Runs on every viking fighter every frame.
Value lokis_arm_step(const Value&, Args args) {
  if (args.empty()) return undefined;
  // Static, so the id is built on the first call and reused, which matters in a hook with this
  // call rate.
  static const Value lokis_arm("lokis_arm");
  const o_combatant* viking = combatant_instance(args[0]);
  // Fighters that do not resolve or are no longer live are skipped before any buff lookup.
  if (!viking || !viking->live()) return undefined;
  const Value& id = viking->combatant_id;
  // Polling is what ties the stacks to berserk: nothing here listens for its end. While the viking
  // is berserk the first test fails and the second lookup is skipped. Once berserk is gone all
  // stacks are removed together, and on later frames there is none left to find.
  if (!entity_has_buff(id, kBerserk) && entity_has_buff(id, lokis_arm)) {
    buff_remove_all_with_id(id, lokis_arm);
  }
  return undefined;
}

Value runic_tattoo_combat_start(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value chance = self["variables"]["berserk_start_chance"];
  with<o_combatant>(args[0], [&](o_combatant& viking) {
    if (random_roll(chance)) viking_enter_berserk(viking.id.value());
  });
  return undefined;
}

// args[0] is a combatant id here, not an instance as in runic_tattoo_combat_start, which is why
// the record is fetched with combatant_get_struct.
Value runic_tattoo_berserk(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value id = args[0];
  const Value record = combatant_get_struct(id);
  // Health is read from the record, so an id that yields no struct ends the hook here.
  if (!record.is_struct_value()) return undefined;
  const Value vars = self["variables"];
  // The share is taken from whoever went berserk, viking or not: 250 hpmax at 0.1 gives 25
  // temporary health for 4 seconds.
  const Value amount = record["stats"]["hpmax"] * vars["temp_health_percent"];
  buff_apply_temp_health(id, "runic_tattoo", amount, vars["temp_health_duration"], "viking",
                         "runic_tattoo", undefined, undefined, undefined);
  return undefined;
}

// Reacts to crossing a threshold, not to being below it. It needs the health share from before and
// after the hit, both of which the damage record carries.
Value odin_statue_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  if (!instance_exists(info["target"])) return undefined;
  const double now = real(info["new_hp_percent"]);
  const double prior = real(info["prior_hp_percent"]);
  const Value vars = self["variables"];
  const double second = real(vars["second_threshold"]);
  const double first = real(vars["first_threshold"]);
  // With thresholds 0.5 and 0.25, a drop from 0.6 to 0.5 triggers, since landing exactly on the
  // line counts, while 0.5 to 0.4 does not. A single blow from 0.8 to 0.2 crosses both lines yet
  // enters berserk once. A viking healed back above a line can trigger it again.
  if ((real_le(now, second) && real_gt(prior, second)) ||
      (real_le(now, first) && real_gt(prior, first))) {
    viking_enter_berserk(info["target"]);
    gameplay_frame_flash("odin_statue");
  }
  return undefined;
}

// Passes berserk on to one more dude. The candidates go into a priority queue keyed by distance,
// and the one with the lowest key is chosen.
Value warhorn_berserk(const Value& self, Args args) {
  if (args.empty()) return undefined;
  // The roll comes first, so with chance 0.3 about seven calls in ten end before any lookup or
  // queue is made.
  if (!random_roll(self["variables"]["chance"])) return undefined;
  const Value id = args[0];
  if (!combatant_get_struct(id).is_struct_value()) return undefined;
  const Value instance = combatant_get_instance(id);
  const o_combatant* berserk = combatant_instance(instance);
  if (!berserk || !instance_exists(instance)) return undefined;
  // The queue has to be destroyed by hand. It is created after the last early return, so each path
  // that makes it also reaches ds_priority_destroy.
  const Value queue = ds_priority_create();
  with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& dude) {
    // Leaves out the dude who just went berserk, the dead and those already berserk. The last test
    // also limits chains, because each new berserk dude shrinks the pool for the next one.
    if (&dude == berserk || !dude.alive || entity_has_buff(dude.combatant_id, kBerserk)) return;
    double priority = point_distance(berserk->x, berserk->y, dude.x, dude.y);
    // Vikings are put behind other classes instead of being excluded. A viking 50 away gets 1050
    // and loses to another class at 900, but wins against one at 1200. If vikings are the sole
    // candidates, the nearest of them is taken.
    if (dude.type == Value("viking")) priority += 1000;
    ds_priority_add(queue, dude.id.value(), priority);
  });
  // Taking the minimum makes sense only on a queue with entries, so an empty one yields noone
  // instead. The result is copied out before the queue is destroyed.
  const Value next = ds_priority_empty(queue) ? Value(noone) : ds_priority_delete_min(queue);
  ds_priority_destroy(queue);
  // Done after the loop over the dudes has finished and the queue is gone. Should this call set
  // off on_berserk in turn, the nested run starts with nothing of this one still open.
  if (next != Value(noone)) viking_enter_berserk(next);
  gameplay_frame_flash("warhorn");
  return undefined;
}

// The two values together mean "ready". At match time 0 the first fatal blow compares 0 - (-1000)
// with a cooldown of 0, so it is never held back. The state is kept on each viking, which lets
// several of them be saved independently.
Value valkyrie_amulet_setup(const Value&, Args args) {
  if (args.empty()) return undefined;
  with(args[0], [](Instance& viking) {
    viking.set("relic_valkyrie_amulet_cooldown", 0);
    viking.set("relic_valkyrie_amulet_timestamp", -1000);
  });
  return undefined;
}

// Saves a viking from a fatal blow if his own cooldown has run out. The order inside matters: test
// the cooldown, test that he is really at zero health, choose the next cooldown, then heal and go
// berserk.
Value valkyrie_amulet_killed(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  // The match clock is read once, so the cooldown test and the new timestamp use the same moment.
  const double now = real(MATCH_TIMER_SLOMO);
  with<o_combatant>(args[0]["target"], [&](o_combatant& viking) {
    // A blow a whole cooldown after the last save counts as the engine compares reals.
    if (real_lt(now - real(viking.get("relic_valkyrie_amulet_timestamp")),
                real(viking.get("relic_valkyrie_amulet_cooldown")))) {
      return;
    }
    // A viking who still has health at this point is not dying, so the hook leaves without using
    // up the save.
    if (real_gt(real(viking.combatant_struct["hp_percent"]), 0)) return;
    // Must come before viking_enter_berserk below, or he would count as berserk each time and get
    // the shorter wait. Saved at 30 while not berserk, he waits 20 seconds: a fatal blow at 45
    // kills him, and one at 50 is prevented again. Saved while berserk, he is ready at 40.
    viking.set("relic_valkyrie_amulet_cooldown", entity_has_buff(viking.combatant_id, kBerserk)
                                                     ? vars["berserk_cooldown"]
                                                     : vars["non_berserk_cooldown"]);
    viking.set("relic_valkyrie_amulet_timestamp", now);
    scoreboard_save_increment_relic("viking", "r_valkyrie_amulet");
    gameplay_frame_increment_counter("r_valkyrie_amulet");
    const Value me = viking.id.value();
    // hp_percent is 1.0, so he is both source and target of a heal for his whole health. It comes
    // before the berserk call, so he is already back on his feet when berserk begins.
    heal_percent(me, me, vars["hp_percent"], "r_valkyrie_amulet");
    viking_enter_berserk(me);
    combatant_sound_play(Value("sfx_combat_viking_valkyrie"));
  });
  return undefined;
}

// ---- The family ------------------------------------------------------------------------------

Value dog_tag_round_start(const Value& self, Args) {
  // global_type "dude" takes the place of a class name, matching the text's promise to all Zarav.
  // The cap of 50 stacks at 0.2 speed each is so high that it matters only in battles with very
  // many knockouts.
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "dog_tag"},
                          {"stack_max", vars["stack_max"]},
                          {"global_type", "dude"},
                          {"duration", 0},
                          {"stats", struct_create({{"speed", vars["speed_boost"]}})}}));
  return undefined;
}

// The arguments are ignored: whoever was knocked out, the call adds one global stack.
Value dog_tag_knockout(const Value& self, Args) {
  const Value vars = self["variables"];
  global_buff_apply(vars["buff_struct"]);
  // The stack cap is passed to the counter as well as to the buff, so both work from the same
  // limit and changing stack_max in the registration moves them together.
  gameplay_frame_increment_counter("dog_tag", 1, vars["stack_max"]);
  return undefined;
}

// A timed global buff with stack_max 1, in contrast to Dog Tag, which uses the same knockout event
// to build up many stacks.
Value caged_tiger_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "caged_tiger"},
                          {"duration", vars["duration"]},
                          {"global_type", "dude"},
                          {"stack_max", 1},
                          {"stats", struct_create({{"crit_chance", vars["crit_bonus"]}})}}));
  return undefined;
}

Value caged_tiger_knockout(const Value& self, Args) {
  const Value vars = self["variables"];
  // The relic's frame is flashed with the buff's own duration, 3 seconds, so both take their
  // length from the same variable.
  gameplay_frame_flash("caged_tiger", vars["duration"]);
  global_buff_apply(vars["buff_struct"]);
  return undefined;
}

// Writes the cooldown state on each dude, so one fighter's crit does not block another's. The
// timestamp of -1000 lies far enough back that the first crit passes the 2 second test even at
// match time 0.
Value purple_heart_setup(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  with(args[0], [&](Instance& dude) {
    dude.set("purple_heart_timestamp", -1000);
    dude.set("purple_heart_cooldown", vars["cooldown"]);
    dude.set("purple_heart_percent", vars["percent_of_hp"]);
  });
  return undefined;
}

// Any crit counts here, direct or not, which is wider than direct_crit. Crits a dude deals to
// himself are dropped.
Value purple_heart_deal_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  if (!static_cast<bool>(info["crit"]) || static_cast<bool>(info["self_inflicted"])) {
    return undefined;
  }
  const Value duration = self["variables"]["duration"];
  with<o_combatant>(info["source"], [&](o_combatant& dude) {
    // With a cooldown of 2, a crit at 10 seconds grants the health, one at 11.5 is ignored and one
    // at 12 grants it again, since the difference must be below the cooldown to be refused.
    if (MATCH_TIMER_SLOMO - dude.get("purple_heart_timestamp") <
        dude.get("purple_heart_cooldown")) {
      return;
    }
    // Stamped only when the effect goes off. Stamping ignored crits as well would keep pushing the
    // wait forward for a dude who crits often.
    dude.set("purple_heart_timestamp", MATCH_TIMER_SLOMO);
    // This variant takes the share of health itself, so there is no multiplication by hpmax here
    // as in tosei_gusoku_dash_end. The dude's own type is passed because the relic serves all
    // classes.
    buff_apply_temp_health_percent(dude.combatant_id, "purple_heart",
                                   dude.get("purple_heart_percent"), duration, dude.type,
                                   "purple_heart");
  });
  return undefined;
}

Value lieutenant_sigil_push(const Value& self, Args) {
  // Positions count from zero, so 2 is the third dude type on the roster. With fewer than three
  // types the result is undefined and the relic does nothing.
  const Value third = roster_get_nth_dude_type(2);
  if (third.is_undefined()) return undefined;
  const Value bonus = self["variables"]["crit_bonus"];
  // The bonus is given to a dude type by name, not to a template from the arguments, because the
  // relic has to find out for itself who stands third. The line below shows the same number in
  // that type's roster entry.
  dude_type_stat_change(third, "crit_chance", bonus);
  dude_bonus_add_relic(third, "lieutenant_sigil",
                       Value(skd_loctext_single_stat_boost("crit_chance", bonus)));
  return undefined;
}

// A family relic: icon, (positional,) glossary, the family requirement and the effects.
void family_relic(const char* id, const char* name, const std::string& description,
                  const Value& icon, std::initializer_list<Value> glossary, const Value& variables,
                  RelicFields hooks, bool positional = false) {
  // The two branches differ just in the positional entry. A relic that does not depend on roster
  // order gets no such entry at all, rather than one set to false.
  if (positional) {
    relic_set_define(
        id, name, description, icon, glossary,
        {{"positional", true}, {"requirements", relic_set_family_requirement("warrior")}},
        variables, hooks);
  } else {
    relic_set_define(id, name, description, icon, glossary,
                     {{"requirements", relic_set_family_requirement("warrior")}}, variables, hooks);
  }
}

}  // namespace

// The texts hold two kinds of slots. Numbered ones take the keywords passed to engine::string,
// while {variables|name|percent} names a key of the relic's variables struct. Renaming a variable
// therefore means changing the struct, the text and the hook that reads it together.
void init_warrior_relics() {
  init_ninja_relics();
  init_medic_relics();
  init_spartan_relics();
  init_knight_relics();
  init_samurai_relics();
  init_general_relics();
  init_viking_relics();
  family_relic(
      "hidden_daggers", "Hidden Daggers",
      engine::string("All Zarav gain {variables|cleave|percent} {0}.", keyword_stat("cleave")),
      relic_set_own_icon("hidden_daggers"), {"cleave"}, struct_create({{"cleave", 0.4}}),
      {{"on_stat_refresh", stat_change("cleave", "cleave")}});
  // buff_struct starts out empty and is filled by the round start hook, which must run before the
  // first knockout. The other relics that list buff_struct among their variables follow the same
  // two steps.
  family_relic(
      "dog_tag", "Dog Tag",
      engine::string("When a Dude gets {0}, all Zarav gain {variables|speed_boost|percent} {1} for "
                     "the rest of the battle. This effect can stack up to {variables|stack_max} "
                     "times.",
                     keyword("Knocked Out"), keyword_stat("speed")),
      relic_set_own_icon("dog_tag"), {"gt_knocked_out", "speed"},
      struct_create({{"speed_boost", 0.2}, {"stack_max", 50}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(dog_tag_round_start)},
       {"on_knockout", function_value(dog_tag_knockout)}});
  // Duration and cooldown are both 2, so a dude who crits without pause can renew the temporary
  // health just as it ends. Raising the cooldown alone would open a gap between the two.
  family_relic(
      "purple_heart", "Purple Heart",
      engine::string("When any Dude lands a {0}, he gains {1} for {variables|duration} seconds for "
                     "{variables|percent_of_hp|percent} of his {2}. {variables|cooldown} second "
                     "{3}.",
                     keyword("Critical Hit"), keyword("Temporary Health"), keyword_stat("hpmax"),
                     keyword("Cooldown")),
      relic_set_own_icon("purple_heart"),
      {"gt_critical_hit", "gt_temphealth", "gt_cooldown", "hpmax"},
      struct_create({{"duration", 2}, {"cooldown", 2}, {"percent_of_hp", 0.1}}),
      {{"on_setup_dude", function_value(purple_heart_setup)},
       {"on_dude_deal_damage", function_value(purple_heart_deal_damage)}});
  // The stat is crit_chance but the variable is crit_bonus, so the two arguments of stat_change
  // must not be swapped.
  family_relic("battle_standard", "Battle Standard",
               engine::string("All Zarav gain {variables|crit_bonus|percent} {0}.",
                              keyword_stat("crit_chance")),
               relic_set_own_icon("battle_standard"), {"crit_chance"},
               struct_create({{"crit_bonus", 0.05}}),
               {{"on_stat_refresh", stat_change("crit_chance", "crit_bonus")}});
  family_relic("liquid_courage", "Liquid Courage",
               engine::string("All Zarav gain {variables|toughness_bonus|percent} {0}.",
                              keyword_stat("toughness")),
               relic_set_own_icon("liquid_courage"), {"toughness"},
               struct_create({{"toughness_bonus", 0.1}}),
               {{"on_stat_refresh", stat_change("toughness", "toughness_bonus")}});
  // LOCTEXT is shared, so this setting reaches beyond the next relic: it stays in force until
  // something sets the key again.
  LOCTEXT->sort_key_default = "relics";
  // The one family relic that passes true for positional, since its effect depends on who stands
  // third. It also uses on_stat_push, whose hook picks the dude type itself.
  family_relic(
      "lieutenant_sigil", "Lieutenant's Sigil",
      engine::string("The third {0} on your {1} gains {variables|crit_bonus|percent} {2}.",
                     keyword_variable("Dude Type"), keyword("Roster"), keyword_stat("crit_chance")),
      relic_set_own_icon("lieutenant_sigil"), {"gt_roster", "crit_chance"},
      struct_create({{"crit_bonus", 0.1}}),
      {{"on_stat_push", function_value(lieutenant_sigil_push)}}, true);
  family_relic(
      "caged_tiger", "Caged Tiger",
      engine::string("When any Dude gets {0}, all Zarav gain {variables|crit_bonus|percent} {1} "
                     "for {variables|duration} seconds.",
                     keyword("Knocked Out"), keyword_stat("crit_chance")),
      relic_set_own_icon("caged_tiger"), {"gt_knocked_out", "crit_chance"},
      struct_create({{"crit_bonus", 0.2}, {"duration", 3}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(caged_tiger_round_start)},
       {"on_knockout", function_value(caged_tiger_knockout)}});
  // The icon is given as a sprite name together with the general block_chance stat icon to fall
  // back on, where the other family relics use relic_set_own_icon.
  family_relic("parry_buckler", "Parry Buckler",
               engine::string("All Zarav gain {variables|block_chance|percent} {0}.",
                              keyword_stat("block_chance")),
               sprite_fallback("sp_relic_parry_buckler",
                               asset_get_index(assets_stat_icon_name("block_chance"))),
               {"block_chance"}, struct_create({{"block_chance", 0.05}}),
               {{"on_stat_refresh", stat_change("block_chance", "block_chance")}});
}

void init_spartan_relics() {
  const std::string spartan = keyword_dude("spartan");
  // The possessive ending is joined to the type's display name before the keyword is made, so "'s"
  // lies inside the keyword and follows the name if that changes.
  const std::string spartans = keyword_variable(dude_type_get_name("spartan") + "'s");
  const std::string phalanx = keyword_ability("spartan");
  const std::string plural = keyword_dude("spartan", true);
  // Set before skd_loctext_setup below, so that the roster text is registered with this sort key.
  LOCTEXT->sort_key_default = "relics";
  // The text must be registered under the same key that tower_shield_refresh fills in later. The
  // third argument is a note on where the text appears, not something the player reads.
  skd_loctext_setup("relic_tower_shield_roster_text", "+{percentage_amount} Block Chance",
                    "This appears under the Spartan Dude in the roster when he has the Tower "
                    "Shield relic, indicating that he has received a Block Chance boost.");
  // Built once and shared by all the relics of this set. The samurai, general and viking sets do
  // the same with their own class.
  const Value requirement = class_relic_requirements("spartan");
  class_relic_define(
      "tower_shield", "Tower Shield",
      engine::string("The {0} {1} gains a {variables|block_chance|percent} increased chance to "
                     "{2} for other Zarav.",
                     spartans, phalanx, keyword("Block")),
      relic_set_own_icon("tower_shield"), {"spartan", "gt_block"}, requirement,
      struct_create({{"block_chance", 0.1}}),
      {{"on_stat_refresh_spartan", function_value(tower_shield_refresh)}});
  // Defined with numbers and no hooks. The keys chance, temp_health and duration are the whole
  // interface of this relic, so renaming one is not a local change.
  class_relic_define(
      "unit_tattoo", "Unit Tattoo",
      engine::string("When the {0} uses {1} to {2} for another Dude, he has a "
                     "{variables|chance|percent} chance to grant {3} equal to "
                     "{variables|temp_health|percent} of his {4} for {variables|duration} "
                     "seconds.",
                     spartan, phalanx, keyword("Block"), keyword("Temporary Health"),
                     keyword_stat("hpmax")),
      relic_set_own_icon("unit_tattoo"), {"spartan", "gt_block", "gt_temphealth", "hpmax"},
      requirement, struct_create({{"chance", 0.3}, {"temp_health", 0.1}, {"duration", 3}}));
  class_relic_define(
      "ab_roller", "Ab Roller",
      engine::string("The {0} gains {variables|hp_boost|percent} {1} and "
                     "{variables|deflection|percent} {2}, and he {3} near other Zarav.",
                     spartan, keyword_stat("hpmax"), keyword_stat("deflection"), keyword("Spawns")),
      relic_set_own_icon("ab_roller"), {"gt_spawning", "hpmax", "deflection"}, requirement,
      struct_create({{"hp_boost", 0.1}, {"deflection", 0.1}}),
      {{"on_stat_refresh_spartan", function_value([](const Value& self, Args args) {
          // Two stats change at once, and stat_change handles just one, hence a function of its
          // own. Both amounts are 0.1 but come from separate variables, so they can be tuned
          // apart.
          if (args.empty()) return Value();
          const Value vars = self["variables"];
          stat_template_stat_change(args[0], "hpmax", vars["hp_boost"]);
          stat_template_stat_change(args[0], "deflection", vars["deflection"]);
          return Value();
        })}});
  // Also without hooks. damage_reflect is a factor of dps: 2 shows as 200 percent in the text, so
  // an attacker is to take 200 damage from a blocker with 100 dps.
  class_relic_define(
      "shield_spikes", "Shield Spikes",
      engine::string("When a Dude {0}, he has a {variables|chance|percent} chance to deal damage "
                     "equal to {variables|damage_reflect|percent} of his {1} back to the "
                     "attacker.",
                     keyword("Blocks"), keyword_stat("dps")),
      relic_set_own_icon("shield_spikes"), {"gt_block", "dps"}, requirement,
      struct_create({{"chance", 0.25}, {"damage_reflect", 2}}));
  class_relic_define(
      "leather_bracer", "Leather Bracer",
      engine::string("When the {0} uses {1} to {2} for another Dude, he grants "
                     "{variables|crit_bonus|percent} {3} for {variables|duration} seconds. This "
                     "effect can stack up to {variables|max_stacks} times.",
                     spartan, phalanx, keyword("Block"), keyword_stat("crit_chance")),
      relic_set_own_icon("leather_bracer"), {"spartan", "gt_block", "crit_chance"}, requirement,
      struct_create({{"crit_bonus", 0.05},
                     {"max_stacks", 3},
                     {"duration", 2},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(leather_bracer_round_start)}});
  // The hook covers the spartan's toughness of 0.15. block_chance describes his ability, not his
  // stats, and so is not added to the template here.
  class_relic_define(
      "r_aspis", "Aspis",
      engine::string("The {0} gains {variables|toughness_boost|percent} {1}, and his {2} gains an "
                     "additional {variables|block_chance|percent} chance to {3} for other {4}.",
                     spartan, keyword_stat("toughness"), phalanx, keyword("Block"), plural),
      "sp_relic_aspis", {"spartan", "gt_block", "toughness"}, requirement,
      struct_create({{"block_chance", 0.1}, {"toughness_boost", 0.15}}),
      {{"on_stat_refresh_spartan", stat_change("toughness", "toughness_boost")}});
  // Needs both hooks: the first prepares the buff each round and the second applies it on a block.
  // Without the first, dory_block would apply an empty struct.
  class_relic_define(
      "r_dory", "Dory",
      engine::string("When a {0} {1}, he gains a stacking {variables|damage_boost|percent} {2} "
                     "for the rest of the battle.",
                     spartan, keyword("Blocks"), keyword_stat("damage")),
      "sp_relic_dory", {"gt_block", "damage"}, requirement,
      struct_create({{"damage_boost", 0.01}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(dory_round_start)},
       {"on_block_spartan", function_value(dory_block)}});
}

void init_samurai_relics() {
  const std::string samurai = keyword_dude("samurai");
  const std::string samurais = keyword_dude("samurai", true);
  const std::string swift_pursuit = keyword_ability("samurai");
  const Value requirement = class_relic_requirements("samurai");
  // The relic mixes a lasting and a triggered effect. Deflection goes in through the stat refresh,
  // and each deflect then adds a crit chance stack through the damage record.
  class_relic_define(
      "bamboo_practice", "Bamboo Dummy",
      engine::string("The {0} gains {variables|deflection|percent} {1}. When he {2}, he gains "
                     "{variables|crit_chance|percent} {3} for {variables|duration} seconds, "
                     "stacking up to {variables|stack_max} times.",
                     samurai, keyword_stat("deflection"), keyword("Deflects"),
                     keyword_stat("crit_chance")),
      relic_set_own_icon("bamboo_practice"), {"deflection", "crit_chance"}, requirement,
      struct_create({{"deflection", 0.2},
                     {"crit_chance", 0.05},
                     {"stack_max", 3},
                     {"duration", 5},
                     {"buff_struct", struct_create()}}),
      {{"on_stat_refresh_samurai", stat_change("deflection", "deflection")},
       {"on_round_start", function_value(bamboo_round_start)},
       {"on_deflect_samurai", function_value(bamboo_deflect)}});
  class_relic_define(
      "hachimaki", "Hachimaki",
      engine::string("When a {0} lands a {1}, there is a {variables|chance|percent} chance for "
                     "all {2} to gain a stacking {variables|crit_damage_bonus|percent} {3} for the "
                     "rest of the battle.",
                     samurai, keyword("Direct Crit"), samurais, keyword_stat("crit_damage")),
      relic_set_own_icon("hachimaki"), {"gt_direct_crit", "crit_damage"}, requirement,
      struct_create(
          {{"chance", 0.2}, {"crit_damage_bonus", 0.05}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(hachimaki_round_start)},
       {"on_deal_damage_samurai", function_value(hachimaki_deal_damage)}});
  // Cleave works from the start of the fight through the stat refresh, while the damage grows hit
  // by hit. For instance, 25 direct crits make 25 applications of 0.02.
  class_relic_define(
      "wakizashi", "Wakizashi",
      engine::string("The {0} gains {variables|cleave|percent} {1}. When he lands a {2}, he gains "
                     "a stacking {variables|damage_bonus|percent} {3} for the rest of the battle.",
                     samurai, keyword_stat("cleave"), keyword("Direct Crit"),
                     keyword_stat("damage")),
      relic_set_own_icon("wakizashi"), {"gt_direct_crit", "cleave", "damage"}, requirement,
      struct_create({{"damage_bonus", 0.02}, {"cleave", 0.5}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(wakizashi_round_start)},
       {"on_deal_damage_samurai", function_value(wakizashi_deal_damage)},
       {"on_stat_refresh_samurai", stat_change("cleave", "cleave")}});
  // naginata_clear appears twice on purpose: at setup it creates the flag, and at each dash start
  // it resets it. Dropping the dash entry would leave a samurai with a single attempt for as long
  // as the flag stays set.
  class_relic_define(
      "naginata", "Naginata",
      engine::string("If the first {0} a {1} deals after {2} is a {3}, he {4} for "
                     "{variables|heal_amount|percent} of his {5}, he instantly uses {6}, and he "
                     "gains a stacking {variables|speed_boost|percent} {7} for "
                     "{variables|duration} seconds.",
                     keyword("Direct Damage"), samurai, keyword("Dashing"), keyword("Critical Hit"),
                     keyword("Heals"), keyword_stat("hpmax"), swift_pursuit, keyword_stat("speed")),
      "sp_relic_naginata",
      {"samurai", "gt_direct_damage", "gt_critical_hit", "gt_dash", "gt_heal", "hpmax", "speed"},
      requirement,
      struct_create({{"heal_amount", 0.5},
                     {"speed_boost", 0.5},
                     {"duration", 5},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(naginata_round_start)},
       {"on_setup_samurai", function_value(naginata_clear)},
       {"on_dash_start_samurai", function_value(naginata_clear)},
       {"on_deal_damage_samurai", function_value(naginata_deal_damage)}});
  class_relic_define(
      "katana_sharpener", "Katana Sharpener",
      engine::string("When the {0} arrives at his {1} target, he gains an {2} "
                     "{variables|bonus|percent} {3} and {variables|crit_chance|percent} {4} for "
                     "{variables|duration} seconds.",
                     samurai, keyword("Dash"), keyword("Independently Stacking"),
                     keyword_stat("damage"), keyword_stat("crit_chance")),
      relic_set_own_icon("katana_sharpener"),
      {"gt_dash", "gt_independent", "damage", "crit_chance"}, requirement,
      struct_create({{"bonus", 0.2},
                     {"crit_chance", 0.02},
                     {"duration", 4},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(katana_round_start)},
       {"on_dash_end_samurai", function_value(katana_dash_end)}});
  // No buff_struct and no round start hook are needed, because the amount is worked out at the end
  // of each dash.
  class_relic_define(
      "tosei_gusoku", "Tosei Gusoku",
      engine::string("When the {0} reaches his {1} target, he gains {2} equal to "
                     "{variables|shield_percent|percent} of his {3} for {variables|duration} "
                     "seconds.",
                     samurai, keyword("Dash"), keyword("Temporary Health"), keyword_stat("hpmax")),
      "sp_relic_tosei_gusoku", {"gt_dash", "gt_temphealth", "hpmax"}, requirement,
      struct_create({{"shield_percent", 0.3}, {"duration", 4}}),
      {{"on_dash_end_samurai", function_value(tosei_gusoku_dash_end)}});
  class_relic_define(
      "r_bokken", "Bokken",
      engine::string("The {0} gains {variables|damage_bonus|percent} {1}, "
                     "{variables|hp_bonus|percent} {2}, and {variables|deflection|percent} {3}.",
                     samurai, keyword_stat("damage"), keyword_stat("hpmax"),
                     keyword_stat("deflection")),
      relic_set_own_icon("r_bokken"), {"damage", "hpmax", "deflection"}, requirement,
      struct_create({{"damage_bonus", 0.2}, {"hp_bonus", 0.3}, {"deflection", 0.2}}),
      {{"on_stat_refresh_samurai", function_value([](const Value& self, Args args) {
          // Three stats from three variables in one hook. The variable names differ from the stats
          // for damage and health, so each pair has to be kept together.
          if (args.empty()) return Value();
          const Value vars = self["variables"];
          stat_template_stat_change(args[0], "damage", vars["damage_bonus"]);
          stat_template_stat_change(args[0], "hpmax", vars["hp_bonus"]);
          stat_template_stat_change(args[0], "deflection", vars["deflection"]);
          return Value();
        })}});
}

void init_general_relics() {
  const std::string general = keyword_dude("general");
  const std::string command = keyword_ability("general");
  const std::string generals = keyword_dude("general", false, true);
  const Value requirement = class_relic_requirements("general");
  // The id is booming_voice although the shown name is Megaphone. The id also selects the icon and
  // is the label megaphone_redirect puts on its damage, so it should not be renamed to match the
  // title. extra_command is not read by that hook.
  class_relic_define(
      "booming_voice", "Megaphone",
      engine::string("The {0} {1} Zarav to {2} {variables|extra_command} more enemies at a time, "
                     "and he deals damage around the {3} equal to {variables|aoe_dps|percent} of "
                     "his {4}, split among enemies hit.",
                     general, keyword("commands"), keyword("Taunt"), keyword("Taunter"),
                     keyword_stat("dps")),
      relic_set_own_icon("booming_voice"), {"general", "gt_taunt", "dps"}, requirement,
      struct_create({{"aoe_dps", 3.0}, {"extra_command", 2}}),
      {{"on_redirect_general", function_value(megaphone_redirect)}});
  // temp_health is a share of the heal, not of anyone's health: 1.0 gives the general the full
  // amount, and 0.5 would give him half while the taunter's heal stayed the same.
  class_relic_define(
      "frilled_shoulderpads", "Frilled Shoulderpads",
      engine::string("The {0} {1} now {2} for {variables|heal_percent|percent} of the target "
                     "Dude's {3}, and he gains that amount as {4} for himself for "
                     "{variables|temp_health_duration} seconds. {5} on the target Dude converts "
                     "to {6}.",
                     generals, command, keyword("Heals"), keyword_stat("hpmax"),
                     keyword("Temporary Health"), keyword("Overhealing"),
                     keyword("Temporary Health")),
      "sp_relic_frilled_shoulderpads",
      {"general", "gt_heal", "gt_overhealing", "gt_temphealth", "hpmax"}, requirement,
      struct_create({{"temp_health", 1.0}, {"temp_health_duration", 4}, {"heal_percent", 0.2}}),
      {{"on_redirect_general", function_value(shoulderpads_redirect)}});
  class_relic_define(
      "combat_radio", "Combat Radio",
      engine::string("When a {0} uses {1}, the target Dude gains an {2} "
                     "{variables|damage_bonus|percent} {3}, {variables|crit_bonus|percent} {4}, "
                     "and {variables|cleave_bonus|percent} {5} for {variables|duration} seconds.",
                     general, command, keyword("Independently Stacking"), keyword_stat("damage"),
                     keyword_stat("crit_chance"), keyword_stat("cleave")),
      relic_set_own_icon("combat_radio"),
      {"general", "gt_independent", "damage", "crit_chance", "cleave"}, requirement,
      struct_create({{"damage_bonus", 0.15},
                     {"cleave_bonus", 0.3},
                     {"crit_bonus", 0.05},
                     {"duration", 4},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(combat_radio_round_start)},
       {"on_redirect_general", function_value([](const Value& self, Args args) {
          // The record's taunter_id is already a combatant id, so it can go straight to buff_apply
          // without looking up the instance.
          if (!args.empty()) buff_apply(args[0]["taunter_id"], self["variables"]["buff_struct"]);
          return Value();
        })}});
  class_relic_define(
      "imposing_podium", "Imposing Podium",
      engine::string("When a {0} uses {1}, the target Dude gains an {2} "
                     "{variables|toughness_boost|percent} {3} for {variables|duration} seconds.",
                     general, command, keyword("Independently Stacking"),
                     keyword_stat("toughness")),
      "sp_relic_imposing_podium", {"general", "gt_independent", "toughness"}, requirement,
      struct_create({{"toughness_boost", 0.1}, {"duration", 4}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(podium_round_start)},
       {"on_redirect_general", function_value([](const Value& self, Args args) {
          if (args.empty()) return Value();
          const Value taunter = args[0]["taunter_id"];
          // Here the taunter's instance is looked up first, so a dude who has left the field
          // between the command and this hook gets no buff.
          if (!instance_exists(combatant_get_instance(taunter))) return Value();
          buff_apply(taunter, self["variables"]["buff_struct"]);
          return Value();
        })}});
  class_relic_define(
      "gold_star", "Gold Insignia",
      engine::string("When a {0} uses {1}, he applies {variables|crit_chance_increase|percent} "
                     "{2} to the {3} enemies for {variables|duration} seconds.",
                     general, command, keyword_stat("crittable"), keyword("Taunted")),
      relic_set_own_icon("gold_star"), {"general", "gt_taunt", "crittable"}, requirement,
      struct_create(
          {{"crit_chance_increase", 0.1}, {"duration", 4}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(gold_star_round_start)},
       {"on_redirect_general", function_value([](const Value& self, Args args) {
          if (args.empty()) return Value();
          const Value enemies = args[0]["enemy_ids"];
          const Value buff = self["variables"]["buff_struct"];
          // The array test is part of the loop condition and comes before array_length, so a
          // record without a list of enemies simply gives no rounds. With three taunted enemies
          // the same buff struct is applied three times.
          for (double i = 0; enemies.is_array() && i < real(array_length(enemies)); ++i) {
            buff_apply(enemies.at(i), buff);
          }
          return Value();
        })}});
  class_relic_define("combat_boots", "Combat Boots",
                     engine::string("The {0} gains {variables|bonus|percent} {1} and {2}.", general,
                                    keyword_stat("toughness"), keyword_stat("damage")),
                     "sp_relic_combat_boots", {"toughness", "damage"}, requirement,
                     struct_create({{"bonus", 0.2}}),
                     {{"on_stat_refresh_general", function_value([](const Value& self, Args args) {
                         if (args.empty()) return Value();
                         // One variable feeds both stats, which matches the text's single figure
                         // of 20 percent for toughness and damage.
                         const Value bonus = self["variables"]["bonus"];
                         stat_template_stat_change(args[0], "toughness", bonus);
                         stat_template_stat_change(args[0], "damage", bonus);
                         return Value();
                       })}});
  // The hook adds just the health bonus. The extra target is a trait of the general's ability and
  // has no number among the variables.
  class_relic_define(
      "r_heroic_medal", "Heroic Medal",
      engine::string("The {0} gains {variables|hp_boost|percent} {1}, and his {2} targets an "
                     "additional Dude.",
                     general, keyword_stat("hpmax"), command),
      "sp_relic_heroic_medal", {"general", "hpmax"}, requirement,
      struct_create({{"hp_boost", 0.2}}),
      {{"on_stat_refresh_general", stat_change("hpmax", "hp_boost")}});
}

void init_viking_relics() {
  const std::string berserk = keyword("Berserk");
  const std::string viking = keyword_dude("viking", false, false);
  const Value requirement = class_relic_requirements("viking");
  // Carries two numbers and no hooks. Both belong to berserk itself: cleave_bonus 1.0 reads as 100
  // percent in the text, and berserk_duration_bonus is in seconds.
  class_relic_define("grog", "Grog",
                     engine::string("{0} now grants {variables|cleave_bonus|percent} {1} and "
                                    "lasts {variables|berserk_duration_bonus} seconds longer.",
                                    berserk, keyword_stat("cleave")),
                     relic_set_own_icon("grog"), {"viking", "cleave"}, requirement,
                     struct_create({{"cleave_bonus", 1.0}, {"berserk_duration_bonus", 2}}));
  // Three hooks share the work: round start prepares the stack, a direct hit while berserk adds
  // one, and the step hook clears them when berserk ends. attack_speed_bonus is not used by any of
  // them.
  class_relic_define(
      "lokis_arm", "Loki's Arm",
      engine::string("{0} grants an additional {variables|attack_speed_bonus|percent} {1}. When "
                     "the {2} deals {3} while {4}, he gains a stacking "
                     "{variables|damage_boost|percent} {5} that expires when {6} ends.",
                     berserk, keyword_stat("attack_speed"), viking, keyword("Direct Damage"),
                     berserk, keyword_stat("damage"), berserk),
      relic_set_own_icon("lokis_arm"), {"viking", "gt_direct_damage", "attack_speed", "damage"},
      requirement,
      struct_create(
          {{"attack_speed_bonus", 0.5}, {"damage_boost", 0.05}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(lokis_arm_round_start)},
       {"on_deal_damage_viking", function_value(lokis_arm_deal_damage)},
       {"on_step_viking", function_value(lokis_arm_step)}});
  // The two hooks differ in reach and in what they receive. The first is for vikings and gets a
  // fighter instance; the second has no class suffix, gets a combatant id and rewards any dude who
  // goes berserk.
  class_relic_define(
      "runic_tattoo", "Runic Tattoo",
      engine::string("The {0} has a {variables|berserk_start_chance|percent} chance to go {1} "
                     "when battle starts. In addition, Zarav who go {2} now gain "
                     "{variables|temp_health_percent|percent} of their {3} as {4} for "
                     "{variables|temp_health_duration} seconds.",
                     viking, berserk, berserk, keyword_stat("hpmax"), keyword("Temporary Health")),
      "sp_relic_runic_tattoo", {"viking", "gt_temphealth", "hpmax"}, requirement,
      struct_create({{"berserk_start_chance", 0.5},
                     {"temp_health_percent", 0.1},
                     {"temp_health_duration", 4}}),
      {{"on_combat_start_viking", function_value(runic_tattoo_combat_start)},
       {"on_berserk", function_value(runic_tattoo_berserk)}});
  // first_threshold is the higher of the two, as health falls through it first. The hook joins
  // both tests with "or", so it would still work if the values were swapped, but the text would
  // then read the wrong way round.
  class_relic_define(
      "odin_statue", "Odin Statue",
      engine::string("The {0} automatically enters {1} when he takes damage that drops his {2} "
                     "below {variables|first_threshold|percent} and again at "
                     "{variables|second_threshold|percent}.",
                     viking, berserk, keyword("HP")),
      relic_set_own_icon("odin_statue"), {"viking", "gt_hp"}, requirement,
      struct_create({{"first_threshold", 0.5}, {"second_threshold", 0.25}}),
      {{"on_take_damage_viking", function_value(odin_statue_take_damage)}});
  // The damage bonus is for vikings, while on_berserk has no class suffix, so a dude of another
  // class going berserk can start the chain too.
  class_relic_define(
      "warhorn", "Warhorn",
      engine::string("The {0} gains {variables|damage_boost|percent} {1}. In addition, when any "
                     "Dude goes {2}, there is a {variables|chance|percent} chance for another "
                     "Dude to also go {3}. {4}.",
                     viking, keyword_stat("damage"), berserk, berserk, keyword("Chained Effect")),
      relic_set_own_icon("warhorn"), {"viking", "gt_chained", "damage"}, requirement,
      struct_create({{"damage_boost", 0.1}, {"chance", 0.3}}),
      {{"on_stat_refresh_viking", stat_change("damage", "damage_boost")},
       {"on_berserk", function_value(warhorn_berserk)}});
  // The health bonus is applied in the hook. damage_reduction belongs to berserk and is shown in
  // the text as toughness, so it is not added to the template, where it would also count outside
  // berserk.
  class_relic_define(
      "wolfskin_cloak", "Wolfskin Cloak",
      engine::string("The {0} gains {variables|hp_boost|percent} {1}, and {2} grants "
                     "{variables|damage_reduction|percent} {3}.",
                     viking, keyword_stat("hpmax"), berserk, keyword_stat("toughness")),
      relic_set_own_icon("wolfskin_cloak"), {"viking", "hpmax", "toughness"}, requirement,
      struct_create({{"damage_reduction", 0.2}, {"hp_boost", 0.2}}),
      {{"on_stat_refresh_viking", stat_change("hpmax", "hp_boost")}});
  // The setup hook must run before the first fatal blow, since valkyrie_amulet_killed reads the
  // timestamp and cooldown it writes. The two cooldowns here are chosen between at each save,
  // depending on whether the viking was already berserk.
  class_relic_define(
      "r_valkyrie_amulet", "Valkyrie Amulet",
      engine::string("When a {0} takes {1}, he fully {2} and goes {3}. This effect has a "
                     "{variables|non_berserk_cooldown} second {4} that is reduced to "
                     "{variables|berserk_cooldown} seconds if the damage occurred during {5}.",
                     viking, keyword("Fatal Damage"), keyword("Heals"), berserk,
                     keyword("Cooldown"), berserk),
      "sp_relic_valkyrie_amulet", {"viking", "gt_fatal_damage", "gt_heal", "gt_cooldown"},
      requirement,
      struct_create({{"hp_percent", 1.0}, {"non_berserk_cooldown", 20}, {"berserk_cooldown", 10}}),
      {{"on_setup_viking", function_value(valkyrie_amulet_setup)},
       {"on_killed_viking", function_value(valkyrie_amulet_killed)}});
}

}  // namespace skirmada

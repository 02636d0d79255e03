// The first thirteen trinkets that follow the base ones: Weighted Vest to Airhorn.

#include <algorithm>
#include <string>

#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/damage.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/effects/eff_static_discharge.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/trinkets/full_game_trinkets.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinket_content.h"
#include "src/text/glossary.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;
using namespace trinket_content;

namespace {

// Weighted Vest: tougher and harder-hitting, slower and drawn larger.
void define_weighted_vest() {
  // The three amounts come from the trinket's variables, the same ones the description prints.
  // Speed is stored as a positive 0.5 so that the text can say "loses" with a plain percentage,
  // and the minus sign is applied only here.
  const Value refresh = hook([](const Value& vars, const Value& stat_template) {
    stat_template_stat_change(stat_template, "toughness", vars["toughness"]);
    stat_template_stat_change(stat_template, "damage", vars["damage"]);
    stat_template_stat_change(stat_template, "speed", -vars["speed"]);
    // The size change is a literal and not a variable because the description does not mention it;
    // the other three amounts can be tuned in the struct passed to define.
    stat_template_stat_change(stat_template, "visual_scale_modifier", 0.25);
  });
  // Each name after "variables|" in the text has to be a key of the struct passed below, while {0}
  // to {3} take the keyword arguments in order. Renaming a variable therefore means changing the
  // struct, the hook and the text together.
  define("tr_twisted_statue", "Weighted Vest",
         engine::string("The {0} gains {variables|toughness|percent} {1} and "
                        "{variables|damage|percent} {2} but loses {variables|speed|percent} {3}.",
                        keyword("Wielder"), keyword_stat("toughness"), keyword_stat("damage"),
                        keyword_stat("speed")),
         icon_of("weighted_vest"), {"gt_wielder", "toughness", "damage", "speed"},
         struct_create({{"toughness", 0.3}, {"damage", 0.3}, {"speed", 0.5}}),
         {{"on_stat_refresh_wearer", refresh}});
}

// Diss Track: a share of all damage the wielders deal is stored and, once a second, expelled
// onto the best-fit enemy from the first living wielder.
void define_diss_track() {
  // The pool and the timer live in the trinket's variables and not on a fighter, so all wielders
  // feed one pool. Resetting both here keeps damage left from the previous battle out of the new
  // one.
  const Value round_start = hook([](const Value& vars, const Value&) {
    vars.set("damage_stored", 0);
    vars.set("timer", vars["interval"]);
  });
  // With the share at 0.3, a hit of 200 adds 60 to the pool. Damage a wielder does to himself is
  // left out, so hurting himself cannot charge the release.
  const Value dealt = hook([](const Value& vars, const Value& damage) {
    if (damage["self_inflicted"]) return;
    vars.set("damage_stored", vars["damage_stored"] + damage["amount"] * vars["damage"]);
  });
  const Value step = hook([](const Value& vars, const Value&) {
    // Runs on the gameplay step and not per wielder, so the timer goes down once a step however
    // many dudes wield the trinket.
    vars.set("timer", vars["timer"] - SLOMO_SECONDS);
    if (vars["timer"] > 0) return;
    // Adding 1 instead of setting the timer to 1 keeps the overshoot: a timer that ends at -0.01
    // restarts at 0.99, so the releases do not drift later over a long battle.
    vars.set("timer", vars["timer"] + 1);
    const Value stored = vars["damage_stored"];
    // The second is already spent at this point, so an empty pool waits for the next tick and is
    // not released the moment something is stored.
    if (stored <= 0) return;
    const Value ids = dude_type_get_dude_ids(trinket_get_dude_type("tr_overcharged_battery"));
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
      const Value dude = dude_get(ids.at(i));
      // Wielders who are missing, down or without a fighter in the battle are passed over, and the
      // loop tries the next id. When none qualifies the pool is left as it is.
      if (!dude.is_struct_value() || dude["hp"] <= 0) continue;
      const Value fighter = dude["instance"];
      if (!instance_exists(fighter)) continue;
      Value target = noone;
      // The search runs with the wielder as the current instance, since it looks for an enemy of
      // whoever calls it. The stored amount is passed in because the fit is judged against it.
      with(fighter, [&] { target = get_best_fit_hostile(stored); });
      // Without a target the pool is kept and carried into the next tick, where it is released
      // together with whatever was added meanwhile.
      if (instance_exists(target)) {
        // Emptied before the release lands, so that the release, itself damage of a wielder,
        // stores its own share for a later one.
        vars.set("damage_stored", 0);
        deal_damage(target, fighter, stored, -1, "", undefined, false,
                    scoreboard_source_of("tr_overcharged_battery"), false);
        gameplay_frame_flash("tr_overcharged_battery", undefined, true);
      }
      // Leaves after the first living wielder, whether or not he found a target, so that there is
      // at most one release a tick and a second wielder cannot expel the same pool again.
      return;
    }
  });
  // The id is repeated in the step hook for the wielder look-up, the scoreboard source and the
  // icon flash. These have to stay equal to the id given here, which differs from the displayed
  // name.
  define("tr_overcharged_battery", "Diss Track",
         engine::string("The Diss Track copies {variables|damage|percent} of damage dealt by all "
                        "of its {0} and {1} it. Every second, the {2} damage is {3} onto the {4} "
                        "enemy.",
                        keyword("Wielders"), keyword("Stores"), keyword("Stored"),
                        keyword("Expelled"), keyword("Best Fit")),
         icon_of("diss_track"), {"gt_wielder", "gt_store", "gt_expel", "gt_best_fit"},
         struct_create({{"interval", 1}, {"damage", 0.3}, {"damage_stored", 0}, {"timer", 0}}),
         {{"on_round_start", round_start},
          {"on_deal_damage_wearer", dealt},
          {"on_gameplay_step", step}});
}

// Folding Chair: an attack or cleave hit may strike again for a share of the wielder's max HP.
void define_folding_chair() {
  const Value dealt = hook([](const Value& vars, const Value& damage) {
    // The roll comes before the other checks, so it is also made for hits that are then turned
    // away. The chance for a qualifying hit is still the plain 0.2.
    if (!random_roll(vars["chance"])) return;
    // A hit that killed has nobody left to strike again.
    if (damage["killing_blow"]) return;
    if (!damage_is_from_attack(damage) && !damage_is_from_cleave(damage)) return;
    // The extra strike scales with the wielder's own max HP, not with the hit that set it off: at
    // 500 max HP it deals 150, however small the first hit was. The null check has to come before
    // his stats are read.
    o_combatant* self = combatant_instance(damage["source"]);
    if (self == nullptr) return;
    // No relic id: the scoreboard books a hit that names one under that relic's own name and
    // icon, and a trinket is no relic. The trinket's scoreboard source credits the strike.
    deal_damage(damage["target"], self->id.value(), self->stats["hpmax"] * vars["damage"], -1, "",
                undefined, true, scoreboard_source_of("tr_folding_chair"), true);
  });
  define("tr_folding_chair", "Folding Chair",
         engine::string("When the {0} deals {1}, he has a {variables|chance|percent} chance to "
                        "strike again for {variables|damage|percent} of his {2} as {3}.",
                        keyword("Wielder"), keyword("Attack Damage"), keyword_stat("hpmax"),
                        keyword("Direct Damage")),
         icon_of("folding_chair"), {"gt_wielder", "gt_attack_damage", "gt_direct_damage", "hpmax"},
         struct_create({{"chance", 0.2}, {"damage", 0.3}}), {{"on_deal_damage_wearer", dealt}});
}

// Pet Rock: more block chance, and a short crit buff on a block.
void define_pet_rock() {
  const Value refresh = hook([](const Value& vars, const Value& stat_template) {
    stat_template_stat_change(stat_template, "block_chance", vars["block_chance"]);
  });
  // The buff is built once a battle from the current variables and then reused for each block.
  // Until the first round start buff_struct is the empty struct from the definition, so this hook
  // must run before a block is answered.
  const Value round_start = hook([](const Value& vars, const Value&) {
    vars.set("buff_struct",
             struct_create({{"id", Value("tr_pet_rock")},
                            {"duration", vars["duration"]},
                            {"stack_max", 1},
                            {"stats", struct_create({{"crit_chance", vars["crit_chance"]},
                                                     {"crit_damage", vars["crit_damage"]}})}}));
  });
  // This hook receives the fighter himself and not a damage struct. The buff is applied by
  // combatant id, which is read from the instance, so its existence is checked first.
  const Value blocked = hook([](const Value& vars, const Value& fighter) {
    if (!instance_exists(fighter)) return;
    buff_apply(get(fighter, "combatant_id"), vars["buff_struct"]);
  });
  define("tr_pet_rock", "Pet Rock",
         engine::string("The {0} gains {variables|block_chance|percent} {1}. When he {2}, he "
                        "gains {variables|crit_chance|percent} {3} and "
                        "{variables|crit_damage|percent} {4} for {variables|duration} seconds.",
                        keyword("Wielder"), keyword_stat("block_chance"), keyword("Blocks"),
                        keyword_stat("crit_chance"), keyword_stat("crit_damage")),
         icon_of("pet_rock"), {"gt_wielder", "block_chance", "crit_chance", "crit_damage"},
         struct_create({{"block_chance", 0.1},
                        {"crit_chance", 0.1},
                        {"crit_damage", 0.2},
                        {"duration", 2},
                        {"buff_struct", struct_create()}}),
         {{"on_stat_refresh_wearer", refresh},
          {"on_round_start", round_start},
          {"on_block_wearer", blocked}});
}

// Socialism: every interval, temporary health of a share of the wielder's max HP to a random
// injured roster dude (any living one when none is injured).
void define_socialism() {
  // The cooldown is kept on the fighter, so several wielders run separate clocks. The random
  // negative timestamp shortens the first wait and spreads them out: with -1.5 and an interval of
  // 2, the first grant is due at match time 0.5 and not at 2.
  const Value setup = hook([](const Value& vars, const Value& fighter) {
    put(fighter, "peace_pipe_cooldown", vars["interval"]);
    put(fighter, "peace_pipe_timestamp", -random(real(vars["interval"])));
  });
  const Value step = hook([](const Value& vars, const Value& fighter) {
    const Value t = MATCH_TIMER_SLOMO;
    if (t - get(fighter, "peace_pipe_timestamp") < get(fighter, "peace_pipe_cooldown")) return;
    // The timestamp is moved before a target is looked for, so a turn that finds nobody still
    // costs the full interval and the roster is not searched again on the following step.
    put(fighter, "peace_pipe_timestamp", t);
    o_combatant* self = combatant_instance(fighter);
    if (self == nullptr) return;
    // Both lists have to be destroyed by hand at the end. The return statements inside the loop
    // below leave only the lambda, but a new early return in the hook itself would leak them.
    const Value living = ds_list_create();
    const Value injured = ds_list_create();
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
      const Value r = d.combatant_struct;
      // Dudes at 0 HP go into neither list. The injured are therefore a subset of the living, and
      // temporary health is not spent on someone who has already fallen.
      if (!(r["hp"] > 0)) return;
      ds_list_add(living, d.id.value());
      if (r["hp_percent"] < 1) ds_list_add(injured, d.id.value());
    });
    // Stays noone when both lists are empty, and the existence check below then skips the grant.
    Value target = noone;
    if (ds_list_size(injured) > 0) {
      target = ds_list_get_random(injured);
    } else if (ds_list_size(living) > 0) {
      target = ds_list_get_random(living);
    }
    if (instance_exists(target)) {
      // The amount comes from the wielder's max HP, not the receiver's: a wielder with 400 max HP
      // grants 100 for 3 seconds, whoever is drawn. The draw does not exclude the wielder, so he
      // can receive it himself.
      buff_apply_temp_health(get(target, "combatant_id"), "tr_peace_pipe",
                             self->stats["hpmax"] * vars["temp_health"], vars["duration"],
                             self->type, undefined, "tr_peace_pipe");
    }
    ds_list_destroy(living);
    ds_list_destroy(injured);
  });
  define("tr_peace_pipe", "Socialism",
         engine::string("Every {variables|interval} seconds, the {0} grants {1} for "
                        "{variables|temp_health|percent} of his {2} to a random injured {3} for "
                        "{variables|duration} seconds.",
                        keyword("Wielder"), keyword("Temporary Health"), keyword_stat("hpmax"),
                        keyword("Roster Dude")),
         icon_of("socialism"), {"gt_wielder", "gt_temphealth", "gt_roster_dude", "hpmax"},
         struct_create({{"interval", 2}, {"temp_health", 0.25}, {"duration", 3}}),
         {{"on_setup_wearer", setup}, {"on_step_wearer", step}});
}

// Ghillie Suit: more crit chance and damage, and never among a cleave's extra targets.
void define_ghillie_suit() {
  const Value refresh = hook([](const Value& vars, const Value& stat_template) {
    stat_template_stat_change(stat_template, "crit_chance", vars["crit_chance"]);
    stat_template_stat_change(stat_template, "damage", vars["damage"]);
  });
  // Being left out of cleaves is a flag on the fighter and not a stat, so it is set at setup and
  // not in the refresh hook. The null test covers an instance that is not a combatant.
  const Value setup = hook([](const Value&, const Value& fighter) {
    if (o_combatant* self = combatant_instance(fighter)) self->cleavable = false;
  });
  define("tr_smoke_cloak", "Ghillie Suit",
         engine::string("The {0} gains {variables|crit_chance|percent} {1} and "
                        "{variables|damage|percent} {2} and can no longer be {3}.",
                        keyword("Wielder"), keyword_stat("crit_chance"), keyword_stat("damage"),
                        keyword("Cleaved")),
         icon_of("ghillie_suit"), {"gt_wielder", "crit_chance", "damage", "cleave"},
         struct_create({{"crit_chance", 0.1}, {"damage", 0.15}}),
         {{"on_stat_refresh_wearer", refresh}, {"on_setup_wearer", setup}});
}

// Ear Gauges: once per battle a fatal hit is answered with a full heal and lasting damage. The
// dudes saved in this battle are kept in the record of uses as well as on the fighter, since a
// dude brought back as a new fighter (Dude Juice) keeps his used save.
void define_ear_gauges() {
  // The record of uses is emptied before anything else, since a save noted in the previous battle
  // would otherwise block this one. The buff has duration 0 because it is meant to last until the
  // battle ends.
  const Value round_start = hook([](const Value& vars, const Value&) {
    forget_uses_in_battle(vars);
    vars.set("buff_struct",
             struct_create({{"id", Value("tr_grudge_bangle")},
                            {"stack_max", 1},
                            {"duration", 0},
                            {"stats", struct_create({{"damage", vars["damage"]},
                                                     {"visual_scale_modifier", 0.15}})}}));
  });
  // The flag needs a value before the fatal-hit hook reads it. A fighter newly made in mid-battle
  // starts at false again, which is why that hook also asks the record.
  const Value setup =
      hook([](const Value&, const Value& fighter) { put(fighter, "used_grudge_bangle", false); });
  const Value killed = hook([](const Value& vars, const Value& damage) {
    o_combatant* self = combatant_instance(damage["target"]);
    if (self == nullptr) return;
    const Value fighter = self->id.value();
    // HP above 0 means something else has already saved him, so this save is not used up and stays
    // ready for a later fatal hit.
    if (self->combatant_struct["hp"] > 0 || get(fighter, "used_grudge_bangle")) return;
    if (!last_use_in_battle(vars, self->combatant_id).is_undefined()) return;
    // Both marks are made before the heal and the buff, so that whatever those two set off already
    // finds the save used. The record goes by combatant id, which can outlast the fighter instance
    // that holds the flag.
    put(fighter, "used_grudge_bangle", true);
    remember_use_in_battle(vars, self->combatant_id, MATCH_TIMER_SLOMO);
    // A share of 1 heals the whole of his max HP, with the fighter as both receiver and source,
    // and the trinket is credited on the scoreboard.
    heal_percent(fighter, fighter, 1, undefined, undefined, undefined,
                 scoreboard_source_of("tr_grudge_bangle"));
    buff_apply(self->combatant_id, vars["buff_struct"]);
    gameplay_frame_increment_counter("tr_grudge_bangle", 1, undefined, undefined, true);
    // The saves are counted under the wielder's dude type, so several dudes of one type add to the
    // same number.
    scoreboard_stat_increment_trinket(self->type, "saves", 1, "tr_grudge_bangle");
  });
  define(
      "tr_grudge_bangle", "Ear Gauges",
      engine::string("When the {0} takes {1}, he fully {2} and gains "
                     "{variables|damage|percent} {3} for the rest of the battle. Once per "
                     "battle {4}.",
                     keyword("Wielder"), keyword("Fatal Damage"), keyword("Heals"),
                     keyword_stat("damage"), keyword("Cooldown")),
      icon_of("ear_gauges"), {"gt_wielder", "gt_fatal_damage", "gt_heal", "gt_cooldown", "damage"},
      struct_create({{"damage", 0.3}, {"buff_struct", struct_create()}}),
      {{"on_round_start", round_start}, {"on_setup_wearer", setup}, {"on_killed_wearer", killed}});
}

// Shiv: an attack or cleave hit may strike again, with the target's missing HP share as chance.
void define_shiv() {
  const Value dealt = hook([](const Value& vars, const Value& damage) {
    if (damage["self_inflicted"] || damage["killing_blow"]) return;
    if (!damage_is_from_attack(damage) && !damage_is_from_cleave(damage)) return;
    // The chance uses the HP share the target had before this hit: at 0.25 it is 0.75, and a
    // target at full health gives 0, so an opening hit does not strike twice. The cheaper checks
    // come first, so the roll is made only for hits that can use it.
    if (!random_roll(Value(1) - damage["prior_hp_percent"])) return;
    o_combatant* self = combatant_instance(damage["source"]);
    if (self == nullptr) return;
    // The strike is based on the wielder's current damage and not on the amount of the hit that
    // set it off: at 50 damage it deals 30 with the share of 0.6.
    deal_damage(damage["target"], self->id.value(), self->damage_realtime * vars["damage"],
                undefined, "", undefined, true, scoreboard_source_of("tr_wrist_blade"), true);
  });
  define("tr_wrist_blade", "Shiv",
         engine::string("When the {0} deals {1}, he has a chance equal to the target's missing "
                        "{2} to strike again, dealing {3} equal to {variables|damage|percent} of "
                        "his {4}.",
                        keyword("Wielder"), keyword("Attack Damage"), keyword("HP Percentage"),
                        keyword("Direct Damage"), keyword_stat("damage")),
         icon_of("shiv"),
         {"gt_wielder", "gt_attack_damage", "gt_direct_damage", "gt_hp_percentage", "damage"},
         struct_create({{"damage", 0.6}}), {{"on_deal_damage_wearer", dealt}});
}

// Scrubs: more deflection, and a chance of a short damage buff on a deflection.
void define_scrubs() {
  // The variables hold two different odds and amounts: "chance" decides whether a deflection
  // grants anything, and "damage" is what the buff then gives. Only the latter and the duration go
  // into the buff.
  const Value round_start = hook([](const Value& vars, const Value&) {
    vars.set("buff_struct",
             struct_create({{"id", Value("tr_scrubs")},
                            {"stack_max", 1},
                            {"duration", vars["duration"]},
                            {"stats", struct_create({{"damage", vars["damage"]}})}}));
  });
  const Value refresh = hook([](const Value& vars, const Value& stat_template) {
    stat_template_stat_change(stat_template, "deflection", vars["deflection"]);
  });
  const Value deflected = hook([](const Value& vars, const Value& deflection) {
    if (!random_roll(vars["chance"])) return;
    // In the deflection struct the wielder is the target, the one the deflected hit was aimed at,
    // so the buff goes to him.
    const Value fighter = deflection["target"];
    if (!instance_exists(fighter)) return;
    buff_apply(get(fighter, "combatant_id"), vars["buff_struct"]);
    // The flash comes after the last check, so the icon lights up only for a deflection that
    // really granted the buff and not for a failed roll.
    gameplay_frame_flash("tr_scrubs", undefined, true);
  });
  define("tr_scrubs", "Scrubs",
         engine::string("The {0} gains {variables|deflection|percent} {1}. When he {2}, he has a "
                        "{variables|chance|percent} chance to gain {variables|damage|percent} {3} "
                        "for {variables|duration} seconds.",
                        keyword("Wielder"), keyword_stat("deflection"), keyword("Deflects"),
                        keyword_stat("damage")),
         icon_of("scrubs"), {"gt_wielder", "deflection", "damage"},
         struct_create({{"deflection", 0.2},
                        {"chance", 0.2},
                        {"damage", 0.3},
                        {"duration", 2},
                        {"buff_struct", struct_create()}}),
         {{"on_round_start", round_start},
          {"on_stat_refresh_wearer", refresh},
          {"on_deflect_wearer", deflected}});
}

// Cutoff Jorts: a lasting damage stack for every stretch walked.
void define_cutoff_jorts() {
  // Unlike the single-stack buffs above, this one has a stack_max of 0, to go with a description
  // that names no limit. Each stack is worth 0.01, so 100 feet walked at 25 feet a stack gives
  // four stacks, 0.04 in all.
  const Value round_start = hook([](const Value& vars, const Value&) {
    vars.set("buff_struct",
             struct_create({{"id", Value("tr_tank_treads")},
                            {"stack_max", 0},
                            {"duration", 0},
                            {"stats", struct_create({{"damage", vars["damage"]}})}}));
  });
  // The key "tank_treads" ties this setup to the step hook below. Both must use the same one, and
  // it must differ from other trinkets' keys, such as "taser", because one fighter may carry more
  // than one distance count.
  const Value setup = hook([](const Value& vars, const Value& fighter) {
    distance_setup(fighter, "tank_treads", vars["distance"]);
  });
  const Value step = hook([](const Value& vars, const Value& fighter) {
    // The lambda holds vars and fighter by reference, so it is good only while this hook is
    // running and must not be kept for later.
    distance_step(fighter, "tank_treads",
                  [&] { buff_apply(get(fighter, "combatant_id"), vars["buff_struct"]); });
  });
  define("tr_tank_treads", "Cutoff Jorts",
         engine::string("For every {variables|distance} feet the {0} travels, he gains a stacking "
                        "{variables|damage|percent} {1} for the rest of the battle.",
                        keyword("Wielder"), keyword_stat("damage")),
         icon_of("cutoff_jorts"), {"gt_wielder", "damage"},
         struct_create({{"distance", 25}, {"damage", 0.01}, {"buff_struct", struct_create()}}),
         {{"on_round_start", round_start}, {"on_setup_wearer", setup}, {"on_step_wearer", step}});
}

// Taser: a shock on the nearest enemy for every stretch walked.
void define_taser() {
  // The share and the scoreboard source are copied onto the fighter, and the step hook reads them
  // from there. A change to the variables during a battle thus reaches only fighters set up
  // afterwards.
  const Value setup = hook([](const Value& vars, const Value& fighter) {
    put(fighter, "taser_dps", vars["dps"]);
    distance_setup(fighter, "taser", vars["distance"]);
    put(fighter, "taser_scoreboard_source", scoreboard_source_of("tr_shock_boots"));
  });
  const Value step = hook([](const Value&, const Value& fighter) {
    o_combatant* self = combatant_instance(fighter);
    if (self == nullptr) return;
    // The wielder is looked up before the distance is counted, because the lambda uses his
    // position, radius and damage per second when a stretch is completed.
    distance_step(fighter, "taser", [&] {
      const Value enemy = get_nearest_enemy(self->x, self->y, self->radius);
      // With no enemy left there is neither a shock nor a flash, so the icon does not announce
      // something that did not happen.
      if (!instance_exists(enemy)) return;
      gameplay_frame_flash("tr_shock_boots", undefined, true);
      // The shock is a share of the wielder's current damage per second: at 80 and a share of 0.5
      // it deals 40.
      deal_damage(enemy, fighter, self->dps_realtime * get(fighter, "taser_dps"), -1, "", undefined,
                  false, get(fighter, "taser_scoreboard_source"), true);
      eff_spawn_static_discharge(fighter, enemy, 0.35, 2203876);
    });
  });
  define("tr_shock_boots", "Taser",
         engine::string("For every {variables|distance} feet traveled, the {0} shocks a nearby "
                        "enemy for {variables|dps|percent} of his {1}.",
                        keyword("Wielder"), keyword_stat("dps")),
         icon_of("taser"), {"gt_wielder", "dps"}, struct_create({{"distance", 50}, {"dps", 0.5}}),
         {{"on_setup_wearer", setup}, {"on_step_wearer", step}});
}

// Face Tattoo: more deflection; deflected damage is redirected to the wielders (the deflection
// check reads FACE_TATTOO_TARGET), and each deflected hit taken becomes a toughness stack.
void define_face_tattoo() {
  const Value refresh = hook([](const Value& vars, const Value& stat_template) {
    stat_template_stat_change(stat_template, "deflection", vars["deflection"]);
  });
  // The "stacks" entry is only a starting value. The step hook overwrites it with the number of
  // hits gathered since the last step each time it applies the buff.
  const Value round_start = hook([](const Value& vars, const Value&) {
    vars.set("buff_struct",
             struct_create({{"id", Value("tr_vampiric_tattoo")},
                            {"stack_max", vars["stack_max"]},
                            {"stacks", 1},
                            {"duration", vars["duration"]},
                            {"stats", struct_create({{"toughness", vars["toughness"]}})}}));
  });
  const Value setup =
      hook([](const Value&, const Value& fighter) { put(fighter, "face_tattoo_events", 0); });
  // Hits are only counted here and turned into toughness on the wielder's next step, so several
  // deflected hits landing together lead to one buff call and not to one each.
  const Value taken = hook([](const Value&, const Value& damage) {
    if (!damage_is_from_deflection(damage)) return;
    const Value target = damage["target"];
    if (!instance_exists(target)) return;
    put(target, "face_tattoo_events", get(target, "face_tattoo_events") + 1);
  });
  const Value step = hook([](const Value& vars, const Value& fighter) {
    const Value events = get(fighter, "face_tattoo_events");
    if (!(events > 0)) return;
    o_combatant* self = combatant_instance(fighter);
    // A wielder who is down gets no toughness, but his count is still cleared at the end of the
    // hook.
    if (self != nullptr && self->combatant_struct["hp"] > 0) {
      const Value buff = vars["buff_struct"];
      // Seven hits since the last step count as five, the stack limit, worth 0.25 toughness. The
      // buff struct is shared by all wielders, so the number has to be set right before each
      // application, or one would get the stacks of another.
      buff.set("stacks", std::min(real(events), real(vars["stack_max"])));
      buff_apply(self->combatant_id, buff);
    }
    put(fighter, "face_tattoo_events", 0);
  });
  // A knocked-out wielder takes no steps, so his count would wait for a revive in place and turn
  // into toughness then: the hits he took before falling are dropped as he falls. One saved from
  // the fatal hit (he stands above 0 HP again) keeps them for his next step.
  const Value fallen = hook([](const Value&, const Value& damage) {
    o_combatant* self = combatant_instance(damage["target"]);
    if (self == nullptr || self->combatant_struct["hp"] > 0) return;
    put(self->id.value(), "face_tattoo_events", 0);
  });
  // "Deflected Damage" is passed twice because {2} and {3} each take an argument of their own.
  // Dropping one would shift the toughness keyword into the wrong place.
  define("tr_vampiric_tattoo", "Face Tattoo",
         engine::string("The {0} gains {variables|deflection|percent} {1}, and all {2} now gets "
                        "redirected to him. When he takes {3}, he gains "
                        "{variables|toughness|percent} {4} for {variables|duration} seconds, "
                        "stacking up to {variables|stack_max} times.",
                        keyword("Wielder"), keyword_stat("deflection"), keyword("Deflected Damage"),
                        keyword("Deflected Damage"), keyword_stat("toughness")),
         icon_of("face_tattoo"), {"gt_wielder", "gt_hp", "deflection", "toughness"},
         struct_create({{"deflection", 0.1},
                        {"toughness", 0.05},
                        {"duration", 4},
                        {"stack_max", 5},
                        {"buff_struct", struct_create()}}),
         {{"on_stat_refresh_wearer", refresh},
          {"on_round_start", round_start},
          {"on_setup_wearer", setup},
          {"on_take_damage_wearer", taken},
          {"on_post_killed_wearer", fallen},
          {"on_step_wearer", step}});
}

// Airhorn: every second of combat, one more stack of damage and speed on the wielding type, up
// to the stack limit, counted on its sidebar icon.
void define_airhorn() {
  // The wielding type is looked up once, at round start, and stored in the buff, so a change of
  // wielder during the battle would not move the stacks. The stack count starts at 0 along with
  // it.
  const Value round_start = hook([](const Value& vars, const Value&) {
    vars.set("timer", 1);
    vars.set("stacks", 0);
    vars.set("buff_struct",
             struct_create({{"id", Value("tr_rage_alarm")},
                            {"stack_max", vars["stack_max"]},
                            {"global_type", trinket_get_dude_type("tr_rage_alarm")},
                            {"duration", 0},
                            {"stats", struct_create({{"damage", vars["damage"]},
                                                     {"speed", vars["speed"]},
                                                     {"visual_scale_modifier", 0.01}})}}));
  });
  const Value step = hook([](const Value& vars, const Value&) {
    vars.set("timer", vars["timer"] - SLOMO_SECONDS);
    if (vars["timer"] > 0) return;
    // As with the Diss Track, the overshoot is carried into the next second. There is one stack a
    // step at most, so after a very long step the missing ones follow on the next steps.
    vars.set("timer", vars["timer"] + 1);
    // The limit is checked against the trinket's own count, so that the icon stops at 10 together
    // with the buff. From then on the timer runs without effect. Ten stacks give 0.5 damage, 0.5
    // speed and 0.1 in size.
    if (!(vars["stacks"] < vars["stack_max"])) return;
    vars.set("stacks", vars["stacks"] + 1);
    global_buff_apply(vars["buff_struct"]);
    gameplay_frame_increment_counter("tr_rage_alarm", 1, undefined, undefined, true);
  });
  // The first three variables are settings and the last three are state that round start sets
  // again. The buff holds the values it had at round start, while the step hook reads stack_max
  // afresh.
  define("tr_rage_alarm", "Airhorn",
         engine::string("Every second, the {0} gains {variables|damage|percent} {1} and "
                        "{variables|speed|percent} {2} that lasts for the rest of the battle, "
                        "stacking up to {variables|stack_max} times.",
                        keyword("Wielder"), keyword_stat("damage"), keyword_stat("speed")),
         icon_of("airhorn"), {"gt_wielder", "damage", "speed"},
         struct_create({{"damage", 0.05},
                        {"speed", 0.05},
                        {"stack_max", 10},
                        {"timer", 0},
                        {"stacks", 0},
                        {"buff_struct", struct_create()}}),
         {{"on_round_start", round_start}, {"on_gameplay_step", step}});
}

}  // namespace

// The ids are listed in definition order, so the order of these calls matters to whatever walks
// that list. init_trinkets replaces the registry with an empty one and therefore has to run before
// this, not after.
void define_full_game_trinkets_first() {
  define_weighted_vest();
  define_diss_track();
  define_folding_chair();
  define_pet_rock();
  define_socialism();
  define_ghillie_suit();
  define_ear_gauges();
  define_shiv();
  define_scrubs();
  define_cutoff_jorts();
  define_taser();
  define_face_tattoo();
  define_airhorn();
}

}  // namespace skirmada

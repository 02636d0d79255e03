/*
 * Sets up the frankendude, who gives part of his hit points each second to the most injured roster
 * dudes, and the seven relics built around him. Round start handlers store the working values and
 * buff structs; the step handler then gathers time and fires a tick, which lists the injured once
 * and lets each living frankendude donate in turn. Several relics act inside that donation, so
 * they are looked up there by ownership instead of having a callback of their own. Others react to
 * stat refreshes, to damage dealt or to fatal hits. The type must be initialised before its
 * ability is described, because the leak amount is set there.
 */
#include "src/zuvov/frankendude.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_set_define.h"
#include "src/text/glossary.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// These ids are compared and looked up as plain strings, so the relic ones must match the first
// argument of the relic definitions further down.
const Value kFrankendude("frankendude");
const Value kOrganDonorList("organ_donor_list");
const Value kLeakyHeartValve("leaky_heart_valve");
const Value kBrainInAJar("brain_in_a_jar");
const Value kBoneBroth("bone_broth");

// Reads from the ability's own variables, the same struct that feeds its description, so the text
// and the effect draw on one set of numbers.
Value pump_variable(const char* name) {
  return dude_synergy_get_variable_value(kFrankendude, name);
}

// hp_percent is a fraction, with 1 meaning full health, despite the name.
bool filled(const Combatant& r) { return real_ge(real(r.hp_percent), 1); }

// Runs before the first step of the round counts. The leak is rebuilt from the base value each
// time, so the relic's share cannot pile up over rounds: 0.1 alone, 0.1 + 0.1 = 0.2 with Organ
// Donor List. A change of ownership during a round shows in the leak at the next round start.
Value blood_pump_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  Value leak = pump_variable("leak_amount");
  if (relic_owned(kOrganDonorList)) leak += relic_get_variables(kOrganDonorList)["leak_amount"];
  struct_set(v, "leak_amount", leak);
  struct_set(v, "num_zuvov", pump_variable("num_zuvov"));
  struct_set(v, "timer", 0);
  return Value();
}

// Adds up slowed-down game time until a whole second has passed, so slow motion stretches the
// interval between donations too.
Value blood_pump_step(const Value& self, Args) {
  const Value v = self["variables"];
  const double timer = real(v["timer"]) + real(SLOMO_SECONDS);
  if (real_lt(timer, 1)) {
    struct_set(v, "timer", timer);
    return Value();
  }
  // Subtracting 1 instead of resetting to 0 keeps the remainder: 1.02 leaves 0.02 for the next
  // second, so the average rate holds. One call fires at most one tick; after a step longer than a
  // second the surplus is worked off in the following steps.
  struct_set(v, "timer", timer - 1);
  frankendude_blood_pump_tick(v["leak_amount"], v["num_zuvov"]);
  return Value();
}

// Brain in a Jar: one hit from the donor on a random living enemy, at most three picks.
void brain_in_a_jar_strike(const o_combatant& donor) {
  // A random pick needs at least one entry, so the empty list is ruled out first.
  if (ds_list_empty(LIVING_ENEMY_INSTANCES)) return;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const Value enemy = ds_list_get_random(LIVING_ENEMY_INSTANCES);
    // The list may still hold an enemy whose instance is gone. Such a pick costs one of the three
    // attempts, and if all three miss, this hit is dropped.
    if (!instance_exists(enemy)) continue;
    // The donor counts as the source, and the damage follows his current dps: at 50 dps and a
    // factor of 0.1 the hit is 5.
    deal_damage(enemy, donor.id.value(),
                relic_get_variables(kBrainInAJar)["dps"] * Value(donor.dps_realtime), undefined,
                undefined, kBrainInAJar, true);
    return;
  }
}

// One donor's turn: the donation, his loss and the bone broth.
void donate(o_combatant& donor, const Value& injured, double leak, double recipients) {
  // Fixed before anything is handed out, from what the donor has at his own turn. That may include
  // hit points received from a frankendude who donated earlier in the same tick.
  const double amount = leak * donor.record_hp();
  const Value queue = ds_priority_create();
  const Value me = donor.id.value();
  for (double i = 0; i < ds_list_size(injured); ++i) {
    const Value f = ds_list_find_value(injured, i);
    // A donor can be on the injured list himself and must not be his own recipient.
    if (f == me) continue;
    // The priority is read afresh for each donor, so what earlier donors gave in this tick already
    // changes who counts as most injured.
    ds_priority_add(queue, f, combatant_instance(f)->record()->hp_percent);
  }
  double total = 0;
  // With fewer injured than recipient slots, the same amount is split among fewer: 200 hit points
  // at a leak of 0.1 make 20, which is 10 each for two recipients, or 20 for a single one. The
  // zero check below also guards the division.
  const double count = std::min(recipients, ds_priority_size(queue));
  if (real_gt(count, 0)) {
    const double share = amount / count;
    for (double i = 0; i < count; ++i) {
      const Value recipient = ds_priority_delete_min(queue);
      o_combatant& r = *combatant_instance(recipient);
      // A gift is capped at the recipient's current hit points, so it is at most as much as he has
      // left: with 6 left he takes 6 of a share of 10. The rest of that share is not passed on to
      // others.
      const double given = std::min(share, r.record_hp());
      combatant_hp_change(r.combatant_struct, given);
      total += given;
      // The list is shared by all donors of the tick. Dropping a healed dude here keeps the next
      // donor from spending a slot on him.
      if (filled(*r.record())) ds_list_delete_element(injured, recipient);
      if (relic_owned(kLeakyHeartValve)) {
        // This struct is filled in by the relic's round start handler; at registration it is still
        // empty.
        buff_apply(r.combatant_id, relic_get_variables(kLeakyHeartValve)["buff_struct"]);
      }
      // Sits inside the recipient loop, so a donation to two dudes means two separate strikes.
      if (relic_owned(kBrainInAJar)) brain_in_a_jar_strike(donor);
    }
    // The donor pays in one go, and just what was really given. The total cannot exceed leak times
    // his hit points, so at a leak of 0.2 he keeps at least 80 percent of them.
    combatant_hp_change(donor.combatant_struct, -total);
  }
  // The recipients were taken out of the queue above, so what remains starts with the next most
  // injured. Each is healed by a fraction of the whole donation, not of a share: 20 donated at 0.3
  // heals 6 apiece. The donor is not charged for it.
  if (relic_owned(kBoneBroth)) {
    const Value broth = relic_get_variables(kBoneBroth);
    const Value heal_amount = Value(total) * broth["heal_amount"];
    const double n = std::min(real(broth["num_zuvov"]), ds_priority_size(queue));
    for (double i = 0; i < n; ++i) {
      const Value dude = ds_priority_delete_min(queue);
      heal(dude, me, heal_amount, kBoneBroth);
      const o_combatant* f = combatant_instance(dude);
      // The instance is looked up again after the heal, and a dude now at full health leaves the
      // shared list as above.
      if (f && filled(*f->record())) ds_list_delete_element(injured, dude);
    }
  }
  // Data structures of this kind are not freed on their own, so every path through the function
  // has to reach this line.
  ds_priority_destroy(queue);
}

// The numbered slots are filled in here, while the slots beginning with "variables" name entries
// of the struct passed below. Renaming an entry means changing the text and the reads through
// pump_variable as well.
Value blood_pump_ability() {
  const std::string description = engine::string(
      "The {0} has high natural {1}. Every second, he {2} {variables|leak_amount|percent} of his "
      "current {3} to the {variables|num_zuvov} most-injured {4}, split between them.",
      keyword_variable("Frankendude"), keyword_stat("regeneration"), keyword("Donates"),
      keyword("HP"), keyword("Roster Zarav"));
  return dude_synergy_literal(
      "Blood Pump", description,
      array_of(
          {Value("gt_hp"), Value("gt_donation"), Value("gt_roster_dude"), Value("regeneration")}),
      struct_create({{"leak_amount", FRANKENDUDE_LEAK_AMOUNT}, {"num_zuvov", 2}}));
}

}  // namespace

// Handles all frankendudes in a single call. The injured are gathered once beforehand, so a donor
// who drops below full health by giving is not added for the donors after him; he becomes eligible
// at the next tick.
void frankendude_blood_pump_tick(const Value& leak_amount, const Value& num_zuvov) {
  // 1: the roster dudes injured now, in instance order.
  const Value injured = ds_list_create();
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& f) {
    const Combatant* r = f.record();
    if (r && real_gt(real(r->hp), 0) && real_lt(real(r->hp_percent), 1)) {
      ds_list_add(injured, f.id.value());
    }
  });
  // 2-3
  const double leak = real(leak_amount), recipients = real(num_zuvov);
  // The loop walks over a copy of the ids, so it does not depend on the type's own array staying
  // unchanged while donations, strikes and heals run.
  const Value ids = dude_type_get_dude_ids(kFrankendude);
  const Value donors = array_create(0);
  for (double i = 0; i < array_length(ids); ++i) array_push(donors, ids.at(i));
  for (double i = 0; i < array_length(donors); ++i) {
    const Value instance = combatant_get_instance(donors.at(i));
    if (!instance_exists(instance)) continue;
    o_combatant* donor = combatant_instance(instance);
    // A knocked-out frankendude can still be among the ids; with no hit points left he has nothing
    // to give.
    if (!donor || !real_gt(donor->record_hp(), 0)) continue;
    donate(*donor, injured, leak, recipients);
  }
  ds_list_destroy(injured);
}

void init_frankendude() {
  // Must come first: the effect variables and the ability below both read this global as they are
  // built.
  FRANKENDUDE_LEAK_AMOUNT = 0.1;
  // These variables are starting values. The zero for num_zuvov would mean no recipients, and the
  // round start handler replaces it with the ability's number before ticks are due.
  const Value effects = struct_create(
      {{"variables",
        struct_create({{"leak_amount", FRANKENDUDE_LEAK_AMOUNT}, {"timer", 0}, {"num_zuvov", 0}})},
       {"on_round_start", function_value(blood_pump_round_start)},
       {"on_gameplay_step", function_value(blood_pump_step)}});
  // The color holds red in the lowest byte and blue in the highest: 137 * 65536 + 158 * 256 + 123
  // = 9019003.
  const Value definition =
      struct_create({{"sprite", dude_body_sprite("frankendude")},
                     {"icon", dude_icon_sprite("frankendude")},
                     {"color", 9019003},  // red 123, green 158, blue 137
                     {"tags", "undead"},
                     {"get_thrown_sound", "sfx_dude_franken_thrown"},
                     {"recruit_sound", "sfx_dude_franken_recruit"},
                     {"roles", array_of({Value("tank"), Value("single_target")})},
                     {"size", 2},
                     {"hpmax", 1.8},
                     {"attack_speed", 0.6},
                     {"dps", 1.0},
                     {"speed", 0.5},
                     {"cleave", 0.5},
                     {"regeneration", 0.05},
                     {"synergies", array_of({blood_pump_ability()})},
                     {"effects", effects}});
  struct_new<DudeType>(kFrankendude, Value("Frankendude"), definition);
}

namespace {

// ---- relics ----

void stat_change(const Value& self, Args args, const char* stat, const char* variable) {
  // Shared by the stat refresh callbacks of the relics: the amount is taken from the relic's
  // variables by name, and a call without a stat template does nothing.
  if (!args.empty()) stat_template_stat_change(args[0], stat, self["variables"][variable]);
}

// Builds the buff from the relic's tunable variables, replacing the empty struct from
// registration. It has to run before the first hit of the round can apply the buff.
Value copper_bolts_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create({{"id", "copper_bolts"},
                            {"duration", v["duration"]},
                            {"stack_max", v["stack_max"]},
                            {"stats", struct_create({{"regeneration", v["regeneration"]}})}}));
  return undefined;
}

Value copper_bolts_deal_damage(const Value& self, Args args) {
  // Damage that is not a direct attack is turned away before the roll, so it has no chance to
  // trigger the buff.
  if (args.empty() || !static_cast<bool>(args[0]["direct_attack"])) return undefined;
  if (!random_roll(self["variables"]["chance"])) return undefined;
  const Value source = args[0]["source"];
  const o_combatant* f = combatant_instance(source);
  if (!f) return undefined;
  // Runs in the scope of the attacker, who is the one to receive the buff.
  with(source, [&] {
    buff_apply(f->combatant_id, self["variables"]["buff_struct"]);
    gameplay_frame_flash("copper_bolts");
  });
  return undefined;
}

Value organ_bucket_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(
      v, "buff_struct",
      struct_create(
          {{"id", "organ_bucket"},
           {"global_type", kFrankendude},
           {"duration", 0},
           {"stack_max", 0},
           {"stats", struct_create({{"visual_scale_modifier", 0.01}, {"damage", v["damage"]}})}}));
  // The stacks are set at once from the current count, since dudes may already be unconscious when
  // the round begins and no change event would report them. Three of them give 3 stacks of 0.05
  // damage, or 0.15.
  global_buff_set_stacks(v["buff_struct"], NUM_UNCONSCIOUS_ZUVOV);
  return undefined;
}

// Writes the full count instead of adding or removing one, so a repeated or skipped event cannot
// make the stacks drift.
Value organ_bucket_count_change(const Value& self, Args) {
  global_buff_set_stacks(self["variables"]["buff_struct"], NUM_UNCONSCIOUS_ZUVOV);
  return undefined;
}

// Each frankendude carries his own cooldown. The timestamp far in the past makes him ready from
// the start: at timer 0 the elapsed time is 1000, well over the 15 needed.
Value organ_donor_setup(const Value& self, Args args) {
  if (args.empty()) return undefined;
  variable_instance_set(args[0], "organ_donor_cooldown", self["variables"]["cooldown"]);
  variable_instance_set(args[0], "organ_donor_timestamp", -1000);
  return undefined;
}

// A dude's fatal hit: the eligible frankendude with the most hit points hands over `donation`
// of them to save him, once per his own cooldown.
Value organ_donor_dude_killed(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value me = args[0]["target"];
  o_combatant* target = combatant_instance(me);
  if (!target) return undefined;
  // If something else has already lifted the target above zero, no donor is spent on him.
  // Temporary dudes are not rescued.
  if (real_gt(target->record_hp(), 0) || target->temporary) return undefined;
  const Value v = self["variables"];
  const double threshold = real(v["threshold"]);
  o_combatant* donor = nullptr;
  // Starting at 0 with a strict comparison rules out frankendudes without hit points, which
  // includes the target if he is one himself. On a tie the first one found stays.
  double best = 0;
  for (const Value& cid : array_items(dude_type_get_dude_ids(kFrankendude))) {
    o_combatant* f = combatant_instance(combatant_get_instance(cid));
    if (!f) continue;
    const Value record = f->combatant_struct;
    const double hp = real(record["hp"]);
    const Value fid = f->id.value();
    // The threshold looks at the fraction, the choice at absolute hit points: 400 of 1000 passes
    // at 0.4 and beats 300 of 300.
    if (real_ge(real(record["hp_percent"]), threshold) && real_gt(hp, best) &&
        real_ge(real(MATCH_TIMER_SLOMO) - real(variable_instance_get(fid, "organ_donor_timestamp")),
                real(variable_instance_get(fid, "organ_donor_cooldown")))) {
      donor = f;
      best = hp;
    }
  }
  if (!donor) return undefined;
  with(me, [&] {
    // Uses the hit points noted during the search: a donor with 400 gives 200 and keeps 200. The
    // same amount is added on one side and taken on the other.
    const double amount = best * real(v["donation"]);
    combatant_hp_change(target->combatant_struct, amount);
    combatant_hp_change(donor->combatant_struct, -amount);
    // The cooldown starts for this donor alone, so another frankendude can still save the next
    // dude.
    variable_instance_set(donor->id.value(), "organ_donor_timestamp", MATCH_TIMER_SLOMO);
    gameplay_frame_increment_counter("organ_donor_list", 1);
    scoreboard_stat_increment_relic(kFrankendude, "saves", 1, "organ_donor_list");
    target->alive_refresh();
  });
  return undefined;
}

// The struct built here is fetched by the donation code, which applies it to each recipient.
Value leaky_heart_valve_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create({{"id", "leaky_heart_valve"},
                            {"duration", v["duration"]},
                            {"stack_max", v["stack_max"]},
                            {"stats", struct_create({{"toughness", v["toughness"]},
                                                     {"attack_speed", v["attack_speed"]}})}}));
  return undefined;
}

Value jaw_implant_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create({{"id", "r_jaw_implant"},
                            {"duration", v["toughness_duration"]},
                            {"stack_max", 1},
                            {"stats", struct_create({{"toughness", v["toughness_percent"]}})}}));
  return undefined;
}

// As with the organ donor, the early timestamp makes the first use available at once: 100 elapsed
// against a cooldown of 10.
Value jaw_implant_setup(const Value& self, Args args) {
  if (args.empty()) return undefined;
  variable_instance_set(args[0], "jaw_implant_timestamp", -100);
  variable_instance_set(args[0], "jaw_implant_cooldown", self["variables"]["cooldown"]);
  return undefined;
}

// A frankendude's fatal hit: he eats the most injured summon, else the most injured regular
// dude, else the class dude with the lowest maximum hit points, and is healed in full.
Value jaw_implant_killed(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value me = args[0]["target"];
  o_combatant* frank = combatant_instance(me);
  // When another effect has already brought him back above zero, nobody gets eaten.
  if (!frank || real_gt(frank->record_hp(), 0)) return undefined;
  if (real_lt(real(MATCH_TIMER_SLOMO) - real(variable_instance_get(me, "jaw_implant_timestamp")),
              real(variable_instance_get(me, "jaw_implant_cooldown")))) {
    return undefined;
  }
  // Two queues are needed because their priorities have different scales: health fractions in one,
  // maximum hit points in the other.
  const Value preferred = ds_priority_create();
  const Value fallback = ds_priority_create();
  with<o_combatant>(o_dude_object(), [&](o_combatant& f) {
    // He cannot eat himself, nor anyone already down.
    if (!f.alive || &f == frank) return;
    const double fraction = real(f.combatant_struct["hp_percent"]);
    if (f.temporary) {
      ds_priority_add(preferred, f.id.value(), fraction);
    } else if (f.type == Value("basic")) {
      // The offset puts every regular dude behind every summon while keeping the order by injury
      // within each group: a summon at 0.9 stays ahead of a regular dude at 0.2, who is filed
      // under 100.2.
      ds_priority_add(preferred, f.id.value(), fraction + 100);
    } else {
      // Class dudes, other frankendudes among them, are considered just when there is neither a
      // summon nor a regular dude.
      ds_priority_add(fallback, f.id.value(), f.stats["hpmax"]);
    }
  });
  Value victim = noone;
  if (!ds_priority_empty(preferred)) {
    victim = ds_priority_find_min(preferred);
  } else if (!ds_priority_empty(fallback)) {
    victim = ds_priority_find_min(fallback);
  }
  // The cooldown, the heal and the knock-out all sit inside this branch, so a search without a
  // victim uses up nothing.
  if (o_combatant* eaten = combatant_instance(victim)) {
    with(me, [&] {
      scoreboard_save_increment_relic(kFrankendude, "r_jaw_implant");
      variable_instance_set(me, "jaw_implant_timestamp", MATCH_TIMER_SLOMO);
      heal_percent(me, me, 1, "r_jaw_implant");
      // The victim does not go through deal_damage, so the steps of a knock-out are carried out by
      // hand here: hit points to zero, the roster record, the flag on the instance, the explosion
      // and the event for listeners.
      combatant_hp_set_percent(eaten->combatant_struct, 0);
      dude_knock_out(eaten->combatant_id);
      eaten->knocked_out = true;
      combatant_sound_play("sfx_frankendude_eat_dude");
      gameplay_frame_increment_counter("r_jaw_implant");
      eaten->explode();
      gameplay_callback_emit("on_knockout", noone);
      buff_apply(frank->combatant_id, self["variables"]["buff_struct"]);
    });
  }
  // The early returns above all come before the queues are created, so freeing them here covers
  // each path.
  ds_priority_destroy(preferred);
  ds_priority_destroy(fallback);
  return undefined;
}

}  // namespace

void init_frankendude_relics() {
  const std::string frank = keyword_dude(kFrankendude);
  const std::string franks = keyword_dude(kFrankendude, undefined, true);
  const std::string pump = keyword_ability(kFrankendude);
  // One requirement struct is shared by all seven relics, so changing it in place would affect
  // every one of them.
  const Value req = struct_create({{"dude_types", kFrankendude}});
  // Has no callbacks: the donation code checks ownership and reads these two variables itself.
  relic_set_define(
      "bone_broth", "Bone Broth",
      engine::string("The {0} {1} now additionally {2} the next {variables|num_zuvov} "
                     "most-injured {3} for {variables|heal_amount|percent} of the {4} {5} each.",
                     franks, pump, keyword("Heals"), keyword("Roster Zarav"), keyword("HP"),
                     keyword("Donated")),
      relic_set_own_icon("bone_broth"), {"frankendude", "gt_heal", "gt_donation", "gt_roster_dude"},
      {{"requirements", req}}, struct_create({{"num_zuvov", 2}, {"heal_amount", 0.3}}));
  // The attack speed is a lasting bonus through the stat refresh, while the regeneration entry is
  // the size of one buff stack and is not applied there.
  relic_set_define(
      "copper_bolts", "Copper Bolts",
      engine::string("The {0} gains {variables|attack_speed|percent} {1}. When he deals {2}, he "
                     "has a {variables|chance|percent} chance to gain "
                     "{variables|regeneration|percent} {3} for {variables|duration} seconds, "
                     "stacking up to {variables|stack_max} times.",
                     frank, keyword_stat("attack_speed"), keyword("Direct Damage"),
                     keyword_stat("regeneration")),
      relic_set_own_icon("copper_bolts"), {"attack_speed", "gt_direct_damage", "regeneration"},
      {{"requirements", req}},
      struct_create({{"attack_speed", 0.3},
                     {"chance", 0.2},
                     {"regeneration", 0.01},
                     {"duration", 3},
                     {"stack_max", 6},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(copper_bolts_round_start)},
       {"on_stat_refresh_frankendude", function_value([](const Value& self, Args args) {
          stat_change(self, args, "attack_speed", "attack_speed");
          return undefined;
        })},
       {"on_deal_damage_frankendude", function_value(copper_bolts_deal_damage)}});
  // Speed and regeneration are flat bonuses from the stat refresh; damage reaches him through the
  // global buff, which follows the unconscious count.
  relic_set_define(
      "organ_bucket", "Organ Bucket",
      engine::string("The {0} gains {variables|speed|percent} {1} and "
                     "{variables|regeneration|percent} {2}. In addition, he gains "
                     "{variables|damage|percent} {3} during battle for each {4} Dude on your {5}.",
                     frank, keyword_stat("speed"), keyword_stat("regeneration"),
                     keyword_stat("damage"), keyword("Unconscious"), keyword("Team")),
      relic_set_icon("organ_bucket", "sp_relic_organ_bucket"),
      {"speed", "regeneration", "damage", "gt_unconscious", "gt_team"}, {{"requirements", req}},
      struct_create({{"speed", 1.0},
                     {"regeneration", 0.05},
                     {"damage", 0.05},
                     {"buff_struct", struct_create()}}),
      {{"on_stat_refresh_frankendude", function_value([](const Value& self, Args args) {
          stat_change(self, args, "speed", "speed");
          stat_change(self, args, "regeneration", "regeneration");
          return undefined;
        })},
       {"on_round_start", function_value(organ_bucket_round_start)},
       {"conscious_count_change", function_value(organ_bucket_count_change)}});
  // The two halves work apart: leak_amount is read by the ability at round start, while threshold,
  // donation and cooldown serve the rescue from a fatal hit.
  relic_set_define(
      "organ_donor_list", "Organ Donor List",
      engine::string("The {0} {1} now {2} an additional {variables|leak_amount|percent} of his "
                     "{3}. When a {4} takes {5}, the healthiest {6} with at least "
                     "{variables|threshold|percent} {7} will {8} {variables|donation|percent} of "
                     "his current {9} to save him. {variables|cooldown} second {10}.",
                     franks, pump, keyword("Donates"), keyword("HP"), keyword("Roster Dude"),
                     keyword("Fatal Damage"), frank, keyword("HP"), keyword("Donate"),
                     keyword("HP"), keyword("Cooldown")),
      relic_set_icon("organ_donor_list", "sp_relic_organ_donor_list"),
      {"frankendude", "gt_roster_dude", "gt_fatal_damage", "gt_hp", "gt_donation", "gt_cooldown"},
      {{"requirements", req}},
      struct_create(
          {{"threshold", 0.3}, {"leak_amount", 0.1}, {"donation", 0.5}, {"cooldown", 15}}),
      {{"on_setup_frankendude", function_value(organ_donor_setup)},
       {"on_dude_killed", function_value(organ_donor_dude_killed)}});
  // Here dps is the fraction used for the strike during a donation, not a stat bonus; regeneration
  // is the one value applied at the stat refresh.
  relic_set_define(
      "brain_in_a_jar", "Brain in a Jar",
      engine::string("The {0} gains {variables|regeneration|percent} {1}. When he {2} {3} to a "
                     "Dude through his {4}, he also deals {5} to a nearby enemy for "
                     "{variables|dps|percent} of his {6}.",
                     frank, keyword_stat("regeneration"), keyword("Donates"), keyword("HP"), pump,
                     keyword("Direct Damage"), keyword_stat("dps")),
      relic_set_own_icon("brain_in_a_jar"),
      {"frankendude", "gt_donation", "gt_direct_damage", "regeneration", "dps"},
      {{"requirements", req}}, struct_create({{"regeneration", 0.04}, {"dps", 0.1}}),
      {{"on_stat_refresh_frankendude", function_value([](const Value& self, Args args) {
          stat_change(self, args, "regeneration", "regeneration");
          return undefined;
        })}});
  // Toughness and attack speed go to the recipients of a donation, whereas the hpmax bonus goes to
  // the frankendude himself.
  relic_set_define(
      "leaky_heart_valve", "Leaky Heart Valve",
      engine::string("The {0} gains {variables|hpmax|percent} {1}, and his {2} grants "
                     "{variables|toughness|percent} {3} and {variables|attack_speed|percent} {4} "
                     "for {variables|duration} seconds, stacking up to {variables|stack_max} "
                     "times.",
                     frank, keyword_stat("hpmax"), pump, keyword_stat("toughness"),
                     keyword_stat("attack_speed")),
      relic_set_icon("leaky_heart_valve", "sp_relic_leaky_heart_valve"),
      {"frankendude", "toughness", "attack_speed", "hpmax"}, {{"requirements", req}},
      struct_create({{"hpmax", 0.3},
                     {"toughness", 0.03},
                     {"attack_speed", 0.04},
                     {"duration", 5},
                     {"stack_max", 5},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(leaky_heart_valve_round_start)},
       {"on_stat_refresh_frankendude", function_value([](const Value& self, Args args) {
          stat_change(self, args, "hpmax", "hpmax");
          return undefined;
        })}});
  // The id with its prefix is repeated in the buff, the heal, the counter and the scoreboard call,
  // so a rename has to cover them all. The setup callback must have run for a frankendude before
  // his fatal hit is handled, since that handler reads the timestamp and cooldown stored on him.
  relic_set_define(
      "r_jaw_implant", "Jaw Implant",
      engine::string("When a {0} takes {1}, he simply eats another Dude to fully {2} himself and "
                     "gain {variables|toughness_percent|percent} {3} for "
                     "{variables|toughness_duration} seconds, preferring to eat {4}. "
                     "{variables|cooldown} second {5}.",
                     frank, keyword("Fatal Damage"), keyword("Heal"), keyword_stat("toughness"),
                     keyword("Summoned Zarav"), keyword("Cooldown")),
      relic_set_icon("r_jaw_implant", "sp_relic_jaw_implant"),
      {"gt_fatal_damage", "gt_heal", "gt_summoned_zuvov", "gt_cooldown", "toughness"},
      {{"requirements", req}},
      struct_create({{"cooldown", 10},
                     {"toughness_percent", 0.2},
                     {"toughness_duration", 10},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(jaw_implant_round_start)},
       {"on_setup_frankendude", function_value(jaw_implant_setup)},
       {"on_killed_frankendude", function_value(jaw_implant_killed)}});
}

}  // namespace skirmada

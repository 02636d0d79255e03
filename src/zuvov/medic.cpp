/*
 * Gives the medic his Triage heal and registers the seven relics built around him. Damage he deals
 * piles up on his own instance, and his step callback turns each whole threshold's worth into a
 * heal on the friendly fighters with the lowest health fraction. The heals carry their own
 * scoreboard source, and the relic callbacks for sent heals act only on those that pass the Triage
 * test. Two relics that grant a buff on such heals build it at round start and keep it in their
 * own variables. Registration of the dude type has to come before that of the relics, whose texts
 * look up his name.
 */
#include "src/zuvov/medic.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/content_scoreboard_sources.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/core/random/chance.h"
#include "src/graphics/sprite_functions.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_set_define.h"
#include "src/text/glossary.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// This one key names the dude type for lookups and registration, the relic requirements and the
// buffs credited to the medic, so all of them must keep agreeing on it.
const Value kMedic("medic");

// Reads an instance variable as a number. The names used with it are all set by medic_setup, so
// that callback has to run before the damage and step callbacks.
double number_of(const Value& self, const char* name) {
  return real(variable_instance_get(self, name));
}

// Works out the fighter's Triage numbers once and stores them on his instance, so the step
// callback need not look them up again. Rubber Glove and Morphine therefore count as they stood at
// setup; gaining one later changes nothing until setup runs again.
Value medic_setup(const Value& self, Args) {
  // Triage has to stay the first synergy in the list built by init_medic_dude, since its variables
  // are fetched here by position.
  const Value v = dude_type_get(kMedic)["synergies"].at(0)["variables"];
  // Progress towards the next heal starts from zero at each setup; nothing is carried in from an
  // earlier one.
  variable_instance_set(self, "medic_damage_dealt", 0);
  variable_instance_set(self, "medic_damage_threshold", v["damage_threshold"]);
  double amount = real(v["healing"]);
  double targets = real(v["num_zuvov"]);
  // With the registered values the glove takes the targets from 3 to 4 and multiplies the heal by
  // 1 + 0.5, so a tenth of HP_BASE becomes 0.15 of it.
  if (relic_owned("rubber_glove")) {
    const Value glove = relic_get_variables("rubber_glove");
    targets += real(glove["extra_targets"]);
    amount *= 1 + real(glove["heal_bonus"]);
  }
  variable_instance_set(self, "heal_amount", amount);
  variable_instance_set(self, "heal_num_zuvov", targets);
  // Morphine's share and seconds are read whether or not it is owned; only its chance waits for
  // ownership.
  const Value morphine = relic_get_variables("morphine");
  variable_instance_set(self, "morphine_chance", 0);
  variable_instance_set(self, "morphine_healing", morphine["proportion"]);
  variable_instance_set(self, "morphine_duration", morphine["duration"]);
  if (relic_owned("morphine")) variable_instance_set(self, "morphine_chance", morphine["chance"]);
  return undefined;
}

// Every hit counts, whatever its target and kind, unless the medic dealt it to himself.
Value medic_deal_damage(const Value& self, Args args) {
  const o_combatant* medic = combatant_instance(self);
  // A fallen medic stops adding to his total, so hits credited to him after his death bring no
  // heal closer.
  if (!medic || !medic->alive || args.empty()) return undefined;
  if (args[0]["self_inflicted"] == Value(true)) return undefined;
  // Only the sum is kept here. The heal waits for medic_step, so several hits landing between two
  // steps are paid out together as one trigger.
  variable_instance_set(self, "medic_damage_dealt",
                        number_of(self, "medic_damage_dealt") + real(args[0]["amount"]));
  return undefined;
}

// Triage: damage worth several thresholds makes one trigger whose heals are that many times
// larger; the remainder carries over.
Value medic_step(const Value& self, Args) {
  const double dealt = number_of(self, "medic_damage_dealt");
  const double threshold = number_of(self, "medic_damage_threshold");
  if (real_lt(dealt, threshold)) return undefined;
  const o_combatant* medic = combatant_instance(self);
  if (!medic) return undefined;
  // With a threshold of 50 and 130 damage stored, times is 2: one trigger heals for twice the
  // amount and 30 damage stays stored.
  const double times = std::floor(dealt / threshold);
  // A hair under the threshold passes the engine's tolerant test but makes no whole threshold:
  // no trigger, rather than one that heals nobody and plays and shows its heal every step.
  if (times < 1) return undefined;
  // The spent damage is taken off before any heal or buff call. The value written comes from the
  // total read at the top, so writing it after those calls would wipe out damage added to the
  // total in the meantime.
  variable_instance_set(self, "medic_damage_dealt", dealt - threshold * times);
  combatant_sound_play("sfx_combat_medic_heal");
  const Value queue = ds_priority_create();
  with<o_combatant>(medic->friendly_object, [&](o_combatant& f) {
    const double fraction = real(f.combatant_struct["hp_percent"]);
    // Temporary fighters and those without health left are never queued, so they cannot use up one
    // of the limited heal slots.
    if (f.alive && real_gt(fraction, 0) && !f.temporary) {
      // The health fraction is the priority, so removing the minimum gives the most injured first:
      // someone at 0.2 comes before someone at 0.6, whatever their maximum health.
      ds_priority_add(queue, f.id.value(), fraction);
    }
  });
  const double amount = number_of(self, "heal_amount") * times;
  const Value chance = variable_instance_get(self, "morphine_chance");
  // Morphine's share is taken from the heal as asked for, multiplier included, not from what a
  // target really gained. With a proportion of 2.0 and two thresholds, the temporary health is
  // four times the single heal amount.
  const double morphine = number_of(self, "morphine_healing") * amount;
  const Value morphine_seconds = variable_instance_get(self, "morphine_duration");
  // The smaller of queue size and target count keeps the loop from drawing on an empty queue: 4
  // targets but 2 queued fighters give 2 passes. With nobody queued the loop is skipped, though
  // the damage is already spent. The truncation drops any fractional target.
  const double n = std::trunc(std::min(ds_priority_size(queue), number_of(self, "heal_num_zuvov")));
  const Value effect = asset_get_index("sp_healing_medic");
  for (double i = 0; i < n; ++i) {
    const Value target = ds_priority_delete_min(queue);
    // The queue holds ids, and the heals and buffs of earlier passes run in between, so each id is
    // checked again. A target that is gone still uses up its pass; no other fighter takes the
    // slot.
    if (!instance_exists(target)) continue;
    heal(target, self, amount, undefined, undefined, undefined, MEDIC_HEAL_SCOREBOARD_SOURCE);
    // The chance is rolled anew for each healed target, so one trigger may give Morphine to some
    // of them and not to others.
    if (random_roll(chance)) {
      buff_apply_temp_health(variable_instance_get(target, "combatant_id"), "morphine", morphine,
                             morphine_seconds, kMedic, "morphine");
    }
    eff_spawn_healing(target, 16777215, effect);
  }
  // The queue is a handle that must be released by hand. No path returns between its creation and
  // this line, and an early return added there would leak it.
  ds_priority_destroy(queue);
  // Ownership is tested at each trigger, unlike the two relics read at setup. The gain comes once
  // per trigger, not once per target, and grows with the thresholds spent: 0.1 of his health at
  // one, 0.2 at two. Its duration does not grow.
  if (relic_owned("hand_sanitizer")) {
    const Value v = relic_get_variables("hand_sanitizer");
    buff_apply_temp_health_percent(medic->combatant_id, "hand_sanitizer",
                                   real(v["temp_health"]) * times, v["duration"], medic->type,
                                   "hand_sanitizer");
  }
  return undefined;
}

// --- The class relics -------------------------------------------------------------------------

// The hit must leave the medic standing; the heal ignores his healing surge and books under the
// relic, so it is no Triage heal.
Value medical_bag_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  const o_combatant* medic = combatant_instance(info["target"]);
  // The target's health is read as it stands after the hit, which is how a killing blow is told
  // apart and left without a heal.
  if (!medic || !real_gt(real(medic->combatant_struct["hp"]), 0)) return undefined;
  const Value v = self["variables"];
  const double amount = real(info["amount"]);
  // With a maximum health of 200 the bar is 0.15 * 200 = 30: a hit of 20 does nothing, while one
  // of 40 heals him for half of it, 20.
  if (real_lt(amount, real(v["hp_proportion"]) * real(medic->stats["hpmax"]))) return undefined;
  const Value me = medic->id.value();
  heal(me, me, amount * real(v["heal_percent"]), "medical_bag", undefined, undefined, undefined,
       undefined, undefined, true);
  return undefined;
}

// Here self is the relic, not a fighter. The buff is built from the relic's current variables and
// stored back among them, where death_mask_heal_sent picks it up; before the first round start
// that slot holds the empty struct given at registration.
Value death_mask_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  v.set("buff_struct",
        struct_create({{"id", "death_mask"},
                       {"duration", v["duration"]},
                       {"stack_max", 1},
                       {"stats", struct_create({{"attack_speed", v["bonus"]},
                                                {"toughness", v["toughness_bonus"]}})}}));
  return undefined;
}

// Gives undefined when the healed target is no longer a combatant, so callers must test the result
// before applying a buff to it.
Value healed_combatant_id(const Value& heal_info) {
  const o_combatant* t = combatant_instance(heal_info["target"]);
  return t ? t->combatant_id : Value();
}

Value death_mask_heal_sent(const Value& self, Args args) {
  if (args.empty() || !heal_is_from_triage(args[0])) return undefined;
  const Value v = self["variables"];
  // The health before the heal decides. Someone at 0.2 who is lifted to 0.4 still passes the 0.25
  // threshold, so a strong heal does not cost him the buff.
  if (!real_le(real(args[0]["prior_hp_percent"]), real(v["health_threshold"]))) return undefined;
  const Value id = healed_combatant_id(args[0]);
  if (!id.is_undefined()) buff_apply(id, v["buff_struct"]);
  return undefined;
}

// Same pattern as Death Mask: the struct stored here is what epinephrine_heal_sent applies, so a
// change to the relic's variables reaches the buff at the next round start.
Value epinephrine_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  v.set("buff_struct", struct_create({{"id", "epinephrine"},
                                      {"duration", v["duration"]},
                                      {"stack_max", v["stack_max"]},
                                      {"stats", struct_create({{"attack_speed", v["bonus"]}})}}));
  return undefined;
}

// Needs no health test, so each Triage heal applies the buff once to its target; with the
// registered values the limit is 4 stacks of 0.05 attack speed.
Value epinephrine_heal_sent(const Value& self, Args args) {
  if (args.empty() || !heal_is_from_triage(args[0])) return undefined;
  const Value id = healed_combatant_id(args[0]);
  if (!id.is_undefined()) buff_apply(id, self["variables"]["buff_struct"]);
  return undefined;
}

// Covers only the lasting half of the relic, the bonus to maximum health. The temporary health is
// granted by medic_step.
Value hand_sanitizer_refresh(const Value& self, Args args) {
  if (!args.empty()) stat_template_stat_change(args[0], "hpmax", self["variables"]["hp_bonus"]);
  return undefined;
}

// Unlike the two buffs above, this one carries a global_type, because it goes out through
// global_buff_apply to a whole dude type rather than to one combatant id.
Value tourniquet_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  v.set("buff_struct",
        struct_create({{"id", "tourniquet"},
                       {"duration", v["duration"]},
                       {"stack_max", 1},
                       {"global_type", kMedic},
                       {"stats", struct_create({{"attack_speed", v["attack_speed_bonus"]}})}}));
  return undefined;
}

// A hit that takes a medic across the threshold downwards speeds up every medic.
Value tourniquet_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value v = self["variables"];
  // Only the hit that crosses the threshold counts. With 0.3, a drop from 0.35 to 0.25 triggers
  // it, while a further hit from 0.25 to 0.2 does not.
  if (!damage_info_passed_hp_threshold(args[0], v["health_threshold"])) return undefined;
  global_buff_apply(v["buff_struct"]);
  // The flash is given the same duration as the buff, so the two should change together.
  gameplay_frame_flash("tourniquet", v["duration"]);
  return undefined;
}

}  // namespace

// Registers the dude type with its Triage synergy, then the scoreboard source that medic_step
// passes to its heals. The source takes its name from the type's synergy, so the type must be
// created first.
void init_medic_dude() {
  const double healing = real(HP_BASE) * 0.1;
  const double damage_threshold = 50;
  const double num_zuvov = 3;
  const std::string description = engine::string(
      "The {0} {1} the {variables|num_zuvov} most-injured {2} for {variables|healing} every time "
      "he deals a total of {variables|damage_threshold} damage.",
      keyword_variable("Medic Dude"), keyword("Heals"), keyword("Roster Zarav"));
  // The keys of this struct are read twice, by medic_setup and by the {variables|...} marks in the
  // description, so renaming one means changing all three places.
  const Value triage = dude_synergy_literal("Triage", description,
                                            array_of({Value("gt_heal"), Value("gt_roster_dude")}),
                                            struct_create({{"healing", healing},
                                                           {"damage_threshold", damage_threshold},
                                                           {"num_zuvov", num_zuvov}}));
  const Value icon = dude_icon_sprite("medic");
  const Value literal = struct_create({{"sprite", dude_body_sprite("medic")},
                                       {"icon", icon},
                                       {"color", 1360888},  // red 248, green 195, blue 20
                                       {"tags", "warrior"},
                                       {"get_thrown_sound", "sfx_dude_medic_thrown"},
                                       {"recruit_sound", "sfx_dude_medic_recruit"},
                                       {"roles", array_of({Value("healing")})},
                                       {"size", 0},
                                       {"hpmax", 1.2},
                                       {"attack_speed", 1.0},
                                       {"dps", 1.0},
                                       {"speed", 1.3},
                                       {"crit_chance", 0.05},
                                       {"synergies", array_of({triage})},
                                       {"on_setup", function_value(medic_setup)},
                                       {"on_deal_damage", function_value(medic_deal_damage)},
                                       {"on_step", function_value(medic_step)}});
  struct_new<DudeType>(kMedic, Value("Medic Dude"), literal);
  MEDIC_HEAL_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("medic_heal"), Value(dude_synergy_get_name_tag(kMedic)), icon));
}

// Registers the relics with their texts, variables and callbacks. The variables feed both the text
// and the callbacks, so tuning a number here changes both at once.
void init_medic_relics() {
  const std::string medic = keyword_dude(kMedic);
  const std::string medics = keyword_dude(kMedic, true);
  // Reads the name from the registered type, so init_medic_dude has to run first.
  const std::string medics_own = keyword_variable(dude_type_get_name(kMedic) + "'s");
  const std::string triage = keyword_ability(kMedic);
  const Value requirements = struct_create({{"dude_types", kMedic}});
  const std::string temp_health = keyword("Temporary Health");
  // Has no callbacks: medic_setup reads both variables and folds them into the medic's stored heal
  // numbers.
  relic_set_define(
      "rubber_glove", "Rubber Glove",
      engine::string("The {0} {1} gains {variables|heal_bonus|percent} increased {2}, and it "
                     "targets {variables|extra_targets} additional Dude.",
                     medics_own, triage, keyword("Healing")),
      relic_set_own_icon("rubber_glove"), {"medic", "gt_heal"}, {{"requirements", requirements}},
      struct_create({{"heal_bonus", 0.5}, {"extra_targets", 1}}));
  relic_set_define(
      "medical_bag", "Medical Bag",
      engine::string("If a {0} is hit by damage for more than {variables|hp_proportion|percent} of "
                     "his {1} and survives, he {2} himself for {variables|heal_percent|percent} "
                     "of the damage taken.",
                     medic, keyword_stat("hpmax"), keyword("Heals")),
      relic_set_own_icon("medical_bag"), {"gt_heal", "hpmax"}, {{"requirements", requirements}},
      struct_create({{"hp_proportion", 0.15}, {"heal_percent", 0.5}}),
      {{"on_take_damage_medic", function_value(medical_bag_take_damage)}});
  // The empty buff_struct only holds the place until the round start callback fills it. The heal
  // callback is keyed to the medic and still checks for Triage itself, since he can send other
  // heals, such as that of Medical Bag.
  relic_set_define(
      "death_mask", "Death Mask",
      engine::string("When a {0} casts {1} on a Dude who is below "
                     "{variables|health_threshold|percent} {2}, that Dude gains "
                     "{variables|bonus|percent} {3} and {variables|toughness_bonus|percent} {4} "
                     "for {variables|duration} seconds.",
                     medic, triage, keyword("HP"), keyword_stat("attack_speed"),
                     keyword_stat("toughness")),
      relic_set_own_icon("death_mask"), {"medic", "gt_hp", "toughness", "attack_speed"},
      {{"requirements", requirements}},
      struct_create({{"bonus", 0.3},
                     {"toughness_bonus", 0.15},
                     {"health_threshold", 0.25},
                     {"duration", 3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(death_mask_round_start)},
       {"on_heal_sent_medic", function_value(death_mask_heal_sent)}});
  relic_set_define(
      "epinephrine", "Epinephrine",
      engine::string("The {0} {1} grants {variables|bonus|percent} {2} for {variables|duration} "
                     "seconds. This effect can stack up to {variables|stack_max} times.",
                     medics_own, triage, keyword_stat("attack_speed")),
      relic_set_own_icon("epinephrine"), {"medic", "attack_speed"},
      {{"requirements", requirements}},
      struct_create(
          {{"bonus", 0.05}, {"stack_max", 4}, {"duration", 5}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(epinephrine_round_start)},
       {"on_heal_sent_medic", function_value(epinephrine_heal_sent)}});
  // Also without callbacks: medic_setup copies the values and medic_step rolls the chance. A
  // proportion of 2.0 means temporary health worth twice the heal.
  relic_set_define(
      "morphine", "Morphine",
      engine::string("The {0} {1} has a {variables|chance|percent} chance to apply {2} for "
                     "{variables|duration} seconds equal to {variables|proportion|percent} of the "
                     "amount {3}.",
                     medics_own, triage, temp_health, keyword("Healed")),
      relic_set_own_icon("morphine"), {"medic", "gt_temphealth", "gt_heal"},
      {{"requirements", requirements}},
      struct_create({{"chance", 0.3}, {"duration", 3}, {"proportion", 2.0}}));
  // Only the stat bonus hangs on a callback here; temp_health and duration are read by medic_step
  // when it triggers.
  relic_set_define(
      "hand_sanitizer", "Hand Sanitizer",
      engine::string("The {0} gains {variables|hp_bonus|percent} {1}. When he casts {2}, he gains "
                     "{3} for {variables|duration} seconds equal to "
                     "{variables|temp_health|percent} of his {4}.",
                     medic, keyword_stat("hpmax"), triage, temp_health, keyword_stat("hpmax")),
      relic_set_own_icon("hand_sanitizer"), {"medic", "gt_temphealth", "hpmax"},
      {{"requirements", requirements}},
      struct_create({{"hp_bonus", 0.2}, {"temp_health", 0.1}, {"duration", 2}}),
      {{"on_stat_refresh_medic", function_value(hand_sanitizer_refresh)}});
  relic_set_define(
      "tourniquet", "Tourniquet",
      engine::string("When a {0} takes damage that drops his {1} below "
                     "{variables|health_threshold|percent}, all {2} gain "
                     "{variables|attack_speed_bonus|percent} {3} for {variables|duration} "
                     "seconds.",
                     medic, keyword("HP"), medics, keyword_stat("attack_speed")),
      sprite_fallback("sp_relic_tourniquet", asset_get_index("sp_relic_bandage")),
      {"gt_hp", "attack_speed"}, {{"requirements", requirements}},
      struct_create({{"health_threshold", 0.3},
                     {"attack_speed_bonus", 0.3},
                     {"duration", 3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(tourniquet_round_start)},
       {"on_take_damage_medic", function_value(tourniquet_take_damage)}});
}

}  // namespace skirmada

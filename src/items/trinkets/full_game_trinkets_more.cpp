// The last seven trinkets: Fedora, Bongos, Team Jersey, Rizz, Laser Pointer, Glass Cannon and
// Bad Credit, and the Bad Credit's interception of hits on its wielders.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/global_buffs.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/combat/target_queries.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/trinkets/full_game_trinkets.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinket_content.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/achievements.h"
#include "src/text/glossary.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;
using namespace trinket_content;

namespace {

// Fedora: damage and max HP for every dude the wielding type lacks against the most numerous
// roster type; its sidebar icon counts the stacks. The roster changes without a recruit too (a
// dude sent for training, dudes a training brings back), which only "dude_tally_change" tells.
void define_fedora() {
  // Both changes scale with the stack count at the moment of the refresh: 5 stacks give 5 * 0.03 =
  // 0.15 damage and 5 * 0.01 = 0.05 max HP, and with no stacks both changes are zero.
  const Value refresh = hook([](const Value& vars, const Value& stat_template) {
    const Value stacks = fedora_get_stacks();
    stat_template_stat_change(stat_template, "damage", vars["damage_per_diff"] * stacks);
    stat_template_stat_change(stat_template, "hpmax", vars["hpmax_per_diff"] * stacks);
  });
  // The icon asks fedora_get_stacks again instead of keeping a number from the refresh hook, so
  // the count shown and the stats given follow the same rule.
  const Value counter = function_value([](const Value&, Args) {
    gameplay_frame_set_counter("tr_fedora", fedora_get_stacks(), undefined, true);
    return Value();
  });
  define("tr_fedora", "Fedora",
         engine::string("The {0} gains {variables|damage_per_diff|percent} {1} and "
                        "{variables|hpmax_per_diff|percent} {2} multiplied by the difference "
                        "between the count of the most prevalent {3} on the {4} and the {5} {6}.",
                        keyword("Wielder"), keyword_stat("damage"), keyword_stat("hpmax"),
                        keyword_variable("Dude Type"), keyword("Roster"), keyword("Wielder's"),
                        keyword_variable("Dude Type")),
         icon_of("fedora"), {"gt_wielder", "gt_roster", "damage", "hpmax"},
         struct_create({{"damage_per_diff", 0.03}, {"hpmax_per_diff", 0.01}}),
         {{"on_stat_refresh_wearer", refresh}},
         {{"frame_callbacks",
           struct_create({{"events", array_of({"dude_roster_change", "dude_tally_change"})},
                          {"refresh", true},
                          {"callback", counter}})}});
}

// Bongos: every second the wielding type alternates a one-second evasion and deflection buff.
void define_bongos() {
  // The buffs are built at round start because they copy the wielding type and the variables as
  // they stand then. A timer of zero makes the first gameplay step fire at once, and the false
  // flag makes evasion the first buff.
  const Value round_start = hook([](const Value& vars, const Value&) {
    vars.set("timer", 0);
    vars.set("alternating_bool", false);
    // One string serves as the stat key in the buff and as the name of the variable holding its
    // size, so the variables "evasion" and "deflection" must keep the names of the stats they
    // raise.
    const auto buff = [&](const char* id, const char* stat) {
      return struct_create({{"id", Value(id)},
                            {"name", trinket_get_name("tr_bongos")},
                            {"icon", trinket_get_icon("tr_bongos")},
                            {"trinket_id", Value("tr_bongos")},
                            {"stack_max", 1},
                            {"global_type", trinket_get_dude_type("tr_bongos")},
                            {"duration", vars["duration"]},
                            {"stats", struct_create({{stat, vars[stat]}})}});
    };
    vars.set("evasion_buff", buff("bongos_evasion", "evasion"));
    vars.set("deflection_buff", buff("bongos_deflection", "deflection"));
  });
  // The interval is added to the timer rather than assigned, so an overshoot carries over and the
  // beat does not drift: 0.01 less a step of 0.03 gives -0.02, and the next wait is 0.98.
  const Value step = hook([](const Value& vars, const Value&) {
    vars.set("timer", vars["timer"] - SLOMO_SECONDS);
    if (vars["timer"] > 0) return;
    vars.set("timer", vars["timer"] + vars["interval"]);
    const bool deflect = static_cast<bool>(vars["alternating_bool"]);
    // The flag is flipped after it has chosen the buff, so the beats run evasion, deflection,
    // evasion. Duration and interval are both 1; raising the duration alone would make the two
    // buffs overlap.
    global_buff_apply(vars[deflect ? "deflection_buff" : "evasion_buff"]);
    vars.set("alternating_bool", !deflect);
  });
  define("tr_bongos", "Bongos",
         engine::string("Every second, the {0} alternates between gaining "
                        "{variables|evasion|percent} {1} and {variables|deflection|percent} {2}.",
                        keyword("Wielder"), keyword_stat("evasion"), keyword_stat("deflection")),
         icon_of("bongos"), {"gt_wielder", "evasion", "deflection"},
         struct_create({{"evasion", 0.2},
                        {"deflection", 0.2},
                        {"duration", 1},
                        {"interval", 1},
                        {"alternating_bool", false},
                        {"evasion_buff", struct_create()},
                        {"deflection_buff", struct_create()},
                        {"timer", 0}}),
         {{"on_round_start", round_start}, {"on_gameplay_step", step}});
}

// Team Jersey: each wielding fighter holds a stack for every other living fighter of its type
// nearby, recounted once a second on its own phase.
void define_team_jersey() {
  // The wielders share this one buff description and differ in their stack counts. At the cap of 4
  // stacks it carries 4 * 0.1 = 0.4 damage and 4 * 0.03 = 0.12 deflection.
  const Value round_start = hook([](const Value& vars, const Value&) {
    vars.set("buff_struct",
             struct_create({{"id", Value("r_team_jersey")},
                            {"duration", 0},
                            {"stacks", 1},
                            {"stack_max", vars["stack_max"]},
                            {"stats", struct_create({{"damage", vars["damage_bonus"]},
                                                     {"deflection", vars["deflection_bonus"]},
                                                     {"visual_scale_modifier", 0.05}})}}));
  });
  // The first step recounts at once, and the random part shifts the later recounts: a fighter that
  // drew -0.3 counts again about 0.7 seconds on. The variables are stored on the fighter so that
  // his comrades can read the radius from him.
  const Value setup = hook([](const Value& vars, const Value& fighter) {
    put(fighter, "jersey_timer", -random(1));
    put(fighter, "jersey_variables", vars);
  });
  const Value step = hook([](const Value& vars, const Value& fighter) {
    const Value timer = get(fighter, "jersey_timer") - SLOMO_SECONDS;
    put(fighter, "jersey_timer", timer);
    if (timer > 0) return;
    // The next recount is booked before the lookup below, so a fighter whose instance is not found
    // tries again a second later, not on the next step.
    put(fighter, "jersey_timer", timer + 1);
    o_combatant* self = combatant_instance(fighter);
    if (self == nullptr) return;
    double count = 0;
    const Value ids = dude_type_get_dude_ids(self->type);
    // Ten matches end the walk early. That is above the stack_max of 4, so the cut-off saves
    // distance checks without lowering the bonus; a stack_max above 10 would need this limit
    // raised too.
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)) && count < 10; ++i) {
      const Value dude = dude_get(ids.at(i));
      if (!dude.is_struct_value()) continue;
      o_combatant* other = combatant_instance(dude["instance"]);
      if (other == nullptr || other == self) continue;
      if (!(other->combatant_struct["hp"] > 0)) continue;
      // The centre distance is shortened by twice the other fighter's radius: with a radius of 30
      // and centres 650 apart, d is 590 and passes the limit of 600. That limit is read from the
      // other fighter, so the setup hook must have run on him too.
      const double d = point_distance(other->x, other->y, self->x, self->y) - 2 * other->radius;
      if (Value(d) <= get(other->id.value(), "jersey_variables")["radius"]) count += 1;
    }
    // The fresh count is set, not added, so stacks fall again, down to zero, when comrades die or
    // move away.
    buff_set_stacks(self->combatant_id, vars["buff_struct"], count);
  });
  define("r_team_jersey", "Team Jersey",
         engine::string("The {0} gains {variables|damage_bonus|percent} {1} and "
                        "{variables|deflection_bonus|percent} {2} for every nearby Dude of the "
                        "same {3} during battle. This effect stacks up to {variables|stack_max} "
                        "times.",
                        keyword("Wielder"), keyword_stat("damage"), keyword_stat("deflection"),
                        keyword_variable("Dude Type")),
         icon_of("team_jersey"), {"gt_wielder", "damage", "deflection"},
         struct_create({{"damage_bonus", 0.1},
                        {"deflection_bonus", 0.03},
                        {"radius", 600},
                        {"stack_max", 4},
                        {"buff_struct", struct_create()}}),
         {{"on_round_start", round_start}, {"on_setup_wearer", setup}, {"on_step_wearer", step}});
}

// Rizz: the types above and below the wielding type gain crit chance and evasion for every two
// of its roster dudes.
void define_rizz() {
  const Value push = hook([](const Value& vars, const Value&) {
    const Value type = trinket_get_dude_type("tr_rizz");
    if (type.is_undefined()) return;
    const double count = roster_get_num_zuvov_of_type(type);
    // Steps count full groups: 7 dudes with a "per" of 2 make floor(3.5) = 3 steps, so 0.03 for
    // both stats. From 20 dudes on, the cap of 10 steps holds the amount at 0.10.
    const double steps = std::min(real(vars["stack_max"]), std::floor(count / real(vars["per"])));
    const Value amount = vars["crit_chance"] * steps;
    // A single wielder makes no full group, and leaving here keeps an empty bonus entry off the
    // neighbours.
    if (!(amount > 0)) return;
    const Value text =
        Value(skd_loctext_double_stat_boost("crit_chance", amount, "evasion", amount));
    // A type at either end of the roster lacks one neighbour, which arrives here as undefined and
    // is skipped, while the other side still gets its bonus. The direction is -1 for the type
    // above and 1 for the type below.
    const auto give = [&](const Value& receiver, int direction) {
      if (receiver.is_undefined()) return;
      dude_type_stat_change(receiver, "crit_chance", amount);
      dude_type_stat_change(receiver, "evasion", amount);
      dude_bonus_add_trinket(receiver, "tr_rizz", text, direction);
    };
    give(roster_get_prior_dude_type(type), -1);
    give(roster_get_next_dude_type(type), 1);
  });
  define("tr_rizz", "Rizz",
         engine::string("Zarav adjacent to the {0} on the {1} gain {variables|crit_chance|percent} "
                        "{2} and {variables|evasion|percent} {3} for every {variables|per} {4}, "
                        "stacking up to {variables|stack_max} times.",
                        keyword("Wielder"), keyword("Roster"), keyword_stat("crit_chance"),
                        keyword_stat("evasion"), keyword("Wielders")),
         icon_of("rizz"), {"gt_wielder", "gt_roster", "crit_chance", "evasion"},
         struct_create({{"per", 2}, {"crit_chance", 0.01}, {"evasion", 0.01}, {"stack_max", 10}}),
         {{"on_stat_push", push}}, {{"positional", true}});
}

// One Laser Pointer activation: each wielder may teleport a living dude of the type below to the
// farthest of ten random living dudes or enemies, with an attack speed stack.
void laser_pointer_activate(const Value& vars) {
  const Value type = trinket_get_dude_type("tr_laser_pointer");
  const Value wielders = dude_type_get_dude_ids(type);
  const Value next = roster_get_next_dude_type(type);
  // With no type below there is nobody to throw. Leaving before the first list is created means
  // there is nothing to free.
  if (next.is_undefined()) return;
  const Value targets = ds_list_create();
  const Value below = dude_type_get_dude_ids(next);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(below)); ++i) {
    // The targets are gathered once for the whole activation, so several wielders may throw the
    // same dude in one beat, with a buff application for each throw.
    const Value instance = combatant_get_instance(below.at(i));
    o_combatant* f = combatant_instance(instance);
    if (f != nullptr && f->combatant_struct["hp"] > 0) ds_list_add(targets, instance);
  }
  // A ds list outlives the scope that made it, so an exit after its creation has to destroy it.
  // The destinations list does not exist yet at this point.
  if (ds_list_size(targets) == 0) {
    ds_list_destroy(targets);
    return;
  }
  const Value destinations = ds_list_create();
  with<o_combatant>(o_dude_object(), [&](o_combatant& d) {
    if (d.combatant_struct["hp"] > 0) ds_list_add(destinations, d.id.value());
  });
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(wielders)); ++i) {
    // The wielders roll separately: at a chance of 0.2, ten living wielders make two successful
    // rolls a second on average. The roll comes before the check for life, so a dead wielder's
    // success is simply lost.
    if (!random_roll(vars["chance"])) continue;
    o_combatant* wielder = combatant_instance(combatant_get_instance(wielders.at(i)));
    if (wielder == nullptr || !(wielder->combatant_struct["hp"] > 0)) continue;
    o_combatant* target = combatant_instance(ds_list_get_random(targets));
    // Dudes and enemies are equally likely as the pool, however many of them are alive.
    // LIVING_ENEMY_INSTANCES is a shared global list and must not be destroyed here, unlike the
    // two lists created above.
    const Value pool = random_roll(0.5) ? destinations : LIVING_ENEMY_INSTANCES;
    if (target == nullptr || ds_list_size(pool) == 0) continue;
    o_combatant* best = nullptr;
    double best_distance = 0;
    // Taking the farthest of ten draws favours distant spots but keeps the landing place varied.
    // Drawing the target himself uses up a try, and a candidate at distance zero never wins, so
    // best can still be null afterwards.
    for (int n = 0; n < 10; ++n) {
      o_combatant* candidate = combatant_instance(ds_list_get_random(pool));
      if (candidate == nullptr || candidate == target) continue;
      const double d = point_distance(candidate->x, candidate->y, target->x, target->y);
      if (d > best_distance) {
        best_distance = d;
        best = candidate;
      }
    }
    if (best == nullptr) continue;
    // The ghost is spawned while the target still has his old position. The two assignments below
    // then put him on exactly the coordinates of the chosen fighter.
    eff_spawn_teleport_ghost(target->id.value(), 3604735);
    buff_apply(target->combatant_id, vars["buff_struct"]);
    target->x = best->x;
    target->y = best->y;
  }
  ds_list_destroy(targets);
  ds_list_destroy(destinations);
}

// Laser Pointer: once a second each wielder may throw a dude of the type below across the field.
void define_laser_pointer() {
  // This timer counts up from zero, so the first activation comes one cooldown into the round,
  // unlike the Bongos, which fire on their first step. At the cap the buff carries 3 * 0.2 = 0.6
  // attack speed.
  const Value round_start = hook([](const Value& vars, const Value&) {
    vars.set("timer", 0);
    vars.set("buff_struct",
             struct_create({{"id", Value("tr_laser_pointer")},
                            {"duration", vars["duration"]},
                            {"stack_max", vars["stack_max"]},
                            {"stats", struct_create({{"attack_speed", vars["attack_speed"]}})}}));
  });
  // No stat is changed here: the entry merely names the trinket on the type below, as the attack
  // speed itself comes from the buff applied in battle.
  const Value push = hook([](const Value&, const Value&) {
    const Value next = roster_get_next_dude_type(trinket_get_dude_type("tr_laser_pointer"));
    if (next.is_undefined()) return;
    dude_bonus_add_trinket(next, "tr_laser_pointer", trinket_get_name("tr_laser_pointer"), 1);
  });
  const Value step = hook([](const Value& vars, const Value&) {
    vars.set("timer", vars["timer"] + SLOMO_SECONDS);
    if (!(vars["timer"] >= vars["cooldown"])) return;
    // Subtracting the cooldown keeps the remainder, so 1.02 leaves 0.02 towards the next beat.
    vars.set("timer", vars["timer"] - vars["cooldown"]);
    laser_pointer_activate(vars);
  });
  define("tr_laser_pointer", "Laser Pointer",
         engine::string("Every second, each {0} has a {variables|chance|percent} chance to "
                        "teleport a random Dude of the {1} below him on the {2} to a random "
                        "distant Dude or enemy and grant him {variables|attack_speed|percent} {3} "
                        "for {variables|duration} seconds, stacking up to {variables|stack_max} "
                        "times.",
                        keyword("Wielder"), keyword_variable("Dude Type"), keyword("Roster"),
                        keyword_stat("attack_speed")),
         icon_of("laser_pointer"), {"gt_wielder", "gt_roster", "attack_speed"},
         struct_create({{"chance", 0.2},
                        {"cooldown", 1},
                        {"timer", 0},
                        {"duration", 2},
                        {"attack_speed", 0.2},
                        {"stack_max", 3},
                        {"buff_struct", struct_create()}}),
         {{"on_round_start", round_start}, {"on_stat_push", push}, {"on_gameplay_step", step}},
         {{"positional", true}});
}

// Glass Cannon: every critical hit adds a lasting stack of damage and vulnerability to the
// striker.
void define_glass_cannon() {
  // Five stacks carry 5 * 0.05 = 0.25 damage and 5 * 0.01 = 0.05 vulnerability, so the striker
  // hits harder but also takes more as the battle goes on.
  const Value round_start = hook([](const Value& vars, const Value&) {
    vars.set("buff_struct",
             struct_create({{"id", Value("tr_glass_cannon")},
                            {"duration", 0},
                            {"stack_max", 0},
                            {"stats", struct_create({{"damage", vars["damage"]},
                                                     {"vulnerability", vars["vulnerability"]},
                                                     {"visual_scale_modifier", 0.01}})}}));
  });
  const Value dealt = hook([](const Value& vars, const Value& damage) {
    if (!damage["crit"]) return;
    const Value source = damage["source"];
    // The source's combatant_id is read from its instance below, so a striker that no longer
    // exists has to be ruled out first.
    if (!instance_exists(source)) return;
    buff_apply(get(source, "combatant_id"), vars["buff_struct"]);
  });
  define(
      "tr_glass_cannon", "Glass Cannon",
      engine::string("When the {0} lands a {1}, he gains a stacking {variables|damage|percent} "
                     "{2} and {variables|vulnerability|percent} {3} for the rest of the "
                     "battle.",
                     keyword("Wielder"), keyword("Critical Hit"), keyword_stat("damage"),
                     keyword_stat("vulnerability")),
      icon_of("glass_cannon"), {"gt_wielder", "gt_critical_hit", "damage", "vulnerability"},
      struct_create({{"damage", 0.05}, {"vulnerability", 0.01}, {"buff_struct", struct_create()}}),
      {{"on_round_start", round_start}, {"on_deal_damage_wearer", dealt}});
}

// Bad Credit: half of each hit on a wielder is stored and paid back over time; once a second he
// may expel half the store onto the best-fit enemy.
void define_bad_credit(const Value& stored_share) {
  // The step hook reads these copies on the fighter, so a changed variable takes effect at his
  // next setup. The "damage" variable is not copied: it fills the description, while
  // bad_credit_intercept_damage takes the share from BAD_CREDIT_DAMAGE_REDUCTION.
  const Value setup = hook([](const Value& vars, const Value& fighter) {
    o_combatant* self = combatant_instance(fighter);
    if (self == nullptr) return;
    put(fighter, "bad_credit_interval", vars["interval"]);
    put(fighter, "bad_credit_timer", vars["interval"]);
    // This object is also what marks a fighter as a wielder for the interception, which leaves
    // hits whole as long as bad_credit holds no DamageOverTime.
    self->bad_credit = Value(struct_new<DamageOverTime>(
        fighter, vars["duration"], trinket_get_info("tr_bad_credit")["scoreboard_source"]));
    put(fighter, "bad_credit_expel_amount", vars["expel_amount"]);
    put(fighter, "bad_credit_expel_chance", vars["chance"]);
  });
  const Value step = hook([](const Value&, const Value& fighter) {
    o_combatant* self = combatant_instance(fighter);
    if (self == nullptr) return;
    const Value timer = get(fighter, "bad_credit_timer") - SLOMO_SECONDS;
    put(fighter, "bad_credit_timer", timer);
    if (timer > 0) return;
    put(fighter, "bad_credit_timer", timer + get(fighter, "bad_credit_interval"));
    auto* store = struct_cast<DamageOverTime>(self->bad_credit);
    // A missing or empty store or a dead wielder ends the beat before the roll. The timer has
    // already moved on, so the next chance comes an interval later.
    if (store == nullptr || store->damage <= 0 || self->combatant_struct["hp"] <= 0) return;
    if (!random_roll(get(fighter, "bad_credit_expel_chance"))) return;
    // The amount is fixed before the hit: a store of 80 gives 80 * 0.5 = 40, and that same 40
    // picks the target, is credited, is dealt and is taken out of the store.
    const Value amount = store->damage * get(fighter, "bad_credit_expel_amount");
    Value target = noone;
    // The target search takes no fighter argument, so it runs with the wielder as the current
    // instance. If it finds nobody, the hook leaves before the store is reduced and the stored
    // damage stays where it is.
    with(fighter, [&] { target = get_best_fit_hostile(amount); });
    if (!instance_exists(target)) return;
    scoreboard_stat_increment_trinket(self->type, "damage_prevented", amount, "tr_bad_credit");
    deal_damage(target, fighter, amount, -1, "", undefined, true, undefined, false, "tr_bad_credit",
                undefined);
    store->change(-real(amount));
  });
  define("tr_bad_credit", "Bad Credit",
         engine::string("{variables|damage|percent} of the {0} incoming damage gets {1} and "
                        "spread out over {variables|duration} seconds. Every second, he has a "
                        "{variables|chance|percent} chance to {2} "
                        "{variables|expel_amount|percent} of the {3} onto the {4} enemy as {5}.",
                        keyword("Wielder's"), keyword("Stored"), keyword("Expel"),
                        keyword("Stored Damage"), keyword("Best Fit"), keyword("Direct Damage")),
         icon_of("bad_credit"),
         {"gt_wielder", "gt_store", "gt_expel", "gt_best_fit", "gt_direct_damage"},
         struct_create({{"damage", stored_share},
                        {"interval", 1},
                        {"duration", 4},
                        {"chance", 0.5},
                        {"expel_amount", 0.5}}),
         {{"on_setup_wearer", setup}, {"on_step_wearer", step}});
}

}  // namespace

// Splits one hit: with a share of 0.5, 60 damage puts 30 into the store and returns 30 to the
// caller as what is left of the hit. Without a store the damage comes back unchanged.
double bad_credit_intercept_damage(o_combatant& self, double damage) {
  auto* store = struct_cast<DamageOverTime>(self.bad_credit);
  if (store == nullptr) return damage;
  const double stored = damage * real(BAD_CREDIT_DAMAGE_REDUCTION);
  store->change(stored);
  // The maximum is taken after the hit has been stored, so the hit counts towards it, and one
  // global value covers the wielders together.
  HIGHEST_BAD_CREDIT = std::max(real(HIGHEST_BAD_CREDIT), real(store->damage));
  return damage - stored;
}

void define_full_game_trinkets_rest() {
  define_fedora();
  define_bongos();
  define_team_jersey();
  define_rizz();
  define_laser_pointer();
  define_glass_cannon();
  define_bad_credit(BAD_CREDIT_DAMAGE_REDUCTION);
}

}  // namespace skirmada

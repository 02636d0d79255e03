// The ghost's seven class relics. Five act inside his Phase Shift (the cast reads their
// variables and the buff records their round-start hooks rebuild); the Possessed Urn also casts
// it on a timer, Fresh Sheets raises the dudes' health and his evasion and casts on an evaded
// direct hit, and the Lint Roller moves the excess of a heavy hit on him onto other roster dudes.
//
// The necrodude's seven class relics, which act mostly through his skeledudes: the Flaming Skull
// (read by the skeledude type), the Bone Axe's and Calcium Pills' answers to a skeledude's fatal
// hit, the Necrodudicon's shorter summons (read by his skeleton slots) and its roster line, the
// Frenzy Stone's stack per summon, the Bony Backhand's one taunt of each skeledude, and the
// Marrow Scooper's sacrifice of the nearest skeledude to save him.
//
// And the Loose Tooth refresh, which brings a zombie fighter's stacks of the Loose Tooth buff to
// the number of roster zombies standing around it.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/taunting.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/core/text/numberstring.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/sprite_functions.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics/relic_set_define.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/undead_fighter_hp.h"
#include "src/zuvov/undead_zuvov.h"

namespace skirmada {

using namespace engine;

namespace {

// A round-start hook that rebuilds the relic's buff record from its current variables.
template <Value (*Build)(const Value&)>
Value rebuild_buff(const Value& self, Args) {
  // The definitions below start buff_struct as an empty struct, so code that reads the record
  // needs this hook to have run first. Building it anew each round picks up variables that changed
  // since the last one, and a change made during a round waits for the next rebuild.
  struct_set(self["variables"], "buff_struct", Build(self["variables"]));
  return undefined;
}

// The explosion's chance and radius stay in the relic's variables, since the record holds just
// what a target carries: the vulnerability and how long it lasts.
Value spooky_doll_buff(const Value& v) {
  return struct_create({{"id", "spooky_doll"},
                        {"duration", v["duration"]},
                        {"stack_max", 1},
                        {"stats", struct_create({{"vulnerability", v["vulnerability"]}})}});
}
// The regeneration is the amount for one stack, so with the starting values three stacks are worth
// 0.06.
Value haunted_mirror_buff(const Value& v) {
  return struct_create({{"id", "haunted_mirror"},
                        {"duration", v["duration"]},
                        {"stack_max", v["stack_max"]},
                        {"stats", struct_create({{"regeneration", v["regeneration"]}})}});
}
// This record has no stack_max, unlike the other three ghost buffs. It is marked independent
// instead and carries a merge window of half a second.
Value possessed_urn_buff(const Value& v) {
  return struct_create({{"id", "possessed_urn"},
                        {"independent", true},
                        {"merge_seconds", 0.5},
                        {"duration", v["duration"]},
                        {"stats", struct_create({{"damage", v["damage"]}})}});
}
Value phantasm_crystal_buff(const Value& v) {
  return struct_create(
      {{"id", "phantasm_crystal"},
       {"duration", v["duration"]},
       {"stack_max", 1},
       {"stats", struct_create({{"evasion", v["evasion"]}, {"lifesteal", v["lifesteal"]}})}});
}

// Gives the ghost his own cooldown and a random head start. The timestamp lies up to one cooldown
// before zero: with a cooldown of 3 and a timestamp of -2, the first cast is due when the match
// timer reaches 1. Ghosts set up together therefore tend not to cast in step. The cooldown is
// copied, so a later change to the relic's variable reaches him at his next setup.
Value urn_setup(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value cooldown = self["variables"]["cooldown"];
  variable_instance_set(args[0], "possessed_urn_cooldown", cooldown);
  variable_instance_set(args[0], "possessed_urn_timestamp", -random(real(cooldown)));
  return undefined;
}

// Compares the match timer with the two values urn_setup stored on the ghost, so setup has to come
// before the first step. A ghost that is not alive or has no HP is skipped with his timestamp
// untouched.
Value urn_step(const Value&, Args args) {
  if (args.empty()) return undefined;
  const Value ghost = args[0];
  const o_combatant* g = combatant_instance(ghost);
  if (!g || !g->alive || !real_gt(fighter_hp(*g), 0)) return undefined;
  const double now = real(MATCH_TIMER_SLOMO);
  if (real_ge(now - real(variable_instance_get(ghost, "possessed_urn_timestamp")),
              real(variable_instance_get(ghost, "possessed_urn_cooldown")))) {
    // The wait restarts from the current time and not from the moment the cast fell due, so a long
    // step leads to one cast and no burst of catch-up casts.
    variable_instance_set(ghost, "possessed_urn_timestamp", now);
    ghost_phase_shift(ghost);
  }
  return undefined;
}

// Registered without a dude type, so it raises the maximum HP in whatever stat template it is
// handed, while the evasion below is registered for the ghost alone. A ghost's template is meant
// to get both.
Value fresh_sheets_refresh(const Value& self, Args args) {
  if (!args.empty()) stat_template_stat_change(args[0], "hpmax", self["variables"]["hpmax"]);
  return undefined;
}
Value fresh_sheets_refresh_ghost(const Value& self, Args args) {
  if (!args.empty()) stat_template_stat_change(args[0], "evasion", self["variables"]["evasion"]);
  return undefined;
}
// The chance is rolled after the direct attack test, so other evaded hits use up no roll. The
// evading ghost is the target in the hit's record, and he is the one who casts.
Value fresh_sheets_evade(const Value& self, Args args) {
  if (args.empty() || !(args[0]["direct_attack"] == Value(true))) return undefined;
  if (random_roll(self["variables"]["chance"])) ghost_phase_shift(args[0]["target"]);
  return undefined;
}

// Works after the fact: the hit's excess over the threshold is given back to the ghost as HP and
// taken from other roster dudes in equal shares. With 1000 maximum HP and a threshold of 0.1, a
// hit of 250 has an excess of 150; three dudes lose 50 apiece and the ghost regains 150.
Value lint_roller_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  const Value me = info["target"];
  o_combatant* ghost = combatant_instance(me);
  if (!ghost) return undefined;
  const Value v = self["variables"];
  // The returns inside this block leave the lambda and not the hook, which then goes on to its own
  // return.
  with(me, [&] {
    const double m = real(ghost->combatant_struct["stats"]["hpmax"]);
    const double t = m * real(v["threshold"]);
    const double amount = real(info["amount"]);
    if (real_lt(amount, t)) return;
    const double excess = amount - t;
    // A hit of exactly the threshold gets past the test above with an excess of 0 and ends here,
    // before a list is made.
    if (real_le(excess, 0)) return;
    // Nothing is moved when the part he must keep would have felled him anyway. With 1000 maximum
    // HP and a threshold of 0.1 he keeps 100; if he had 8 percent left, or 80 HP, before a killing
    // blow, the other dudes are spared a pointless loss.
    if (info["killing_blow"] == Value(true) && real_ge(t, m * real(info["prior_hp_percent"]))) {
      return;
    }
    // Created after the last early return, so every path that makes the list also reaches the
    // destroy call below.
    const Value list = ds_list_create();
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
      if (d.id == ghost->id || !d.alive || d.temporary) return;
      // A dude qualifies if he could bear the entire excess and keep at least 1 HP, even though he
      // will usually pay a share. This covers the case where he is the sole candidate and takes it
      // all.
      if (real_ge(fighter_hp(d), excess + 1)) ds_list_add(list, d.id.value());
    });
    // Fewer candidates mean larger shares: an excess of 150 costs two dudes 75 apiece. With no
    // candidate n is 0, which skips the division, and the ghost bears the whole hit.
    double n = std::min(real(v["num_zuvov"]), ds_list_size(list));
    if (n > 0) {
      const double share = excess / n;
      for (; n > 0; n -= 1) {
        const Value pick = ds_list_get_random(list, true);
        if (const o_combatant* d = combatant_instance(pick)) {
          combatant_hp_change(d->combatant_struct, -share);
        }
      }
      combatant_hp_change(ghost->combatant_struct, excess);
    }
    ds_list_destroy(list);
  });
  return undefined;
}

// --- The necrodude's relics --------------------------------------------------------------------

double edge_distance(const o_combatant& a, const o_combatant& b) {
  // The gap between the two circles, negative when they overlap. Centres 650 apart with radii of
  // 30 give 590, which is within a reach of 600.
  return point_distance(a.x, a.y, b.x, b.y) - (a.radius + b.radius);
}

// Makes a refresh hook that adds one relic variable to one stat. The two names differ when a relic
// has a second bonus to the same stat, as with necro_hpmax and hpmax. The closure keeps its own
// string copies of the names and looks the variable up at each refresh, so it follows later
// changes to the value.
Value stat_change_hook(const char* stat, const char* variable) {
  const std::string s = stat, name = variable;
  return function_value([s, name](const Value& self, Args args) {
    if (!args.empty()) stat_template_stat_change(args[0], Value(s), self["variables"][name]);
    return undefined;
  });
}

// Holds the crit bonus for the dudes nearby. The relic's damage bonus is not part of it and goes
// to the skeledude through his stat refresh.
Value bone_axe_buff(const Value& v) {
  return struct_create({{"id", "bone_axe"},
                        {"duration", v["duration"]},
                        {"stack_max", 1},
                        {"stats", struct_create({{"crit_chance", v["crit"]}})}});
}
// The stack limit is derived from the total bonus: 0.3 divided by 0.01 gives 30 stacks. The bonus
// must therefore not be zero, and changing either variable moves the limit at the next round
// start.
Value frenzy_stone_buff(const Value& v) {
  return struct_create({{"id", "frenzy_stone"},
                        {"global_type", "dude"},
                        {"duration", 0},
                        {"stack_max", real(v["bonus_max"]) / real(v["bonus"])},
                        {"stats", struct_create({{"attack_speed", v["bonus"]}})}});
}

// Every standing dude within 600 of the dying skeledude, edge to edge, takes the crit buff.
Value bone_axe_killed(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const o_combatant* skeledude = combatant_instance(args[0]["target"]);
  if (!skeledude) return undefined;
  const Value buff = self["variables"]["buff_struct"];
  with<o_combatant>(o_dude_object(), [&](o_combatant& d) {
    // The HP test keeps the buff from dudes that are already down. The reach is measured between
    // edges, so a large dude is covered from further away than a small one.
    if (real_gt(fighter_hp(d), 0) && real_le(edge_distance(d, *skeledude), 600)) {
      buff_apply(d.combatant_id, buff);
    }
  });
  // Counts the skeledude's fatal hit once, however many dudes were buffed.
  gameplay_frame_increment_counter("bone_axe", 1);
  return undefined;
}

// The dying skeledude's maximum HP, split among the most injured roster dudes.
Value calcium_pills_killed(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const o_combatant* skeledude = combatant_instance(args[0]["target"]);
  if (!skeledude) return undefined;
  const Value v = self["variables"];
  // The queue is ordered by the fraction of HP left, so taking the minimum yields the most injured
  // dude first. It compares fractions and not missing points: a dude at 20 of 100 HP comes before
  // one at 500 of 1000.
  const Value queue = ds_priority_create();
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
    const double fraction = real(d.combatant_struct["hp_percent"]);
    // Dudes at full health are left out so that they take no share of the heal from the injured,
    // and fallen ones are not healed.
    if (real_gt(fighter_hp(d), 0) && real_lt(fraction, 1)) {
      ds_priority_add(queue, d.id.value(), fraction);
    }
  });
  // A queue with entries makes n at least 1, which the division below relies on, provided
  // num_zuvov is positive.
  if (!ds_priority_empty(queue)) {
    const double n = std::min(ds_priority_size(queue), real(v["num_zuvov"]));
    // The total is fixed and the share depends on how many are injured. A skeledude with 800
    // maximum HP and a heal_amount of 1.0 gives four dudes 200 apiece; with eight injured, the
    // five worst off get 160 apiece.
    const double share = real(v["heal_amount"]) * real(skeledude->stats["hpmax"]) / n;
    const Value source = skeledude->id.value();
    for (double i = 0; i < n; ++i) {
      const Value dude = ds_priority_delete_min(queue);
      heal(dude, source, share, "calcium_pills");
      eff_spawn_healing(dude, 16777215);
    }
  }
  // Counted even when nobody was injured and no heal took place.
  gameplay_frame_increment_counter("calcium_pills");
  ds_priority_destroy(queue);
  return undefined;
}

// Changes no stat: it only refreshes the line shown under the necrodude. The text is filled again
// at each refresh, so it follows the current reduction.
Value necrodudicon_refresh(const Value& self, Args) {
  const std::string amount =
      numberstring_as_percent(self["variables"]["summon_cooldown_reduction"], 0, true);
  const std::string text = loctext_fill("relic_necrodudicon_roster_text",
                                        struct_create({{"percentage_amount", Value(amount)}}));
  // The relic is named here by the id it is registered under, necronomicon, and not by its
  // displayed name. Both places have to agree.
  dude_bonus_add_relic("necromancer", "necronomicon", Value(text));
  return undefined;
}

// Runs as a skeledude is set up and applies the buff record made at round start, so that rebuild
// has to come first.
Value frenzy_stone_setup(const Value& self, Args) {
  const Value buff = self["variables"]["buff_struct"];
  global_buff_apply(buff);
  // The counter is set from the stacks actually held and not raised by one per summon, so it shows
  // whatever the global buff reports, including at the cap. The "dude" here matches the record's
  // global_type.
  gameplay_frame_set_counter("frenzy_stone", global_buff_get_stacks("dude", buff["id"]));
  return undefined;
}

// The countdown and the flag live on the skeledude and not on the relic, so several skeledudes can
// wait and taunt independently.
Value bony_backhand_setup(const Value&, Args args) {
  if (args.empty()) return undefined;
  variable_instance_set(args[0], "bony_backhand_cooldown", 0.25);
  variable_instance_set(args[0], "bony_backhand_used", false);
  return undefined;
}

// Each skeledude taunts once, a quarter of a second after it is set up.
Value bony_backhand_step(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value skeledude = args[0];
  if (variable_instance_get(skeledude, "bony_backhand_used") == Value(true)) return undefined;
  // Counts down by the length of the step in battle time. With steps of 0.1 seconds the value goes
  // 0.15, 0.05, -0.05, and the taunt comes on the third step.
  const double cooldown =
      real(variable_instance_get(skeledude, "bony_backhand_cooldown")) - real(SLOMO_SECONDS);
  variable_instance_set(skeledude, "bony_backhand_cooldown", cooldown);
  if (!real_le(cooldown, 0)) return undefined;
  variable_instance_set(skeledude, "bony_backhand_used", true);
  const Value v = self["variables"];
  // The call names no taunter, so it is run in the skeledude's scope. Outside this block it would
  // not be tied to him.
  with(skeledude, [&] { taunt_enemies_in_range(700, v["max_taunts"], v["taunt_duration"], true); });
  gameplay_frame_flash("bony_backhand");
  return undefined;
}

Value marrow_scooper_setup(const Value&, Args args) {
  if (args.empty()) return undefined;
  // Dated 20 seconds back so that the relic is ready at once with its cooldown of 5. A cooldown
  // raised above 20 would instead begin with the remainder still to wait.
  variable_instance_set(args[0], "bone_charm_timestamp", real(MATCH_TIMER_SLOMO) - 20);
  return undefined;
}

// At most once per cooldown, the nearest skeledude (centre to centre) is given up to heal the
// necrodude by its maximum HP; the cooldown starts even when none is found.
Value marrow_scooper_killed(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const double now = real(MATCH_TIMER_SLOMO);
  o_combatant* necro = combatant_instance(args[0]["target"]);
  if (!necro) return undefined;
  const Value me = necro->id.value();
  const Value v = self["variables"];
  // The last use is kept on the necrodude himself, so two necrodudes have separate cooldowns.
  if (real_lt(now - real(variable_instance_get(me, "bone_charm_timestamp")), real(v["cooldown"]))) {
    return undefined;
  }
  // If he has HP again by now, he no longer needs saving, and the hook leaves before the cooldown
  // is spent or a skeledude is lost.
  if (real_gt(fighter_hp(*necro), 0)) return undefined;
  variable_instance_set(me, "bone_charm_timestamp", now);
  o_combatant* nearest = nullptr;
  double best = 999999;
  with<o_combatant>(o_dude_object(), [&](o_combatant& d) {
    if (!d.alive || d.type != Value("skeleton")) return;
    const double distance = point_distance(necro->x, necro->y, d.x, d.y);
    // The strict comparison keeps the first one found when two are equally near. The starting
    // distance is simply larger than any expected on the field.
    if (distance < best) {
      best = distance;
      nearest = &d;
    }
  });
  if (!nearest) return undefined;
  scoreboard_save_increment_relic("necromancer", "r_marrow_scooper");
  // Rounded up to whole points: 401 maximum HP at a heal_percent of 0.5 gives 201. The amount is
  // taken from the skeledude's stats before he is brought down.
  const double amount = std::ceil(real(nearest->stats["hpmax"]) * real(v["heal_percent"]));
  heal(me, me, amount, "r_marrow_scooper");
  gameplay_frame_increment_counter("r_marrow_scooper");
  // The sacrifice is not dealt as damage: his HP is set to zero outright, then he is knocked out,
  // the knockout is announced and his flag is set.
  combatant_hp_set(nearest->combatant_struct, 0);
  dude_knock_out(nearest->combatant_id);
  gameplay_callback_emit("on_knockout", noone);
  nearest->knocked_out = true;
  return undefined;
}

}  // namespace

// The variable names appear in three places that must stay in step: the struct of starting values,
// the placeholders in the description and the hooks or the cast that read them. The numbers in the
// struct are fractions, so 0.25 is shown as a percentage.
void init_ghost_relics() {
  const std::string ghost = keyword_dude("ghost");
  const std::string ability = keyword_ability("ghost");
  const Value req = struct_create({{"dude_types", "ghost"}});
  relic_set_define(
      "spooky_doll", "Spooky Doll",
      engine::string("The {0} has a {variables|chance|percent} chance to cause an ectoplasm "
                     "explosion around his {1} targets, applying {variables|vulnerability|percent} "
                     "{2} to surrounding enemies for {variables|duration} seconds.",
                     ghost, ability, keyword_stat("vulnerability")),
      relic_set_icon("spooky_doll", "sp_relic_spooky_doll"), {"ghost", "vulnerability"},
      {{"requirements", req}},
      struct_create({{"chance", 0.25},
                     {"damage_radius", 300},
                     {"vulnerability", 0.2},
                     {"duration", 3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(rebuild_buff<spooky_doll_buff>)}});
  relic_set_define(
      "haunted_mirror", "Haunted Mirror",
      engine::string("The {0} grants {variables|regeneration|percent} {1} to his {2} targets for "
                     "{variables|duration} seconds, stacking up to {variables|stack_max} times.",
                     ghost, keyword_stat("regeneration"), ability),
      relic_set_own_icon("haunted_mirror"), {"ghost", "regeneration"}, {{"requirements", req}},
      struct_create({{"regeneration", 0.02},
                     {"duration", 5},
                     {"stack_max", 3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(rebuild_buff<haunted_mirror_buff>)}});
  // Three hooks work together here: the round start builds the buff, the setup stores the ghost's
  // timer values and the step reads them.
  relic_set_define(
      "possessed_urn", "Possessed Urn",
      engine::string("The {0} casts {1} every {variables|cooldown} seconds. When he casts {2}, he "
                     "gains an {3} {variables|damage|percent} {4} for {variables|duration} "
                     "seconds.",
                     ghost, ability, ability, keyword("Independently Stacking"),
                     keyword_stat("damage")),
      relic_set_own_icon("possessed_urn"), {"ghost", "gt_independent", "damage"},
      {{"requirements", req}},
      struct_create(
          {{"cooldown", 3}, {"damage", 0.05}, {"duration", 3}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(rebuild_buff<possessed_urn_buff>)},
       {"on_setup_ghost", function_value(urn_setup)},
       {"on_step_ghost", function_value(urn_step)}});
  relic_set_define(
      "phantasm_crystal", "Phantasm Crystal",
      engine::string("The {0} grants {variables|evasion|percent} {1} and "
                     "{variables|lifesteal|percent} {2} to his {3} targets for "
                     "{variables|duration} seconds.",
                     ghost, keyword_stat("evasion"), keyword_stat("lifesteal"), ability),
      relic_set_own_icon("phantasm_crystal"), {"ghost", "evasion", "lifesteal"},
      {{"requirements", req}},
      struct_create({{"evasion", 0.1},
                     {"lifesteal", 0.05},
                     {"duration", 3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(rebuild_buff<phantasm_crystal_buff>)}});
  // Has no hooks, as its two variables are all the cast needs. A temp_health of 1 stands for the
  // ghost's full damage stat.
  relic_set_define(
      "ectoplasm_vial", "Ectoplasm Vial",
      engine::string("When the {0} casts {1}, he grants {2} to both target Zarav equal to "
                     "{variables|temp_health|percent} of his {3} for {variables|duration} "
                     "seconds.",
                     ghost, ability, keyword("Temporary Health"), keyword_stat("damage")),
      relic_set_icon("ectoplasm_vial", "sp_relic_ectoplasm_vial"),
      {"ghost", "gt_temphealth", "damage"}, {{"requirements", req}},
      struct_create({{"temp_health", 1}, {"duration", 3}}));
  relic_set_define(
      "fresh_sheets", "Fresh Sheets",
      engine::string("All Zarav gain {variables|hpmax|percent} {0}. In addition, the {1} gains "
                     "{variables|evasion|percent} {2}, and he has a {variables|chance|percent} "
                     "chance to cast {3} when he {4}.",
                     keyword_stat("hpmax"), ghost, keyword_stat("evasion"), ability,
                     keyword("Evades")),
      relic_set_own_icon("fresh_sheets"), {"ghost", "hpmax", "evasion"}, {{"requirements", req}},
      struct_create({{"evasion", 0.1}, {"hpmax", 0.1}, {"chance", 0.2}}),
      {{"on_stat_refresh", function_value(fresh_sheets_refresh)},
       {"on_stat_refresh_ghost", function_value(fresh_sheets_refresh_ghost)},
       {"on_evade_ghost", function_value(fresh_sheets_evade)}});
  relic_set_define(
      "r_lint_roller", "Lint Roller",
      engine::string("When the {0} takes damage for more than {variables|threshold|percent} of "
                     "his {1}, the excess damage gets {2} and split between "
                     "{variables|num_zuvov} random other {3}.",
                     ghost, keyword_stat("hpmax"), keyword("Transferred"), keyword("Roster Zarav")),
      relic_set_own_icon("r_lint_roller"), {"gt_transfer", "gt_roster_dude", "hpmax"},
      {{"requirements", req}}, struct_create({{"threshold", 0.1}, {"num_zuvov", 3}}),
      {{"on_take_damage_ghost", function_value(lint_roller_take_damage)}});
}

// The ids in code are skeleton and necromancer, while the players see the names looked up from
// them. The hook names end in these ids, so a displayed name can change without touching the
// hooks.
void init_necrodude_relics() {
  const std::string skeledude = keyword_dude("skeleton");
  const std::string necrodude = keyword_dude("necromancer");
  // The possessive ending is joined on before the keyword is made, so it becomes part of the
  // highlighted word.
  const std::string necrodudes = keyword_variable(dude_type_get_name("necromancer") + "'s");
  const std::string skeledudes = keyword_variable(dude_type_get_name("skeleton") + "'s");
  const Value req = struct_create({{"dude_types", "necromancer"}});
  relic_set_define(
      "flaming_skull", "Flaming Skull",
      engine::string("The {0} burns for {variables|damage_percent|percent} of his {1} every "
                     "second, dealing damage to surrounding enemies for the same amount.",
                     skeledude, keyword_stat("hpmax")),
      relic_set_own_icon("flaming_skull"), {"hpmax"}, {{"requirements", req}},
      struct_create({{"damage_percent", 0.1}, {"damage_radius", 300}, {"interval", 1}}));
  relic_set_define(
      "bone_axe", "Bone Axe",
      engine::string("The {0} gains {variables|damage|percent} {1}. When a {2} takes {3}, all "
                     "nearby Zarav gain {variables|crit|percent} {4} for {variables|duration} "
                     "seconds.",
                     skeledude, keyword_stat("damage"), skeledude, keyword("Fatal Damage"),
                     keyword_stat("crit_chance")),
      relic_set_own_icon("bone_axe"), {"gt_fatal_damage", "damage", "crit_chance"},
      {{"requirements", req}},
      struct_create(
          {{"crit", 0.1}, {"damage", 1.0}, {"duration", 6}, {"buff_struct", struct_create()}}),
      {{"on_stat_refresh_skeleton", stat_change_hook("damage", "damage")},
       {"on_round_start", function_value(rebuild_buff<bone_axe_buff>)},
       {"on_killed_skeleton", function_value(bone_axe_killed)}});
  relic_set_define(
      "calcium_pills", "Calcium Pills",
      engine::string("The {0} gains {variables|hpmax|percent} {1}, and the {2} gains "
                     "{variables|necro_hpmax|percent} {3}. When a {4} takes {5}, he {6} the "
                     "{variables|num_zuvov} most-injured {7} for {variables|heal_amount|percent} "
                     "of his {8}, split evenly among them.",
                     skeledude, keyword_stat("hpmax"), necrodude, keyword_stat("hpmax"), skeledude,
                     keyword("Fatal Damage"), keyword("Heals"), keyword("Roster Zarav"),
                     keyword_stat("hpmax")),
      relic_set_own_icon("calcium_pills"),
      {"gt_fatal_damage", "gt_heal", "gt_roster_dude", "hpmax"}, {{"requirements", req}},
      struct_create({{"hpmax", 0.6}, {"necro_hpmax", 0.3}, {"heal_amount", 1.0}, {"num_zuvov", 5}}),
      {{"on_stat_refresh_skeleton", stat_change_hook("hpmax", "hpmax")},
       {"on_stat_refresh_necromancer", stat_change_hook("hpmax", "necro_hpmax")},
       {"on_killed_skeleton", function_value(calcium_pills_killed)}});
  // Set before the text below is registered, since that call passes no sort key of its own.
  LOCTEXT->sort_key_default = "relics";
  // necrodudicon_refresh looks this text up by its key and fills percentage_amount, so both names
  // must match there.
  skd_loctext_setup(
      "relic_necrodudicon_roster_text", "-{percentage_amount} Skeledude Summon Cooldown",
      "This appears under the Necrodude in the roster when he has the Necrodudicon relic.");
  const std::string summoner = keyword_ability("necromancer");
  relic_set_define("necronomicon", "Necrodudicon",
                   engine::string("The {0} of the {1} {2} ability is reduced by "
                                  "{variables|summon_cooldown_reduction|percent}.",
                                  keyword("Cooldown"), necrodudes, summoner),
                   relic_set_own_icon("necronomicon"), {"gt_cooldown", "necromancer"},
                   {{"requirements", req}}, struct_create({{"summon_cooldown_reduction", 0.5}}),
                   {{"on_stat_refresh_necromancer", function_value(necrodudicon_refresh)}});
  // The bonus is per stack and bonus_max is the total; the number of stacks is worked out from
  // them at round start.
  relic_set_define(
      "frenzy_stone", "Frenzy Stone",
      engine::string("When a {0} gets {1}, all Zarav gain {variables|bonus|percent} {2} for the "
                     "rest of the battle, stacking up to {variables|bonus_max|percent}.",
                     skeledude, keyword("Summoned"), keyword_stat("attack_speed")),
      relic_set_own_icon("frenzy_stone"), {"gt_summoned_zuvov", "attack_speed"},
      {{"requirements", req}},
      struct_create({{"bonus", 0.01}, {"bonus_max", 0.3}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(rebuild_buff<frenzy_stone_buff>)},
       {"on_setup_skeleton", function_value(frenzy_stone_setup)}});
  relic_set_define(
      "bony_backhand", "Bony Backhand",
      engine::string("The {0} gains {variables|toughness|percent} {1}, and he {2} up to "
                     "{variables|max_taunts} nearby enemies for {variables|taunt_duration} "
                     "seconds when he gets {3}.",
                     skeledude, keyword_stat("toughness"), keyword("Taunts"), keyword("Summoned")),
      sprite_fallback("sp_relic_bony_backhand", asset_get_index("sp_relic_bag_of_bones")),
      {"gt_taunt", "gt_summoned_zuvov", "toughness"}, {{"requirements", req}},
      struct_create({{"taunt_duration", 4}, {"max_taunts", 4}, {"toughness", 0.2}}),
      {{"on_stat_refresh_skeleton", stat_change_hook("toughness", "toughness")},
       {"on_setup_skeleton", function_value(bony_backhand_setup)},
       {"on_step_skeleton", function_value(bony_backhand_step)}});
  relic_set_define(
      "r_marrow_scooper", "Marrow Scooper",
      engine::string("When a {0} takes {1}, he sacrifices a {2} to {3} himself for "
                     "{variables|heal_percent|percent} of the {4} {5}. {variables|cooldown} "
                     "second {6}.",
                     necrodude, keyword("Fatal Damage"), skeledude, keyword("Heal"), skeledudes,
                     keyword_stat("hpmax"), keyword("Cooldown")),
      sprite_fallback("sp_relic_marrow_scooper", asset_get_index("sp_relic_marrow_leech")),
      {"gt_fatal_damage", "gt_heal", "gt_cooldown", "hpmax"}, {{"requirements", req}},
      struct_create({{"cooldown", 5}, {"heal_percent", 1.0}}),
      {{"on_setup_necromancer", function_value(marrow_scooper_setup)},
       {"on_killed_necromancer", function_value(marrow_scooper_killed)}});
}

}  // namespace skirmada

namespace skirmada {

// Needs old_tooth_variables to be present on the zombie's instance, and brings his stacks to the
// count of neighbours in one call, whatever he held before. An id with no fighter behind it is
// ignored.
void zombie_refresh_loose_tooth(const Value& zombie) {
  const o_combatant* z = combatant_instance(zombie);
  if (!z) return;
  const Value vars = variable_instance_get(z->id.value(), "old_tooth_variables");
  const double radius = real(vars["radius"]);
  const double most = real(vars["stack_max"]);
  // Roster zombies only; counting stops once the cap is reached.
  double count = 0;
  const Value ids = dude_type_get_dude_ids("zombie");
  for (const Value& id : array_items(ids)) {
    const o_combatant* other = combatant_instance(dude_get(id)["instance"]);
    // The zombie does not count himself, and distance is taken centre to centre with no allowance
    // for radii. A neighbour exactly on the radius counts.
    if (other && other->alive && other != z &&
        real_le(point_distance(other->x, other->y, z->x, z->y), radius)) {
      count += 1;
    }
    if (real_ge(count, most)) break;
  }
  const Value buff_id("r_old_tooth");
  // With no neighbours the buff goes entirely, and the comparison of stacks below is not reached.
  if (count == 0) {
    buff_remove_all_with_id(z->combatant_id, buff_id);
    return;
  }
  const double current = real(entity_get_buff_stacks(z->combatant_id, buff_id));
  const double target = std::min(count, most);
  if (current == 0) {
    const Value buff = vars["buff_struct"];
    // The count is written into the record just before it is applied, so a number left there by an
    // earlier use has no effect.
    buff.set("stacks", target);
    buff_apply(z->combatant_id, buff);
  } else if (target == current) {
    // An unchanged count still renews the timer, so the buff does not run out while the same
    // neighbours stay near.
    buff_refresh_timer(z->combatant_id, buff_id);
  } else if (target < current) {
    // Only the difference is moved: holding 3 stacks with 1 neighbour removes 2, and holding 1
    // with 3 neighbours adds 2 in the branch below.
    buff_remove_stacks(z->combatant_id, buff_id, current - target);
  } else {
    buff_add_stacks(z->combatant_id, buff_id, target - current);
  }
}

}  // namespace skirmada

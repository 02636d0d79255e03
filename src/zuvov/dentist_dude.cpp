/*
 * Drives the dentist from battlefield setup to injection, and registers his type and class relics.
 * Setup copies ability numbers and relic flags onto the fighter, the damage hook adds to a queue
 * of injections, and the step hook spends that queue through dentist_apply_novocaine, which also
 * runs the relic effects that follow an injection. The stacks left on other dudes come back under
 * the "novocaine" buff id: the two interceptors are handed a stack count, while the Retainer step
 * looks it up. Setup has to run before the first injection, because the buff struct and the stack
 * maximum live on the instance.
 */
#include "src/zuvov/dentist_dude.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_novocaine.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/surface_utilities.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// Side of the square ring surface in pixels; the marks are placed around its centre at 256, 256.
constexpr double kRingSize = 512;
constexpr double kMarkDistance = 30;

// Setup, step and dentist_apply_novocaine take their fighter from the engine's current self, not
// from a parameter, so they must run in that instance's scope. A null result makes them return
// before anything is changed.
o_combatant* self_fighter(const char* hook) { return self_instance_as<o_combatant>(hook); }

// Fixes the relic state for this fighter: flags and amounts are read once here, so a relic gained
// afterwards reaches them only at the next setup. The Tiny Mirror chain and
// novocaine_get_max_stacks ask relic_owned afresh on each call instead.
Value dentist_setup(const Value&, Args) {
  o_combatant* self = self_fighter("dentist_setup");
  if (!self) return undefined;
  const Value type = dude_type_get("dentist");
  const Value vars = type["synergies"].at(0)["variables"];
  self->set("novocaine_max_stacks", novocaine_get_max_stacks());
  self->set("novocaine_lifetime", vars["novocaine_lifetime"]);
  // The stack maximum and duration are read back from the instance, so the two fields above must
  // be set first. Injections hand this one struct to buff_apply, and its id is the key under which
  // stacks are counted later.
  self->set("novocaine_buff_struct",
            struct_create({{"id", "novocaine"},
                           {"name", Value(dude_synergy_get_name("dentist"))},
                           {"icon", dude_type_get_icon("dentist")},
                           {"dude_synergy", "dentist"},
                           {"stack_max", self->get("novocaine_max_stacks")},
                           {"duration", self->get("novocaine_lifetime")},
                           {"effect_object", eff_novocaine_object()}}));
  self->set("tiny_mirror", relic_owned("r_tiny_mirror"));
  // The step hook compares this with zero and the damage hook adds to it, so it needs a number
  // before either of them runs.
  self->set("num_novocaines_to_cast", 0);
  self->set("using_mouthwash", relic_owned("r_mouthwash"));
  self->set("mouthwash_heal_color", type["color"]);
  self->set("mouthwash_heal_amoount", relic_get_variables("r_mouthwash")["dmg_percent"]);
  self->set("using_filling", relic_owned("r_dental_drill"));
  const Value filling = relic_get_variables("r_dental_drill");
  self->set("filling_chance", filling["chance"]);
  self->set("filling_amount", filling["temp_health_amount"]);
  self->set("filling_duration", filling["duration"]);
  self->set("using_brilliant_smile", relic_owned("r_brilliant_smile"));
  return undefined;
}

// Casting in the step puts the whole queue through one call: three direct hits between two steps
// cost one roster survey for their injections, not three.
Value dentist_step(const Value&, Args) {
  o_combatant* self = self_fighter("dentist_step");
  if (!self || !(self->get("num_novocaines_to_cast") > Value(0))) return undefined;
  dentist_apply_novocaine(self->get("num_novocaines_to_cast"));
  // The queue is emptied once it has been cast, so the next step returns early unless another
  // direct hit has landed.
  self->set("num_novocaines_to_cast", 0);
  return undefined;
}

// Takes the dentist from the hit's source instead of self. It changes nothing but the queue, so no
// buff or heal is applied while a hit is still being handled.
Value dentist_deal_damage(const Value&, Args args) {
  if (args.empty() || !static_cast<bool>(args[0]["direct_attack"])) return undefined;
  o_combatant* dentist = combatant_instance(args[0]["source"]);
  if (!dentist) return undefined;
  double queued = 1;
  if (static_cast<bool>(dentist->get("tiny_mirror")) && static_cast<bool>(args[0]["crit"])) {
    queued += 1;
  }
  // Adds to the queue rather than assigning it, so several hits before the next step all count.
  dentist->set("num_novocaines_to_cast", dentist->get("num_novocaines_to_cast") + Value(queued));
  return undefined;
}

// A fighter without a record gives 0, so code that ranks or heals by missing health sees him as
// fully injured.
double hp_fraction(const o_combatant& fighter) {
  const Combatant* r = fighter.record();
  return r ? real(r->hp_percent) : 0;
}

}  // namespace

void init_dentist_dude() {
  const std::string description = engine::string(
      "When the {0} deals {1}, he injects a random Dude with Novocaine for "
      "{variables|novocaine_lifetime} seconds, stacking up to {variables|novocaine_max_stacks} "
      "times. Each stack of Novocaine prevents {variables|novocaine_damage_percent|percent} of "
      "incoming damage.",
      keyword_variable("Dentist Dude"), keyword("Direct Damage"));
  // These numbers feed both the text's placeholders and the rules: dentist_setup reads
  // novocaine_lifetime, and novocaine_get_max_stacks reads novocaine_max_stacks. The damage share
  // is different, because the interceptor reads NOVOCAINE_REDUCTION_PER_STACK itself; changing
  // just the entry here would alter the variable and not the damage.
  const Value synergy = struct_create(
      {{"name", "Novocaine Injection"},
       {"glossary", array_of({Value("gt_direct_damage")})},
       {"description", Value(description)},
       {"variables", struct_create({{"novocaine_lifetime", 5},
                                    {"novocaine_damage_percent", NOVOCAINE_REDUCTION_PER_STACK},
                                    {"novocaine_max_stacks", 5}})}});
  // The three hooks depend on one another: on_setup creates the fields, on_deal_damage fills the
  // queue and on_step empties it.
  const Value literal = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("dentist"))},
       {"icon", asset_get_index(assets_dude_icon_name("dentist"))},
       {"color", 11587351},
       {"tags", "employed"},
       {"get_thrown_sound", sound_fallback("sfx_dude_dentist_thrown", "sfx_dude_medic_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_dentist_recruit", "sfx_dude_medic_recruit")},
       {"roles", array_of({Value("healing")})},
       {"size", 1},
       {"hpmax", 1.5},
       {"attack_speed", 1.1},
       {"dps", 1.1},
       {"speed", 1.25},
       {"crit_chance", 0.05},
       {"synergies", array_of({synergy})},
       {"on_setup", function_value(dentist_setup)},
       {"on_step", function_value(dentist_step)},
       {"on_deal_damage", function_value(dentist_deal_damage)}});
  struct_new<DudeType>(Value("dentist"), Value("Dentist Dude"), literal);
  // The name tag and icon are looked up by the id "dentist", so the type is built first.
  // novocaine_intercept_damage books prevented damage under this source.
  NOVOCAINE_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("novocaine"), dude_synergy_get_name_tag("dentist"), dude_type_get_icon("dentist")));
  NOVOCAINE_HEALTHBAR_COLOR = 3103755;
}

// Each injection draws its target anew, so one dude can receive several in a single call. The
// relic follow-ups run per injection, not per call: three injections with Mouthwash make three
// heals. Fractions of the count are cut off, so 2.9 casts 2, and a count of 0 casts nothing.
void dentist_apply_novocaine(const Value& count) {
  o_combatant* dentist = self_fighter("dentist_apply_novocaine");
  if (!dentist) return;
  double num = count.is_undefined() ? 1 : std::trunc(real(count));
  // Tiny Mirror: every requested injection may chain further ones, rolled again after each.
  if (relic_owned("r_tiny_mirror")) {
    // At a chance of 0.25 one request becomes 1 / (1 - 0.25), about 1.33 injections on average, so
    // Mouthwash's opening five come to about 6.7. The chance has to stay below 1, or the while
    // loop would not end.
    const Value chance = relic_get_variables("r_tiny_mirror")["chance"];
    // The bound is copied because num grows inside the loop. Looping up to num itself would give
    // chained injections a second set of rolls.
    const double requested = num;
    for (double i = 0; i < requested; ++i) {
      while (random_roll(chance)) num += 1;
    }
  }
  // One survey of the roster for the whole call.
  const Value living = ds_list_create();
  // The three containers serve different picks: living supplies injection targets, injured
  // supplies the Dental Filling, and health ranks dudes for Mouthwash. living and health receive
  // the same members, so when living has an entry, health has one too.
  const Value injured = ds_list_create();
  const Value health = ds_priority_create();
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& dude) {
    // A dude who is still on the field with no health left goes into none of the three, so he is
    // neither injected nor healed.
    if (!real_gt(dude.record_hp(), 0)) return;
    const double fraction = hp_fraction(dude);
    ds_list_add(living, dude.id.value());
    if (real_lt(fraction, 1)) ds_list_add(injured, dude.id.value());
    ds_priority_add(health, dude.id.value(), fraction);
  });
  const Value buff = dentist->get("novocaine_buff_struct");
  const double max_stacks = real(dentist->get("novocaine_max_stacks"));
  for (double i = 0; i < num; ++i) {
    // With nobody alive each turn is skipped. Using continue instead of return lets control reach
    // the destroy calls at the end.
    if (ds_list_empty(living)) continue;
    const Value target = ds_list_get_random(living);
    o_combatant* dude = combatant_instance(target);
    if (!dude) continue;
    // Read before buff_apply, because Brilliant Smile rewards an injection into a dude who was
    // already full. With a maximum of 5, the injection that takes him from 4 to 5 gives no bonus
    // and the next one does.
    const double stacks_before = real(entity_get_buff_stacks(dude->combatant_id, "novocaine"));
    buff_apply(dude->combatant_id, buff);
    if (static_cast<bool>(dentist->get("using_mouthwash"))) {
      // The heal goes to the lowest health fraction in the survey, who need not be the injected
      // dude.
      const Value neediest = ds_priority_find_min(health);
      if (o_combatant* n = instance_exists(neediest) ? combatant_instance(neediest) : nullptr) {
        // With dmg_percent at 0.5, a dentist whose damage is 10 heals for 5.
        heal(neediest, dentist->id.value(),
             real(dentist->get("mouthwash_heal_amoount")) * dentist->damage_realtime,
             "r_mouthwash");
        eff_spawn_healing(neediest, dentist->get("mouthwash_heal_color"));
        // Ranking him again lets the next injection choose afresh. With dudes at 0.2 and 0.3, a
        // heal that lifts the first to 0.4 sends the next heal to the second; without this line
        // the first would receive them all.
        ds_priority_change_priority(health, neediest, hp_fraction(*n));
      }
    }
    // The flag is tested first, so no random roll is drawn when the relic is not in use.
    if (static_cast<bool>(dentist->get("using_filling")) &&
        random_roll(dentist->get("filling_chance"))) {
      // If nobody was hurt when the roster was surveyed, the pool falls back to all the living, so
      // a won roll still benefits someone. This draw is separate from the injection's target.
      const Value pool = !ds_list_empty(injured) ? injured : living;
      if (!ds_list_empty(pool)) {
        const o_combatant* chosen = combatant_instance(ds_list_get_random(pool));
        if (chosen) {
          // With temp_health_amount at 1.5, a dentist whose damage is 10 grants 15 temporary
          // health.
          buff_apply_temp_health(chosen->combatant_id, "r_dental_drill",
                                 dentist->damage_realtime * real(dentist->get("filling_amount")),
                                 dentist->get("filling_duration"), "dentist", "r_dental_drill");
        }
      }
    }
    if (static_cast<bool>(dentist->get("using_brilliant_smile")) &&
        real_ge(stacks_before, max_stacks)) {
      // Fetched from the relic at this moment, since its round start handler replaces the struct;
      // before that handler runs the entry is empty.
      buff_apply(dude->combatant_id, relic_get_variables("r_brilliant_smile")["buff_struct"]);
    }
  }
  // The containers belong to this call and are released by hand, so a return added inside the loop
  // would leak them.
  ds_priority_destroy(health);
  ds_list_destroy(injured);
  ds_list_destroy(living);
}

// Returns what is left of the hit. The cut grows in a straight line with the stacks: 4 stacks on
// 50 damage prevent 4 * 50 * 0.03 = 6, and 44 comes back. An undefined book counts as yes; passing
// false gives the same result without touching the scoreboard.
double novocaine_intercept_damage(o_combatant&, double damage, double stacks, const Value& book) {
  if (!real_gt(stacks, 0)) return damage;
  const double prevented = stacks * damage * real(NOVOCAINE_REDUCTION_PER_STACK);
  if (book.is_undefined() || static_cast<bool>(book)) {
    scoreboard_stat_increment_custom("dentist", "damage_prevented", prevented,
                                     NOVOCAINE_SCOREBOARD_SOURCE);
  }
  return damage - prevented;
}

// Nothing is prevented here, only moved: the share taken off the hit goes into the fighter's
// DamageOverTime store. With 3 stacks, a hit of 100 puts 30 into the store and returns 70, so the
// two parts add up to the incoming damage.
double laughing_gas_intercept_damage(o_combatant& self, double damage, double stacks) {
  if (!real_gt(stacks, 0) || !relic_owned("r_laughing_gas")) return damage;
  auto* store = struct_cast<DamageOverTime>(self.laughing_gas);
  // Without a store the hit passes through whole; taking a share off with nowhere to put it would
  // make that damage vanish.
  if (!store) return damage;
  const double spread = damage * real(LAUGHING_GAS_REDUCTION_PER_STACK) * stacks;
  store->change(spread);
  return damage - spread;
}

// With both relics the result is 5 + 1 + 1 = 7, which fits the ten slots of NOVOCAINE_SURFACES.
// Numbers that lead past 9 need a longer array there.
double novocaine_get_max_stacks() {
  double stacks = real(dude_synergy_get_variable_value("dentist", "novocaine_max_stacks"));
  if (relic_owned("r_tiny_mirror")) {
    stacks += real(relic_get_variables("r_tiny_mirror")["num_stacks"]);
  }
  if (relic_owned("r_dental_explorer")) stacks += 1;
  return stacks;
}

// The cache is keyed by the stack count alone, while the spacing of the marks also depends on
// max_stacks. An image therefore keeps the spacing it was drawn with until
// novocaine_surfaces_clear runs.
double novocaine_get_surface(double stacks, double max_stacks) {
  const double cached = real(NOVOCAINE_SURFACES.at(stacks));
  // Covers both the initial -1 and a surface that has ceased to exist since it was drawn; either
  // way a new one is made below.
  if (surface_exists(cached)) return cached;
  const double surface = surface_create(kRingSize, kRingSize);
  array_set(NOVOCAINE_SURFACES, stacks, surface);
  surface_set_target(surface);
  // Black is the neutral ground for additive blending: it adds nothing to a mark, and marks that
  // overlap sum to a brighter colour.
  draw_clear_alpha(c_black, 1);
  gpu_set_blendmode(bm_add);
  const Value mark = assets_sprite_find("sp_novocaine_mark");
  for (double i = 0; i < stacks; ++i) {
    // The circle is divided by the maximum, not by the current count. At a maximum of 5 the step
    // is 72 degrees, so three stacks sit at 0, 72 and 144, and the ring closes only when the
    // stacks are full.
    const double angle = i * (360 / max_stacks);
    draw_sprite_ext(mark, 0, kRingSize / 2 + lengthdir_x(kMarkDistance, angle),
                    kRingSize / 2 + lengthdir_y(kMarkDistance, angle), 1, 1, angle, c_white, 1);
  }
  // Blend mode and render target are global drawing state. Leaving either one set would make later
  // drawing additive or send it into this surface.
  gpu_set_blendmode(bm_normal);
  surface_reset_target();
  return surface;
}

void novocaine_surfaces_clear() {
  for (double i = 0; i < array_length(NOVOCAINE_SURFACES); ++i) {
    // The result of surface_purge goes back into the slot, which novocaine_get_surface checks
    // before it reuses or redraws an image.
    array_set(NOVOCAINE_SURFACES, i, surface_purge(NOVOCAINE_SURFACES.at(i)));
  }
}

void init_dentist_relics() {
  const std::string dentist = keyword_dude("dentist");
  const std::string dentists = keyword_dude("dentist", undefined, true);
  const std::string ability = keyword(dude_synergy_get_name("dentist"));
  const Value requirement = class_relic_requirements("dentist");
  class_relic_define(
      "r_mouthwash", "Mouthwash",
      engine::string("The {0} uses {1} {variables|num_injections} times when battle starts. "
                     "Whenever he uses {2}, he also {3} the most-injured {4} for "
                     "{variables|dmg_percent|percent} of his {5}.",
                     dentist, ability, ability, keyword("Heals"), keyword("Roster Dude"),
                     keyword_stat("damage")),
      "sp_relic_mouthwash", {"dentist", "gt_heal", "gt_roster_dude", "damage"}, requirement,
      struct_create({{"dmg_percent", 0.5}, {"num_zuvov", 1}, {"num_injections", 5}}),
      {{"on_combat_start_dentist", function_value([](const Value& self, Args args) {
          if (args.empty()) return Value();
          const Value injections = self["variables"]["num_injections"];
          // dentist_apply_novocaine works on the current self, so the fighter passed in is made
          // self first. This cast bypasses the queue, and Tiny Mirror can lengthen it. It needs
          // the fields from dentist_setup.
          with(args[0], [&] { dentist_apply_novocaine(injections); });
          return Value();
        })}});
  class_relic_define(
      "r_tiny_mirror", "Tiny Mirror",
      engine::string("{0} now stacks {variables|num_stacks} additional time, and the {1} now has "
                     "a {variables|chance|percent} chance when using {2} to immediately use it "
                     "again. {3}.",
                     ability, dentist, ability, keyword("Chained Effect")),
      "sp_relic_tiny_mirror", {"dentist", "gt_chained"}, requirement,
      struct_create({{"num_stacks", 1}, {"chance", 0.25}}));
  // Assigned before the definition below, which puts it into damage_percent. The interceptor reads
  // this global and not the relic's variable.
  LAUGHING_GAS_REDUCTION_PER_STACK = 0.1;
  class_relic_define(
      "r_laughing_gas", "Laughing Gas",
      engine::string("The {0} gains {variables|crit_chance|percent} {1}. In addition, each stack "
                     "of {2} causes {variables|damage_percent|percent} of incoming damage to be "
                     "spread out over {variables|spread_time} seconds.",
                     dentist, keyword_stat("crit_chance"), ability),
      "sp_relic_laughing_gas", {"dentist", "crit_chance"}, requirement,
      struct_create({{"crit_chance", 0.05},
                     {"spread_time", 3},
                     {"damage_percent", LAUGHING_GAS_REDUCTION_PER_STACK}}),
      {{"on_stat_refresh_dentist", function_value([](const Value& self, Args args) {
          if (!args.empty()) {
            stat_template_stat_change(args[0], "crit_chance", self["variables"]["crit_chance"]);
          }
          return Value();
        })}});
  class_relic_define(
      "r_retainer", "Retainer",
      engine::string("The {0} gains {variables|attack_speed|percent} {1}, and each stack of {2} "
                     "now also {3} for up to {variables|heal_amount|percent} of the Dude's {4} "
                     "every second, increasing based on his missing {5}.",
                     dentist, keyword_stat("attack_speed"), ability, keyword("Heals"),
                     keyword_stat("hpmax"), keyword("HP Percentage")),
      "sp_relic_retainer", {"dentist", "gt_heal", "gt_hp_percentage", "hpmax", "attack_speed"},
      requirement, struct_create({{"attack_speed", 0.2}, {"heal_amount", 0.03}}),
      {{"on_stat_refresh_dentist", function_value([](const Value& self, Args args) {
          if (!args.empty()) {
            stat_template_stat_change(args[0], "attack_speed", self["variables"]["attack_speed"]);
          }
          return Value();
        })},
       {"on_setup_dude", function_value([](const Value& self, Args args) {
          // The hook runs for dudes in general and not just the dentist, because his injections
          // land on others.
          o_combatant* dude = args.empty() ? nullptr : combatant_instance(args[0]);
          if (!dude) return Value();
          // A random start below one second spreads the ticks, so dudes set up together do not all
          // heal on the same step.
          dude->set("retainer_timer", random(1));
          dude->set("retainer_heal_amount", self["variables"]["heal_amount"]);
          return Value();
        })},
       {"on_step_dude", function_value([](const Value&, Args args) {
          o_combatant* dude = args.empty() ? nullptr : combatant_instance(args[0]);
          if (!dude) return Value();
          double timer = real(dude->get("retainer_timer")) - real(SLOMO_SECONDS);
          dude->set("retainer_timer", timer);
          if (real_gt(timer, 0)) return Value();
          // One second is added instead of resetting to 1, so the overshoot carries over: -0.02
          // becomes 0.98 and the rhythm does not drift. This comes before the stack test, so a
          // dude without Novocaine keeps ticking too.
          dude->set("retainer_timer", timer + 1);
          const double stacks = real(entity_get_buff_stacks(dude->combatant_id, "novocaine"));
          if (!real_gt(stacks, 0)) return Value();
          const double missing = 1 - hp_fraction(*dude);
          // The lerp factor rises from 0.2 at full health to 1 once 60 % or more is missing. With
          // 5 stacks at 0.03, a full dude gets 0.15 * 0.2 = 0.03, one at 70 % health gets 0.15 *
          // 0.6 = 0.09, and one at 40 % or below gets 0.15.
          const double fraction = real(dude->get("retainer_heal_amount")) * stacks *
                                  lerp(0.2, 1, clamp(missing / 0.6, 0, 1));
          heal_percent(dude->id.value(), dude->id.value(), fraction, "r_retainer", undefined,
                       undefined, undefined, "dentist");
          return Value();
        })}});
  class_relic_define(
      "r_dental_explorer", "Dental Explorer",
      engine::string("{0} now stacks {variables|num_stacks} additional time. In addition, the {1} "
                     "uses {2} whenever he lands a {3}.",
                     ability, dentist, ability, keyword("Direct Crit")),
      "sp_relic_dental_explorer", {"dentist", "gt_direct_crit"}, requirement,
      struct_create({{"num_stacks", 1}}));
  class_relic_define(
      "r_dental_drill", "Dental Filling",
      engine::string("When the {0} uses {1}, he has a {variables|chance|percent} chance to grant "
                     "{2} to a random injured Dude equal to "
                     "{variables|temp_health_amount|percent} of the {3} {4} for "
                     "{variables|duration} seconds.",
                     dentist, ability, keyword("Temporary Health"), dentists,
                     keyword_stat("damage")),
      "sp_relic_dental_filling", {"dentist", "gt_temphealth", "damage"}, requirement,
      struct_create({{"chance", 0.3}, {"temp_health_amount", 1.5}, {"duration", 3}}));
  class_relic_define(
      "r_brilliant_smile", "Brilliant Smile",
      engine::string("When the {0} applies {1} to a Dude who is at maximum stacks, that Dude "
                     "gains {variables|speed_bonus|percent} {2} and {3} for {variables|duration} "
                     "seconds, stacking up to {variables|stack_max} times.",
                     dentist, ability, keyword_stat("attack_speed"), keyword_stat("speed")),
      "sp_relic_brilliant_smile", {"dentist", "attack_speed", "speed"}, requirement,
      struct_create({{"speed_bonus", 0.05},
                     {"stack_max", 5},
                     {"duration", 4},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value([](const Value& self, Args) {
          const Value vars = self["variables"];
          const Value bonus = vars["speed_bonus"];
          // Built from the relic's own variables at round start, with one bonus value for both
          // stats, and picked up by dentist_apply_novocaine.
          vars.set("buff_struct",
                   struct_create(
                       {{"id", "r_brilliant_smile"},
                        {"duration", vars["duration"]},
                        {"stack_max", vars["stack_max"]},
                        {"stats", struct_create({{"speed", bonus}, {"attack_speed", bonus}})}}));
          return Value();
        })}});
}

}  // namespace skirmada

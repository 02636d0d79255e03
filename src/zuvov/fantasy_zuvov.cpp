/*
 * Registers the wizard and the cleric as dude types and works out the cleric's healing pulse from
 * target to scoreboard credit. A type's set-up hook copies its synergy numbers onto the dude's
 * instance; its step hook then counts a timer down there and casts when it runs out. The pulse
 * picks a centre, gathers the dudes around it, heals them with the owned relics' multipliers and
 * moves the relics' part of the credit to them. It can also rewrite the cleric's own interval,
 * which the timer reads again after the cast. init_fantasy_dude_types must run first, since it
 * makes the types and scoreboard sources used here.
 */
#include "src/zuvov/fantasy_zuvov.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/battle/arena.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_cleric_pulse.h"
#include "src/combat/healing.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/perspective.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/bard.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/paladin.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/warlock.h"
#include "src/zuvov/wizard.h"

namespace skirmada {

using namespace engine;

namespace {

// The relic ids serve as more than lookup keys: the cloak's is also handed to the temporary health
// buff, and the prayers' one is the buff id whose stacks are counted.
const Value kWizard("wizard");
const Value kCleric("cleric");
const Value kHealingDone("healing_done");
const Value kRHolySymbol("r_holy_symbol");
const Value kRHolyWater("r_holy_water");
const Value kRDiviningRod("r_divining_rod");
const Value kRThoughtsAndPrayers("r_thoughts_and_prayers");
const Value kRClericalError("r_clerical_error");
const Value kRProtectiveCloak("r_protective_cloak");
const Value kRIncenseHolder("r_incense_holder");
// The golden sparkle of a pulse heal: red 228, green 160, blue 33.
const Value kPulseHealColour(2203876);

// Reads from the registered type at the time of the call, so the type must exist and have at least
// one synergy. The numbers a dude has copied to his instance do not change the ones returned here.
Value first_synergy_variables(const Value& type_id) {
  return dude_type_get(type_id)["synergies"].at(0)["variables"];
}

double number_of(const Value& self, const char* name) {
  return real(variable_instance_get(self, name));
}

// Counts the ability timer down by this frame's slowed seconds; when it runs out, casts once and
// adds one interval (the overshoot is kept).
void run_ability_timer(const Value& self, const char* timer, const char* interval, void (*cast)()) {
  // With an interval of 2, a timer at 0.01 and a frame of 0.03 seconds, the timer falls to -0.02,
  // the cast runs, and the next wait starts at 1.98. A frame longer than the interval still casts
  // once; the timer then stays below zero and the next call casts again.
  double t = number_of(self, timer) - real(SLOMO_SECONDS);
  variable_instance_set(self, timer, t);
  if (!real_le(t, 0)) return;
  cast();
  // Both numbers are read again after the cast because the cast may change them: the Divining Rod
  // rewrites the cleric's interval during a pulse, and the wait that starts here already uses it.
  t = number_of(self, timer) + number_of(self, interval);
  variable_instance_set(self, timer, t);
}

// Runs as the type's on_setup hook and must come before the first wizard_step, which reads the
// timer and cooldown stored here.
Value wizard_setup(const Value& self, Args) {
  const Value v = first_synergy_variables(kWizard);
  variable_instance_set(self, "fireball_dps_multiplier", v["dps_multiplier"]);
  // The radius is fixed here and is not among the synergy's variables, unlike the cooldown and the
  // damage multiplier.
  variable_instance_set(self, "fireball_radius", 350);
  variable_instance_set(self, "fireball_cooldown", v["cooldown"]);
  // A random start spreads the casts of wizards set up together. With a cooldown of 3 the first
  // fireball comes 0.1 to 3.1 seconds in; the added 0.1 keeps the timer from starting at zero.
  variable_instance_set(self, "fireball_timer", random(real(v["cooldown"])) + 0.1);
  return Value();
}

Value wizard_step(const Value& self, Args) {
  // The lambda captures nothing, so it converts to the plain function pointer that
  // run_ability_timer takes. The dude is not passed to the cast.
  run_ability_timer(self, "fireball_timer", "fireball_cooldown", [] { wizard_cast_fireball(); });
  return Value();
}

Value cleric_setup(const Value& self, Args) {
  variable_instance_set(self, "cleric_heal_percentage",
                        first_synergy_variables(kCleric)["heal_percentage"]);
  variable_instance_set(self, "cleric_heal_interval",
                        first_synergy_variables(kCleric)["heal_interval"]);
  // The interval must already be on the instance, as the random start is drawn from it: 0.1 to 2.1
  // seconds for the registered interval of 2.
  variable_instance_set(self, "cleric_heal_timer",
                        random(number_of(self, "cleric_heal_interval")) + 0.1);
  variable_instance_set(self, "cleric_heal_range", first_synergy_variables(kCleric)["heal_range"]);
  return Value();
}

Value cleric_step(const Value& self, Args) {
  // Passing undefined makes this the ordinary pulse, centred on an injured dude and without the
  // Holy Symbol's boosts. The cast finds its cleric through the self scope.
  run_ability_timer(self, "cleric_heal_timer", "cleric_heal_interval",
                    [] { cleric_cast_divine_pulse(undefined); });
  return Value();
}

void register_wizard() {
  // The names after "variables|" are keys of the struct given to the synergy below, and
  // wizard_setup reads the same keys. Renaming one means changing all three places.
  const std::string description = engine::string(
      "The {0} casts a Fireball every {variables|cooldown} seconds at a random enemy, dealing "
      "damage equal to {variables|dps_multiplier|percent} of his {1} to all enemies in the "
      "blast area.",
      keyword_variable("Wizard Dude"), keyword_stat("dps"));
  const Value synergy =
      dude_synergy_literal("\"I Cast Fireball\"", description, array_of({Value("dps")}),
                           struct_create({{"cooldown", 3}, {"dps_multiplier", 0.5}}));
  const Value literal = struct_create({{"sprite", dude_body_sprite("wizard")},
                                       {"icon", dude_icon_sprite("wizard")},
                                       {"color", 13292195},  // red 163, green 210, blue 202
                                       {"tags", "fantasy"},
                                       {"get_thrown_sound", "sfx_dude_wizard_thrown"},
                                       {"recruit_sound", "sfx_dude_wizard_recruit"},
                                       {"roles", array_of({Value("aoe")})},
                                       {"size", 1},
                                       {"hpmax", 1.1},
                                       {"attack_speed", 1},
                                       {"dps", 1},
                                       {"speed", 1},
                                       {"crit_chance", 0.1},
                                       {"synergies", array_of({synergy})},
                                       {"on_setup", function_value(wizard_setup)},
                                       {"on_step", function_value(wizard_step)}});
  struct_new<DudeType>(kWizard, Value("Wizard Dude"), literal);
}

void register_cleric() {
  const std::string description = engine::string(
      "Every {variables|heal_interval} seconds, the {0} creates a Pulse at the most-injured {1}. "
      "The Pulse {2} injured Zarav within its radius for {variables|heal_percentage|percent} of "
      "the {3} {4}, split evenly among them.",
      keyword_variable("Cleric Dude"), keyword("Roster Dude"), keyword("Heals"),
      keyword_variable("Cleric Dude's"), keyword_stat("dps"));
  // These are the base numbers of the pulse. The heal interval is also what the Divining Rod's cut
  // is taken from, so changing it here shifts the shortened interval too.
  const Value synergy = dude_synergy_literal(
      "Divine Pulse", description,
      array_of({Value("gt_roster_dude"), Value("gt_heal"), Value("dps")}),
      struct_create({{"heal_percentage", 1}, {"heal_interval", 2}, {"heal_range", 550}}));
  const Value literal = struct_create({{"sprite", dude_body_sprite("cleric")},
                                       {"icon", dude_icon_sprite("cleric")},
                                       {"color", 16777215},
                                       {"tags", "fantasy"},
                                       {"get_thrown_sound", "sfx_dude_cleric_thrown"},
                                       {"recruit_sound", "sfx_dude_cleric_recruit"},
                                       {"roles", array_of({Value("healing")})},
                                       {"size", 1},
                                       {"hpmax", 1.3},
                                       {"attack_speed", 0.7},
                                       {"dps", 1},
                                       {"speed", 1},
                                       {"evasion", 0.05},
                                       {"synergies", array_of({synergy})},
                                       {"on_setup", function_value(cleric_setup)},
                                       {"on_step", function_value(cleric_step)}});
  struct_new<DudeType>(kCleric, Value("Cleric Dude"), literal);
}

}  // namespace

namespace {

// The variables of an owned relic, else undefined.
Value owned_variables(const Value& relic) {
  // Undefined stands for "not owned", so callers must test is_undefined before they read a number
  // from the result.
  return relic_owned(relic) ? relic_get_variables(relic) : undefined;
}

// Protective Cloak: temporary health for up to num_zuvov random non-temporary dudes in range, of
// the DPS of the dude the pulse centres on times the relic's share. The cleric's own DPS counts
// only when the pulse centres on him (the Holy Symbol's).
void protective_cloak(const o_combatant& centre, const std::vector<o_combatant*>& in_range,
                      const Value& v) {
  // The pool is a separate list because picks are erased from it, while the caller still needs
  // in_range whole for the Incense Holder's count and for choosing targets.
  std::vector<o_combatant*> pool;
  for (o_combatant* d : in_range) {
    if (!d->temporary) pool.push_back(d);
  }
  // Every chosen dude gets this full amount; it is not split among them.
  const double amount = centre.dps_realtime * real(v["temp_health"]);
  // Stopping at 0.5 rounds a fractional count to the nearest whole: 2.4 gives two picks and 2.6
  // gives three. The empty test ends the loop early when there are fewer dudes than picks, and
  // keeps size() - 1 from wrapping round.
  for (double n = real(v["num_zuvov"]); n > 0.5 && !pool.empty(); n -= 1) {
    const auto i = static_cast<size_t>(irandom(static_cast<double>(pool.size() - 1)));
    buff_apply_temp_health(pool[i]->combatant_id, kRProtectiveCloak, amount,
                           v["temp_health_duration"], kCleric, kRProtectiveCloak);
    // Removing the pick keeps one dude from getting the cloak twice in the same pulse.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Moves the relics' part of a pulse heal from the pulse's credit to the relics.
void split_pulse_credit(double healed, double water, double prayer, double incense) {
  // The multipliers were applied by multiplication, so dividing by their product gives the heal
  // without relics. For a heal of 90 with water 1.5, prayer 1.2 and incense 1, the product is 1.8,
  // the plain heal 50 and the bonus 40.
  const double m = water * prayer * incense;
  const double bonus = healed - healed / m;
  // Leaves when nothing was healed or no multiplier exceeds 1. In the latter case k below would be
  // 0 and the shares would divide by it.
  if (!(bonus > 0)) return;
  scoreboard_stat_increment_custom(kCleric, kHealingDone, -bonus, CLERIC_PULSE_SCOREBOARD_SOURCE);
  // The bonus is shared in proportion to what each multiplier adds above 1. In the example k is
  // 0.7, so water gets 40 * 0.5 / 0.7, about 28.6, and prayer about 11.4, which together make up
  // the 40 taken from the pulse.
  const double k = (water - 1) + (prayer - 1) + (incense - 1);
  const std::pair<double, const Value*> parts[] = {
      {water, &kRHolyWater}, {prayer, &kRThoughtsAndPrayers}, {incense, &kRIncenseHolder}};
  for (const auto& [mult, relic] : parts) {
    if (mult > 1)
      scoreboard_stat_increment_relic(kCleric, kHealingDone, bonus * (mult - 1) / k, *relic);
  }
}

}  // namespace

void cleric_cast_divine_pulse(const Value& from_symbol) {
  // The cleric is the current self instance, so callers must cast from within his scope; without
  // one the pulse does nothing.
  o_combatant* cleric = self_instance_as<o_combatant>("cleric_cast_divine_pulse");
  if (!cleric) return;
  const bool boosted = !from_symbol.is_undefined() && static_cast<bool>(from_symbol);
  // 1: the centre, the cleric himself when boosted, else the most injured roster dude.
  o_combatant* centre = nullptr;
  if (boosted) {
    centre = cleric;
  } else {
    // Starting at 1 lets dudes at full health tie, so a centre is found even when nobody is hurt.
    // For fractions 1, 0.6, 0.6 and 0.8 the list holds the first dude, is replaced by the second,
    // gains the third and ignores the fourth.
    double lowest = 1;
    std::vector<o_combatant*> injured;
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
      const Combatant* r = d.record();
      if (!r || !d.alive || !real_gt(real(r->hp), 0)) return;
      const double fraction = real(r->hp_percent);
      if (real_eq(fraction, lowest)) {
        injured.push_back(&d);
      } else if (real_lt(fraction, lowest)) {
        lowest = fraction;
        injured.assign(1, &d);
      }
    });
    // Ties are broken at random. With no living roster dude the centre stays null, and everything
    // except the closing body effect is skipped.
    if (!injured.empty()) {
      centre = injured[static_cast<size_t>(irandom(static_cast<double>(injured.size() - 1)))];
    }
  }
  if (centre) {
    // 2: radius and the Holy Symbol's boosts.
    double range_mult = 1, power_mult = 1;
    if (boosted) {
      const Value symbol = relic_get_variables(kRHolySymbol);
      range_mult = 1 + real(symbol["range_boost"]);
      power_mult = 1 + real(symbol["power_boost"]);
    }
    const double cx = centre->x, cy = centre->y;
    // The range is the cleric's own, but it is measured from the centre, who may stand far from
    // him.
    const double radius = number_of(cleric->id.value(), "cleric_heal_range") * range_mult;
    // The effect grows by the same factor as the radius, so the picture keeps matching the area
    // healed.
    eff_cleric_pulse_create(cx, cy)->final_scale *= range_mult;
    // 3: the dudes in range, and the injured among them.
    const double ratio = real(ARENA_RATIO);
    std::vector<o_combatant*> in_range, injured;
    // Targets are sought among o_all_zuvov_object, not the roster dudes from which an ordinary
    // pulse takes its centre.
    with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
      const Combatant* r = d.record();
      // Dudes without a record never enter the lists, which the unchecked record() read in the
      // healing loop relies on.
      if (!r || !d.alive || !real_gt(real(r->hp), 0)) return;
      if (!perspective_in_range(cx, cy, d.x, d.y, radius, ratio)) return;
      in_range.push_back(&d);
      if (real_lt(real(r->hp_percent), 1)) injured.push_back(&d);
    });
    // 4
    if (const Value cloak = owned_variables(kRProtectiveCloak); !cloak.is_undefined()) {
      // The cloak draws from everyone in range, hurt or not, and is applied before the heals. The
      // injured list is already fixed by then.
      protective_cloak(*centre, in_range, cloak);
    }
    // 5
    const std::vector<o_combatant*>& targets = injured.empty() ? in_range : injured;
    // With nobody injured the pulse falls on everyone in range, so n is 0 only when no one is in
    // range. The test below then also prevents a division by zero.
    const double n = static_cast<double>(targets.size());
    if (n > 0) {
      // 6-8
      double total = cleric->dps_realtime * number_of(cleric->id.value(), "cleric_heal_percentage");
      double incense = 1;
      if (const Value v = owned_variables(kRIncenseHolder); !v.is_undefined()) {
        // Counts everyone in range, not just those healed: an increase of 0.05 with 4 dudes in
        // range gives 1.2.
        incense = 1 + real(v["healing_increase"]) * static_cast<double>(in_range.size());
      }
      total *= incense;
      // The symbol's power is not passed to split_pulse_credit, so its part of the heal stays
      // credited to the pulse.
      if (boosted) total *= power_mult;
      // The split comes before the personal multipliers: a total of 120 over 3 targets gives 40
      // each, and prayers and water then raise single shares without lowering the others.
      const double base_share = total / n;
      const Value prayers = owned_variables(kRThoughtsAndPrayers);
      const bool water_owned = relic_owned(kRHolyWater);
      double raw = 0;
      // 9
      for (o_combatant* d : targets) {
        double share = base_share, prayer = 1, water = 1;
        if (!prayers.is_undefined()) {
          // Stacks are counted before this pulse applies its buff, so that buff does not
          // strengthen its own heal. Two stacks at 0.1 each give 1.2.
          prayer = 1 + real(prayers["healing_increase"]) *
                           real(entity_get_buff_stacks(d->combatant_id, kRThoughtsAndPrayers));
          share *= prayer;
          buff_apply(d->combatant_id, prayers["buff_struct"]);
        }
        if (water_owned) {
          // Must be read before the heal changes the hit points. A dude at 0.25 of his health gets
          // 1.75 times the share; one at full health gets 1.
          water = 1 + (1 - real(d->record()->hp_percent));
          share *= water;
        }
        // Adds up the heal from the share and the target's own modifiers rather than from what
        // heal returns. A share of 40 with a surge of 1.5 and a resistance of 0.2 counts as 48.
        // Clerical Error converts this sum below.
        raw += share * d->healing_surge_realtime * (1 - d->healing_resistance_realtime);
        const Value target = d->id.value();
        const double healed = real(heal(target, cleric->id.value(), share, undefined, undefined,
                                        undefined, CLERIC_PULSE_SCOREBOARD_SOURCE));
        // Splits the amount heal returned, not the share asked for, so the credit moved follows
        // the healing reported.
        split_pulse_credit(healed, water, prayer, incense);
        eff_spawn_healing(target, kPulseHealColour, asset_get_index("sp_healing"));
      }
      // 10
      if (const Value rod = owned_variables(kRDiviningRod); !rod.is_undefined()) {
        // The cut grows with the number of targets up to the relic's maximum: 5 targets at 0.05
        // make 0.25, which a maximum of 0.2 holds to 0.2.
        const double cut =
            std::min(n * real(rod["pulse_speed_boost"]), real(rod["pulse_reduction_max"]));
        // Worked out from the type's base interval, not the current one, so cuts do not pile up
        // from pulse to pulse: a cut of 0.2 on 2 seconds gives 1.6 each time. A pulse that reaches
        // nobody leaves the last interval standing.
        variable_instance_set(cleric->id.value(), "cleric_heal_interval",
                              real(first_synergy_variables(kCleric)["heal_interval"]) * (1 - cut));
      }
      // 11
      if (const Value err = owned_variables(kRClericalError); !err.is_undefined()) {
        // Adds to the damage already stored on the cleric instead of replacing it.
        variable_instance_set(cleric->id.value(), "clerical_error_damage",
                              number_of(cleric->id.value(), "clerical_error_damage") +
                                  raw * real(err["damage_conversion"]));
      }
    }
  }
  // 12
  eff_cleric_body_pulse_create(cleric->id.value());
}

// The order matters: the fireball's text is set up before the scoreboard source that names it, and
// the cleric is registered before his source asks for his synergy's name tag.
void init_fantasy_dude_types() {
  LOCTEXT->sort_key_default = "zuvov";
  skd_loctext_setup("wizard_fireball", "Fireball",
                    "The name of the Wizard Dude's Fireball ability which appears on the "
                    "scoreboard under his damage breakdown.");
  FIREBALL_SCOREBOARD_INFO = Value(struct_new<ScoreboardSourceInfo>(
      Value("w_fireball"), Value("wizard_fireball"), asset_get_index("sp_fireball")));
  register_wizard();
  init_paladin_dude();
  init_bard_dude();
  init_warlock_dude();
  register_cleric();
  // The pulse passes this source to heal and to split_pulse_credit, so both book against the same
  // scoreboard entry; it must be made before the first pulse.
  CLERIC_PULSE_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("cleric_pulse"), Value(dude_synergy_get_name_tag(kCleric, undefined)),
      dude_icon_sprite("cleric")));
}

}  // namespace skirmada

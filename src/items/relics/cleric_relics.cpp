// The Cleric Dude's seven class relics. The Divine Pulse (fantasy_zuvov.cpp) reads six of them;
// Holy Symbol revives a fallen cleric once a battle with a boosted pulse, Clerical Error releases
// the damage the pulse stored on its own timer, Thoughts and Prayers rebuilds its buff record
// every round, Protective Cloak and Incense Holder also raise the cleric's stats.

#include <string>

#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/scoreboard.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_info.h"
#include "src/items/relics/relic_set_define.h"
#include "src/items/relics/relic_sets.h"
#include "src/text/glossary.h"
#include "src/zuvov/fantasy_zuvov.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

// Reads a variable of a fighter by name and converts it to a plain number. The variable has to be
// set beforehand, which clerical_error_setup does for the timer, interval and stored damage.
double number_of(const Value& self, const char* name) {
  return real(variable_instance_get(self, name));
}

// Clears the mark that holy_symbol_post_killed sets. It sits on the cleric himself, so with
// several clerics each has his own revival.
Value holy_symbol_setup(const Value&, Args args) {
  if (!args.empty()) variable_instance_set(args[0], "holy_symbol_used", false);
  return undefined;
}

// Revives the cleric after he has been killed. It gives up when the target is no fighter, has
// already used his revival, or has health above zero again; in that last case the mark is not set
// and the revival stays available.
Value holy_symbol_post_killed(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value me = args[0]["target"];
  const o_combatant* f = combatant_instance(me);
  if (!f) return undefined;
  if (static_cast<bool>(variable_instance_get(me, "holy_symbol_used"))) return undefined;
  if (real_gt(real(f->combatant_struct["hp"]), 0)) return undefined;
  // The pulse call names no caster, so it has to run inside this block, where the fallen cleric is
  // the current instance.
  with(me, [&] {
    // Marked before the heal and the pulse, so nothing those calls set off can start a second
    // revival.
    variable_instance_set(me, "holy_symbol_used", true);
    // The heal comes before the cast so that he has health again when the pulse goes out. The
    // tuned value of 1 stands for all of his health.
    heal_percent(me, me, self["variables"]["revive_health_percent"], "r_holy_symbol");
    // The argument asks for the boosted pulse. The range and power boosts are defined with this
    // relic but not read in this hook; the pulse applies them.
    cleric_cast_divine_pulse(true);
    scoreboard_save_increment_relic("cleric", "r_holy_symbol");
    eff_spawn_overhead_sprite(me, relic_get_icon("r_holy_symbol"), 16777215, 1, 1);
    gameplay_frame_increment_counter("r_holy_symbol");
    combatant_sound_play("sfx_combat_holy_symbol");
  });
  return undefined;
}

// Replaces the buff record with one made from the current tuning values. Each application brings
// one stack of 0.01 evasion, so the limit of 10 stacks gives at most 0.1.
Value thoughts_and_prayers_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create({{"id", "r_thoughts_and_prayers"},
                            {"duration", v["duration"]},
                            {"stacks", 1},
                            {"stack_max", v["stack_max"]},
                            {"stats", struct_create({{"evasion", v["evasion"]}})}}));
  return undefined;
}

// Starts the cleric with nothing stored and copies the interval onto him for the step hook. The
// random part makes the first release fall between 2 and 2.1 seconds, so several clerics set up
// together do not all fire in the same frame.
Value clerical_error_setup(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value interval = self["variables"]["interval"];
  variable_instance_set(args[0], "clerical_error_damage", 0);
  variable_instance_set(args[0], "clerical_error_interval", interval);
  variable_instance_set(args[0], "clerical_error_timer", real(interval) + random(0.1));
  return undefined;
}

// Runs the release timer of one cleric. Nothing is added to the stored damage here; this hook only
// spends it, once an interval.
Value clerical_error_step(const Value&, Args args) {
  if (args.empty()) return undefined;
  const Value me = args[0];
  double timer = number_of(me, "clerical_error_timer") - real(SLOMO_SECONDS);
  variable_instance_set(me, "clerical_error_timer", timer);
  if (real_gt(timer, 0)) return undefined;
  // The interval is added to what is left of the timer, so a value of -0.01 becomes 1.99 and the
  // late part of the frame is not lost.
  variable_instance_set(me, "clerical_error_timer",
                        timer + number_of(me, "clerical_error_interval"));
  const double stored = number_of(me, "clerical_error_damage");
  if (stored > 0) {
    with(me, [&] {
      // The target is picked for the exact amount about to be dealt, so 40 stored damage looks for
      // the enemy that 40 suits best. If no enemy exists, the return leaves only this inner block
      // and the code after it still runs.
      const Value enemy = get_best_fit_hostile(stored);
      if (!instance_exists(enemy)) return;
      combatant_sound_play(
          sound_fallback("sfx_combat_clerical_error", "sfx_trooper_orbital_strike"));
      eff_spawn_static_beam(me, enemy, asset_get_index("sp_static_beam"), 0.2);
      deal_damage(enemy, me, stored, -1, "", "r_clerical_error", true);
    });
  }
  // The store is emptied at the end of each interval, whether or not a target was found, so damage
  // does not pile up from one interval to the next.
  variable_instance_set(me, "clerical_error_damage", 0);
  return undefined;
}

// Only the toughness part of the relic is handled here, 0.1 at the defined value. The temporary
// health values are not used by this hook.
Value protective_cloak_refresh(const Value& self, Args args) {
  if (!args.empty()) {
    stat_template_stat_change(args[0], "toughness", self["variables"]["toughness_increase"]);
  }
  return undefined;
}

// Passes on the damage part, 0.3 at the defined value. The healing increase per Dude depends on
// who stands in the pulse's radius, so it cannot be settled in a stat refresh.
Value incense_holder_refresh(const Value& self, Args args) {
  if (!args.empty()) {
    stat_template_stat_change(args[0], "damage", self["variables"]["damage_increase"]);
  }
  return undefined;
}

}  // namespace

// Defines the seven relics in the order they take in RELIC_IDS. The keyword texts are built once
// and reused in the descriptions, and all seven share one requirement record that ties them to the
// cleric type.
void init_cleric_relics() {
  const std::string cleric = keyword_dude("cleric");
  const std::string clerics = keyword_dude("cleric", false, true);
  const std::string pulse = keyword_ability("cleric");
  const Value req = struct_create({{"dude_types", "cleric"}});
  // The hooks carry the cleric's name, unlike the on_setup_dude kind used by relics for all dudes,
  // and the handlers rely on it: they treat the fighter they get as a cleric without checking.
  relic_set_define(
      "r_holy_symbol", "Holy Symbol",
      engine::string("When the {0} takes {1}, he fully {2} and casts {3} with "
                     "{variables|range_boost|percent} increased range and "
                     "{variables|power_boost|percent} increased power. Once per battle {4}.",
                     cleric, keyword("Fatal Damage"), keyword("Heals"), pulse, keyword("Cooldown")),
      relic_set_icon("r_holy_symbol", "sp_relic_holy_symbol"),
      {"cleric", "gt_fatal_damage", "gt_heal", "gt_cooldown"}, {{"requirements", req}},
      struct_create({{"revive_health_percent", 1}, {"range_boost", 3}, {"power_boost", 10}}),
      {{"on_setup_cleric", function_value(holy_symbol_setup)},
       {"on_post_killed_cleric", function_value(holy_symbol_post_killed)}});
  // Holy Water has no effects record at all: the pulse only asks whether it is owned.
  struct_new<RelicInfo>(
      Value("r_holy_water"), Value("Holy Water"),
      Value(engine::string("The {0} {1} gains increased {2} on Zarav with lower {3}. The {4} "
                           "increase is equal to the target Dude's missing {5}.",
                           clerics, pulse, keyword("Healing"), keyword("HP"), keyword("Healing"),
                           keyword("HP Percentage"))),
      struct_create({{"icon", asset_get_index(assets_relic_icon_name("r_holy_water"))},
                     {"glossary", array_of({Value("cleric"), Value("gt_heal"), Value("gt_hp"),
                                            Value("gt_hp_percentage")})},
                     {"requirements", req}}));
  // There are no hooks here, only numbers for the pulse to read. At 0.05 for each healed Dude, ten
  // of them reach the 0.5 limit and further ones add nothing.
  relic_set_define(
      "r_divining_rod", "Divining Rod",
      engine::string("When the {0} casts {1}, the {2} of his next {3} is reduced by "
                     "{variables|pulse_speed_boost|percent} per Dude it {4}, up to a maximum "
                     "reduction of {variables|pulse_reduction_max|percent}.",
                     cleric, pulse, keyword("Cooldown"), pulse, keyword("Healed")),
      relic_set_icon("r_divining_rod", "sp_relic_divining_rod"),
      {"cleric", "gt_cooldown", "gt_heal"}, {{"requirements", req}},
      struct_create({{"pulse_speed_boost", 0.05}, {"pulse_reduction_max", 0.5}}));
  // The evasion, duration and stack limit are copied into the buff by the round start hook, while
  // healing_increase is left out of it and stays in the variables.
  relic_set_define(
      "r_thoughts_and_prayers", "Thoughts and Prayers",
      engine::string("Any Dude {0} by {1} gains {variables|evasion|percent} {2} and receives "
                     "{variables|healing_increase|percent} increased {3} from {4} for "
                     "{variables|duration} seconds. This stacks up to {variables|stack_max} times.",
                     keyword("Healed"), pulse, keyword_stat("evasion"), keyword("Healing"), pulse),
      relic_set_icon("r_thoughts_and_prayers", "sp_relic_thoughts_and_prayers"),
      {"cleric", "gt_heal", "evasion"}, {{"requirements", req}},
      struct_create({{"healing_increase", 0.1},
                     {"evasion", 0.01},
                     {"duration", 4},
                     {"stack_max", 10},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(thoughts_and_prayers_round_start)}});
  // At a conversion of 0.5, 80 raw healing is worth 40 stored damage. The interval is copied to
  // each cleric at setup, so a change during a battle does not reach him.
  relic_set_define(
      "r_clerical_error", "Clerical Error",
      engine::string("The {0} now generates Holy Destruction for "
                     "{variables|damage_conversion|percent} of the {1} done by his {2}. Every "
                     "{variables|interval} seconds, he unleashes the Holy Destruction as {3} onto "
                     "the {4} enemy.",
                     cleric, keyword("Raw Healing"), pulse, keyword("Direct Damage"),
                     keyword("Best Fit")),
      relic_set_icon("r_clerical_error", "sp_relic_clerical_error"),
      {"cleric", "gt_raw_healing", "gt_direct_damage", "gt_best_fit"}, {{"requirements", req}},
      struct_create({{"interval", 2}, {"damage_conversion", 0.5}}),
      {{"on_setup_cleric", function_value(clerical_error_setup)},
       {"on_step_cleric", function_value(clerical_error_step)}});
  // By the description, a cleric with 100 DPS gives each of up to five roster Zarav 20 temporary
  // health for 3 seconds.
  relic_set_define(
      "r_protective_cloak", "Protective Cloak",
      engine::string("The {0} gains {variables|toughness_increase|percent} {1}, and his {2} now "
                     "applies {3} for {variables|temp_health|percent} of his {4} to up to "
                     "{variables|num_zuvov} {5} within its radius for "
                     "{variables|temp_health_duration} seconds.",
                     cleric, keyword_stat("toughness"), pulse, keyword("Temporary Health"),
                     keyword_stat("dps"), keyword("Roster Zarav")),
      relic_set_icon("r_protective_cloak", "sp_relic_protective_cloak"),
      {"cleric", "gt_temphealth", "gt_roster_dude", "toughness", "dps"}, {{"requirements", req}},
      struct_create({{"toughness_increase", 0.1},
                     {"temp_health", 0.2},
                     {"num_zuvov", 5},
                     {"temp_health_duration", 3}}),
      {{"on_stat_refresh_cleric", function_value(protective_cloak_refresh)}});
  // The healing bonus grows with the crowd: at 0.05 for each Dude, six within the radius make it
  // 0.3. The tuning record sets no upper limit, unlike the Divining Rod's.
  relic_set_define(
      "r_incense_holder", "Incense Holder",
      engine::string("The {0} gains {variables|damage_increase|percent} {1}, and his {2} {3} "
                     "increases by {variables|healing_increase|percent} per Dude within its "
                     "radius.",
                     cleric, keyword_stat("damage"), pulse, keyword("Healing")),
      relic_set_icon("r_incense_holder", "sp_relic_incense_holder"),
      {"cleric", "gt_heal", "damage"}, {{"requirements", req}},
      struct_create({{"damage_increase", 0.3}, {"healing_increase", 0.05}}),
      {{"on_stat_refresh_cleric", function_value(incense_holder_refresh)}});
}

}  // namespace skirmada

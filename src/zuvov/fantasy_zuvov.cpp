#include "src/zuvov/fantasy_zuvov.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/core/time/ql_delta_time.h"
#include "src/screens/glossary.h"
#include "src/screens/scoreboard_source_info.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/bard.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/paladin.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/warlock.h"
#include "src/zuvov/wizard.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kWizard("wizard");
const Value kCleric("cleric");

Value first_synergy_variables(const Value& type_id) {
  return dude_type_get(type_id)["synergies"].at(0)["variables"];
}

double number_of(const Value& self, const char* name) {
  return real(variable_instance_get(self, name));
}

// Counts the ability timer down by this frame's slowed seconds; when it runs out, casts once and
// adds one interval (the overshoot is kept).
void run_ability_timer(const Value& self, const char* timer, const char* interval, void (*cast)()) {
  double t = number_of(self, timer) - real(SLOMO_SECONDS);
  variable_instance_set(self, timer, t);
  if (!real_le(t, 0)) return;
  cast();
  t = number_of(self, timer) + number_of(self, interval);
  variable_instance_set(self, timer, t);
}

Value wizard_setup(const Value& self, Args) {
  const Value v = first_synergy_variables(kWizard);
  variable_instance_set(self, "fireball_dps_multiplier", v["dps_multiplier"]);
  variable_instance_set(self, "fireball_radius", 350);
  variable_instance_set(self, "fireball_cooldown", v["cooldown"]);
  variable_instance_set(self, "fireball_timer", random(real(v["cooldown"])) + 0.1);
  return Value();
}

Value wizard_step(const Value& self, Args) {
  run_ability_timer(self, "fireball_timer", "fireball_cooldown", [] { wizard_cast_fireball(); });
  return Value();
}

Value cleric_setup(const Value& self, Args) {
  variable_instance_set(self, "cleric_heal_percentage",
                        first_synergy_variables(kCleric)["heal_percentage"]);
  variable_instance_set(self, "cleric_heal_interval",
                        first_synergy_variables(kCleric)["heal_interval"]);
  variable_instance_set(self, "cleric_heal_timer",
                        random(number_of(self, "cleric_heal_interval")) + 0.1);
  variable_instance_set(self, "cleric_heal_range", first_synergy_variables(kCleric)["heal_range"]);
  return Value();
}

Value cleric_step(const Value& self, Args) {
  run_ability_timer(self, "cleric_heal_timer", "cleric_heal_interval",
                    [] { cleric_cast_divine_pulse(undefined); });
  return Value();
}

void register_wizard() {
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

void cleric_cast_divine_pulse(const Value&) {}

void init_wizard_relics() {}
void init_cleric_relics() {}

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
  CLERIC_PULSE_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("cleric_pulse"), Value(dude_synergy_get_name_tag(kCleric, undefined)),
      dude_icon_sprite("cleric")));
}

}  // namespace skirmada

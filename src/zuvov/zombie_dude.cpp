#include "src/zuvov/zombie_dude.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/combat/effects/eff_willing_flesh.h"
#include "src/combat/taunting.h"
#include "src/core/instances/instance_create.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics/relic_set_define.h"
#include "src/screens/glossary.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/undead_zuvov.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kZombie("zombie");

Value zombie_setup(const Value& self, Args) {
  variable_instance_set(self, "taunt_chance", dude_synergy_get_variable_value(kZombie, "chance"));
  variable_instance_set(self, "taunt_duration",
                        dude_synergy_get_variable_value(kZombie, "duration"));
  variable_instance_set(self, "taunt_num_enemies",
                        dude_synergy_get_variable_value(kZombie, "num_enemies"));
  return Value();
}

Value zombie_heal_received(const Value& self, Args) {
  if (random_roll(variable_instance_get(self, "taunt_chance"))) zombie_taunt();
  return Value();
}

// --- Loose Tooth ----------------------------------------------------------------------------

Value old_tooth_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  v.set("buff_struct",
        struct_create({{"id", "r_old_tooth"},
                       {"duration", 0},
                       {"stacks", 1},
                       {"stack_max", v["stack_max"]},
                       {"stats", struct_create({{"damage", v["damage_bonus"]},
                                                {"visual_scale_modifier", 0.05},
                                                {"healing_surge", v["healing_surge"]}})}}));
  return Value();
}

// Each zombie refreshes at its own moment of the second.
Value old_tooth_setup(const Value& self, Args args) {
  if (args.empty()) return Value();
  variable_instance_set(args[0], "old_tooth_variables", self["variables"]);
  variable_instance_set(args[0], "old_tooth_timer", random(1));
  return Value();
}

Value old_tooth_combat_start(const Value&, Args) {
  for (const Value& id : array_items(dude_type_get_dude_ids(kZombie))) {
    const Value fighter = dude_get(id)["instance"];
    if (instance_exists(fighter)) zombie_refresh_loose_tooth(fighter);
  }
  return Value();
}

Value old_tooth_step(const Value&, Args args) {
  if (args.empty()) return Value();
  const Value zombie = args[0];
  const double timer = real(variable_instance_get(zombie, "old_tooth_timer")) - real(SLOMO_SECONDS);
  if (real_le(timer, 0)) {
    variable_instance_set(zombie, "old_tooth_timer", timer + 1);
    zombie_refresh_loose_tooth(zombie);
  } else {
    variable_instance_set(zombie, "old_tooth_timer", timer);
  }
  return Value();
}

Value undead_hunger_ability() {
  const std::string description = engine::string(
      "When he receives {0}, he has a {variables|chance|percent} chance to {1} "
      "{variables|num_enemies} nearby enemies for {variables|duration} seconds. {2} recover from "
      "being {3} after only {4} round.",
      keyword("Healing"), keyword("Taunt"), keyword_variable("Zombie Zarav"),
      keyword("Unconscious"), keyword_variable("1"));
  return dude_synergy_literal(
      "Undead Hunger", description,
      array_of({Value("gt_heal"), Value("gt_taunt"), Value("gt_unconscious")}),
      struct_create({{"num_enemies", 3}, {"chance", 0.15}, {"duration", 3}}));
}

}  // namespace

void init_zombie_dude() {
  const Value definition =
      struct_create({{"tags", "undead"},
                     {"roles", array_of({Value("aoe")})},
                     {"sprite", dude_body_sprite("zombie")},
                     {"icon", dude_icon_sprite("zombie")},
                     {"color", 5356990},  // red 190, green 189, blue 81
                     {"get_thrown_sound", "sfx_dude_zombie_thrown"},
                     {"recruit_sound", "sfx_dude_zombie_recruit"},
                     {"size", 1.0},
                     {"hpmax", 2.0},
                     {"attack_speed", 0.65},
                     {"dps", 1.0},
                     {"speed", 0.65},
                     {"knockout_rounds", 1},
                     {"synergies", array_of({undead_hunger_ability()})},
                     {"on_setup", function_value(zombie_setup)},
                     {"on_heal_received", function_value(zombie_heal_received)}});
  struct_new<DudeType>(kZombie, Value("Zombie Dude"), definition);
}

void zombie_taunt() {
  const Value self = self_value();
  taunt_enemies_in_range(800, variable_instance_get(self, "taunt_num_enemies"),
                         variable_instance_get(self, "taunt_duration"), true, true);
}

// Loose Tooth: the zombie class relic whose stacks follow the zombies around each zombie.
void init_zombie_relics() {
  const std::string zombie = keyword_dude(kZombie);
  relic_set_define(
      "r_old_tooth", "Loose Tooth",
      engine::string("Each {0} gains {variables|damage_bonus|percent} {1} and "
                     "{variables|healing_surge|percent} {2} for every other {0} within "
                     "{variables|radius} of him, stacking up to {variables|stack_max} times.",
                     zombie, keyword_stat("damage"), keyword_stat("healing_surge")),
      relic_set_icon("r_old_tooth", "sp_relic_old_tooth"), {"zombie", "damage", "healing_surge"},
      {{"requirements", struct_create({{"dude_types", kZombie}})}},
      struct_create({{"damage_bonus", 0.2},
                     {"healing_surge", 0.02},
                     {"radius", 500},
                     {"stack_max", 5},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(old_tooth_round_start)},
       {"on_setup_zombie", function_value(old_tooth_setup)},
       {"on_combat_start", function_value(old_tooth_combat_start)},
       {"on_step_zombie", function_value(old_tooth_step)}});
}

void willing_flesh_show_revival(const Value& restored) {
  const Value zombies = restored;
  const int n = static_cast<int>(array_length(zombies));
  int shown = 0;
  for (int i = 0; i < n; ++i) {
    const Value zombie = array_get(zombies, i);
    if (!instance_exists(zombie)) continue;
    with(zombie, [&] {
      const Instance* z = instance_get(zombie);
      const double z_lift = real(variable_instance_get(zombie, "z"));
      const double height = real(variable_instance_get(zombie, "height"));
      const Value ghost =
          instance_create(z->x, z->y - z_lift - height * 0.5, eff_willing_flesh_ghost_object());
      variable_instance_set(ghost, "instance_target", zombie);
    });
    ++shown;
  }
  if (shown == 0) return;
  sonavel_play("sfx_willing_flesh_begin");
  instance_create(eff_willing_flesh_object());
}

}  // namespace skirmada

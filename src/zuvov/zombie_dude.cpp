#include "src/zuvov/zombie_dude.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/combat/effects/eff_willing_flesh.h"
#include "src/combat/taunting.h"
#include "src/core/instances/instance_create.h"
#include "src/core/random/chance.h"
#include "src/screens/glossary.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/synergy.h"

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

void init_zombie_relics() {}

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

#include "src/zuvov/vampire_dude.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/buffs.h"
#include "src/combat/o_combatant.h"
#include "src/core/lists/ds_list.h"
#include "src/screens/glossary.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kVampire("vampire");

Value aura_variable(const char* name) { return dude_synergy_get_variable_value(kVampire, name); }

Value vampire_setup(const Value& self, Args) {
  variable_instance_set(self, "num_bloodsucker_zuvov", aura_variable("num_zuvov"));
  const Value buff =
      struct_create({{"id", "bloodsucker_aura"},
                     {"dude_synergy", kVampire},
                     {"name", Value(dude_synergy_get_name(kVampire))},
                     {"icon", dude_icon_sprite("vampire")},
                     {"duration", aura_variable("duration")},
                     {"stack_max", aura_variable("stack_max")},
                     {"stats", struct_create({{"lifesteal", aura_variable("lifesteal")}})}});
  variable_instance_set(self, "buff_struct", buff);
  return Value();
}

// Every lifesteal of this vampire: the aura on up to num_bloodsucker_zuvov distinct living
// roster dudes, drawn at random.
Value vampire_lifesteal(const Value& self, Args) {
  const Value living = ds_list_create();
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& f) {
    if (real_gt(f.record_hp(), 0)) ds_list_add(living, f.id.value());
  });
  const double picks = real(variable_instance_get(self, "num_bloodsucker_zuvov"));
  const Value buff = variable_instance_get(self, "buff_struct");
  for (double i = 0; i < picks; ++i) {
    if (ds_list_empty(living)) break;
    const Value chosen = ds_list_get_random(living, true);
    buff_apply(variable_instance_get(chosen, "combatant_id"), buff);
  }
  ds_list_destroy(living);
  return Value();
}

Value bloodsucker_aura_ability() {
  const std::string description = engine::string(
      "When the {0} {1}, he applies his Bloodsucker Aura to {variables|num_zuvov} random {2}, "
      "granting {variables|lifesteal|percent} {3} for {variables|duration} seconds. This effect "
      "stacks up to {variables|stack_max} times.",
      keyword_variable("Vampire Dude"), keyword("Lifesteals"), keyword("Roster Zarav"),
      keyword_stat("lifesteal"));
  return dude_synergy_literal(
      "Bloodsucker Aura", description, array_of({Value("gt_roster_dude"), Value("lifesteal")}),
      struct_create({{"lifesteal", 0.02}, {"duration", 4}, {"num_zuvov", 2}, {"stack_max", 4}}));
}

}  // namespace

void init_vampire_dude() {
  const Value definition =
      struct_create({{"sprite", dude_body_sprite("vampire")},
                     {"icon", dude_icon_sprite("vampire")},
                     {"color", 11614948},  // red 228, green 58, blue 177
                     {"tags", "undead"},
                     {"get_thrown_sound", "sfx_dude_vampire_thrown"},
                     {"recruit_sound", "sfx_dude_vampire_recruit"},
                     {"roles", array_of({Value("healing"), Value("single_target")})},
                     {"size", 1},
                     {"hpmax", 1.2},
                     {"attack_speed", 1.2},
                     {"dps", 1.1},
                     {"lifesteal", 0.25},
                     {"synergies", array_of({bloodsucker_aura_ability()})},
                     {"on_setup", function_value(vampire_setup)},
                     {"on_lifesteal", function_value(vampire_lifesteal)}});
  struct_new<DudeType>(kVampire, Value("Vampire Dude"), definition);
}

void init_vampire_relics() {}

}  // namespace skirmada

#include "src/battle/enemies/gorilla_enemies.h"

#include "engine/core/struct.h"
#include "src/battle/combatant_traits.h"
#include "src/screens/glossary.h"

namespace skirmada {

using namespace engine;

void init_gorilla_enemies() {}

void init_gorilla_traits() {
  trait_define(
      "trait_apes_together", "sp_trait_apes_together", "Apes Together Strong",
      trait_description("Gains a stacking {variables|damage|percent} {0} for every {1} type enemy "
                        "active in the battle.",
                        {keyword_stat("damage"), keyword_variable("Gorilla")}),
      {"damage"},
      struct_create(
          {{"variables", struct_create({{"damage", 0.01}, {"buff_struct", struct_create()}})}}));
  trait_define(
      "trait_backhand", "sp_trait_snap", "Backhand",
      trait_description("Its {0} have a {variables|chance|percent} chance to {1} its {2} "
                        "an extreme distance.",
                        {keyword_variable("Attacks"), keyword("Throw"), keyword("Primary Target")}),
      {"gt_thrown", "gt_primary_target"},
      struct_create({{"variables", struct_create({{"chance", 0.25}})}}));
}

}  // namespace skirmada

#include "src/battle/enemies/cat_enemies.h"

#include "engine/core/struct.h"
#include "src/battle/combatant_traits.h"
#include "src/screens/glossary.h"

namespace skirmada {

using namespace engine;

void init_cat_enemies() {}

void init_cat_traits() {
  trait_define(
      "t_pack", "sp_trait_pack", "Pack Mentality",
      trait_description("{variables|transfer_amount|percent} of damage taken is {0} and "
                        "split between {variables|num_split} other creatures of the "
                        "same type.",
                        {keyword("Transferred")}),
      {"gt_transfer"},
      struct_create({{"variables", struct_create({{"transfer_amount", 0.3}, {"num_split", 2}})}}));
  trait_define("t_proud", "sp_trait_primal_rage", "Proud",
               trait_description("When a Lion or Lioness is defeated, all Lions gain an {0} "
                                 "{variables|damage|percent} {1} for {variables|duration} seconds.",
                                 {keyword("Independently Stacking"), keyword_stat("damage")}),
               {"gt_independent", "damage"},
               struct_create({{"variables", struct_create({{"damage", 0.1},
                                                           {"duration", 10},
                                                           {"buff_struct", struct_create()}})}}));
  const Value taunt_resist = struct_create({{"id", "taunt_resist_pounce"},
                                            {"duration", 2},
                                            {"stack_max", 1},
                                            {"stats", struct_create({{"taunt_resistance", 1}})}});
  trait_define(
      "t_pounce", "sp_trait_pounce", "Pounce",
      trait_description("Will sometimes {0} a Dude far away and then pounce on him.",
                        {keyword("Throw")}),
      {"gt_thrown"},
      struct_create({{"variables", struct_create({{"cooldown", 0},
                                                  {"cooldown_duration", 8},
                                                  {"taunt_resist_buff", taunt_resist}})}}));
  const double piercing = 0.25;
  trait_define("t_sharp_claws", "sp_trait_sharp_claws", "Sharp Claws",
               trait_description("This creature's attacks gain {variables|piercing|percent} {0}.",
                                 {keyword_stat("piercing")}),
               {"piercing"},
               struct_create({{"variables", struct_create({{"piercing", piercing}})}}),
               struct_create({{"piercing", piercing}}));
}

}  // namespace skirmada

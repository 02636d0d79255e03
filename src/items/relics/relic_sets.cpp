#include "src/items/relics/relic_sets.h"

#include "src/zuvov/knight.h"
#include "src/zuvov/medic.h"
#include "src/zuvov/ninja.h"

// The sets whose families are not built yet; the promoter, undead, fantasy, employed, sci-fi and
// action sets live in their own units.

namespace skirmada {

// The warrior family's class sets in their order (ninja, medic, spartan, knight, samurai,
// general, viking); the family's own relics follow them.
void init_warrior_relics() {
  init_ninja_relics();
  init_medic_relics();
  init_knight_relics();
}
void init_druid_relics() {}
void init_ranger_relics() {}

}  // namespace skirmada

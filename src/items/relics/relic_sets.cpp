#include "src/items/relics/relic_sets.h"

// The sets whose families are not built yet; the promoter, undead, fantasy, employed, sci-fi and
// action sets live in their own units.

namespace skirmada {

void init_warrior_relics() {}

}  // namespace skirmada

#include "src/items/relics/relic_sets.h"

// The sets whose families are not built yet; the promoter, employed and sci-fi sets live in
// their own units.

namespace skirmada {

void init_warrior_relics() {}
void init_undead_relics() {}
void init_fantasy_relics() {}
void init_action_relics() {}
void init_druid_relics() {}
void init_ranger_relics() {}

}  // namespace skirmada

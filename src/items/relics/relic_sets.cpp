#include "src/items/relics/relic_sets.h"

namespace skirmada {

void init_promoter_relics() {}
void init_warrior_relics() {}
void init_undead_relics() {}
void init_fantasy_relics() {}
void init_employed_relics() {}
void init_scifi_relics() {}
void init_action_relics() {}
void init_druid_relics() {}
void init_ranger_relics() {}

}  // namespace skirmada

#include "src/items/relics/relic_sets.h"

#include "src/zuvov/chef_dude.h"
#include "src/zuvov/construction.h"
#include "src/zuvov/dentist_dude.h"

namespace skirmada {

void init_promoter_relics() {}
void init_warrior_relics() {}
void init_undead_relics() {}
void init_fantasy_relics() {}
// The employed family's class relics, in their fixed order; the family's own relics and those of
// its other classes come with them.
void init_employed_relics() {
  init_dentist_relics();
  init_construction_relics();
  init_chef_relics();
}
void init_scifi_relics() {}
void init_action_relics() {}
void init_druid_relics() {}
void init_ranger_relics() {}

}  // namespace skirmada

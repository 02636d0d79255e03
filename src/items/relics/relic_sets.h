#pragma once
// The relic sets that follow the universal relics at start-up, in this order: the promoter
// prizes, the warrior, undead, fantasy, employed, sci-fi and action families with their classes,
// then the druid's and the ranger's class relics. Each set comes with its family: until then
// each defines none.

#include "engine/core/value.h"

namespace skirmada {

void init_promoter_relics();
void init_warrior_relics();
void init_undead_relics();
void init_fantasy_relics();
// The wizard's and the cleric's class relics, the first and last class sets of the fantasy family.
void init_wizard_relics();
void init_cleric_relics();
void init_employed_relics();
void init_scifi_relics();
void init_action_relics();
void init_druid_relics();
void init_ranger_relics();
// On a zombie fighter holding the Loose Tooth variables (old_tooth_variables): brings his
// "r_old_tooth" stacks to the number of other living roster zombies within `radius` of him
// (at most stack_max), none when there is no such zombie.
void zombie_refresh_loose_tooth(const engine::Value& zombie);

}  // namespace skirmada

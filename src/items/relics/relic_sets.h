#pragma once
// The relic sets that follow the universal relics at start-up, in this order: the promoter
// prizes, the warrior, undead, fantasy, employed, sci-fi and action families with their classes,
// then the druid's and the ranger's class relics.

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
// One sharing of Power Siphon's temporary health among the battle's roster dudes.
void power_siphon_redistribute();
void init_action_relics();
void init_druid_relics();
void init_ranger_relics();

}  // namespace skirmada

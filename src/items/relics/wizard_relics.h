#pragma once
// The burst shown when the Enchanted Girdle teleports a wizard (the set itself registers through
// init_wizard_relics, relic_sets.h).

namespace skirmada {

// Fifteen white stars thrown outward over the upper half of the circle of the radius around the
// point z above the ground position (x, y); nothing while the battle stands still.
void eff_spawn_enchanted_girdle_vfx(double x, double y, double z, double radius);

}  // namespace skirmada

#pragma once
// The Health Potion's use in battle: the most injured half of the conscious roster (all of it
// with the Pumpkin Latte) heals half its maximum, the excess kept as temporary health.

namespace skirmada {

void consumable_health_potion_use();

}  // namespace skirmada

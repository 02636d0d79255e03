#pragma once
// Food Thief.

namespace skirmada {

// Food Thief: the creature cannot be taunted, and five times a second, while it has no fixed
// target, it fixes on the nearest living roster dude of a type that has eaten food.
void trait_food_thief_init();

}  // namespace skirmada

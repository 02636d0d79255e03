#pragma once
// Strange Spores: four times, a second of battle time apart, every conscious dude of an ordinary
// type is set to the fraction of health the group holds together. With the Fairy Ring all dudes
// also gain healing surge for three seconds.

namespace skirmada {

// Spends one and starts the effect's ActiveConsumable.
void consumable_strange_spores_use();

}  // namespace skirmada

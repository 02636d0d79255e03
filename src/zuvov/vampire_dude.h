#pragma once
// The vampire dude: the undead family's life-draining class, with a base lifesteal of 0.25.
// His ability, Bloodsucker Aura, shares it: each time he lifesteals he gives up to
// num_bloodsucker_zuvov random living roster dudes (himself among the candidates, each at most
// once per lifesteal) a stack of the "bloodsucker_aura" buff, worth 0.02 lifesteal a stack for 4
// seconds, up to 4 stacks. Auras of every vampire share the one buff id.

namespace skirmada {

// Registers the vampire dude type; called by the undead family's registrar.
void init_vampire_dude();
// Registers the vampire's seven class relics: Hollow Fangs, Blood Bag, Blood Siphon, Bat Wings,
// Venomous Lipstick, Shadow Skin and Soul Reliquary.
void init_vampire_relics();

}  // namespace skirmada

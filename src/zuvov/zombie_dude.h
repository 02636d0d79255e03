#pragma once

#include "engine/core/value.h"
// The zombie dude: a slow, durable area-of-effect class whose ability, Undead Hunger, turns
// healing into a taunt (every heal he receives has its chance to taunt the farthest nearby
// enemies onto him) and who recovers from a knock-out after a single round.

namespace skirmada {

// Registers the zombie dude type; called by the undead family's registrar.
void init_zombie_dude();
// On a zombie's fighter (self): taunts up to his taunt_num_enemies living enemies within 800
// (edge to edge), farthest first, skipping those locked onto a live target, for his
// taunt_duration seconds.
void zombie_taunt();
// The scene of Willing Flesh for the zombies it restored (an array of their instances): a
// revival ghost on each, made as that zombie at its body centre; when there was any, the
// relic's sound and the darkening of the view.
void willing_flesh_show_revival(const engine::Value& restored);
// Registers the zombie's seven class relics: Willing Flesh, Shrunken Head, Explosive Innards,
// Tattered Shoes, Loose Tooth, Old Jacket and Expired Skin Cream.
void init_zombie_relics();

}  // namespace skirmada

#pragma once
// The alien dude: his type with the Tractor Beam ability, the beam itself and his seven class
// relics.
//
// Every `beam_cooldown` seconds of combat (3; 2 with Inertia Bubble) a fielded alien grabs a
// random eligible dude of the type right above his own on the roster, marks him beamed and sends
// him dashing at the enemy the beam chooses: the nearest one his next hit can finish, else the
// weakest of those that need two of his hits or more, else the nearest. A cooldown in which no
// beam lands is followed by a retry one second later. A beamed dude whose target is lost asks
// the alien that beamed him for a new destination.

#include "engine/core/value.h"

namespace skirmada {

// On an alien's battlefield instance (self): beams one dude, the given fighter or, without one,
// a random eligible roster dude of the alien's `beam_target_type`. Sends him off, shows the beam,
// gives him Beam Splitter's temporary health while that relic is owned and records him in the
// alien's `beam_targets`. True when a beam was launched.
bool alien_dude_cast_beam(const engine::Value& fighter = engine::undefined);
// On an alien's battlefield instance (self): chooses the destination enemy of the given fighter
// and launches (or re-aims) his dash there, marking him beamed by this alien and pinning his
// target to it for one second. False when the fighter does not exist or no enemy qualifies.
bool alien_dude_set_beam_destination(const engine::Value& fighter);
// Registers the alien's seven class relics, in their fixed order.
void init_alien_relics();

}  // namespace skirmada

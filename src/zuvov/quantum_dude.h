#pragma once
// The Quantum dude and his echoes. On his first combat frame and every `summon_interval` seconds
// after, a Quantum dude tops up his echoes (one, two with Quantum Tunnel) on the circle of his
// radius; each echo, a temporary fighter, heals the most-injured roster dude once a second for a
// share of his damage per second, and drops when he is gone or down.

#include "engine/core/value.h"

namespace skirmada {

// The scoreboard source of the echoes' heals: id "quantum_heal", named after the Quantum's
// ability, with the echo's icon.
inline engine::Value QUANTUM_HEAL_SCOREBOARD_SOURCE;

// On a Quantum dude's battlefield instance (self): one echo at (x, y), listed in his
// `echo_instances`; nothing while he is down.
void quantum_dude_summon_echo(const engine::Value& x, const engine::Value& y);
// On an echo's battlefield instance (self): one heal of the most-injured roster dude for
// `echo_heal_proportion` of the summoner's damage per second, with Duality's buff and Wave
// Function's second heal while those relics are owned.
void quantum_echo_cast();

}  // namespace skirmada

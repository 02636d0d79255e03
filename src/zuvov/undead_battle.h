#pragma once
// What the battle asks of the lich and the mummy: the lich's interval and thrall type and his
// delivery of the thralls' stored damage (src/zuvov/lich.cpp), and the mummy's Doom trigger.

#include "engine/core/value.h"

namespace skirmada {

// Seconds of battle time between two deliveries of the damage that liches hold.
inline engine::Value LICH_INTERVAL = 3;

// The dude type right after "lich" in ROSTER_ORDER (the lich's thralls), or undefined when the
// lich is not on the roster or is its last type; computed afresh at every call.
engine::Value lich_get_thrall_target();
// Every LICH_INTERVAL seconds of combat: with the Marrow Leech the living liches taunt and siphon
// HP from the thralls; then every thrall takes what it stores as true damage under
// THRALL_SCOREBOARD_SOURCE and its store empties (an invulnerable or fallen thrall's is lost).
// What the fatal thralls held beyond their HP, net of the others' shortfall, is credited to the
// lich as overkill.
void lich_damage_deliver();
// The Doom of the queued fighter with that combatant id strikes it for its whole health, as true
// damage from the nearest mummy (src/zuvov/mummy.cpp), and its Doom returns to 0.
void mummy_doom_trigger(const engine::Value& trigger);

}  // namespace skirmada

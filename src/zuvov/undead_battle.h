#pragma once
// What the battle asks of the lich and the mummy. Their classes come with the undead family:
// until then no lich holds damage and no Doom is queued, so deliveries and triggers change
// nothing.

#include "engine/core/value.h"

namespace skirmada {

// Seconds of battle time between two deliveries of the damage that liches hold.
inline engine::Value LICH_INTERVAL = 3;

// The dude type that receives the lich's stored damage, or undefined without a lich.
engine::Value lich_get_thrall_target();
void lich_damage_deliver();
void mummy_doom_trigger(const engine::Value& trigger);

}  // namespace skirmada

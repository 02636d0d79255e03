#pragma once
// The frankendude: the undead family's large, slow tank with high natural regeneration. His
// ability, Blood Pump, lives in his type's `effects` on the gameplay callback bus: one clock for
// every frankendude, and once a second of combat each living frankendude hands leak_amount of his
// current hit points to the num_zuvov most-injured other roster dudes, split evenly, and loses
// what he handed out. The Organ Donor List, Leaky Heart Valve, Brain in a Jar and Bone Broth
// relics change the pump while they are owned.

#include "engine/core/value.h"

namespace skirmada {

// The fraction of his current hit points a frankendude hands out each second.
inline engine::Value FRANKENDUDE_LEAK_AMOUNT = 0.1;

// Sets FRANKENDUDE_LEAK_AMOUNT and registers the frankendude type; called by the undead
// family's registrar.
void init_frankendude();
// Registers the frankendude's seven class relics: Bone Broth, Copper Bolts, Organ Bucket,
// Organ Donor List, Brain in a Jar, Leaky Heart Valve and Jaw Implant.
void init_frankendude_relics();
// One Blood Pump tick with the leak fraction and the recipient count given (the effect's
// variables): the injured list, then each donor in roster order.
void frankendude_blood_pump_tick(const engine::Value& leak_amount, const engine::Value& num_zuvov);

}  // namespace skirmada

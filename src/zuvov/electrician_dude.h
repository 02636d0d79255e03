#pragma once
// The electrician dude: his type with the Static Discharge ability and his seven class relics.
// Each direct hit he lands adds a Static Charge (a stack of the buff "buff_static"); at his
// threshold of charges his next direct hit on a standing target discharges them all: the target
// takes `discharge_damage_per_stack` of his damage per charge, a beam joins the two and he is
// thrown. Lightning Rod chains the discharge, Wire Stripper adds damage per charge, Ground Wire
// speeds him for every enemy shocked and Electrical Tape buffs the dudes around him.

#include "engine/core/value.h"

namespace skirmada {

// The scoreboard source of the discharge's hits: id "static_discharge", named after his ability;
// made when his type is registered.
inline engine::Value STATIC_DISCHARGE_SCOREBOARD_SOURCE;

// On the electrician (self): adds count Static Charges (1 when undefined).
void electrician_gain_static_charge(const engine::Value& count = engine::undefined);
// On the electrician (self): strikes the target with his charges. source is where the beam
// starts (the electrician himself, the first hit of a discharge, when undefined); relic_id and
// hit_list are given for the hits that Lightning Rod chains on.
void electrician_discharge_static(const engine::Value& target,
                                  const engine::Value& source = engine::undefined,
                                  const engine::Value& relic_id = engine::undefined,
                                  const engine::Value& hit_list = engine::undefined);

}  // namespace skirmada

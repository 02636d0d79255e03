#pragma once
// The trooper dude: his type with the Orbital Strike ability, the strike itself, his seven class
// relics and the laser bolts that two of them fire.
//
// When combat begins (within its first 0.2 seconds) and every `orbital_cooldown` seconds after,
// a trooper calls down a strike on a random living enemy: up to ten enemies around the impact
// point, on the arena's squashed ground, take his current damage per second times
// `orbital_damage`, each rolling its own crit. A strike also spends the Target Painter bank,
// grants the Shock Helmet and Supply Drop buffs and throws Blaze of Glory's grenades while those
// relics are owned; Cloning Tank's revival lands the trooper at the impact point.

#include "engine/core/value.h"

namespace skirmada {

// The scoreboard source of the strike's damage: id "orbital_strike", named after the trooper's
// ability, with his icon; made right after his type is registered.
inline engine::Value ORBITAL_STRIKE_SCOREBOARD_SOURCE;

// On a trooper's battlefield instance (self): one Orbital Strike; with deliver_self true the
// trooper then lands at the impact point (or where he stands when no enemy lives), unstunned,
// grounded and flashing. A stale pick in the living enemies' list is removed and the strike is
// lost, bank kept and no delivery.
void trooper_cast_orbital_strike(const engine::Value& deliver_self = engine::undefined);
// On the caster's battlefield instance (self): one laser bolt from firing_point at a random
// enemy of the caster whose record has hit points, for `amount` of direct damage credited to
// relic_id; with Hair Trigger owned it may bounce once, from the first target to another enemy,
// credited to Hair Trigger. Knocked-out enemies fly from caster_id.
void trooper_fire_laser(const engine::Value& caster_id, const engine::Value& firing_point,
                        const engine::Value& amount, const engine::Value& relic_id);
// Registers the trooper's seven class relics, in their fixed order.
void init_trooper_relics();

}  // namespace skirmada

#pragma once
// Deflection: a fighter being hit may pass part of the hit to its healthiest ally.

#include "engine/core/value.h"

namespace skirmada {

class o_combatant;

// On the deflector (the fighter being hit): rolls its deflection chance; on success picks at
// random among its living allies with the most hit points (for a dude, among the dudes of the
// type that wears the Face Tattoo when one of them lives), fills a DeflectionInfo, deals
// (1 - damage_reduction) x base damage to that ally as a hit of the deflection source, books the
// removed part as prevented damage and, for a dude, runs its on_deflect hook and the deflect
// events. False when the roll fails or no ally can take the damage.
bool check_deflection(o_combatant& deflector, const engine::Value& source,
                      const engine::Value& base_damage);

}  // namespace skirmada

#pragma once
// Type inheritance: definition literal -> type -> record.
//
// combatant_type_inherit fills a fresh CombatantType from its definition: visuals with their
// defaults, the stats (relative stats as multipliers of the baseline dude, absolute stats as
// values or the stat's baseline), the fifteen hooks, then the effects of the type's traits. A
// trait's stats fold into the type's by the stat's style, unclamped; its functions overwrite the
// type's hooks, a later trait winning, an undefined member erasing nothing. A trait id that no
// trait is registered under is skipped with a log line.
//
// combatant_inherit_from_type fills a fresh Combatant from its type: visuals, flight, the type's
// traits array itself, the hooks, and as `stats` the stats struct of the type's stat template
// itself, shared by every record of the type. The record's `type` must be set first.

#include "engine/core/value.h"

namespace skirmada {

void combatant_type_inherit(const engine::Value& type, const engine::Value& definition);
void combatant_inherit_from_type(const engine::Value& record, const engine::Value& type);

}  // namespace skirmada

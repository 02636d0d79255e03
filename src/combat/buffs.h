#pragma once
// Buff stacks, as the battle effects read them until the buff system exists.

#include "engine/core/value.h"

namespace skirmada {

// The total stacks of the buff on the combatant; 0 when it has none (no buffs are kept yet).
engine::Value entity_get_buff_stacks(const engine::Value& combatant_id,
                                     const engine::Value& buff_id);

}  // namespace skirmada

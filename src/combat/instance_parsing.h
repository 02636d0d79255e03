#pragma once
// The registries of living enemy fighters that the target queries read. Fighter set-up adds each
// enemy fighter; a killing blow and the enemy's destroy event remove it; the battle controller
// empties both at its creation and at its room end. The queries themselves come with the target
// queries of the combatant core.

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The living enemy fighters of the current battle, in set-up order (a ds_list, made when the
// program loads).
inline engine::Value LIVING_ENEMY_INSTANCES = engine::ds_list_create();
// Enemy type id -> array of the living fighters' ids.
inline engine::Value LIVING_ENEMY_INSTANCES_BY_TYPE = engine::struct_create();

}  // namespace skirmada

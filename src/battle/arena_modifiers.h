#pragma once
// The arena modifiers a matchup may bring. The modifier table comes with matchup generation;
// until then init_arena_modifiers defines none.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value ARENA_MODIFIERS = engine::struct_create();
inline engine::Value ARENA_MODIFIER_IDS = engine::array_create(0);
// The ids of the modifiers of the current battle, in activation order; matchups activate them.
inline engine::Value ARENA_MODIFIERS_ACTIVE = engine::array_create(0);

void init_arena_modifiers();
// The modifier registered under the id, or undefined.
engine::Value arenamod_get(const engine::Value& id);
// Whether the modifier is in ARENA_MODIFIERS_ACTIVE and the battle room is the current room.
bool arena_modifier_is_active(const engine::Value& id);
// Runs the "on_stat_push" effect of every active arena modifier. The modifiers and their
// activation come with the matchups; until then none is active, and nothing changes.
void arenamods_push_stats();

}  // namespace skirmada

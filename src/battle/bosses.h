#pragma once
// The boss fights a boss round draws from. The boss fight table comes with matchup generation;
// until then init_bosses defines none.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value BOSS_FIGHTS = engine::struct_create();
inline engine::Value BOSS_FIGHT_IDS = engine::array_create(0);

void init_bosses();

}  // namespace skirmada

#pragma once
// The round scoreboard's statistics: knock-outs, saves, kills, damage dealt, healing done,
// damage prevented and damage taken, each a record with its id and the text key of its name.
// Their icons, descriptions and the scoreboard itself come with the round scoreboard.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value SCOREBOARD_STAT_INFO = engine::struct_create();  // id -> statistic
inline engine::Value SCOREBOARD_STAT_IDS = engine::array_create(0);   // in registration order

void init_scoreboard_stats();

}  // namespace skirmada

#pragma once
// The progress toward each achievement: achievement id -> AchievementProgress {id, progress,
// complete}. Advancing it comes with the achievements; until then the profile keeps what it holds.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value ACHIEVEMENT_PROGRESS = engine::struct_create();

// Replaces ACHIEVEMENT_PROGRESS with a new empty struct, then keeps each entry of the stored
// record that is a struct and whose key names an achievement of ACHIEVEMENT_INFO, its progress
// set to the achievement's goal when complete and capped at the goal otherwise.
void achievement_progress_parse(const engine::Value& stored);

}  // namespace skirmada

#pragma once
// The progress toward each achievement: achievement id -> AchievementProgress {id, progress,
// complete}. Advancing it comes with the achievements; until then the profile keeps what it holds.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value ACHIEVEMENT_PROGRESS = engine::struct_create();
// The ids of the registered achievements, in registry order.
inline engine::Value ACHIEVEMENT_IDS = engine::array_create(0);

// The achievement's definition (its entry of ACHIEVEMENT_INFO, or a new record), whose `goal` is
// the progress needed (1 when the definition gives none).
engine::Value achievement_get(const engine::Value& id);
// The local progress record of the achievement, made {id, progress 0, complete false} and stored
// in ACHIEVEMENT_PROGRESS when there is none.
engine::Value achievement_progress_get(const engine::Value& id);

// Replaces ACHIEVEMENT_PROGRESS with a new empty struct, then keeps each entry of the stored
// record that is a struct and whose key names an achievement of ACHIEVEMENT_INFO, its progress
// set to the achievement's goal when complete and capped at the goal otherwise.
void achievement_progress_parse(const engine::Value& stored);

}  // namespace skirmada

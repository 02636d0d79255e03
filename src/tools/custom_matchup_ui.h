#pragma once
// The custom matchup editor's frames that other screens place.

#include "engine/core/value.h"

namespace skirmada {

// The editor's enemy icon: a square frame of size by size pixels (90 when undefined) showing
// the enemy type's icon.
engine::Value custom_matchup_ui_enemy_frame(const engine::Value& enemy_id,
                                            const engine::Value& size = engine::undefined);

}  // namespace skirmada

#pragma once
// The targeting panel shown above the battle hotbar while a consumable is aimed: the
// consumable's icon and name, its instruction (re-read while shown) and the frame the consumable
// attaches of its own.

#include "engine/core/value.h"

namespace skirmada {

// Builds the panel "consumable_targeting_frame" for the consumable (any earlier one removed
// first), with the consumable's `targeting_attachment_frame` among its attachments, and attaches
// it to the battle interface "combat_ui" (left a frame of its own while the battle interface is
// not there).
void consumable_targeting_frame_spawn(const engine::Value& consumable_id);
// Removes the panel and its attachments, when there is one.
void consumable_targeting_frame_despawn();

}  // namespace skirmada

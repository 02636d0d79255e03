#pragma once
// Displacement under constant acceleration over frames that last longer than one step.

#include "engine/core/value.h"

namespace skirmada {

// The extra displacement a constant acceleration (units per second squared) adds over a frame of
// dt seconds beyond what per-step movement at the game speed gives:
// (acceleration / fps / 2) * max(fps * dt - 1, 0) * dt, with fps = game_get_speed(gamespeed_fps)
// read at every call. With one argument dt is the engine's delta_time in seconds; a second
// argument is used as given (undefined raises the engine's arithmetic error). A frame no longer
// than one step gives 0.
engine::Value accel_frame_movement_modifier(const engine::Value& acceleration);
engine::Value accel_frame_movement_modifier(const engine::Value& acceleration,
                                            const engine::Value& seconds);

// modifier limited by the speed still allowed: (maximum - speed) * factor clamped to
// [-|modifier|, |modifier|]. A modifier of 0 (within the engine's tolerance) comes back as it is.
engine::Value accel_get_pos_modifier_capped(const engine::Value& modifier,
                                            const engine::Value& speed,
                                            const engine::Value& maximum,
                                            const engine::Value& factor);

}  // namespace skirmada

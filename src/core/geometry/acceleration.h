#pragma once
// Distances under constant acceleration.

#include "engine/core/value.h"

namespace skirmada {

// The distance covered while the speed changes from start to end under the acceleration:
// (end^2 - start^2) / (2 * acceleration). Fails the assertion "Acceleration is going the wrong
// way." unless sign(end - start) equals sign(acceleration) exactly; an unchanged speed with an
// acceleration of 0 passes and gives NaN.
engine::Value acceleration_get_distance_traveled(const engine::Value& start,
                                                 const engine::Value& end,
                                                 const engine::Value& acceleration);

}  // namespace skirmada

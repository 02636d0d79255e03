#pragma once
// Spatial questions about instances by their origins (x, y): distances are Euclidean as
// point_distance gives them, directions in degrees as point_direction gives them. A target is
// anything `with` accepts; deactivated instances are never found. Among equally near instances
// the first one visited wins.

#include "engine/core/value.h"

namespace skirmada {

// The instance of the target strictly nearer to the point than max_distance and nearest of all,
// or -4 (no instance). With exclude_self the calling instance is never the answer. Without a
// maximum (undefined) nothing qualifies.
engine::Value closest_instance(const engine::Value& x, const engine::Value& y,
                               const engine::Value& target, const engine::Value& max_distance,
                               const engine::Value& exclude_self = engine::undefined);
// The nearest instance of the target, other than the calling instance and less than 50000 away,
// whose bearing from the caller lies within half_width degrees of the direction (the edge
// included, wrapping at 360), or -4.
engine::Value nearest_instance_in_direction(const engine::Value& direction,
                                            const engine::Value& half_width,
                                            const engine::Value& target);
// From the first value's x, y to the second's: instances, or anything else with x and y.
double distance_between(const engine::Value& a, const engine::Value& b);
double direction_to(const engine::Value& a, const engine::Value& b);

}  // namespace skirmada

#pragma once
// How the beams between two fighters lay their artwork from one screen point to another: the
// artwork lies along its x axis from its origin, is drawn at the first point, turned toward the
// second and stretched to their distance over the artwork's base length (never below a minimum,
// so two ends at one point give a stub).

#include <algorithm>

#include "engine/core/compare.h"
#include "engine/core/math.h"

namespace skirmada {

struct BeamStretch {
  double x = 0, y = 0;  // the first point, where the artwork's origin goes
  double distance = 0;
  double angle = 0;   // degrees from the first point to the second
  double xscale = 0;  // distance / base length, at least the minimum
  // The width the static beams and discharges give this stretch: the x-scale held to 0.8..1.
  double electric_width() const { return std::clamp(xscale, 0.8, 1.0); }
};

inline BeamStretch beam_stretch(double x1, double y1, double x2, double y2, double base_length,
                                double min_xscale) {
  BeamStretch s;
  s.x = x1;
  s.y = y1;
  s.distance = engine::point_distance(x1, y1, x2, y2);
  s.angle = engine::point_direction(x1, y1, x2, y2);
  s.xscale = std::max(min_xscale, s.distance / base_length);
  return s;
}

// Copies one end of a beam: its ground point and the lift above it at which the beam meets it.
inline void beam_copy_end(double ground_x, double ground_y, double lift, double& x, double& y,
                          double& z) {
  x = ground_x;
  y = ground_y;
  z = lift;
}

// The fade of a beam that narrows out: while despawning, the timer advances by the step; true
// once the fade is over.
inline bool beam_fade_over(bool despawning, double& despawn_timer, double despawn_maxtime,
                           double step) {
  if (!despawning) return false;
  despawn_timer += step;
  return engine::real_ge(despawn_timer, despawn_maxtime);
}

}  // namespace skirmada

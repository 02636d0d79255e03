/*
 * Turns progress through an effect's life into a scale, testing growth before shrinking, so growth
 * wins where the two spans overlap.
 */
#include "src/graphics/scalepop.h"

#include <algorithm>

#include "src/graphics/easing_sf.h"

namespace skirmada {

double scalepop(double progress, double grow, double shrink, double start, double end,
                double (*easing)(double, double, double)) {
  const double p = std::clamp(progress, 0.0, 1.0);
  if (!easing) easing = &ease_out_elastic_sf;
  // A grow of 0 never reaches this division, since p is at least 0.
  if (p < grow) return easing(start, end, p / grow);
  if (p >= 1 - shrink) return end + (0 - end) * ((p - (1 - shrink)) / shrink);
  return end;
}

}  // namespace skirmada

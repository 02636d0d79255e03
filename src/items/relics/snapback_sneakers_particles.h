#pragma once
// The Snapback Sneakers' trail: shrinking particles every 40 units along the line from a landing
// point back to the throw origin, red turning yellow, small and low at the landing end, larger
// and at half the current fighter's height at the origin end. A trail of length 0 is one
// particle at the point.

namespace skirmada {

void eff_snapback_sneakers_spawn_particles(double x1, double y1, double x2, double y2);

}  // namespace skirmada

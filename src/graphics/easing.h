#pragma once
// Frame-rate-aware smoothing.

namespace skirmada {

// Moves from a toward b by an amount meant per sixtieth of a second, rescaled to the UI clock's
// last frame time: an amount of 1 or more gives b; otherwise lerp(a, b, min(1, 60 (1 - (1 -
// amount)^dt))) with dt the seconds_delta of TRELLANEFRAMES.
double lerp_realtime(double a, double b, double amount);

}  // namespace skirmada

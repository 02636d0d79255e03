/*
 * Computes animation values in two ways. The smoothing functions move a value by a share of the
 * remaining gap and are called again each frame with the latest value, while the curves and
 * sine_wiggle work out a position directly from a time. Nothing is stored here, so the caller
 * keeps the current value, or the start and elapsed time.
 */
#include "src/graphics/easing.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/world/game.h"
#include "src/core/time/ql_delta_time.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

namespace {

// Sets how far the back curves overshoot: with this value ease_in_back dips about 10 % of the
// change below start, near u = 0.42.
constexpr double kBack = 1.70158;
// This is 2.75 squared, so the first bounce parabola reaches exactly 1 at u = 1 / 2.75.
constexpr double kBounce = 7.5625;

// The engine's comparisons, within its tolerance.
bool at_least(double a, double b) { return Value(a) >= Value(b); }
bool below(double a, double b) { return Value(a) < Value(b); }
bool equal(double a, double b) { return Value(a) == Value(b); }

}  // namespace

double lerp_realtime(double a, double b, double amount) {
  // Without this exit a dt of 0 would give a instead of b, and an amount above 1 would raise a
  // negative number to a fractional power.
  if (at_least(amount, 1)) return b;
  const double dt = TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0;
  // For dt = 1/60 an amount of 0.2 gives about 0.22, but 0.9 gives about 2.26; the cap keeps the
  // result from passing b.
  const double f = std::min(1.0, 60 * (1 - power(1 - amount, dt)));
  return lerp(a, b, f);
}

double lerp_realtime_with_snap(double a, double b, double amount, const Value& snap_distance) {
  // A factor below 1 always leaves part of the gap, so the snap is what ends the approach.
  if (Value(std::fabs(a - b)) <= snap_distance) return b;
  return lerp_realtime(a, b, amount);
}

double tween(double current, double target, double amount) {
  // delta_time is in microseconds, so at 30 frames a second scaled is about the amount itself, and
  // at 60 about half of it.
  const double scaled = amount * 30 * delta_time() / 1000000;
  const double diff = target - current;
  // After a long frame scaled may exceed 1: a gap of 10 with scaled 1.5 would step 15, and the
  // clamp makes it 10, landing on the target.
  return engine::clamp(diff * scaled, -std::fabs(diff), std::fabs(diff));
}

double sine_wiggle(double centre, double amplitude, double phase, double angular_speed) {
  return centre + amplitude * std::sin(real(GAME_SECONDS_PASSED) * angular_speed + phase);
}

double ease_in_quad(double time, double start, double change, double duration) {
  // Guards the division below; the other curves open with the same test.
  if (duration == 0) return start + change;
  const double u = time / duration;
  return change * u * u + start;
}

double ease_in_cubic(double time, double start, double change, double duration) {
  if (duration == 0) return start + change;
  return change * power(time / duration, 3) + start;
}

double ease_in_back(double time, double start, double change, double duration) {
  if (duration == 0) return start + change;
  const double u = time / duration;
  return change * u * u * ((kBack + 1) * u - kBack) + start;
}

double ease_out_quadratic(double time, double start, double change, double duration) {
  if (duration == 0) return start + change;
  const double u = time / duration;
  // Mirrors ease_in_quad: from 10 with a change of 20, halfway gives 25 here and 15 there.
  return -change * u * (u - 2) + start;
}

double ease_out_cubic(double time, double start, double change, double duration) {
  if (duration == 0) return start + change;
  return change * (power(time / duration - 1, 3) + 1) + start;
}

double ease_inout_cubic(double time, double start, double change, double duration) {
  if (duration == 0) return start + change;
  // v runs from 0 to 2 over the duration; the two halves meet at v = 1, where both give half the
  // change.
  const double v = time / (duration * 0.5);
  if (below(v, 1)) return change * 0.5 * power(v, 3) + start;
  return change * 0.5 * (power(v - 2, 3) + 2) + start;
}

double ease_out_back(double time, double start, double change, double duration) {
  if (duration == 0) return start + change;
  const double w = time / duration - 1;
  return change * (w * w * ((kBack + 1) * w + kBack) + 1) + start;
}

double ease_out_elastic(double time, double start, double change, double duration) {
  // A change of 0 has to leave here, because change / change below would be 0 / 0.
  if (equal(time, 0) || equal(change, 0)) return start;
  if (at_least(time, duration) || duration == 0) return start + change;
  const double u = time / duration;
  const double p = 0.3 * duration;
  // The shift p / 4, which the engine's form reaches as p * 0.25 for a falling curve and as
  // p / (2 pi) * arcsin(change / change) for a rising one.
  const double s = change < 0 ? p * 0.25 : p / (2 * pi) * std::asin(change / change);
  // Just after time 0 the sine is near -1, so its term cancels the change and the curve leaves
  // from start; the power of 2 then damps the swings around the finish.
  return change * power(2, -10 * u) * std::sin((u * duration - s) * (2 * pi) / p) + change + start;
}

double ease_out_bounce(double time, double start, double change, double duration) {
  if (duration == 0) return start + change;
  const double u = time / duration;
  // Four parabolas of equal steepness, tested in rising order since each test relies on the
  // earlier ones failing. The later three bottom out at 1 - 1/4, 1 - 1/16 and 1 - 1/64 of the
  // change and meet their neighbours at 1.
  if (below(u, 1 / 2.75)) return change * (kBounce * u * u) + start;
  if (below(u, 2 / 2.75)) {
    const double w = u - 1.5 / 2.75;
    return change * (kBounce * w * w + 0.75) + start;
  }
  if (below(u, 2.5 / 2.75)) {
    const double w = u - 2.25 / 2.75;
    return change * (kBounce * w * w + 0.9375) + start;
  }
  const double w = u - 2.625 / 2.75;
  return change * (kBounce * w * w + 0.984375) + start;
}

}  // namespace skirmada

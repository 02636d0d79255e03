/*
 * Evaluates easing curves from a progress value, with no clock and no stored state. The chain
 * functions scan an array of finish and progress pairs from its end, pick one movement and pass it
 * to a single curve call. Both overloads share that choice and differ only in whether the curve is
 * an engine value or a plain function pointer.
 */
#include "src/graphics/easing_sf.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "src/core/geometry/number_helpers.h"
#include "src/core/log/assertions.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kBack = 1.70158;

double clamped(double progress) { return engine::clamp(progress, 0, 1); }

// The segment of the chain that decides: the index of its progress entry, or -1 when no
// segment has begun.
int64_t deciding_segment(const Value& chain) {
  const double length = is_array(chain) ? array_length(chain) : 0;
  // The scan starts at the last entry and takes it for a progress, which holds only when the
  // entries come in pairs.
  assert(number_is_even(length));
  // Going backwards lets the latest movement that has begun win. Four entries are read at 3, then
  // 1; an empty chain starts at -1 and skips the loop.
  for (int64_t i = static_cast<int64_t>(length) - 1; i >= 0; i -= 2) {
    if (chain.at(i) > Value(0)) return i;
  }
  return -1;
}

Value segment_start(const Value& chain, int64_t i, double start) {
  // The previous finish lies three entries before this progress: for i = 3 it is entry 0, while i
  // = 1 has no predecessor.
  return i >= 3 ? chain.at(i - 3) : Value(start);
}

}  // namespace

double ease_in_quad_sf(double start, double finish, double progress) {
  return (finish - start) * power(clamped(progress), 2) + start;
}

double ease_in_cubic_sf(double start, double finish, double progress) {
  return (finish - start) * power(clamped(progress), 3) + start;
}

double ease_out_cubic_sf(double start, double finish, double progress) {
  return (finish - start) * (power(clamped(progress) - 1, 3) + 1) + start;
}

double ease_in_back_sf(double start, double finish, double progress) {
  const double p = clamped(progress);
  return (finish - start) * p * p * ((kBack + 1) * p - kBack) + start;
}

double ease_out_back_sf(double start, double finish, double progress) {
  const double w = clamped(progress) - 1;
  return (finish - start) * (w * w * ((kBack + 1) * w + kBack) + 1) + start;
}

double ease_out_elastic_sf(double start, double finish, double progress) {
  const double p = clamped(progress);
  const double change = finish - start;
  // Leaves before change / change can become 0 / 0.
  if (Value(change) == Value(0)) return start;
  const double q = 0.3;
  // The shift q / 4, which the engine's form reaches as q * 0.25 for a falling curve and as
  // q / (2 pi) * arcsin(change / change) for a rising one.
  const double r = change < 0 ? q * 0.25 : q / (2 * pi) * std::asin(change / change);
  return change * power(2, -10 * p) * std::sin((p - r) * (2 * pi) / q) + change + start;
}

double ease_bounce_sf(double start, double height, double progress) {
  return start + height * std::fabs(std::sin(progress * pi));
}

double ease_sinewave_sf(double start, double amplitude, double progress) {
  return start + amplitude * std::sin(progress * 2 * pi);
}

double ease_chain_sf(const Value& curve, double start, const Value& chain) {
  const int64_t i = deciding_segment(chain);
  if (i < 0) return start;
  // From start 0 the chain [100, 1, 40, 0.5] picks i = 3 and calls curve(100, 40, 0.5), which is
  // 85 with ease_in_quad_sf. Earlier progress is ignored, so the value jumps if a movement begins
  // before the one ahead of it has finished.
  return real(curve(segment_start(chain, i, start), chain.at(i - 1), chain.at(i)));
}

double ease_chain_sf(double (*curve)(double, double, double), double start, const Value& chain) {
  const int64_t i = deciding_segment(chain);
  if (i < 0) return start;
  return curve(real(segment_start(chain, i, start)), real(chain.at(i - 1)), real(chain.at(i)));
}

}  // namespace skirmada

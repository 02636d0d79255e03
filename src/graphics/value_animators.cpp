/*
 * Computes animated numbers at the moment they are read: nothing here ticks, and get works out its
 * result from the engine timer. An easing_real stores the time of its last play and hands the
 * elapsed share to its curve, while a wave_real needs just the current time and its offset. The
 * constructors that take arguments bind the callable fields to the instance; the default
 * constructors leave them unbound.
 */
#include "src/graphics/value_animators.h"

#include <cmath>

#include "engine/core/date.h"
#include "engine/core/method.h"

namespace skirmada {

using namespace engine;

namespace {

// get_timer counts microseconds, so 3000000 becomes 3.
double timer_seconds() { return get_timer() / 1000000; }

}  // namespace

Value easing_curve_value(double (*curve)(double, double, double)) {
  // The function pointer is captured by value, so the callable does not depend on the scope that
  // made it. It needs three arguments, in the order in which get_impl passes them.
  return function_value(
      [curve](const Value&, Args a) { return Value(curve(real(a[0]), real(a[1]), real(a[2]))); });
}

const StructType& easing_real::type_info() {
  static const StructType t(
      "easing_real", nullptr,
      {ENGINE_FIELD(easing_real, start_value), ENGINE_FIELD(easing_real, end_value),
       ENGINE_FIELD(easing_real, max_time), ENGINE_FIELD(easing_real, easing_function),
       ENGINE_FIELD(easing_real, value), ENGINE_FIELD(easing_real, playing),
       ENGINE_FIELD(easing_real, start_time), ENGINE_FIELD(easing_real, play),
       ENGINE_FIELD(easing_real, get)},
      struct_factory<easing_real>);
  return t;
}

easing_real::easing_real(const Value& start, const Value& end, const Value& seconds,
                         const Value& curve, const Value& playing_in)
    : easing_real() {
  start_value = start;
  end_value = end;
  max_time = seconds;
  easing_function = curve;
  const bool plays = playing_in.is_undefined() || static_cast<bool>(playing_in);
  // This matters to code that reads the field directly before the first get, since get_impl
  // overwrites it in both of its branches.
  value = plays ? start : end;
  playing = false;
  start_time = 0;
  play = bind_method<&easing_real::play_impl>(this);
  get = bind_method<&easing_real::get_impl>(this);
  if (plays) play_impl({});
}

Value easing_real::play_impl(Args args) {
  // The end comes first, so play(10) changes the target and keeps the start, and an undefined
  // first argument lets the start alone change. A replay begins at start_value again, not at the
  // value last read.
  if (!args.empty() && !args[0].is_undefined()) end_value = args[0];
  if (args.size() > 1 && !args[1].is_undefined()) start_value = args[1];
  playing = true;
  start_time = timer_seconds();
  return undefined;
}

Value easing_real::get_impl(Args) {
  if (static_cast<bool>(playing)) {
    const Value elapsed = Value(timer_seconds()) - start_time;
    const Value progress = elapsed / max_time;
    value = easing_function(start_value, end_value, progress);
    // Only a read can end the run, and that last read still returns the curve's result; the reads
    // after it return end_value. With a max_time of 2 and a read at 3 seconds, the curve gets a
    // progress of 1.5, as the share is not clamped here.
    if (elapsed >= max_time) playing = false;
  } else {
    value = end_value;
  }
  return value;
}

const StructType& wave_real::type_info() {
  static const StructType t(
      "wave_real", nullptr,
      {ENGINE_FIELD(wave_real, base_value), ENGINE_FIELD(wave_real, variation),
       ENGINE_FIELD(wave_real, speed), ENGINE_FIELD(wave_real, time_offset),
       ENGINE_FIELD(wave_real, playing), ENGINE_FIELD(wave_real, get)},
      struct_factory<wave_real>);
  return t;
}

wave_real::wave_real(const Value& base, const Value& amplitude, const Value& speed_in,
                     const Value& offset)
    : wave_real() {
  base_value = base;
  variation = amplitude;
  speed = speed_in.is_undefined() ? Value(1) : speed_in;
  time_offset = offset.is_undefined() ? Value(0) : offset;
  playing = true;
  get = bind_method<&wave_real::get_impl>(this);
}

Value wave_real::get_impl(Args) {
  // The phase comes from the engine timer and not from the moment of construction, so two waves of
  // equal speed and offset move together. A base of 10 with a variation of 2 swings between 8 and
  // 12.
  return Value(real(base_value) +
               real(variation) * std::sin(timer_seconds() * real(speed) + real(time_offset)));
}

}  // namespace skirmada

#pragma once
// Animated numbers read on demand, timed on the engine's timer (real time, not slowed): an eased
// value running a start-finish curve from a start to an end over a number of seconds, and a wave
// around a base value.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// A start-finish curve (start, end, progress) as a callable value.
engine::Value easing_curve_value(double (*curve)(double, double, double));

class easing_real : public engine::Struct {
 public:
  engine::Value start_value, end_value, max_time, easing_function, value, playing = false,
                                                                          start_time = 0, play, get;
  static const engine::StructType& type_info();
  easing_real() : Struct(type_info()) {}
  // Plays from now unless playing is false (undefined counts as true); then it reports the end
  // value and calls no curve until play.
  easing_real(const engine::Value& start, const engine::Value& end, const engine::Value& seconds,
              const engine::Value& curve, const engine::Value& playing_in = engine::undefined);
  // play(end = end_value, start = start_value): (re)starts from the current time.
  engine::Value play_impl(engine::Args args);
  // The curve at the elapsed share of max_time while playing (the read at or past the end
  // stops it), else the end value.
  engine::Value get_impl(engine::Args args);
};

class wave_real : public engine::Struct {
 public:
  engine::Value base_value, variation, speed = 1, time_offset = 0, playing = true, get;
  static const engine::StructType& type_info();
  wave_real() : Struct(type_info()) {}
  // speed in radians a second (1), time_offset in radians (0); undefined takes the default.
  wave_real(const engine::Value& base, const engine::Value& amplitude,
            const engine::Value& speed_in = engine::undefined,
            const engine::Value& offset = engine::undefined);
  // base_value + variation x sin(timer seconds x speed + time_offset).
  engine::Value get_impl(engine::Args args);
};

}  // namespace skirmada

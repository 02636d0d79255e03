#pragma once
// TrellaneEasingRealAnimator: eases one number from a start value to an end value over a
// duration, along one of the nine curves of the animator types, on the UI clock (the
// registry's total_seconds). It keeps no clock of its own: get works out the elapsed time.
//
// Idle (playing false), get answers end_value. play starts a run from the current clock time
// (and plays the animator's sound); while it runs, get answers the curve at elapsed / max_time
// and ends the run once elapsed reaches max_time within the engine's tolerance; that get still
// answers the curve (at or just past progress 1). A duration of 0 or less answers the end value
// and ends the run at once. stop ends a run and takes the end value.

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/ui/renderers/trellane_animator_parse.h"

namespace skirmada {

class TrellaneEasingRealAnimator : public engine::Struct {
 public:
  engine::Value id;
  engine::Value fields;
  engine::Value start_value;
  engine::Value end_value;
  engine::Value seconds;  // a number, or a method returning one (called with undefined)
  engine::Value sound;
  engine::Value play_immediately;
  engine::Value type;
  engine::Value max_time;  // the duration of the current run
  engine::Value value;     // the last value worked out
  engine::Value playing;
  engine::Value start_time;       // clock time at which the current run began
  engine::Value easing_function;  // the curve, as a function of (start, end, progress)
  engine::Value play, get, stop;  // methods bound to the animator: _play, _get, _stop

  // Keys with their defaults (a missing key and an undefined one alike): start_value and
  // end_value must be numbers ("Expected real, got"), sound and type strings ("Was not a
  // string"), play_immediately a boolean or number ("Expected boolish, got"), and the resolved
  // seconds a number. An unknown type falls back to "ease_out_elastic". With play_immediately the
  // animator starts playing at once (sound included).
  explicit TrellaneEasingRealAnimator(const engine::Value& definition = engine::undefined);
  static const engine::StructType& type_info();

  // Starts a run: to `end` from `start`, each the animator's own when undefined, which they
  // then become; max_time is resolved anew from seconds. value keeps its old number until the
  // next get.
  void _play(const engine::Value& end = engine::undefined,
             const engine::Value& start = engine::undefined);
  engine::Value _get();
  void _stop();

 private:
  TrellaneEasingCurve curve_ = nullptr;
};

// A new empty array, for a visual's list of animators.
engine::Value array_create_trellane_easing_real_animator();

}  // namespace skirmada

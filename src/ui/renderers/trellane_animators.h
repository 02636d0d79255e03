#pragma once
// Animators: eased values that a frame's visual applies to its scale and offset while they
// play, timed on the UI clock (total_seconds of TRELLANEFRAMES).
//
// An animator definition names its easing `type` (one of nine), the visual `fields` it drives
// ("xscale", "yscale", "xoffset", "yoffset"; "scale" and "offset" stand for both of a kind;
// absent: both scales), its `start_value` (0) and `end_value` (1), its duration `seconds` (0.5,
// a number or a method called with undefined at each start), an optional `id` by which the
// visual plays and stops it, and `play_immediately` (false).

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TrellaneEasingRealAnimator : public engine::Struct {
 public:
  engine::Value id;
  engine::Value fields;
  engine::Value start_value = 0.0;
  engine::Value end_value = 1.0;
  engine::Value seconds = 0.5;
  engine::Value play_immediately = false;
  engine::Value type = "ease_out_elastic";
  engine::Value max_time = 0.5;
  engine::Value value = 1.0;
  engine::Value playing = false;
  engine::Value start_time = 0.0;

  explicit TrellaneEasingRealAnimator(const engine::Value& definition = engine::undefined);
  static const engine::StructType& type_info();

  // Starts a run from start (default start_value) to end (default end_value) now, with the
  // duration seconds gives now; the values given become the animator's own.
  void play(const engine::Value& end = engine::undefined,
            const engine::Value& start = engine::undefined);
  // While playing, the curve at the elapsed part of the run, ending the run once the duration
  // has passed (a duration of 0 or less ends it at once on the end value); otherwise end_value.
  double get();
  // Ends the run on the end value.
  void stop();

 private:
  double (*easing_)(double start, double finish, double progress) = nullptr;
};

// A new animator of the definition, whose type must be one of "ease_out_elastic",
// "ease_in_cubic", "ease_out_cubic", "ease_linear", "ease_in_back", "ease_bounce",
// "ease_out_back", "ease_in_quad", "ease_sinewave"; any other type ends the game ("Unrecognized
// animator type: " and the type).
engine::Value _tl_animator_parse(const engine::Value& definition);
// The definition's field names, "scale" and "offset" expanded, each once in order.
engine::Value _tl_animator_parse_fields(const engine::Value& definition);
// A new empty array for animators.
engine::Value array_create_trellane_easing_real_animator();

}  // namespace skirmada

/*
 * Turns animator definitions into animators that work out their eased number on demand.
 * _tl_animator_parse checks the type against a table of curves and constructs the animator, which
 * takes its range, field list and curve from the definition. play() records the range, the
 * duration and the clock time of the start, and get() derives the value from the time passed since
 * then, so nothing has to tick between two calls. A run ends inside get() or stop().
 */
#include "src/ui/renderers/trellane_animators.h"

#include <string>
#include <string_view>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/call_if_method.h"
#include "src/graphics/easing_sf.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

namespace {

using Curve = double (*)(double, double, double);

double linear(double start, double finish, double progress) {
  return engine::lerp(start, finish, progress);
}

struct CurveName {
  std::string_view name;
  Curve curve;
};
constexpr CurveName kCurves[] = {
    {"ease_out_elastic", ease_out_elastic_sf}, {"ease_in_cubic", ease_in_cubic_sf},
    {"ease_out_cubic", ease_out_cubic_sf},     {"ease_linear", linear},
    {"ease_in_back", ease_in_back_sf},         {"ease_bounce", ease_bounce_sf},
    {"ease_out_back", ease_out_back_sf},       {"ease_in_quad", ease_in_quad_sf},
    {"ease_sinewave", ease_sinewave_sf}};

Curve curve_of(const Value& type) {
  // The string check comes first because str() is meant for strings: an undefined or numeric type
  // gives nullptr, just as an unknown name does.
  if (!type.is_string()) return nullptr;
  for (const CurveName& c : kCurves) {
    if (c.name == type.str()) return c.curve;
  }
  return nullptr;
}

Value setting(const Value& definition, const char* key, const Value& fallback) {
  if (!definition.is_struct_value()) return fallback;
  const Value v = definition[key];
  // A key that is present but undefined counts as missing. A definition that is no struct gives
  // the fallback for every key, which is what lets an animator be made with no argument.
  return v.is_undefined() ? fallback : v;
}

double ui_clock() { return TRELLANEFRAMES ? TRELLANEFRAMES->total_seconds.number() : 0; }

}  // namespace

const StructType& TrellaneEasingRealAnimator::type_info() {
  using T = TrellaneEasingRealAnimator;
  static const StructType t(
      "TrellaneEasingRealAnimator", nullptr,
      {ENGINE_FIELD(T, id), ENGINE_FIELD(T, fields), ENGINE_FIELD(T, start_value),
       ENGINE_FIELD(T, end_value), ENGINE_FIELD(T, seconds), ENGINE_FIELD(T, play_immediately),
       ENGINE_FIELD(T, type), ENGINE_FIELD(T, max_time), ENGINE_FIELD(T, value),
       ENGINE_FIELD(T, playing), ENGINE_FIELD(T, start_time)},
      struct_factory<T>);
  return t;
}

TrellaneEasingRealAnimator::TrellaneEasingRealAnimator(const Value& definition)
    : Struct(type_info()) {
  id = setting(definition, "id", Value());
  fields = _tl_animator_parse_fields(definition);
  start_value = setting(definition, "start_value", 0.0);
  end_value = setting(definition, "end_value", 1.0);
  seconds = setting(definition, "seconds", 0.5);
  play_immediately = setting(definition, "play_immediately", false);
  type = setting(definition, "type", "ease_out_elastic");
  max_time = call_if_method(seconds, Value());
  playing = static_cast<bool>(play_immediately);
  value = static_cast<bool>(playing) ? start_value : end_value;
  start_time = ui_clock();
  easing_ = curve_of(type);
  // Matters when the animator is constructed without _tl_animator_parse, which refuses unknown
  // types itself. The curve is chosen once here, so writing type afterwards does not change it.
  if (!easing_) easing_ = ease_out_elastic_sf;
  if (static_cast<bool>(playing)) play();
}

void TrellaneEasingRealAnimator::play(const Value& end, const Value& start) {
  // Both ends are copied before either field is written, as the arguments may refer to those very
  // fields. With start_value 0 and end_value 1, play(start_value, end_value) runs back from 1 to
  // 0; without the copies both fields would end up 0.
  const Value e = end.is_undefined() ? end_value : end;
  const Value s = start.is_undefined() ? start_value : start;
  max_time = call_if_method(seconds, Value());
  end_value = e;
  start_value = s;
  playing = true;
  start_time = ui_clock();
}

double TrellaneEasingRealAnimator::get() {
  if (static_cast<bool>(playing)) {
    const double elapsed = ui_clock() - start_time.number();
    const double duration = max_time.number();
    // Tested before the division below, which needs a duration above 0.
    if (duration <= 0) {
      value = end_value;
      playing = false;
    } else {
      // Progress is not capped at 1. With ease_linear from 0 to 1 over 0.5 seconds, a call at 0.6
      // seconds gives 1.2 and ends the run; the next call gives exactly 1.
      value = easing_(start_value.number(), end_value.number(), elapsed / duration);
      if (tl_detail::fge(elapsed, duration)) playing = false;
    }
  } else {
    // Read anew on each idle call, so a new end_value written between runs shows at once.
    value = end_value;
  }
  return value.number();
}

void TrellaneEasingRealAnimator::stop() {
  playing = false;
  value = end_value;
}

Value _tl_animator_parse(const Value& definition) {
  // The type is read without a default here, so a definition that leaves it out is refused rather
  // than given the constructor's "ease_out_elastic".
  const Value type = definition.is_struct_value() ? definition["type"] : Value();
  if (!curve_of(type)) show_error("Unrecognized animator type: " + string(type), true);
  return Value(make_ref<TrellaneEasingRealAnimator>(definition));
}

Value _tl_animator_parse_fields(const Value& definition) {
  const Value given = definition.is_struct_value() ? definition["fields"] : Value();
  if (given.is_undefined()) return array_of({"xscale", "yscale"});
  const Value names = to_array(given);
  const Value out = array_of({});
  for (double i = 0; i < array_length(names); ++i) {
    const Value name = array_get(names, i);
    if (name == Value("scale")) {
      array_push(out, "xscale");
      array_push(out, "yscale");
    } else if (name == Value("offset")) {
      array_push(out, "xoffset");
      array_push(out, "yoffset");
    } else {
      array_push(out, name);
    }
  }
  // Expansion can repeat a name: ["scale", "xscale"] becomes xscale, yscale, xscale, and this
  // leaves xscale, yscale.
  array_remove_duplicates(out);
  return out;
}

Value array_create_trellane_easing_real_animator() { return array_of({}); }

}  // namespace skirmada

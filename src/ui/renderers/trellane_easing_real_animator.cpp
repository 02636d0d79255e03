/*
 * Eases a number along a curve by comparing the UI clock with the time a run began. The
 * constructor checks the definition's values, picks the curve and binds _play, _get and _stop as
 * methods; _play opens a run, and each _get computes the value afresh and closes the run once its
 * time is up. The last result also stays in the value field, which changes only when _get or _stop
 * runs, not as time passes.
 */
#include "src/ui/renderers/trellane_easing_real_animator.h"

#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/data/call_if_method.h"
#include "src/core/data/paths.h"
#include "src/core/log/assertions.h"
#include "src/graphics/easing_sf.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

#define TEA_F(member) ENGINE_FIELD(TrellaneEasingRealAnimator, member)

const StructType& TrellaneEasingRealAnimator::type_info() {
  static const StructType t(
      "TrellaneEasingRealAnimator", nullptr,
      {TEA_F(id), TEA_F(fields), TEA_F(start_value), TEA_F(end_value), TEA_F(seconds), TEA_F(sound),
       TEA_F(play_immediately), TEA_F(type), TEA_F(max_time), TEA_F(value), TEA_F(playing),
       TEA_F(start_time), TEA_F(easing_function), TEA_F(play), TEA_F(get), TEA_F(stop)},
      struct_factory<TrellaneEasingRealAnimator>);
  return t;
}

#undef TEA_F

namespace {

double clock() { return TRELLANEFRAMES ? TRELLANEFRAMES->total_seconds.number() : 0; }

// The curve as a value: a function of (start, end, progress), one for each curve.
Value curve_value(TrellaneEasingCurve curve) {
  // One function value is kept for each curve and shared by the animators that use it. The list is
  // allocated and never freed, so its values are not destroyed during static destruction at exit.
  static auto* made = new std::vector<std::pair<TrellaneEasingCurve, Value>>();
  for (const auto& [fn, v] : *made) {
    if (fn == curve) return v;
  }
  made->emplace_back(
      curve, function_value([curve](const Value&, Args args) {
        return Value(curve(arg(args, 0).number(), arg(args, 1).number(), arg(args, 2).number()));
      }));
  return made->back().second;
}

}  // namespace

TrellaneEasingRealAnimator::TrellaneEasingRealAnimator(const Value& definition)
    : Struct(type_info()) {
  id = struct_get_safe(definition, "id");
  fields = _tl_animator_parse_fields(definition);
  start_value = assert_real(struct_get_safe(definition, "start_value", 0));
  end_value = assert_real(struct_get_safe(definition, "end_value", 1));
  seconds = struct_get_safe(definition, "seconds", 0.5);
  sound = assert_string(struct_get_safe(definition, "sound", ""));
  play_immediately = assert_boolish(struct_get_safe(definition, "play_immediately", false));
  type = assert_string(struct_get_safe(definition, "type", "ease_out_elastic"));
  max_time = assert_real(call_if_method(seconds, Value()));
  const bool at_once = static_cast<bool>(play_immediately);
  value = at_once ? start_value : end_value;
  playing = at_once;
  start_time = clock();
  curve_ = _tl_animator_curve(type);
  if (!curve_) curve_ = ease_out_elastic_sf;
  // Exposes the curve as a field; _get calls curve_ directly, so writing this field does not alter
  // the easing.
  easing_function = curve_value(curve_);
  set("play", bind_method<&TrellaneEasingRealAnimator::_play>(this));
  set("get", bind_method<&TrellaneEasingRealAnimator::_get>(this));
  set("stop", bind_method<&TrellaneEasingRealAnimator::_stop>(this));
  // Comes last because _play reads the range, seconds and sound set above. It also resolves
  // seconds again, so a method there is called twice when the animator plays at once.
  if (at_once) _play();
}

void TrellaneEasingRealAnimator::_play(const Value& end, const Value& start) {
  // Copied before the fields are overwritten, since an argument may refer to one of them, as when
  // a caller swaps start_value and end_value to run backwards.
  const Value to = end.is_undefined() ? end_value : end;
  const Value from = start.is_undefined() ? start_value : start;
  max_time = call_if_method(seconds, Value());
  end_value = to;
  start_value = from;
  playing = true;
  start_time = clock();
  // Resolved at each start, so a sound changed between runs is heard on the next one. An undefined
  // result starts the run silently.
  const Value s = call_if_method(sound, Value());
  if (!s.is_undefined()) sonavel_play(s);
}

Value TrellaneEasingRealAnimator::_get() {
  if (!static_cast<bool>(playing)) {
    value = end_value;
    return value;
  }
  // A run of no duration has nothing to ease: it is over at once, at its end. (A negative
  // duration is eased as any other: its progress is negative, and it is over at once too.)
  if (max_time.number() == 0) {
    value = end_value;
    playing = false;
    return value;
  }
  const double elapsed = clock() - start_time.number();
  // From 0 to 10 over 0.5 seconds on the linear curve, 0.2 seconds gives progress 0.4 and the
  // value 4.
  value = curve_(start_value.number(), end_value.number(), elapsed / max_time.number());
  // Tested after the value is computed, so the closing call still answers the curve and the exact
  // end value comes with the next one.
  if (Value(elapsed) >= max_time) playing = false;
  return value;
}

void TrellaneEasingRealAnimator::_stop() {
  playing = false;
  // Set here as well as in _get, so code that reads the value field directly sees the end value at
  // once.
  value = end_value;
}

Value array_create_trellane_easing_real_animator() { return array_of({}); }

}  // namespace skirmada

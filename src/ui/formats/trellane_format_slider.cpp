#include "src/ui/formats/trellane_format_slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "src/core/data/call_if_method.h"
#include "src/core/data/paths.h"
#include "src/core/geometry/fourpoints.h"
#include "src/core/geometry/number_helpers.h"
#include "src/core/geometry/point.h"
#include "src/core/log/assertions.h"
#include "src/graphics/sprite_drawing.h"
#include "src/graphics/sprite_functions.h"
#include "src/ui/core/trellane_event_names.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/formats/trellane_format_common.h"
#include "src/ui/trellane_cursor.h"

namespace skirmada {

using namespace engine;

namespace {

TrellaneSliderProperties* props_of(const Value& frame) {
  return format_properties<TrellaneSliderProperties>(frame);
}

Value nothing() {
  return function_value([](const Value&, Args) { return Value(); });
}

void call(const Value& f, const Value& v) {
  if (!f.is_undefined()) method_call(f, Args(&v, 1));
}

// The track's ends along the slide axis: the canvas inset by the handle's half extent.
struct Track {
  double start = 0, end = 0;
};

Track track_of(const Value& frame, const TrellaneSliderProperties& p) {
  const Value canvas = frame["visual"]["canvas"];
  const Value axis = canvas["bounds"][static_cast<int>(p.slide_dimension.number())];
  return {axis[0].number() + p.line_padding.number(), axis[1].number() - p.line_padding.number()};
}

// The refresh on value_update_event, run with the frame: skipped while a drag runs.
const Value& refresh_function() {
  static const Value f = function_create("_trellane_slider_refresh", [](const Value& self, Args) {
    if (auto* p = props_of(self)) {
      const Value keep(p);
      if (!static_cast<bool>(p->sliding) && !p->value_update.is_undefined()) {
        p->set_value(format_value_pull(p->value_update, self));
      }
    }
    return Value();
  });
  return f;
}

const Value& create_function() {
  static const Value f = function_create("_trellane_slider_create", [](const Value& self, Args) {
    if (auto* p = props_of(self)) {
      const Value keep(p);
      if (!p->value_update.is_undefined()) p->set_value(format_value_pull(p->value_update, self));
    }
    return Value();
  });
  return f;
}

const Value& click_function() {
  static const Value f =
      function_create("_trellane_slider_on_click", [](const Value& self, Args a) {
        if (auto* p = props_of(self)) {
          const Value keep(p);
          p->press(self, arg(a, 0));
        }
        return Value();
      });
  return f;
}

const Value& draw_function() {
  static const Value f = function_create("_trellane_slider_draw", [](const Value&, Args a) {
    const Value frame = arg(a, 0);
    if (auto* p = props_of(frame)) {
      const Value keep(p);
      p->draw(frame);
    }
    return Value();
  });
  return f;
}

}  // namespace

const StructType& TrellaneSliderProperties::type_info() {
  using P = TrellaneSliderProperties;
  static const StructType t("TrellaneSliderProperties", nullptr,
                            {ENGINE_FIELD(P, min_value),
                             ENGINE_FIELD(P, max_value),
                             ENGINE_FIELD(P, value),
                             ENGINE_FIELD(P, snap),
                             ENGINE_FIELD(P, interval),
                             ENGINE_FIELD(P, precision),
                             ENGINE_FIELD(P, doubling_percentage),
                             ENGINE_FIELD(P, value_update),
                             ENGINE_FIELD(P, value_update_event),
                             ENGINE_FIELD(P, sprite),
                             ENGINE_FIELD(P, sprite_color),
                             ENGINE_FIELD(P, sprite_subimage),
                             ENGINE_FIELD(P, sprite_scale),
                             ENGINE_FIELD(P, sprite_slide_scale_multiplier),
                             ENGINE_FIELD(P, line_sprite),
                             ENGINE_FIELD(P, line_rectangle),
                             ENGINE_FIELD(P, line_width),
                             ENGINE_FIELD(P, vertical),
                             ENGINE_FIELD(P, line_color),
                             ENGINE_FIELD(P, on_change),
                             ENGINE_FIELD(P, on_start),
                             ENGINE_FIELD(P, on_end),
                             ENGINE_FIELD(P, variables),
                             ENGINE_FIELD(P, slide_callback_id),
                             ENGINE_FIELD(P, sliding),
                             ENGINE_FIELD(P, trellane),
                             ENGINE_FIELD(P, cursor_snapshot),
                             ENGINE_FIELD(P, cursor_pos_variable),
                             ENGINE_FIELD(P, cursor_change_variable),
                             ENGINE_FIELD(P, line_padding),
                             ENGINE_FIELD(P, slide_dimension),
                             ENGINE_FIELD(P, range),
                             ENGINE_FIELD(P, _set_value),
                             ENGINE_FIELD(P, _get_proportion_from_value),
                             ENGINE_FIELD(P, proportion),
                             ENGINE_FIELD(P, _get_value_from_proportion),
                             ENGINE_FIELD(P, proportion_snapshot),
                             ENGINE_FIELD(P, hold_event_id),
                             ENGINE_FIELD(P, release_event_id)},
                            struct_factory<P>);
  return t;
}

TrellaneSliderProperties::TrellaneSliderProperties(const Value& format) : Struct(type_info()) {
  auto get = [&](const char* key, const Value& fallback) {
    return struct_get_safe(format, key, fallback);
  };
  min_value = assert_real(get("min_value", 0));
  max_value = assert_real(get("max_value", 1));
  value = assert_real(get("value", 1));
  snap = assert_boolish(get("snap", false));
  interval = get("interval", Value());
  precision = assert_real(get("precision", 1));
  doubling_percentage = assert_real(get("doubling_percentage", 0));
  value_update = get("value_update", Value());
  value_update_event = get("value_update_event", "step");
  sprite = get("sprite", asset_get_index("sp_ui_slider_handle"));
  sprite_color = get("sprite_color", 16777215);
  sprite_subimage = assert_real(get("sprite_subimage", 0));
  sprite_scale = assert_real(get("sprite_scale", 1));
  sprite_slide_scale_multiplier = get("sprite_slide_scale_multiplier", 1.1);
  line_sprite = get("line_sprite", Value());
  line_rectangle = get("line_rectangle", false);
  line_width = assert_real(get("line_width", 3));
  vertical = assert_boolish(get("vertical", false));
  line_color = get("line_color", 16777215);
  on_change = get("on_change", nothing());
  on_start = get("on_start", nothing());
  on_end = get("on_end", nothing());
  variables = get("variables", struct_create());

  const bool up = static_cast<bool>(vertical);
  slide_callback_id = "";
  sliding = false;
  cursor_pos_variable = up ? "y" : "x";
  cursor_change_variable = up ? "y_change" : "x_change";
  line_padding = 0.0;
  slide_dimension = up ? 1 : 0;
  range = max_value.number() - min_value.number();
  assert(range > Value(0), "Slider range must be > 0");

  _set_value = function_value([](const Value& self, Args a) {
    if (auto* p = struct_cast<TrellaneSliderProperties>(self)) p->set_value(arg(a, 0));
    return Value();
  });
  _get_proportion_from_value = function_value([](const Value& self, Args a) {
    const auto* p = struct_cast<TrellaneSliderProperties>(self);
    return p ? Value(p->proportion_of(arg(a, 0).number())) : Value();
  });
  proportion = proportion_of(value.number());
  _get_value_from_proportion = function_value([](const Value& self, Args a) {
    const auto* p = struct_cast<TrellaneSliderProperties>(self);
    return p ? p->value_of(arg(a, 0).number()) : Value();
  });
}

void TrellaneSliderProperties::bind_methods() {
  const Value self(this);
  for (Value* f : {&_set_value, &_get_proportion_from_value, &_get_value_from_proportion}) {
    if (!f->is_method() || !method_get_self(*f).same(self)) *f = method(self, *f);
  }
}

void TrellaneSliderProperties::set_value(const Value& v) {
  value = v;
  proportion = proportion_of(value.number());
}

double TrellaneSliderProperties::proportion_of(double v) const {
  return std::clamp((v - min_value.number()) / range.number(), 0.0, 1.0);
}

Value TrellaneSliderProperties::value_of(double p) const {
  Value v(min_value.number() + (max_value.number() - min_value.number()) * p);
  if (!interval.is_undefined()) v = round_to_nearest(v, interval);
  return v;
}

void TrellaneSliderProperties::press(const Value& frame, const Value& cursor_value) {
  if (static_cast<bool>(sliding)) return;
  auto* cursor = struct_cast<TrellaneCursor>(cursor_value);
  if (!cursor) return;
  sliding = true;
  trellane = frame;
  cursor_snapshot = cursor->snapshot();
  proportion_snapshot = proportion;
  slide_callback_id = string(frame["id"]) + "_slide";
  hold_event_id = tl_event_cursor_hold(cursor->player_id, cursor->touch_id);
  release_event_id = tl_event_cursor_release(cursor->player_id, cursor->touch_id);
  const Value self(this);
  tl_callback_register(frame["id"], hold_event_id, slide_callback_id,
                       method(self, [](const Value& s, Args a) {
                         if (auto* p = struct_cast<TrellaneSliderProperties>(s))
                           p->slide(arg(a, 0));
                         return Value();
                       }));
  tl_callback_register(frame["id"], release_event_id, slide_callback_id,
                       method(self, [](const Value& s, Args) {
                         if (auto* p = struct_cast<TrellaneSliderProperties>(s)) p->slide_end();
                         return Value();
                       }));
  call(on_start, value);
}

void TrellaneSliderProperties::slide(const Value& cursor) {
  const Value keep(this);
  if (!cursor.is_struct_value() || !trellane.is_struct_value()) return;
  const bool snapping = static_cast<bool>(snap);
  const bool up = static_cast<bool>(vertical);
  const std::string pos_key = string(cursor_pos_variable);
  const Value change = cursor[string(cursor_change_variable)];
  if (change == Value(0) && !snapping) return;
  const Track t = track_of(trellane, *this);
  const double length = std::fabs(t.end - t.start);
  const double pos = cursor[pos_key].number();
  double p = 0;
  if (!snapping) {
    const double anchor = cursor_snapshot[pos_key].number();
    const double delta = (pos - anchor) / precision.number();
    double move = delta / length;
    if (up) move = -move;
    if (!(doubling_percentage == Value(0))) {
      move *= 1 + std::fabs(move) / doubling_percentage.number();
    }
    p = std::clamp(proportion_snapshot.number() + move, 0.0, 1.0);
  } else {
    p = up ? std::clamp((t.end - pos) / length, 0.0, 1.0)
           : std::clamp((pos - t.start) / length, 0.0, 1.0);
  }
  const Value v = value_of(p);
  if (!(v == value)) {
    set_value(v);
    call(on_change, value);
  }
  if (snapping) return;
  const double at = proportion.number();
  const bool past_low = up ? (pos >= t.end && at <= 0) : (pos <= t.start && at <= 0);
  const bool past_high = up ? (pos <= t.start && at >= 1) : (pos >= t.end && at >= 1);
  if (past_low || past_high) {
    proportion_snapshot = proportion;
    cursor_snapshot.set(up ? "y" : "x",
                        std::clamp(pos, std::min(t.start, t.end), std::max(t.start, t.end)));
  }
}

void TrellaneSliderProperties::slide_end() {
  const Value keep(this);
  call(on_end, value);
  tl_callback_purge_ext(release_event_id, slide_callback_id);
  tl_callback_purge_ext(hold_event_id, slide_callback_id);
  cursor_snapshot = Value();
  sliding = false;
}

void TrellaneSliderProperties::draw(const Value& frame) {
  const Value canvas = frame["visual"]["canvas"];
  if (!canvas.is_struct_value()) return;
  const Value self(this);
  const Value handle = call_if_method(sprite, self);
  const Value track_colour = call_if_method(line_color, frame);
  const double handle_colour = call_if_method(sprite_color, frame).number();
  const double width = canvas["width"].number(), height = canvas["height"].number();
  const double s = sprite_scale.number() * sprite_get_scale(handle, std::min(width, height));
  const bool up = static_cast<bool>(vertical);
  line_padding = 0.5 * s * (up ? sprite_get_height(handle) : sprite_get_width(handle));
  const Track t = track_of(frame, *this);
  const double at = proportion.number();
  const double along = up ? t.end + (t.start - t.end) * at : t.start + (t.end - t.start) * at;
  const double hx = up ? canvas["xcenter"].number() : along;
  const double hy = up ? along : canvas["ycenter"].number();
  if (static_cast<bool>(line_rectangle)) {
    const Value grid = fourpoints(track_colour);
    const double left = up ? canvas["left"].number() : t.start;
    const double right = up ? canvas["right"].number() : t.end;
    const double top = up ? t.start : canvas["top"].number();
    const double bottom = up ? t.end - 1 : canvas["bottom"].number() - 1;
    draw_rectangle_color(left, top, right, bottom, grid[0][0].number(), grid[0][1].number(),
                         grid[1][0].number(), grid[1][1].number(), false);
  } else if (!line_sprite.is_undefined()) {
    const double w = up ? width : t.end - t.start;
    const double h = up ? t.end - t.start : height;
    draw_sprite_centered_ext(line_sprite, 0, canvas["xcenter"].number(), canvas["ycenter"].number(),
                             w / sprite_get_width(line_sprite), h / sprite_get_height(line_sprite),
                             0, track_colour.number(), 1);
  } else {
    const Value pair = real_to_point(track_colour);
    const double c0 = pair[0].number(), c1 = pair[1].number();
    if (up) {
      draw_line_width_color(canvas["xcenter"].number(), t.start, canvas["xcenter"].number(), t.end,
                            line_width.number(), c0, c1);
    } else {
      draw_line_width_color(t.start, canvas["ycenter"].number(), t.end, canvas["ycenter"].number(),
                            line_width.number(), c0, c1);
    }
  }
  const double h = static_cast<bool>(sliding) ? s * sprite_slide_scale_multiplier.number() : s;
  draw_sprite_centered_ext(handle, sprite_subimage, hx, hy, h, h, 0, handle_colour, 1);
}

const StructType& TrellaneSlider::type_info() {
  static const StructType t("TrellaneSlider", nullptr, {}, struct_factory<TrellaneSlider>);
  return t;
}

TrellaneSlider::TrellaneSlider(const Value& format) : Struct(type_info()) {
  const Ref<TrellaneSliderProperties> props = make_ref<TrellaneSliderProperties>(format);
  props->bind_methods();
  set("properties", Value(props));
  set("interactive", true);
  set("scroll_intercept", true);
  if (!props->value_update.is_undefined()) {
    const Value event = props->value_update_event;
    set("callbacks", format_value_update_callback(event, refresh_function()));
  }
  set("on_create", create_function());
  set("on_click", click_function());
  set("renderers", array_of({struct_create({{"draw", draw_function()}})}));
}

}  // namespace skirmada

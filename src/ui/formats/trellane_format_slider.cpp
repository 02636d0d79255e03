/*
 * Builds a slider's record from its format and runs its drawing, its drags and its pulls of an
 * outside value. A press stores where the cursor and the handle were and registers hold and
 * release handlers bound to the properties; each hold turns the cursor's position into a place on
 * the track, the place into a value, and reports a changed value through on_change. The release
 * reports on_end and removes both handlers. Drawing also measures the handle and stores the
 * padding that the drag uses, so both work on the same track. Value and proportion are stored
 * together, and the sliding flag keeps pulls and further presses out of a running drag.
 */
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

// The slider's properties, read and written by name, so that the slider works on its own record
// and on a definition's own `properties` record alike.
Value props_of(const Value& frame) { return format_fields(frame, "_set_value"); }

// Default for the three callbacks: it accepts any arguments and returns undefined, so callers need
// no special case for a format without them.
Value nothing() {
  return function_value([](const Value&, Args) { return Value(); });
}

// The undefined check matters for a definition's own properties record, which may lack a callback
// that the constructor would have filled in.
void call(const Value& f, const Value& v) {
  if (!f.is_undefined()) method_call(f, Args(&v, 1));
}

double num(const Value& p, const char* key) { return p[key].number(); }
bool flag(const Value& p, const char* key) { return static_cast<bool>(p[key]); }

// The handle's place, 0 to 1, for a value.
double proportion_in(const Value& min_value, const Value& range, double v) {
  // With a minimum of 10 and a range of 10, the value 15 gives 0.5 and 25 gives 1. The range is a
  // divisor and must not be zero.
  return std::clamp((v - min_value.number()) / range.number(), 0.0, 1.0);
}

// The value for a place, rounded to the interval when one is set (not clamped).
Value value_in(const Value& min_value, const Value& max_value, const Value& interval, double p) {
  // From 0 to 10 with an interval of 5, the place 0.33 gives 3.3, which is rounded to 5.
  Value v(min_value.number() + (max_value.number() - min_value.number()) * p);
  if (!interval.is_undefined()) v = round_to_nearest(v, interval);
  return v;
}

// Uses the stored range, while value_for works from the two limits. Code that changes min_value or
// max_value must update range too, or the handle and the value no longer match.
double proportion_for(const Value& p, double v) {
  return proportion_in(p["min_value"], p["range"], v);
}
Value value_for(const Value& p, double at) {
  return value_in(p["min_value"], p["max_value"], p["interval"], at);
}

// Stores the value as it is (no clamp, no rounding) and places the handle for it.
void store_value(const Value& p, const Value& v) {
  // The proportion is derived from the value just stored, so after rounding the handle sits at the
  // rounded step and not at the cursor. A value beyond the limits is kept, with the handle resting
  // at the end.
  p.set("value", v);
  p.set("proportion", proportion_for(p, v.number()));
}

// The track's ends along the slide axis: the canvas inset by the handle's half extent.
struct Track {
  double start = 0, end = 0;
};

Track track_of(const Value& frame, const Value& p) {
  const Value canvas = frame["visual"]["canvas"];
  // The bounds hold a [low, high] pair for x at index 0 and for y at index 1. A canvas from 100 to
  // 300 with a padding of 10 gives a track from 110 to 290.
  const Value axis = canvas["bounds"][static_cast<int>(num(p, "slide_dimension"))];
  const double padding = num(p, "line_padding");
  return {axis[0].number() + padding, axis[1].number() - padding};
}

// One hold event of the pressing cursor.
void slide(const Value& p, const Value& cursor) {
  // The handler is bound to the properties, not to the frame, so it depends on press having stored
  // the frame here.
  const Value frame = p["trellane"];
  if (!cursor.is_struct_value() || !frame.is_struct_value()) return;
  const bool snapping = flag(p, "snap");
  const bool up = flag(p, "vertical");
  const std::string pos_key = string(p["cursor_pos_variable"]);
  const Value change = cursor[string(p["cursor_change_variable"])];
  // A relative drag has nothing to do while the cursor rests on the slide axis. A snapping one
  // goes on, because the handle must reach the cursor even if it has not moved since the press.
  if (change == Value(0) && !snapping) return;
  const Track t = track_of(frame, p);
  const double length = std::fabs(t.end - t.start);
  const double pos = cursor[pos_key].number();
  double at = 0;
  if (!snapping) {
    // The distance is taken from the anchor and not from the previous event, so small moves add up
    // even when each alone would be rounded away by the interval. With precision 2 on a track of
    // 200, a move of 40 pixels changes the place by 0.1.
    const double anchor = p["cursor_snapshot"][pos_key].number();
    const double delta = (pos - anchor) / num(p, "precision");
    double move = delta / length;
    // y grows downwards, so an upward drag has a negative move that has to raise the value.
    if (up) move = -move;
    const Value doubling = p["doubling_percentage"];
    // Longer moves count for more: with a doubling_percentage of 0.5, a move of 0.5 is multiplied
    // by 2 and one of 0.25 by 1.5. The absolute value keeps the direction, and zero turns this
    // off, which also avoids the division.
    if (!(doubling == Value(0))) move *= 1 + std::fabs(move) / doubling.number();
    at = std::clamp(num(p, "proportion_snapshot") + move, 0.0, 1.0);
  } else {
    // A vertical track is measured from its bottom end. On a track from 100 to 300, position 150
    // gives 0.75 vertically and 0.25 horizontally.
    at = up ? std::clamp((t.end - pos) / length, 0.0, 1.0)
            : std::clamp((pos - t.start) / length, 0.0, 1.0);
  }
  const Value v = value_for(p, at);
  // The comparison follows the rounding, so moving within one interval step calls nothing. The
  // value is stored first so that on_change finds the record up to date.
  if (!(v == p["value"])) {
    store_value(p, v);
    call(p["on_change"], p["value"]);
  }
  // Snapping works from the absolute position and needs no anchor; the rest only serves relative
  // drags.
  if (snapping) return;
  const double now = num(p, "proportion");
  // Once the cursor is beyond the end where the handle rests, the anchor moves to that end, so the
  // handle follows as soon as the cursor returns onto the track. On a track from 100 to 300, take
  // a press at 250 with the handle at 0.5 and a drag to 350: the anchor becomes 300 and the
  // snapshot 1, and moving back to 280 gives 0.9. With the old anchor it would give 0.65.
  const bool past_low = up ? (pos >= t.end && now <= 0) : (pos <= t.start && now <= 0);
  const bool past_high = up ? (pos <= t.start && now >= 1) : (pos >= t.end && now >= 1);
  if (past_low || past_high) {
    p.set("proportion_snapshot", p["proportion"]);
    p["cursor_snapshot"].set(up ? "y" : "x",
                             std::clamp(pos, std::min(t.start, t.end), std::max(t.start, t.end)));
  }
}

// The release of the pressing cursor.
void slide_end(const Value& p) {
  // on_end runs while sliding is still true, so a refresh triggered from inside it does not
  // replace the final value.
  call(p["on_end"], p["value"]);
  // Both registrations share one callback id and differ by event, so each has to be purged under
  // the event id that press stored.
  tl_callback_purge_ext(p["release_event_id"], p["slide_callback_id"]);
  tl_callback_purge_ext(p["hold_event_id"], p["slide_callback_id"]);
  p.set("cursor_snapshot", Value());
  p.set("sliding", false);
}

const Value& slide_function() {
  static const Value f = function_create("_trellane_slider_slide", [](const Value& self, Args a) {
    // The copy holds a reference to the properties until the handler returns, even if a callback
    // drops the others.
    const Value keep = self;
    slide(self, arg(a, 0));
    return Value();
  });
  return f;
}

const Value& slide_end_function() {
  static const Value f = function_create("_trellane_slider_slide_end", [](const Value& self, Args) {
    // The purge in slide_end drops the registered methods bound to this record, so the copy keeps
    // it alive for the writes that follow.
    const Value keep = self;
    slide_end(self);
    return Value();
  });
  return f;
}

// A press by the cursor on the frame: starts a drag unless one runs.
void press(const Value& p, const Value& frame, const Value& cursor_value) {
  // A second cursor or touch is ignored during a drag. Letting it in would overwrite the stored
  // event ids, and the first cursor's handlers could then no longer be purged.
  if (flag(p, "sliding")) return;
  auto* cursor = struct_cast<TrellaneCursor>(cursor_value);
  if (!cursor) return;
  p.set("sliding", true);
  p.set("trellane", frame);
  // The two snapshots belong together: slide adds the cursor's distance from the first to the
  // handle's place in the second.
  p.set("cursor_snapshot", cursor->snapshot());
  p.set("proportion_snapshot", p["proportion"]);
  // The frame's id makes the callback id distinct per frame: a frame "volume" registers under
  // "volume_slide".
  const Value id = string(frame["id"]) + "_slide";
  // The events are specific to the player and touch that pressed, so other cursors neither move
  // the handle nor end the drag.
  const Value hold = tl_event_cursor_hold(cursor->player_id, cursor->touch_id);
  const Value release = tl_event_cursor_release(cursor->player_id, cursor->touch_id);
  p.set("slide_callback_id", id);
  p.set("hold_event_id", hold);
  p.set("release_event_id", release);
  tl_callback_register(frame["id"], hold, id, method(p, slide_function()));
  tl_callback_register(frame["id"], release, id, method(p, slide_end_function()));
  // Called last, so on_start sees a drag that is fully set up.
  call(p["on_start"], p["value"]);
}

// Draws track and handle on the frame's canvas.
void draw_slider(const Value& p, const Value& frame) {
  const Value canvas = frame["visual"]["canvas"];
  if (!canvas.is_struct_value()) return;
  // A sprite function receives the properties, whereas the two colour functions receive the frame.
  const Value handle = call_if_method(p["sprite"], p);
  const Value track_colour = call_if_method(p["line_color"], frame);
  const double handle_colour = call_if_method(p["sprite_color"], frame).number();
  const double width = canvas["width"].number(), height = canvas["height"].number();
  const double s = num(p, "sprite_scale") * sprite_get_scale(handle, std::min(width, height));
  const bool up = flag(p, "vertical");
  // Must precede track_of, which reads it, and slide relies on it between draws. It is half the
  // handle's drawn size along the axis, so the handle stays inside the canvas at both ends: a
  // handle 40 wide at scale 0.5 gives 10.
  p.set("line_padding", 0.5 * s * (up ? sprite_get_height(handle) : sprite_get_width(handle)));
  const Track t = track_of(frame, p);
  const double at = num(p, "proportion");
  // The vertical handle starts from the bottom: on a track from 100 to 300, a proportion of 0.25
  // puts it at y 250, or at x 150 when horizontal.
  const double along = up ? t.end + (t.start - t.end) * at : t.start + (t.end - t.start) * at;
  const double hx = up ? canvas["xcenter"].number() : along;
  const double hy = up ? along : canvas["ycenter"].number();
  const Value line_sprite = p["line_sprite"];
  // The rectangle takes precedence over a line_sprite, and the plain line is drawn when neither is
  // set. The rectangle and the sprite fill the canvas across the axis, while the line uses
  // line_width.
  if (flag(p, "line_rectangle")) {
    const Value grid = fourpoints(track_colour);
    const double left = up ? canvas["left"].number() : t.start;
    const double right = up ? canvas["right"].number() : t.end;
    const double top = up ? t.start : canvas["top"].number();
    const double bottom = up ? t.end - 1 : canvas["bottom"].number() - 1;
    draw_rectangle_color(left, top, right, bottom, grid[0][0].number(), grid[0][1].number(),
                         grid[1][0].number(), grid[1][1].number(), false);
  } else if (!line_sprite.is_undefined()) {
    // The sprite is stretched to the track, not tiled: a track 200 long and a sprite 50 wide give
    // a horizontal scale of 4. Centring it on the canvas fits because both ends have the same
    // padding.
    const double w = up ? width : t.end - t.start;
    const double h = up ? t.end - t.start : height;
    draw_sprite_centered_ext(line_sprite, 0, canvas["xcenter"].number(), canvas["ycenter"].number(),
                             w / sprite_get_width(line_sprite), h / sprite_get_height(line_sprite),
                             0, track_colour.number(), 1);
  } else {
    // The colour is widened to a pair, the first for the left or top end and the second for the
    // right or bottom end.
    const Value pair = real_to_point(track_colour);
    const double c0 = pair[0].number(), c1 = pair[1].number();
    const double line_width = num(p, "line_width");
    if (up) {
      draw_line_width_color(canvas["xcenter"].number(), t.start, canvas["xcenter"].number(), t.end,
                            line_width, c0, c1);
    } else {
      draw_line_width_color(t.start, canvas["ycenter"].number(), t.end, canvas["ycenter"].number(),
                            line_width, c0, c1);
    }
  }
  // The enlargement during a drag applies only to this drawing. Using it for the padding as well
  // would change the track's length under the cursor as soon as a drag began.
  const double h = flag(p, "sliding") ? s * num(p, "sprite_slide_scale_multiplier") : s;
  draw_sprite_centered_ext(handle, p["sprite_subimage"], hx, hy, h, h, 0, handle_colour, 1);
}

// The refresh on value_update_event, run with the frame: skipped while a drag runs.
const Value& refresh_function() {
  // Stores the pulled value without calling on_change, so a value coming from its owner is not
  // reported back to it. A pull during a drag would overwrite what the user is setting.
  static const Value f = function_create("_trellane_slider_refresh", [](const Value& self, Args) {
    const Value p = props_of(self);
    if (!p.is_undefined() && !flag(p, "sliding") && !p["value_update"].is_undefined()) {
      store_value(p, format_value_pull(p["value_update"], self));
    }
    return Value();
  });
  return f;
}

// With a value_update, the pulled value replaces the format's own value at creation, again without
// on_change. No drag can be running yet, so sliding is not checked.
const Value& create_function() {
  static const Value f = function_create("_trellane_slider_create", [](const Value& self, Args) {
    const Value p = props_of(self);
    if (!p.is_undefined() && !p["value_update"].is_undefined()) {
      store_value(p, format_value_pull(p["value_update"], self));
    }
    return Value();
  });
  return f;
}

// The frame is the receiver and the pressing cursor the first argument. The properties are looked
// up at each click, so a record merged in from the definition is the one that gets used.
const Value& click_function() {
  static const Value f =
      function_create("_trellane_slider_on_click", [](const Value& self, Args a) {
        const Value p = props_of(self);
        if (!p.is_undefined()) press(p, self, arg(a, 0));
        return Value();
      });
  return f;
}

// Unlike the create, click and refresh handlers, this one gets the frame as its argument and
// ignores its receiver.
const Value& draw_function() {
  static const Value f = function_create("_trellane_slider_draw", [](const Value&, Args a) {
    const Value frame = arg(a, 0);
    const Value p = props_of(frame);
    if (!p.is_undefined()) draw_slider(p, frame);
    return Value();
  });
  return f;
}

}  // namespace

const StructType& TrellaneSliderProperties::type_info() {
  using P = TrellaneSliderProperties;
  // The drag and drawing code reaches these members by name, so a member it uses has to be listed
  // here under that same name.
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

// Settings are read first because the derived fields below depend on them: the axis names on
// vertical, the range on both limits, and the proportion on range and value.
TrellaneSliderProperties::TrellaneSliderProperties(const Value& format) : Struct(type_info()) {
  auto get = [&](const char* key, const Value& fallback) {
    return struct_get_safe(format, key, fallback);
  };
  min_value = assert_real(get("min_value", 0));
  max_value = assert_real(get("max_value", 1));
  value = assert_real(get("value", 1));
  snap = assert_boolish(get("snap", false));
  // Left undefined, the interval means no rounding; zero is not the marker for that.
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

  // The axis is resolved once into the cursor field names and the dimension index. Changing
  // vertical later requires changing those three as well.
  const bool up = static_cast<bool>(vertical);
  slide_callback_id = "";
  sliding = false;
  cursor_pos_variable = up ? "y" : "x";
  cursor_change_variable = up ? "y_change" : "x_change";
  line_padding = 0.0;
  slide_dimension = up ? 1 : 0;
  range = max_value.number() - min_value.number();
  // Checked before the first proportion is computed, since that divides by the range. Equal limits
  // such as 5 and 5 fail here, as do reversed ones.
  assert(range > Value(0), "Slider range must be > 0");

  // These three functions work on whatever receiver they are called with and do nothing without a
  // struct, so they serve a definition's own record too.
  _set_value = function_value([](const Value& self, Args a) {
    if (self.is_struct_value()) store_value(self, arg(a, 0));
    return Value();
  });
  _get_proportion_from_value = function_value([](const Value& self, Args a) {
    return self.is_struct_value() ? Value(proportion_for(self, arg(a, 0).number())) : Value();
  });
  // The format's value is not clamped: 5 on a range from 0 to 1 stays 5 while the handle is placed
  // at 1.
  proportion = proportion_of(value.number());
  _get_value_from_proportion = function_value([](const Value& self, Args a) {
    return self.is_struct_value() ? value_for(self, arg(a, 0).number()) : Value();
  });
}

void TrellaneSliderProperties::bind_methods() {
  const Value self(this);
  for (Value* f : {&_set_value, &_get_proportion_from_value, &_get_value_from_proportion}) {
    // A function already bound to this record is left alone, so calling this again changes
    // nothing; one bound to another record is bound anew.
    if (!f->is_method() || !method_get_self(*f).same(self)) *f = method(self, *f);
  }
}

// The member counterpart of store_value: both fields have to change together, and on_change is not
// called.
void TrellaneSliderProperties::set_value(const Value& v) {
  value = v;
  proportion = proportion_of(value.number());
}

double TrellaneSliderProperties::proportion_of(double v) const {
  return proportion_in(min_value, range, v);
}

Value TrellaneSliderProperties::value_of(double p) const {
  return value_in(min_value, max_value, interval, p);
}

// Wraps the record in a Value because the drawing code reads its fields by name.
void TrellaneSliderProperties::draw(const Value& frame) { draw_slider(Value(this), frame); }

const StructType& TrellaneSlider::type_info() {
  static const StructType t("TrellaneSlider", nullptr, {}, struct_factory<TrellaneSlider>);
  return t;
}

TrellaneSlider::TrellaneSlider(const Value& format) : Struct(type_info()) {
  // The record is created through a reference first, since bind_methods makes Values that refer to
  // it.
  const Ref<TrellaneSliderProperties> props = make_ref<TrellaneSliderProperties>(format);
  props->bind_methods();
  set("properties", Value(props));
  set("interactive", true);
  set("scroll_intercept", true);
  // Without a value_update there is nothing to pull, so no callback is set and the event is
  // ignored.
  if (!props->value_update.is_undefined()) {
    const Value event = props->value_update_event;
    set("callbacks", format_value_update_callback(event, refresh_function()));
  }
  set("on_create", create_function());
  set("on_click", click_function());
  set("renderers", array_of({struct_create({{"draw", draw_function()}})}));
}

}  // namespace skirmada

/*
 * Scrolls a region on two axes from the wheel, actions, sticks and pointer drags, easing the shown
 * offset toward a target. qlscroller_update runs _update, which reads the inputs, starts,
 * continues or ends a hold, then moves offset_target and eases offset after it. A hold goes from
 * _register_click through _qlscroller_hold to _release, which makes it a click or a fling kept in
 * current_speed. The free functions configure the scroller or move it from outside. Pairs are
 * indexed by axis, 0 horizontal and 1 vertical, except gamepad_sticks_listening, which is indexed
 * by stick.
 */
#include "src/ui/ql_scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/input/mouse.h"
#include "engine/world/instance.h"
#include "src/core/data/call_if_method.h"
#include "src/core/data/paths.h"
#include "src/core/geometry/fourpoints.h"
#include "src/core/geometry/number_helpers.h"
#include "src/core/geometry/point.h"
#include "src/core/log/assertions.h"
#include "src/graphics/easing.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_state.h"
#include "src/input/actions/joystick.h"
#include "src/input/gamepad/gamepad_activation.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/gamepad/joycon_scrollmod_held.h"
#include "src/ui/buttons/o_button.h"
#include "src/ui/buttons/ql_buttons.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/trellane_cursor.h"

namespace skirmada {

using namespace engine;
using tl_detail::feq;
using tl_detail::fge;
using tl_detail::fgt;
using tl_detail::flt;
using tl_detail::new_pair;
using tl_detail::pair_get;
using tl_detail::pair_set;
using tl_detail::pair_value;

namespace {

// The engine mouse and touch devices whose presses can start a hold.
constexpr double devices_scanned = 3;
// The offset, and a settling target, jump onto their goal once within this many pixels.
constexpr double snap_distance = 1;
// The easing amount that pulls the fling speed toward 0, and the speed at which it stops.
constexpr double fling_decay = 0.1;
constexpr double fling_stop_speed = 2;

// Seconds the last frame took. Without a TRELLANEFRAMES object it is 0, so pans, flings and timers
// scaled by it stand still.
double ui_dt() { return TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0; }

// Element i of an axis pair of pairs.
double pair2_get(const Value& pairs, size_t axis, size_t i) {
  // For range, pairs[1][0] is the vertical minimum and pairs[1][1] the vertical maximum.
  return pair_get(pair_value(pairs, axis), i);
}

// A pair-form definition value: a number for both axes, any other value kept; an array is
// copied, so scrollers parsed from one definition never share the arrays their setters write.
Value pair_form(const Value& v) {
  const Value p = real_to_point(v);
  return p.is_array() ? array_from(p.array_obj()->items) : p;
}

// Clamped into (lo, hi); a minimum above the maximum gives the maximum.
double clamp_range(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

// A history sample: the hold time and a copy of the shown offsets.
Value history_sample(double time, const Value& offset) {
  static const int32_t h_time = variable_get_hash("time");
  static const int32_t h_offsets = variable_get_hash("offsets");
  Value sample = struct_create();
  sample.struct_obj()->set(h_time, time);
  // The copy matters: pair_set writes offset in place, so samples sharing that array would all
  // show the newest offset and a fling would have no speed.
  sample.struct_obj()->set(h_offsets, new_pair(pair_get(offset, 0), pair_get(offset, 1)));
  return sample;
}
double sample_time(const Value& sample) {
  static const int32_t h = variable_get_hash("time");
  return sample.struct_obj()->get(h).number();
}
double sample_offset(const Value& sample, size_t axis) {
  static const int32_t h = variable_get_hash("offsets");
  return pair_get(sample.struct_obj()->get(h), axis);
}

// The cast is not checked here, so callers must pass a real scroller; qlscroller_update does its
// own cast and returns on null.
QLScroller& scroller_of(const Value& scroller) { return *struct_cast<QLScroller>(scroller); }

int axis_of(const Value& axis) { return static_cast<int>(axis.number()); }

}  // namespace

// Built on the first call and shared by all scrollers; the constructor hands it to Struct. A
// member has to be listed here to be reachable by name through the struct type.
const StructType& QLScroller::type_info() {
  static const StructType t("QLScroller", nullptr,
                            {ENGINE_FIELD(QLScroller, offset),
                             ENGINE_FIELD(QLScroller, offset_change),
                             ENGINE_FIELD(QLScroller, offset_target),
                             ENGINE_FIELD(QLScroller, screen_region),
                             ENGINE_FIELD(QLScroller, range),
                             ENGINE_FIELD(QLScroller, inputs),
                             ENGINE_FIELD(QLScroller, pan_maxspeed),
                             ENGINE_FIELD(QLScroller, pan_amount),
                             ENGINE_FIELD(QLScroller, mousewheel_distance),
                             ENGINE_FIELD(QLScroller, current_speed),
                             ENGINE_FIELD(QLScroller, offset_settle_interval),
                             ENGINE_FIELD(QLScroller, drag_offset_anchor),
                             ENGINE_FIELD(QLScroller, drag_cursor_start),
                             ENGINE_FIELD(QLScroller, drag_cursor_position),
                             ENGINE_FIELD(QLScroller, trellane),
                             ENGINE_FIELD(QLScroller, allow_joycon_scrollmod),
                             ENGINE_FIELD(QLScroller, prior_offsets),
                             ENGINE_FIELD(QLScroller, timestamp_seconds),
                             ENGINE_FIELD(QLScroller, taking_inputs),
                             ENGINE_FIELD(QLScroller, gamepad_must_be_in_bounds),
                             ENGINE_FIELD(QLScroller, gamepad_sticks_listening),
                             ENGINE_FIELD(QLScroller, cooldown),
                             ENGINE_FIELD(QLScroller, lerp_speed),
                             ENGINE_FIELD(QLScroller, scrolling),
                             ENGINE_FIELD(QLScroller, drag_min_distance),
                             ENGINE_FIELD(QLScroller, hold_touch_device),
                             ENGINE_FIELD(QLScroller, hold_player_id),
                             ENGINE_FIELD(QLScroller, hold_timer),
                             ENGINE_FIELD(QLScroller, click_max_seconds),
                             ENGINE_FIELD(QLScroller, dragging_and_dropping),
                             ENGINE_FIELD(QLScroller, clicked),
                             ENGINE_FIELD(QLScroller, click_x),
                             ENGINE_FIELD(QLScroller, click_y),
                             ENGINE_FIELD(QLScroller, x_offset),
                             ENGINE_FIELD(QLScroller, y_offset),
                             ENGINE_FIELD(QLScroller, x_offset_target),
                             ENGINE_FIELD(QLScroller, y_offset_target)},
                            struct_factory<QLScroller>);
  return t;
}

// Gives each field its own fresh arrays, since they are later written in place. An input of -1
// means no action is bound, and the range of 0 to 0 keeps the offset at 0 until a range is set.
QLScroller::QLScroller()
    : Struct(type_info()),
      offset(new_pair(0.0, 0.0)),
      offset_change(new_pair(0.0, 0.0)),
      offset_target(new_pair(0.0, 0.0)),
      screen_region(new_pair(new_pair(0.0, 0.0), new_pair(0.0, 0.0))),
      range(new_pair(new_pair(0.0, 0.0), new_pair(0.0, 0.0))),
      inputs(new_pair(new_pair(-1.0, -1.0), new_pair(-1.0, -1.0))),
      pan_maxspeed(new_pair(0.0, 0.0)),
      pan_amount(new_pair(0.0, 0.0)),
      mousewheel_distance(new_pair(0.0, 0.0)),
      current_speed(new_pair(0.0, 0.0)),
      offset_settle_interval(new_pair(0.0, 0.0)),
      drag_offset_anchor(new_pair(0.0, 0.0)),
      drag_cursor_start(new_pair(0.0, 0.0)),
      drag_cursor_position(new_pair(0.0, 0.0)),
      prior_offsets(array_of({})),
      gamepad_sticks_listening(new_pair(0.0, 0.0)) {}

// --- Model --------------------------------------------------------------------------------------

void QLScroller::_qlscroller_update_read_variables() {
  // Copies the pairs into four plain fields for reading; a value written to those fields is
  // overwritten here and moves nothing. _offset_set does not refresh them, so jump and _update
  // call this after it.
  x_offset = pair_get(offset, 0);
  y_offset = pair_get(offset, 1);
  x_offset_target = pair_get(offset_target, 0);
  y_offset_target = pair_get(offset_target, 1);
}

// A hold belongs either to a mouse or touch device or to a player's cursor. The other id stays -1,
// and -1 in both means that nothing is held.
bool QLScroller::_holding() const {
  return !feq(hold_touch_device.number(), -1) || !feq(hold_player_id.number(), -1);
}

// Asks the cursor afresh on each call, whereas the field dragging_and_dropping stays set for the
// rest of the hold once a drag has been seen.
bool QLScroller::_dragging_and_dropping() const {
  return _holding() && tl_cursor_is_dragging(hold_player_id, hold_touch_device);
}

// Moves the goal and leaves the shown offset to ease after it. A target set with ignore_range
// lasts until the next _update that gets past the cooldown, which clamps it again.
void QLScroller::_offset_target_set(int axis, double value, bool ignore_range) {
  const size_t a = static_cast<size_t>(axis);
  if (!ignore_range) value = clamp_range(value, pair2_get(range, a, 0), pair2_get(range, a, 1));
  pair_set(offset_target, a, value);
  _qlscroller_update_read_variables();
}

void QLScroller::_offset_target_increment(int axis, double amount) {
  _offset_target_set(axis, pair_get(offset_target, static_cast<size_t>(axis)) + amount);
}

void QLScroller::_pan_amount_set(int axis, double factor) {
  const size_t a = static_cast<size_t>(axis);
  const double step = ui_dt() * pair_get(pan_maxspeed, a) * factor;
  // A step that the update would take for none (0 within the engine's tolerance) leaves the
  // fling going.
  if (feq(step, 0)) return;
  // Clears both axes, so a pan on one axis also ends a fling on the other.
  _speed_clear();
  pair_set(pan_amount, a, step);
}

// Looks at both axes together: a pan on one keeps the other from settling as well.
bool QLScroller::_panning() const {
  return !feq(pair_get(pan_amount, 0), 0) || !feq(pair_get(pan_amount, 1), 0);
}

bool QLScroller::_point_in_bounds(double px, double py) const {
  // The region is stored per axis as [[x1, x2], [y1, y2]], while the test takes x1, y1, x2, y2,
  // hence the crossed indices.
  return point_in_rectangle(px, py, pair2_get(screen_region, 0, 0), pair2_get(screen_region, 1, 0),
                            pair2_get(screen_region, 0, 1), pair2_get(screen_region, 1, 1));
}

// Ends a hold without a click or a fling of its own. current_speed is left alone, which lets
// _release set the fling speed first and then call this.
void QLScroller::_hold_clear() {
  scrolling = false;
  hold_player_id = -1.0;
  hold_touch_device = -1.0;
  hold_timer = 0.0;
  prior_offsets = array_of({});
  dragging_and_dropping = false;
}

void QLScroller::_speed_clear() {
  pair_set(current_speed, 0, 0.0);
  pair_set(current_speed, 1, 0.0);
}

void QLScroller::_offset_set(int axis, double value) {
  const size_t a = static_cast<size_t>(axis);
  // Must come before the write below, as it needs the old offset. Moves within one update add up:
  // 10 to 14 to 12 leaves a change of 4 - 2 = 2. _update sets the sum back to 0 when it starts.
  pair_set(offset_change, a, pair_get(offset_change, a) + (value - pair_get(offset, a)));
  pair_set(offset, a, value);
}

// --- Panning ------------------------------------------------------------------------------------

void QLScroller::_read_joysticks(double player) {
  const Value p = player;
  for (size_t slot = 0; slot < 2; ++slot) {
    // Slot 0 is the left stick and slot 1 the right; a factor of 0 switches the slot off, and
    // other values scale its speed.
    const double factor = pair_get(gamepad_sticks_listening, slot);
    if (feq(factor, 0)) continue;
    if (!player_using_gamepad(p)) continue;
    double stick = static_cast<double>(slot);
    // The lone stick of a Joy-Con used on its own drives the right-stick slot, at that slot's
    // own factor, while the scroll modifier is held.
    if (slot == 1 && static_cast<bool>(allow_joycon_scrollmod) && joycon_scrollmod_held(p)) {
      stick = 0;
    }
    const Joystick* reading = detail::joystick_at(player, stick);
    // A stick at rest is passed over, so it cannot replace a step that another stick or player has
    // already set.
    if (!reading || !fgt(reading->distance.number(), 0)) continue;
    if (static_cast<bool>(gamepad_must_be_in_bounds) &&
        !_point_in_bounds(cursor_x(p).number(), cursor_y(p).number())) {
      continue;
    }
    // The sign is turned round: a stick x of 0.5 at factor 1 pans the offset with factor -0.5,
    // moving the content against the stick.
    _pan_amount_set(0, -reading->x.number() * factor);
    _pan_amount_set(1, -reading->y.number() * factor);
  }
}

void QLScroller::_read_inputs(double player) {
  const Value p = player;
  for (size_t a = 0; a < 2; ++a) {
    // A pan speed of 0 would make each step 0, so the axis's actions need not be read at all.
    if (feq(pair_get(pan_maxspeed, a), 0)) continue;
    for (size_t k = 0; k < 2; ++k) {
      const Value& action = pair_value(pair_value(inputs, a), k);
      if ((action.is_numeric() && feq(action.number(), -1)) || !input_held(action, p)) continue;
      // Maps the first action (k = 0) to -1 and the second (k = 1) to +1. With both held, the
      // second is read later and its step stands.
      _pan_amount_set(static_cast<int>(a), -1.0 + 2.0 * static_cast<double>(k));
    }
  }
}

void QLScroller::_read_mouse_wheel() {
  // Up counts +1 and down -1, so both in one frame cancel out and nothing moves.
  const double dir = (mouse_wheel_up() ? 1 : 0) - (mouse_wheel_down() ? 1 : 0);
  if (dir == 0) return;
  if (!_point_in_bounds(tl_cursor_x().number(), tl_cursor_y().number())) return;
  for (size_t a = 0; a < 2; ++a) {
    const double distance = pair_get(mousewheel_distance, a);
    if (feq(distance, 0)) continue;
    // The wheel takes over from a running fling; otherwise the fling would go on adding to the
    // target just set.
    _speed_clear();
    // With a distance of 40, wheel up raises the target by 40 and wheel down lowers it by 40,
    // within the range; the shown offset follows by easing.
    _offset_target_increment(static_cast<int>(a), dir * distance);
  }
}

// --- Pointer ------------------------------------------------------------------------------------

bool QLScroller::_register_click(double px, double py, double touch_device, double player) {
  // Tries to start a hold at a press and returns true when it did. A press during another hold or
  // outside the region is refused and changes nothing.
  if (_holding() || !_point_in_bounds(px, py)) return false;
  // Serves to compare this scroller with the button's listener, and holds a reference while the
  // button's click code runs.
  const Value keep(this);
  bool intercepted = false;
  const Value button = get_button_at_pos(px, py);
  if (o_button* b = instance_exists(button) ? instance_get<o_button>(button) : nullptr) {
    // A button with a hold time needs the press itself, so it gets the click now and the scroller
    // takes no hold. Buttons with a hold time of 0 are left for _release, once it is known that
    // the press was no scroll.
    if (b->qlscroller_listener.same(keep) && fgt(b->hold_maxtime.number(), 0) &&
        button_can_activate(button)) {
      if (touch_device != -1) {
        b->_button_register_mouse_device_click(touch_device);
      } else if (player != -1) {
        b->_button_register_cursor_click(player);
      }
      intercepted = true;
    }
  }
  const Trellane* frame = struct_cast<Trellane>(tl_get_at_position(px, py));
  // A frame that intercepts scrolling keeps the press from starting a hold, even when no button
  // was hit.
  if (frame && static_cast<bool>(frame->scroll_intercept)) intercepted = true;
  hold_player_id = -1.0;
  hold_touch_device = -1.0;
  hold_timer = 0.0;
  scrolling = false;
  if (intercepted) return false;
  hold_player_id = player;
  hold_touch_device = touch_device;
  hold_timer = 0.0;
  prior_offsets = array_of({});
  scrolling = false;
  for (size_t a = 0; a < 2; ++a) {
    const double p = a == 0 ? px : py;
    // Start and current position are equal at the press, so the distance dragged begins at 0.
    pair_set(drag_cursor_position, a, p);
    pair_set(drag_cursor_start, a, p);
  }
  for (size_t a = 0; a < 2; ++a) {
    // The drag target is later measured from this anchor. Taking the shown offset instead of the
    // target, and zeroing the speed, catches moving content where it is seen.
    pair_set(drag_offset_anchor, a, pair_get(offset, a));
    pair_set(current_speed, a, 0.0);
  }
  // One id must be a real one and the two must differ: callers pass either a player with device -1
  // or a device with player -1.
  assert_in(*this, !(hold_player_id == hold_touch_device) &&
                       (hold_player_id >= Value(0) || hold_touch_device >= Value(0)));
  return true;
}

// One step of a hold, run in each update while the press lasts: decides whether it has become a
// scroll, moves the target with the pointer and records the offset for the fling.
void QLScroller::_qlscroller_hold(double px, double py) {
  pair_set(drag_cursor_position, 0, px);
  pair_set(drag_cursor_position, 1, py);
  // Stays set until the hold ends, so a drag and drop that finishes early does not turn into
  // scrolling under the same press.
  if (tl_cursor_is_dragging(hold_player_id, hold_touch_device)) dragging_and_dropping = true;
  if (static_cast<bool>(dragging_and_dropping)) {
    scrolling = false;
  } else {
    if (!static_cast<bool>(scrolling)) {
      // A press becomes a scroll by lasting long enough, even without moving, or by moving far
      // enough. From then on its release can no longer count as a click.
      if (fge(hold_timer.number(), click_max_seconds.number())) {
        scrolling = true;
      } else if (fge(point_distance(pair_get(drag_cursor_start, 0), pair_get(drag_cursor_start, 1),
                                    px, py),
                     drag_min_distance.number())) {
        scrolling = true;
      }
    }
    if (static_cast<bool>(scrolling)) {
      for (size_t a = 0; a < 2; ++a) {
        pair_set(current_speed, a, 0.0);
        // The content follows the pointer one to one: anchor -50, start 200 and cursor 170 give
        // -80.
        const double target = pair_get(drag_offset_anchor, a) +
                              (pair_get(drag_cursor_position, a) - pair_get(drag_cursor_start, a));
        const double lo = pair2_get(range, a, 0), hi = pair2_get(range, a, 1);
        if (fgt(target, hi)) {
          // Overshoot is moved into the start point, so turning back acts at once. With maximum 0,
          // anchor -10, start 100 and cursor 130 the target is 20 and the start becomes 120; at
          // cursor 125 the target is then -5, with no 20 pixels to retrace first.
          pair_set(drag_cursor_start, a, pair_get(drag_cursor_start, a) + (target - hi));
        } else if (flt(target, lo)) {
          pair_set(drag_cursor_start, a, pair_get(drag_cursor_start, a) - (lo - target));
        }
        _offset_target_set(static_cast<int>(a), target);
      }
    }
  }
  // The offset recorded is the one left by the previous update, as easing comes later in _update.
  array_push(prior_offsets, history_sample(hold_timer.number(), offset));
  auto& samples = prior_offsets.array_obj()->items;
  const double now = hold_timer.number();
  // Drops samples older than the time window, so the fling reflects the latest movement and not
  // the whole drag. The walk starts below the newest sample, which is thus kept, and goes
  // backwards so that an erase does not shift the indices still to visit.
  for (size_t i = samples.size() - 1; i-- > 0;) {
    if (fgt(now - sample_time(samples[i]), timestamp_seconds.number())) {
      samples.erase(samples.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Advanced after the sample is stored, so the first sample of a hold has time 0.
  hold_timer = now + ui_dt();
}

// Ends a hold in one of two ways: a press that did not become a scroll is handled as a click, and
// a scroll with at least two samples becomes a fling.
void QLScroller::_release() {
  if (!_holding()) return;
  const Value keep(this);
  if (!static_cast<bool>(scrolling)) {
    if (static_cast<bool>(taking_inputs) && !static_cast<bool>(dragging_and_dropping)) {
      // Stays true until the next _update clears it, so it can be read between the two.
      clicked = true;
      // No position is passed for the release, so the click lands where the pointer was last seen
      // held.
      const double cx = pair_get(drag_cursor_position, 0), cy = pair_get(drag_cursor_position, 1);
      click_x = cx;
      click_y = cy;
      if (_point_in_bounds(cx, cy)) {
        const Value button = get_button_at_pos(cx, cy);
        if (o_button* b = instance_exists(button) ? instance_get<o_button>(button) : nullptr) {
          // The counterpart of the test in _register_click: a button with hold time 0 fires here,
          // on release, and a button with a longer one already had its click at the press.
          if (b->qlscroller_listener.same(keep) && feq(b->hold_maxtime.number(), 0) &&
              button_can_activate(button)) {
            b->_button_register_cursor_click(hold_player_id);
          }
        }
      }
      if (TrellaneCursor* cursor = tl_cursor(hold_player_id, hold_touch_device)) {
        // Keeps the cursor alive while the click handlers run, as they may remove it.
        const Value hold = cursor->self();
        const Trellane* frame = struct_cast<Trellane>(cursor->trellane);
        // The frame is read after the button's click has run, so the id is checked again in case
        // that click destroyed the frame.
        const bool intercepts =
            tl_exists(cursor->trellane_id) && frame && static_cast<bool>(frame->scroll_intercept);
        if (!intercepts) cursor->_click_hover_frame(false);
      }
    }
  } else if (array_length(prior_offsets) >= 2) {
    const auto& samples = prior_offsets.array_obj()->items;
    const Value oldest = samples.front(), newest = samples.back();
    const double span = sample_time(newest) - sample_time(oldest);
    // The span is divided by below, so the oldest and newest samples must have different hold
    // times.
    assert_in(*this, span > 0);
    for (size_t a = 0; a < 2; ++a) {
      // Average speed over the kept samples, in pixels per second: from offset 0 at 0.1 s to 30 at
      // 0.2 s is 30 / 0.1 = 300.
      pair_set(current_speed, a, (sample_offset(newest, a) - sample_offset(oldest, a)) / span);
    }
  }
  // Comes last because the code above still needs the holder's ids and the samples.
  _hold_clear();
}

// --- Update -------------------------------------------------------------------------------------

Value QLScroller::_update() {
  // Holds a reference to the scroller for the whole update, since button and frame clicks run
  // inside it.
  const Value keep(this);
  // Read once, so settling and easing on both axes use the same amount even if lerp_speed is a
  // method.
  const double lerp = call_if_method(lerp_speed, Value()).number();
  for (size_t a = 0; a < 2; ++a) {
    // Cleared before the cooldown can return, so a scroller that is cooling down reports no
    // movement and no click.
    pair_set(offset_change, a, 0.0);
    pair_set(pan_amount, a, 0.0);
  }
  clicked = false;
  const bool inputs_on = static_cast<bool>(taking_inputs);
  // Switching inputs off drops a hold without a click or a fling. A fling already running goes on,
  // as its speed is not touched.
  if (!inputs_on) _hold_clear();
  const double dt = ui_dt();
  // During a cooldown no input is read and nothing moves or settles. The result is false then, and
  // undefined after a full update.
  if (fgt(cooldown.number(), 0)) {
    cooldown = cooldown.number() - dt;
    return false;
  }
  if (inputs_on) {
    _read_mouse_wheel();
    const double channels = num_input_channels();
    for (double c = 0; c < channels; ++c) {
      _read_inputs(c);
      _read_joysticks(c);
      // The device is -1 here, marking the hold as the player's. Channels are tried in order, and
      // the first accepted press wins because later ones are refused while a hold exists.
      if (cursor_pressed(c)) _register_click(cursor_x(c).number(), cursor_y(c).number(), -1, c);
    }
    if (!_holding()) {
      for (double d = 0; d < devices_scanned; ++d) {
        // A device press that is refused lets the next device try; the first one accepted ends the
        // scan.
        if (device_mouse_check_button_pressed(d, mb_left) &&
            _register_click(device_mouse_x_to_gui(d), device_mouse_y_to_gui(d), d, -1)) {
          break;
        }
      }
    }
    // Also true for a hold started just above, so a new press gets its first hold step in the same
    // update.
    if (_holding()) {
      if (!feq(hold_touch_device.number(), -1)) {
        const double d = hold_touch_device.number();
        if (device_mouse_check_button(d, mb_left)) {
          _qlscroller_hold(device_mouse_x_to_gui(d), device_mouse_y_to_gui(d));
        } else {
          _release();
        }
      } else if (!feq(hold_player_id.number(), -1)) {
        const Value p = hold_player_id;
        if (cursor_held(p)) {
          _qlscroller_hold(cursor_x(p).number(), cursor_y(p).number());
        } else {
          _release();
        }
      }
    }
  }
  for (int axis = 0; axis < 2; ++axis) {
    const size_t a = static_cast<size_t>(axis);
    const double pan = pair_get(pan_amount, a);
    if (!feq(pan, 0)) _offset_target_increment(axis, pan);
    const double interval = pair_get(offset_settle_interval, a);
    // Settling waits until the axis has no fling and there is no hold or pan; otherwise it would
    // pull against them.
    if (!feq(interval, 0) && feq(pair_get(current_speed, a), 0) && !_holding() && !_panning()) {
      const double target = pair_get(offset_target, a);
      // The nearest multiple of the interval, whose sign does not matter: with interval 40, a
      // target of -95 heads for -80.
      const double grid = round_to_nearest(target, std::fabs(interval)).number();
      pair_set(offset_target, a, lerp_realtime_with_snap(target, grid, lerp, snap_distance));
    }
    // Settling wrote the target without a range check. With a range of -110 to 0 and interval 40,
    // a target of -110 is drawn toward -120, and this clamp holds it at -110.
    pair_set(
        offset_target, a,
        clamp_range(pair_get(offset_target, a), pair2_get(range, a, 0), pair2_get(range, a, 1)));
    const double speed = pair_get(current_speed, a);
    // A fling moves the target and not the offset: 300 pixels per second over 0.02 s adds 6,
    // stopped at the range ends.
    if (!feq(speed, 0)) _offset_target_increment(axis, speed * dt);
    _offset_set(axis, lerp_realtime_with_snap(pair_get(offset, a), pair_get(offset_target, a), lerp,
                                              snap_distance));
  }
  const double sx = pair_get(current_speed, 0), sy = pair_get(current_speed, 1);
  // Decay works on the length of the speed vector, so both axes shrink by the same factor and the
  // direction stays: (30, 40) has length 50, and decaying to 45 gives (27, 36).
  const double m = std::sqrt(sx * sx + sy * sy);
  if (fgt(m, 0)) {
    const double decayed = lerp_realtime_with_snap(m, 0, fling_decay, fling_stop_speed);
    if (feq(decayed, 0)) {
      _speed_clear();
    } else {
      pair_set(current_speed, 0, sx * decayed / m);
      pair_set(current_speed, 1, sy * decayed / m);
    }
  }
  _qlscroller_update_read_variables();
  return Value();
}

// --- Free functions ------------------------------------------------------------------------------

Value qlscroller_create() { return Value(struct_new<QLScroller>()); }

// Builds a scroller from a definition. Missing fields take defaults that leave pan, wheel, sticks
// and settling at 0, which switches them off.
Value qlscroller_parse(const Value& definition) {
  const Value result = qlscroller_create();
  QLScroller& s = scroller_of(result);
  s.offset_settle_interval = pair_form(struct_get_safe(definition, "snap_interval", 0));
  s.gamepad_sticks_listening = pair_form(struct_get_safe(definition, "joysticks", 0));
  s.gamepad_must_be_in_bounds = struct_get_safe(definition, "gamepad_in_bounds", true);
  s.pan_maxspeed = pair_form(struct_get_safe(definition, "pan_speed", 0));
  s.inputs = fourpoints(struct_get_safe(definition, "inputs", -1));
  s.mousewheel_distance = pair_form(struct_get_safe(definition, "mousewheel_distance", 0));
  s.screen_region = fourpoints(struct_get_safe(definition, "screen_region", 0));
  // Taken as the definition gives it, whereas qlscroller_set_range widens a range to include 0.
  s.range = fourpoints(struct_get_safe(definition, "range", 0));
  s.lerp_speed = struct_get_safe(definition, "lerp_speed", 0.2);
  return result;
}

// True once a press has turned into a scroll, not from the press itself.
bool qlscroller_is_dragging(const Value& scroller) {
  return static_cast<bool>(scroller_of(scroller).scrolling);
}

void qlscroller_set_xoffset_target(const Value& scroller, const Value& value) {
  scroller_of(scroller)._offset_target_set(0, value.number());
}

void qlscroller_set_yoffset_target(const Value& scroller, const Value& value) {
  scroller_of(scroller)._offset_target_set(1, value.number());
}

namespace {

// Moves at once, without easing: the target is set first so that the offset takes the clamped
// value. The hold is dropped because a running drag would pull the content back to its own anchor.
void jump(QLScroller& s, int axis, double value) {
  s._offset_target_set(axis, value);
  s._offset_set(axis, pair_get(s.offset_target, static_cast<size_t>(axis)));
  s._hold_clear();
  s._qlscroller_update_read_variables();
}

}  // namespace

void qlscroller_set_xoffset(const Value& scroller, const Value& value) {
  jump(scroller_of(scroller), 0, value.number());
}

void qlscroller_set_yoffset(const Value& scroller, const Value& value) {
  jump(scroller_of(scroller), 1, value.number());
}

// Unlike jump, this also stops a fling on both axes, so nothing carries the offset away from 0
// afterwards.
void qlscroller_reset_offsets(const Value& scroller) {
  QLScroller& s = scroller_of(scroller);
  s._hold_clear();
  for (int axis = 0; axis < 2; ++axis) {
    s._offset_set(axis, 0);
    pair_set(s.offset_target, static_cast<size_t>(axis), 0.0);
    pair_set(s.current_speed, static_cast<size_t>(axis), 0.0);
  }
}

bool qlscroller_set_position_percentage(const Value& scroller, const Value& axis,
                                        const Value& fraction) {
  QLScroller& s = scroller_of(scroller);
  const size_t a = static_cast<size_t>(axis_of(axis));
  const double lo = pair2_get(s.range, a, 0), hi = pair2_get(s.range, a, 1);
  // The fraction is limited to 0 to 1 and then reversed, so 0 aims at the range maximum: with -400
  // to 0, a fraction of 0.25 aims at -100.
  const double f = 1 - std::clamp(fraction.number(), 0.0, 1.0);
  const double target = lo + (hi - lo) * f;
  // Compared with the target and not the shown offset, so repeating a request changes nothing and
  // leaves a hold in place.
  if (feq(target, pair_get(s.offset_target, a))) return false;
  jump(s, a == 0 ? 0 : 1, target);
  return true;
}

double qlscroller_get_position_percentage(const Value& scroller, const Value& axis) {
  const QLScroller& s = scroller_of(scroller);
  const size_t a = static_cast<size_t>(axis_of(axis));
  const double lo = pair2_get(s.range, a, 0), hi = pair2_get(s.range, a, 1);
  // An empty range (content that does not overflow) has no position within it: its start.
  if (feq(hi, lo)) return 0;
  // Uses the shown offset, so the result glides while the scroller eases toward its target.
  return std::clamp((pair_get(s.offset, a) - lo) / (hi - lo), 0.0, 1.0);
}

// An interval of 0 turns settling off for that axis.
void qlscroller_set_settle_pixel_interval(const Value& scroller, const Value& x, const Value& y) {
  QLScroller& s = scroller_of(scroller);
  pair_set(s.offset_settle_interval, 0, x);
  pair_set(s.offset_settle_interval, 1, y);
}

void qlscroller_set_joysticks(const Value& scroller, const Value& left, const Value& right,
                              const Value& in_bounds) {
  QLScroller& s = scroller_of(scroller);
  s.gamepad_sticks_listening = new_pair(left, right);
  // Left out, the bounds condition is off here, while qlscroller_parse turns it on by default.
  s.gamepad_must_be_in_bounds = in_bounds.is_undefined() ? Value(false) : in_bounds;
}

void qlscroller_set_pan_speeds(const Value& scroller, const Value& x, const Value& y) {
  QLScroller& s = scroller_of(scroller);
  pair_set(s.pan_maxspeed, 0, x);
  pair_set(s.pan_maxspeed, 1, y);
}

void _qlscroller_set_dimension_inputs(const Value& scroller, const Value& axis, const Value& first,
                                      const Value& second, const Value& wheel_distance,
                                      const Value& pan_speed) {
  QLScroller& s = scroller_of(scroller);
  const size_t a = static_cast<size_t>(axis_of(axis));
  // This is the scroller's own inner pair, so the writes below take effect in inputs directly. The
  // first action pans toward the minimum, the second toward the maximum.
  const Value pair = pair_value(s.inputs, a);
  pair_set(pair, 0, first);
  pair_set(pair, 1, second);
  pair_set(s.mousewheel_distance, a, wheel_distance);
  pair_set(s.pan_maxspeed, a, pan_speed);
}

void qlscroller_set_horizontal_inputs(const Value& scroller, const Value& first,
                                      const Value& second, const Value& wheel_distance,
                                      const Value& pan_speed) {
  _qlscroller_set_dimension_inputs(scroller, 0, first, second, wheel_distance, pan_speed);
}

void qlscroller_set_vertical_inputs(const Value& scroller, const Value& first, const Value& second,
                                    const Value& wheel_distance, const Value& pan_speed) {
  _qlscroller_set_dimension_inputs(scroller, 1, first, second, wheel_distance, pan_speed);
}

void qlscroller_set_screen_region(const Value& scroller, const Value& x1, const Value& y1,
                                  const Value& x2, const Value& y2) {
  QLScroller& s = scroller_of(scroller);
  const Value horizontal = pair_value(s.screen_region, 0),
              vertical = pair_value(s.screen_region, 1);
  // The corners arrive as x1, y1, x2, y2 and are stored per axis, the order _point_in_bounds
  // reads.
  pair_set(horizontal, 0, x1);
  pair_set(horizontal, 1, x2);
  pair_set(vertical, 0, y1);
  pair_set(vertical, 1, y2);
}

void qlscroller_set_range(const Value& scroller, const Value& x_min, const Value& x_max,
                          const Value& y_min, const Value& y_max) {
  QLScroller& s = scroller_of(scroller);
  const Value horizontal = pair_value(s.range, 0), vertical = pair_value(s.range, 1);
  // Widens each axis to include 0, so the rest offset is valid: a minimum of 50 is stored as 0,
  // and so is a maximum of -20. A target now outside the range is clamped by a later _update.
  pair_set(horizontal, 0, std::min(x_min.number(), 0.0));
  pair_set(horizontal, 1, std::max(x_max.number(), 0.0));
  pair_set(vertical, 0, std::min(y_min.number(), 0.0));
  pair_set(vertical, 1, std::max(y_max.number(), 0.0));
}

void qlscroller_update(const Value& scroller, const Value& taking_inputs) {
  QLScroller* s = struct_cast<QLScroller>(scroller);
  if (!s) return;
  // Leaving the argument out means that inputs are taken; this must be set before _update, which
  // reads it to decide whether to keep a hold.
  s->taking_inputs = taking_inputs.is_undefined() ? true : static_cast<bool>(taking_inputs);
  s->_update();
}

}  // namespace skirmada

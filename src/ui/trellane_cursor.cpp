/*
 * Runs hover, the press cycle and drag-and-drop for the UI's pointers, with touch cursors hung
 * under player 0's cursor. In each update a cursor takes a position and a requested state from the
 * game cursor or a touch device, refreshes the hovered frame, then passes the request to
 * _state_set, which fits it into press, hold and release and sends out events, clicks and drag
 * calls. Hover must come first, since clicks and drops go to the frame it found. That frame is
 * kept as value and as id, and the id is checked before the frame is used. The queries at the end
 * find cursors through the global registry.
 */
#include "src/ui/trellane_cursor.h"

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/graphics/draw.h"
#include "engine/input/mouse.h"
#include "src/core/data/struct_fields.h"
#include "src/core/log/assertions.h"
#include "src/graphics/view_conversions.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/input_getters.h"
#include "src/startup/init_qlory.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_event_names.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/ql_scroller.h"

namespace skirmada {

using namespace engine;
using tl_detail::feq;
using tl_detail::fgt;
using tl_detail::flt;

namespace {

// The press-cycle codes.
constexpr int None = 0, Pressed = 1, Held = 2, Released = 3;

// The padding of the touch fallback of the hover search, in GUI pixels.
constexpr double touch_hover_padding = 30;
// The share of the safe GUI height within which a press must stay to start a drag.
constexpr double drag_radius_share = 0.03;
// The colour of the debug outline: pure green.
constexpr double highlight_colour = 65280;

bool touch_mode() { return TRELLANEFRAMES && TRELLANEFRAMES->input_mode == Value(2); }

// Only differences between two readings are used, for how long a press has lasted.
double ui_clock() { return TRELLANEFRAMES ? TRELLANEFRAMES->total_seconds.number() : 0; }

// Whether the left button is down on the touch device of the index; an index that names no
// device (a cursor of a player above 0 has none) is not down.
bool touch_down(const Value& touch_index) {
  return touch_index.is_numeric() && device_mouse_check_button(touch_index.number(), mb_left);
}

// The frame registered under the id the cursor keeps, or nullptr.
Trellane* registered(const Value& id) { return tl_exists(id) ? tl_frame(id) : nullptr; }

}  // namespace

// snapshot picks ten of these fields by their names as strings, so a rename has to be made in both
// places.
const StructType& TrellaneCursor::type_info() {
  static const StructType t("TrellaneCursor", nullptr,
                            {ENGINE_FIELD(TrellaneCursor, player_id),
                             ENGINE_FIELD(TrellaneCursor, touch_id),
                             ENGINE_FIELD(TrellaneCursor, active),
                             ENGINE_FIELD(TrellaneCursor, state),
                             ENGINE_FIELD(TrellaneCursor, trellane),
                             ENGINE_FIELD(TrellaneCursor, trellane_id),
                             ENGINE_FIELD(TrellaneCursor, x),
                             ENGINE_FIELD(TrellaneCursor, y),
                             ENGINE_FIELD(TrellaneCursor, x_world),
                             ENGINE_FIELD(TrellaneCursor, y_world),
                             ENGINE_FIELD(TrellaneCursor, x_press),
                             ENGINE_FIELD(TrellaneCursor, y_press),
                             ENGINE_FIELD(TrellaneCursor, x_release),
                             ENGINE_FIELD(TrellaneCursor, y_release),
                             ENGINE_FIELD(TrellaneCursor, x_change),
                             ENGINE_FIELD(TrellaneCursor, y_change),
                             ENGINE_FIELD(TrellaneCursor, click_timestamp),
                             ENGINE_FIELD(TrellaneCursor, seconds_held),
                             ENGINE_FIELD(TrellaneCursor, touch_cursors),
                             ENGINE_FIELD(TrellaneCursor, drag_and_drop_checked),
                             ENGINE_FIELD(TrellaneCursor, drag_and_drop_time_threshold),
                             ENGINE_FIELD(TrellaneCursor, drag_and_drop_variables),
                             ENGINE_FIELD(TrellaneCursor, drag_and_drop_trellane),
                             ENGINE_FIELD(TrellaneCursor, drag_and_drop_trellane_id)},
                            struct_factory<TrellaneCursor>);
  return t;
}

Value array_create_trellane_cursors() { return array_of({}); }

// The player id is the number of cursors already registered, so a cursor has to be constructed
// before it is added to the registry. Without a touch index the first cursor becomes player 0's
// and creates the touch cursors itself. Later players keep an undefined touch_id and an empty
// touch_cursors.
TrellaneCursor::TrellaneCursor(const Value& touch_index)
    : Struct(type_info()),
      state(Value::int64(None)),
      touch_cursors(array_create_trellane_cursors()) {
  player_id = TRELLANEFRAMES ? array_length(TRELLANEFRAMES->cursors) : 0.0;
  touch_id = touch_index;
  // Holds for the nested cursors made below because player 0's cursor is not yet registered while
  // it constructs them, so they too count 0 cursors.
  if (!touch_id.is_undefined()) assert(player_id == Value(0));
  if (player_id == Value(0) && touch_id.is_undefined()) {
    // The cursor is entry 0 of its own list, so a touch index is also the array index. Every loop
    // over the list has to allow for meeting itself there.
    array_push(touch_cursors, self());
    touch_id = 0.0;
    for (double n = 1; n <= 3; ++n) array_push(touch_cursors, Value(struct_new<TrellaneCursor>(n)));
  }
}

// The player id alone is not enough, since the touch cursors belong to player 0 as well.
bool TrellaneCursor::_is_player_zero_cursor() const {
  return player_id == Value(0) && touch_id == Value(0);
}

// Takes the id of the hovered frame but not the frame itself, and none of the drag fields.
Value TrellaneCursor::snapshot() {
  static const Value names = array_of({"touch_id", "player_id", "state", "trellane_id", "x", "y",
                                       "x_world", "y_world", "click_timestamp", "seconds_held"});
  return struct_pick(self(), names);
}

// The change is measured before x and y are overwritten. Going from x 100 to 104 sets x_change to
// 4, and a further call with 104 sets it back to 0. Differences within the engine's tolerance
// count as standing still.
void TrellaneCursor::_set_position(double nx, double ny) {
  if (!feq(nx, x.number()) || !feq(ny, y.number())) {
    x_change = nx - x.number();
    y_change = ny - y.number();
    x = nx;
    y = ny;
    x_world = gui_to_x(nx);
    y_world = gui_to_y(ny);
  } else {
    x_change = 0.0;
    y_change = 0.0;
  }
}

// --- Hover ------------------------------------------------------------------------------------

void TrellaneCursor::_highlight_hovering() {
  Trellane* frame = registered(trellane_id);
  if (!frame) return;
  const TrellaneBox& e = *struct_cast<TrellaneBox>(frame->edge);
  draw_rectangle_colour(e.left.number(), e.top.number(), e.right.number(), e.bottom.number(),
                        highlight_colour, highlight_colour, highlight_colour, highlight_colour,
                        true);
}

// Does not end the previous hover; _refresh_trellane calls _hover_unset first so that the old
// frame gets its end call.
void TrellaneCursor::_hover_set(const Value& frame) {
  if (!static_cast<bool>(active)) return;
  if (frame.is_undefined()) {
    trellane_id = "";
    trellane = Value();
    return;
  }
  if (frame.same(trellane)) return;
  // Both fields are set before the hover call, so a handler that asks the cursor for its frame
  // gets the new one. On a touchscreen they are still set, because clicks need them, but the hover
  // call is left out.
  trellane_id = frame["id"];
  trellane = frame;
  if (using_touchscreen() || !tl_exists(trellane_id)) return;
  if (Trellane* f = struct_cast<Trellane>(frame)) f->_cursor_hover_begin(self());
}

void TrellaneCursor::_hover_unset() {
  // Called while the fields still name the frame. A frame that no longer exists gets no call, yet
  // the fields are emptied all the same.
  if (Trellane* frame = registered(trellane_id)) frame->_cursor_hover_end(self());
  trellane_id = "";
  trellane = Value();
}

void TrellaneCursor::_refresh_trellane() {
  if (!static_cast<bool>(active)) {
    _hover_unset();
    return;
  }
  Value candidate = tl_get_at_position(x.number(), y.number());
  // A finger is less exact than a mouse, so in touch mode a miss still takes the nearest
  // interactive frame within the padding. An exact hit has precedence.
  if (candidate.is_undefined() && touch_mode()) {
    candidate =
        tl_get_nearest_interactive_with_padding(x.number(), y.number(), touch_hover_padding);
  }
  // Staying on the same frame must not end and restart its hover in every update.
  if (candidate.same(trellane)) return;
  // Holds a reference to this cursor, because the hover calls below can run handlers that drop
  // others.
  const Value keep = self();
  _hover_unset();
  _hover_set(candidate);
}

// --- Press cycle --------------------------------------------------------------------------------

bool TrellaneCursor::_held() const {
  const int s = static_cast<int>(state.number());
  return s == Pressed || s == Held;
}

// The event named for this player and touch goes out before the general one, so a listener can
// follow one cursor or all of them.
void TrellaneCursor::_emit(const std::string& own, const char* plain) {
  const Value cursor = self();
  tl_event_emit(Value(own), cursor);
  tl_event_emit(Value(plain), cursor);
}

// Fits the request to the current state so that a press always opens the cycle and a release
// closes it. A touch device reporting down, down, up, up requests Held, Held, None, None and
// passes through Pressed, Held, Released, None. An inactive cursor requests None, which still
// turns a running press into a release.
void TrellaneCursor::_state_set(int requested) {
  const Value keep = self();
  if (!static_cast<bool>(active)) requested = None;
  // A game cursor that reports its button down without reporting the press (a pad that became
  // the player's with its confirm going down) gives the scrollers no press to take as a tap, so
  // a frame inside one is clicked now, unless the scroller under it holds that press already (it
  // went down while this cursor was switched off) and clicks it as its tap. A touch cursor's
  // press reaches the scrollers through its device.
  const bool touch = touch_id.is_numeric() && fgt(touch_id.number(), 0);
  // Must be worked out before the next line, which can rewrite a Held request as Pressed and hide
  // that no press was reported.
  const bool reported_press = requested == Pressed || touch;
  if (requested == Held && !_held()) requested = Pressed;
  if (requested == None && _held()) requested = Released;
  // Press and release work runs only on a change of state, so a request repeated over several
  // frames does not repeat the events or the click.
  if (requested != static_cast<int>(state.number())) {
    state = Value::int64(requested);
    if (requested == Pressed) {
      x_press = x;
      y_press = y;
      drag_and_drop_checked = false;
      click_timestamp = ui_clock();
      seconds_held = 0.0;
      _emit(tl_event_cursor_press(player_id, touch_id), "cursor_press");
      // Comes last so that the press position, the timestamp and the press events are in place
      // when the click handler runs.
      _click_hover_frame(reported_press || _press_held_by_scroller());
    } else if (requested == Released) {
      x_release = x;
      y_release = y;
      seconds_held = ui_clock() - click_timestamp.number();
      _emit(tl_event_cursor_release(player_id, touch_id), "cursor_release");
      if (!drag_and_drop_variables.is_undefined()) {
        // Keeps the payload alive for both callbacks, even if the first one changes the cursor's
        // field.
        const Value payload = drag_and_drop_variables;
        // The drop goes to the frame under the cursor now, and only if it is droppable and has a
        // handler. The source is told of the end either way.
        if (Trellane* target = registered(trellane_id)) {
          if (static_cast<bool>(target->droppable) && !target->on_drop.is_undefined()) {
            const Value args[] = {payload, keep};
            method_call(target->on_drop, Args(args, 2));
          }
        }
        // Looked up by id because the source may have been destroyed during the drag.
        if (Trellane* source = registered(drag_and_drop_trellane_id)) {
          if (!source->on_drag_end.is_undefined()) {
            const Value args[] = {payload, keep};
            method_call(source->on_drag_end, Args(args, 2));
          }
        }
        // Cleared after both callbacks, so that inside them the cursor still counts as dragging.
        drag_and_drop_variables = Value();
      }
      drag_and_drop_trellane = Value();
      drag_and_drop_trellane_id = "";
    }
  }
  // The press frame stops here; hold events and the drag test begin with the following update in
  // state Held.
  if (static_cast<int>(state.number()) != Held) return;
  seconds_held = ui_clock() - click_timestamp.number();
  _emit(tl_event_cursor_hold(player_id, touch_id), "cursor_hold");
  if (!fgt(seconds_held.number(), drag_and_drop_time_threshold.number()) ||
      static_cast<bool>(drag_and_drop_checked)) {
    return;
  }
  // Set before the remaining tests, so each press gets one chance to become a drag. Failing any of
  // them, for instance by having moved too far, rules out a drag until the next press.
  drag_and_drop_checked = true;
  Trellane* source = struct_cast<Trellane>(trellane);
  if (!source || !tl_exists(trellane_id)) return;
  const double travel = point_distance(x_press.number(), y_press.number(), x.number(), y.number());
  // With a safe height of 1000 the limit is 30: a press that has moved 20 may start a drag, one
  // that has moved 40 may not.
  if (!flt(travel, RESOLUTION_SAFE_HEIGHT.number() * drag_radius_share)) return;
  if (!static_cast<bool>(source->draggable) || !drag_and_drop_variables.is_undefined()) return;
  // Remembers the source before on_drag_start runs, since that handler may change which frame is
  // hovered.
  const Value frame = trellane;
  const Value payload = method_call(source->on_drag_start, Args());
  // An undefined payload means "no drag" to the release code and to tl_cursor_is_dragging, so a
  // started drag needs a defined one.
  assert_in(*this, !payload.is_undefined(), "on_drag_start must return the payload of the drag.");
  drag_and_drop_variables = payload;
  drag_and_drop_trellane = frame;
  drag_and_drop_trellane_id = frame["id"];
}

// Follows the hovered frame to its scroller host and on to that host's scroller; a missing link
// gives false. The held press must also belong to this cursor's player.
bool TrellaneCursor::_press_held_by_scroller() const {
  const Trellane* frame = registered(trellane_id);
  const Trellane* host = frame ? struct_cast<Trellane>(frame->scroller_host) : nullptr;
  const QLScroller* scroller = host ? struct_cast<QLScroller>(host->scroller) : nullptr;
  return scroller && feq(scroller->hold_touch_device.number(), -1) &&
         scroller->hold_player_id == player_id;
}

// With check_scroller a frame inside a scroller is normally not clicked here, because the scroller
// may yet turn the press into scrolling and clicks the frame itself on a tap. A frame outside any
// scroller, or one with scroll_intercept, is clicked at once.
void TrellaneCursor::_click_hover_frame(bool check_scroller) {
  if (!static_cast<bool>(active)) return;
  Trellane* frame = registered(trellane_id);
  if (!frame) {
    // A press on empty space takes the focus away.
    tl_unset_focus(Value(), false);
    return;
  }
  // Keeps the frame alive through its own click handler, which may destroy it.
  const Value keep = frame->self();
  if (!check_scroller || frame->scroller_host.is_undefined() ||
      static_cast<bool>(frame->scroll_intercept)) {
    frame->_click(self());
    return;
  }
  const Trellane* host = struct_cast<Trellane>(frame->scroller_host);
  // The exception: when the host is overtaken but the frame inside it is not, the click is made
  // here.
  if (host && host->_overtaken() && !frame->_overtaken()) frame->_click(self());
}

// Right and middle clicks skip the scroller check and leave the focus alone on empty space.
void TrellaneCursor::_right_click_hover_frame() {
  if (Trellane* frame = registered(trellane_id)) frame->_right_click(self());
}

void TrellaneCursor::_middle_click_hover_frame() {
  if (Trellane* frame = registered(trellane_id)) frame->_middle_click(self());
}

// --- Per frame -----------------------------------------------------------------------------------

void TrellaneCursor::update() {
  if (!static_cast<bool>(active)) return;
  const Value keep = self();
  // Stays None when a touch device is up. The position is then left alone too, so the release is
  // reported where the finger last was.
  int requested = None;
  if (touch_id.is_numeric() && fgt(touch_id.number(), 0)) {
    const double device = touch_id.number();
    if (device_mouse_check_button(device, mb_left)) {
      _set_position(device_mouse_x_to_gui(device), device_mouse_y_to_gui(device));
      requested = Held;
    }
  } else {
    _set_position(cursor_x(player_id).number(), cursor_y(player_id).number());
    requested = static_cast<int>(cursor_state(player_id).number());
  }
  // In touch mode the hover is refreshed only while the finger is down. On lifting, the last frame
  // therefore stays hovered and can receive the drop in the _state_set call below.
  if (!touch_mode() || touch_down(touch_id)) _refresh_trellane();
  _state_set(requested);
  // These buttons exist once, on the mouse, so a single cursor handles them and the frame is
  // clicked once.
  if (_is_player_zero_cursor()) {
    if (mouse_check_button_pressed(mb_right)) _right_click_hover_frame();
    if (mouse_check_button_pressed(mb_middle)) _middle_click_hover_frame();
  }
  // Starts at 1 because entry 0 is this cursor, and updating it here would recurse without end.
  for (double i = 1; i < array_length(touch_cursors); ++i) {
    if (TrellaneCursor* t =
            struct_cast<TrellaneCursor>(touch_cursors.at(static_cast<int64_t>(i)))) {
      t->update();
    }
  }
}

void TrellaneCursor::set_active(bool value) {
  if (static_cast<bool>(active) == value) return;
  const Value keep = self();
  // Set before the calls below for two reasons: _state_set then forces the request to None, and
  // the loop's call on entry 0, this same cursor, returns at the first line instead of recursing.
  active = value;
  if (!value) {
    // Ends a running press with its release events and drag callbacks. The hover is dropped
    // afterwards, so a drop still finds its target.
    _state_set(None);
    _hover_unset();
  }
  for (double i = 0; i < array_length(touch_cursors); ++i) {
    if (TrellaneCursor* t =
            struct_cast<TrellaneCursor>(touch_cursors.at(static_cast<int64_t>(i)))) {
      t->set_active(value);
    }
  }
}

// Same order as when switching off: the release first, while the hovered frame is still known,
// then the end of the hover.
void TrellaneCursor::cleanup() {
  const Value keep = self();
  _state_set(None);
  _hover_unset();
}

// --- Queries ------------------------------------------------------------------------------------

namespace {

// Entry i of an array of cursors, or nullptr outside it.
TrellaneCursor* cursor_at(const Value& cursors, double i) {
  // The negated test also turns away NaN, which must not reach the index cast.
  if (!cursors.is_array() || !(i >= 0)) return nullptr;
  const auto& items = cursors.array_obj()->items;
  if (i >= static_cast<double>(items.size())) return nullptr;
  return struct_cast<TrellaneCursor>(items[static_cast<size_t>(i)]);
}

// A position field of the addressed cursor, 0 for a missing cursor.
Value _tl_cursor_number(Value TrellaneCursor::*field, const Value& player, const Value& touch) {
  const TrellaneCursor* c = tl_cursor(player, touch);
  return c ? c->*field : Value(0);
}

// Whether the addressed cursor's state is the given code (a missing cursor is in state 0).
bool _tl_cursor_state_matches(double state, const Value& player, const Value& touch) {
  return tl_cursor_state(player, touch).number() == state;
}

}  // namespace

// A touch index of 0 or more selects among player 0's touch cursors and overrides the player; a
// negative or undefined one means the player's own cursor. So (2, undefined) and (2, -1) give
// player 2's cursor, while (2, 1) gives player 0's touch cursor 1. Touch 0 is player 0's cursor
// itself.
TrellaneCursor* tl_cursor(const Value& player, const Value& touch) {
  if (!TRELLANEFRAMES) return nullptr;
  double p = player.is_undefined() ? 0 : player.number();
  Value t = touch;
  if (t.is_numeric()) {
    if (t.number() < 0) {
      t = Value();
    } else {
      p = 0;
    }
  } else if (!t.is_undefined()) {
    // A touch argument that is neither a number nor undefined addresses no cursor.
    return nullptr;
  }
  const Value& cursors = TRELLANEFRAMES->cursors;
  if (t.is_undefined()) return cursor_at(cursors, p);
  TrellaneCursor* zero = cursor_at(cursors, 0);
  return zero ? cursor_at(zero->touch_cursors, t.number()) : nullptr;
}

Value tl_cursor_get_struct(const Value& player, const Value& touch) {
  TrellaneCursor* c = tl_cursor(player, touch);
  return c ? Value(c) : Value();
}

bool tl_cursor_is_dragging(const Value& player, const Value& touch) {
  const TrellaneCursor* c = tl_cursor(player, touch);
  return c && !c->drag_and_drop_variables.is_undefined();
}

// Undefined both for a missing cursor and for one that is not dragging.
Value tl_cursor_get_drag_variables(const Value& player, const Value& touch) {
  const TrellaneCursor* c = tl_cursor(player, touch);
  return c ? c->drag_and_drop_variables : Value();
}

Value tl_cursor_get_trellane(const Value& player, const Value& touch) {
  const TrellaneCursor* c = tl_cursor(player, touch);
  return c ? c->trellane : Value();
}

// A missing cursor reads as 0, which cannot be told from the left edge; tl_cursor_get_struct shows
// whether there is one.
Value tl_cursor_x(const Value& player, const Value& touch) {
  return _tl_cursor_number(&TrellaneCursor::x, player, touch);
}

Value tl_cursor_y(const Value& player, const Value& touch) {
  return _tl_cursor_number(&TrellaneCursor::y, player, touch);
}

Value tl_cursor_x_world(const Value& player, const Value& touch) {
  return _tl_cursor_number(&TrellaneCursor::x_world, player, touch);
}

Value tl_cursor_y_world(const Value& player, const Value& touch) {
  return _tl_cursor_number(&TrellaneCursor::y_world, player, touch);
}

Value tl_cursor_state(const Value& player, const Value& touch) {
  const TrellaneCursor* c = tl_cursor(player, touch);
  return c ? c->state : Value::int64(None);
}

bool tl_cursor_pressed(const Value& player, const Value& touch) {
  return _tl_cursor_state_matches(Pressed, player, touch);
}

// Includes the press frame, so it is true from the press until the release.
bool tl_cursor_held(const Value& player, const Value& touch) {
  return _tl_cursor_state_matches(Held, player, touch) || tl_cursor_pressed(player, touch);
}

bool tl_cursor_released(const Value& player, const Value& touch) {
  return _tl_cursor_state_matches(Released, player, touch);
}

bool tl_cursor_is_active(const Value& player, const Value& touch) {
  const TrellaneCursor* c = tl_cursor(player, touch);
  return c && static_cast<bool>(c->active);
}

// An undefined active switches the cursor on. For player 0's own cursor the change carries over to
// its touch cursors.
void tl_cursor_set_active(const Value& player, const Value& touch, const Value& active) {
  if (TrellaneCursor* c = tl_cursor(player, touch)) {
    c->set_active(active.is_undefined() ? true : static_cast<bool>(active));
  }
}

// Goes through the players only; the touch cursors follow through set_active.
void tl_cursors_set_active_all(const Value& active) {
  for (double i = 0; TRELLANEFRAMES && i < array_length(TRELLANEFRAMES->cursors); ++i) {
    tl_cursor_set_active(i, Value(), active);
  }
}

}  // namespace skirmada

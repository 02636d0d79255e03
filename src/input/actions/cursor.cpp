/*
 * Keeps the pointer position and press state of each player and answers questions about them. The
 * free functions look a cursor up by player index in CURSOR, then read it or change it through its
 * methods, and give a neutral answer when there is none. set_position and set_state can be called
 * directly or by name through the type's statics; both ways run the same member functions.
 */
#include "src/input/actions/cursor.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view_conversions.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_state.h"

namespace skirmada {

using namespace engine;

namespace {

Cursor& self_cursor(const Value& self, const char* fn) {
  Cursor* c = struct_cast<Cursor>(self);
  // runtime_error must not return, since the pointer is dereferenced right after it.
  if (!c) runtime_error(std::string(fn) + " :: self is not a Cursor");
  return *c;
}

// The player's cursor, or nullptr (logged).
Cursor* cursor_of(const Value& player, const char* fn) {
  // An undefined player means 0. The index is cut to a whole number below, so 1.7 picks cursor 1.
  const double p = player.is_undefined() ? 0 : real(player);
  const auto& cursors = array_items(CURSOR);
  if (p >= 0 && p < static_cast<double>(cursors.size())) {
    if (Cursor* c = struct_cast<Cursor>(cursors[static_cast<size_t>(p)])) return c;
  }
  // Reached for an index out of range and also for an entry that is not a Cursor.
  detail::input_log(std::string(fn) + ": no cursor for player", player);
  return nullptr;
}

// The two states are distinct values, so testing for held alone would miss a cursor that is in the
// pressed state.
bool is_down(const Value& state) {
  return state == Value(InputState::held) || state == Value(InputState::pressed);
}

// Whether the test holds for the player's cursor, or for any cursor when player is -1.
template <class Test>
bool cursor_test(const Value& player, const char* fn, Test test) {
  // -1 has to be caught before cursor_of, which would log it as a player without a cursor. Entries
  // that are not cursors are passed over silently in this loop.
  if (player == Value(-1)) {
    for (const Value& c : array_items(CURSOR)) {
      if (Cursor* cursor = struct_cast<Cursor>(c); cursor && test(cursor->state)) return true;
    }
    return false;
  }
  Cursor* c = cursor_of(player, fn);
  return c && test(c->state);
}

}  // namespace

const StructType& Cursor::type_info() {
  static const StructType t(
      "Cursor", nullptr,
      {ENGINE_FIELD(Cursor, state), ENGINE_FIELD(Cursor, x), ENGINE_FIELD(Cursor, y),
       ENGINE_FIELD(Cursor, x_world), ENGINE_FIELD(Cursor, y_world)},
      struct_factory<Cursor>);
  // The static's initialiser runs once, on the first call and after t has been built, so the
  // methods are registered a single time.
  static const bool with_methods = [] {
    t.statics().set("set_position",
                    function_create("set_position", [](const Value& self, Args a) -> Value {
                      self_cursor(self, "set_position").set_position(arg(a, 0), arg(a, 1));
                      return undefined;
                    }));
    t.statics().set("set_state",
                    function_create("set_state", [](const Value& self, Args a) -> Value {
                      self_cursor(self, "set_state").set_state(arg(a, 0));
                      return undefined;
                    }));
    return true;
  }();
  (void)with_methods;
  return t;
}

Cursor::Cursor() : Struct(type_info()) {}

void Cursor::set_position(const Value& x_, const Value& y_) {
  x = std::clamp(real(x_), 0.0, GUIWIDTH);
  y = std::clamp(real(y_), 0.0, GUIHEIGHT);
  // The conversion starts from the clamped values just stored, not from the arguments, so the GUI
  // and room positions describe the same point. With a GUIWIDTH of 1920, an x of 2000 is stored
  // and converted as 1920.
  x_world = gui_to_x(real(x));
  y_world = gui_to_y(real(y));
}

void Cursor::set_state(const Value& state_) {
  state = state_;
  // A button that stays down keeps the idle timer at 0 for as long as its state is set again;
  // setting none leaves the timer as it is.
  if (state_ != Value(InputState::none)) INPUT_IDLE_TIMER = 0;
}

Value cursor_get(const Value& player) {
  Cursor* c = cursor_of(player, "cursor_get");
  return c ? Value(c) : undefined;
}

void cursor_set_state(const Value& player, const Value& state) {
  if (Cursor* c = cursor_of(player, "cursor_set_state")) c->set_state(state);
}

Value cursor_state(const Value& player) {
  Cursor* c = cursor_of(player, "cursor_state");
  return c ? c->state : Value(InputState::none);
}

Value cursor_x(const Value& player) {
  Cursor* c = cursor_of(player, "cursor_x");
  // The 0 for a missing player looks the same as a cursor at the left edge; cursor_get tells the
  // two apart.
  return c ? c->x : Value(0);
}

Value cursor_y(const Value& player) {
  Cursor* c = cursor_of(player, "cursor_y");
  return c ? c->y : Value(0);
}

bool cursor_held(const Value& player) { return cursor_test(player, "cursor_held", is_down); }

bool cursor_pressed(const Value& player) {
  // Stricter than cursor_held: a cursor in the held state does not count here.
  return cursor_test(player, "cursor_pressed",
                     [](const Value& s) { return s == Value(InputState::pressed); });
}

}  // namespace skirmada

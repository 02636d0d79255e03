#include "src/input/actions/cursor.h"

#include <algorithm>

#include "engine/core/array.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view_conversions.h"
#include "src/input/input_handler.h"

namespace skirmada {

using namespace engine;

namespace {

// The player's cursor, or nullptr.
Cursor* cursor_of(const Value& player) {
  const double p = player.is_undefined() ? 0 : player.number();
  if (!CURSOR.is_array() || !(p >= 0)) return nullptr;
  const auto& cursors = CURSOR.array_obj()->items;
  if (p >= static_cast<double>(cursors.size())) return nullptr;
  return struct_cast<Cursor>(cursors[static_cast<size_t>(p)]);
}

bool is_down(double state) { return state == 1 || state == 2; }

// Whether the test holds for the player's cursor, or for any cursor when player is -1.
template <class Test>
bool cursor_test(const Value& player, Test test) {
  if (player == Value(-1)) {
    if (!CURSOR.is_array()) return false;
    for (const Value& c : CURSOR.array_obj()->items) {
      if (const Cursor* cursor = struct_cast<Cursor>(c)) {
        if (test(cursor->state.number())) return true;
      }
    }
    return false;
  }
  const Cursor* c = cursor_of(player);
  return c && test(c->state.number());
}

}  // namespace

const StructType& Cursor::type_info() {
  static const StructType t(
      "Cursor", nullptr,
      {ENGINE_FIELD(Cursor, state), ENGINE_FIELD(Cursor, x), ENGINE_FIELD(Cursor, y),
       ENGINE_FIELD(Cursor, x_world), ENGINE_FIELD(Cursor, y_world)},
      struct_factory<Cursor>);
  return t;
}

Cursor::Cursor() : Struct(type_info()) {}

void Cursor::set_position(const Value& x_, const Value& y_) {
  x = std::clamp(x_.number(), 0.0, GUIWIDTH);
  y = std::clamp(y_.number(), 0.0, GUIHEIGHT);
  x_world = gui_to_x(x.number());
  y_world = gui_to_y(y.number());
}

void Cursor::set_state(const Value& state_) { state = state_; }

Value cursor_get(const Value& player) {
  Cursor* c = cursor_of(player);
  return c ? Value(c) : Value();
}

void cursor_set_state(const Value& player, const Value& state) {
  if (Cursor* c = cursor_of(player)) c->set_state(state);
}

Value cursor_state(const Value& player) {
  const Cursor* c = cursor_of(player);
  return c ? c->state : Value(0);
}

Value cursor_x(const Value& player) {
  const Cursor* c = cursor_of(player);
  return c ? c->x : Value(0);
}

Value cursor_y(const Value& player) {
  const Cursor* c = cursor_of(player);
  return c ? c->y : Value(0);
}

bool cursor_held(const Value& player) { return cursor_test(player, is_down); }

bool cursor_pressed(const Value& player) {
  return cursor_test(player, [](double s) { return s == 1; });
}

}  // namespace skirmada

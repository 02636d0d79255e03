/*
 * Packs a prefix and two optional parts into a fresh array, which one helper strips of undefined
 * elements and joins into an event name.
 */
#include "src/ui/core/trellane_event_names.h"

#include "engine/core/array.h"
#include "src/core/data/array_basics.h"

namespace skirmada {

using namespace engine;

std::string _tl_event_name(const Value& parts) {
  // Changes the caller's array, which is harmless for `composed` because it builds a new one per
  // call. Positions are not kept: "input_press", undefined, 1 gives "input_press_1", the same name
  // as action 1 without a player.
  array_delete_element(parts, Value());
  return array_join(parts, "_");
}

namespace {

std::string composed(const char* prefix, const Value& first, const Value& second) {
  return _tl_event_name(array_of({Value(prefix), first, second}));
}

}  // namespace

std::string tl_event_input_press(const Value& action, const Value& player) {
  return composed("input_press", action, player);
}

std::string tl_event_input_hold(const Value& action, const Value& player) {
  return composed("input_hold", action, player);
}

std::string tl_event_input_release(const Value& action, const Value& player) {
  return composed("input_release", action, player);
}

std::string tl_event_cursor_press(const Value& player, const Value& touch) {
  return composed("cursor_press", player, touch);
}

std::string tl_event_cursor_release(const Value& player, const Value& touch) {
  return composed("cursor_release", player, touch);
}

std::string tl_event_cursor_hold(const Value& player, const Value& touch) {
  return composed("cursor_hold", player, touch);
}

}  // namespace skirmada

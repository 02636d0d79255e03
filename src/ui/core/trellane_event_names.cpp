#include "src/ui/core/trellane_event_names.h"

namespace skirmada {

using namespace engine;

std::string _tl_event_name(Args parts) {
  std::string name;
  bool first = true;
  for (const Value& part : parts) {
    if (part.is_undefined()) continue;
    if (!first) name += '_';
    name += engine::string(part);
    first = false;
  }
  return name;
}

namespace {

std::string input_event(const char* kind, const Value& first, const Value& second) {
  const Value parts[] = {Value(kind), first, second};
  return _tl_event_name(Args(parts, 3));
}

}  // namespace

std::string tl_event_input_press(const Value& action, const Value& player) {
  return input_event("input_press", action, player);
}

std::string tl_event_input_hold(const Value& action, const Value& player) {
  return input_event("input_hold", action, player);
}

std::string tl_event_input_release(const Value& action, const Value& player) {
  return input_event("input_release", action, player);
}

std::string tl_event_cursor_press(const Value& player, const Value& touch) {
  return input_event("cursor_press", player, touch);
}

std::string tl_event_cursor_hold(const Value& player, const Value& touch) {
  return input_event("cursor_hold", player, touch);
}

std::string tl_event_cursor_release(const Value& player, const Value& touch) {
  return input_event("cursor_release", player, touch);
}

}  // namespace skirmada

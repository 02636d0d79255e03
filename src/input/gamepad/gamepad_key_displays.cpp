#include "src/input/gamepad/gamepad_key_displays.h"

#include <string_view>

#include "src/core/lists/exists.h"
#include "src/platform/platform_checks.h"

namespace skirmada {

using namespace engine;

namespace {

struct Name {
  std::string_view code, name;
};
// In the order they are stored.
constexpr Name kNames[] = {
    {"32785", "L Stick"},
    {"32786", "L Stick"},
    {"32787", "R Stick"},
    {"32788", "R Stick"},
    {"32769", "A"},
    {"32770", "B"},
    {"32771", "X"},
    {"32772", "Y"},
    {"32781", "Up"},
    {"32782", "Down"},
    {"32783", "Left"},
    {"32784", "Right"},
    {"32777", "Back"},
    {"32773", "LB"},
    {"32775", "LT"},
    {"32774", "RB"},
    {"32776", "RT"},
    {"32778", "St"},
    {"32779", "L Stick Press"},
    {"32780", "R Stick Press"},
};
constexpr Name kSwitchNames[] = {
    {"32769", "B"}, {"32770", "A"},  {"32771", "Y"},  {"32772", "X"}, {"32774", "R"},
    {"32773", "L"}, {"32776", "ZR"}, {"32775", "ZL"}, {"32778", "+"}, {"32777", "-"},
};

}  // namespace

void setup_gamepad_key_displays() {
  if (!GAMEPAD_KEY_DISPLAYS.is_struct_value()) GAMEPAD_KEY_DISPLAYS = struct_create();
  for (const Name& n : kNames) struct_set(GAMEPAD_KEY_DISPLAYS, n.code, Value(n.name));
  if (on_switch()) {
    for (const Name& n : kSwitchNames) struct_set(GAMEPAD_KEY_DISPLAYS, n.code, Value(n.name));
  }
}

Value get_gamepad_display(const Value& code) {
  if (!code.is_numeric()) return "--";
  return undefined_default(GAMEPAD_KEY_DISPLAYS.get(string(code)), "--");
}

}  // namespace skirmada

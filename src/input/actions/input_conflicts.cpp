#include "src/input/actions/input_conflicts.h"

#include <functional>
#include <string>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "src/core/log/echo.h"
#include "src/input/actions/hotkeys.h"
#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_group.h"
#include "src/input/actions/input_handler.h"

namespace skirmada {

using namespace engine;

namespace {

// Calls visit(A, B) for each action A of INPUT_ORDER and each other member B of A's group and of
// its ancestors, in that order.
void each_pair_on_the_line(const std::function<void(const Value&, const Value&)>& visit) {
  const Value order = INPUT_ORDER;
  const double n = array_length(order);
  for (double i = 0; i < n; ++i) {
    const Value a = order.at(i);
    if (!detail::input_record_quiet(a)) continue;
    std::string group = input_get_group(a);
    while (!group.empty()) {
      const Value members = input_group_get_inputs(group);
      const double m = array_length(members);
      for (double j = 0; j < m; ++j) {
        const Value b = members.at(j);
        if (b == a || !detail::input_record_quiet(b)) continue;
        visit(a, b);
      }
      group = input_group_get_parent(group);
    }
  }
}

}  // namespace

double input_check_conflicts() {
  double count = 0;
  each_pair_on_the_line([&count](const Value& a, const Value& b) {
    const InputHandler* ia = detail::input_record_quiet(a);
    const InputHandler* ib = detail::input_record_quiet(b);
    if (ib->keyboard == ia->keyboard && ia->keyboard != Value(-1)) {
      echo("        Keyboard hotkey for input " + input_get_name(a) + " conflicts with " +
               input_get_name(b),
           true);
      count += 1;
    } else if (ib->gamepad == ia->gamepad && ia->gamepad != Value(-1)) {
      echo("        Gamepad hotkey for input " + input_get_name(a) + " conflicts with " +
               input_get_name(b),
           true);
      count += 1;
    }
  });
  echo("Found", count, "overlapping inputs.");
  return count;
}

double input_check_default_overlaps() {
  each_pair_on_the_line([](const Value& a, const Value& b) {
    const InputHandler* ia = detail::input_record_quiet(a);
    const InputHandler* ib = detail::input_record_quiet(b);
    if (ib->keyboard_default == ia->keyboard_default && ia->keyboard_default != Value(-1)) {
      show_error("Default keyboard hotkey for input " + input_get_name(a) + " conflicts with " +
                     input_get_name(b),
                 true);
    }
    if (ib->gamepad_default == ia->gamepad_default && ia->gamepad_default != Value(-1)) {
      show_error("Default gamepad hotkey for input " + input_get_name(a) + " conflicts with " +
                     input_get_name(b),
                 true);
    }
  });
  return 0;
}

bool input_reset_if_conflicted() {
  if (input_check_conflicts() <= 0) return false;
  echo("Setting hotkeys to default because there is a conflict.");
  set_hotkeys_to_default(true, true);
  return true;
}

}  // namespace skirmada

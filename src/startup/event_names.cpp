/*
 * Turns the engine's numeric event type and number into a readable name through a chain of
 * comparisons, for the running event or for a given pair.
 */
#include "src/startup/event_names.h"

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Draw and step numbers without a case of their own fall back to the plain name: (8, 0) gives
// "draw" and (3, 0) gives "step". Alarm, create, destroy and cleanup ignore the number.
std::string event_to_string_of(double type, double number) {
  if (type == 8) {
    if (number == 74) return "draw_gui_begin";
    if (number == 64) return "draw_gui";
    if (number == 75) return "draw_gui_end";
    if (number == 72) return "draw_begin";
    if (number == 73) return "draw_end";
    if (number == 77) return "draw_post";
    if (number == 76) return "draw_pre";
    return "draw";
  }
  if (type == 0) return "create";
  if (type == 1) return "destroy";
  if (type == 3) {
    if (number == 1) return "step_begin";
    if (number == 2) return "step_end";
    return "step";
  }
  if (type == 2) return "alarm";
  if (type == 12) return "cleanup";
  return "[" + engine::string(type) + "-" + engine::string(number) + "]";
}

std::string event_to_string() {
  return event_to_string_of(engine::event_type(), engine::event_number());
}

}  // namespace skirmada

#pragma once
// The name of the engine event the calling code runs in, for log and error texts.

#include <string>

namespace skirmada {

// "create", "step", "draw_gui", "cleanup", ...: the engine's event_type and event_number of the
// event being run. A type without a name gives "[type-number]".
std::string event_to_string();
// The same for a given type and number.
std::string event_to_string_of(double type, double number);

}  // namespace skirmada

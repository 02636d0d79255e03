#pragma once
// Stopwatch timers for developer measurements. A mark prints
//   TIMER [label] duration (ms):<milliseconds since the timer was made>
// straight to the debug output, whatever echo's switch says, and returns the milliseconds.
// Marks change nothing: each measures from the timer's creation.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class Timer : public engine::Struct {
 public:
  engine::Value start_time;  // get_timer() at creation, in microseconds
  engine::Value label;       // "" when none was given

  static const engine::StructType& type_info();
  explicit Timer(const engine::Value& label = engine::undefined);

  // Prints the elapsed milliseconds and returns them. Shared by every timer.
  double mark() const;
};

// A new timer with the label.
engine::Ref<Timer> start_timer(const engine::Value& label = engine::undefined);

}  // namespace skirmada

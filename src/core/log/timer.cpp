#include "src/core/log/timer.h"

#include <string>

#include "engine/core/date.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"

namespace skirmada {

using namespace engine;

const StructType& Timer::type_info() {
  // Never destroyed: records held by globals may outlive any static.
  static const StructType& t = *new StructType(
      "Timer", nullptr, {ENGINE_FIELD(Timer, start_time), ENGINE_FIELD(Timer, label)},
      struct_factory<Timer>);
  // mark is a static method: one function on the type's static struct, shared by every timer.
  static const bool with_mark = [] {
    t.statics().set("mark", function_create("mark", [](const Value& self, Args) -> Value {
                      const Timer* timer = struct_cast<Timer>(self);
                      if (!timer) runtime_error("mark :: self is not a Timer");
                      return timer->mark();
                    }));
    return true;
  }();
  (void)with_mark;
  return t;
}

Timer::Timer(const Value& label_)
    : Struct(type_info()),
      start_time(get_timer()),
      label(label_.is_undefined() ? Value("") : label_) {}

double Timer::mark() const {
  const double elapsed = (get_timer() - real(start_time)) / 1000;
  show_debug_message(Value("TIMER [" + string(label) + "] duration (ms):" + string_real(elapsed)));
  return elapsed;
}

Ref<Timer> start_timer(const Value& label) { return struct_new<Timer>(label); }

}  // namespace skirmada

#pragma once
// A test's own ear on the gameplay callback bus: a callback appended to (or put before) the
// callbacks of one event, after the bus was built for the battle. What the callback holds must
// outlive the test body: the way out of the battle room may still fire it.

#include <functional>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/battle/gameplay_callbacks.h"

namespace skirmada::testing {

// Appends the callback to the event's list (first when `first`), making the list if need be.
inline void bus_listen(const char* event, const engine::Value& callback, bool first = false) {
  engine::Value list = engine::struct_get(GAMEPLAY_CALLBACKS, event);
  if (!list.is_array()) {
    list = engine::array_create(0);
    engine::struct_set(GAMEPLAY_CALLBACKS, event, list);
  }
  if (first) {
    engine::array_insert(list, 0, callback);
  } else {
    engine::array_push(list, callback);
  }
}

// The same for a body that takes the event's one argument.
inline void bus_hear(const char* event, const std::function<void(const engine::Value&)>& body,
                     bool first = false) {
  bus_listen(event, engine::function_value([body](const engine::Value&, engine::Args args) {
               body(engine::arg(args, 0));
               return engine::Value();
             }),
             first);
}

}  // namespace skirmada::testing

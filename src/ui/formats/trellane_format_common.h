#pragma once
// What the widget formats share: the properties of a frame, the callback that pulls a widget's
// value from outside at its value_update_event, and the pull itself.

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The frame's properties as the widget's own record, or null when the frame holds another kind.
template <class P>
P* format_properties(const engine::Value& frame) {
  return frame.is_struct_value() ? engine::struct_cast<P>(frame["properties"]) : nullptr;
}

// The frame's properties when they carry a widget's fields, whichever record holds them: the
// widget's own, or a definition's own `properties` record into which the template merge has put
// the widget's fields and methods. `method_key` names a method that every such record holds;
// undefined for a frame without one.
inline engine::Value format_fields(const engine::Value& frame, const char* method_key) {
  const engine::Value p = frame.is_struct_value() ? frame["properties"] : engine::Value();
  return p.is_struct_value() && p[method_key].is_method() ? p : engine::Value();
}

// The one callback definition of a widget with a value_update: the refresh at the event; it runs
// while the frame is inactive too, unless the event is the per-frame "step".
inline engine::Value format_value_update_callback(const engine::Value& event,
                                                  const engine::Value& refresh) {
  return engine::struct_create(
      {{"event", event}, {"persistent", !(event == engine::Value("step"))}, {"callback", refresh}});
}

// The value pulled from outside: value_update called with the frame. A value_update that is no
// function fails there, as any call of a non-function does.
inline engine::Value format_value_pull(const engine::Value& value_update,
                                       const engine::Value& frame) {
  return engine::method_call(value_update, engine::Args(&frame, 1));
}

}  // namespace skirmada

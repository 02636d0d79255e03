#pragma once
// What the widget formats share: the typed properties of a frame, and the callback that pulls a
// widget's value from outside at its value_update_event.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The frame's properties as the widget's own record, or null when the frame holds another kind.
template <class P>
P* format_properties(const engine::Value& frame) {
  return frame.is_struct_value() ? engine::struct_cast<P>(frame["properties"]) : nullptr;
}

// The one callback definition of a widget with a value_update: the refresh at the event; it runs
// while the frame is inactive too, unless the event is the per-frame "step".
inline engine::Value format_value_update_callback(const engine::Value& event,
                                                  const engine::Value& refresh) {
  return engine::struct_create(
      {{"event", event}, {"persistent", !(event == engine::Value("step"))}, {"callback", refresh}});
}

}  // namespace skirmada

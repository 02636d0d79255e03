#pragma once
// A small publish-and-subscribe struct: listeners subscribe to an event by name, and emitting the
// event calls them in the order they subscribed. An event name is any value, kept by its text
// form, so 5 and "5" are one event.
//
// Changes made by listeners during an emit act at once on the list being emitted: a listener
// added to the same event is called later in the same emit; a once-listener is removed only after
// its call returns, without the next listener being skipped.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class EventEmitter : public engine::Struct {
 public:
  // Event name (as text) to the event's list of listener records {listener, once}, in
  // subscription order.
  engine::Value _events;

  EventEmitter();
  static const engine::StructType& type_info();

  // Calls every listener of the event with the one data value (undefined when none is given).
  void emit(const engine::Value& event, const engine::Value& data = engine::undefined);
  // Subscribes a method value; with once true it is removed after its first call. A listener
  // that is not a method ends the program with "Listener is not a function.".
  void on(const engine::Value& event, const engine::Value& listener,
          const engine::Value& once = engine::undefined);
  // With no event, removes every listener of every event; with an event but no listener (a
  // value that is not a method), removes the event; otherwise removes the first record of that
  // listener, or every one with all true.
  void off(const engine::Value& event = engine::undefined,
           const engine::Value& listener = engine::undefined,
           const engine::Value& all = engine::undefined);
  // The event's stored list itself, or a new empty array (not stored) when it has none.
  engine::Value _get_event_listeners(const engine::Value& event) const;
};

}  // namespace skirmada

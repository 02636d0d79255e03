/*
 * Keeps one array of listener records for each event name and walks it on emit. Subscribing
 * appends to that array, while off and emit delete from it in place. No copy is made for the walk,
 * so both loops that delete must correct their index.
 */
#include "src/core/patterns/event_emitter.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "src/core/data/array_basics.h"

namespace skirmada {

using namespace engine;

const StructType& EventEmitter::type_info() {
  static const StructType t("EventEmitter", nullptr, {ENGINE_FIELD(EventEmitter, _events)},
                            struct_factory<EventEmitter>);
  return t;
}

EventEmitter::EventEmitter() : Struct(type_info()), _events(struct_create()) {}

Value EventEmitter::_get_event_listeners(const Value& event) const {
  const Value list = struct_get(_events, engine::string(event));
  return list.is_array() ? list : array_of({});
}

void EventEmitter::emit(const Value& event, const Value& data) {
  // The stored list itself: whatever listeners do to it during the emit is seen here.
  const Value list = _get_event_listeners(event);
  for (double i = 0; i < array_length_safe(list); ++i) {
    const Value record = list.at(static_cast<int64_t>(i));
    const Value listener = record["listener"];
    method_call(listener, Args(&data, 1));
    // The listener may have emptied the list (a once-listener that emits the event again).
    if (i < array_length_safe(list) &&
        static_cast<bool>(list.at(static_cast<int64_t>(i))["once"])) {
      // The next record moves into slot i. With A (once) and B, deleting A at 0 sets i to -1, the
      // loop step makes it 0 again and B is called.
      array_delete(list, i, 1);
      --i;
    }
  }
}

void EventEmitter::on(const Value& event, const Value& listener, const Value& once) {
  if (!is_method(listener)) show_error("Listener is not a function.", true);
  const std::string name = engine::string(event);
  if (!struct_get(_events, name).is_array()) struct_set(_events, name, array_of({}));
  // There is no search for an earlier record: a listener subscribed twice is called twice by one
  // emit, and off without all removes just one of the two.
  array_push(struct_get(_events, name), struct_create({{"listener", listener}, {"once", once}}));
}

void EventEmitter::off(const Value& event, const Value& listener, const Value& all) {
  if (event.is_undefined()) {
    // An emit under way holds its own reference to the array, so it still calls the listeners left
    // in it.
    _events = struct_create();
    return;
  }
  const std::string name = engine::string(event);
  const Value list = struct_get(_events, name);
  if (!list.is_array()) return;
  if (!is_method(listener)) {
    struct_remove(_events, name);
    return;
  }
  const bool every = static_cast<bool>(all);
  for (double i = 0; i < array_length_safe(list); ++i) {
    if (list.at(static_cast<int64_t>(i))["listener"] == listener) {
      array_delete(list, i, 1);
      if (!every) return;
      --i;
    }
  }
}

}  // namespace skirmada

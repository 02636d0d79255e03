#pragma once
// The UI framework's event bus: code emits an event by name with one data value, and every
// callback that frames registered under that name runs.
//
// Until the frame registry exists, the bus has no listeners: an emission is only recorded, in
// order, so that the code that emits can be checked.

#include <utility>
#include <vector>

#include "engine/core/value.h"

namespace skirmada {

void tl_event_emit(const engine::Value& event, const engine::Value& data = engine::undefined);

namespace detail {
// The emissions so far (event, data), oldest first, and forgetting them.
const std::vector<std::pair<engine::Value, engine::Value>>& tl_events_emitted();
void tl_events_emitted_clear();
}  // namespace detail

}  // namespace skirmada

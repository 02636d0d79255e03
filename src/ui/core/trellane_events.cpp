#include "src/ui/core/trellane_events.h"

namespace skirmada {

using namespace engine;

namespace {

std::vector<std::pair<Value, Value>>& emitted() {
  static auto* list = new std::vector<std::pair<Value, Value>>();  // lives as long as the program
  return *list;
}

}  // namespace

void tl_event_emit(const Value& event, const Value& data) {
  auto& list = emitted();
  // A record of the recent past only: a long session must not grow it without end.
  if (list.size() >= 1024) list.erase(list.begin(), list.begin() + 512);
  list.emplace_back(event, data);
}

namespace detail {

const std::vector<std::pair<Value, Value>>& tl_events_emitted() { return emitted(); }

void tl_events_emitted_clear() { emitted().clear(); }

}  // namespace detail

}  // namespace skirmada

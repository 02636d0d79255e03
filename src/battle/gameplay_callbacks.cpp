#include "src/battle/gameplay_callbacks.h"

#include "engine/core/array.h"

namespace skirmada {

using namespace engine;

void gameplay_callback_emit(StrArg event_name, const Value& data) {
  const Value list = struct_get(GAMEPLAY_CALLBACKS, event_name.view());
  if (!list.is_array()) return;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(list)); ++i) {
    const Value callback = list.at(i);
    if (callback.is_method()) callback(data);
  }
}

}  // namespace skirmada

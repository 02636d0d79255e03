#include "src/core/data/call_if_method.h"

#include "engine/core/method.h"

namespace skirmada {

using namespace engine;

Value call_if_method(const Value& value, const Value& argument) {
  if (!is_method(value)) return value;
  return method_call(value, Args(&argument, 1));
}

}  // namespace skirmada

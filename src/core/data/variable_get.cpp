#include "src/core/data/variable_get.h"

#include "engine/world/instance.h"

namespace skirmada {

using namespace engine;

Value variable_get(const Value& target, const Value& name, const Value& fallback) {
  Value result = fallback.is_undefined() ? Value(0) : fallback;
  StrArg key(name);
  with(target, [&](const Value& self) {
    if (!variable_instance_exists(self, key)) return true;
    result = variable_instance_get(self, key);
    return false;
  });
  return result;
}

}  // namespace skirmada

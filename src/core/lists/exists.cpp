/*
 * Sorts out values by type before they are compared or passed on to the engine.
 */
#include "src/core/lists/exists.h"

#include <string_view>

#include "engine/core/ds.h"

using namespace engine;

namespace skirmada {

bool ds_exists_safe(const Value& id, const Value& type) {
  if (is_undefined(id)) return false;
  if (!is_numeric(id)) return false;
  return ds_exists(id, type);
}

Value undefined_default(const Value& value, const Value& fallback) {
  return is_undefined(value) ? fallback : value;
}

bool exists(const Value& value) {
  if (is_undefined(value)) return false;
  // Type names are compared first, so only a value of the pointer type is ever compared with
  // pointer_null.
  if (std::string_view(typeof_(value)) == typeof_(pointer_null)) return value != pointer_null;
  return true;
}

}  // namespace skirmada

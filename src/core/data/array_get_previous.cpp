/*
 * Steps one back from the first match; index 0 gives -1 and a missing value -2, and both become
 * the last index, or 0 without wrapping.
 */
#include "src/core/data/array_get_previous.h"

#include "engine/core/array.h"
#include "src/core/data/array_basics.h"

namespace skirmada {

using namespace engine;

Value array_get_previous(const Value& array, const Value& current, const Value& wrap) {
  if (array_empty(array)) return current;
  bool wraps = wrap.is_undefined() ? true : static_cast<bool>(wrap);
  double length = array_length_safe(array);
  double i = array_get_index(array, current) - 1;
  if (i < 0) i = wraps ? length - 1 : 0;
  return array_get(array, i);
}

}  // namespace skirmada

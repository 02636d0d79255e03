/*
 * Moves the contents of engine maps and lists into ordinary values: a map goes through JSON text
 * as a whole, a list is copied entry by entry.
 */
#include "src/core/data/ds_conversions.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/ds_json.h"
#include "engine/core/json.h"
#include "src/core/lists/exists.h"

namespace skirmada {

using namespace engine;

Value map_to_struct(const Value& map, const Value& destroy) {
  Value result = json_parse(json_encode(map));
  // Destroying comes last because the text has to be made from a live map.
  if (!destroy.is_undefined() && static_cast<bool>(destroy)) ds_map_destroy(map);
  return result;
}

Value ds_list_to_array(const Value& list) {
  if (!ds_exists_safe(list, ds_type_list)) return array_create(0);
  double n = ds_list_size(list);
  Value out = array_create(n);
  for (double i = 0; i < n; ++i) array_set(out, i, ds_list_find_value(list, i));
  return out;
}

Value ds_list_merge_into_array(const Value& list, const Value& array) {
  if (!ds_exists_safe(list, ds_type_list)) return undefined;
  double s = ds_list_size(list);
  double m = array.is_array() ? array_length(array) : 0;
  array_resize(array, m + s);
  // The old length is the offset: 2 elements and a list of 3 fill slots 2 to 4.
  for (double i = 0; i < s; ++i) array_set(array, m + i, ds_list_find_value(list, i));
  return undefined;
}

}  // namespace skirmada

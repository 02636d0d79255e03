/*
 * Array helpers built on array_length_safe, which counts any non-array as empty, so the loops and
 * merges here can take their lengths without a separate type test.
 */
#include "src/core/data/array_basics.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/strings.h"

namespace skirmada {

using namespace engine;

double array_length_safe(const Value& value) {
  return value.is_array() ? static_cast<double>(value.array_obj()->items.size()) : 0;
}

bool array_empty(const Value& value) { return array_length_safe(value) == 0; }

Value to_array(const Value& value) {
  if (value.is_array()) return value;
  return array_of({value});
}

Value array_clone_shallow(const Value& array) {
  double n = array_length_safe(array);
  Value copy = array_create(n);
  array_copy(copy, 0, array, 0, n);
  return copy;
}

// Searches again from the start after each removal, because deleting shifts the later elements
// down.
Value array_delete_element(const Value& array, const Value& value, const Value& every) {
  bool all = every.is_undefined() ? true : static_cast<bool>(every);
  while (true) {
    double index = array_get_index(array, value);
    if (index < 0) break;
    array_delete(array, index, 1);
    if (!all) break;
  }
  return undefined;
}

// Each value is tested against the array as grown so far, so a value given twice is appended once.
Value array_push_unique(const Value& array, Args values) {
  for (const Value& v : values) {
    if (!array_contains(array, v)) array_push(array, v);
  }
  return undefined;
}

Value array_merge(const Value& a, const Value& b) {
  size_t lb = static_cast<size_t>(array_length_safe(b));
  size_t la = static_cast<size_t>(array_length_safe(a));
  array_resize(a, static_cast<double>(la + lb));
  // Taken after the resize, so it refers to the grown array. Writes start at la, past everything
  // read from b, so merging [1, 2] with itself gives [1, 2, 1, 2].
  auto& out = a.array_obj()->items;
  for (size_t i = 0; i < lb; ++i) {
    // Read through the value each time: b may be a itself.
    out[la + i] = b.array_obj()->items[i];
  }
  return a;
}

Value array_merge_unique(const Value& a, const Value& b) {
  array_merge(a, b);
  array_remove_duplicates(a);
  return a;
}

double array_remove_duplicates(const Value& array) {
  if (!array.is_array() || array.array_obj()->items.size() < 2) return 1;
  const double kept = array_unique_ext(array);
  // Cuts off what lies beyond the kept elements.
  array_resize(array, kept);
  return kept;
}

// The limit matters only when the array is longer: three elements with a limit of 2 join the first
// two.
std::string array_join(const Value& array, const Value& separator, const Value& max_count) {
  Value sep = separator.is_undefined() ? Value(",") : separator;
  if (!max_count.is_undefined() && array_length_safe(array) > real(max_count)) {
    return string_join_ext(sep, array, 0, real(max_count));
  }
  return string_join_ext(sep, array);
}

double array_to_list(const Value& array) {
  double list = ds_list_create();
  for (size_t i = 0; i < static_cast<size_t>(array_length_safe(array)); ++i) {
    ds_list_add(list, array.array_obj()->items[i]);
  }
  return list;
}

}  // namespace skirmada

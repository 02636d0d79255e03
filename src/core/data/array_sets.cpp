#include "src/core/data/array_sets.h"

#include "engine/core/array.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/paths.h"

namespace skirmada {

using namespace engine;

bool arrays_have_equal_length(const Value& a, const Value& b) {
  return array_length_safe(a) == array_length_safe(b);
}

bool arrays_overlap(const Value& a, const Value& b) {
  if (array_empty(a)) return false;
  if (array_empty(b)) return false;
  for (double i = 0; i < array_length_safe(a); ++i) {
    if (array_contains(b, array_get(a, i))) return true;
  }
  return false;
}

bool arrays_have_same_contents(const Value& a, const Value& b) {
  if (!arrays_have_equal_length(a, b)) return false;
  double n = array_length_safe(a);
  for (double i = 0; i < n; ++i) {
    if (!array_contains(b, array_get(a, i))) return false;
  }
  return true;
}

Value array_get_difference(const Value& a, const Value& b) {
  Value out = array_create(0);
  for (double i = 0; i < array_length_safe(a); ++i) {
    Value e = array_get(a, i);
    if (!array_contains(b, e)) array_push(out, e);
  }
  array_remove_duplicates(out);
  return out;
}

Value array_get_outersection(const Value& a, const Value& b) {
  Value out = array_create(0);
  for (double i = 0; i < array_length_safe(a); ++i) {
    Value e = array_get(a, i);
    if (!array_contains(b, e)) array_push_unique(out, e);
  }
  for (double i = 0; i < array_length_safe(b); ++i) {
    Value e = array_get(b, i);
    if (!array_contains(a, e)) array_push_unique(out, e);
  }
  return out;
}

bool array_is_subset(const Value& a, const Value& b) {
  return array_length_safe(array_get_difference(a, b)) == 0;
}

Value array_find_struct_match(const Value& array, const Value& path, const Value& value) {
  Value p = to_array(path);
  double n = array_length_safe(array);
  for (double i = 0; i < n; ++i) {
    Value e = array_get(array, i);
    if (!is_struct(e)) continue;
    if (value == get_path_value(e, p)) return e;
  }
  return undefined;
}

bool array_contains_struct_match(const Value& array, const Value& path, const Value& value) {
  return !array_find_struct_match(array, path, value).is_undefined();
}

}  // namespace skirmada

#include "src/core/data/deep_equality.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/boolish.h"
#include "src/core/data/field_walk.h"
#include "src/core/data/walk_depth.h"

namespace skirmada {

using namespace engine;

namespace {

bool structs_equal(const Value& a, const Value& b, int depth);
bool arrays_equal(const Value& a, const Value& b, int depth);

// Nested structs and arrays walk on; any other pair is compared leniently.
bool values_equal(const Value& va, const Value& vb, int depth) {
  if (is_struct(va)) return is_struct(vb) && structs_equal(va, vb, depth + 1);
  if (is_array(va)) return is_array(vb) && arrays_equal(va, vb, depth + 1);
  return boolish_equals(va, vb);
}

bool structs_equal(const Value& a, const Value& b, int depth) {
  _check_walk_depth(depth, "structs_are_equal");
  std::vector<int32_t> names = field_hashes(a);
  if (names.size() != field_hashes(b).size()) return false;
  for (int32_t name : names) {
    if (!field_exists(b, name)) return false;
    Value va = field_get(a, name);
    Value vb = field_get(b, name);
    if (!values_equal(va, vb, depth)) return false;
  }
  return true;
}

bool arrays_equal(const Value& a, const Value& b, int depth) {
  _check_walk_depth(depth, "arrays_are_equal");
  double n = array_length_safe(a);
  if (array_length_safe(b) != n) return false;
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    if (!values_equal(a.array_obj()->items[i], b.array_obj()->items[i], depth)) return false;
  }
  return true;
}

}  // namespace

bool deep_equals(const Value& a, const Value& b) {
  // Same typeof name: each kind of value has its own name.
  if (a.type() != b.type()) return false;
  if (is_struct(a)) return structs_are_equal(a, b);
  if (is_array(a)) return arrays_are_equal(a, b);
  return a == b;
}

bool structs_are_equal(const Value& a, const Value& b) {
  // A first value that is no struct meets the engine's own answers: its count of names, then
  // the refusal of struct_get_names.
  if (!a.is_struct_value()) {
    if (struct_names_count(a) != struct_names_count(b)) return false;
    struct_get_names(a);
  }
  return structs_equal(a, b, 0);
}

bool arrays_are_equal(const Value& a, const Value& b) { return arrays_equal(a, b, 0); }

bool deep_contains(const Value& array, const Value& value) {
  size_t n = static_cast<size_t>(array_length_safe(array));
  for (size_t i = 0; i < n; ++i) {
    if (deep_equals(array.array_obj()->items[i], value)) return true;
  }
  return false;
}

}  // namespace skirmada

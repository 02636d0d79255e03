/*
 * Copies nested structs and arrays with two functions that call each other, one for each kind of
 * container, passing on a depth that is checked on entry. Values that are neither containers nor
 * methods are stored as they are. Each copy exists before its contents are filled in, so that a
 * struct's methods can be bound to it.
 */
#include "src/core/data/struct_clone_deep.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/field_walk.h"
#include "src/core/data/walk_depth.h"

namespace skirmada {

using namespace engine;

namespace {

Value array_copy_deep(const Value& a, int depth);

Value struct_copy_deep(const Value& v, int depth) {
  _check_walk_depth(depth, "struct_clone_deep");
  std::vector<int32_t> names = field_hashes(v);
  Value copy = struct_create();
  for (int32_t key : names) {
    Value e = field_get(v, key);
    if (e.is_method()) {
      // A method whose self is v would go on acting on the original if stored unchanged; one bound
      // to another struct keeps that binding.
      struct_set_from_hash(copy, key, method_get_self(e) == v ? method(copy, e) : e);
    } else if (is_struct(e)) {
      struct_set_from_hash(copy, key, struct_copy_deep(e, depth + 1));
    } else if (e.is_array()) {
      struct_set_from_hash(copy, key, array_copy_deep(e, depth + 1));
    } else {
      struct_set_from_hash(copy, key, e);
    }
  }
  return copy;
}

Value array_copy_deep(const Value& a, int depth) {
  _check_walk_depth(depth, "array_clone_deep");
  const size_t n = a.is_array() ? a.array_obj()->items.size() : 0;
  Value copy = array_create(static_cast<double>(n));
  for (size_t i = 0; i < n; ++i) {
    Value e = a.array_obj()->items[i];
    if (e.is_method()) {
      copy.array_obj()->items[i] = e;
    } else if (is_struct(e)) {
      copy.array_obj()->items[i] = struct_copy_deep(e, depth + 1);
    } else if (e.is_array()) {
      copy.array_obj()->items[i] = array_copy_deep(e, depth + 1);
    } else {
      copy.array_obj()->items[i] = e;
    }
  }
  return copy;
}

}  // namespace

Value struct_clone_deep(const Value& s) {
  // This check runs once, for the outermost value; nested structs enter the recursion after
  // is_struct has accepted them.
  struct_names_require_listable(s);
  return struct_copy_deep(s, 0);
}

Value array_clone_deep(const Value& a) { return array_copy_deep(a, 0); }

}  // namespace skirmada

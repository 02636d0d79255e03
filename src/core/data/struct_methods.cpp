#include "src/core/data/struct_methods.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/walk_depth.h"

namespace skirmada {

using namespace engine;

namespace {

void merge(const Value& source, const Value& target, int depth) {
  _check_walk_depth(depth, "struct_merge_deep");
  Value names = struct_get_names(source);
  for (const Value& name : names.array_obj()->items) {
    std::string_view key = name.string_obj()->text;
    Value v = variable_struct_get(source, key);
    if (v.is_method()) {
      struct_set(target, key, method_get_self(v) == source ? method(target, v) : v);
    } else if (is_struct(v)) {
      Value inner = variable_struct_get(target, key);
      if (!is_struct(inner)) {
        inner = struct_create();
        struct_set(target, key, inner);
      }
      merge(v, inner, depth + 1);
    } else if (v.is_array()) {
      struct_set(target, key, variable_clone(v));
    } else {
      struct_set(target, key, v);
    }
  }
}

}  // namespace

Value struct_bind_methods(const Value& s, const Value& names) {
  Value list = names.is_undefined() ? struct_get_names(s) : names;
  for (double i = 0; i < array_length_safe(list); ++i) {
    Value key = array_get(list, i);
    StrArg name(key);
    Value v = variable_struct_get(s, name);
    if (!v.is_method()) continue;
    struct_set(s, name, method(s, v));
  }
  return undefined;
}

Value static_set_constructor(const Value& s, const Value& constructor) {
  static_set(s, static_get(constructor));
  return undefined;
}

Value static_get_parent(const Value& self, const Value& s) {
  return static_get(static_get(s.is_undefined() ? self : s));
}

Value struct_merge_deep(const Value& source, const Value& target) {
  merge(source, target, 0);
  return undefined;
}

}  // namespace skirmada

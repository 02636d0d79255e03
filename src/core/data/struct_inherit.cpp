#include "src/core/data/struct_inherit.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/walk_depth.h"
#include "src/core/log/assertions.h"

namespace skirmada {

using namespace engine;

namespace {

bool flag(const Value& v, bool fallback) {
  return v.is_undefined() ? fallback : static_cast<bool>(v);
}

bool inherit(const Value& child, const Value& parent, bool recursive, bool by_reference,
             int depth) {
  if (!is_struct(child) || !is_struct(parent)) return false;
  _check_walk_depth(depth, "struct_inherit");
  bool added = false;
  for (const std::string& name : struct_get_names_list(parent)) {
    Value from_parent = variable_struct_get(parent, name);
    Value own = variable_struct_get(child, name);
    if (!struct_exists(child, name)) {
      struct_set(child, name, by_reference ? from_parent : variable_clone(from_parent));
      added = true;
    } else if (recursive && is_struct(own) && is_struct(from_parent)) {
      if (inherit(own, from_parent, true, by_reference, depth + 1)) added = true;
    }
  }
  return added;
}

}  // namespace

bool struct_inherit(const Value& child, const Value& parent, const Value& recursive,
                    const Value& by_reference) {
  return inherit(child, parent, flag(recursive, true), flag(by_reference, false), 0);
}

Value struct_array_push(const Value& s, const Value& key, const Value& value, const Value& unique) {
  StrArg name(key);
  if (!struct_exists(s, name)) {
    struct_set(s, name, array_of({value}));
  } else if (flag(unique, false)) {
    array_push_unique(variable_struct_get(s, name), value);
  } else {
    array_push(variable_struct_get(s, name), value);
  }
  return undefined;
}

Value struct_array_merge(const Value& s, const Value& key, const Value& values,
                         const Value& unique) {
  StrArg name(key);
  if (!struct_exists(s, name)) {
    struct_set(s, name, variable_clone(values));
  } else if (flag(unique, false)) {
    array_merge_unique(variable_struct_get(s, name), values);
  } else {
    array_merge(variable_struct_get(s, name), values);
  }
  return undefined;
}

Value struct_array_delete_element(const Value& s, const Value& key, const Value& element,
                                  const Value& remove_key, const Value& all) {
  StrArg name(key);
  Value list = variable_struct_get(s, name);
  if (list.is_undefined()) return false;
  assert(list.is_array(), "Not an array.");
  array_delete_element(list, element, flag(all, true));
  if (flag(remove_key, true) && array_empty(list)) struct_remove(s, name);
  return undefined;
}

}  // namespace skirmada

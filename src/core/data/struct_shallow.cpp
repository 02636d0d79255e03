#include "src/core/data/struct_shallow.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/data/paths.h"
#include "src/core/data/struct_write.h"

namespace skirmada {

using namespace engine;

namespace {

bool names_nothing(const Value& path) {
  if (path.is_undefined()) return true;
  if (path.is_string()) return array_empty(string_to_path_array(path));
  return path.is_array() && array_empty(path);
}

}  // namespace

Value struct_clear(const Value& s) {
  struct_names_require_listable(s);
  for (const std::string& name : struct_get_names_list(s)) struct_remove(s, name);
  return undefined;
}

Value struct_copy_shallow(const Value& source, const Value& names) {
  Value list = names.is_undefined() ? struct_get_names(source) : names;
  Value copy = struct_create();
  double n = array_length_safe(list);
  for (double i = 0; i < n; ++i) {
    Value key = array_get(list, i);
    StrArg name(key);
    struct_set_by_name(copy, name.view(), variable_struct_get(source, name));
  }
  return copy;
}

Value struct_copy_shallow_omit(const Value& source, const Value& names) {
  Value list = to_array(names);
  Value copy = struct_copy_shallow(source);
  for (const Value& name : list.array_obj()->items) struct_remove(copy, StrArg(name));
  return copy;
}

Value struct_merge_shallow(const Value& source, const Value& target, const Value& names) {
  Value list = names.is_undefined() ? struct_get_names(source) : names;
  double n = array_length_safe(list);
  for (double i = 0; i < n; ++i) {
    Value key = array_get(list, i);
    StrArg name(key);
    Value v = variable_struct_get(source, name);
    if (v.is_undefined()) continue;
    struct_set_by_name(target, name.view(), v);
  }
  return undefined;
}

Value struct_get_names_sorted(const Value& s, const Value& path, const Value& ascending) {
  Value up = ascending.is_undefined() ? Value(true) : ascending;
  bool whole = names_nothing(path);
  Value names = struct_get_names(s);
  auto& items = names.array_obj()->items;
  for (size_t i = 0; i < items.size(); ++i) {
    Value value = variable_struct_get(s, items[i].string_obj()->text);
    Value order =
        whole ? (value.is_undefined() ? Value(0) : value) : get_path_value(value, path, 0);
    items[i] = struct_create({{"id", items[i]}, {"order", order}});
  }
  sort_by(names, "order", up, undefined);
  for (size_t i = 0; i < items.size(); ++i) items[i] = struct_get(items[i], "id");
  return names;
}

}  // namespace skirmada

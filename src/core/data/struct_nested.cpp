#include "src/core/data/struct_nested.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/json_helpers.h"
#include "src/core/data/paths.h"

namespace skirmada {

using namespace engine;

Value struct_struct_get(Args args) {
  Value current = arg(args, 0);
  for (size_t i = 1; i < args.size(); ++i) {
    Value value = variable_struct_get(current, StrArg(args[i]));
    if (i + 1 == args.size()) return value;
    if (!is_struct(value)) return undefined;
    current = value;
  }
  return undefined;
}

Value struct_struct_getcreate(const Value& s, const Value& path) {
  Value p = path.is_string() ? string_to_path_array(path) : path;
  Value current = s;
  for (double i = 0; i < array_length_safe(p); ++i) {
    Value key = array_get(p, i);
    StrArg name(key);
    if (!struct_exists(current, name)) struct_set(current, name, struct_create());
    current = variable_struct_get(current, name);
  }
  return current;
}

Value struct_copy_variables(const Value& source, const Value& target, const Value& names) {
  Value list = names.is_undefined() ? struct_get_names(source) : names;
  double n = array_length_safe(list);
  for (double i = 0; i < n; ++i) {
    Value key = array_get(list, i);
    StrArg name(key);
    Value value = struct_get(source, name);
    if (value.is_undefined()) continue;
    if (is_struct(value)) value = struct_clone(value);
    if (value.is_array()) value = array_clone_shallow(value);
    struct_set(target, name, value);
  }
  return undefined;
}

}  // namespace skirmada

#include "src/core/data/struct_fields.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_math.h"
#include "src/core/data/array_reshape.h"
#include "src/core/data/struct_nested.h"
#include "src/core/data/walk_depth.h"
#include "src/core/lists/exists.h"
#include "src/core/log/assertions.h"

namespace skirmada {

using namespace engine;

namespace {

template <class F>
void map_values(const Value& s, F&& f) {
  for (const std::string& name : struct_get_names_list(s)) {
    struct_set(s, name, Value(f(variable_struct_get(s, name).real())));
  }
}

void remove_nullish(const Value& value, int depth) {
  if (!is_struct(value)) return;
  _check_walk_depth(depth, "struct_remove_nullish_values");
  for (const std::string& name : struct_get_names_list(value)) {
    Value field = variable_struct_get(value, name);
    if (!exists(field)) {
      struct_remove(value, name);
    } else if (is_struct(field)) {
      remove_nullish(field, depth + 1);
    }
  }
}

}  // namespace

Value struct_get_values(const Value& s) {
  Value names = struct_get_names(s);
  for (Value& slot : names.array_obj()->items) {
    slot = variable_struct_get(s, slot.string_obj()->text);
  }
  return names;
}

Value struct_pop(const Value& s, const Value& name) {
  StrArg key(name);
  Value value = variable_struct_get(s, key);
  struct_remove(s, key);
  return value;
}

Value struct_increment(const Value& s, const Value& name, const Value& amount,
                       const Value& remove_at_zero) {
  bool remove = remove_at_zero.is_undefined() ? false : static_cast<bool>(remove_at_zero);
  StrArg key(name);
  // A plain struct (one with no type of its own, so no weak reference) answers by the name's
  // hash: the name is hashed once, not at each of the reads and writes below.
  if (s.is_struct_value() && s.struct_obj()->struct_type() == nullptr) {
    Struct& p = *s.struct_obj();
    const int32_t h = variable_get_hash(key.view());
    if (!p.exists(h)) {
      p.set(h, amount);
    } else {
      Value current = p.get(h);
      Value sum = current.is_numeric() ? _add_to_number(current, amount) : current + amount;
      p.set(h, sum);
    }
    if (remove && p.get(h) == Value(0)) p.remove(h);
    return undefined;
  }
  if (!struct_exists(s, key)) {
    struct_set(s, key, amount);
  } else {
    Value current = variable_struct_get(s, key);
    Value sum = current.is_numeric() ? _add_to_number(current, amount) : current + amount;
    struct_set(s, key, sum);
  }
  if (remove && variable_struct_get(s, key) == Value(0)) struct_remove(s, key);
  return undefined;
}

Value struct_round_values(const Value& s) {
  map_values(s, [](double d) { return engine::round(d); });
  return undefined;
}

Value struct_ceil_values(const Value& s) {
  map_values(s, [](double d) { return engine::ceil(d); });
  return undefined;
}

Value struct_sum_values(const Value& s) {
  Value sum = 0;
  if (struct_is_empty(s)) return sum;
  for (const std::string& name : struct_get_names_list(s)) {
    sum = _add_to_number(sum, variable_struct_get(s, name));
  }
  return sum;
}

Value struct_set_if_defined(const Value& s, const Value& name, const Value& value) {
  if (!value.is_undefined()) struct_set(s, StrArg(name), value);
  return undefined;
}

Value struct_get_assert(const Value& s, const Value& name, Args parts) {
  assert(!s.is_undefined());
  StrArg key(name);
  if (struct_exists(s, key)) return variable_struct_get(s, key);
  show_error(array_join(array_from(std::vector<Value>(parts.begin(), parts.end())), " "), true);
  return undefined;
}

bool struct_is_empty(const Value& s) {
  // The fields are counted, not listed; only a struct that counts none asks for the list, which
  // holds the one computed name of a weak reference.
  if (s.is_struct_value() && s.struct_ref().count() > 0) return false;
  return struct_names_count(s) == 0;
}

Value struct_pick(const Value& s, const Value& names) {
  Value out = struct_create();
  struct_copy_variables(s, out, names);
  return out;
}

Value struct_omit(const Value& s, const Value& names) {
  Value list = to_array(names);
  Value copy = variable_clone(s);
  Value holder = struct_create({{"new_struct", copy}});
  // Each name is removed by a callback bound to a small holder of the copy.
  Value remove_one = method(holder, [](const Value& self, Args a) {
    struct_remove(struct_get(self, "new_struct"), StrArg(arg(a, 0)));
    return undefined;
  });
  foreach (list, remove_one)
    ;
  return copy;
}

Value struct_remove_nullish_values(const Value& value) {
  remove_nullish(value, 0);
  return value;
}

Value struct_create(Args args) {
  Value s = struct_create();
  for (size_t i = 0; i < args.size(); i += 2) {
    struct_set(s, StrArg(args[i]), i + 1 < args.size() ? args[i + 1] : undefined);
  }
  return s;
}

Value struct_get_default(const Value& s, std::string_view name, const Value& fallback) {
  Value v = engine::struct_get(s, name);
  return v.is_undefined() ? fallback : v;
}

}  // namespace skirmada

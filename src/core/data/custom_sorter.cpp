#include "src/core/data/custom_sorter.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/paths.h"
#include "src/core/lists/exists.h"
#include "src/core/log/assertions.h"

namespace skirmada {

using namespace engine;

namespace {

CustomSorter& sorter_of(const Value& self, const char* fn) {
  if (!self.is_struct_value() || self.struct_obj()->struct_type() != &CustomSorter::type_info()) {
    runtime_error(std::string(fn) + " :: self is not a CustomSorter");
  }
  return static_cast<CustomSorter&>(*self.struct_obj());
}

// The static methods that every sorter shares.
void define_statics(const StructType& t) {
  const Value& statics = t.statics();
  struct_set(statics, "normalize_sort_value",
             function_create("normalize_sort_value", [](const Value& self, Args a) {
               return sorter_of(self, "normalize_sort_value").normalize_sort_value(arg(a, 0));
             }));
  struct_set(statics, "_get_sort_value_with_discriminator",
             function_create("_get_sort_value_with_discriminator", [](const Value& self, Args a) {
               return sorter_of(self, "_get_sort_value_with_discriminator")
                   ._get_sort_value_with_discriminator(arg(a, 0));
             }));
  struct_set(
      statics, "_get_sort_value_without_discriminator",
      function_create("_get_sort_value_without_discriminator", [](const Value& self, Args a) {
        return sorter_of(self, "_get_sort_value_without_discriminator")
            ._get_sort_value_without_discriminator(arg(a, 0));
      }));
  struct_set(statics, "_compare_structs",
             function_create("_compare_structs", [](const Value& self, Args a) {
               return sorter_of(self, "_compare_structs")._compare_structs(arg(a, 0), arg(a, 1));
             }));
}

// Kinds of sort value in their ascending order.
int rank(const Value& v) {
  if (!exists(v)) return 0;
  if (v.is_numeric()) return 1;
  if (v.is_string()) return 2;
  return 3;
}

// Numbers compare by their exact value, so that the order stays transitive; NaN comes after
// every other number.
int compare_exact(const Value& a, const Value& b) {
  if (a.is_int64() && b.is_int64()) {
    return a.integer() == b.integer() ? 0 : (a.integer() < b.integer() ? -1 : 1);
  }
  double x = a.number(), y = b.number();
  bool xn = std::isnan(x), yn = std::isnan(y);
  if (xn || yn) return xn == yn ? 0 : (xn ? 1 : -1);
  return x == y ? 0 : (x < y ? -1 : 1);
}

}  // namespace

const StructType& CustomSorter::type_info() {
  static const StructType t(
      "CustomSorter", nullptr,
      {ENGINE_FIELD(CustomSorter, num_elements), ENGINE_FIELD(CustomSorter, iterations),
       ENGINE_FIELD(CustomSorter, array_of_structs), ENGINE_FIELD(CustomSorter, field),
       ENGINE_FIELD(CustomSorter, uses_nested_field), ENGINE_FIELD(CustomSorter, field_hash),
       ENGINE_FIELD(CustomSorter, ascending), ENGINE_FIELD(CustomSorter, discriminator),
       ENGINE_FIELD(CustomSorter, sort_values), ENGINE_FIELD(CustomSorter, get_sort_value)});
  static const bool defined = (define_statics(t), true);
  (void)defined;
  return t;
}

CustomSorter::CustomSorter(const Value& array, const Value& field_or_path,
                           const Value& ascending_flag, const Value& discriminator_field)
    : Struct(type_info()) {
  num_elements = array_length_safe(array);
  if (num_elements == Value(0)) {
    // Nothing to sort: the sorter holds its element count only.
    for (const char* name :
         {"iterations", "array_of_structs", "field", "uses_nested_field", "field_hash", "ascending",
          "discriminator", "sort_values", "get_sort_value"}) {
      remove(name);
    }
    return;
  }
  iterations = 0;
  array_of_structs = array;
  field = field_or_path;
  uses_nested_field = field_or_path.is_array();
  field_hash = field_or_path.is_array()
                   ? undefined
                   : Value(static_cast<double>(variable_get_hash(StrArg(field_or_path))));
  ascending = ascending_flag.is_undefined() ? Value(true) : ascending_flag;
  discriminator = discriminator_field;
  sort_values = struct_create();
  get_sort_value = struct_get(type_info().statics(), discriminator.is_undefined()
                                                         ? "_get_sort_value_without_discriminator"
                                                         : "_get_sort_value_with_discriminator");
  // The comparison holds this sorter without a reference: it only runs inside this call.
  CustomSorter* self = this;
  array_sort(array_of_structs, function_value([self](const Value&, Args a) {
               return self->_compare_structs_ordered(arg(a, 0), arg(a, 1));
             }));
}

Value CustomSorter::normalize_sort_value(const Value& v) const {
  if (v.is_string()) return Value(string_lower(v));
  return v;
}

Value CustomSorter::raw_sort_value(const Value& s) const {
  if (static_cast<bool>(uses_nested_field)) return get_path_value(s, field);
  return struct_get_from_hash(s, static_cast<int32_t>(field_hash.number()));
}

Value CustomSorter::_get_sort_value_without_discriminator(const Value& s) const {
  return normalize_sort_value(raw_sort_value(s));
}

Value CustomSorter::_get_sort_value_with_discriminator(const Value& s) {
  Value key = variable_struct_get(s, StrArg(discriminator));
  StrArg name(key);
  if (!struct_exists(sort_values, name)) {
    assert(skirmada::exists(key));
    struct_set(sort_values, name, normalize_sort_value(raw_sort_value(s)));
  }
  return struct_get(sort_values, name);
}

Value CustomSorter::sort_value(const Value& s) {
  return discriminator.is_undefined() ? _get_sort_value_without_discriminator(s)
                                      : _get_sort_value_with_discriminator(s);
}

Value CustomSorter::_compare_structs(const Value& a, const Value& b) {
  iterations = iterations + Value(1);
  Value va = sort_value(a);
  Value vb = sort_value(b);
  double r = 0;
  if (!skirmada::exists(va)) {
    r = -1;
  } else if (!skirmada::exists(vb)) {
    r = 1;
  } else if (va.type() == vb.type() && (va.is_string() || va.is_numeric())) {
    if (va == vb) return 1;
    r = va < vb ? -1 : 1;
  }
  if (!static_cast<bool>(ascending)) r = -r;
  return r;
}

Value CustomSorter::_compare_structs_ordered(const Value& a, const Value& b) {
  iterations = iterations + Value(1);
  Value va = sort_value(a);
  Value vb = sort_value(b);
  int ra = rank(va), rb = rank(vb);
  int r = 0;
  if (ra != rb) {
    r = ra < rb ? -1 : 1;
  } else if (ra == 1) {
    r = compare_exact(va, vb);
  } else if (ra == 2) {
    int c = va.string_obj()->text.compare(vb.string_obj()->text);
    r = c == 0 ? 0 : (c < 0 ? -1 : 1);
  }
  if (!static_cast<bool>(ascending)) r = -r;
  return r;
}

Value sort_by(const Value& array, const Value& field, const Value& ascending,
              const Value& discriminator) {
  if (!array.is_array() || array_length_safe(array) < 2) return array;
  struct_new<CustomSorter>(array, field, ascending.is_undefined() ? Value(true) : ascending,
                           discriminator);
  return array;
}

}  // namespace skirmada

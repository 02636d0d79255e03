/*
 * Treats the names and values of a struct as a collection. The weighted pick splits the struct
 * into parallel arrays and leaves the draw to the array version, while the callback loop goes over
 * names collected at the start. The text search recurses through arrays and structs and stops at
 * the first match; it lowers the needle at most once and each data string when it gets there.
 */
#include "src/core/data/struct_collection.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/core/data/struct_fields.h"
#include "src/core/data/walk_depth.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

namespace {

// The needle is null when it is not a string: the search then fails at the first string it
// meets, where the engine's count would read it.
bool contains(const std::string* needle, const Value& data, int depth) {
  if (data.is_array()) {
    _check_walk_depth(depth, "data_contains_string");
    const size_t n = data.array_obj()->items.size();
    for (size_t i = 0; i < n; ++i) {
      if (contains(needle, data.array_obj()->items[i], depth + 1)) return true;
    }
    return false;
  }
  if (is_struct(data)) {
    _check_walk_depth(depth, "data_contains_string");
    for (const std::string& name : struct_get_names_list(data)) {
      if (contains(needle, variable_struct_get(data, name), depth + 1)) return true;
    }
    return false;
  }
  if (data.is_string()) {
    if (!needle) not_a_string("string_count", 0);
    return string_count(*needle, string_lower(data)) > 0;
  }
  return false;
}

}  // namespace

Value struct_get_weighted_random_element(const Value& weights) {
  if (struct_is_empty(weights)) {
    echo("Attempted to get a weighted random element from an empty struct.");
    return undefined;
  }
  Value names = struct_get_names(weights);
  const size_t n = names.array_obj()->items.size();
  Value values = array_create(static_cast<double>(n));
  for (size_t i = 0; i < n; ++i) {
    // Index i pairs a name with its weight, so a draw weighted by values can answer with the entry
    // of names at the same place.
    values.array_obj()->items[i] =
        variable_struct_get(weights, names.array_obj()->items[i].string_obj()->text);
  }
  return array_get_weighted_random_element(names, values);
}

Value foreach_struct(const Value& self, const Value& s, const Value& callback,
                     const Value& context) {
  Value bound = method(context.is_undefined() ? self : context, callback);
  // Names are collected before the first call, so a variable that the callback adds to the struct
  // is not visited.
  Value names = struct_get_names(s);
  double count = array_length_safe(names);
  for (double i = 0; i < count; ++i) bound(array_get(names, i), Value(i), names);
  return undefined;
}

bool data_contains_string(const Value& needle, const Value& data, const Value& lowered) {
  bool is_lower = lowered.is_undefined() ? false : static_cast<bool>(lowered);
  if (!needle.is_string()) {
    // The engine's text built-ins would read a number as its text; a needle must be text.
    if (!is_lower) not_a_string("string_lower", 0);
    return contains(nullptr, data, 0);
  }
  // With lowered set the needle is used as it stands. The data is lowered regardless, so a needle
  // that still holds a capital letter matches nothing.
  std::string text = is_lower ? needle.string_obj()->text : string_lower(needle);
  return contains(&text, data, 0);
}

}  // namespace skirmada

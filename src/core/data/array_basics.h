#pragma once
// The everyday array helpers: length and emptiness that tolerate non-arrays, wrapping, shallow
// copies, removing and appending values, merging, de-duplicating, joining into text, and
// copying an array into a new ds_list.
//
// Membership (array_delete_element, array_push_unique) is engine equality, within 0.00001;
// de-duplication (array_remove_duplicates) compares numbers exactly. Functions that change an
// array change the caller's array itself.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The length of an array, or 0 for any other value.
double array_length_safe(const engine::Value& value);
// True when array_length_safe of the value is 0: non-arrays are empty.
bool array_empty(const engine::Value& value);
// The array itself, or a new one-element array holding the value.
engine::Value to_array(const engine::Value& value);
// A new array with the same elements; nested arrays and structs are shared.
engine::Value array_clone_shallow(const engine::Value& array);
// Removes every element equal to the value (or only the first when every is false).
engine::Value array_delete_element(const engine::Value& array, const engine::Value& value,
                                   const engine::Value& every = engine::undefined);
// Appends each value that the array does not hold yet.
engine::Value array_push_unique(const engine::Value& array, engine::Args values);
template <class... A>
engine::Value array_push_unique(const engine::Value& array, const A&... values) {
  const engine::Value items[] = {engine::Value(values)..., engine::undefined};
  return array_push_unique(array, engine::Args(items, sizeof...(values)));
}
// Appends the elements of b to a, in place, and returns a. Both lengths are taken first, so
// merging an array with itself doubles it.
engine::Value array_merge(const engine::Value& a, const engine::Value& b);
// array_merge, then array_remove_duplicates of a; returns a.
engine::Value array_merge_unique(const engine::Value& a, const engine::Value& b);
// Keeps the first occurrence of each value, in order, and returns how many remain; 1 when the
// value is not an array or has fewer than two elements.
double array_remove_duplicates(const engine::Value& array);
// The text of the elements with the separator (default ",") between them; with a maximum
// count, only that many from the start. An empty array gives "".
std::string array_join(const engine::Value& array,
                       const engine::Value& separator = engine::undefined,
                       const engine::Value& max_count = engine::undefined);
// A new ds_list holding the array's elements, owned by the caller.
double array_to_list(const engine::Value& array);

}  // namespace skirmada

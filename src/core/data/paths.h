#pragma once
// Safe element and field access, path arrays, and reading, writing and removing by path.
//
// A path array names a place inside nested structs and arrays, outermost first: a string part
// names a struct field, a number part indexes an array. A textual path holds the same parts
// separated by "/"; a part made only of the digits 0 to 9 is an index, and empty parts are
// ignored ("a//b/" is ["a", "b"], "007" is [7], while "-1" and "1.5" stay field names).

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The element at index (-1 is the last, fractions dropped), or the default when the container
// is not an array, the index is not a number or lies outside the array.
engine::Value array_get_safe(const engine::Value& array, const engine::Value& index,
                             const engine::Value& fallback = engine::undefined);
// The field's value, or the default when the container is not a struct, the key is not a
// string, or the field is absent, undefined or the null pointer.
engine::Value struct_get_safe(const engine::Value& s, const engine::Value& key,
                              const engine::Value& fallback = engine::undefined);
// Grows the array in place to length (never shrinks it); the new slots hold the fill value
// (default undefined), or the engine's 0 when the fill value is_equal 0. Returns the array.
engine::Value array_pad(const engine::Value& array, const engine::Value& length,
                        const engine::Value& fill = engine::undefined);
// Writes the value at index (0 or more), padding any slots passed over with the fill value.
// An undefined array is replaced by a new one; anything else that is not an array, and a
// negative index, fail an assertion. Returns the array written to.
engine::Value array_set_safe(const engine::Value& array, const engine::Value& index,
                             const engine::Value& value,
                             const engine::Value& fill = engine::undefined);
// Writes the field; with only_if_undefined set, only when the field holds undefined. An
// undefined struct is replaced by a new one; anything else that is not a struct fails an
// assertion. Returns the struct written to.
engine::Value struct_set_safe(const engine::Value& s, const engine::Value& key,
                              const engine::Value& value,
                              const engine::Value& only_if_undefined = engine::undefined);
// The path array of a textual path; an array comes back as the same array.
engine::Value string_to_path_array(const engine::Value& path);
// A new path array: the path followed by the further parts (an array part stays one part).
engine::Value path_array_extend(const engine::Value& path, engine::Args parts);
template <class... A>
engine::Value path_array_extend(const engine::Value& path, const A&... parts) {
  const engine::Value list[] = {engine::Value(parts)..., engine::undefined};
  return path_array_extend(path, engine::Args(list, sizeof...(parts)));
}
// A new path array without its last count parts (default 1); empty when nothing would remain.
engine::Value path_array_get_prior(const engine::Value& path,
                                   const engine::Value& count = engine::undefined);
// Calls fn and returns what it raised; fails an assertion with the message (default "Function
// did not throw an error") when it returns normally.
engine::Value assert_throws(const engine::Value& fn,
                            const engine::Value& message = engine::undefined);

// The value at the path (a textual path, a single number or a path array), or the default when
// the path leads nowhere or the value there is undefined. With the error flag set, a missing
// container, an invalid part or an incompatible container is a fatal error naming the path and
// the position. An empty path reads the default. The position is the recursion's own argument.
engine::Value get_path_value(const engine::Value& container, const engine::Value& path,
                             const engine::Value& fallback = engine::undefined,
                             const engine::Value& error = engine::undefined,
                             const engine::Value& position = engine::undefined);
// Writes the value at the path array, creating missing containers (an array for a number
// part, a struct for a string part) unless strict is set; with only_if_undefined set, a value
// already there stays. Writes happen innermost first, so a refused call leaves the data as it
// was. A container present but of the wrong kind for its part is refused, never replaced; so
// are an empty path and a negative index. Returns the outermost container (a new one when
// undefined was given).
engine::Value set_path_value(const engine::Value& container, const engine::Value& path,
                             const engine::Value& value,
                             const engine::Value& strict = engine::undefined,
                             const engine::Value& only_if_undefined = engine::undefined,
                             const engine::Value& position = engine::undefined);
// Deletes the struct field or array element that the path (a path array or one part; text is
// never split) names. True when an element was deleted or a string key was removed from a
// struct (even one without that field); false otherwise. Never raises.
bool remove_path_value(const engine::Value& container, const engine::Value& path);

}  // namespace skirmada

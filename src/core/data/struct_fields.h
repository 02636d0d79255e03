#pragma once
// Reading, counting, changing, copying and filtering the fields of one struct. Structs of
// numbers keyed by id serve as counters (struct_increment).

#include <string_view>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// A new array of the values of all fields, in field-name order.
engine::Value struct_get_values(const engine::Value& s);
// The field's value (undefined when missing), removing the field.
engine::Value struct_pop(const engine::Value& s, const engine::Value& name);
// Adds the amount to the field (creating it with the amount when missing) with the engine's
// addition: numbers add (text that spells a number adds as that number), two texts join. With
// remove_at_zero set, a field that ends equal to 0 (within 0.00001) is removed.
engine::Value struct_increment(const engine::Value& s, const engine::Value& name,
                               const engine::Value& amount,
                               const engine::Value& remove_at_zero = engine::undefined);
// Every field rounded to the nearest whole number (a half to the even neighbour), in place.
engine::Value struct_round_values(const engine::Value& s);
// Every field rounded up, in place.
engine::Value struct_ceil_values(const engine::Value& s);
// The sum of all field values; 0 for an empty struct.
engine::Value struct_sum_values(const engine::Value& s);
// The field's value, or the fallback when the field is missing or holds undefined: how a
// definition struct is read with its defaults.
engine::Value struct_get_default(const engine::Value& s, std::string_view name,
                                 const engine::Value& fallback = engine::undefined);
// Sets the field unless the value is undefined.
engine::Value struct_set_if_defined(const engine::Value& s, const engine::Value& name,
                                    const engine::Value& value);
// The field's value (even when it holds undefined); a fatal error whose text is the message
// parts joined by single spaces when the field is missing. An undefined struct fails an
// assertion.
engine::Value struct_get_assert(const engine::Value& s, const engine::Value& name,
                                engine::Args parts);
template <class... A>
engine::Value struct_get_assert(const engine::Value& s, const engine::Value& name,
                                const A&... parts) {
  const engine::Value list[] = {engine::Value(parts)..., engine::undefined};
  return struct_get_assert(s, name, engine::Args(list, sizeof...(parts)));
}
// True when the struct has no fields (a field holding undefined counts).
bool struct_is_empty(const engine::Value& s);
// A new struct with copies of the named fields (an array of names; undefined means all), as
// struct_copy_variables copies them.
engine::Value struct_pick(const engine::Value& s, const engine::Value& names = engine::undefined);
// A deep copy of the struct without the named fields (one name or an array of names).
engine::Value struct_omit(const engine::Value& s, const engine::Value& names);
// Removes the fields holding undefined or the null pointer, in this struct and the structs
// nested in its fields (not inside arrays). Returns the value it was given.
engine::Value struct_remove_nullish_values(const engine::Value& value);
// A new struct from name, value, name, value, ... (an odd last name holds undefined).
using engine::struct_create;
engine::Value struct_create(engine::Args args);
template <class... A>
engine::Value struct_create(const engine::Value& name, const A&... rest) {
  const engine::Value list[] = {name, engine::Value(rest)...};
  return struct_create(engine::Args(list, 1 + sizeof...(rest)));
}

}  // namespace skirmada

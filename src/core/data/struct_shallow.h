#pragma once
// The top level of a struct: clearing, shallow copies and merges, and names sorted by a value
// found inside each field. Nested structs, arrays and methods are shared, never copied.

#include "engine/core/value.h"

namespace skirmada {

// Removes every field; the struct stays the same object.
engine::Value struct_clear(const engine::Value& s);
// A new plain struct with the named fields (default: all). Every name is copied, a missing or
// undefined one as undefined; a names value that is not an array copies nothing.
engine::Value struct_copy_shallow(const engine::Value& source,
                                  const engine::Value& names = engine::undefined);
// struct_copy_shallow of all fields without the named ones (one name or an array).
engine::Value struct_copy_shallow_omit(const engine::Value& source, const engine::Value& names);
// Writes the named fields (default: all) of the source into the target, skipping undefined.
engine::Value struct_merge_shallow(const engine::Value& source, const engine::Value& target,
                                   const engine::Value& names = engine::undefined);
// The field names ordered by the value at the path inside each field's value (0 where the path
// leads nowhere), as sort_by orders values; ascending by default. Without a path (or with an
// empty one) the field values themselves are the sort values.
engine::Value struct_get_names_sorted(const engine::Value& s, const engine::Value& path,
                                      const engine::Value& ascending = engine::undefined);

}  // namespace skirmada

#pragma once
// Structs as collections: a weighted pick of a name, a callback over the names, and a search
// for text among the strings of a tree.

#include "engine/core/value.h"

namespace skirmada {

// One variable name drawn with probability proportional to the number it holds. An empty
// struct is echoed about and gives undefined.
engine::Value struct_get_weighted_random_element(const engine::Value& weights);
// Calls callback(name, index, names) for every variable name, bound to the context (default the
// caller's self, passed as self). The names array is one and the same in every call.
engine::Value foreach_struct(const engine::Value& self, const engine::Value& s,
                             const engine::Value& callback,
                             const engine::Value& context = engine::undefined);
// Whether the needle occurs, ignoring case, in any string of the data (arrays and struct values
// are searched, variable names and numbers are not). With lowered set, the needle is taken as
// lower case already. A needle that is not a string raises the engine's argument error (with
// lowered set, once a string of the data is reached).
bool data_contains_string(const engine::Value& needle, const engine::Value& data,
                          const engine::Value& lowered = engine::undefined);

}  // namespace skirmada

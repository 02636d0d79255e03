#pragma once
// The keyed struct write of the data helpers. The engine's own struct_set takes any name (a URL
// query may hold a field with the empty name); the helpers that copy, merge or fill structs by
// name refuse the names that no field may carry: the empty name, and any name that begins with
// "@@".

#include <string_view>

#include "engine/core/value.h"

namespace skirmada {

// Whether the helpers' struct write takes the name.
bool struct_field_name_writable(std::string_view name);
// Sets the field, or raises the engine's error for a name it refuses (the struct unchanged).
void struct_set_by_name(const engine::Value& s, std::string_view name, engine::Value value);

}  // namespace skirmada

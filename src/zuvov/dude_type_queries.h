#pragma once
// The names of a dude type in the current language. A type's `name` and `name_plural` are text
// keys; the name for a count is looked up under `name` + the count's plural suffix.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The text of the key `name` + plural_get_suffix(count); an undefined count is 1.
std::string dude_type_get_name(const engine::Value& dude_type_id,
                               const engine::Value& count = engine::undefined);
// The text of the type's `name_plural` key.
std::string dude_type_get_name_plural(const engine::Value& dude_type_id);

}  // namespace skirmada

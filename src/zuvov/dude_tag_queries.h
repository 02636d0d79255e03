#pragma once
// Looking up a dude family and its name in the current language.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The family registered under the id in DUDE_TAGS, or undefined.
engine::Value dude_tag_get(const engine::Value& tag_id);
// The text of the family's `name` key.
std::string dude_tag_get_name(const engine::Value& tag_id);

}  // namespace skirmada

#pragma once
// Looking up a dude family: its record, icon, dude types, roster dudes and texts in the current
// language.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The family registered under the id in DUDE_TAGS, or undefined.
engine::Value dude_tag_get(const engine::Value& tag_id);
engine::Value dude_family_get_icon(const engine::Value& tag_id);
// A new array of the combatant ids of every roster dude of the family's types, each once.
engine::Value dude_tag_get_dude_ids(const engine::Value& tag_id);
// The number of roster dudes of the family's types.
double dude_tag_get_dude_count(const engine::Value& tag_id);
bool dude_type_has_tag(const engine::Value& dude_type_id, const engine::Value& tag_id);
// The text of the family's `name` key.
std::string dude_tag_get_name(const engine::Value& tag_id);
std::string dude_tag_get_description(const engine::Value& tag_id);

}  // namespace skirmada

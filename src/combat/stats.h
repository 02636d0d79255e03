#pragma once
// The combat stat table: stat id -> the stat's definition, whose `name` is the text key of its
// display name. The stats themselves are defined with the combatant core; until then the table
// is empty and code that shows stat names finds none.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value STATS = engine::struct_create();  // stat id -> definition

// The stat's definition (the struct itself), or undefined.
engine::Value stat_get(engine::StrArg stat_id);
// The display name in the current language: the text of the definition's `name` key.
std::string stat_get_name(engine::StrArg stat_id);

}  // namespace skirmada

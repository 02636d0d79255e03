#pragma once
// The read side of the dude type registry: names in the grammatical number a count needs, icon,
// family, ability glossary terms, baseline stat values and the recruitment price. A type's name
// fields are text keys, read in the current language; dude_type_remove_loctext turns them back
// into fixed texts.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The text of the key `name` + plural_get_suffix(count); an undefined count is 1.
std::string dude_type_get_name(const engine::Value& dude_type_id,
                               const engine::Value& count = engine::undefined);
// The text of the type's `name_plural` key: the general plural form in every language.
std::string dude_type_get_name_plural(const engine::Value& dude_type_id);
engine::Value dude_type_get_icon(const engine::Value& dude_type_id);
// The type's first family, or undefined without one.
engine::Value dude_type_get_family(const engine::Value& dude_type_id);
// The glossary of the type's first synergy; a new empty array for a type without synergies.
engine::Value dude_type_get_glossary_terms(const engine::Value& dude_type_id);
// The type's value of the stat, times the stat's dude baseline for a relative stat; undefined
// when the type has no value for it.
engine::Value dude_type_get_baseline_stat_value(const engine::Value& dude_type_id,
                                                const engine::Value& stat_id);
// ceil(DUDE_RECRUITMENT_BASE_COST x (1 + 0.01 x (WEEK - 4))), the same for every type.
double dude_type_get_recruitment_cost(const engine::Value& dude_type_id = engine::undefined);
// Replaces the type's four name keys and its synergies' name and description keys by their
// texts in the current language, and deletes the keys from the text table.
void dude_type_remove_loctext(const engine::Value& dude_type_id);

}  // namespace skirmada

#pragma once
// The combat stat table: every stat a fighter, a dude type or an enemy type carries, built once
// at start-up by stats_init, with the globals that go with it and the two shortcuts that change
// one stat in the stat templates of dude types.
//
// The five relative stats (hpmax, dps, damage, attack_speed, speed) are given by type
// definitions as multiples of the baseline dude; the other 27 (ABSOLUTE_STATS) as values.

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class CombatStat;

// Registries, created empty when the program loads.
inline engine::Value STATS = engine::struct_create();     // stat id -> CombatStat
inline engine::Value STAT_IDS = engine::array_create(0);  // in definition order
inline engine::Value ABSOLUTE_STATS = engine::array_create(0);
inline engine::Value HP_BASE = 100;  // hit points of the baseline dude
// The largest size (SIZE_MAX_: the C library takes SIZE_MAX for a macro).
inline engine::Value SIZE_MAX_ = 3;
inline engine::Value DUDE_STATS_NEED_RECALCULATION = false;
// Set by stats_init.
inline engine::Value DEFLECTION_DAMAGE_DELETION;  // 0.5: the part of a deflected hit removed
inline engine::Value DEFLECTION_SCOREBOARD_SOURCE;
inline engine::Value REGENERATION_SCOREBOARD_SOURCE;
inline engine::Value LIFESTEAL_SCOREBOARD_SOURCE;

// Builds the 32 stats in their fixed order with their texts (filed under the sort key "stats",
// which stays the default afterwards), DEFLECTION_DAMAGE_DELETION and the three scoreboard
// sources. The registries are emptied first.
void stats_init();

// The stat's definition (the struct itself), or undefined.
engine::Value stat_get(engine::StrArg stat_id);
// The same as a C++ pointer, or nullptr.
CombatStat* stat_find(engine::StrArg stat_id);
// The display name and the description in the current language (the description with its
// colour markup turned into colour tags), and the glossary ids (the stat's own array).
std::string stat_get_name(engine::StrArg stat_id);
std::string stat_get_description(engine::StrArg stat_id);
engine::Value stat_get_glossary_terms(engine::StrArg stat_id);

// Changes one stat of one dude type's stat template, or of every dude type of a family, by the
// stat's style; neither recalculates anything. Both return undefined.
engine::Value dude_type_stat_change(const engine::Value& dude_type_id, const engine::Value& stat_id,
                                    const engine::Value& amount);
engine::Value dude_tag_stat_change(const engine::Value& tag_id, const engine::Value& stat_id,
                                   const engine::Value& amount);

}  // namespace skirmada

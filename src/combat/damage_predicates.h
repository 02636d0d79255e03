#pragma once
// What kind of hit or heal a record describes, and whether a hit landed: the questions content
// asks of a DamageInfo or HealInfo. Sources are matched by the id of their ScoreboardSourceInfo
// (read from the global at each call), not by identity.

#include "engine/core/value.h"

namespace skirmada {

// True exactly for the result codes of a landed hit, 0 and 1.
bool damage_succeeded(const engine::Value& code);
// The hit carried the target from above the threshold fraction to at or below it.
bool damage_info_passed_hp_threshold(const engine::Value& damage_info,
                                     const engine::Value& threshold);
bool damage_is_from_micromanage(const engine::Value& damage_info);
bool damage_is_from_bless(const engine::Value& damage_info);
bool heal_is_from_triage(const engine::Value& heal_info);
bool damage_is_from_deflection(const engine::Value& damage_info);
bool damage_is_from_cleave(const engine::Value& damage_info);
// An attack or a cleave.
bool damage_is_attack_damage(const engine::Value& damage_info);
bool damage_is_from_attack(const engine::Value& damage_info);
// Whether the ScoreboardSourceInfo has the id of the global source (false when either is not a
// source record).
bool scoreboard_source_is(const engine::Value& source_info, const engine::Value& global_source);

}  // namespace skirmada

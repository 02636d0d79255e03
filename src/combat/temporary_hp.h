#pragma once
// Temporary hit points: the buff-granted shield in front of a fighter's hit points, read and
// spent newest buff first. A fighter's buffs record keeps the total (hp_temporary) equal to the
// sum of its temporary-HP buffs' remaining amounts (temp_hp_buffs_array, oldest first); both
// spending operations take every amount from the buff and the total together. An emptied buff
// is only queued for expiry. A fighter without a buffs record has no shield.

#include "engine/core/value.h"

namespace skirmada {

// The combatant's total temporary hit points; 0 without a buffs record.
double combatant_get_temp_hp_value(const engine::Value& combatant_id);
// The same total read from the combatant's buffs record itself (0 for undefined).
double buffs_temp_hp_value(const engine::Value& buffs);
// Lets the shield of the record's fighter absorb a hit: walking the buffs newest first, each
// takes min(damage x (1 - pierce), its amount) of what is left (so the pierce applies anew at
// every buff), books it as "damage_prevented" for its source, flags the type's health bars and
// is queued when emptied. Returns the damage the shield did not take; the damage unchanged with
// no shield or a pierce of 1 or more.
double combatant_damage_temporary_hp(const engine::Value& record, double damage,
                                     const engine::Value& pierce = engine::undefined);
// Takes up to `amount` from the shield, newest buff first, without booking; returns what was
// taken.
double combatant_remove_temporary_hp(const engine::Value& record, double amount);

}  // namespace skirmada

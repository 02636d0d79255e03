#pragma once
// Temporary health: hit points that absorb damage before a fighter's real ones, carried by
// buffs. Each grant tops up the newest buff of its id while that still holds temporary health
// and has no time limit or is at most half a second old; otherwise it becomes an applied buff of
// its own, through the one reusable definition below (refilled per grant, never allocated anew).
// The fighter's EntityBuffs keeps the total and the carrying buffs, newest last.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The buff definition every grant that creates a buff fills and applies.
inline engine::Value TEMP_HEALTH_REUSABLE_STRUCT =
    engine::struct_create({{"id", "temp_health"},
                           {"duration", 0},
                           {"independent", true},
                           {"stack_max", 0},
                           {"hp_temporary", 0},
                           {"dude_synergy", engine::undefined},
                           {"scoreboard_source", engine::undefined},
                           {"source_dude_type", engine::undefined},
                           {"relic", engine::undefined}});

// Grants `amount` temporary health to the fighter under the buff id, for `duration` seconds (0:
// no time limit). The labels say where it came from; a given source dude type also counts the
// amount into TEMP_HEALTH_GENERATED.
void buff_apply_temp_health(const engine::Value& combatant_id, const engine::Value& buff_id,
                            const engine::Value& amount, const engine::Value& duration,
                            const engine::Value& source_dude_type = engine::undefined,
                            const engine::Value& relic = engine::undefined,
                            const engine::Value& trinket_id = engine::undefined,
                            const engine::Value& dude_synergy = engine::undefined,
                            const engine::Value& scoreboard_source = engine::undefined);
// Grants the fraction of the fighter's base max hit points (its stats' "hpmax", not raised by
// buffs); nothing for a fighter without a battlefield instance.
void buff_apply_temp_health_percent(const engine::Value& combatant_id, const engine::Value& buff_id,
                                    const engine::Value& fraction, const engine::Value& duration,
                                    const engine::Value& source_dude_type = engine::undefined,
                                    const engine::Value& relic = engine::undefined,
                                    const engine::Value& trinket_id = engine::undefined,
                                    const engine::Value& dude_synergy = engine::undefined,
                                    const engine::Value& scoreboard_source = engine::undefined);

}  // namespace skirmada

#pragma once
// Reviving a knocked-out roster dude before his knock-out rounds have run out, at the ranch or
// in battle.

#include "engine/core/value.h"

namespace skirmada {

// False when no roster dude has the id. Otherwise: a knocked-out dude is active again, his
// knockout_rounds 0, his hit points the share (default 0.5) of his maximum unless the share is 0,
// and the healing credited to the source's type on the scoreboard (under the relic when one is
// given) when the source instance exists. Outside the battle room the ranch dudes then rebuild
// their lists of nearby dudes; in the battle room he leaves the dudes knocked out before the
// battle and fights again: his fighter reset in place when it still exists, else a new one
// spawned where his body lies (the body removed) or at a random point near the arena's centre,
// his buffs' effect objects restored, his time anomalies attached to the new fighter and the
// enemies that targeted his old fighter turned to the new one.
engine::Value dude_revive(const engine::Value& combatant_id,
                          const engine::Value& share = engine::undefined,
                          const engine::Value& source = engine::undefined,
                          const engine::Value& relic_id = engine::undefined);

}  // namespace skirmada

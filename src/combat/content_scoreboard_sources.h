#pragma once
// The scoreboard sources that dude classes and relics create at start-up with the type or relic
// that books under them (ScoreboardSourceInfo records). The damage pipeline tells hits apart by
// their ids: several of them pay out damage set aside from earlier hits and are unavoidable.
// The dude classes' own sources live with the dude type registry, which creates them; the rest
// stay undefined until their class or relic exists.

#include "engine/core/value.h"
#include "src/zuvov/dude_type_registry.h"

namespace skirmada {

inline engine::Value BLESS_SCOREBOARD_SOURCE;       // "bless", the paladin's
inline engine::Value PACT_SCOREBOARD_SOURCE;        // "pact", the warlock's
inline engine::Value MEDIC_HEAL_SCOREBOARD_SOURCE;  // "medic_heal", the medic's

}  // namespace skirmada

#pragma once
// The scoreboard sources that dude classes and relics create at start-up with the type or relic
// that books under them (ScoreboardSourceInfo records). The damage pipeline tells hits apart by
// their ids: several of them pay out damage set aside from earlier hits and are unavoidable.
// Each stays undefined until its class or relic exists.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value TIME_ANOMALY_SCOREBOARD_SOURCE;  // "time_anomaly", the time dude's
inline engine::Value BLESS_SCOREBOARD_SOURCE;         // "bless", the paladin's
inline engine::Value PACT_SCOREBOARD_SOURCE;          // "pact", the warlock's
inline engine::Value MICROMANAGE_SCOREBOARD_SOURCE;   // "micromanage", the manager's
inline engine::Value MUMMY_DOOM_SCOREBOARD_SOURCE;    // "mummy_doom", the mummy's
inline engine::Value THRALL_SCOREBOARD_SOURCE;        // "thrall", the lich's
inline engine::Value NOVOCAINE_SCOREBOARD_SOURCE;     // "novocaine", the dentist's
inline engine::Value MEDIC_HEAL_SCOREBOARD_SOURCE;    // "medic_heal", the medic's

}  // namespace skirmada

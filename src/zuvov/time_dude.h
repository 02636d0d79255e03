#pragma once
// The Time dude: his type with the Time Anomaly ability. Every `cooldown` seconds of fight time
// each Time dude attaches `num_anomalies` Time Anomalies to living dudes of the two types beside
// his on the roster; each anomaly banks a share of every hit its host deals to enemies and
// detonates onto the nearest enemies `duration` seconds after it was attached. The roster cards
// of the two target types carry a "Time Anomaly Target" marker.

#include "engine/core/value.h"

namespace skirmada {

// On a Time dude's battlefield instance (self): one activation: up to `count` anomalies, each on
// a random living dude of his target types (repeats allowed), with the creation sound once.
void time_dude_create_anomaly(const engine::Value& count);
// One sample of a Time dude's past for the Rewinder: {x, y, hp_percent (default 1)}.
engine::Value TimeDudeRewindInfo(const engine::Value& x, const engine::Value& y,
                                 const engine::Value& hp_percent = engine::undefined);

}  // namespace skirmada

#pragma once
// Whether the current run satisfies a relic's requirements record: the progress rules (`week`,
// `last_week`, `best_run`) against the current round and the best run, then the dude types,
// families and relics it names against the posted flyers and the owned relics. A list field may
// be a single value; an empty list fails its rule.

#include "engine/core/value.h"

namespace skirmada {

// True for an undefined record; the progress rules apply unless apply_progress is false.
bool requirements_met(const engine::Value& requirements,
                      const engine::Value& apply_progress = engine::undefined);

}  // namespace skirmada

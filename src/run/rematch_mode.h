#pragma once
// The rematch roster: the flyers posted in the most recent won battle that had at least five.
// Part of the profile, not of the run: kept in the global save, emptied only by its reset.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

inline constexpr double REMATCH_MIN_FLYERS = 5;
// Dude type ids in posting order: empty, or at least five.
inline engine::Value REMATCH_DUDE_TYPES = engine::array_create(0);

// After a won battle: when FLYERS_POSTED is an array of at least five ids, REMATCH_DUDE_TYPES
// becomes a deep copy of it; otherwise nothing changes.
void victory_ui_save_rematch();

}  // namespace skirmada

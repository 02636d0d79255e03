#pragma once
// The daily challenge's roster.

#include "engine/core/value.h"

namespace skirmada {

// Today's daily roster: dude type ids drawn from the local date. The draw comes with the daily
// challenge; until then the roster is empty.
engine::Value daily_challenge_get_roster();

}  // namespace skirmada

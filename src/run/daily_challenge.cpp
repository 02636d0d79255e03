/*
 * Supplies the roster as a new, empty array on each call.
 */
#include "src/run/daily_challenge.h"

#include "engine/core/array.h"

namespace skirmada {

engine::Value daily_challenge_get_roster() { return engine::array_create(0); }

}  // namespace skirmada

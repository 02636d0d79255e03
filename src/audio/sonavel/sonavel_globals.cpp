/*
 * Converts the engine's microsecond timer into the library's clock in seconds.
 */
#include "src/audio/sonavel/sonavel_globals.h"

#include "engine/core/date.h"

namespace skirmada {

double sonavel_current_timestamp() { return engine::get_timer() / 1000000.0; }

}  // namespace skirmada

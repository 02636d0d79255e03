#pragma once
#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The build's version text, as the build system stamps it.
std::string game_version();

// The game's version: the text "1.0.5-rc.3"; with the format "number" 1000005 (major x 1000000
// + minor x 1000 + patch); with "array" a new array [1, 0, 5, 3] (major, minor, patch, release
// candidate). Any other format, undefined included, gives the text.
engine::Value game_get_version(const engine::Value& format = engine::undefined);

}  // namespace skirmada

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
// The numbers of a version text "major.minor.patch", optionally followed by a release-candidate
// suffix ("-rc.N"), as an array of numbers, major first (a part that is no number counts 0).
engine::Value game_version_to_array(engine::StrArg version);
// The three numbers as text joined with ".".
std::string semver_create_string(const engine::Value& major, const engine::Value& minor,
                                 const engine::Value& patch);

}  // namespace skirmada

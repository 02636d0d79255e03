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
// The version as the client library asks for it ("string" by default, "number" or "array"):
// the same answers as game_get_version.
engine::Value qloryVersioningVersion(const engine::Value& format = "string");
// The numbers of a version text "major.minor.patch", optionally followed by a release-candidate
// suffix ("-rc.N"), as an array of numbers, major first (a part that is no number counts 0).
engine::Value game_version_to_array(engine::StrArg version);
// The three numbers as text joined with ".".
std::string semver_create_string(const engine::Value& major, const engine::Value& minor,
                                 const engine::Value& patch);

}  // namespace skirmada

namespace skirmada {

// -1 when version a is lower than b, 1 when higher, 0 when equal, part by part. A version with
// fewer parts reads its missing parts as 0 (logged once per program run), so "1.0.5" equals
// "1.0.5-rc.0".
double game_version_compare_strings(const engine::Value& a, const engine::Value& b);

}  // namespace skirmada

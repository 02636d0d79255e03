#pragma once
// Version texts and the versions of this build.
//
// A game version text is three decimal numbers joined by "." (major, minor, patch), optionally
// followed by "-rc." and a release-candidate number: "1.0.5-rc.3", "100.0.891". Its array is
// those numbers as reals ([1, 0, 5, 3]); its number is major x 1,000,000 + minor x 1,000 +
// patch (the release candidate takes no part). A semver text is parts joined by ".", compared
// part by part as texts. Comparisons answer -1 (the first is lower), 0 or 1.

#include <cstdint>
#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The operators game_versions_compare takes.
enum VERSION_OPERATOR : int64_t {
  GREATER_OR_EQUAL = 0,
  GREATER = 1,
  LESS = 2,
  LESS_OR_EQUAL = 3,
  EQUAL = 4,
};

// The parts of a game version text as reals: [major, minor, patch], with the release-candidate
// number fourth when the text has "-rc." and a number. A part that reads as no number counts 0.
engine::Value game_version_to_array(engine::StrArg version);
// major x 1,000,000 + minor x 1,000 + patch.
double game_version_to_number(engine::StrArg version);
// The text of a version number, always as release candidate 0: 1002029 gives "1.2.29-rc.0".
std::string game_version_number_to_string(double number);
// a against b, element by element up to and including last (the last index of a by default),
// numbers within the engine's tolerance, texts by character codes. Both must have the same
// length: "Arrays must have equal length to compare versions." fails as an assertion otherwise.
int64_t version_arrays_compare(const engine::Value& a, const engine::Value& b,
                               const engine::Value& last = engine::undefined);
// a against b over major, minor and patch; release candidates take no part, but both texts
// must have as many parts: "1.0.5" against "1.0.5-rc.3" fails the assertion of
// version_arrays_compare. A value that is no text counts as "0.0.0", and a text of fewer than
// three parts (no version text) reads its missing ones as 0.
int64_t game_version_compare_strings(const engine::Value& a, const engine::Value& b);
// The same for texts that may have different numbers of parts: the shorter reads its missing
// parts as 0 (logged once per program run), so that a minimum version written without "-rc"
// against this build's never stops the game.
int64_t game_version_compare_strings_filled(const engine::Value& a, const engine::Value& b);
// Whether a stands in the relation to b. An operator outside VERSION_OPERATOR is a fatal error
// ("Wrong operator enum.") and answers undefined.
engine::Value game_versions_compare(const engine::Value& a, const engine::Value& op,
                                    const engine::Value& b);
// "major.minor.patch" of the three numbers.
std::string semver_create_string(const engine::Value& major, const engine::Value& minor,
                                 const engine::Value& patch);
// The text split at every "." into texts.
engine::Value semver_to_array(engine::StrArg text);
// Every part of a against b's, as texts: "1.10.0" is lower than "1.9.0". Equal part counts
// are required, as for version_arrays_compare.
int64_t semver_compare_strings(engine::StrArg a, engine::StrArg b);

// This build's game version, the text the build stamps (the one version text of the game, named
// by its first line, its HTTP agent, its saves and its screens): "1.0.5-rc.3"; with the format
// "number" 1000005; with "array" a new array [1, 0, 5, 3]. Any other format, undefined
// included, gives the text.
engine::Value game_get_version(const engine::Value& format = engine::undefined);
// The version as the online client asks it: game_get_version of the format.
engine::Value qloryVersioningVersion(const engine::Value& format = engine::undefined);
// The build version, "100.0.891", and the utility library pack's, "3.0.73-rc.0".
std::string game_get_build_version();
std::string qlorypack_get_version();

// The engine runtime's version text: "2024.14.0.251", unless the system information names a
// "custom_runtime_version" text. Set by version_unit_start, read-only afterwards.
inline engine::Value ql_runtime_version = "2024.14.0.251";
// What the version unit settles when the program loads.
void version_unit_start();

}  // namespace skirmada

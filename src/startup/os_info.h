#pragma once
// Operating-system information for diagnostics: the engine's system facts as a plain struct,
// and a readable release name of the system's version number.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// A new struct with the keys and values of the engine's system information map, or an empty
// struct when there is none (or its text does not parse). The map is destroyed either way.
engine::Value os_get_info_as_struct();

// A readable release name of the engine's os_version for this build's platform: "XP_5.1",
// "Mojave_10.14", "4.4.x". Android, Windows, macOS and iOS have release tables; a number
// without an entry, or a platform without a table (Linux, this build), gives the number's text.
std::string os_version_to_text();
// The same for a given platform type (os_windows, os_macosx, os_ios, os_android, ...) and
// version number.
std::string os_version_to_text_for(double platform, double version);

}  // namespace skirmada

#pragma once
// Operating-system information for diagnostics.

#include <string>

namespace skirmada {

// A readable release name of the engine's os_version. The release tables of Android, Windows,
// macOS and iOS come with the diagnostics; on this system (Linux, which has no table) the text
// is the number itself.
std::string os_version_to_text();

}  // namespace skirmada

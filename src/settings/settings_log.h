#pragma once
// The settings' log: one line under the tag "settings", or on the console echo before the
// logger exists.

#include <string>

namespace skirmada {

void settings_log(const std::string& line);

}  // namespace skirmada

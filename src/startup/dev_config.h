#pragma once

#include <optional>

namespace skirmada {

// Whether this build is a developer configuration of the game. The shipped configuration has it
// off, so developer-only behaviour (such as console echo from the start) stays off unless asked
// for on the command line or by the engine's debug mode.
bool dev_config();
// Stands a developer configuration in (true) or out (false) for the developer tools' own tests;
// nullopt puts the build's answer back.
void dev_config_stand_in(std::optional<bool> on);

}  // namespace skirmada

#pragma once
// Whether the ranch's fight buttons may start a battle now: not while a visitor waits.

#include "engine/core/value.h"

namespace skirmada {

// True when a battle may start. Otherwise false, and with show_message (default true) the
// refusal of the first check that holds as a cream toast with the waiting visitor's portrait.
bool fight_button_usable(const engine::Value& show_message = engine::undefined);

}  // namespace skirmada

#pragma once
// Gamepads that the platform reports attached and detached: the input object hands every
// System asynchronous event to gamepad_connection_event.
//
// On a real Switch (the platform test mode does not count) the handler keeps ACTIVE_GAMEPADS
// and JOYCON_MODES current. For an event whose map holds "pad_index" it echoes "Got system
// feedback:" with the map, then by "event_type":
//  - "operation mode changed": resolution_reset_timer 10 (the input object's begin step
//    applies the resolution again when it runs out) and settings_interpret;
//  - "performance mode changed": settings_interpret;
//  - "gamepad discovered": logs "New Gamepad [slot] - description"; a listed Joy-Con pair
//    reporting again (description "Joy-Con", mode 4) only echoes "Registered as joy-con.
//    Connecting to existing!". Else the controller applet opens for a new slot that is not the
//    handheld controls (popup cooldown permitting), the mode of a known description is
//    recorded, and the slot is admitted while fewer than MAX_PLAYERS are listed;
//  - "gamepad lost": a listed slot is echoed, removed, its mode forgotten, and the applet opens
//    (cooldown permitting);
// and after a discovery or loss: the list sorted ascending, cut to 4 entries, slot 0 kept only
// as the sole entry (and put back when the list is empty while slot 0 is connected), the glyph
// style refreshed and each listed player's cursor put at the GUI centre. Opening the applet sets
// popup_cooldown to 5 begin steps.
//
// On every other system (the Switch test mode included) the handler changes nothing and logs
// nothing: a gamepad there joins at its first press, through the activation routine.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

class o_input;

// Controller modes by the description of a Switch controller.
inline constexpr double JOYCON_MODE_HANDHELD = 1;
inline constexpr double JOYCON_MODE_PRO = 2;
inline constexpr double JOYCON_MODE_DUAL = 4;
inline constexpr double JOYCON_MODE_LEFT = 8;
inline constexpr double JOYCON_MODE_RIGHT = 16;

// The mode of a Switch controller description, or -1 for any other.
double joycon_mode_of_description(const std::string& description);

// Handles one System asynchronous event (its async_load struct) for the input object.
void gamepad_connection_event(o_input& input, const engine::Value& event);

}  // namespace skirmada

#pragma once
// Small wrappers the screens call by name: a web page in the system browser (only while the
// service is reachable), an instance's destruction, a room change, the end of the program; and
// the standalone build switch beside dev_config.

#include "engine/core/value.h"

namespace skirmada {

// Opens the address in the system browser; offline, shows the "offline_error" text as a
// negative message instead and opens nothing.
void scr_open_url(const engine::Value& address);
void scr_instance_destroy(const engine::Value& instance);
void goto_room(const engine::Value& room);
void close_game();
// Whether this is a standalone build of the game: never, here.
bool standalone_config();

// The wrappers' text: "offline_error", in the section "open_url".
void init_wrappers_loctext();

}  // namespace skirmada

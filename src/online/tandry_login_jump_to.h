#pragma once
// The developer column of the sign-in menu: "Jump To..." and one button per state shown without
// a real sign-in ("Awaiting Confirmation", "New Account", "Link Account", "Email"), in the menu's
// lower-left corner, built only in a developer build or for staff and visible only while the
// menu shows the method chooser.

#include "engine/core/value.h"

namespace skirmada {

// Attaches the column "jump_to_interface_container" to "tandry_login_menu" when allowed and not
// there yet.
void tandry_login_spawn_jump_to_interface_buttons();
// A service text button at 0.8 scale whose press makes each sign-in menu jump to the state.
engine::Value button_tandry_login_jump_to(const engine::Value& interface_id,
                                          const engine::Value& text);

}  // namespace skirmada

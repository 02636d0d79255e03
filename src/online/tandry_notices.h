#pragma once
// The service's notices: the three-line text at the bottom of the service screens, a failure
// shown as a red toast with its code, and the one-time notice that the terms of service or the
// privacy policy changed (raised by the HTTP controller from the answers' version headers).

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// What powers the online features (with the game's title), the agreement that signing in
// implies and where to unlink an account, one per line, without a line break at the end.
std::string tandry_menu_get_bottom_text();
// The failure's text as a red toast, after "Code <code>:" for a code of at least 0 (not on the
// Switch); -1 means no code.
void tandry_show_error_message(const engine::Value& text, const engine::Value& code = -1);
// Clears both change flags; when one was raised and a user is signed in, opens the service
// dialog with the matching notice and an "Okay" button, and answers true.
bool tandry_check_spawn_terms_change_dialogue();

}  // namespace skirmada

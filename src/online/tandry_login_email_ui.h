#pragma once
// The sign-in menu's e-mail screen (state 2): an instruction paragraph, a text box for the
// address and a "Submit" button (Enter submits too). While an on-screen keyboard is up, the
// panel rises above it, the rest of the screen is shaded and the help links are switched off.

#include "engine/core/value.h"

namespace skirmada {

// Empties the sign-in body and, for the sign-in object, adds the screen and focuses its text box.
void tandry_login_email_method_ui_spawn();
// The text box "tandry_email_login_textbox", its properties' email_address starting at "".
engine::Value _tandry_login_email_textbox();
// The submit button; its action hands the text box's address to the sign-in object.
engine::Value _button_tandry_login_email_submit();
// The panel's vertical offset for the keyboard top (GUIHEIGHT less the keyboard's height, or
// undefined with no keyboard), the panel's height and the root's centre: -200 at rest, never
// lower, else high enough that the panel's bottom is 100 above the keyboard.
double tandry_login_email_panel_offset(const engine::Value& keyboard_height, double panel_height,
                                       double root_ycenter);
// The instruction paragraph in the current language, with the mainland-China mail notice
// appended for Chinese (languages 8 and 11).
engine::Value tandry_login_email_instructions();

}  // namespace skirmada

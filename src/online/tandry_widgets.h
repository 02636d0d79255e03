#pragma once
// The frames that every service screen shares: the standard service text button, the back
// button, the link buttons, the spinner, the instructions paragraph, the game logo and the bottom
// text; the service's error toast; and the back action of the service screens. Each factory
// returns a frame definition and creates nothing itself.

#include "engine/core/value.h"

namespace skirmada {

// White while the frame (the renderer's own, given as the argument) is hovered, service gold
// otherwise.
engine::Value tandry_hover_color();

// The standard service text button: text (already translated), scale (1), variables (an empty
// struct), action (does nothing), size ([1, -1]), icon (false: no link icon after the text),
// background (true: black bordered in service gold, centred text; false: none, text at the end).
engine::Value button_tandry_text(const engine::Value& text,
                                 const engine::Value& scale = engine::undefined,
                                 const engine::Value& variables = engine::undefined,
                                 const engine::Value& action = engine::undefined,
                                 const engine::Value& size = engine::undefined,
                                 const engine::Value& icon = engine::undefined,
                                 const engine::Value& background = engine::undefined);
// "Back Button", 130 pixels, answering the "back" input: runs tandry_perform_back_action.
engine::Value button_tandry_back();
// The link buttons: terms, privacy and help pages.
engine::Value button_tandry_terms();
engine::Value button_tandry_privacy();
engine::Value button_tandry_help();
// "Spinner" of the given size: the pulsing service logo as wide as its canvas.
engine::Value tandry_spinner_frame(const engine::Value& size);
// A centred white paragraph across the parent's width.
engine::Value tandry_ui_instructions_frame(const engine::Value& text);
// The game's title logo at the head of a service screen.
engine::Value tandry_login_ui_game_logo();
// The service's three-line bottom notice, one text cell per line; with the service logo beside.
engine::Value tandry_login_ui_bottom_text_frame();
engine::Value tandry_login_ui_bottom_text_frame_with_logo();
// The help links in the bottom-right corner of a service screen, as an attachment.
engine::Value tandry_login_menu_help_buttons();

// The failure as a red toast, its code in front when it has one.
void tandry_show_error_message(const engine::Value& text, const engine::Value& code = -1);

// The back input of the service screens: nothing while the service confirmation dialog is open;
// otherwise destroys the e-mail adder, else the account deletion, else the user manager, else
// hands over to the sign-in menu's own back action. True when it acted.
bool tandry_perform_back_action();

}  // namespace skirmada

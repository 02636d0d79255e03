#pragma once
// The sign-in menu's screen: its root frame "tandry_login_menu" over the whole GUI with the
// game's logo, the body frame "tandry_login_menu_body" (rebuilt for each state of the sign-in
// menu), the back button and, for developers and staff, the jump-to column; the state changes
// that rebuild the body; the back action of the service screens; and the service's text button,
// back button, spinner frame and error message that the sign-in screens share.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Builds the sign-in screen unless it exists: the logo, the body of the current state, the back
// button, then the jump-to column.
void tandry_login_menu_spawn();
void tandry_login_menu_despawn();
// For each sign-in menu whose state differs: logs the change, stores the state, clears the
// attempt's fields on entering 0 (method, request ids, address, nonce, attempts 0, timer -1) and
// 2 (nonce, address, the nonce and login request ids), and rebuilds the body.
void tandry_login_menu_set_ui_state(const engine::Value& state);
// Empties the body and builds the screen of each sign-in menu's state: 0 the method chooser,
// 2 the e-mail entry, 5 account linking, 6 the new-account prompt, 4, 7, 8 and 9 the waiting
// spinner; 1, 3 and 10 leave it empty.
void tandry_login_menu_spawn_body();
// The back input on the sign-in menu: after a developer jump resets; in state 0 offers the guest
// choice (nobody targeted, online, a qualified platform user) or destroys the menu; in state 2
// returns to 0 (on the Switch also destroys the menu); in state 5 returns to the new-account
// prompt until a link was attempted, then resets; otherwise resets. True when a menu handled it.
bool tandry_login_perform_back_action();
// The service screens' back: nothing (undefined) while the service dialog is open; otherwise
// destroys the first of the e-mail adder, account deletion and user manager objects that exists
// (true), or hands over to the sign-in menu's back action.
engine::Value tandry_perform_back_action();

// The account-linking screen: where to link ("tandry_link_account_message" with the page's
// address, or "tandry_link_retry" once a link was attempted), a button that opens the page and
// "tandry_link_account_button_proceed" (a link attempted, back to state 0).
void tandry_login_account_link_ui_spawn();
// The e-mail sign-in screen: the instructions, an address box and the submit button, which
// hands the typed address to each sign-in menu's submit_email_address_for_login.
void tandry_login_email_ui_spawn();
// The address of the service's account-connection page, with the language parameter.
std::string tandry_login_account_link_url();

// The standard service text button: a button format (click sound, the variables, the action)
// with padding 30 by 20 times the scale and the caption in the header font at the service's
// base point size times the scale, on the kit's button plate unless backdrop is false.
engine::Value button_tandry_text(const engine::Value& text, const engine::Value& scale = 1,
                                 const engine::Value& variables = engine::undefined,
                                 const engine::Value& action = engine::undefined,
                                 const engine::Value& size = engine::undefined,
                                 const engine::Value& icon = false,
                                 const engine::Value& backdrop = true);
// "Back Button": click sound, input action "back"; a press logs "Clicked back button" and runs
// tandry_perform_back_action.
engine::Value button_tandry_back();
// "Spinner" of the size, padding 0.1, drawing the service's animated logo centred and as wide
// as the frame.
engine::Value tandry_spinner_frame(const engine::Value& size);
// A variable of a pressed button's variables record, read in its action: from the receiver (the
// button's properties) or else from the pressed frame's properties; undefined when absent.
engine::Value tandry_button_variable(const engine::Value& self, engine::Args args,
                                     const char* name);
// Shows the message with the failure code added (tandry_get_error_text) as an error toast.
void tandry_show_error_message(const engine::Value& message, const engine::Value& code = -1);

}  // namespace skirmada

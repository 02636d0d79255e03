#pragma once
// The sign-in menu's screen: a fixed shell (the game's title logo, one body frame, the bottom
// notice with the service logo, the help links top right and the back and quit buttons top left)
// whose body shows the screen of the sign-in object's current state. Every change of state goes
// through tandry_login_menu_set_ui_state, which rebuilds the body only.

#include "engine/core/value.h"

namespace skirmada {

// The sign-in states held in the sign-in object's ui_state.
enum class TandryLoginUiState {
  method_chooser = 0,
  login_begin = 1,
  email = 2,
  nonce_request = 3,
  awaiting_confirmation = 4,
  link_account = 5,
  new_account = 6,
  awaiting_login = 7,
  awaiting_platform_account = 8,
  platform_login = 9,
};

// Builds the whole screen: the root "tandry_login_menu" with the title logo, the body
// "tandry_login_menu_body" and the bottom frame; the help area attached where a browser opens;
// then the body of the current state, the back and quit buttons and the staff jump buttons.
// Nothing while the screen exists.
void tandry_login_menu_spawn();
// Destroys "tandry_login_menu" with everything in and on it.
void tandry_login_menu_despawn();
// For every sign-in object not already in the state: logs the change, sets ui_state, resets the
// fields the new state starts without (0: method, request ids, address, confirmation counters
// and nonce; 2: nonce, nonce and sign-in request ids and address) and rebuilds the body.
void tandry_login_menu_set_ui_state(const engine::Value& state);
// Empties the body and adds the screen of each sign-in object's state (nothing for 1, 3 and
// any value outside the states).
void tandry_login_menu_spawn_body();
// The help area (feedback, terms, privacy, help) for the top-right corner, or undefined where no
// web browser can be opened.
engine::Value tandry_login_menu_help_buttons();
// The title logo of the current language, 30 % of the safe GUI height tall.
engine::Value tandry_login_ui_game_logo();
// The service logo above the bottom text.
engine::Value tandry_login_ui_bottom_text_frame_with_logo();
// The service's bottom notice, one gold text cell per line at 0.7 of the service point size.
engine::Value tandry_login_ui_bottom_text_frame();
// Attaches the back button and, where the game may quit itself, the quit button to the frame
// with the id, in its top-left corner; nothing when they are attached already or the parent is
// undefined.
void tandry_spawn_login_back(const engine::Value& parent);

}  // namespace skirmada

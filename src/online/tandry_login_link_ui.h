#pragma once
// The sign-in menu's account-linking screen (state 5): where to link a platform account that is
// new to the service with an existing service account, a button that opens that page and one to
// report the link as done. A retry notice stands above once a link was reported.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Empties the sign-in body and, for the sign-in object, adds the linking screen.
void tandry_login_account_link_ui_spawn();
// "Take me there!", or undefined where no web browser can be opened.
engine::Value _button_tandry_login_link_url();
// "I have linked my accounts!": notes the attempt and returns the menu to its first state.
engine::Value _button_tandry_login_link_proceed();
// The address the instructions show: the service's web host, "/", then "connect/" and the
// platform's linking segment, or "account" where the platform has none.
std::string tandry_login_link_shown_address();
// The page the URL button opens: "https://", the host, "/connect/" and the segment.
std::string tandry_login_link_open_address();

}  // namespace skirmada

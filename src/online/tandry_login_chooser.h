#pragma once
// The sign-in menu's first screen: the header "Sign in to Tandry with:", one square button per
// sign-in method this device offers (in the order tandry_get_login_methods gives) and a spacer.
// A press hands the method to the sign-in menu; Google through the browser asks first whether
// the game may open the browser.

#include "engine/core/value.h"

namespace skirmada {

// Rebuilds the body "tandry_login_menu_body" as the chooser.
void tandry_login_method_chooser_spawn();
// The 320-pixel button of a login method: the sign-in picture TANDRY_LOGIN_SPRITES[id] on a black,
// gold-bordered backdrop within a padding of 0.1 (Apple: the picture alone, padding 0).
engine::Value button_tandry_login_method(const engine::Value& login_method);
// The press of a method's button for each sign-in menu: the browser confirmation for method 1,
// otherwise _attempt_login_begin.
void tandry_login_method_pressed(const engine::Value& login_method);
// The browser confirmation's "Open my browser!": _set_login_method for each sign-in menu (with
// no check of the connection), then the dialog closes.
void tandry_login_method_open_browser(const engine::Value& login_method);

}  // namespace skirmada

#pragma once
// Two bodies of the sign-in menu: the new-account prompt (a platform account the service does not
// know yet: create a Tandry account for it, or go and link it to an existing one) and the
// waiting block (the chosen method's help line, for the browser sign-in the default-HTML-viewer
// note, and the service's animated spinner).

#include "engine/core/value.h"

namespace skirmada {

// Rebuilds the body "tandry_login_menu_body" as the new-account prompt.
void tandry_login_new_account_ui_spawn();
// "Create New Tandry Account": each sign-in menu sends its new_account_url (GET) as its login
// request and waits for the answer in state 7.
engine::Value _button_tandry_login_new_account();
// "Wait! I already have a Tandry account!": state 5, the account-linking screen.
engine::Value _button_tandry_login_link_account();
// Rebuilds the body "tandry_login_menu_body" as the waiting block.
void tandry_login_spinner_spawn();

}  // namespace skirmada

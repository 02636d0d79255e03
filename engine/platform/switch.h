#pragma once
// The Nintendo Switch built-ins and the Switch platform extension on a system that is no
// Switch: no account is ever chosen or open, nobody goes online, the exit signal never comes,
// and the applet, save-data and controller settings do nothing.

#include <string>

#include "engine/core/value.h"

namespace engine {

// Accounts. select_account answers -1 (no account chosen).
double switch_accounts_select_account(bool allow_cancel, bool open_user, bool skip_if_single);
bool switch_accounts_is_user_open(const Value& account);
bool switch_accounts_login_user(const Value& account);
// Whether the user may use online features (with show_notice the system may explain why not).
bool switch_user_is_qualified(bool show_notice);
// 0: no handle.
double switch_accounts_get_handle(const Value& account);
// Whether the console may use the network now: never, without the console.
bool switch_can_use_internet_now();

// Save data.
void switch_save_data_mount(const Value& account);
void switch_save_data_unmount();
void switch_save_data_commit();

// The controller-support applet and the Joy-Con settings.
double switch_controller_support_show();
void switch_controller_support_set_defaults();
void switch_controller_support_set_singleplayer_only(bool single);
void switch_controller_support_set_player_max(double players);
void switch_controller_support_set_permit_joycon_dual(bool permit);
void switch_controller_support_set_show_explain_text(bool show);
void switch_controller_support_set_explain_text(StrArg text, double player);
void switch_controller_support_set_show_identification_colors(bool show);
void switch_controller_set_supported_styles(double styles);
void switch_controller_joycon_set_holdtype(double holdtype);
void switch_theme_set(double theme);

// The platform extension: the exit request, the network check and the account's OpenID
// authorisation (which answers "", a text without the "|" that separates its two parts).
std::string switch_exit_signal_listen();
bool switch_exit_signal_received();
std::string switch_exit_signal_complete();
bool switch_network_check();
std::string switch_openid_authorise(double handle, StrArg scope, StrArg state, StrArg nonce);

}  // namespace engine

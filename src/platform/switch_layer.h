#pragma once
// The Switch services that the Switch controller uses, as the game sees them: the
// controller-support applet and Joy-Con settings, the account choice and online login, the
// save-data mount and commit, and the platform extension's exit request and network check. On
// this system they are the engine's answers (no account is ever chosen or open, nobody goes
// online, the exit request never comes), unless a stand-in was set. Tests set one to play the
// console and read back the calls it was sent.

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace skirmada {

struct SwitchStandIn {
  // The answers of the account choice, in order (a negative one: no account chosen); once they
  // are used up the player chooses account 0.
  std::deque<double> account_choices = {};
  // The accounts that are open.
  std::set<double> open_accounts = {};
  // Whether an open user's online login succeeds.
  bool login_succeeds = true;
  // What the platform extension's network check answers.
  bool network = true;
  // Whether a network connection is available now (switch_can_use_internet_now).
  bool internet_now = true;
  // Whether the signed-in user may use online features (parental controls and the like).
  bool user_qualified = true;
  // Whether the system has asked the game to close.
  bool exit_requested = false;
  // The calls made through the layer, in order, each its name and its arguments separated by
  // blanks: "controller_support_show", "controller_support_set_defaults",
  // "controller_support_set_singleplayer_only true", "controller_support_set_player_max 1",
  // "controller_support_set_permit_joycon_dual true", "controller_support_set_show_explain_text
  // true", "controller_support_set_explain_text TEXT|PLAYER",
  // "controller_support_set_show_identification_colors true", "theme_set 3",
  // "controller_set_supported_styles 31", "joycon_set_holdtype 1", "select_account true false
  // false", "save_data_unmount", "save_data_mount ID", "is_user_open ID", "login_user ID",
  // "user_is_qualified true|false", "save_data_commit", "exit_signal_listen",
  // "exit_signal_complete" and "network_check". The exit request's and the connection's queries
  // are not recorded (they are asked again and again).
  std::vector<std::string> calls = {};
};

// Sets the stand-in; nullopt puts the engine's answers back.
void switch_layer_stand_in(std::optional<SwitchStandIn> stand_in);
// The stand-in set, if any (to read what it recorded, or to change the console's state).
std::optional<SwitchStandIn>& switch_layer_stand_in_get();

// Opens the system's controller-support applet (its result is not used).
void switch_layer_controller_support_show();
void switch_layer_controller_support_set_defaults();
void switch_layer_controller_support_set_singleplayer_only(bool single);
void switch_layer_controller_support_set_player_max(double players);
void switch_layer_controller_support_set_permit_joycon_dual(bool permit);
void switch_layer_controller_support_set_show_explain_text(bool show);
void switch_layer_controller_support_set_explain_text(const std::string& text, double player);
void switch_layer_controller_support_set_show_identification_colors(bool show);
void switch_layer_theme_set(double theme);
void switch_layer_controller_set_supported_styles(double styles);
void switch_layer_controller_joycon_set_holdtype(double holdtype);
// The chosen account's id; negative: none was chosen.
double switch_layer_accounts_select_account(bool allow_cancel, bool open_user, bool skip_if_single);
void switch_layer_save_data_unmount();
void switch_layer_save_data_mount(const engine::Value& account);
bool switch_layer_accounts_is_user_open(const engine::Value& account);
bool switch_layer_accounts_login_user(const engine::Value& account);
void switch_layer_save_data_commit();
// switch_can_use_internet_now: whether a network connection is available now.
bool switch_layer_can_use_internet_now();
// switch_user_is_qualified: whether the signed-in user may use online features; with
// show_notice the system shows its own notice.
bool switch_layer_user_is_qualified(bool show_notice);
// The platform extension: after listen the system's exit request can be seen; complete tells the
// system that the game's exit work is done; the network check lets the online-state query run.
void switch_layer_exit_signal_listen();
bool switch_layer_exit_signal_received();
void switch_layer_exit_signal_complete();
bool switch_layer_network_check();

}  // namespace skirmada

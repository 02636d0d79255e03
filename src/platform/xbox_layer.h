#pragma once
// The Xbox services as the game sees them: the account picker, the users signed in on the
// console and on each gamepad, and the console's suspension. On this system they are the
// engine's answers (nobody is signed in, the picker never opens and never answers, the console
// never suspends the game), unless a stand-in was set. Tests set one to play the console: its
// users and pads, a picker that opens under a request id (its answer is posted by the test as
// the dialog event), and a suspension; and read back the calls it was sent.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace skirmada {

struct XboxStandIn {
  // The users signed in on the console, by id as text.
  std::set<std::string> signed_in = {};
  // The user signed in on each gamepad index; a pad not listed has nobody (0).
  std::map<double, engine::Value> pad_users = {};
  // Whether the console is suspending the game.
  bool suspending = false;
  // The request id of the next account picker opened; each opening counts one up.
  double next_picker_id = 1;
  // The calls made through the layer, in order: "show_account_picker PAD OPTIONS",
  // "check_privilege USER PRIVILEGE true|false" and "suspend".
  std::vector<std::string> calls = {};
};

// Sets the stand-in; nullopt puts the engine's answers back.
void xbox_layer_stand_in(std::optional<XboxStandIn> stand_in);
// The stand-in set, if any (to read what it recorded, or to change the console's state).
std::optional<XboxStandIn>& xbox_layer_stand_in_get();

// xboxone_show_account_picker: opens the system account picker for the gamepad and answers the
// request id that its dialog event will carry (-1: no picker was shown).
double xbox_layer_show_account_picker(double pad, double options);
// xboxone_user_for_pad: the id of the user signed in on the gamepad, 0 when none.
engine::Value xbox_layer_user_for_pad(double pad);
// xboxone_user_is_signed_in.
bool xbox_layer_user_is_signed_in(const engine::Value& user);
// xboxone_check_privilege: asks the system whether the user holds the privilege, showing its own
// dialog to resolve a restriction when attempt_resolution is set; the answer comes later as the
// system event "check_privilege_result" (none comes from a stand-in unless the test posts it).
void xbox_layer_check_privilege(const engine::Value& user, double privilege,
                                bool attempt_resolution);
// xboxone_is_suspending and xboxone_suspend (which lets the suspension go ahead).
bool xbox_layer_is_suspending();
void xbox_layer_suspend();

}  // namespace skirmada

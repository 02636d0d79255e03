#pragma once
// The Xbox main user: the Xbox user who picked their account with a given gamepad
// (XBOX_MAIN_ID and XBOX_MAIN_PAD, made by the common start-up), and the operations around it:
// open the account picker for the main gamepad, find a usable gamepad when the main one is gone,
// take a new user as main user after an identity change, change and query the identity state of
// the Xbox controller, and the list of privileges to check. The identity state lives in
// o_xbox_controller, which exists only on a real Xbox; everywhere else these operations find no
// controller and do nothing (the state queries answer false).

#include "engine/core/value.h"

namespace skirmada {

// Sets the controller's identity state (-1 not started, 0 checking identity, 1 identity
// established), logging "Changed xbox controller state:" with the state's name and, when a
// message was given, "-- Message:" and the message. True when the state changed; false (and
// nothing logged) without a controller or when it already held the state.
bool xbox_controller_change_state(const engine::Value& state);
bool xbox_controller_change_state(const engine::Value& state, const engine::Value& message);
// Whether the controller is checking the identity (state 0); false without a controller.
bool xbox_is_checking_identity();
// Opens the account picker for the main pad: while a check runs only logs "Game is checking
// identity currently."; otherwise enters state 0 with the message, takes another connected pad
// when the main one is gone (or, with none, goes back to state 1 and opens nothing) and stores
// the picker's request id in the controller. XBOX_MAIN_PAD is left as it is.
void xbox_request_user_account(const engine::Value& message = "");
// The first gamepad slot with a gamepad in it, or -1, each answer logged.
double xbox_find_a_viable_pad();
// Makes the user the main user (and the platform user to switch to), establishes the identity,
// and hands over to the user transition unless the sign-in menu is itself in the middle of the
// Xbox sign-in.
void xbox_uwp_handle_identity_change(const engine::Value& user);
// Appends the privilege ids to XBOX_PRIVILEGES_TO_CHECK.
void xbox_init_privileges_to_check(engine::Args privileges);
template <class... A>
void xbox_init_privileges_to_check(const A&... privileges) {
  const engine::Value list[] = {engine::Value(privileges)..., engine::undefined};
  xbox_init_privileges_to_check(engine::Args(list, sizeof...(privileges)));
}
// Begins the switch to the platform user in DEVICE_TARGET_USER: the user transition, whose
// room makes the target user current.
void handle_user_transition();

}  // namespace skirmada

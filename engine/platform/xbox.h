#pragma once
// The Xbox built-ins on a system that is no Xbox: nobody is signed in, no request is made
// (request ids are -1 and no answer event ever comes) and the console never suspends the game.

#include "engine/core/value.h"

namespace engine {

// -1: no privilege check was started.
double xboxone_check_privilege(const Value& user, double privilege, bool attempt_resolution);
// -1: no account picker was shown.
double xboxone_show_account_picker(double pad, double options);
// 0: no user on that pad.
Value xboxone_user_for_pad(double pad);
bool xboxone_user_is_signed_in(const Value& user);
bool xboxone_is_suspending();
void xboxone_suspend();

}  // namespace engine

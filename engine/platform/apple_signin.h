#pragma once
// The Sign in with Apple extension on a system without it: every call answers 0 and no
// sign-in or credential answer ever arrives.

#include "engine/core/value.h"

namespace engine {

// The scope requested by later sign-ins (the game passes "\"email\"").
double apple_signin_add_scope(StrArg scope);
double apple_signin_authorise();
double apple_signin_get_credential_state(StrArg user_identifier);

}  // namespace engine

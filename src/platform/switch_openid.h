#pragma once
// The Nintendo account's OpenID authorisation through the Switch extension, for the service
// sign-in: one text of two parts separated by "|". Off the Switch the extension answers "";
// tests set a stand-in answer to reach the sign-in that depends on a Switch.

#include <optional>
#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The extension's answer for the account's handle, with the scope, state and nonce given.
std::string switch_openid_authorise_account(const engine::Value& account, const std::string& scope,
                                            const std::string& state, const std::string& nonce);
// The answer every later authorisation gives; nullopt puts the extension back.
void switch_openid_stand_in(std::optional<std::string> answer);

}  // namespace skirmada

#pragma once
// The Sign in with Apple and Game Center extensions as the Apple controller sees them: the
// requested scope, the sign-in and credential-state requests (answered later as social events
// with "id" 1 and 2), and Game Center's sign-in and view (whose closing arrives as an event of
// type "GameCenter_PresentView_DidFinish"). On this system they are the engine's answers (every
// call answers 0 and no answer ever comes), unless a stand-in was set. Tests set one to play the
// device (the answers are posted by the test) and read back the calls it was sent.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace skirmada {

struct AppleStandIn {
  // Whether Game Center reports the local player as signed in.
  bool game_center_authenticated = false;
  // The calls made through the layer, in order: "add_scope SCOPE", "authorise",
  // "get_credential_state USER", "game_center_authenticate" and "game_center_present_view".
  std::vector<std::string> calls = {};
};

// Sets the stand-in; nullopt puts the engine's answers back.
void apple_layer_stand_in(std::optional<AppleStandIn> stand_in);
// The stand-in set, if any (to read what it recorded).
std::optional<AppleStandIn>& apple_layer_stand_in_get();

// Sign in with Apple: the scope that later sign-ins request, a sign-in (answer: id 1) and a
// user's credential state (answer: id 2).
void apple_layer_signin_add_scope(const std::string& scope);
void apple_layer_signin_authorise();
void apple_layer_signin_get_credential_state(const std::string& user_identifier);
// Game Center: whether the local player is signed in, the sign-in, and its view.
bool apple_layer_game_center_is_authenticated();
void apple_layer_game_center_authenticate();
void apple_layer_game_center_present_view();

}  // namespace skirmada

#include "src/platform/apple_layer.h"

#include "engine/platform/apple_signin.h"
#include "engine/platform/game_center.h"

namespace skirmada {

namespace {

std::optional<AppleStandIn>& stand_in() {
  // Allocated once and never deleted, so code that runs during program exit can still use it.
  static auto* s = new std::optional<AppleStandIn>();  // to the end
  return *s;
}

// Records the call when a stand-in stands; whether one does.
bool recorded(const std::string& call) {
  // The false return is what lets callers go on to the engine, so nothing may be recorded before
  // this test.
  if (!stand_in()) return false;
  stand_in()->calls.push_back(call);
  return true;
}

}  // namespace

void apple_layer_stand_in(std::optional<AppleStandIn> s) { stand_in() = std::move(s); }

std::optional<AppleStandIn>& apple_layer_stand_in_get() { return stand_in(); }

void apple_layer_signin_add_scope(const std::string& scope) {
  if (!recorded("add_scope " + scope)) engine::apple_signin_add_scope(scope);
}

void apple_layer_signin_authorise() {
  if (!recorded("authorise")) engine::apple_signin_authorise();
}

void apple_layer_signin_get_credential_state(const std::string& user_identifier) {
  if (!recorded("get_credential_state " + user_identifier)) {
    engine::apple_signin_get_credential_state(user_identifier);
  }
}

bool apple_layer_game_center_is_authenticated() {
  if (stand_in()) return stand_in()->game_center_authenticated;
  return engine::game_center_local_player_is_authenticated() != 0;
}

void apple_layer_game_center_authenticate() {
  if (!recorded("game_center_authenticate")) engine::game_center_local_player_authenticate();
}

void apple_layer_game_center_present_view() {
  if (!recorded("game_center_present_view")) engine::game_center_present_view();
}

}  // namespace skirmada

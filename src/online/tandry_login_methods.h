#pragma once
// The ways to sign in to the service that each platform and build configuration offers, in
// button order, and the choice of those usable here and now: the registered rows of the running
// platform (or the one the platform test mode stands for) and configuration, without the
// methods whose platform service is absent at the moment, with e-mail as the fallback.

#include "engine/core/value.h"

namespace skirmada {

enum class TandryLoginMethod {
  email = 0,
  google_web = 1,
  google_sign_in = 2,
  steam = 3,
  nintendo_switch = 4,
  reserved = 5,
  apple = 6,
  xbox = 7,
};

// OS type -> ds map of configuration ("all" for every one) -> ds list of method ids.
inline engine::Value TANDRY_LOGIN_METHODS;
// The name of this build's configuration ("dev" offers every method); the shipped build's.
inline engine::Value BUILD_CONFIGURATION = "steam";
// The Windows rows' configuration of test builds.
inline constexpr const char* kTandryTestBuildConfiguration = "test";

// Appends the methods, in order, to the row of the OS type and configuration ("" is "all"); the
// engine's error "Need at least one login method per platform." without a method.
void tandry_set_login_methods(const engine::Value& os_type, const engine::Value& configuration,
                              engine::Args methods);
template <class... A>
void tandry_set_login_methods(const engine::Value& os_type, const engine::Value& configuration,
                              const A&... methods) {
  const engine::Value values[] = {engine::Value(methods)..., engine::Value()};
  tandry_set_login_methods(os_type, configuration, engine::Args(values, sizeof...(methods)));
}
// A new ds list (the caller destroys it) of the method ids offered here and now.
double tandry_get_login_methods(const engine::Value& use_test_mode = true);

}  // namespace skirmada

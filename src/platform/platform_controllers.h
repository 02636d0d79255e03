#pragma once
// The platform controller objects: one persistent instance per store or sign-in service that
// the build talks to (Steam, Google Play, Sign in with Apple, Xbox and Switch), each in a file of
// its own, created at start-up only where its platform is. Their platform services go through
// the layers beside them (steam_layer, google_play_layer, apple_layer, xbox_layer,
// switch_layer), which on this system give the engine's answers unless a stand-in was set.

#include "src/platform/o_apple_controller.h"
#include "src/platform/o_google_controller.h"
#include "src/platform/o_steam_controller.h"
#include "src/platform/o_switch_controller.h"
#include "src/platform/o_xbox_controller.h"

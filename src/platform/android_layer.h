#pragma once
// The Android platform extension as the game sees it: at start-up it tells whether the game
// begins in touch mode. The extension is part of the Android builds only; on this system it
// answers no, unless a stand-in was set. Tests set one to play an Android device.

#include <optional>

namespace skirmada {

struct AndroidStandIn {
  // Whether the device asks the game to start in touch mode.
  bool starts_in_touch_mode = false;
};

// Sets the stand-in; nullopt puts this system's answers back.
void android_layer_stand_in(std::optional<AndroidStandIn> stand_in);

// Whether the game is to start in touch mode.
bool android_layer_starts_in_touch_mode();

}  // namespace skirmada

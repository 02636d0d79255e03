#include "src/platform/android_layer.h"

namespace skirmada {

namespace {

std::optional<AndroidStandIn>& stand_in() {
  static auto* s = new std::optional<AndroidStandIn>();  // to the end
  return *s;
}

}  // namespace

void android_layer_stand_in(std::optional<AndroidStandIn> s) { stand_in() = s; }

bool android_layer_starts_in_touch_mode() { return stand_in() && stand_in()->starts_in_touch_mode; }

}  // namespace skirmada

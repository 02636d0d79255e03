#pragma once
// o_iphonex_overlay: what a notched phone hides of the screen, drawn over the whole GUI layer
// while the phone aspect test runs: the notch on each short side (landscape) or at the top
// (portrait; at the bottom when flipped), the phone screen's four rounded corners and black bars
// over everything outside the phone screen. The resolution code makes and removes it.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_iphonex_overlay : public engine::Instance {
 public:
  engine::Value flipped = false;
  // Depth -5000, in front of the ordinary instances; not flipped.
  void on_create() override;
  void on_draw_gui() override;
};

engine::Value o_iphonex_overlay_register();
engine::Value o_iphonex_overlay_object();

}  // namespace skirmada

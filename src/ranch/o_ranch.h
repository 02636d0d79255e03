#pragma once
// o_ranch: the ranch room's controller. Entering the room builds the ranch screen, puts one
// walking figure per roster dude into the arena (unconscious ones below the centre line), fades in
// from black, records the round's best-round marks, saves the run, begins a pending promoter fight
// and tries a cloud sync. Every step it frames the camera so that the figures fill the part of the
// screen the ranch panels leave free. Leaving the room takes the screen and the popup tooltips
// down.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_ranch : public engine::Instance {
 public:
  engine::Value dude_height_offset = 250;  // room units kept in view above the tallest head
  void on_create() override;
  void on_step() override;
  void on_room_end() override;
  // Fits the figures' box (their heads plus dude_height_offset above, 20 below) into the GUI
  // area left free by "cash_tracker", "matchup_selection_frame", "ranch_left_sidebar",
  // "consumables_ranch_row" (from round 3) and an active "gameplay_right_sidebar", never
  // zooming in past 1:1. Keeps the view while that area is empty (before the first layout).
  void ranch_view_update();
};

engine::Value o_ranch_register();
engine::Value o_ranch_object();

}  // namespace skirmada

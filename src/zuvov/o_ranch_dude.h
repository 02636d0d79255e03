#pragma once
// o_ranch_dude: one roster dude standing on the ranch between rounds. Its creator stores the
// dude's record in combatant_struct and calls setup, which takes the record's sprite, scale,
// radius and the height from its foot point. The figure then settles for 0.75 slow-motion
// seconds, keeps a gap of 30 pixels between its edge and its neighbours', stays inside the arena
// rectangle, hops when it walks fast and now and then by the "ranch_bouncing" setting (read at
// creation), tilting to the side of its leg as it flies. A knocked-out dude's figure stands
// still, upright, drawn with frame 1. It only reads its record.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_ranch_dude : public engine::Instance {
 public:
  engine::Value combatant_struct;  // the Dude record
  double timer = 0;                // slow-motion seconds since creation
  double z = 0;                    // height above the ground, never below 0
  double z_speed = 0;              // upward positive, pixels a second
  double rotation = 0;             // degrees, counter-clockwise
  double xscale = 1;               // -1 or 1, chosen at creation
  double leg_forward = 0;          // 0 or 1, flips at every hop
  double scale = 1;
  double radius = 1;
  engine::Value sprite = -1;
  double y_offset = 0;  // sprite origin down to the record's foot point, scaled
  double height_base = 0;
  double height_modifier = 1;
  double height = 0;
  engine::Value nearby_zuvov;  // ds_list of the neighbours' instance ids
  bool nearby_zuvov_populated = false;
  double nearby_zuvov_cooldown = 0;  // UI-clock seconds until the list goes stale
  double ranch_bounce_maxcool = 0;
  double ranch_bounce_cooldown = 0;
  engine::Value setup_method;  // "setup", bound to the instance

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_clean_up() override;

  // Fills scale, radius, sprite, y_offset, height_base, height_modifier and height from the
  // Dude record in combatant_struct.
  void setup();

 private:
  void rescan_neighbours();
  void hop();
};

// Seconds a new figure stands still, the gap kept between body edges, and the fastest walk.
inline constexpr double RANCH_DUDE_SETTLE_TIME = 0.75;
inline constexpr double RANCH_DUDE_GAP = 30;
inline constexpr double RANCH_DUDE_MAX_SPEED = 500;
// A figure walking faster than this hops (a target more than 150 pixels away).
inline constexpr double RANCH_DUDE_HOP_SPEED = 300;

engine::Value o_ranch_dude_register();
engine::Value o_ranch_dude_object();

}  // namespace skirmada

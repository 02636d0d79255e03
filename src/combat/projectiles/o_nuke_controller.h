#pragma once
// o_nuke_controller: the nuke a completed nuclear code drops. Created at (0, 0) and placed at
// once on the centre of the view; its creator names the guessing dude in dude_instance. Its
// timeline runs on real frame seconds, so it plays at full pace while the battle, slowed to 3 %
// by the battle object as long as a nuke stands, almost stops: 0.5 s arming, 1.5 s the bomb's
// fall, 2.5 s the blast, 1 s aftermath, then it destroys itself. During the blast a radius grows
// from 500 over the arena (at least to 500 past the farthest living enemy, at least to 4000);
// every enemy alive when the nuke was made is thrown away from the centre and hit once, for the
// relic's damage credited to the dude, as soon as the radius passes over its whole body. Nothing
// of the timeline moves while the player has paused the battle.
//
// Drawn: lingering orange rings the blast leaves every 0.05 s, the falling bomb (its shadow is
// the shadows object's), the blast ring, the mushroom cloud (a stem and a cap that grow and fade)
// over a ring of puffs thrown out at the blast, and a white full-screen flash on the GUI layer.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// The states of the nuke's timeline.
inline constexpr double NUKE_STATE_ARMING = 0;
inline constexpr double NUKE_STATE_FALLING = 1;
inline constexpr double NUKE_STATE_BLAST = 2;
inline constexpr double NUKE_STATE_AFTERMATH = 3;
inline constexpr double NUKE_STATE_DONE = 4;

class o_nuke_controller : public engine::Instance {
 public:
  engine::Value dude_instance = engine::noone;
  engine::Value states;  // StateManager
  double bomb_height_proportion = 1;
  double hit_radius = 500;
  engine::Value enemies_to_hit = -1;   // ds list of enemy instances, owned
  engine::Value lingering_shockwaves;  // {radius, timer} records, newest first
  double lingering_shockwave_timer = 0;
  double lingering_shockwave_interval = 0.05;
  engine::Value nuke_hit_enemy;  // method (enemy) -> done with it
  double cloud_timer = 0;
  double cloud_maxtime = 0;
  engine::Value cloud_ps_back = -1;
  engine::Value cloud_ps_front = -1;
  engine::Value cloud_pt = -1;
  engine::Value create_nuke_cloud_particles;  // method: the ring of puffs

  void on_create() override;
  void on_step() override;
  void on_clean_up() override;
  void on_draw() override;
  void on_draw_gui_begin() override;

  // True when the enemy is done with: hit now (thrown away from the centre, then the relic's
  // damage from dude_instance, then a flash) or already without hit points; false while out of
  // reach or when it no longer exists.
  bool hit_enemy(const engine::Value& enemy);
  // One ring of about 180 puffs around the ground point, the upper half into the system behind
  // the fighters, the lower half into the one in front.
  void emit_cloud();
  // The blast radius for this frame of the blast (dt real seconds, progress through the state).
  void grow_radius(double dt, double progress);
};

engine::Value o_nuke_controller_register();
engine::Value o_nuke_controller_object();

}  // namespace skirmada

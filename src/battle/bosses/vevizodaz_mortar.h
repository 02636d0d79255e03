#pragma once
// o_vevizodaz_mortar: the shell a Vevizodaz segment lobs at a dude. It flies a ballistic arc from
// above the segment to the ground point where the dude stood at the shot, trailing black smoke,
// and explodes on touching the ground: a camera shake, a red explosion, a fan of yellow-to-red
// flecks, a ring of speed lines, a sound, and damage on behalf of the segment to every living
// dude whose edge is within 400 px. It then parks in the pool "kp_mortars"; the next shot takes
// it back with its emitter, particle systems and spin as they were.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_vevizodaz_mortar : public engine::Instance {
 public:
  engine::Value z = 0;
  engine::Value z_speed = 0;         // px per second, upward positive
  engine::Value move_direction = 0;  // ground heading, degrees
  engine::Value move_speed = 0;      // ground speed, px per second
  engine::Value damage = 1;
  engine::Value caster_instance = engine::noone;
  engine::Value emitter = -1;
  engine::Value rotation = 0;
  engine::Value spin_speed = 0;  // degrees per second added to the drawn angle
  engine::Value smoke_trail;     // [system, type]
  engine::Value smoke_trail_ps, smoke_trail_pt;
  engine::Value flecks_ps, flecks_pt;
  engine::Value lines_ps, lines_ps2, lines_pt;
  engine::Value finished = false;
  // The ground shadow's radius, px, as the fireball's: the shadow layer reads it by name.
  double radius = 50;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void on_clean_up() override;

  // Aims the shell, from its launch height, at the ground point (tx, ty): the ground travel
  // takes as long as the fall.
  void fly_towards_target(double tx, double ty);
  // The explosion; nothing once finished.
  void burst();
  void flecks_particle_burst();
  void lines_particle_burst();
};

engine::Value o_vevizodaz_mortar_register();
engine::Value o_vevizodaz_mortar_object();

// The pool the shells return to.
inline const char* const VEVIZODAZ_MORTAR_POOL = "kp_mortars";

}  // namespace skirmada

#pragma once
// A ring that lies on the arena floor under the fighters and pops out to the radius of what it
// shows (a heal's range, a strike's damage radius): the ring sprite drawn additively at
// final_scale, eased in with an overshoot from a fraction of that size, darkening to black over
// its last 0.1 seconds. Its timer runs in its draw on the slow-motion clock, held at maxtime;
// the draw that reaches maxtime is the last, and the ring destroys itself after it.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_ground_ring : public engine::Instance {
 public:
  double timer = 0;
  double maxtime = 0;
  double pulse_base_width = 0;  // the ring's diameter in its sprite at scale 1
  double base_radius = 0;
  double final_radius = 0;
  double final_scale = 1;

  void on_draw() override;

  // The drawn scale and colour at the current timer.
  double size() const;
  double color() const;

 protected:
  // The create event of a ring: its sprite, sizes from the dude type's synergy variable (the
  // fallback when the type or the variable is missing), lifetime and pop.
  void start(const char* sprite, double base_width, const char* dude_type, const char* variable,
             double fallback_radius, double life, double pop_from, double pop_time);

 private:
  double pop_from_ = 1, pop_time_ = 1;
};

// The depth of things that lie underfoot: one in front of the buff effects' row of the depth
// table.
double underfoot_effect_depth();

}  // namespace skirmada

#pragma once
// What the creatures' lobbed projectiles share: a body that flies a ballistic arc under the
// battle's gravity on the slowed clock (a height above the ground that rises and falls, a
// straight glide along the ground), flickers while it flies, trails particles of its own system,
// bursts once when it comes down, and parks in its pool to be thrown again. A parked projectile
// keeps every field; the launcher sets what a flight needs.

#include <vector>

#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"

namespace skirmada {

class o_lobbed_projectile : public engine::Instance {
 public:
  double z = 0;
  double z_speed = 0;
  double move_direction = 0;
  double move_speed = 0;
  double damage = 1;
  engine::Value caster_instance = -4;
  engine::Value emitter = -1;
  double rotation = 0;
  double yscale = 1;
  double timer = 0;
  // The trail's tracked particle system and its particle type.
  engine::Value smoke_trail_ps = -1, smoke_trail_pt = -1;
  bool finished = false;

 protected:
  // The create event's shared part: the sprite, the initial launch values, depth, a new emitter,
  // a random mirroring and flicker phase. The trail is the object's own.
  void lob_create(const char* sprite);
  // Moves the height by the vertical speed over the frame's slowed seconds, never below the
  // ground. True when the body is down, no longer rising, and the battle runs: it lands now.
  bool lob_fall();
  // After a frame aloft: gravity takes from the vertical speed and the body glides along the
  // ground; the body's and the trail's depths follow it (the trail just behind).
  void lob_glide();
  // Emits one trail particle at the drawn position at the per-second rate (times the battle's
  // speed) while the battle runs: a life from life_min to life_max, a size from size_min to
  // size_max.
  void lob_trail(double rate, double life_min, double life_max, double size_min, double size_max);
  // The end step: a finished body returns to the pool.
  void lob_park(const engine::Value& pool);
  // The clean-up: the emitter goes after 8 seconds, the trail after 1.
  void lob_release();
};

// The shared fields reachable by name, for the object's registration.
template <class T>
std::vector<engine::VarDef> lob_vars(std::vector<engine::VarDef> own) {
  std::vector<engine::VarDef> v = {
      ENGINE_VAR(T, z),          ENGINE_VAR(T, z_speed),        ENGINE_VAR(T, move_direction),
      ENGINE_VAR(T, move_speed), ENGINE_VAR(T, damage),         ENGINE_VAR(T, caster_instance),
      ENGINE_VAR(T, emitter),    ENGINE_VAR(T, rotation),       ENGINE_VAR(T, yscale),
      ENGINE_VAR(T, timer),      ENGINE_VAR(T, smoke_trail_ps), ENGINE_VAR(T, smoke_trail_pt),
      ENGINE_VAR(T, finished)};
  v.insert(v.end(), own.begin(), own.end());
  return v;
}

// A slow and a fast pulse around 1 at the timer's phase, with a small per-frame jitter.
double lob_pulse(double timer);

}  // namespace skirmada

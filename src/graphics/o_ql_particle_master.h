#pragma once
// o_ql_particle_master: the one persistent object that owns every tracked particle system
// (ql_particle_tracker.h). Each step it turns the frame's scaled seconds into particle frames,
// advances the hand-updated systems by them and purges systems whose death timer ran out or
// whose owner is gone.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_ql_particle_master : public engine::Instance {
 public:
  engine::Value pt_systems_list;  // keys in registration order
  engine::Value pt_systems;       // key -> TrackedParticleSystem
  engine::Value part_anim_timer = 0;
  engine::Value can_emit = true;
  engine::Value particle_update_speed = 1;
  engine::Value purge_system;  // method(key)

  void on_create() override;
  void on_step() override;
  // Destroys the system under the key with its types and removes the key; nothing for a key
  // not tracked.
  void purge(const engine::Value& key);
};

engine::Value o_ql_particle_master_register();
engine::Value o_ql_particle_master_object();
// The master, or nullptr when there is none.
o_ql_particle_master* ql_particle_master();

}  // namespace skirmada

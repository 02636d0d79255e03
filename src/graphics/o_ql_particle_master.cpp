/*
 * Registers the particle master and runs the clock behind tracked particle systems. on_step adds
 * scaled seconds to an accumulator, takes whole particle frames out of it, then walks the key list
 * to count down death timers, purge or update. The list and the struct hold the same keys, so
 * purge removes a key from both. Code elsewhere reaches this state through ql_particle_master().
 */
#include "src/graphics/o_ql_particle_master.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/particles.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "src/core/data/array_basics.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/ql_particle_tracker.h"

namespace skirmada {

using namespace engine;

Value o_ql_particle_master_register() {
  return object_register<o_ql_particle_master>(
      "o_ql_particle_master", {.persistent = true,
                               .vars = {ENGINE_VAR(o_ql_particle_master, pt_systems_list),
                                        ENGINE_VAR(o_ql_particle_master, pt_systems),
                                        ENGINE_VAR(o_ql_particle_master, part_anim_timer),
                                        ENGINE_VAR(o_ql_particle_master, can_emit),
                                        ENGINE_VAR(o_ql_particle_master, particle_update_speed),
                                        ENGINE_VAR(o_ql_particle_master, purge_system)}});
}
Value o_ql_particle_master_object() { return object_of<o_ql_particle_master>(); }

o_ql_particle_master* ql_particle_master() {
  // By name: a program that never registered the master has none.
  static const std::string name = "o_ql_particle_master";
  const Value object = object_get_index(name);
  if (!object_exists(object)) return nullptr;
  return instance_get<o_ql_particle_master>(instance_find(object, 0));
}

void o_ql_particle_master::on_create() {
  pt_systems_list = array_create(0);
  pt_systems = struct_create();
  part_anim_timer = 0;
  can_emit = true;
  particle_update_speed = 1;
  // The method is bound to the instance id and looks the master up on each call, so it does
  // nothing once that instance is gone.
  purge_system = method(id.value(), [](const Value& self, Args args) {
    if (auto* m = instance_get<o_ql_particle_master>(self))
      m->purge(args.size() ? args[0] : Value());
    return Value();
  });
}

void o_ql_particle_master::purge(const Value& key) {
  const std::string name = key.is_string() ? std::string(key.str()) : std::string();
  if (!struct_exists(pt_systems, name)) return;
  // Held in a local because tracked is read again below, after the registry has dropped the key.
  const Value record = struct_get(pt_systems, name);
  auto* tracked = struct_cast<TrackedParticleSystem>(record);
  const Value types = tracked ? tracked->types : Value();
  const double n = array_length_safe(types);
  for (double i = 0; i < n; ++i) part_type_destroy(array_get(types, i));
  struct_remove(pt_systems, name);
  array_delete_element(pt_systems_list, key);
  if (tracked) part_system_destroy(tracked->particle_system);
}

void o_ql_particle_master::on_step() {
  const double dt = real(particle_update_speed) * real(SECONDS_SINCE_UPDATE);
  part_anim_timer += dt;
  const double frame = 1 / game_get_speed(gamespeed_fps);
  // Whole frames are paid out and the remainder is kept. At 60 fps a frame is about 0.0167 s: a dt
  // of 0.04 gives 2 updates and leaves about 0.0067. At half speed an update comes every second
  // step, and can_emit is false on the steps between.
  int updates = 0;
  can_emit = false;
  while (part_anim_timer >= Value(frame)) {
    part_anim_timer -= frame;
    ++updates;
    can_emit = true;
  }
  // Runs backwards because purge deletes entry k from this list; the entries still to be visited
  // keep their indexes.
  for (double k = array_length(pt_systems_list) - 1; k >= 0; --k) {
    const Value key = array_get(pt_systems_list, k);
    auto* t = struct_cast<TrackedParticleSystem>(struct_get(pt_systems, key.str()));
    if (!t) continue;
    bool gone = false;
    // A system that outlives its owner goes at once only if no timer is running; otherwise the
    // timer runs out first. An owner of -4 never triggers this.
    if (t->instance != Value(-4) && !instance_exists(t->instance) && t->death_timer <= Value(0)) {
      gone = true;
    }
    if (t->death_timer > Value(0)) {
      t->death_timer -= dt;
      if (t->death_timer <= Value(0)) gone = true;
    }
    if (gone) {
      purge(key);
    } else if (updates > 0 && static_cast<bool>(t->manually_updating)) {
      for (int u = 0; u < updates; ++u) part_system_update(t->particle_system);
    }
  }
}

}  // namespace skirmada

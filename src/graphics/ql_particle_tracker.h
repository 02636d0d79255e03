#pragma once
// The particle tracker: every particle system the game's effects make is registered with the
// particle master (o_ql_particle_master), which advances the systems it updates by hand at the
// battle's time scale, destroys a system after a delay in scaled seconds or once its owner is
// gone, and destroys the types made for a system with it. Parameters are given per second (per
// second squared for gravity) and passed to the engine per frame at the game speed of the call.
//
// A wrong call (no master where one is needed, a wrong number of colours or alphas) stops the
// game with a fixed message through the engine's error report.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One tracked system: the engine system, the types destroyed with it, its owner (-4: none),
// whether the master advances it (false: the engine does, at full speed) and the scaled seconds
// left before it is purged (0: none scheduled).
class TrackedParticleSystem : public engine::Struct {
 public:
  engine::Value particle_system, types, instance = -4, manually_updating = true, death_timer = 0;
  static const engine::StructType& type_info();
  TrackedParticleSystem();
  TrackedParticleSystem(const engine::Value& ps, const engine::Value& owner, bool manual);
};

// The key of a system in the master's registry: its handle as text.
std::string qlpt_key(const engine::Value& ps);

// Creates and registers a system owned by the instance (-4: none), advanced by the master unless
// auto_update; fatal "Missing o_ql_particle_master instance." without a master.
engine::Value qlpt_create_system(const engine::Value& instance = -4,
                                 const engine::Value& auto_update = false);
// Schedules the system's removal after delay scaled seconds (a running timer is never shortened);
// a delay of 0 purges it at once. Nothing without a master or for a system not tracked.
void qlpt_destroy_ps(const engine::Value& ps, const engine::Value& delay);
// Sets the record's owner; fatal "o_ql_particle_master does not exist." without a master.
engine::Value qlpt_assign_instance(const engine::Value& ps, const engine::Value& instance);
// Makes the system own the type (destroyed with it).
void qlpt_assign_type_system(const engine::Value& pt, const engine::Value& ps);
// A type owned by ps: an argument left out, undefined or -1 takes its default (life 1 s, white
// to white, alpha 1 to 0, speed 100/s, directions 0 to 359, size 0.5, additive, flare).
engine::Value qlpt_create_type(const engine::Value& ps, const engine::Value& life = -1,
                               const engine::Value& color_start = -1,
                               const engine::Value& color_end = -1,
                               const engine::Value& alpha_start = -1,
                               const engine::Value& alpha_end = -1, const engine::Value& speed = -1,
                               const engine::Value& dir_min = -1, const engine::Value& dir_max = -1,
                               const engine::Value& size = -1, const engine::Value& additive = -1,
                               const engine::Value& shape = -1);
// Per-second setters.
void qlpt_type_direction(const engine::Value& pt, double dir_min, double dir_max, double dir_incr);
void qlpt_type_size(const engine::Value& pt, double size_min, double size_max, double size_incr,
                    const engine::Value& size_wiggle = 0);
void qlpt_type_life(const engine::Value& pt, double life_min, double life_max);
void qlpt_type_speed(const engine::Value& pt, double speed_min, double speed_max,
                     double speed_incr);
void qlpt_type_gravity(const engine::Value& pt, double grav_amount, double grav_dir);
// Ramps of 1 to 3 values; another count is fatal ("Must set 1-3 alpha values.",
// "Must set 1-3 color values.").
void qlpt_type_alpha(const engine::Value& pt, const engine::Value& alphas);
void qlpt_type_color(const engine::Value& pt, const engine::Value& colors);
// part_particles_create while qlpt_can_emit.
void qlpt_create_particles(const engine::Value& ps, double x, double y, const engine::Value& pt,
                           double number);
// Whether the master's last step advanced a particle frame; true without a master.
bool qlpt_can_emit();
// The time scale of hand-updated systems and of death timers.
void qlpt_set_speed(const engine::Value& speed);
// Removes the live particles of every tracked system; systems and types stay.
void qlpt_clear_particles();
// Purges every tracked system, the last registered first.
void qlpt_purge_all();

}  // namespace skirmada

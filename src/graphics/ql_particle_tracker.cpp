/*
 * Keeps the registry of particle systems held by the master, and converts per-second settings to
 * the engine's per-frame ones. qlpt_create_system enters a record under the handle's text key, and
 * the other calls find it again through tracked(). Types join their system's record, so that the
 * master's purge destroys them together. Removal goes through purge, either directly or later from
 * the master's step. Most calls quietly do nothing without a master, while creating a system or
 * assigning an owner is fatal.
 */
#include "src/graphics/ql_particle_tracker.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/graphics/particles.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/core/data/array_basics.h"
#include "src/graphics/o_ql_particle_master.h"

namespace skirmada {

using namespace engine;

const StructType& TrackedParticleSystem::type_info() {
  // Built once, on the first call, and shared by all records. The field list must name each member
  // that is to be reached as a struct field.
  static const StructType t(
      "TrackedParticleSystem", nullptr,
      {ENGINE_FIELD(TrackedParticleSystem, particle_system),
       ENGINE_FIELD(TrackedParticleSystem, types), ENGINE_FIELD(TrackedParticleSystem, instance),
       ENGINE_FIELD(TrackedParticleSystem, manually_updating),
       ENGINE_FIELD(TrackedParticleSystem, death_timer)},
      struct_factory<TrackedParticleSystem>);
  return t;
}

// Each record gets an array of its own here. The other constructor delegates to this one, so types
// can be pushed to from the start.
TrackedParticleSystem::TrackedParticleSystem() : Struct(type_info()) { types = array_create(0); }

TrackedParticleSystem::TrackedParticleSystem(const Value& ps, const Value& owner, bool manual)
    : TrackedParticleSystem() {
  particle_system = ps;
  instance = owner;
  manually_updating = manual;
}

namespace {

double fps() { return game_get_speed(gamespeed_fps); }

// An argument of qlpt_create_type: the default when left out (undefined) or -1.
double or_default(const Value& v, double fallback) {
  // -1 stands for "left out" and cannot be passed as a real value: a dir_min of -1 gives the
  // default, 0.
  if (v.is_undefined() || v == Value(-1)) return fallback;
  return real(v);
}

// The record of a system handle, or null: a handle that is no number (a field not set yet) is
// tracked no more than an unknown number.
TrackedParticleSystem* tracked(o_ql_particle_master& m, const Value& ps) {
  // Checked before qlpt_key, which calls real() on the handle.
  if (!ps.is_numeric()) return nullptr;
  return struct_cast<TrackedParticleSystem>(struct_get(m.pt_systems, qlpt_key(ps)));
}

[[noreturn]] void fatal(const std::string& message) {
  show_error(message, true);
  throw EngineError(message);  // show_error with abort raises; this keeps the compiler sure
}

}  // namespace

std::string qlpt_key(const Value& ps) {
  // Rounded to a whole number so that one handle always gives the same text: 3 and 3.0 both become
  // "3". Registering and looking up both depend on this.
  return std::to_string(static_cast<long long>(std::llround(real(ps))));
}

Value qlpt_create_system(const Value& instance, const Value& auto_update) {
  o_ql_particle_master* m = ql_particle_master();
  // Checked before the engine system is made, so a failed call leaves no unregistered system
  // behind.
  if (!m) fatal("Missing o_ql_particle_master instance.");
  const bool automatic = static_cast<bool>(auto_update);
  const Value ps = part_system_create();
  // The record gets the opposite flag below, so a system is advanced either by the engine or by
  // the master, not by both.
  part_system_automatic_update(ps, automatic);
  const std::string key = qlpt_key(ps);
  // The list and the struct must both receive the key: the master's step walks the list and finds
  // each record in the struct.
  array_push(m->pt_systems_list, Value(key));
  struct_set(m->pt_systems, key,
             Value(struct_new<TrackedParticleSystem>(
                 ps, instance.is_undefined() ? Value(-4) : instance, !automatic)));
  return ps;
}

void qlpt_destroy_ps(const Value& ps, const Value& delay) {
  o_ql_particle_master* m = ql_particle_master();
  if (!m) return;
  TrackedParticleSystem* t = tracked(*m, ps);
  if (!t) return;
  // With 2 s left, a delay of 1 changes nothing and a delay of 3 raises the timer to 3. A delay of
  // 0 purges even while a timer is running, and a negative delay has no effect.
  if (delay > t->death_timer) t->death_timer = delay;
  if (delay == Value(0)) m->purge(Value(qlpt_key(ps)));
}

Value qlpt_assign_instance(const Value& ps, const Value& instance) {
  o_ql_particle_master* m = ql_particle_master();
  if (!m) fatal("o_ql_particle_master does not exist.");
  // A system that is not tracked has no record to take the owner.
  if (TrackedParticleSystem* t = tracked(*m, ps)) t->instance = instance;
  return true;
}

void qlpt_assign_type_system(const Value& pt, const Value& ps) {
  o_ql_particle_master* m = ql_particle_master();
  if (!m) return;
  // With no record for ps the type is not stored anywhere, so the tracker will not destroy it and
  // that stays with the caller.
  if (TrackedParticleSystem* t = tracked(*m, ps)) array_push(t->types, pt);
}

Value qlpt_create_type(const Value& ps, const Value& life_, const Value& color_start_,
                       const Value& color_end_, const Value& alpha_start_, const Value& alpha_end_,
                       const Value& speed_, const Value& dir_min_, const Value& dir_max_,
                       const Value& size_, const Value& additive_, const Value& shape_) {
  const double life = or_default(life_, 1), color_start = or_default(color_start_, 16777215),
               color_end = or_default(color_end_, 16777215),
               alpha_start = or_default(alpha_start_, 1), alpha_end = or_default(alpha_end_, 0),
               speed = or_default(speed_, 100), dir_min = or_default(dir_min_, 0),
               dir_max = or_default(dir_max_, 359), size = or_default(size_, 0.5),
               additive = or_default(additive_, 1), shape = or_default(shape_, 8);
  const Value pt = part_type_create();
  part_type_blend(pt, additive != 0);
  part_type_shape(pt, shape);
  part_type_direction(pt, dir_min, dir_max, 0, 0);
  // Size, life and speed are given as ranges below the requested value. The defaults give sizes
  // 0.35 to 0.5, lives 0.75 to 1 s and speeds 75 to 100 per second; at 60 fps that is 45 to 60
  // frames and 1.25 to about 1.67 per frame.
  qlpt_type_size(pt, 0.7 * size, size, 0);
  qlpt_type_alpha(pt, array_of({alpha_start, alpha_end}));
  qlpt_type_color(pt, array_of({color_start, color_end}));
  qlpt_type_life(pt, 0.75 * life, life);
  qlpt_type_speed(pt, 0.75 * speed, speed, 0);
  qlpt_assign_type_system(pt, ps);
  return pt;
}

void qlpt_type_direction(const Value& pt, double dir_min, double dir_max, double dir_incr) {
  // The limits are angles and pass unchanged; only the increment is a rate. At 60 fps, 90 degrees
  // per second becomes 1.5 per frame.
  part_type_direction(pt, dir_min, dir_max, dir_incr / fps(), 0);
}

void qlpt_type_size(const Value& pt, double size_min, double size_max, double size_incr,
                    const Value& size_wiggle) {
  // Both sizes and the wiggle pass as given; only the increment is divided by the frame rate.
  part_type_size(pt, size_min, size_max, size_incr / fps(),
                 size_wiggle.is_undefined() ? 0 : real(size_wiggle));
}

void qlpt_type_life(const Value& pt, double life_min, double life_max) {
  // A duration is multiplied where a rate is divided: 0.5 s at 60 fps is 30 frames.
  part_type_life(pt, life_min * fps(), life_max * fps());
}

void qlpt_type_speed(const Value& pt, double speed_min, double speed_max, double speed_incr) {
  const double f = fps();
  part_type_speed(pt, speed_min / f, speed_max / f, speed_incr / f, 0);
}

void qlpt_type_gravity(const Value& pt, double grav_amount, double grav_dir) {
  const double f = fps();
  // Divided twice, since gravity changes a speed that is itself per frame: 360 per second squared
  // at 60 fps is 0.1 per frame.
  part_type_gravity(pt, grav_amount / (f * f), grav_dir);
}

namespace {

// A ramp of 1 to 3 values through the engine's setter of that length; another count is fatal.
void set_ramp(const Value& pt, const Value& values, void (*one)(const Value&, double),
              void (*two)(const Value&, double, double),
              void (*three)(const Value&, double, double, double), const char* refusal) {
  // The count picks the setter, and each value is read only after its index is known to exist. An
  // empty ramp ends in the fatal branch too.
  const double n = array_length_safe(values);
  auto v = [&](double i) { return real(array_get(values, i)); };
  if (n == 1) {
    one(pt, v(0));
  } else if (n == 2) {
    two(pt, v(0), v(1));
  } else if (n == 3) {
    three(pt, v(0), v(1), v(2));
  } else {
    fatal(refusal);
  }
}

}  // namespace

void qlpt_type_alpha(const Value& pt, const Value& alphas) {
  set_ramp(pt, alphas, part_type_alpha1, part_type_alpha2, part_type_alpha3,
           "Must set 1-3 alpha values.");
}

void qlpt_type_color(const Value& pt, const Value& colors) {
  set_ramp(pt, colors, part_type_color1, part_type_color2, part_type_color3,
           "Must set 1-3 color values.");
}

void qlpt_create_particles(const Value& ps, double x, double y, const Value& pt, double number) {
  // Calls made on steps without a particle frame are dropped, not saved up. An effect that emits
  // every step at half speed therefore emits on every second step, in keeping with the slowed
  // motion.
  if (qlpt_can_emit()) part_particles_create(ps, x, y, pt, number);
}

bool qlpt_can_emit() {
  o_ql_particle_master* m = ql_particle_master();
  // The flag holds from one master step to the next, so calls made before the master's step in a
  // frame still see the previous result.
  return m ? static_cast<bool>(m->can_emit) : true;
}

void qlpt_set_speed(const Value& speed) {
  // At 0 the accumulator stops: no hand-made updates, no emission through qlpt_create_particles,
  // and death timers stand still. Systems updated by the engine keep moving.
  if (o_ql_particle_master* m = ql_particle_master()) m->particle_update_speed = speed;
}

void qlpt_clear_particles() {
  o_ql_particle_master* m = ql_particle_master();
  if (!m) return;
  const double n = array_length(m->pt_systems_list);
  for (double i = 0; i < n; ++i) {
    if (TrackedParticleSystem* t = struct_cast<TrackedParticleSystem>(
            struct_get(m->pt_systems, array_get(m->pt_systems_list, i).str()))) {
      part_particles_clear(t->particle_system);
    }
  }
}

void qlpt_purge_all() {
  o_ql_particle_master* m = ql_particle_master();
  if (!m) return;
  // Counts down because each purge takes its key out of this same list; counting up would skip
  // entries.
  for (double k = array_length(m->pt_systems_list) - 1; k >= 0; --k) {
    m->purge(array_get(m->pt_systems_list, k));
  }
}

}  // namespace skirmada

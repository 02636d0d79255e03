#pragma once
// The engine's particle system: systems hold live particles, types describe them.
//
// Handles. part_system_create and part_type_create return numbers counting up from 0 per kind,
// never reused; a handle that names no live system or type is ignored by every function
// (part_system_exists and part_type_exists answer false, part_particles_count 0).
//
// Units are per step, as the engine's are: a particle's speed is pixels per step, its life a
// number of steps, its increments are added once per step. One step of a system, for each
// particle: its age grows by 1 and it dies once its age reaches its life; then its speed
// grows by the speed increment (never below 0), its direction and orientation by theirs,
// gravity is added to its motion (which turns its direction), it moves by its speed (plus the
// speed and direction wiggles) and its size grows by the size increment (never below 0). A
// type's settings are read at every step, so a changed type changes its live particles: their
// increments, wiggles and gravity, their scale, their colour ramp of two or three colours, their
// alpha, blend, shape and sprite (a single colour is taken at birth). Particles made by
// part_particles_create_snapshot are the exception: they keep every setting of their type as it
// was when they were made. The colour and alpha ramps run over the life (one, two or three
// values: start, (middle,) end). Values picked from a range (speed, direction, orientation,
// life, size) are drawn once, at birth, from the particles' own generator, so particles never
// disturb the game's random sequence.
//
// Frames. Systems with automatic update (the default) step once a frame, after End Step;
// others step only through part_system_update. Systems with automatic drawing (the default)
// are drawn once a frame in the Draw pass's one order by depth, among the instances and the
// layers' sprites (larger depth first; at an equal depth after the layers' sprites and before
// the instances, systems in creation order), or at any time by part_system_drawit. Drawing goes
// through the draw hook that the drawing layer sets; without one (headless) nothing is drawn and
// particles still step.
//
// Bounds. At most particles_max particles live at once across all systems; creations beyond
// that are dropped. Destroying a type removes its live particles.

#include <cstddef>
#include <functional>
#include <span>

#include "engine/core/value.h"

namespace engine {

inline constexpr double pt_shape_pixel = 0;
inline constexpr double pt_shape_disk = 1;
inline constexpr double pt_shape_square = 2;
inline constexpr double pt_shape_line = 3;
inline constexpr double pt_shape_star = 4;
inline constexpr double pt_shape_circle = 5;
inline constexpr double pt_shape_ring = 6;
inline constexpr double pt_shape_sphere = 7;
inline constexpr double pt_shape_flare = 8;
inline constexpr double pt_shape_spark = 9;
inline constexpr double pt_shape_explosion = 10;
inline constexpr double pt_shape_cloud = 11;
inline constexpr double pt_shape_smoke = 12;
inline constexpr double pt_shape_snow = 13;

inline constexpr size_t particles_max = 500000;

// --- Systems ----------------------------------------------------------------------------------

double part_system_create();
void part_system_destroy(const Value& ps);
bool part_system_exists(const Value& ps);
// Removes the system's particles and puts its settings back to those of a new system.
void part_system_clear(const Value& ps);
void part_system_depth(const Value& ps, double depth);
// Where the system is drawn: its particles are offset by (x, y).
void part_system_position(const Value& ps, double x, double y);
void part_system_automatic_update(const Value& ps, bool automatic);
void part_system_automatic_draw(const Value& ps, bool automatic);
// One step of the system.
void part_system_update(const Value& ps);
// Draws the system now, through the draw hook.
void part_system_drawit(const Value& ps);

// Creates number particles of the type at (x, y) (number truncated; none for 0 or less).
void part_particles_create(const Value& ps, double x, double y, const Value& pt, double number);
// The same, each particle keeping the type's settings as they are now: the type may be set
// anew for the next particles (a life, a size and its shrink, a speed and its slowing of their
// own) and these keep theirs. Destroying the type still removes them.
void part_particles_create_snapshot(const Value& ps, double x, double y, const Value& pt,
                                    double number);
// The same as part_particles_create, the particles' colours blended (multiplied) with colour.
void part_particles_create_colour(const Value& ps, double x, double y, const Value& pt,
                                  double colour, double number);
inline void part_particles_create_color(const Value& ps, double x, double y, const Value& pt,
                                        double colour, double number) {
  part_particles_create_colour(ps, x, y, pt, colour, number);
}
void part_particles_clear(const Value& ps);
double part_particles_count(const Value& ps);

// --- Types ------------------------------------------------------------------------------------
// A new type: a white pixel, size 1, scale 1, life 100 steps, not moving, alpha 1, normal
// blending.

double part_type_create();
void part_type_destroy(const Value& pt);
bool part_type_exists(const Value& pt);
// One of the pt_shape_ shapes, drawn by the engine; replaces a sprite.
void part_type_shape(const Value& pt, double shape);
// A sprite in place of the shape: animated through its frames (stretched: exactly once over the
// life; else one frame per step), starting at a random frame when random is true.
void part_type_sprite(const Value& pt, const Value& sprite, bool animate, bool stretch,
                      bool random);
void part_type_size(const Value& pt, double size_min, double size_max, double size_incr,
                    double size_wiggle);
void part_type_scale(const Value& pt, double xscale, double yscale);
void part_type_speed(const Value& pt, double speed_min, double speed_max, double speed_incr,
                     double speed_wiggle);
void part_type_direction(const Value& pt, double dir_min, double dir_max, double dir_incr,
                         double dir_wiggle);
void part_type_gravity(const Value& pt, double amount, double direction);
// The drawn angle: picked from [ang_min, ang_max], turning by ang_incr per step; with relative
// the direction of motion is added.
void part_type_orientation(const Value& pt, double ang_min, double ang_max, double ang_incr,
                           double ang_wiggle, bool relative);
void part_type_colour1(const Value& pt, double colour1);
void part_type_colour2(const Value& pt, double colour1, double colour2);
void part_type_colour3(const Value& pt, double colour1, double colour2, double colour3);
inline void part_type_color1(const Value& pt, double c1) { part_type_colour1(pt, c1); }
inline void part_type_color2(const Value& pt, double c1, double c2) {
  part_type_colour2(pt, c1, c2);
}
inline void part_type_color3(const Value& pt, double c1, double c2, double c3) {
  part_type_colour3(pt, c1, c2, c3);
}
void part_type_alpha1(const Value& pt, double alpha1);
void part_type_alpha2(const Value& pt, double alpha1, double alpha2);
void part_type_alpha3(const Value& pt, double alpha1, double alpha2, double alpha3);
void part_type_blend(const Value& pt, bool additive);
// Life in steps, picked from [life_min, life_max].
void part_type_life(const Value& pt, double life_min, double life_max);

// --- Drawing ----------------------------------------------------------------------------------

// One particle to draw. A sprite of -1 means the built-in shape; otherwise subimg is the
// sprite's frame (already within its frames). Built-in shapes stand at whole pixels.
struct ParticleDrawItem {
  double shape = 0;
  Value sprite = Value(-1);
  double subimg = 0;
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;
  double angle = 0;  // degrees, counter-clockwise
  double colour = 16777215;
  double alpha = 1;
  bool additive = false;
};
// Draws one system's particles, oldest first.
using ParticleDrawHook = std::function<void(std::span<const ParticleDrawItem> items)>;
void particles_set_draw_hook(ParticleDrawHook hook);

namespace detail {
// Steps every system with automatic update (the frame, after End Step).
void particles_update_automatic();
// Destroys every system and type and restarts handles and the generator (engine_reset); the
// draw hook stays.
void particles_reset();
}  // namespace detail

}  // namespace engine

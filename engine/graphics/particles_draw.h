#pragma once
// Drawing of particles: the pictures of the built-in shapes and the draw hook that puts each
// system's particles on the current target.
//
// Shapes. Each built-in shape is a white picture whose shape lies in its alpha, so that a
// particle's colour tints it: 64 by 64 pixels (drawn 64 pixels wide at size 1), except the
// pixel, which is a single pixel. The origin is the middle pixel, (32, 32) (and (0, 0) for the
// pixel), so a particle at (x, y) is centred there.
// - pixel: one opaque pixel;
// - disk: a filled circle across the whole picture;
// - square: the whole picture, opaque;
// - line: a horizontal bar 8 pixels thick across the picture, its ends fading over 8 pixels;
// - star: a filled five-pointed star, a point upwards;
// - circle: the outline of the disk, 3 pixels thick;
// - ring: a bubble: clear in the middle, growing more opaque towards a sharp rim;
// - sphere: opaque out to half the radius, then fading out to the rim;
// - flare: a small hard core in a glow that falls off steeply, with thin rays along the axes;
// - spark: eight thin rays (long ones along the axes, short diagonals) fading out from a
//   bright point;
// - explosion: a squarish, dense cloud of mottled smoke;
// - cloud: a round, faint, wispy patch of cloud;
// - smoke: a round, soft puff, the smooth version of the explosion;
// - snow: a six-armed snowflake, each arm with a pair of side branches.
// The pictures are made when a shape is first drawn with a renderer open, and then kept; with
// no renderer nothing is drawn and nothing is made. A shape number that names no shape draws as
// the pixel.
//
// Drawing. Each particle is its shape (or its sprite's frame, at the sprite's origin) scaled by
// xscale and yscale, turned counter-clockwise by its angle, its colour multiplied by the
// particle's colour and its alpha by the particle's alpha. Particles whose type is additive
// are drawn with bm_add; the others with the blend mode in force, which is in force again once
// the system is drawn.

#include <span>

#include "engine/graphics/particles.h"

struct SDL_Surface;

namespace engine {

// Sets the particle draw hook to draw onto the current target (call once, when a renderer is
// opened or at start-up: without a renderer the hook draws nothing).
void particles_draw_install();

namespace detail {
// What the installed hook does with one system's particles.
void particles_draw_items(std::span<const ParticleDrawItem> items);
// A copy of a shape's picture (ARGB8888; pt_shape_ number, others give nullptr), made now if it
// was not yet. The caller frees it.
::SDL_Surface* particle_shape_pixels(int shape);
// How many shape pictures have been made so far.
int particle_shapes_made() noexcept;
}  // namespace detail

}  // namespace engine

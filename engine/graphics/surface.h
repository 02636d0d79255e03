#pragma once
// Surfaces: off-screen render targets by numeric id, the application surface, the render-target
// stack, and drawing surfaces.
//
// Ids. application_surface is surface 0; surfaces that the game makes count from 1 and are never
// used again once freed, so a stale id stays dead. -1 is no surface.
//
// The stack. surface_set_target pushes a surface: drawing then goes into it, in its own pixels
// (the view and the GUI scaling do not apply). surface_reset_target pops one level and drawing
// goes back to what lies below: the surface pushed before, or the frame's own target (the
// application surface during the world's draw events, the window's back buffer during the GUI
// events). surface_get_target answers the top: a pushed surface, else application_surface
// while the world draws into it, else -1. A surface on the stack is neither freed nor resized:
// the call is refused with a debug message.
//
// Loss. When the display loses its textures (a device reset), every surface the game made is
// lost: surface_exists answers false and its owner makes it again. The application surface
// stays, with its contents gone. Headless without a renderer surfaces keep their sizes and
// answer every query; their pixels read back as transparent black.

#include <cstdint>

#include "engine/core/value.h"

namespace engine {

class Texture;
struct Affine;

inline constexpr double application_surface = 0;

inline constexpr double surface_rgba8unorm = 0;

// A new transparent surface; sizes below 1 become 1.
double surface_create(double w, double h, double format = surface_rgba8unorm);
bool surface_exists(double surface);
void surface_free(double surface);
// The contents are lost; the id stays.
void surface_resize(double surface, double w, double h);
double surface_get_width(double surface);
double surface_get_height(double surface);
// False (and nothing changes) when the surface does not exist.
bool surface_set_target(double surface);
// False when nothing was pushed.
bool surface_reset_target();
double surface_get_target();
// The texture of a surface (a pointer value), or -1.
Value surface_get_texture(double surface);
void surface_depth_disable(bool disable);

void application_surface_enable(bool enable);
bool application_surface_is_enabled();

void draw_surface(double surface, double x, double y);
void draw_surface_ext(double surface, double x, double y, double xscale, double yscale, double rot,
                      double colour, double alpha);
void draw_surface_part(double surface, double left, double top, double width, double height,
                       double x, double y);
void draw_surface_part_ext(double surface, double left, double top, double width, double height,
                           double x, double y, double xscale, double yscale, double colour,
                           double alpha);
void draw_surface_stretched(double surface, double x, double y, double w, double h);
void draw_surface_stretched_ext(double surface, double x, double y, double w, double h,
                                double colour, double alpha);

// Copies the whole of src into dest with its top-left corner at (x, y), replacing the pixels.
void surface_copy(double dest, double x, double y, double src);
void surface_copy_part(double dest, double x, double y, double src, double xs, double ys, double ws,
                       double hs);
// The colour (BGR) of a pixel, and the colour with its alpha in bits 24 to 31.
double surface_getpixel(double surface, double x, double y);
double surface_getpixel_ext(double surface, double x, double y);
// Writes the surface as a PNG file (a name in the save area, as file names are); false when the
// name is refused, the surface does not exist or the write fails.
bool surface_save(double surface, StrArg fname);
// The surface's pixels as RGBA bytes into a buffer at an offset (a grow buffer grows to fit), and
// back. Pixels that do not fit are left out.
void buffer_get_surface(double buffer, double surface, double offset);
void buffer_set_surface(double buffer, double surface, double offset);

namespace detail {
// The texture behind a surface, or nullptr.
Texture* surface_texture(double surface);
// The frame's own target when nothing is pushed: a surface id (-1 for the back buffer), the
// transform into it and the clip (w < 0: none). Empties the stack, which must be empty between
// events anyway.
void surface_set_base(double surface, const Affine& transform, int cx, int cy, int cw, int ch);
size_t surface_stack_depth();
// The application surface's texture follows the window: no larger than its pixels (its
// contents go when that changes). Its size and the pixels read from it stay its own.
void surface_fit_application();
// The frame's world is about to be drawn into the application surface, which is cleared first
// thing. When the back buffer is the offscreen one and has the texture's size, the world is
// drawn straight onto it, in the surface's place (true). The surface's texture takes those
// pixels when anything reads, targets, copies or resizes the surface (what is drawn for it after
// that goes into the texture), so that every reader finds what it would have.
bool surface_begin_world();
// The world is done. True when it was drawn on the back buffer, which holds it then: until the
// next world, the texture takes each part of it just before something is drawn over it, and the
// rest when the surface is read.
bool surface_end_world();
// Whether the world may be drawn on the back buffer at all (tests compare the two ways).
void surface_allow_backbuffer(bool allow);
// Every surface the game made is lost, as after a device reset.
void surfaces_lose_all();
// Frees every surface and empties the stack; the application surface comes back at the
// window's size (tests).
void surfaces_reset();
}  // namespace detail

}  // namespace engine

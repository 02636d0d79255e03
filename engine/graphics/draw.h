#pragma once
// Draw state, colours, blend modes and primitives.
//
// Colours are the engine's 24-bit integers carried as reals: red in bits 0 to 7, green in 8 to
// 15, blue in 16 to 23. Alpha is a real from 0 (invisible) to 1. The draw colour and alpha are
// global state: they stay as set until set again, across frames.
//
// Coordinates. Sprites, surfaces and text take the corners of pixels: a sprite drawn at (0, 0)
// covers the pixels from column 0 on. Primitives follow the engine's rules: a filled rectangle
// covers its corner pixels inclusively (x1 to x2 and y1 to y2 both included), lines, points and
// outlines run through the centres of the pixels they name, and circles, ellipses and triangles
// are drawn exactly where their coordinates fall. Curves are split into segments: at least the
// circle precision (draw_set_circle_precision, 24 by default) and more for large radii, so that
// no segment is longer than a few target pixels.
//
// Blend modes. gpu_set_blendmode takes bm_normal, bm_add, bm_max or bm_subtract;
// gpu_set_blendmode_ext takes a source and a destination factor (bm_zero ... bm_src_alpha_sat,
// the Direct3D numbering 1 to 11) and applies the pair to colour and to alpha alike (render.h
// says how each pair is drawn).

#include <cstdint>

#include "engine/core/value.h"

namespace engine {

// --- Colour constants -------------------------------------------------------------------------

inline constexpr double c_aqua = 16776960;
inline constexpr double c_black = 0;
inline constexpr double c_blue = 16711680;
inline constexpr double c_dkgray = 4210752;
inline constexpr double c_dkgrey = 4210752;
inline constexpr double c_fuchsia = 16711935;
inline constexpr double c_gray = 8421504;
inline constexpr double c_grey = 8421504;
inline constexpr double c_green = 32768;
inline constexpr double c_lime = 65280;
inline constexpr double c_ltgray = 12632256;
inline constexpr double c_ltgrey = 12632256;
inline constexpr double c_maroon = 128;
inline constexpr double c_navy = 8388608;
inline constexpr double c_olive = 32896;
inline constexpr double c_orange = 4235519;
inline constexpr double c_purple = 8388736;
inline constexpr double c_red = 255;
inline constexpr double c_silver = 12632256;
inline constexpr double c_teal = 8421376;
inline constexpr double c_white = 16777215;
inline constexpr double c_yellow = 65535;

// --- Blend modes and factors ------------------------------------------------------------------

inline constexpr double bm_normal = 0;
inline constexpr double bm_add = 1;
inline constexpr double bm_max = 2;
inline constexpr double bm_subtract = 3;

inline constexpr double bm_zero = 1;
inline constexpr double bm_one = 2;
inline constexpr double bm_src_colour = 3;
inline constexpr double bm_src_color = 3;
inline constexpr double bm_inv_src_colour = 4;
inline constexpr double bm_inv_src_color = 4;
inline constexpr double bm_src_alpha = 5;
inline constexpr double bm_inv_src_alpha = 6;
inline constexpr double bm_dest_alpha = 7;
inline constexpr double bm_inv_dest_alpha = 8;
inline constexpr double bm_dest_colour = 9;
inline constexpr double bm_dest_color = 9;
inline constexpr double bm_inv_dest_colour = 10;
inline constexpr double bm_inv_dest_color = 10;
inline constexpr double bm_src_alpha_sat = 11;

// --- Primitive kinds ---------------------------------------------------------------------------

inline constexpr double pr_pointlist = 1;
inline constexpr double pr_linelist = 2;
inline constexpr double pr_linestrip = 3;
inline constexpr double pr_trianglelist = 4;
inline constexpr double pr_trianglestrip = 5;
inline constexpr double pr_trianglefan = 6;

// --- Colours -------------------------------------------------------------------------------------

// red + 256 * green + 65536 * blue, the components taken as given: one outside 0..255 spills
// into its neighbours (make_colour_rgb(256, 0, 0) is make_colour_rgb(0, 1, 0)), and a fraction
// stays in the sum.
double make_colour_rgb(double red, double green, double blue);
inline double make_color_rgb(double r, double g, double b) { return make_colour_rgb(r, g, b); }
// Hue, saturation and value on the engine's scale of 0 to 255 (a hue of 255 is a full turn), each
// clamped to that range first.
double make_colour_hsv(double hue, double saturation, double value);
inline double make_color_hsv(double h, double s, double v) { return make_colour_hsv(h, s, v); }
// Each component is col1's * (1 - amount) + col2's * amount, taken to the nearest whole number
// (an exact half to the even one) and kept within 0..255: 0 gives col1, 1 gives col2.
double merge_colour(double col1, double col2, double amount);
inline double merge_color(double a, double b, double t) { return merge_colour(a, b, t); }
// Bits 0 to 7, 8 to 15 and 16 to 23 of the colour taken as a whole number (toward zero); a
// colour that is not a number reads as black.
double colour_get_red(double col);
double colour_get_green(double col);
double colour_get_blue(double col);
// Hue, saturation and value on the engine's 0 to 255 scale.
double colour_get_hue(double col);
double colour_get_saturation(double col);
double colour_get_value(double col);
inline double color_get_red(double c) { return colour_get_red(c); }
inline double color_get_green(double c) { return colour_get_green(c); }
inline double color_get_blue(double c) { return colour_get_blue(c); }
inline double color_get_hue(double c) { return colour_get_hue(c); }
inline double color_get_saturation(double c) { return colour_get_saturation(c); }
inline double color_get_value(double c) { return colour_get_value(c); }

// --- Draw state ----------------------------------------------------------------------------------

void draw_set_colour(double col);
inline void draw_set_color(double col) { draw_set_colour(col); }
double draw_get_colour();
inline double draw_get_color() { return draw_get_colour(); }
// Clamped to 0..1.
void draw_set_alpha(double alpha);
double draw_get_alpha();
void draw_set_circle_precision(double precision);
double draw_get_circle_precision();

void gpu_set_blendmode(double mode);
void gpu_set_blendmode_ext(double src, double dest);
// The mode whose factor pair is in force, or -1 when the pair is no mode's.
double gpu_get_blendmode();
// The factor pair as an array [src, dest].
Value gpu_get_blendmode_ext();
void gpu_set_blendenable(bool enable);
bool gpu_get_blendenable();
// Linear filtering of textures drawn scaled or rotated (off by default).
void gpu_set_texfilter(bool linear);
bool gpu_get_texfilter();
// Texture groups and prefetching only avoid stalls; everything loads on first use.
void texture_prefetch(StrArg group);
void texture_flush(StrArg group);
void sprite_prefetch(const Value& sprite);
Value texturegroup_get_textures(StrArg group);

// --- Clearing and primitives -------------------------------------------------------------------

// Fills the whole current target.
void draw_clear(double col);
void draw_clear_alpha(double col, double alpha);

void draw_point(double x, double y);
void draw_point_colour(double x, double y, double col);
void draw_line(double x1, double y1, double x2, double y2);
void draw_line_colour(double x1, double y1, double x2, double y2, double col1, double col2);
inline void draw_line_color(double x1, double y1, double x2, double y2, double c1, double c2) {
  draw_line_colour(x1, y1, x2, y2, c1, c2);
}
void draw_line_width(double x1, double y1, double x2, double y2, double width);
void draw_line_width_colour(double x1, double y1, double x2, double y2, double width, double col1,
                            double col2);
inline void draw_line_width_color(double x1, double y1, double x2, double y2, double w, double c1,
                                  double c2) {
  draw_line_width_colour(x1, y1, x2, y2, w, c1, c2);
}
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
// Corner colours: top-left, top-right, bottom-right, bottom-left.
void draw_rectangle_colour(double x1, double y1, double x2, double y2, double col1, double col2,
                           double col3, double col4, bool outline);
inline void draw_rectangle_color(double x1, double y1, double x2, double y2, double c1, double c2,
                                 double c3, double c4, bool outline) {
  draw_rectangle_colour(x1, y1, x2, y2, c1, c2, c3, c4, outline);
}
// Rounded rectangles: radii larger than half the width or height are reduced to it. col1 is the
// colour of the centre, col2 that of the edge.
void draw_roundrect(double x1, double y1, double x2, double y2, bool outline);
void draw_roundrect_ext(double x1, double y1, double x2, double y2, double xradius, double yradius,
                        bool outline);
void draw_roundrect_colour(double x1, double y1, double x2, double y2, double col1, double col2,
                           bool outline);
void draw_roundrect_colour_ext(double x1, double y1, double x2, double y2, double xradius,
                               double yradius, double col1, double col2, bool outline);
// A filled rounded rectangle of one colour with a second one drawn over it, as the two
// draw_roundrect_colour_ext calls in turn draw them (filled, each of one colour). Where the inner
// one is drawn opaque and replaces what lies under it (full alpha, normal blending, no shader
// look, no rotation), the outer one is not drawn over the middle band of the inner one, which
// the inner one then covers anyway, so that most of the area is filled once.
void draw_roundrect_in_roundrect(double x1, double y1, double x2, double y2, double radius,
                                 double colour, double ix1, double iy1, double ix2, double iy2,
                                 double inner_radius, double inner_colour);
inline void draw_roundrect_color(double x1, double y1, double x2, double y2, double c1, double c2,
                                 bool outline) {
  draw_roundrect_colour(x1, y1, x2, y2, c1, c2, outline);
}
inline void draw_roundrect_color_ext(double x1, double y1, double x2, double y2, double xr,
                                     double yr, double c1, double c2, bool outline) {
  draw_roundrect_colour_ext(x1, y1, x2, y2, xr, yr, c1, c2, outline);
}
// col1 at the centre, col2 at the edge.
void draw_circle(double x, double y, double radius, bool outline);
void draw_circle_colour(double x, double y, double radius, double col1, double col2, bool outline);
inline void draw_circle_color(double x, double y, double r, double c1, double c2, bool outline) {
  draw_circle_colour(x, y, r, c1, c2, outline);
}
void draw_ellipse(double x1, double y1, double x2, double y2, bool outline);
void draw_ellipse_colour(double x1, double y1, double x2, double y2, double col1, double col2,
                         bool outline);
inline void draw_ellipse_color(double x1, double y1, double x2, double y2, double c1, double c2,
                               bool outline) {
  draw_ellipse_colour(x1, y1, x2, y2, c1, c2, outline);
}
void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);
void draw_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3,
                          double col1, double col2, double col3, bool outline);
inline void draw_triangle_color(double x1, double y1, double x2, double y2, double x3, double y3,
                                double c1, double c2, double c3, bool outline) {
  draw_triangle_colour(x1, y1, x2, y2, x3, y3, c1, c2, c3, outline);
}

// Primitives built vertex by vertex. The texture is a value of sprite_get_texture or
// surface_get_texture (-1 or an unknown value draws untextured); texture coordinates span it
// from 0 to 1. Vertices without a colour take the draw colour and alpha.
void draw_primitive_begin(double kind);
void draw_primitive_begin_texture(double kind, const Value& texture);
void draw_vertex(double x, double y);
void draw_vertex_colour(double x, double y, double col, double alpha);
inline void draw_vertex_color(double x, double y, double col, double alpha) {
  draw_vertex_colour(x, y, col, alpha);
}
void draw_vertex_texture(double x, double y, double u, double v);
void draw_vertex_texture_colour(double x, double y, double u, double v, double col, double alpha);
inline void draw_vertex_texture_color(double x, double y, double u, double v, double col,
                                      double alpha) {
  draw_vertex_texture_colour(x, y, u, v, col, alpha);
}
void draw_primitive_end();

class Texture;

namespace detail {
// Puts the draw state back to its start (tests and engine_reset-like restarts).
void draw_state_reset();
// Draws a texture's sub-rectangle (u0, v0)-(u1, v1) onto a quad whose corners are given in the
// order top-left, top-right, bottom-right, bottom-left (xy holds x, y pairs), with a colour for
// each corner and one alpha.
void draw_textured_quad(Texture* tex, const double xy[8], double u0, double v0, double u1,
                        double v1, const double colours[4], double alpha);
}  // namespace detail

}  // namespace engine

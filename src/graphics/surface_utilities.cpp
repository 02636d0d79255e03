#include "src/graphics/surface_utilities.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/surface.h"

namespace skirmada {

using namespace engine;

double surface_verify(const Value& surface, double width, double height) {
  const double id = surface.is_numeric() ? surface.number() : -1;
  if (id == -1 || !surface_exists(id)) return surface_create(width, height);
  if (surface_get_width(id) != width || surface_get_height(id) != height) {
    surface_resize(id, width, height);
  }
  return id;
}

double surface_purge(const Value& surface) {
  if (surface.is_numeric() && surface.number() != -1 && surface_exists(surface.number())) {
    surface_free(surface.number());
  }
  return -1;
}

void surface_draw_skewed(double surface, double xorigin, double yorigin, double x, double y,
                         double angle, double ratio, double scale) {
  detail::skewed_quad_draw(surface_get_texture(surface), surface_get_width(surface),
                           surface_get_height(surface), xorigin, yorigin, x, y, angle, ratio,
                           scale);
}

void surface_draw_skewed_centered(double surface, double x, double y, double angle, double ratio,
                                  double scale) {
  surface_draw_skewed(surface, surface_get_width(surface) * 0.5, surface_get_height(surface) * 0.5,
                      x, y, angle, ratio, scale);
}

namespace detail {

void skewed_quad_draw(const Value& texture, double w, double h, double ox, double oy, double x,
                      double y, double angle, double ratio, double scale) {
  // The corner at offset (dx, dy) lies at distance r in direction d from the pivot; turned by
  // the angle it lands at x + scale * r cos(d + a), y - scale * ratio * r sin(d + a): the
  // closed form below, with one sine and cosine for the four corners.
  const double a = degtorad(angle);
  const double c = std::cos(a), s = std::sin(a);
  const double corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
  const double uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  draw_primitive_begin_texture(pr_trianglestrip, texture);
  for (int k = 0; k < 4; ++k) {
    const double dx = corners[k][0] - ox, dy = corners[k][1] - oy;
    draw_vertex_texture(x + scale * (dx * c + dy * s), y + scale * ratio * (dy * c - dx * s),
                        uv[k][0], uv[k][1]);
  }
  draw_primitive_end();
}

}  // namespace detail

}  // namespace skirmada

#include "src/graphics/surface_utilities.h"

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

}  // namespace skirmada

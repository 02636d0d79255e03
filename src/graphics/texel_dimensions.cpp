/*
 * Expresses one pixel as a fraction of the whole image: surfaces and sprites share the reciprocal
 * helper, while a texture already reports texel sizes and needs just the scaling.
 */
#include "src/graphics/texel_dimensions.h"

#include "engine/core/array.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"

namespace skirmada {

using namespace engine;

namespace {

// The pair [1 / w / scale, 1 / h / scale], by the engine's arithmetic on the scale.
Value reciprocal_pair(double w, double h, const Value& scale) {
  // A width of 200 and a height of 100 with scale 2 give [0.0025, 0.005].
  return array_of({Value(1 / w) / scale, Value(1 / h) / scale});
}

}  // namespace

Value surface_texel_dimensions(double surface, const Value& scale) {
  return reciprocal_pair(surface_get_width(surface), surface_get_height(surface), scale);
}

Value sprite_texel_dimensions(const Value& sprite, const Value& scale) {
  return reciprocal_pair(sprite_get_width(sprite), sprite_get_height(sprite), scale);
}

Value texel_dimensions(const Value& texture, const Value& scale) {
  return array_of({Value(texture_get_texel_width(texture)) / scale,
                   Value(texture_get_texel_height(texture)) / scale});
}

}  // namespace skirmada

/*
 * Looks up a frame's texture and passes it with the sprite's size and origin to the shared skewed
 * quad routine, saving the draw alpha and colour beforehand and restoring them afterwards.
 */
#include "src/graphics/draw_sprite_skewed.h"

#include <cmath>

#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "src/graphics/surface_utilities.h"

namespace skirmada {

using namespace engine;

void draw_sprite_skewed(const Value& sprite, const Value& frame, double x, double y, double angle,
                        double ratio, double scale, const Value& alpha, const Value& colour) {
  // Truncation goes toward zero, so an animation position of 2.9 still shows frame 2.
  const Value texture = sprite_get_texture(sprite, std::trunc(real(frame)));
  const double saved_alpha = draw_get_alpha();
  const double saved_colour = draw_get_colour();
  // The quad call takes no tint arguments, so alpha and colour are set as draw state before it.
  draw_set_alpha(alpha.is_undefined() ? 1 : real(alpha));
  draw_set_colour(colour.is_undefined() ? 16777215 : real(colour));
  detail::skewed_quad_draw(texture, sprite_get_width(sprite), sprite_get_height(sprite),
                           sprite_get_xoffset(sprite), sprite_get_yoffset(sprite), x, y, angle,
                           ratio, scale);
  draw_set_alpha(saved_alpha);
  draw_set_colour(saved_colour);
}

}  // namespace skirmada

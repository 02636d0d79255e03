/*
 * Draws a sprite as a panel in nine parts, computing one set of columns and one of rows and
 * combining each row with each column.
 */
#include "src/graphics/draw_nine_slice.h"

#include "engine/graphics/sprite.h"

namespace skirmada {

using namespace engine;

void draw_nine_slice(const Value& sprite, double x, double y, double width, double height,
                     double c) {
  const double smw = sprite_get_width(sprite) - 2 * c;
  const double smh = sprite_get_height(sprite) - 2 * c;
  // A sprite with no middle to stretch is drawn as it is, its corners alone.
  if (smw <= 0 || smh <= 0) {
    draw_sprite_part_ext(sprite, 0, 0, 0, sprite_get_width(sprite), sprite_get_height(sprite), x, y,
                         1, 1, 16777215, 1);
    return;
  }
  const double dmw = width - 2 * c, dmh = height - 2 * c;
  const double sx = dmw / smw, sy = dmh / smh;
  // Each entry holds source offset, source size, destination and scale. For a sprite 48 wide, c 16
  // and width 100, the middle 16 pixels stretch by 4.25 to 68, and the columns start at x, x + 16
  // and x + 84.
  const double cols[3][4] = {{0, c, x, 1}, {c, smw, x + c, sx}, {c + smw, c, x + dmw + c, 1}};
  const double rows[3][4] = {{0, c, y, 1}, {c, smh, y + c, sy}, {c + smh, c, y + c + dmh, 1}};
  for (const auto& row : rows) {
    for (const auto& col : cols) {
      draw_sprite_part_ext(sprite, 0, col[0], row[0], col[1], row[1], col[2], row[2], col[3],
                           row[3], 16777215, 1);
    }
  }
}

}  // namespace skirmada

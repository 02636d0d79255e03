/*
 * Derives the battle rectangle from the round: the scale modifier sets the width, and height,
 * edges and ratio follow from it through the ARENA_ globals.
 */
#include "src/battle/arena.h"

#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"

namespace skirmada {

using namespace engine;

double arena_get_scale_modifier(const Value& round) {
  double m = 1 + 0.008 * round.number();
  // The extra factor makes a jump: round 99 gives 1.792, round 100 gives 1.8 x 1.1 = 1.98, a width
  // of 5940.
  if (round >= Value(100)) m *= 1.1;
  return m;
}

void arena_update_dimensions(const Value& round) {
  const Value sprite = asset_get_index("sp_arena");
  const double w = sprite_exists(sprite) ? sprite_get_width(sprite) : 1;
  const double h = sprite_exists(sprite) ? sprite_get_height(sprite) : 1;
  ARENA_WIDTH = 3000 * arena_get_scale_modifier(round);
  ARENA_HEIGHT = ARENA_WIDTH * Value(h / w);
  ARENA_LEFT = ARENA_CENTER_X - ARENA_WIDTH / Value(2);
  ARENA_TOP = ARENA_CENTER_Y - ARENA_HEIGHT / Value(2);
  ARENA_RIGHT = ARENA_LEFT + ARENA_WIDTH;
  ARENA_BOTTOM = ARENA_TOP + ARENA_HEIGHT;
  ARENA_RATIO = ARENA_HEIGHT / ARENA_WIDTH;
}

}  // namespace skirmada

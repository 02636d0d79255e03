/*
 * Resolves sprite names, copies origins and computes fitting scales. The functions keep no state
 * of their own; sprite_copy_origin changes the target sprites themselves, so later draws of them
 * use the new origin.
 */
#include "src/graphics/sprite_functions.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite.h"
#include "src/assets/fallback_notes.h"
#include "src/core/instances/asset_lookup.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

Value sprite_fallback(const Value& name, const Value& fallback) {
  // Called before the lookup, so it runs for names that are found as well.
  fallback_note(FallbackKind::Sprite, name, fallback);
  const Value found = sprite_get_id_by_name(name);
  if (found == Value(-1)) return fallback;
  return found;
}

void sprite_copy_origin(const Value& source, Args targets) {
  for (const Value& target : targets) {
    // The offset is copied in pixels, not in proportion: an origin of 32 on a 64-wide source stays
    // 32 on a 128-wide target.
    sprite_set_offset(target, sprite_get_xoffset(source), sprite_get_yoffset(source));
    if (sprite_get_width(source) != sprite_get_width(target) ||
        sprite_get_height(source) != sprite_get_height(target)) {
      echo("WARNING: Copying origin of sprite", sprite_get_name(source), "to",
           sprite_get_name(target), "but they are not the same size.");
    }
  }
}

Value sprite_get_offsets(const Value& sprite) {
  return array_of({sprite_get_xoffset(sprite), sprite_get_yoffset(sprite)});
}

double sprite_get_random_subimage(const Value& sprite) {
  // irandom includes its upper bound, so 8 frames give 0 to 7.
  return irandom(sprite_get_number(sprite) - 1);
}

double sprite_get_scale(const Value& sprite, double size) {
  if (sprite == Value(-1)) return 1;
  // The tighter side decides: a 200 x 100 sprite in a square of 50 gets 0.25 and covers 50 x 25.
  return std::min(size / sprite_get_width(sprite), size / sprite_get_height(sprite));
}

double sprite_get_scale_for_rectangle(const Value& sprite, double width, double height) {
  if (sprite == Value(-1)) return 1;
  return std::min(width / sprite_get_width(sprite), height / sprite_get_height(sprite));
}

}  // namespace skirmada

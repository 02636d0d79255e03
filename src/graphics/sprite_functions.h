#pragma once
// Finding sprites by name with a fallback, copying origins, and measuring sprites: the origin as
// a pair, a random frame, and the uniform scale at which a sprite fits a square or a box.

#include "engine/core/value.h"

namespace skirmada {

// The sprite of that asset name, or the fallback exactly as passed (undefined when none is
// passed) when no sprite has the name. Only the lookup's -1 misses: a sprite numbered 0 is found.
engine::Value sprite_fallback(const engine::Value& name,
                              const engine::Value& fallback = engine::undefined);

// Gives every target the source's origin; a target whose width or height differs from the
// source's also echoes one warning naming both sprites.
void sprite_copy_origin(const engine::Value& source, engine::Args targets);
template <class... A>
void sprite_copy_origin(const engine::Value& source, const A&... targets) {
  if constexpr (sizeof...(A) == 0) {
    sprite_copy_origin(source, engine::Args());
  } else {
    const engine::Value list[] = {engine::Value(targets)...};
    sprite_copy_origin(source, engine::Args(list, sizeof...(A)));
  }
}

// A new array [x origin, y origin], in unscaled pixels from the frame's top-left corner.
engine::Value sprite_get_offsets(const engine::Value& sprite);
// irandom(frame count - 1).
double sprite_get_random_subimage(const engine::Value& sprite);
// The uniform scale at which the sprite fits a square of side size (the smaller of size / width
// and size / height); 1 for the sprite -1. Neither clamped nor snapped.
double sprite_get_scale(const engine::Value& sprite, double size);
// The same for a width x height box.
double sprite_get_scale_for_rectangle(const engine::Value& sprite, double width, double height);

}  // namespace skirmada

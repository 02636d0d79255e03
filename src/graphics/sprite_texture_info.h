#pragma once
// Where one frame of a sprite lies on its texture page: a plain record filled once, at
// construction, from the engine's texture, size, texel and UV queries.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class SpriteTextureInfo : public engine::Struct {
 public:
  engine::Value sprite;
  engine::Value subimage;
  engine::Value texture;  // sprite_get_texture of the sprite and frame
  engine::Value width;    // sprite_get_width
  engine::Value height;   // sprite_get_height
  engine::Value texel_width;
  engine::Value texel_height;
  // The elements of one sprite_get_uvs array, in its order: the frame's UV rectangle, the
  // pixels trimmed at the left and top, and the kept share of the width and height.
  engine::Value left;
  engine::Value top;
  engine::Value right;
  engine::Value bottom;
  engine::Value left_trim;
  engine::Value top_trim;
  engine::Value normalized_width;
  engine::Value normalized_height;

  SpriteTextureInfo();
  SpriteTextureInfo(const engine::Value& sprite, const engine::Value& subimage);
  static const engine::StructType& type_info();
};

// A new record of the sprite's frame.
engine::Ref<SpriteTextureInfo> sprite_get_texture_info(const engine::Value& sprite,
                                                       const engine::Value& subimage);

}  // namespace skirmada

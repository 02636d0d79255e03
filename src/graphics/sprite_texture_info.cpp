/*
 * Gathers what the engine reports about one sprite frame into a single struct, so that later
 * readers need plain field reads and no further engine queries. sprite_get_texture_info builds the
 * record through the two-argument constructor, which runs all the queries; the default constructor
 * runs none. Nothing refreshes a record afterwards, so a changed sprite needs a new one.
 */
#include "src/graphics/sprite_texture_info.h"

#include "engine/graphics/sprite.h"

namespace skirmada {

using namespace engine;

const StructType& SpriteTextureInfo::type_info() {
  static const StructType t(
      "SpriteTextureInfo", nullptr,
      {ENGINE_FIELD(SpriteTextureInfo, sprite), ENGINE_FIELD(SpriteTextureInfo, subimage),
       ENGINE_FIELD(SpriteTextureInfo, texture), ENGINE_FIELD(SpriteTextureInfo, width),
       ENGINE_FIELD(SpriteTextureInfo, height), ENGINE_FIELD(SpriteTextureInfo, texel_width),
       ENGINE_FIELD(SpriteTextureInfo, texel_height), ENGINE_FIELD(SpriteTextureInfo, left),
       ENGINE_FIELD(SpriteTextureInfo, top), ENGINE_FIELD(SpriteTextureInfo, right),
       ENGINE_FIELD(SpriteTextureInfo, bottom), ENGINE_FIELD(SpriteTextureInfo, left_trim),
       ENGINE_FIELD(SpriteTextureInfo, top_trim), ENGINE_FIELD(SpriteTextureInfo, normalized_width),
       ENGINE_FIELD(SpriteTextureInfo, normalized_height)},
      struct_factory<SpriteTextureInfo>);
  return t;
}

SpriteTextureInfo::SpriteTextureInfo() : Struct(type_info()) {}

SpriteTextureInfo::SpriteTextureInfo(const Value& sprite_, const Value& subimage_)
    : Struct(type_info()) {
  sprite = sprite_;
  subimage = subimage_;
  // The texture is fetched first because the texel sizes below are asked of it, not of the sprite.
  texture = sprite_get_texture(sprite, real(subimage));
  width = sprite_get_width(sprite);
  height = sprite_get_height(sprite);
  texel_width = texture_get_texel_width(texture);
  texel_height = texture_get_texel_height(texture);
  const Value uvs = sprite_get_uvs(sprite, real(subimage));
  left = uvs.at(0);
  top = uvs.at(1);
  right = uvs.at(2);
  bottom = uvs.at(3);
  left_trim = uvs.at(4);
  top_trim = uvs.at(5);
  // For example, a sprite 64 pixels wide of which 48 are kept on the page has a normalized_width
  // of 0.75.
  normalized_width = uvs.at(6);
  normalized_height = uvs.at(7);
}

Ref<SpriteTextureInfo> sprite_get_texture_info(const Value& sprite, const Value& subimage) {
  return make_ref<SpriteTextureInfo>(sprite, subimage);
}

}  // namespace skirmada

#pragma once
// ScoreboardSourceInfo: one contribution source of a scoreboard statistic (an attack, a relic, a
// stat), named by a text key and shown with an icon.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class ScoreboardSourceInfo : public engine::Struct {
 public:
  engine::Value id = "";
  engine::Value name = "";  // a text key
  engine::Value icon;       // a sprite, or undefined

  ScoreboardSourceInfo() : Struct(type_info()) {}
  ScoreboardSourceInfo(const engine::Value& source_id, const engine::Value& name_key,
                       const engine::Value& icon_sprite)
      : Struct(type_info()), id(source_id), name(name_key), icon(icon_sprite) {}
  static const engine::StructType& type_info();
};

}  // namespace skirmada

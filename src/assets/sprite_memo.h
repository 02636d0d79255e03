#pragma once
// A sprite found by its name once, for drawing code that names the same sprite every frame. The
// asset registry keeps a registered name and its index for the whole program, so a sprite once
// found is the answer from then on; a name with no sprite is looked up (and its first miss
// reported) each time, as assets_sprite_find does.

#include <string_view>

#include "engine/core/value.h"
#include "src/assets/sprites.h"

namespace skirmada {

class SpriteMemo {
 public:
  explicit SpriteMemo(std::string_view name) noexcept : name_(name) {}
  // What assets_sprite_find(name) answers.
  engine::Value get() {
    if (found_) return sprite_;
    engine::Value v = assets_sprite_find(name_);
    if (v.is_ref()) {
      sprite_ = v;
      found_ = true;
    }
    return v;
  }

 private:
  std::string_view name_;
  engine::Value sprite_;
  bool found_ = false;
};

}  // namespace skirmada

#pragma once
// A sprite shown over a fighter's body, pooled under "body_sprite" and listed per fighter in
// INSTANCE_BODY_SPRITES: it stays just in front of its fighter while the fighter exists and its
// timer, on the slowed battle clock, is below maxtime (for ever with a maxtime of 0 or less),
// drawn over the middle of its body;
// then it leaves the list, returns to its pool and, showing the block sprite, gives its block
// back (NUM_BLOCK_INSTANCES).

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_body_sprite : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value maxtime = 0.6;
  engine::Value timer = 0;
  engine::Value color = 16777215;
  engine::Value scale = 1;
  engine::Value rotation = 0;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  void on_clean_up() override;
};

engine::Value o_body_sprite_register();
engine::Value o_body_sprite_object();

}  // namespace skirmada

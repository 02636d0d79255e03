#pragma once
// The Novocaine ring under a fighter carrying the "novocaine" buff, one of the buff displays: it
// stays at the fighter's feet through the base's end step, and draws the shared ring image of the
// current stack count (slots spaced by the maximum read when made), additively, flattened by the
// arena's ratio, turning once in 12 s and popping in from half size over its first 0.3 s. Nothing
// shows while the fighter is down; the display goes when the fighter's instance does.

#include "engine/core/value.h"
#include "src/combat/o_buff_effect.h"

namespace skirmada {

class eff_novocaine : public o_buff_effect {
 public:
  engine::Value timer = 0;
  engine::Value max_stacks = 5;
  engine::Value spawn_timer = 0;

  void on_create() override;
  void on_draw() override;
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_novocaine_register();
// The registered object.
engine::Value eff_novocaine_object();

}  // namespace skirmada

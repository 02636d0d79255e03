#pragma once
// A debugging aid for buffs: named as a buff's effect object, it follows every fighter carrying
// the buff (at the fighter's effect height, one depth step in front of it, through the buff
// display base's end step) and writes above it, in white, how many stacks of the buff the
// fighter holds. It goes at the first end step after its fighter's instance is gone.

#include <string>

#include "engine/core/value.h"
#include "src/combat/o_buff_effect.h"

namespace skirmada {

class eff_buff_debug_counter : public o_buff_effect {
 public:
  engine::Value z = 0;

  void on_create() override;
  void on_draw() override;

  // The text drawn: the fighter's stacks of the buff as the engine writes a number; empty
  // without a fighter (nothing is drawn then).
  std::string text() const;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value eff_buff_debug_counter_register();
// The registered object.
engine::Value eff_buff_debug_counter_object();

}  // namespace skirmada

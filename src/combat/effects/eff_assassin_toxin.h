#pragma once
// The toxin stack marker over a fighter, one per fighter through INSTANCE_TOXIN_SPRITES, pooled
// under "i_toxin": it shows its fighter's stack count for maxtime after its last (re)start on
// the slowed battle clock, then leaves the record and returns to its pool. When first made it
// reads the most stacks that Toxin can reach and whether the Nebulizer is owned.
//
// It draws its own sprite over the middle of the fighter's body, popping in over the first 40 %
// of its time (from a quarter of its size, overshooting), holding, and shrinking away over the
// last tenth. The sprite's frame n - 1 shows n stacks; at full stacks with the Nebulizer the
// frame two further on.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_assassin_toxin : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value timer = 0;
  engine::Value maxtime = 0.25;
  engine::Value stacks = 1;      // the toxin stacks shown
  engine::Value max_stacks = 0;  // the stack_max of ASSASSIN_TOXIN_BUFF
  engine::Value nebulizer_owned = false;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  // Destroyed while it shows (its room ends): its fighter's entry leaves the record with it.
  void on_clean_up() override;

  // The sprite frame for the stacks shown.
  double frame() const;
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_assassin_toxin_register();
// The registered object.
engine::Value eff_assassin_toxin_object();

}  // namespace skirmada

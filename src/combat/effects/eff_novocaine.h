#pragma once
// The Novocaine ring under a dude carrying the "novocaine" buff: the buff shows it while it
// lasts. It draws the shared ring image of the dude's current stack count (marks spaced by the
// maximum it read when made), additively, flattened and slowly turning under the dude's feet.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_novocaine : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value buff_id;
  engine::Value timer = 0;
  engine::Value underfoot = true;
  engine::Value max_stacks = 5;
  engine::Value color = 16777215;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_novocaine_register();
// The registered object.
engine::Value eff_novocaine_object();

}  // namespace skirmada

#pragma once
// One asynchronous copy: loads the source through the file manager and, once the load has
// finished, saves the contents under the destination name through the manager's queued save.
// The copy has ended when that save operation has finished; about 0.1 s later the copier goes.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_async_copier : public engine::Instance {
 public:
  engine::Value source_filepath = "";
  engine::Value destination_filepath = "";
  engine::Value load_async_id = -1;
  engine::Value save_async_id = -1;
  engine::Value status;  // COPYING, then SUCCEEDED or FAILED
  engine::Value kill_timer = 0;

  void on_create() override;
  void on_step() override;
  void on_destroy() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_async_copier_register();
// The registered object; the engine's error before o_async_copier_register has run.
engine::Value o_async_copier_object();

}  // namespace skirmada

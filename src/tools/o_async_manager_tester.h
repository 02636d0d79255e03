#pragma once
// The file manager's self-test: a short scripted run over files under "AsyncTester/" that
// saves texts asynchronously, checks they reached the disk, empties the cache, loads them back
// and compares, then deletes them. Every check is an assertion: the first that fails ends the
// run with its message. While it runs the manager's overlay is on; when it goes, the overlay is
// put back as it was.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_async_manager_tester : public engine::Instance {
 public:
  engine::Value starting_debug_display = false;
  engine::Value state = "initialize";
  engine::Value state_timer = 0;      // seconds in the current state
  engine::Value state_triggers;       // one-shot blocks already run in the current state
  engine::Value reference_files;      // file name -> the text it must hold
  engine::Value all_reference_files;  // their names

  void on_create() override;
  void on_step() override;
  void on_destroy() override;

  // Enters a state: its timer and triggers start afresh.
  void state_set(const engine::Value& next);
  // True the first time it is asked with the name in the current state.
  bool state_trigger(const engine::Value& name);
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_async_manager_tester_register();
// The registered object; the engine's error before o_async_manager_tester_register has run.
engine::Value o_async_manager_tester_object();

}  // namespace skirmada

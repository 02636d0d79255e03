#pragma once
// o_save_and_exit: the object of the save-and-exit room. Entering the room saves everything the
// game holds and ends the game (on Android it goes to the main menu instead). The cloud sync
// that waits before the end comes with the save slots.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_save_and_exit : public engine::Instance {
 public:
  void on_create() override;
};

engine::Value o_save_and_exit_register();
engine::Value o_save_and_exit_object();

}  // namespace skirmada

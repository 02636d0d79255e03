#pragma once
// o_save_and_exit: the object of the save-and-exit room. It saves the settings and the run,
// pushes the progress to the cloud with a forced sync, waits for that sync to end, saves again
// and ends the game (on Android it goes on to the main menu), drawing a spinner meanwhile.
// load_into_game enters the game's main menu.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_save_and_exit : public engine::Instance {
 public:
  engine::Value state = 0;
  void on_create() override;
  void on_step() override;
  void on_draw_gui() override;
};

// Goes to the main menu room.
void load_into_game();

engine::Value o_save_and_exit_register();
engine::Value o_save_and_exit_object();

}  // namespace skirmada

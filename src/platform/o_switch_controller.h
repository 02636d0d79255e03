#pragma once
// o_switch_controller: prepares the Nintendo Switch when the game starts and handles the
// system's request to close the game. At creation it configures the controller-support applet
// and the Joy-Con handling, has the player choose a user account (asking again until one is
// chosen) into SWITCH_MAINID, mounts that account's save data, listens for the exit request and
// asks whether the user may go online (SWITCH_CAN_USE_INTERNET, QUERIED_SWITCH_ONLINE_STATE).
// Every step it watches for the exit request; once it has come it saves everything, waits until
// the file manager has finished writing, commits the save data and hands the exit back to the
// system, on every step until the system ends the game. Created only on a real Switch, once, by
// the service client's start-up; it lives until the game ends.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_switch_controller : public engine::Instance {
 public:
  // True from the step that saw the exit request on.
  engine::Value switch_is_exiting = false;

  void on_create() override;
  void on_step() override;
};

engine::Value o_switch_controller_register();
engine::Value o_switch_controller_object();

}  // namespace skirmada

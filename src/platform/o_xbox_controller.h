#pragma once
// o_xbox_controller: keeps the Xbox main user valid while the game runs on an Xbox. Every step
// with the identity established it checks that the main user is known, has a gamepad, is signed
// in and still holds that gamepad, and asks for the account picker again when one of these
// fails (a different user on the main pad becomes the main user without a picker); it takes the
// picker's answer (the dialog event) and makes the chosen user the main user; it records the
// answers of privilege checks (system event) and user-profile queries (social event); and it
// lets the console suspend the game. Created only on a real Xbox, once, by the service client's
// start-up; it lives until the game ends.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_xbox_controller : public engine::Instance {
 public:
  // -1 not started, 0 checking identity, 1 identity established.
  engine::Value state = -1;
  // The names of states 0 and 1, for the log.
  engine::Value state_names;
  // The request id of the account picker awaited; -1: none.
  engine::Value identity_query_id = -1;

  void on_create() override;
  void on_step() override;
  void on_async_dialog() override;
  void on_async_system() override;
  void on_async_social() override;
};

engine::Value o_xbox_controller_register();
engine::Value o_xbox_controller_object();

}  // namespace skirmada

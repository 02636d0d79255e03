#pragma once
// o_skd_guest_save_claimer: copies the guest's global save and run save over the signed-in
// user's, reloads both (the guest-save claim counted as done for the user) and saves them, then
// moves every user transition on by one state, echoes "Finished claiming guest save" and ends.
// The copy reaches the user's cloud save with the next sync.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_skd_guest_save_claimer : public engine::Instance {
 public:
  void on_step() override;
};

engine::Value o_skd_guest_save_claimer_register();
engine::Value o_skd_guest_save_claimer_object();

}  // namespace skirmada

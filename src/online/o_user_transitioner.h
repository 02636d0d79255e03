#pragma once
// o_user_transitioner: the object of the user-transition room, which every change of player or
// loaded data passes through; the room places it and entering the room starts a transition.
// It saves and syncs the user being left, runs the service side (o_tandry_user_transitioner) and
// waits for it, loads the new user's settings, global save, run save and (in developer mode) the
// custom battle, offers a guest with an old save to start fresh, syncs the cloud save, offers a
// newly signed-in user the guest's save, resubmits achievements, refreshes the signed-in user's
// e-mail count and newsletter subscriptions and goes on to the studio splash (the first time,
// while enabled) or the main menu. One state runs per step:
//
//   0 "Syncing Prior User" (only when the user changes)  1 "Loading Tandry User"
//   2 "Loading User Data"  3 things-changed check  4 waits for its dialog
//   5 "Syncing Tandry Files"  6 "Awaiting Sync Outcome"  7 "Claiming Guest Save"
//   8 waits for the claim  9 "Syncing platform achievements"  10 "Getting Email Address Count"
//   11 "Getting Telegrams"  12 "Finished"
//
// Its draw-GUI event paints the sign-in backdrop and a 500-pixel spinner at the GUI centre.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_user_transitioner : public engine::Instance {
 public:
  engine::Value state = 0;
  engine::Value state_names;
  engine::Value utrans_instances;
  engine::Value utrans_http_ids;
  // Loads the current user's local data (a method bound to this instance).
  engine::Value utrans_load_user_data;

  void on_create() override;
  void on_step() override;
  void on_draw_gui() override;

 private:
  void load_user_data();
  void things_changed_check();
  void guest_save_claim();
  void leave();
};

// The version a save must have been written by, at least, for a guest to keep it without being
// asked: major x 1,000,000 + minor x 1,000 + patch.
inline constexpr const char* kThingsChangedVersion = "0.4.0-rc.0";
// Whether a guest whose global save was written by that version is offered to start fresh.
bool user_transition_things_changed(const engine::Value& prior_version);

engine::Value o_user_transitioner_register();
engine::Value o_user_transitioner_object();

}  // namespace skirmada

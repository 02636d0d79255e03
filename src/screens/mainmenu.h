#pragma once
// The main menu: its room's object builds the screen "mainmenu_ui" on entering the room. The
// menu's animated display, buttons and modal come with the main menu; until then the screen is
// the menu's frame with its exit button, and the new-run modal is counted.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// True once the player has answered the follow prompt; kept in the profile.
inline engine::Value FOLLOW_BEG_DISMISSED = false;
// How often the new-run modal has been asked for.
inline engine::Value NEW_RUN_MODAL_SPAWNS = 0;

// Opens the new-run modal, the classic mode preselected.
void new_run_modal_spawn();
// Builds "mainmenu_ui" unless it exists: a full-GUI frame with the exit button
// "mainmenu_exit_button" at its bottom right, which calls trigger_back_action.
void mainmenu_spawn_ui();

class o_mainmenu : public engine::Instance {
 public:
  void on_create() override;
  void on_room_end() override;
};

engine::Value o_mainmenu_register();
engine::Value o_mainmenu_object();

}  // namespace skirmada

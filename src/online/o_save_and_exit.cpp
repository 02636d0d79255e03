/*
 * Saves, syncs and ends the game as a chain of states, one stage per step, so a stage begins only
 * after the one before it has run. The wait for the cloud syncer is the one stage that can last
 * for many steps.
 */
#include "src/online/o_save_and_exit.h"

#include "engine/world/game.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/online/o_skd_cloud_syncer.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_client.h"
#include "src/platform/platform_checks.h"
#include "src/run/save_progress.h"
#include "src/settings/settings_file.h"
#include "src/ui_kit/ui_kit.h"

namespace skirmada {

using namespace engine;

Value o_save_and_exit_register() {
  return object_register<o_save_and_exit>("o_save_and_exit",
                                          {.vars = {ENGINE_VAR(o_save_and_exit, state)}});
}
Value o_save_and_exit_object() { return object_of<o_save_and_exit>(); }

void load_into_game() { room_goto(room_get_index("rm_mainmenu")); }

void o_save_and_exit::on_create() { state = 0; }

void o_save_and_exit::on_step() {
  switch (static_cast<int>(real(state))) {
    case 0:
      // Both saves come before the sync attempt of the next step.
      save_settings();
      save_progress();
      state = 1;
      break;
    case 1:
      skd_cloud_sync_attempt(true);
      state = 2;
      break;
    case 2:
      // The syncer destroys itself when it is done, so a count of zero ends the wait. It also ends
      // at once if no syncer was created.
      if (instance_number(o_skd_cloud_syncer_object()) == 0) {
        state = 3;
        // The run and the client's files, and every file the file manager still holds back:
        // the game ends next, so nothing may wait for a later save.
        force_save_everything();
      }
      break;
    case 3:
      // Set before game_end, so that a step that still runs afterwards leads to the menu.
      if (on_android()) state = 4;
      game_end();
      break;
    case 4:
      room_goto(room_get_index("rm_mainmenu"));
      break;
    default:
      break;
  }
}

void o_save_and_exit::on_draw_gui() { skd_draw_spinner(GUI_XCENTER, GUI_YCENTER, 500); }

}  // namespace skirmada

#include "src/online/o_user_transitioner.h"

#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/meta/achievement_progress.h"
#include "src/online/draw_login_backdrop.h"
#include "src/online/save_slots.h"
#include "src/run/global_save.h"
#include "src/run/run_load.h"
#include "src/settings/settings_file.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/settings_reset.h"
#include "src/settings/skd_settings.h"
#include "src/startup/developer_mode.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"

namespace skirmada {

using namespace engine;

Value o_user_transitioner_register() {
  // Behind every other drawing of its room: its draw-GUI event paints the backdrop.
  return object_register<o_user_transitioner>(
      "o_user_transitioner", {.depth = 100, .vars = {ENGINE_VAR(o_user_transitioner, syncer)}});
}
Value o_user_transitioner_object() { return object_of<o_user_transitioner>(); }

void o_user_transitioner::on_create() {
  developer_mode_refresh();
  // The signed-in user's settings, profile and run; without developer mode the developer-only
  // settings go back to their defaults whatever the file held. Then every setting is applied
  // and the screen sized.
  load_settings();
  load_global_progress();
  load_progress();
  if (!static_cast<bool>(DEVELOPER_MODE)) settings_reset_developer();
  settings_interpret();
  resolution_set();
  syncer = skd_cloud_sync_attempt(true);
  if (syncer == Value(noone)) go_on();
}

void o_user_transitioner::on_step() {
  if (syncer != Value(noone) && !instance_exists(syncer)) {
    syncer = noone;
    go_on();
  }
}

void o_user_transitioner::go_on() {
  // The stores hear again of every achievement with progress, once the user's data is in.
  const Value ids = struct_get_names(ACHIEVEMENT_PROGRESS);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    if (achievement_progress_get_value(ids.at(i)) > 0) achievement_submit_to_platform(ids.at(i));
  }
  // On to the studio splash the first time, else (or with the splash turned off) the main menu.
  if (!static_cast<bool>(SPLASH_SCREEN_ENABLED)) SPLASH_SCREEN_SEEN = true;
  room_goto(
      room_get_index(static_cast<bool>(SPLASH_SCREEN_SEEN) ? "rm_mainmenu" : "rm_qlory_splash"));
}

void o_user_transitioner::on_draw_gui() { draw_login_backdrop(); }

}  // namespace skirmada

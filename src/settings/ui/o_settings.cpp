/*
 * Ties the settings screen to the life of its object: creation starts the fade, the cursor and the
 * screen in that order, and room end removes the screen.
 */
#include "src/settings/ui/o_settings.h"

#include "engine/world/object.h"
#include "src/graphics/o_colorfade.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/settings/ui/settings_ui.h"

namespace skirmada {

using namespace engine;

Value o_settings_register() { return object_register<o_settings>("o_settings"); }
Value o_settings_object() { return object_of<o_settings>(); }

void o_settings::on_create() {
  spawn_colorfade(0, 1, 0, 0.5);
  skd_cursor_spawn();
  settings_ui_spawn();
}

void o_settings::on_room_end() { settings_ui_despawn(); }

}  // namespace skirmada

/*
 * Creates the drawn cursor on demand and tells from camera panning and gamepad mode whether it may
 * show.
 */
#include "src/input/onscreen/skd_cursor.h"

#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/o_gameplay_camera.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/onscreen/o_ql_cursor.h"
#include "src/input/onscreen/ql_cursor.h"

namespace skirmada {

using namespace engine;

void skd_cursor_spawn() {
  // Also keeps a repeated call from adding a second default image to the stack.
  if (instance_exists(o_ql_cursor_object())) return;
  instance_create(o_ql_cursor_object());
  ql_cursor_attach_image(0, assets_sprite_find("sp_ui_cursor"));
}

bool cursor_get_visible() {
  bool panning = false;
  with<o_gameplay_camera>(o_gameplay_camera_object(), [&panning](o_gameplay_camera& c) {
    if (static_cast<bool>(c.manual_panning)) panning = true;
    // True moves on to the next camera; false ends the loop at the first one being panned.
    return !panning;
  });
  if (panning) return false;
  return !static_cast<bool>(GAMEPAD_ACTIVE);
}

}  // namespace skirmada

#include "src/startup/registration_table.h"

#include "src/assets/assets.h"
#include "src/battle/o_gameplay.h"
#include "src/combat/o_buff_effect.h"
#include "src/files/o_async_copier.h"
#include "src/files/o_async_manager.h"
#include "src/graphics/o_gameplay_camera.h"
#include "src/graphics/o_ground_pop.h"
#include "src/graphics/o_shadows.h"
#include "src/input/actions/o_input.h"
#include "src/input/onscreen/o_generic_keyboard.h"
#include "src/input/onscreen/o_joystick.h"
#include "src/screens/o_confirmation_window.h"
#include "src/startup/o_room_goer.h"
#include "src/tools/o_async_manager_tester.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

void registration_table_run() {
  // Objects, parents before their children.
  o_async_manager_register();
  o_async_copier_register();
  o_room_goer_register();
  o_async_manager_tester_register();
  o_shadows_register();
  o_ground_pop_register();
  o_buff_effect_register();
  o_gameplay_register();
  // The UI framework's driver object and record types.
  trellaneframes_register();
  o_input_register();
  o_joystick_register();
  o_generic_keyboard_register();
  o_gameplay_camera_register();
  o_confirmation_window_register();
  // Then the assets: sprites, sounds and music, shaders, fonts and the rooms, which place the
  // objects above; the first room registered is the game's first room.
  assets_register_all();
}

}  // namespace skirmada

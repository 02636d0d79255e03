/*
 * Brings the shared globals to their starting values and starts the library subsystems in one
 * straight pass, without branching except for the platform. Later steps build on earlier ones: the
 * GUI centre needs the GUI size, and the platform controllers come after the input setup. o_init
 * runs it near the start of its create event and then replaces some of the results, such as the
 * seed and GRAVITY.
 */
#include "src/startup/init_qlory.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/surface.h"
#include "engine/input/mouse.h"
#include "engine/io/os.h"
#include "engine/world/game.h"
#include "src/assets/input_glyphs.h"
#include "src/audio/qlorypack_audio.h"
#include "src/audio/sonavel/sonavel_init.h"
#include "src/core/instances/asset_lookup.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/echo.h"
#include "src/core/log/tracelet.h"
#include "src/core/time/ql_delta_time.h"
#include "src/files/o_async_manager.h"
#include "src/graphics/resolution.h"
#include "src/graphics/set_depth_to_top.h"
#include "src/input/actions/input_handler.h"
#include "src/input/gamepad/gamepad_key_displays.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/keyboard/keyboard_layouts.h"
#include "src/platform/platform_checks.h"
#include "src/platform/platform_controllers.h"
#include "src/startup/os_info.h"
#include "src/text/languages.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

void init_qlory(const Value& players, const Value& game_name) {
  // 1
  const Value player_count = players.is_undefined() ? Value(1) : players;
  const Value name = game_name.is_undefined() ? Value("") : game_name;
  // 2-6: engine options; the start-up fixes the seed again later.
  randomize();
  surface_depth_disable(true);
  layer_force_draw_depth(true, 0);
  device_mouse_dbclick_enable(false);
  os_powersave_enable(false);
  // 7-9
  init_platform_checks();
  asset_lookup_init();
  OS_VERSION_STRING = Value(os_version_to_text());
  // 10-13
  SPLASH_SCREEN_SEEN = false;
  UI_SCALE = 1;
  SCREEN_ASPECT = Value::int64(0);
  GUIWIDTH = 3840;
  GUIHEIGHT = 2160;
  RESOLUTION_FORCE_WIDTH = 0;
  RESOLUTION_FORCE_HEIGHT = 0;
  // o_init divides these two for the widest GUI: 3840 * ((13/6) / (16/9)) = 4680. The height must
  // therefore never be zero.
  RESOLUTION_SAFE_WIDTH = 3840;
  RESOLUTION_SAFE_HEIGHT = 2160;
  IPHONEX_INSET = 0;
  IPHONEX_VOFFSET = 0;
  GRID_RATIO = 0.5;
  // With mode 1 and a forced width of 0, neither resize branch of the persistent controller's end
  // step runs until one of the two changes.
  SCREEN_MODE = Value::int64(1);
  ALWAYS_ON_TOP = ds_list_create();
  // Taken from the size set above, so the centre starts at (1920, 1080); a later change of
  // GUIWIDTH or GUIHEIGHT does not move it by itself.
  GUI_XCENTER = GUIWIDTH * 0.5;
  GUI_YCENTER = GUIHEIGHT * 0.5;
  // 14: the time base, at the game speed that the game's data sets.
  SECONDS_SINCE_UPDATE = 1;
  GAME_SECONDS_PASSED = 0;
  SLOMO_SECONDS_PASSED = 0;
  SLOMO_SECONDS = 1;
  SPD = 1;
  GRAVITY_PER_FRAME = 1;
  GRAVITY_POS_MODIFIER = 0;
  GRAVITY = 1400;
  // Uses the speed in force at this moment: at 60 frames per second, 1400 / 60 is about 23.33.
  GRAVITY_PER_FRAME_BASE = GRAVITY / Value(game_get_speed(gamespeed_fps));
  // 15-19
  init_qlorypack_audio();
  init_qlory_fonts();
  init_qlory_languages();
  init_inputs(player_count);
  init_gamepad();
  init_keyboard_layouts();
  setup_gamepad_key_displays();
  assets_input_glyphs_install();
  // 20-22: the platform controllers (at most one of each); the Steam controller says whether
  // Steam's input drives the gamepad.
  steam_using_gamepad_api = false;
  // The flag is cleared before the controller exists; clearing it afterwards would wipe the
  // controller's answer.
  if (on_steam(false)) instance_create_unique(o_steam_controller_object());
  google_spawn_controller();
  if (on_ios(false)) instance_create_unique(o_apple_controller_object());
  // 23-25
  SWITCH_MAINID = -1;
  SWITCH_CAN_USE_INTERNET = true;
  if (on_switch()) SWITCH_CAN_USE_INTERNET = false;
  XBOX_MAIN_ID = 0;
  XBOX_MAIN_PAD = -1;
  // The header declares these three without a value, so their empty containers first exist from
  // here on.
  XBOX_GAMERTAG_LOOKUP = struct_create();
  XBOX_PRIVILEGE_CHECK_RESULTS = struct_create();
  XBOX_PRIVILEGES_TO_CHECK = array_create(0);
  NO_PLATFORM_ACCOUNT = true;
  // 26-29
  instance_create(0, 0, o_async_manager_object());
  tracelet_init();
  sonavel_init();
  trellaneframes_init();
  // 30-31
  GAME_NAME = name;
  echo_heading("QloryPack Initialized");
}

}  // namespace skirmada

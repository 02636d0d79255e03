#pragma once
// The maker's common start-up, init_qlory: what the utility library and its sub-libraries need
// before the game builds its own content, and the globals it sets (the GUI size and centre are
// the display's, in src/graphics/resolution.h).

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value OS_VERSION_STRING = "";
inline engine::Value SPLASH_SCREEN_SEEN = false;
inline engine::Value UI_SCALE = 1;
inline engine::Value SCREEN_ASPECT = engine::Value::int64(0);
inline engine::Value RESOLUTION_FORCE_WIDTH = 0;
inline engine::Value RESOLUTION_FORCE_HEIGHT = 0;
inline engine::Value RESOLUTION_SAFE_WIDTH = 3840;
inline engine::Value RESOLUTION_SAFE_HEIGHT = 2160;
inline engine::Value IPHONEX_INSET = 0;
inline engine::Value IPHONEX_VOFFSET = 0;
inline engine::Value GRID_RATIO = 0.5;
// The window mode; 2 is the bordered window.
inline engine::Value SCREEN_MODE = engine::Value::int64(1);
inline engine::Value GRAVITY_POS_MODIFIER = 0;
inline engine::Value GRAVITY_PER_FRAME_BASE = 0;
inline engine::Value steam_using_gamepad_api = false;
inline engine::Value SWITCH_MAINID = -1;
inline engine::Value SWITCH_CAN_USE_INTERNET = true;
inline engine::Value XBOX_MAIN_ID = 0;
inline engine::Value XBOX_MAIN_PAD = -1;
inline engine::Value XBOX_GAMERTAG_LOOKUP;
inline engine::Value XBOX_PRIVILEGE_CHECK_RESULTS;
inline engine::Value XBOX_PRIVILEGES_TO_CHECK;
inline engine::Value NO_PLATFORM_ACCOUNT = true;
inline engine::Value GAME_NAME = "";

// The 31 steps of the common start-up, in their order: engine options, platform checks, the
// asset lookup, the OS text, the GUI, resolution and time-base globals, the older audio, fonts,
// languages, inputs, gamepads and keyboard layouts, the platform controllers, the file manager,
// the logger, the sound library and the UI framework, the game name and a heading. A missing
// player count is 1, a missing game name "".
void init_qlory(const engine::Value& players = engine::undefined,
                const engine::Value& game_name = engine::undefined);

}  // namespace skirmada

// The on-screen keyboard over the main menu of the program's real start-up, offscreen at the
// game's own sizing: typed with the mouse in its mouse presentation, then with a gamepad in its
// gamepad presentation (equal keys on one grid, the highlight, the button glyphs).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/onscreen/o_generic_keyboard.h"
#include "src/input/onscreen/o_generic_keyboard_key.h"
#include "src/text/ql_fonts.h"
#include "tests/ui/started_screen.h"

namespace {

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;

constexpr const char* kPictures = "skirmada_onscreen_keyboard";

class OnscreenKeyboardScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        t::started_screen_open(platform_, 1280, 720, t::started_screen_without_splash));
    t::exact_screen_end();
    resolution_set(1280, 820);
    ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 600));
    game_frames(40);
  }
  void TearDown() override { t::started_screen_close(); }
  static o_generic_keyboard_key* find(const std::string& code) {
    o_generic_keyboard_key* found = nullptr;
    with<o_generic_keyboard_key>(o_generic_keyboard_key_object(), [&](o_generic_keyboard_key& k) {
      if (string(k.mychar.at(0)) == code) found = &k;
    });
    return found;
  }
  static std::string highlighted() {
    std::string out;
    with<o_generic_keyboard_key>(o_generic_keyboard_key_object(), [&](o_generic_keyboard_key& k) {
      if (bool(k.highlighted)) out = string(k.mychar.at(0));
    });
    return out;
  }
  OffscreenPlatform platform_;
};

TEST_F(OnscreenKeyboardScreen, TypedWithTheMouseAndThenWithAGamepad) {
  const Value sets =
      array_of({array_of({"1234567890-~b", "qwertyuiop@", "~casdfghjkl.", "~szxcvbnm_~s", " ~d"}),
                array_of({"1234567890-~b", "QWERTYUIOP@", "~cASDFGHJKL.", "~sZXCVBNM_~s", " ~d"})});
  // As the sign-in screens open it: their key sets, height, GUIWIDTH - 100, their key sound,
  // the regular font, white labels, no shadow, aqua flash, no sprite, black keys at their
  // backdrop alpha, a crimson flash and no outline, at most 40 characters.
  const std::vector<Value> args = {sets,
                                   "",
                                   std::round(GUIHEIGHT * 0.45),
                                   GUIWIDTH - 100,
                                   undefined,
                                   FONT_REGULAR,
                                   16777215,
                                   0,
                                   16776960,
                                   -1,
                                   0,
                                   0.8,
                                   5574349,
                                   -1,
                                   40};
  spawn_generic_keyboard(Args(args.data(), args.size()));
  game_frames(10);  // clicks in its first tenth of a second are not taken
  for (const char* code : {"~s", "z", "x", "~b", "c", "v"}) {
    o_generic_keyboard_key* k = find(code);
    ASSERT_NE(k, nullptr) << code;
    input_inject_mouse_move_gui(0, k->x, k->y);
    game_frame();
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frames(2);
  }
  EXPECT_EQ(keyboard_string(), "Zcv");
  EXPECT_EQ(room(), room_get_index("rm_mainmenu"));
  game_frames(30);
  EXPECT_TRUE(t::started_screen_save(kPictures, "onscreen_keyboard_mouse.png"));

  // A pad joins and is woken by one press: the keyboard turns to its gamepad presentation.
  const double pad = input_inject_gamepad_connect("Xbox Controller");
  input_inject_gamepad_button(pad, gp_shoulderl, true);  // the d-pad alone wakes no pad
  game_frame();
  input_inject_gamepad_button(pad, gp_shoulderl, false);
  game_frames(30);
  ASSERT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  for (double button : {gp_padd, gp_padd, gp_padr}) {
    input_inject_gamepad_button(pad, button, true);
    game_frame();
    input_inject_gamepad_button(pad, button, false);
    game_frames(3);
  }
  const std::string at = highlighted();
  EXPECT_FALSE(at.empty());
  input_inject_gamepad_button(pad, gp_face1, true);
  game_frame();
  input_inject_gamepad_button(pad, gp_face1, false);
  game_frames(30);
  EXPECT_EQ(keyboard_string(), "Zcv" + at);
  EXPECT_EQ(find("q")->width, find("~c")->width);  // one key unit each
  EXPECT_TRUE(t::started_screen_save(kPictures, "onscreen_keyboard_gamepad.png"));
}

}  // namespace

// The developer tools' text prompts answered through the engine's drawn prompt, as in a window:
// F9's screenshot name on the main menu from the real start-up, typed (with a character of two
// bytes) and confirmed, or dismissed.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/io/dialog.h"
#include "engine/io/text_prompt.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/startup/game_globals.h"
#include "src/tools/auto_screenshotter.h"
#include "tests/graphics/exact_screen.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Frames drawn offscreen; once `windowed`, a windowed run as far as the dialogs can tell (the
// start-up runs headless before, at the fixed frame time).
class PromptWindowPlatform : public OffscreenPlatform {
 public:
  bool headless() const override { return !windowed; }
  bool windowed = false;
};

void push_typed(const char* text, SDL_Keycode last_key) {
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  SDL_strlcpy(t.text.text, text, sizeof t.text.text);
  ASSERT_EQ(SDL_PushEvent(&t), 1);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.state = SDL_PRESSED;
  k.key.keysym.sym = last_key;
  ASSERT_EQ(SDL_PushEvent(&k), 1);
}

class DrawnPromptF9 : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    dialog_set_answer_hook({});
    ASSERT_NO_FATAL_FAILURE(
        started_screen_open(platform_, 1280, 720, started_screen_without_splash));
    exact_screen_end();
    ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 300));
    game_frames(3);
    platform_.windowed = true;
    ASSERT_TRUE(text_prompt_available());
  }
  void TearDown() override {
    started_screen_close();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  static o_auto_screenshotter* run() {
    const Value i = instance_find(o_auto_screenshotter_object(), 0);
    return i == Value(noone) ? nullptr : instance_get<o_auto_screenshotter>(i);
  }
  static void press_f9() {
    DEVELOPER_MODE = true;
    input_inject_key_down(120);
    game_frame();
    input_inject_key_up(120);
  }
  PromptWindowPlatform platform_;
};

TEST_F(DrawnPromptF9, TheTypedNameStartsTheRun) {
  ASSERT_NO_FATAL_FAILURE(push_typed("menü", SDLK_RETURN));
  press_f9();
  ASSERT_NE(run(), nullptr);
  EXPECT_EQ(run()->screenshot_name, Value("menü"));
  EXPECT_EQ(AUTO_SCREENSHOTTING, Value(true));
}

TEST_F(DrawnPromptF9, EscapeEndsTheRunBeforeItsFirstStep) {
  ASSERT_NO_FATAL_FAILURE(push_typed("menu", SDLK_ESCAPE));
  press_f9();
  EXPECT_EQ(run(), nullptr);
  EXPECT_EQ(AUTO_SCREENSHOTTING, Value(false));
}

}  // namespace

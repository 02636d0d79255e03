// The checkbox after the program's real start-up, headless, drawn offscreen and worked by
// injected mouse and gamepad events as a player would: each press of its button flips
// the state it draws and reports it, and one that follows an outside value snaps back to it.
// A picture of the screen is saved as a PNG file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/input/gamepad/gamepads.h"
#include "src/ui/formats/trellane_format_checkbox.h"
#include "src/ui/interface/tl_lookup.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class CheckboxScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
    ASSERT_TRUE(studio_splash_room_emptied());
    random_set_seed(5);
  }
  void TearDown() override { started_screen_close(); }
  // A checkbox at (x, y) that logs each reported state under its id.
  void checkbox(const char* id, double x, double y,
                std::vector<std::pair<const char*, Value>> more) {
    Value format = def({{"type", "checkbox"},
                        {"scale", pair(2, 2)},
                        {"on_change", fn([this, id](const Value&, Args a) {
                           log.push_back(std::string(id) + ":" + string(arg(a, 0)));
                           return Value();
                         })}});
    for (auto& [k, v] : more) format.set(k, v);
    tl_parse(
        def({{"id", id}, {"size", pair(64, 64)}, {"position", pair(x, y)}, {"format", format}}));
  }
  TrellaneCheckboxProperties& props(const char* id) {
    return *struct_cast<TrellaneCheckboxProperties>(tl_frame(id)->properties);
  }
  const TrellaneBox& edge(const Value& id) { return box(tl_frame(id)->edge); }
  void hover(const Value& id) {
    input_inject_mouse_move_gui(0, num(edge(id).xcenter), num(edge(id).ycenter));
    game_frames(2);
  }
  void click(const Value& id) {
    hover(id);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frames(3);
  }
  static bool save(const std::string& name) {
    return started_screen_save("skirmada_ui_checkbox_screen", name);
  }
  OffscreenPlatform platform_;
  std::vector<std::string> log;
};

TEST_F(CheckboxScreen, PressesFlipTheStateFromMouseAndPad) {
  checkbox("plain", 400, 300, {});
  checkbox("on", 600, 300, {{"checked", 1}});
  game_frames(3);
  EXPECT_EQ(props("on").checked, Value(1));  // kept as given
  EXPECT_TRUE(save("checkboxes_before.png"));
  click("plain");
  EXPECT_EQ(props("plain").checked, Value(true));
  click("on");
  EXPECT_EQ(props("on").checked, Value(false));
  EXPECT_EQ(log, std::vector<std::string>({"plain:true", "on:false"}));
  game_frames(2);
  EXPECT_TRUE(save("checkboxes_after.png"));
  // A pad's face button presses the checkbox under the pad's cursor: one of the two flips and
  // reports the state it now draws.
  const double pad = input_inject_gamepad_connect("Xbox Controller");
  input_inject_gamepad_button(pad, gp_shoulderl, true);  // its first press makes it the player's
  game_frame();
  input_inject_gamepad_button(pad, gp_shoulderl, false);
  game_frames(3);
  input_inject_gamepad_button(pad, gp_face1, true);
  game_frame();
  input_inject_gamepad_button(pad, gp_face1, false);
  game_frames(3);
  ASSERT_EQ(log.size(), 3u);
  const bool plain_flipped = props("plain").checked == Value(false);
  const bool on_flipped = props("on").checked == Value(true);
  EXPECT_NE(plain_flipped, on_flipped);
  EXPECT_EQ(log.back(), plain_flipped ? "plain:false" : "on:true");
  EXPECT_TRUE(save("checkboxes_pad.png"));
}

TEST_F(CheckboxScreen, AnOutsideValueWinsBackAfterAPress) {
  checkbox("held", 400, 300,
           {{"value_update", fn([](const Value&, Args) { return Value(true); })}});
  game_frames(2);
  EXPECT_EQ(props("held").checked, Value(true));
  hover("held");
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  // The toggle reports false; the next step reads the outside value again.
  game_frames(3);
  EXPECT_EQ(log, std::vector<std::string>({"held:false"}));
  EXPECT_EQ(props("held").checked, Value(true));
}

}  // namespace

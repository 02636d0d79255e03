// The object-based toasts after the program's real start-up, headless: their stack slots as
// toasts come, repeat and expire, the replacement by icon and text, the pop-in, the fit of a long
// text, a missing icon, and the lifetime with its fade.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/text.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/graphics/iphonex_insets.h"
#include "src/graphics/resolution.h"
#include "src/settings/settings_reset.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/ql_infostream.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class QlToast : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_)); }
  void TearDown() override {
    instance_destroy(o_ql_infostream_object());
    started_screen_close();
  }
  // The toasts by text, in the engine's instance order.
  static std::vector<o_ql_infostream*> toasts() {
    std::vector<o_ql_infostream*> out;
    with<o_ql_infostream>(o_ql_infostream_object(),
                          [&out](o_ql_infostream& t) { out.push_back(&t); });
    return out;
  }
  static o_ql_infostream* find(const std::string& text) {
    for (o_ql_infostream* t : toasts()) {
      if (t->text == Value(text)) return t;
    }
    return nullptr;
  }
  // "A0 B1": each text with its slot, lowest slot first.
  static std::string slots() {
    std::vector<std::pair<double, std::string>> s;
    for (o_ql_infostream* t : toasts()) s.emplace_back(real(t->priority), string(t->text));
    std::sort(s.begin(), s.end());
    std::string out;
    for (const auto& [p, text] : s) out += (out.empty() ? "" : " ") + text + std::to_string(int(p));
    return out;
  }
  OffscreenPlatform platform_;
};

TEST_F(QlToast, NewToastsTakeTheLowestSlotAndRepeatsAndExpiriesMoveOnlyWhatTheyShould) {
  spawn_ql_infostream("A");
  spawn_ql_infostream("B");
  spawn_ql_infostream("C");
  EXPECT_EQ(slots(), "C0 B1 A2");
  // B again: the old B goes, only the toasts below it move up.
  spawn_ql_infostream("B");
  EXPECT_EQ(slots(), "B0 C1 A2");
  // The lowest expires: the others keep their slots, and the next toast pushes every toast up.
  find("B")->lifetime = 0.01;
  game_frames(2);
  EXPECT_EQ(slots(), "C1 A2");
  spawn_ql_infostream("D");
  EXPECT_EQ(slots(), "D0 C2 A3");
  // Without replacement, equal toasts stack.
  instance_destroy(o_ql_infostream_object());
  spawn_ql_infostream("E", undefined, undefined, undefined, false, false);
  spawn_ql_infostream("E", undefined, undefined, undefined, false, false);
  EXPECT_EQ(slots(), "E0 E1");
}

TEST_F(QlToast, ARepeatedTextComesBackWithAFullLifeAndAFreshPopIn) {
  spawn_ql_infostream("Saved.");
  game_frames(60);
  const double older = real(find("Saved.")->lifetime);
  EXPECT_LT(older, 2.1);
  EXPECT_GT(real(find("Saved.")->ease_timer), 0.69);
  spawn_ql_infostream("Saved.", 255);
  ASSERT_EQ(toasts().size(), 1u);
  o_ql_infostream& t = *find("Saved.");
  EXPECT_EQ(t.lifetime, Value(3));
  EXPECT_EQ(t.ease_timer, Value(0));
  EXPECT_EQ(t.priority, Value(0));
  EXPECT_EQ(t.text_color, Value(255));
  // The create values and the ones the spawn sets.
  EXPECT_EQ(t.icon_sprite, Value(-1));
  EXPECT_EQ(t.text_scale, Value(0.8));
  EXPECT_NEAR(real(t.ydraw_base), GUIHEIGHT * 0.7, 1e-9);
  EXPECT_EQ(t.ydraw, t.ydraw_base);
  font_set(FONT_REGULAR);
  EXPECT_NEAR(real(t.height), string_height("W") * 0.8 + 10, 1e-9);
  EXPECT_TRUE(t.display_font == FONT_REGULAR);
}

TEST_F(QlToast, TheSameIconReplacesUnlessTurnedOffAndNoIconReplacesNothing) {
  const Value icon = asset_get_index("sp_lock_icon");
  struct Case {
    Value icon, replace_icon;
    std::string left;
  } cases[] = {{icon, undefined, "two0"},
               {icon, false, "two0 one1"},
               {-1, undefined, "two0 one1"},
               {-1, true, "two0 one1"}};
  for (const Case& c : cases) {
    instance_destroy(o_ql_infostream_object());
    spawn_ql_infostream("one", undefined, c.icon);
    spawn_ql_infostream("two", undefined, c.icon, undefined, c.replace_icon);
    EXPECT_EQ(slots(), c.left) << real(c.icon) << " " << string(c.replace_icon);
  }
}

TEST_F(QlToast, TheToastPopsInSlidesToItsSlotAndFitsALongTextBetweenTheInsets) {
  spawn_ql_infostream("old");
  spawn_ql_infostream("Hi");
  o_ql_infostream& hi = *find("Hi");
  o_ql_infostream& old = *find("old");
  game_frames(1);
  // At the start of the pop-in the toast is smaller than it ends.
  const double early = real(hi.width);
  game_frames(60);
  font_set(FONT_REGULAR);
  const double left = gui_left_mod();
  EXPECT_NEAR(real(hi.width), left + string_width("Hi") * 0.8 + 20 + 50, 1);
  EXPECT_LT(early, real(hi.width));
  // The older toast has slid one toast height up.
  EXPECT_NEAR(real(old.ydraw), real(old.ydraw_base) - real(old.height), 0.5);
  EXPECT_NEAR(real(hi.ydraw), real(hi.ydraw_base), 1e-6);
  // A text wider than the screen is shrunk so that it and the paddings fit.
  std::string wide;
  while (string_width(wide) * 0.8 < GUIWIDTH * 2) wide += "Much too long a notice. ";
  spawn_ql_infostream(wide);
  game_frames(60);
  const double m = GUIWIDTH - 2 * real(IPHONEX_INSET) - 30;
  EXPECT_NEAR(real(find(wide)->width), left + m + 20 + 50, 1);
  // A sprite that does not exist counts as no icon: no extra width.
  spawn_ql_infostream("Hi", undefined, 987654);
  game_frames(60);
  EXPECT_NEAR(real(find("Hi")->width), left + string_width("Hi") * 0.8 + 20 + 50, 1);
  // A real icon adds a toast height and a padding.
  spawn_ql_infostream("Hi", undefined, asset_get_index("sp_lock_icon"));
  game_frames(60);
  EXPECT_NEAR(real(find("Hi")->width),
              left + string_width("Hi") * 0.8 + 20 + 50 + real(find("Hi")->height) + 10, 1);
}

TEST_F(QlToast, AToastLivesThreeSecondsAndDrawsAboveTheRest) {
  // The notice of a settings reset, as the settings screen shows it.
  const Value settings = room_get_index("rm_settings");
  room_goto(settings);
  ASSERT_TRUE(game_run_until([settings] { return room() == settings; }, 5));
  game_frames(30);
  settings_reset_all(true);
  ASSERT_EQ(toasts().size(), 1u);
  o_ql_infostream& t = *toasts()[0];
  EXPECT_LE(t.depth, -500);
  game_frames(45);
  ASSERT_TRUE(started_screen_save("skirmada_ql_toast", "settings_reset.png"));
  game_frames(120);  // 2.75 s
  ASSERT_EQ(toasts().size(), 1u);
  EXPECT_NEAR(real(t.lifetime), 0.25, 0.05);
  game_frames(20);
  EXPECT_TRUE(toasts().empty());
  // Three seconds at sixty draws a second: the 180th draw after the spawn is its last.
  spawn_ql_infostream("Brief");
  game_frames(179);
  ASSERT_EQ(toasts().size(), 1u);
  game_frame();
  EXPECT_TRUE(toasts().empty());
}

}  // namespace

// Toasts after the program's real start-up, headless: the column's place, the three seconds of
// each toast and its fade, the replacement of equal texts, the column's end with its last toast,
// the shadow's darkening and the online-service message colours.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/graphics/resolution.h"
#include "src/online/tandry_connectivity.h"
#include "src/settings/skd_settings.h"
#include "src/startup/init_qlory.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/ui_kit/skd_infostream.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class Infostream : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
    POPUP_ANIMATIONS_ENABLED = true;
  }
  void TearDown() override {
    POPUP_ANIMATIONS_ENABLED = true;
    started_screen_close();
  }
  // Runs frames for the seconds of UI clock.
  static void run_seconds(double seconds) { game_frames(static_cast<int>(seconds * 60 + 0.5)); }
  static std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const Toast& t : toasts_shown()) out.push_back(t.text);
    return out;
  }
  static Value toast(int i) { return tl_get_cells("infostream_container").at(i); }
  static double alpha_of(int i) {
    const Value t = toast(i);
    const Value label = t["cells"].at(static_cast<int64_t>(array_length(t["cells"])) - 1);
    return real(method_call(label["renderers"].at(0)["alpha"], Args(&label, 1)));
  }
  OffscreenPlatform platform_;
};

TEST_F(Infostream, AToastLastsThreeSecondsFadingOverTheLastAndTheColumnGoesWithTheLast) {
  int changes = 0;
  tl_parse(def({{"id", "listener"},
                {"size", 1},
                {"callbacks", arr({def({{"event", "wj_infostream_change"},
                                        {"persistent", true},
                                        {"callback", fn([&](const Value&, Args) {
                                           ++changes;
                                           return Value();
                                         })}})})}}));
  skd_infostream_spawn("Hello");
  ASSERT_TRUE(tl_exists("infostream_container"));
  const Trellane& column = *tl_frame("infostream_container");
  EXPECT_EQ(column.position.at(0), Value(0));
  EXPECT_NEAR(real(column.position.at(1)), GUIHEIGHT * 0.7, 1e-6);
  ASSERT_EQ(texts(), (std::vector<std::string>{"Hello"}));
  EXPECT_FALSE(toasts_shown()[0].has_icon);
  EXPECT_EQ(toasts_shown()[0].color, Value(16777215));
  EXPECT_EQ(array_length(tl_tag_search("infostream")), 1);
  run_seconds(1.5);
  EXPECT_GE(alpha_of(0), 1.0);  // fully opaque while more than a second is left
  run_seconds(1.0);
  EXPECT_NEAR(alpha_of(0), 0.5, 0.05);
  EXPECT_EQ(changes, 0);
  run_seconds(0.6);
  EXPECT_TRUE(texts().empty());
  EXPECT_FALSE(tl_exists("infostream_container"));
  EXPECT_EQ(changes, 1);
  // The next toast builds the column again at 70 % of the height of that moment.
  const double height = GUIHEIGHT;
  GUIHEIGHT = 1000;
  skd_infostream_spawn("Again", 13887992, asset_get_index("sp_ui_merchant_portrait"));
  EXPECT_NEAR(real(tl_frame("infostream_container")->position.at(1)), 700, 1e-6);
  GUIHEIGHT = height;
  EXPECT_TRUE(toasts_shown()[0].has_icon);
  EXPECT_EQ(toasts_shown()[0].color, Value(13887992));
}

// The confirmation dialog takes the screen over while the last toast runs out: the column goes
// with it all the same, and the next toast after the dialog opens one at the height of then.
TEST_F(Infostream, TheColumnGoesWithItsLastToastUnderADialog) {
  spawn_skd_confirmation("Header", "Body", undefined, array_of({}));
  ASSERT_TRUE(skd_confirmation_exists());
  skd_infostream_spawn("Under the dialog");
  ASSERT_TRUE(tl_exists("infostream_container"));
  run_seconds(3.1);
  EXPECT_TRUE(texts().empty());
  EXPECT_FALSE(tl_exists("infostream_container"));
  skd_confirmation_dismiss();
  game_frames(2);
  const double height = GUIHEIGHT;
  GUIHEIGHT = 1000;
  skd_infostream_spawn("After the dialog");
  EXPECT_NEAR(real(tl_frame("infostream_container")->position.at(1)), 700, 1e-6);
  GUIHEIGHT = height;
}

TEST_F(Infostream, AToastGoesInTheFrameItsThreeSecondsRunOut) {
  // Three seconds at sixty frames a second: the 180th frame after the spawn ends it.
  skd_infostream_spawn("Brief");
  game_frames(179);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Brief"}));
  game_frame();
  EXPECT_TRUE(texts().empty());
  EXPECT_FALSE(tl_exists("infostream_container"));
}

TEST_F(Infostream, AnEqualTextMovesToTheBottomWithAFreshTimerButCaseAndReplaceCount) {
  skd_infostream_spawn("Same");
  skd_infostream_spawn("Other");
  run_seconds(2);
  skd_infostream_spawn("Same", 255);  // another colour still replaces
  EXPECT_EQ(texts(), (std::vector<std::string>{"Other", "Same"}));
  EXPECT_NEAR(real(toast(1)["properties"]["timer"]), 3, 1e-9);
  EXPECT_EQ(toasts_shown()[1].color, Value(255));
  skd_infostream_spawn("same");
  skd_infostream_spawn("same", undefined, undefined, false);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Other", "Same", "same", "same"}));
  // The newest stands lowest, the column bottom-aligned, 10 apart.
  game_frame();
  const TrellaneBox& last = box(tl_frame(toast(3)["id"])->edge);
  const TrellaneBox& before = box(tl_frame(toast(2)["id"])->edge);
  EXPECT_NEAR(real(last.top) - real(before.bottom), 10, 1.5);
  // Replacing the only toast keeps the column for the new one.
  run_seconds(3.1);
  skd_infostream_spawn("Solo");
  skd_infostream_spawn("Solo");
  EXPECT_TRUE(tl_exists("infostream_container"));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Solo"}));
}

TEST_F(Infostream, WithoutAnimationsAToastShowsAtFullSizeAtOnce) {
  for (const bool animate : {true, false}) {
    POPUP_ANIMATIONS_ENABLED = animate;
    toasts_clear();
    skd_infostream_spawn("Pop");
    const Value animators = toast(0)["visual"]["animators"];
    EXPECT_EQ(static_cast<bool>(animators.at(0)["playing"]), animate);
  }
}

TEST_F(Infostream, TheShadowDarkensFromTheLeftEdgeAndWeakensWithTheTimer) {
  skd_infostream_spawn("Shade");
  game_frames(40);  // past the pop-in
  const Value t = toast(0);
  const TrellaneBox& e = box(tl_frame(t["id"])->visual["edge"]);
  const int y = static_cast<int>(real(e.ycenter));
  const auto shade_at = [&](double timer, double x) {
    struct_set(t["properties"], "timer", timer);
    draw_clear(c_white);
    method_call(tl_frame(t["id"])->renderers.at(0)["draw"], Args(&t, 1));
    return static_cast<int>(gui_pixel(x, y) & 0xFF);
  };
  EXPECT_LE(shade_at(2, 0), 3);                     // black at the screen's edge
  EXPECT_NEAR(shade_at(0.5, 0), 127, 4);            // half dark in the last second
  EXPECT_GE(shade_at(2, real(e.right) + 99), 240);  // nothing past 100 beyond the toast
}

// Each toast stands on the screen from its left edge, its text the padding in: the notice of a
// lost connection to the online service, as the connection recovery shows it, and toasts with
// and without an icon.
TEST_F(Infostream, ToastsStandOnTheScreenFromItsLeftEdge) {
  struct Case {
    const char* what;
    std::function<void()> show;
  };
  const Case cases[] = {
      {"lost connection", [] { tandry_spawn_connection_recovery(); }},
      {"plain", [] { skd_infostream_spawn("Saved."); }},
      {"with an icon",
       [] { skd_infostream_spawn("Relic!", c_white, asset_get_index("sp_relic_blowgun")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    toasts_clear();
    c.show();
    game_frames(60);  // past the pop-in
    ASSERT_EQ(toasts_shown().size(), 1u);
    const Trellane& t = *tl_frame(toast(0)["id"]);
    for (const Value& edge : {t.edge, t.visual["edge"]}) EXPECT_NEAR(real(box(edge).left), 0, 1e-6);
    const Value first = t.cells.at(0);
    EXPECT_NEAR(real(box(tl_frame(first["id"])->edge).left), 30 + real(IPHONEX_INSET), 1e-6);
  }
  EXPECT_EQ(toasts_shown()[0].text, "Relic!");
  instance_destroy(o_tandry_connection_recovery_object());
}

TEST_F(Infostream, OnlineServiceMessagesAreColouredByStatus) {
  struct Case {
    Value status;
    double colour;
  } cases[] = {{undefined, 6946617}, {1, 6946617},  {-1, 3229183},
               {-5, 3229183},        {0, 16777215}, {2, 16777215}};
  for (const Case& c : cases) {
    toasts_clear();
    tandry_show_message("Signed in", c.status);
    ASSERT_EQ(toasts_shown().size(), 1u);
    EXPECT_EQ(toasts_shown()[0].color, Value(c.colour)) << string(c.status);
  }
}

}  // namespace

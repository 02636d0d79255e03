// The kill feed: newest row on top, each row's fade and lifetime on the UI clock, its colours by
// the victim's side and the interface mode, rows pushed below the screen, and the settings that
// switch it off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/animal.h"
#include "src/combat/combat_ui.h"
#include "src/combat/combatant_lookup.h"
#include "src/core/instances/asset_lookup.h"
#include "src/graphics/resolution.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude.h"
#include "tests/zuvov/zuvov_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class KillFeed : public skirmada::testing::ZuvovTest {
 protected:
  void SetUp() override {
    ZuvovTest::SetUp();
    asset_lookup_init();
    instance_create_depth(0, 0, 0, o_trellaneframes_object());
    dude_type("kf_dude");
    enemy_type("kf_enemy");
    dude_ = Value(struct_new<Dude>(Value("kf_dude")));
    enemy_ = Value(struct_new<Animal>(Value("kf_enemy")));
  }
  void TearDown() override {
    tl_destroy("kill_feed");
    KILL_FEED_ENABLED = true;
    COMBAT_UI_VISIBLE = true;
    DARK_UI_MODE = false;
    ZuvovTest::TearDown();
  }
  static Value rows() { return tl_get_cells("kill_feed"); }
  static Value row(int i) { return rows().at(i); }
  static double alpha_of(const Value& renderer, const Value& frame) {
    return method_call(renderer["alpha"], Args(&frame, 1)).number();
  }
  static double ui_seconds() { return TRELLANEFRAMES->total_seconds.number(); }
  // Runs frames until the UI clock has moved on by the seconds.
  static void run_ui_seconds(double seconds) {
    const double until = ui_seconds() + seconds - 1e-9;
    for (int i = 0; i < 1000 && ui_seconds() < until; ++i) game_frames(1);
  }
  Value dude_, enemy_;
};

TEST_F(KillFeed, TheNewerKillIsOnTopAndEachRowFadesAndGoesOnItsOwnClock) {
  EXPECT_FALSE(tl_exists("kill_feed"));
  kill_feed_show(dude_, enemy_);
  ASSERT_TRUE(tl_exists("kill_feed"));
  const Value first = row(0);
  run_ui_seconds(0.5);
  kill_feed_show(enemy_, dude_);
  ASSERT_EQ(array_length(rows()), 2);
  const Value second = row(0);
  EXPECT_EQ(row(1)["id"], first["id"]);
  // The container stands at three quarters of the GUI, 40 pixels in from the left.
  const Trellane* feed = tl_frame("kill_feed");
  EXPECT_EQ(feed->position.at(1), Value(GUIHEIGHT * 0.75));
  // Each row holds the killer's icon, ">>" and the victim's icon.
  const Value cells = tl_get_cells(second["id"]);
  ASSERT_EQ(array_length(cells), 3);
  EXPECT_EQ(cells.at(0)["renderers"].at(0)["sprite"], combatant_get_icon(enemy_));
  EXPECT_EQ(cells.at(1)["renderers"].at(0)["text"], Value(">>"));
  EXPECT_EQ(cells.at(2)["renderers"].at(0)["sprite"], combatant_get_icon(dude_));

  // At 1.35 s of age the first row is half faded, its cells with it; the second is opaque.
  run_ui_seconds(0.85);
  const Value props = first["properties"];
  EXPECT_NEAR(props["lifetime"].number(), 0.15, 0.02);
  EXPECT_NEAR(props["alpha"].number(), 0.5, 0.07);
  EXPECT_DOUBLE_EQ(alpha_of(first["renderers"].at(0), first), props["alpha"].number());
  const Value first_cells = tl_get_cells(first["id"]);
  for (const Value& cell : std::vector<Value>(array_items(first_cells))) {
    EXPECT_DOUBLE_EQ(alpha_of(cell["renderers"].at(0), cell), props["alpha"].number());
  }
  EXPECT_EQ(second["properties"]["alpha"], Value(1));
  // At 1.5 s it goes; the second row stays until its own 1.5 s, and the feed goes with it.
  run_ui_seconds(0.2);
  ASSERT_EQ(array_length(rows()), 1);
  EXPECT_EQ(row(0)["id"], second["id"]);
  run_ui_seconds(0.5);
  EXPECT_FALSE(tl_exists("kill_feed"));
  // The next kill makes a new feed.
  kill_feed_show(dude_, enemy_);
  EXPECT_TRUE(tl_exists("kill_feed"));
}

TEST_F(KillFeed, TheRowColoursTellTheFallenSideAndTheInterfaceMode) {
  struct Case {
    bool enemy_fell;
    bool dark;
    double background, arrow;
  };
  const Case cases[] = {
      {false, true, 1513239, 4276545},  // #171717, #414141
      {false, false, 458873, 2883781},  // #790007, #C5002C
      {true, true, 3968398, 5356734},   // #BEBC51 at three quarters, #BEBC51
      {true, false, 3968398, 5356734},
  };
  for (const Case& c : cases) {
    DARK_UI_MODE = c.dark;
    kill_feed_show(c.enemy_fell ? dude_ : enemy_, c.enemy_fell ? enemy_ : dude_);
    const Value r = row(0);
    EXPECT_EQ(r["renderers"].at(0)["color"].at(0), Value(c.background)) << c.enemy_fell << c.dark;
    EXPECT_EQ(tl_get_cells(r["id"]).at(1)["renderers"].at(0)["color"], Value(c.arrow))
        << c.enemy_fell << c.dark;
  }
  // A change of mode leaves the rows already shown as they were.
  DARK_UI_MODE = true;
  EXPECT_EQ(row(1)["renderers"].at(0)["color"].at(0), Value(3968398));
}

TEST_F(KillFeed, RowsPushedBelowTheScreenGoAtTheirNextStepTheOthersStay) {
  // Rows of 90 pixels with gaps of 10 from three quarters of the GUI: six fit on the screen.
  for (int i = 0; i < 9; ++i) kill_feed_show(dude_, enemy_);
  ASSERT_EQ(array_length(rows()), 9);
  game_frames(3);
  const Value left = rows();
  EXPECT_EQ(array_length(left), 6);
  for (const Value& r : std::vector<Value>(array_items(left))) {
    const Trellane* f = struct_cast<Trellane>(r);
    EXPECT_LE(struct_get(f->edge, "top").number(), GUIHEIGHT);
    EXPECT_GT(r["properties"]["lifetime"].number(), 1.4);
  }
}

TEST_F(KillFeed, TheSettingsThatHideItKeepTheFeedFromEverBeingMade) {
  KILL_FEED_ENABLED = false;
  kill_feed_show(dude_, enemy_);
  EXPECT_FALSE(tl_exists("kill_feed"));
  KILL_FEED_ENABLED = true;
  COMBAT_UI_VISIBLE = false;
  kill_feed_show(dude_, enemy_);
  EXPECT_FALSE(tl_exists("kill_feed"));
}

}  // namespace

// Where a reward panel stands, after the program's real start-up, headless, in the game's own
// sizing (a GUI of 3840 x 2160): a panel with two dude pictures and a filler that sets its height,
// under a status row at the top, kept in view from its step as the round's reward panels are.
// Centred where that leaves the row in view, else below the row; the pictures give up what the
// room below the row lacks, down to half their height, and take it back when the room comes
// back; a panel too tall even then keeps its bottom on the screen.

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/graphics/resolution.h"
#include "src/screens/reward_panel_placement.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

constexpr double kPicture = 2160 * 0.3;  // a dude picture's height as built
constexpr double kRowBottom = 160;       // the status row's bottom edge

const TrellaneBox& edge(const char* id) { return *struct_cast<TrellaneBox>(tl_frame(id)->edge); }

class RewardPanelPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
    exact_screen_end();
    resolution_set();
    ASSERT_EQ(GUIHEIGHT, 2160);
    tl_parse(struct_create({{"id", "round_number_frame"},
                            {"position", array_of({3500, kRowBottom / 2})},
                            {"size", array_of({400, kRowBottom})}}));
    const auto picture = [] {
      return struct_create({{"name", "Dude Sprite"}, {"size", array_of({300, kPicture})}});
    };
    tl_parse(struct_create(
        {{"id", "test_reward_panel"},
         {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
         {"size", array_of({-1, -1})},
         {"cells_type", "column"},
         {"on_step", function_value([](const Value&, Args) {
            reward_panel_keep_in_view("test_reward_panel");
            return Value();
          })},
         {"cells",
          array_of({struct_create({{"id", "test_reward_filler"}, {"size", array_of({600, 200})}}),
                    struct_create({{"size", array_of({-1, -1})},
                                   {"cells", array_of({picture(), picture()})}})})}}));
  }
  void TearDown() override { started_screen_close(); }

  // The panel's filler at the height, then time for the panel to settle.
  static void filler(double height) {
    tl_set_height("test_reward_filler", height);
    game_frames(6);
  }
  static double picture_height() {
    const Value row = tl_get_cells("test_reward_panel").at(1);
    double h = -1;
    for (const Value& p : array_items(tl_get_cells(row["id"]))) {
      const double ph = struct_cast<TrellaneBox>(tl_frame(p["id"])->edge)->height.number();
      if (h >= 0) {
        EXPECT_EQ(ph, h) << "the pictures differ";
      }
      h = ph;
    }
    return h;
  }
  OffscreenPlatform platform_;
};

TEST_F(RewardPanelPlacement, ThePanelKeepsTheRowInViewAndItsButtonsOnTheScreen) {
  struct Case {
    const char* what;
    double filler;
    double picture;  // the pictures' height once settled
    bool centred;    // on the screen, else its top edge at top
    double top;
  };
  const Case cases[] = {
      {"a short panel, centred", 200, kPicture, true, 0},
      {"one that would reach the row, below it", 1250, kPicture, false, kRowBottom + 20},
      {"one too tall below the row: smaller pictures", 1500, kPicture - 188, false,
       kRowBottom + 20},
      {"the room back: the pictures whole again, centred", 300, kPicture, true, 0},
      {"too tall even with half pictures: its bottom on the screen", 2000, kPicture / 2, false,
       2160 - 20 - (2000 + kPicture / 2)},
      {"short again", 200, kPicture, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    filler(c.filler);
    EXPECT_EQ(picture_height(), c.picture);
    const TrellaneBox& panel = edge("test_reward_panel");
    EXPECT_EQ(panel.height.number(), c.filler + c.picture);
    EXPECT_NEAR(panel.xcenter.number(), GUI_XCENTER, 0.5);
    if (c.centred) {
      EXPECT_NEAR(panel.ycenter.number(), GUI_YCENTER, 0.5);
    } else {
      EXPECT_NEAR(panel.top.number(), c.top, 0.5);
    }
    EXPECT_LE(panel.bottom.number(), GUIHEIGHT);
  }
}

}  // namespace

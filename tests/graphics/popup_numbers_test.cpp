// Popup numbers: a UI frame that glides 30 GUI pixels up (or down) with an ease-out over 0.7 s
// of the UI clock, fades over its last quarter and removes itself; with a dot cell or without.

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/easing_sf.h"
#include "src/graphics/popup_text_spawn.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tags.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Spawns popups, steps the game frame by frame and compares the moving frame with the expected
// easing and fade. The fixture adds the UI frames and a started room to the shared UI fixture.
// Both tests find their popup by its tag: the first follows it until it removes itself, the second
// samples a downward one after ten frames.
class PopupNumbers : public skirmada::testing::TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    trellaneframes_init();
    game_start(room_register("rm_popup_numbers_test", 640, 480));
  }
  void TearDown() override {
    TrellaneTest::TearDown();
    engine_reset();
  }
  // Undefined for no match and also for two or more, so a defined id means exactly one popup
  // stands.
  static Value only_popup() {
    const Value found = tl_tag_search("popup_number");
    return array_length(found) == 1 ? found.at(0) : Value();
  }
};

TEST_F(PopupNumbers, GlidesUpFadesAndGoesAfterSevenTenths) {
  popup_text_spawn(500, 400, 42, 255);
  const Value id = only_popup();
  ASSERT_FALSE(id.is_undefined());
  Trellane* f = tl_frame(id);
  EXPECT_EQ(f->name, Value("Popup Number"));
  EXPECT_EQ(array_length(f->cells), 1);  // no dot
  const Value props = f->properties;
  EXPECT_EQ(props["end_y"], Value(370));
  int frames = 0;
  double last_y = 400;
  // The cap of 120 ends the loop for a popup that never goes; the frame count below then fails.
  while (!only_popup().is_undefined() && frames < 120) {
    game_frames(1);
    ++frames;
    if (only_popup().is_undefined()) break;
    const double t = real(props["timer"]) / 0.7;
    const double y = real(tl_frame(id)->position.at(1));
    EXPECT_DOUBLE_EQ(y, ease_out_cubic_sf(400, 370, t));
    EXPECT_LE(y, last_y);
    last_y = y;
    // Not clamped: t = 0.5 gives 2, t = 0.75 gives 1 and t = 0.9 gives 0.4.
    EXPECT_NEAR(real(props["alpha"]), 4 * (1 - t), 1e-9);
    if (t < 0.75) {
      EXPECT_GT(real(props["alpha"]), 1 - 1e-9);
    }
  }
  // 0.7 s of a sixtieth each: 42 frames.
  EXPECT_NEAR(frames, 42, 1);
  EXPECT_LT(last_y, 372);
}

TEST_F(PopupNumbers, DownwardWithADot) {
  popup_text_spawn(500, 400, "x2", 65280, 2, true, true);
  const Value id = only_popup();
  ASSERT_FALSE(id.is_undefined());
  Trellane* f = tl_frame(id);
  // 400 + 30, where the upward popup ends at 400 - 30.
  EXPECT_EQ(f->properties["end_y"], Value(430));
  EXPECT_EQ(array_length(f->cells), 2);
  EXPECT_EQ(f->cells_gap, Value(10));
  game_frames(10);
  EXPECT_GT(real(tl_frame(id)->position.at(1)), 400);
}

}  // namespace

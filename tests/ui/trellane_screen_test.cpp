// A whole screen through the driver, drawn offscreen: layout on registration, a resize laid out
// and drawn in the same frame, an event reaching the frames, and destruction.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/ds.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/io/debug.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "tests/ui/trellane_fixture.h"
#include "tests/ui/trellane_test_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;
namespace fs = std::filesystem;

namespace {

class TrellaneScreen : public TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    engine::detail::display_reset();
    engine::detail::surfaces_reset();
    engine::detail::draw_state_reset();
    ASSERT_TRUE(platform_.open(800, 600));
    game_set_platform(&platform_);
    display_set_gui_size(800, 600);
    GUIWIDTH = 800;
    GUIHEIGHT = 600;
    const Value room = room_register("rm_ui_screen", 800, 600);
    game_set_speed(60, gamespeed_fps);
    trellaneframes_init();
    game_start(room);  // its own room, not the game's first (which runs the start-up)
  }
  void TearDown() override {
    TrellaneTest::TearDown();
    engine_reset();
    engine::detail::display_reset();
    engine::detail::surfaces_reset();
    render_close();
  }
  OffscreenPlatform platform_;
  int language_changes = 0;

  Value screen() {
    return test_screen(400, 300, fn([this](const Value&, Args) {
                         ++language_changes;
                         return Value();
                       }));
  }
};

TEST_F(TrellaneScreen, LaysOutDrawsResizesAndTakesItselfApart) {
  const double frames_before = struct_names_count(reg().frames);
  tl_parse(screen());
  // Laid out on registration; the root's top-left corner at (100, 100).
  for (const ScreenBox& e : test_screen_boxes()) {
    const TrellaneBox& b = box(frame(e.id).edge);
    EXPECT_EQ(num(b.left), 100 + e.left) << e.id;
    EXPECT_EQ(num(b.right), 100 + e.right) << e.id;
    EXPECT_EQ(num(b.top), 100 + e.top) << e.id;
    EXPECT_EQ(num(b.bottom), 100 + e.bottom) << e.id;
  }
  EXPECT_EQ(changes_count(), 0);

  // Drawn by the driver: each box where the layout put it, children over their parent.
  game_frame();
  for (const ScreenProbe& p : test_screen_probes()) {
    EXPECT_EQ(screen_px(100 + p.dx, 100 + p.dy), screen_rgb(p.colour)) << p.dx << ", " << p.dy;
  }
  EXPECT_EQ(screen_px(50, 50), 0u);
  const fs::path dir = fs::temp_directory_path() / "skirmada_ui_screen";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("trellane_screen.png"));
  EXPECT_TRUE(fs::exists(dir / "trellane_screen.png"));

  // A resize of the root is laid out and drawn in the same frame.
  tl_set_size("screen", 700, 400);
  game_frame();
  EXPECT_EQ(num(box(frame("fill").edge).right), 630);
  EXPECT_EQ(screen_px(600, 300), screen_rgb(kScreenFill));
  EXPECT_EQ(screen_px(60, 110), screen_rgb(kScreenRoot));
  EXPECT_TRUE(screen_save("trellane_screen_resized.png"));
  file_set_save_area("");

  // Events reach the frames' callbacks.
  tl_event_emit("language_change");
  EXPECT_EQ(language_changes, 1);

  // Destroyed, it leaves nothing behind in the registry.
  tl_destroy("screen");
  game_frame();
  EXPECT_EQ(struct_names_count(reg().frames), frames_before);
  EXPECT_EQ(changes_count(), 0);
  EXPECT_EQ(ds_map_size(reg().tags), 0);
  EXPECT_EQ(ds_map_size(reg().callbacks), 0);
  EXPECT_EQ(array_length(reg().active_frames), 0);
  EXPECT_EQ(screen_px(450, 300), 0u);
}

// The frames' back links (parent and children, hosts, the boxes' and the visual's frame, the
// callback records, the handlers bound to their frame) are cycles: once the screen is destroyed
// the collector frees all of it.
TEST_F(TrellaneScreen, DestroyingAScreenGivesBackEveryObject) {
  double alive_during = 0;
  const auto build_and_destroy = [this, &alive_during] {
    tl_parse(screen());
    alive_during = gc_get_stats()["objects_alive"].number();
    game_frame();
    tl_event_emit("language_change");
    tl_set_size("screen", 700, 400);
    game_frame();
    tl_destroy("screen");
    game_frame();
  };
  build_and_destroy();  // what is made once, on first use, is made here
  gc_collect();
  const Value before = gc_get_stats()["objects_alive"];
  if (before.is_undefined()) GTEST_SKIP() << "the engine reports no live-object count";
  build_and_destroy();
  // The screen's nine frames alive, each with at least its two boxes, padding and visual.
  EXPECT_GE(alive_during, before.number() + 9 * 5);
  gc_collect();
  EXPECT_EQ(gc_get_stats()["objects_alive"], before);
  EXPECT_EQ(language_changes, 2);
}

}  // namespace

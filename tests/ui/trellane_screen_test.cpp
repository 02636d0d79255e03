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

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;
namespace fs = std::filesystem;

namespace {

// Colours, as the engine writes them (blue in the high byte).
constexpr double kRoot = 0x404040, kFixed = 0x0000FF, kCapped = 0x00FF00, kFill = 0xFF0000,
                 kItem = 0x00FFFF, kBadge = 0xFFFFFF;

// A renderer filling the frame's visual edge box in a colour.
Value filled(double colour) {
  return def({{"draw", fn([colour](const Value&, Args args) {
                 const TrellaneBox& e = box(arg(args, 0)["visual"]["edge"]);
                 draw_set_colour(colour);
                 draw_rectangle(num(e.left), num(e.top), num(e.right) - 1, num(e.bottom) - 1,
                                false);
                 return Value();
               })}});
}

// A filled box whose content asks for a size: the cells of a content-sized column, which draws
// them into a surface of its own.
Value item(double w, double h) {
  Value r = filled(kItem);
  r.set("box", "canvas");
  r.set("box_intended_pixels", pair(w, h));
  r.set("recalculate", noop());
  return def({{"size", -1}, {"renderers", r}});
}

// The RGB of a back-buffer pixel, as 0xRRGGBB.
uint32_t px(int x, int y) { return render_read_pixel(x, y) & 0x00FFFFFF; }
// The same colour as an engine colour (0xBBGGRR) reads back.
uint32_t rgb(double colour) {
  const uint32_t c = static_cast<uint32_t>(colour);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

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
    return def(
        {{"id", "screen"},
         {"size", pair(600, 400)},
         {"position", pair(400, 300)},
         {"padding", 20},
         {"cells_gap", 10},
         {"tags", "test_screen"},
         {"renderers", filled(kRoot)},
         {"callbacks",
          def({{"event", "language_change"}, {"callback", fn([this](const Value&, Args) {
                                                ++language_changes;
                                                return Value();
                                              })}})},
         {"attachments", def({{"id", "badge"},
                              {"size", 40},
                              {"anchor", pair(1, 0)},
                              {"origin", pair(1, 0)},
                              {"offset", pair(-10, 10)},
                              {"renderers", filled(kBadge)}})},
         {"cells",
          arr({def({{"id", "fixed"}, {"size", pair(100, 200)}, {"renderers", filled(kFixed)}}),
               def({{"id", "capped"},
                    {"size", 0},
                    {"size_max", pair(80, 150)},
                    {"renderers", filled(kCapped)}}),
               def({{"id", "fill"}, {"size", 0}, {"renderers", filled(kFill)}}),
               def({{"id", "column"},
                    {"size", -1},
                    {"cells_type", "column"},
                    {"cells_gap", 5},
                    {"surface", true},
                    {"tags", "test_screen"},
                    {"cells", arr({item(60, 40), item(90, 30), item(40, 50)})}})})}});
  }
};

TEST_F(TrellaneScreen, LaysOutDrawsResizesAndTakesItselfApart) {
  const double frames_before = struct_names_count(reg().frames);
  tl_parse(screen());
  // Laid out on registration.
  struct Expect {
    const char* id;
    double left, right, top, bottom;
  } boxes[] = {{"screen", 100, 700, 100, 500}, {"fixed", 120, 220, 200, 400},
               {"capped", 230, 310, 225, 375}, {"fill", 320, 580, 120, 480},
               {"column", 590, 680, 235, 365}, {"badge", 630, 670, 130, 170}};
  for (const Expect& e : boxes) {
    const TrellaneBox& b = box(frame(e.id).edge);
    EXPECT_EQ(num(b.left), e.left) << e.id;
    EXPECT_EQ(num(b.right), e.right) << e.id;
    EXPECT_EQ(num(b.top), e.top) << e.id;
    EXPECT_EQ(num(b.bottom), e.bottom) << e.id;
  }
  EXPECT_EQ(changes_count(), 0);

  // Drawn by the driver: each box where the layout put it, children over their parent.
  game_frame();
  EXPECT_EQ(px(110, 110), rgb(kRoot));
  EXPECT_EQ(px(170, 300), rgb(kFixed));
  EXPECT_EQ(px(270, 300), rgb(kCapped));
  EXPECT_EQ(px(270, 220), rgb(kRoot));  // above the capped cell
  EXPECT_EQ(px(450, 300), rgb(kFill));
  EXPECT_EQ(px(635, 260), rgb(kItem));  // drawn through the column's own surface
  EXPECT_EQ(px(600, 260), rgb(kRoot));  // the surface is transparent between the items
  EXPECT_EQ(px(595, 295), rgb(kItem));
  EXPECT_EQ(px(650, 150), rgb(kBadge));
  EXPECT_EQ(px(50, 50), 0u);
  const fs::path dir = fs::temp_directory_path() / "skirmada_ui_screen";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("trellane_screen.png"));
  EXPECT_TRUE(fs::exists(dir / "trellane_screen.png"));

  // A resize of the root is laid out and drawn in the same frame.
  tl_set_size("screen", 700, 400);
  game_frame();
  EXPECT_EQ(num(box(frame("fill").edge).right), 630);
  EXPECT_EQ(px(600, 300), rgb(kFill));
  EXPECT_EQ(px(60, 110), rgb(kRoot));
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
  EXPECT_EQ(px(450, 300), 0u);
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
  EXPECT_GT(alive_during, before.number() + 100);  // a screen of frames, boxes and records
  gc_collect();
  EXPECT_EQ(gc_get_stats()["objects_alive"], before);
  EXPECT_EQ(language_changes, 2);
}

}  // namespace

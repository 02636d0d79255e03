// The decal grid: cells by floor of the room point, stamps across cell borders painted once per
// cell, mirrored boxes, and loss and restore of the cells' surfaces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/graphics/decals.h"
#include "src/startup/registration_table.h"

using namespace engine;
using namespace skirmada;

namespace {

class Decals : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    ASSERT_TRUE(render_open_offscreen(64, 64));
    registration_table_run();
    game_start(room_register("rm_decals_test", 4096, 4096));
    decals_cleanup();
    blood = assets_sprite_find("sp_blood_splatter");  // 256 x 160, origin at its centre
    notch = assets_sprite_find("sp_screen_notch");    // 64 x 256, origin on its left edge
  }
  void TearDown() override {
    decals_cleanup();
    render_close();
    engine_reset();
  }
  static std::vector<std::string> keys() {
    std::vector<std::string> out;
    const Value names = struct_get_names(DECAL_SURFACES);
    for (double i = 0; i < array_length(names); ++i) out.push_back(array_get(names, i).str());
    std::sort(out.begin(), out.end());
    return out;
  }
  static DecalSurfaceInfo* cell(const std::string& key) {
    return struct_cast<DecalSurfaceInfo>(struct_get(DECAL_SURFACES, key));
  }
  // The alpha of a cell's pixel at a room point.
  static int alpha(const std::string& key, double x, double y) {
    DecalSurfaceInfo* c = cell(key);
    const auto p = static_cast<uint32_t>(
        surface_getpixel_ext(real(c->surface), x - real(c->x_draw), y - real(c->y_draw)));
    return static_cast<int>(p >> 24);
  }
  // The row of a surface's pixels at y, from x0 to x1.
  static std::vector<double> row(double surface, double y, double x0, double x1) {
    std::vector<double> out;
    for (double x = x0; x < x1; ++x) out.push_back(surface_getpixel_ext(surface, x, y));
    return out;
  }
  Value blood, notch;
};

TEST_F(Decals, CellsAreKeyedByTheFloorOfThePoint) {
  const struct {
    double x, y;
    const char* key;
  } cases[] = {{0, 0, "0_0"},   {1023.999, 5, "0_0"},  {1024, 0, "1_0"},
               {-1, 0, "-1_0"}, {-1024, 2047, "-1_1"}, {-1025, -1, "-2_-1"}};
  for (const auto& c : cases) EXPECT_EQ(_xy_to_decal_key(c.x, c.y), c.key) << c.x;
  decal_draw(blood, 0, -100, 500, 0.1, 1);
  ASSERT_EQ(keys(), (std::vector<std::string>{"-1_0"}));
  EXPECT_EQ(cell("-1_0")->x_draw, Value(-1024));
  EXPECT_EQ(cell("-1_0")->y_draw, Value(0));
  EXPECT_EQ(cell("-1_0")->key, Value("-1_0"));
}

TEST_F(Decals, AStampAcrossACellBorderPaintsBothHalvesOnce) {
  decal_draw(blood, 0, 1000.7, 100.2, 1, 1);  // floored to (1000, 100); box 872 .. 1128
  ASSERT_EQ(keys(), (std::vector<std::string>{"0_0", "1_0"}));
  EXPECT_GT(alpha("0_0", 1000, 100), 0);
  EXPECT_GT(alpha("1_0", 1030, 100), 0);
  EXPECT_EQ(alpha("0_0", 700, 100), 0);
  // Each cell holds exactly one copy: the same pixels as one draw into a fresh surface.
  const double once = surface_create(1024, 1024);
  surface_set_target(once);
  draw_clear_alpha(0, 0);
  draw_sprite_ext(blood, 0, 1000, 100, 1, 1, 0, 16777215, 1);
  surface_reset_target();
  EXPECT_EQ(row(real(cell("0_0")->surface), 100, 872, 1024), row(once, 100, 872, 1024));
  surface_set_target(once);
  draw_clear_alpha(0, 0);
  draw_sprite_ext(blood, 0, 1000 - 1024, 100, 1, 1, 0, 16777215, 1);
  surface_reset_target();
  EXPECT_EQ(row(real(cell("1_0")->surface), 100, 0, 104), row(once, 100, 0, 104));
  // A second stamp in the same cell reuses its record.
  const Value before = cell("0_0")->surface;
  decal_draw(blood, 0, 500, 500, 0.5, 1);
  EXPECT_EQ(keys().size(), 2u);
  EXPECT_EQ(cell("0_0")->surface, before);
  surface_free(once);
}

TEST_F(Decals, ALargeStampReachesEveryCellItCoversOnce) {
  decal_draw(blood, 0, 1024, 1024, 10, 1);  // box 2560 x 1600 around (1024, 1024)
  EXPECT_EQ(keys(),
            (std::vector<std::string>{"-1_0", "-1_1", "0_0", "0_1", "1_0", "1_1", "2_0", "2_1"}));
}

TEST_F(Decals, MirroredAndDegenerateBoxes) {
  // The notch reaches right of its origin; mirrored it reaches left, into cell 0.
  decal_draw(notch, 0, 1030, 300, 1, 1);
  EXPECT_EQ(keys(), (std::vector<std::string>{"1_0"}));
  decals_cleanup();
  decal_draw(notch, 0, 1030, 300, 1, -1);
  EXPECT_EQ(keys(), (std::vector<std::string>{"0_0", "1_0"}));
  EXPECT_GT(alpha("0_0", 1000, 300), 0);
  decals_cleanup();
  // A negative scale gives no samples, a zero scale no box: the anchor cell alone, and an end.
  decal_draw(blood, 0, 1020, 10, -1, 1);
  EXPECT_EQ(keys(), (std::vector<std::string>{"0_0"}));
  decal_draw(blood, 0, 2050, 10, 0, 1);
  EXPECT_EQ(keys(), (std::vector<std::string>{"0_0", "2_0"}));
}

TEST_F(Decals, ALostCellComesBackFromItsLastSave) {
  decal_draw(blood, 0, 300, 300, 1, 1);
  decal_draw(blood, 0, 2100, 300, 1, 1);
  decals_save();
  decal_draw(blood, 0, 700, 700, 1, 1);  // after the save: not in the backup
  EXPECT_GT(alpha("0_0", 700, 700), 0);
  engine::detail::surfaces_lose_all();
  EXPECT_FALSE(surface_exists(real(cell("0_0")->surface)));
  // A save while lost keeps the old backup.
  decals_save();
  decals_draw_surfaces();
  EXPECT_TRUE(surface_exists(real(cell("0_0")->surface)));
  EXPECT_GT(alpha("0_0", 300, 300), 0);
  EXPECT_EQ(alpha("0_0", 700, 700), 0);
  EXPECT_GT(alpha("2_0", 2100, 300), 0);
  // Without a save a lost cell comes back empty.
  decals_cleanup();
  decal_draw(blood, 0, 300, 300, 1, 1);
  engine::detail::surfaces_lose_all();
  decals_draw_surfaces();
  EXPECT_EQ(alpha("0_0", 300, 300), 0);
}

TEST_F(Decals, CleanupFreesEveryCellAndStartsAfresh) {
  decal_draw(blood, 0, 1000, 100, 1, 1);
  decals_save();
  const double s = real(cell("0_0")->surface), b = real(cell("0_0")->buffer);
  decals_cleanup();
  EXPECT_FALSE(surface_exists(s));
  EXPECT_FALSE(buffer_exists(b));
  EXPECT_TRUE(keys().empty());
  decals_cleanup();  // twice is harmless
  decal_draw(blood, 0, 10, 10, 1, 1);
  EXPECT_EQ(keys(), (std::vector<std::string>{"-1_-1", "-1_0", "0_-1", "0_0"}));
  EXPECT_NE(real(cell("0_0")->surface), s);
}

}  // namespace

// The trinket and eaten-meal tiles of the item sidebar from the real start-up, in the ranch:
// their definitions (sizes, badges, tags, properties, the icon's fit), the trinket tile's drawing
// (outline, flashing fill, fade) and the pointer and click on both tiles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/input/input.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/food/food.h"
#include "src/items/gameplay_frames.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/graphics/exact_screen.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

constexpr double kLight = 13887992, kTrinketFill = 7493212, kOutline = 10858101;

bool near_colour(uint32_t pixel, double colour) {
  const uint32_t want = backbuffer_rgb(colour);
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF);
    const int b = static_cast<int>((want >> shift) & 0xFF);
    if (std::abs(a - b) > 6) return false;
  }
  return true;
}

// The numbers of an array, to compare by value.
std::vector<double> nums(const Value& a) {
  std::vector<double> out;
  if (a.is_array())
    for (size_t i = 0; i < array_length(a); ++i) out.push_back(real(a.at(i)));
  return out;
}

class SidebarItemTiles : public RanchScreen {
 protected:
  // A ranch with the Bongos bound to the wizard and one meal eaten by the basic dudes, the
  // sidebar built for them.
  void SetUp() override {
    RanchScreen::SetUp();
    ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
    dude_generate("wizard");
    trinket_acquire("tr_bongos", "wizard");
    food_consume(Value(struct_new<Food>(FOOD_TYPE_IDS.at(0), FOOD_SECONDARY_STATS.at(0))), "basic");
    ASSERT_NO_FATAL_FAILURE(go_to("rm_user_transition"));
    room_goto(room_ranch());
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
    game_frames(90);
    ASSERT_TRUE(tl_exists("gameplay_right_sidebar"));
  }
  static std::string trinket_tile() {
    const Value ids = tl_tag_search(gameplay_frame_get_id("tr_bongos", true));
    EXPECT_EQ(array_length(ids), 1u);
    return array_length(ids) == 1 ? ids.at(0).str() : "";
  }
};

TEST_F(SidebarItemTiles, DefinitionsCarryTheirSizesBadgesTagsAndTheIconsFit) {
  const Value meal = FOOD_IDS.at(0);
  struct Case {
    const char* what;
    Value frame;
    Value size;
    Value badge_type;  // undefined: no badge
  };
  const Case cases[] = {
      {"trinket, defaults", trinket_gameplay_frame("tr_bongos"), GAMEPLAY_SIDEBAR_ICON_SIZE,
       "wizard"},
      {"trinket, recorded wielder", trinket_gameplay_frame("tr_bongos", 90, "basic"), 90, "basic"},
      {"trinket, no badge", trinket_gameplay_frame("tr_bongos", 90, undefined, false), 90,
       undefined},
      {"food, looked up", food_gameplay_frame(meal), GAMEPLAY_SIDEBAR_ICON_SIZE, "basic"},
      {"food, no badge", food_gameplay_frame(meal, 70, undefined, false), 70, undefined},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.frame["size"], c.size);
    EXPECT_EQ(c.frame["padding"], Value(0.1));
    EXPECT_EQ(c.frame["interactive"], Value(true));
    ASSERT_EQ(array_length(c.frame["attachments"]), 1u);
    const Value badge = c.frame["attachments"].at(0);
    if (c.badge_type.is_undefined()) {
      EXPECT_TRUE(badge.is_undefined());
      continue;
    }
    EXPECT_EQ(nums(badge["size"]), (std::vector<double>{0.44, 0.44}));
    EXPECT_EQ(nums(badge["offset"]), (std::vector<double>{-2, -2}));
    EXPECT_EQ(nums(badge["origin"]), (std::vector<double>{0, 0}));
    EXPECT_EQ(nums(badge["anchor"]), (std::vector<double>{0, 0}));
    EXPECT_EQ(badge["attachment_box"], Value("edge"));
    EXPECT_EQ(badge["renderers"].at(0)["sprite"], dude_type_get_icon(c.badge_type));
  }
  // The trinket's tag, fresh properties and no callbacks of its own.
  const Value t = trinket_gameplay_frame("tr_bongos", 100);
  ASSERT_EQ(array_length(t["tags"]), 1u);
  EXPECT_EQ(t["tags"].at(0), Value("trinket_icon_tr_bongos"));
  EXPECT_EQ(t["properties"]["flash_timer"], Value(0));
  EXPECT_EQ(t["properties"]["flash_fade_seconds"], Value(0.2));
  EXPECT_EQ(t["properties"]["counter_text"], Value(""));
  EXPECT_FALSE(struct_exists(t, "callbacks"));
  // The icon's larger side fills 80 of the 100.
  const Value icon = trinket_get_icon("tr_bongos");
  const double big = std::max(sprite_get_width(icon), sprite_get_height(icon));
  EXPECT_EQ(t["renderers"].at(0)["trinket_icon"], icon);
  EXPECT_NEAR(real(t["renderers"].at(0)["trinket_icon_scale"]) * big, 80, 1e-9);
  // The meal's tile: the stored record, a gold plate and the food type's icon.
  const Value f = food_gameplay_frame(meal);
  EXPECT_EQ(f["properties"]["food"], food_get(meal));
  EXPECT_EQ(f["renderers"].at(0)["main_color"], Value(2203876));
  EXPECT_EQ(f["renderers"].at(0)["border_color"], Value(2203876));
  EXPECT_EQ(f["renderers"].at(1)["sprite"], food_type_get_icon(FOOD_TYPE_IDS.at(0)));
  // A meal not stored shows the plate alone, without a badge.
  const Value lost = food_gameplay_frame("none");
  EXPECT_TRUE(lost["attachments"].at(0).is_undefined());
}

TEST_F(SidebarItemTiles, TheTrinketTileFlashesFadesAndLightsItsOutlineUnderThePointer) {
  const std::string tile = trinket_tile();
  ASSERT_FALSE(tile.empty());
  const TrellaneBox& b = edge(tile);
  const double x = real(b.xcenter), inner_y = real(b.top) + 8, outline_y = real(b.top) + 1.5;
  EXPECT_TRUE(near_colour(gui_pixel(x, inner_y), kTrinketFill))
      << std::hex << gui_pixel(x, inner_y);
  EXPECT_TRUE(near_colour(gui_pixel(x, outline_y), kOutline));

  gameplay_frame_flash("tr_bongos", 0.5, true);
  game_frames(2);
  EXPECT_TRUE(near_colour(gui_pixel(x, inner_y), kLight));
  // After the full light comes the fade: half-way through its last 0.2 s, half the light.
  const Value p = tl_get_frame_properties(Value(tile));
  struct_set(p, "flash_timer", 0.1);
  game_frame();
  EXPECT_TRUE(near_colour(gui_pixel(x, inner_y), merge_colour(kTrinketFill, kLight, 0.5)))
      << std::hex << gui_pixel(x, inner_y);
  EXPECT_NEAR(real(p["flash_timer"]), 0.1 - real(SLOMO_SECONDS), 1e-9);
  game_frames(20);
  EXPECT_TRUE(near_colour(gui_pixel(x, inner_y), kTrinketFill));

  input_inject_mouse_move_gui(0, x, real(b.ycenter));
  game_frames(3);
  EXPECT_TRUE(near_colour(gui_pixel(x, outline_y), kLight));
  EXPECT_TRUE(tl_exists("mouseover_tooltip"));
  const size_t popups = array_length(POPUP_TOOLTIP_STACK);
  click(tile);
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), popups + 1);
}

TEST_F(SidebarItemTiles, TheMealTileShowsItsCardOnHoverAndLargerOnAClick) {
  // The sidebar holds the trinket first and the meal below it, in the first column.
  const Value columns = tl_get_cells("gameplay_right_sidebar");
  ASSERT_EQ(array_length(columns), 1u);
  const Value tiles = tl_get_cells(columns.at(0)["id"]);
  ASSERT_EQ(array_length(tiles), 2u);
  const std::string meal = tiles.at(1)["id"].str();
  EXPECT_EQ(tl_get_frame_properties(Value(meal))["food"], food_get(FOOD_IDS.at(0)));
  const TrellaneBox& b = edge(meal);
  input_inject_mouse_move_gui(0, real(b.xcenter), real(b.ycenter));
  game_frames(3);
  EXPECT_TRUE(tl_exists("mouseover_tooltip"));
  const size_t popups = array_length(POPUP_TOOLTIP_STACK);
  click(meal);
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), popups + 1);
}

}  // namespace

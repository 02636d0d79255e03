// The item sidebar's columns from the real start-up, in the ranch: items filling the rightmost
// column from the top, a full column opening the next one to its left, a resize redistributing
// the icons, an unknown kind of item counted but shown as nothing, and the fold button offered
// from the tenth relic with its toggle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/run/item_acquisition_order.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tags.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// A renderer's field that is a function of the frame, evaluated for the frame.
Value eval(const Value& field, const Value& frame) {
  const Value args[] = {frame};
  return method_call(field, Args(args));
}

class ItemSidebarColumns : public RanchScreen {
 protected:
  void SetUp() override {
    RanchScreen::SetUp();
    ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
    acquire(1);
    ASSERT_NO_FATAL_FAILURE(go_to("rm_user_transition"));
    room_goto(room_ranch());
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
    game_frames(2);
    ASSERT_TRUE(tl_exists("gameplay_right_sidebar"));
  }
  void TearDown() override {
    GUIHEIGHT = 2160;
    GAMEPLAY_SIDEBAR_OPEN = true;
    RanchScreen::TearDown();
  }
  // Owns further relics of the registry until n are owned.
  static void acquire(size_t n) {
    for (size_t i = 0; i < array_length(RELIC_IDS) && array_length(RELIC_ACQUISITION_ORDER) < n;
         ++i) {
      const Value id = RELIC_IDS.at(i);
      if (static_cast<bool>(relic_get(id)["hidden"]) || relic_owned(id)) continue;
      relic_acquire(id);
    }
    ASSERT_EQ(array_length(RELIC_ACQUISITION_ORDER), n);
  }
  // The ids of the icons of each column, the rightmost column first.
  static std::vector<std::vector<std::string>> columns() {
    std::vector<std::vector<std::string>> out;
    const Value cols = tl_get_cells("gameplay_right_sidebar");
    for (size_t c = array_length(cols); c-- > 0;) {
      std::vector<std::string> icons;
      const Value cells = tl_get_cells(cols.at(c)["id"]);
      for (size_t i = 0; i < array_length(cells); ++i) icons.push_back(cells.at(i)["id"].str());
      out.push_back(icons);
    }
    return out;
  }
  // The sidebar's frame of the i-th relic acquired, found by the relic's tag.
  static std::string relic_frame(size_t i) {
    const Value ids = tl_tag_search(gameplay_frame_get_id(RELIC_ACQUISITION_ORDER.at(i), false));
    return array_length(ids) == 1 ? ids.at(0).str() : "";
  }
};

TEST_F(ItemSidebarColumns, ItemsFillTheRightmostColumnFromTheTopThenOpenOneToItsLeft) {
  // One item: one column, its icon at the right edge below the top bar.
  ASSERT_EQ(columns().size(), 1u);
  ASSERT_EQ(columns()[0], std::vector<std::string>{relic_frame(0)});
  const TrellaneBox& only = edge(relic_frame(0));
  EXPECT_NEAR(real(only.right), GUIWIDTH - 40, 2);
  EXPECT_GT(real(only.top), real(RANCH_TOP_BAR_HEIGHT));

  const size_t per = static_cast<size_t>(real(GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN));
  ASSERT_EQ(per, 16u);
  struct Case {
    size_t items;
    std::vector<size_t> sizes;  // icons per column, rightmost first
  };
  for (const Case& c :
       {Case{per, {per}}, Case{per + 1, {per, 1}}, Case{2 * per + 3, {per, per, 3}}}) {
    SCOPED_TRACE(c.items);
    ASSERT_NO_FATAL_FAILURE(acquire(c.items));
    tl_event_emit("right_sidebar_populate");
    game_frames(2);
    const auto cols = columns();
    ASSERT_EQ(cols.size(), c.sizes.size());
    for (size_t i = 0; i < cols.size(); ++i) EXPECT_EQ(cols[i].size(), c.sizes[i]);
    // The oldest item tops the first column; the item past a full column tops the next one,
    // which stands to the left.
    EXPECT_EQ(cols[0][0], relic_frame(0));
    if (cols.size() > 1) {
      EXPECT_EQ(cols[1][0], relic_frame(per));
      EXPECT_LT(real(edge(cols[1][0]).right), real(edge(cols[0][0]).left));
      EXPECT_NEAR(real(edge(cols[1][0]).top), real(edge(cols[0][0]).top), 1);
    }
  }
}

TEST_F(ItemSidebarColumns, AResizeRedistributesAndAnUnknownItemIsCountedButNotShown) {
  ASSERT_NO_FATAL_FAILURE(acquire(20));
  tl_event_emit("right_sidebar_populate");
  ASSERT_EQ(columns().size(), 2u);
  // A shorter GUI holds fewer icons to a column.
  GUIHEIGHT = 1080;
  tl_event_emit("resolution_change");
  const double per = real(GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN);
  EXPECT_EQ(per, 7);
  auto cols = columns();
  ASSERT_EQ(cols.size(), 3u);
  EXPECT_EQ(cols[0].size(), 7u);
  EXPECT_EQ(cols[2].size(), 6u);
  GUIHEIGHT = 2160;
  tl_event_emit("resolution_change");
  ASSERT_EQ(columns().size(), 2u);

  // An entry of another kind takes a place in the count without an icon: the 16th place of the
  // first column stays empty and the 17th item still opens the second.
  const Value order = array_create(0);
  for (size_t i = 0; i < 15; ++i) array_push(order, ITEM_ACQUISITION_ORDER.at(i));
  array_push(order, struct_create({{"type", "curio"}, {"id", "x"}}));
  array_push(order, ITEM_ACQUISITION_ORDER.at(15));
  ITEM_ACQUISITION_ORDER = order;
  tl_event_emit("right_sidebar_populate");
  cols = columns();
  ASSERT_EQ(cols.size(), 2u);
  EXPECT_EQ(cols[0].size(), 15u);
  EXPECT_EQ(cols[1], std::vector<std::string>{relic_frame(15)});
}

TEST_F(ItemSidebarColumns, TheFoldButtonComesWithTheTenthRelicAndTogglesTheSidebar) {
  ASSERT_NO_FATAL_FAILURE(acquire(9));
  EXPECT_TRUE(gameplay_right_sidebar_collapse_button().is_undefined());
  ASSERT_NO_FATAL_FAILURE(acquire(10));
  const Value def = gameplay_right_sidebar_collapse_button();
  ASSERT_TRUE(def.is_struct_value());
  EXPECT_EQ(def["size"], GAMEPLAY_SIDEBAR_ICON_SIZE);
  EXPECT_EQ(def["renderers"].at(0)["main_color"], Value(2883781));
  EXPECT_EQ(def["renderers"].at(0)["border_color"], Value(2203876));
  const Value button = tl_parse(def);
  game_frames(2);
  const Value arrow = def["renderers"].at(1);
  const Value frame = tl_get_frame(button);
  EXPECT_EQ(eval(arrow["rotation"], frame), Value(0));
  // The arrow is gold, cream under the pointer.
  EXPECT_EQ(eval(arrow["color"], struct_create({{"hover", false}})), Value(2203876));
  EXPECT_EQ(eval(arrow["color"], struct_create({{"hover", true}})), Value(13887992));

  click(button.str());
  EXPECT_FALSE(static_cast<bool>(GAMEPLAY_SIDEBAR_OPEN));
  EXPECT_FALSE(tl_is_active("gameplay_right_sidebar"));
  EXPECT_EQ(eval(arrow["rotation"], frame), Value(180));
  click(button.str());
  EXPECT_TRUE(static_cast<bool>(GAMEPLAY_SIDEBAR_OPEN));
  EXPECT_TRUE(tl_is_active("gameplay_right_sidebar"));
  EXPECT_EQ(eval(arrow["rotation"], frame), Value(0));
}

}  // namespace

// The feedback of the sidebar's item frames from the real start-up, in the ranch: flashes that
// replace the time left and start the HUD countdown above a tenth of a second, counters set,
// reset and incremented on every frame of the item's tag (inactive frames too, but reset only
// once one is active), the maximum of an increment and the percent texts; and the relic icon
// frame itself: its panel and alpha by ownership, room and scheme, its icon fitted to the
// padded square, its flash and counter drawn, its hover card and its summary on a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/input/input.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/combat/dynamic_timers.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/meta/collectibles/collectible_item_status_row_cell.h"
#include "src/ranch/flyers.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/screens/relic_offers.h"
#include "src/settings/skd_settings.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "tests/graphics/exact_screen.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

constexpr double kFlash = 13887992;

// A back-buffer pixel (0xRRGGBB) within a few steps of an engine colour on every channel.
bool close_to(uint32_t pixel, double colour) {
  const uint32_t want = backbuffer_rgb(colour);
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF);
    const int b = static_cast<int>((want >> shift) & 0xFF);
    if (std::abs(a - b) > 6) return false;
  }
  return true;
}

class ItemFrameFeedback : public RanchScreen {
 protected:
  // A ranch with the Bonfire owned and the Fedora bound, and the sidebar built for them.
  void SetUp() override {
    RanchScreen::SetUp();
    ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
    dude_generate("wizard");
    relic_acquire("bonfire");
    trinket_acquire("tr_fedora", "wizard");
    ASSERT_NO_FATAL_FAILURE(go_to("rm_user_transition"));
    room_goto(room_ranch());
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
    game_frames(2);
    ASSERT_TRUE(tl_exists("gameplay_right_sidebar"));
  }
  // A relic icon frame of the relic parsed as a root frame of its own.
  static Value extra_frame(const char* relic) { return tl_parse(relic_icon_frame(relic)); }
  static Value props(const Value& id) { return tl_get_frame_properties(id); }
  static Value sidebar_frame(const Value& tag) {
    const Value ids = tl_tag_search(tag);
    EXPECT_EQ(array_length(ids), 1u) << string(tag);
    return array_length(ids) == 1 ? ids.at(0) : Value();
  }
  // The HUD's row of timed icons, as the battle builds it.
  static void hud_timers() {
    if (!tl_exists("dynamic_timers_container")) tl_parse(dynamic_timer_frame());
    ASSERT_TRUE(tl_exists("dynamic_timers"));
  }
};

TEST_F(ItemFrameFeedback, AFlashSetsTheTimeLeftAndCountsDownInTheHudAboveATenth) {
  ASSERT_NO_FATAL_FAILURE(hud_timers());
  const Value frame = sidebar_frame(gameplay_frame_get_id("bonfire", false));
  struct Case {
    const char* name;
    Value seconds;
    double before, after;
    bool countdown;
  };
  const Case cases[] = {
      {"the default", Value(), 0, 0.3, false},
      {"a tenth", 0.1, 0, 0.3, false},
      {"half a second", 0.5, 0, 0.7, true},
      {"three over four left of five", 3, 4, 3.2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (tl_exists("dynamic_icon_bonfire")) tl_destroy("dynamic_icon_bonfire");
    struct_set(props(frame), "flash_timer", c.before);
    gameplay_frame_flash("bonfire", c.seconds);
    EXPECT_NEAR(real(props(frame)["flash_timer"]), c.after, 1e-9);
    ASSERT_EQ(tl_exists("dynamic_icon_bonfire"), c.countdown);
    if (c.countdown) {
      EXPECT_EQ(props("dynamic_icon_bonfire")["timer"], c.seconds);
      EXPECT_EQ(props("dynamic_icon_bonfire")["duration"], c.seconds);
    }
  }
  // A running countdown restarts with the new length.
  gameplay_frame_flash("bonfire", 2);
  EXPECT_EQ(props("dynamic_icon_bonfire")["timer"], Value(2));

  // The trinket's frame flashes with the trinket flag, the relic's not with it.
  const Value fedora = sidebar_frame(gameplay_frame_get_id("tr_fedora", true));
  gameplay_frame_flash("tr_fedora", undefined, true);
  EXPECT_NEAR(real(props(fedora)["flash_timer"]), 0.3, 1e-9);

  // A relic not owned changes nothing, its frame standing or not, and shows no countdown.
  const Value stray = extra_frame("healthcare");
  gameplay_frame_flash("healthcare", 0.5);
  EXPECT_EQ(props(stray)["flash_timer"], Value(0));
  EXPECT_FALSE(tl_exists("dynamic_icon_healthcare"));
  // Inactive frames are not flashed.
  struct_set(RELICS_OWNED, "healthcare", true);
  tl_set_active(stray, false);
  gameplay_frame_flash("healthcare");
  EXPECT_EQ(props(stray)["flash_timer"], Value(0));
}

TEST_F(ItemFrameFeedback, CountersAreSetInTheGameplayRoomsAsNumbersOrPercentagesAndZeroClears) {
  const Value frame = sidebar_frame(gameplay_frame_get_id("bonfire", false));
  struct Case {
    const char* name;
    Value amount;
    bool percent;
    Value counter;
    const char* text;
  };
  const Case cases[] = {
      {"a whole number", 7, false, 7, "7"},
      {"a fraction, in the engine's text form", 2.5, false, 2.5, "2.50"},
      {"a half as a percentage", 0.5, true, 0.5, "50%"},
      {"a large percentage", 12.34, true, 12.34, "1,234%"},
      {"zero clears", 0, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gameplay_frame_set_counter("bonfire", c.amount, c.percent);
    EXPECT_EQ(props(frame)["counter"], c.counter);
    EXPECT_EQ(props(frame)["counter_text"], Value(c.text));
    EXPECT_EQ(props(frame)["flash_timer"], Value(0));  // setting never flashes
  }
  // Showing a count writes 0 like any other amount; setting 0 then clears it.
  gameplay_frame_show_counter("bonfire", 0);
  EXPECT_EQ(props(frame)["counter_text"], Value("0"));
  gameplay_frame_set_counter("bonfire", 0);
  EXPECT_EQ(props(frame)["counter_text"], Value(""));
  // A trinket's counter with the trinket flag.
  const Value fedora = sidebar_frame(gameplay_frame_get_id("tr_fedora", true));
  gameplay_frame_set_counter("tr_fedora", 9, undefined, true);
  EXPECT_EQ(props(fedora)["counter_text"], Value("9"));
  // An item not owned keeps its frame's counter.
  const Value stray = extra_frame("healthcare");
  gameplay_frame_set_counter("healthcare", 4);
  EXPECT_EQ(props(stray)["counter_text"], Value(""));

  // Outside the battle and ranch rooms a counter is not set; an increment still counts.
  ASSERT_NO_FATAL_FAILURE(go_to("rm_mainmenu"));
  const Value menu_frame = extra_frame("bonfire");
  gameplay_frame_set_counter("bonfire", 5);
  gameplay_frame_show_counter("bonfire", 0);
  EXPECT_EQ(props(menu_frame)["counter"], Value(0));
  EXPECT_EQ(props(menu_frame)["counter_text"], Value(""));
  gameplay_frame_increment_counter("bonfire");
  EXPECT_EQ(props(menu_frame)["counter_text"], Value("1"));
}

TEST_F(ItemFrameFeedback, AnIncrementFlashesEachFrameAndStopsAtItsMaximum) {
  const Value frame = sidebar_frame(gameplay_frame_get_id("bonfire", false));
  gameplay_frame_set_counter("bonfire", 2);
  gameplay_frame_increment_counter("bonfire", 2, 3);
  EXPECT_EQ(props(frame)["counter"], Value(3));
  EXPECT_EQ(props(frame)["counter_text"], Value("3"));
  EXPECT_NEAR(real(props(frame)["flash_timer"]), 0.3, 1e-9);
  // At the maximum a further increment changes nothing and does not flash.
  struct_set(props(frame), "flash_timer", 0);
  gameplay_frame_increment_counter("bonfire", 1, 3);
  EXPECT_EQ(props(frame)["counter"], Value(3));
  EXPECT_EQ(props(frame)["flash_timer"], Value(0));
  // Without a maximum it goes on; the percent flag writes the new count as a percentage.
  gameplay_frame_increment_counter("bonfire", 0.25, undefined, true);
  EXPECT_EQ(props(frame)["counter_text"], Value("325%"));

  // Two active frames of one tag: both flash and both count.
  const Value second = extra_frame("bonfire");
  struct_set(props(frame), "flash_timer", 0);
  gameplay_frame_increment_counter("bonfire");
  EXPECT_EQ(props(frame)["counter"], Value(4.25));
  EXPECT_EQ(props(second)["counter"], Value(1));
  EXPECT_NEAR(real(props(frame)["flash_timer"]), 0.3, 1e-9);
  EXPECT_NEAR(real(props(second)["flash_timer"]), 0.3, 1e-9);
  // The first frame in tag order at the maximum stops the whole call: the second stays.
  gameplay_frame_increment_counter("bonfire", 1, 4);
  EXPECT_EQ(props(frame)["counter"], Value(4.25));
  EXPECT_EQ(props(second)["counter"], Value(1));

  // A relic lent away (not owned while lent) still counts, without a flash.
  struct_remove(RELICS_OWNED, "bonfire");
  struct_set(props(frame), "flash_timer", 0);
  gameplay_frame_increment_counter("bonfire");
  EXPECT_EQ(props(frame)["counter"], Value(5.25));
  EXPECT_EQ(props(frame)["flash_timer"], Value(0));
}

TEST_F(ItemFrameFeedback, AResetWaitsForAnActiveFrameWhileSettingAndCountingReachInactiveOnes) {
  // Owned, but in no sidebar: the frame parsed here is its only one.
  struct_set(RELICS_OWNED, "healthcare", true);
  const Value frame = extra_frame("healthcare");
  tl_set_active(frame, false);
  gameplay_frame_set_counter("healthcare", 5);
  EXPECT_EQ(props(frame)["counter"], Value(5));
  gameplay_frame_increment_counter("healthcare");
  EXPECT_EQ(props(frame)["counter_text"], Value("6"));
  EXPECT_EQ(props(frame)["flash_timer"], Value(0));
  gameplay_frame_reset_counter("healthcare");
  EXPECT_EQ(props(frame)["counter_text"], Value("6"));
  // Zero through the setter is a reset, which waits as well.
  gameplay_frame_set_counter("healthcare", 0);
  EXPECT_EQ(props(frame)["counter"], Value(6));
  tl_set_active(frame, true);
  gameplay_frame_reset_counter("healthcare");
  EXPECT_EQ(props(frame)["counter"], Value(0));
  EXPECT_EQ(props(frame)["counter_text"], Value(""));
  // A tag no frame carries: nothing to do, nothing fails.
  gameplay_frame_increment_counter("winged_shoes");
  gameplay_frame_reset_counter("winged_shoes");
  EXPECT_FALSE(tl_tag_exists(gameplay_frame_get_id("winged_shoes", false), false));
}

TEST_F(ItemFrameFeedback, TheRelicFramesPanelAndIconFollowOwnershipRoomAndScheme) {
  struct Case {
    const char* name;
    bool owned, dark, gameplay_room;
    double panel, alpha;
  };
  const Case cases[] = {
      {"owned", true, false, true, 2883781, 1},
      {"owned, dark", true, true, true, 4276545, 1},
      {"lent", false, false, true, 458873, 0.25},
      {"lent, dark", false, true, true, 1513239, 0.25},
      {"not owned, another room", false, false, false, 2883781, 1},
      {"not owned, another room, dark", false, true, false, 4276545, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.gameplay_room != (room() == room_ranch())) {
      ASSERT_NO_FATAL_FAILURE(go_to(c.gameplay_room ? "rm_ranch" : "rm_mainmenu"));
    }
    DARK_UI_MODE = c.dark;
    if (c.owned) {
      struct_set(RELICS_OWNED, "healthcare", true);
    } else {
      struct_remove(RELICS_OWNED, "healthcare");
    }
    const Value d = relic_icon_frame("healthcare");
    EXPECT_EQ(d["properties"]["background_color_base"], Value(c.panel));
    EXPECT_EQ(d["properties"]["relic_alpha"], Value(c.alpha));
  }
  DARK_UI_MODE = false;

  // The definition: the sidebar's size by default, its tag, the start values, the icon fitted
  // to the padded square.
  const Value d = relic_icon_frame("bonfire");
  EXPECT_EQ(d["size"], GAMEPLAY_SIDEBAR_ICON_SIZE);
  EXPECT_EQ(d["padding"], Value(0.1));
  EXPECT_TRUE(static_cast<bool>(d["interactive"]));
  ASSERT_EQ(array_length(d["tags"]), 1u);
  EXPECT_EQ(d["tags"].at(0), Value("relic_icon_bonfire"));
  const Value p = d["properties"];
  EXPECT_EQ(p["relic_id"], Value("bonfire"));
  EXPECT_EQ(p["flash_timer"], Value(0));
  EXPECT_EQ(p["flash_fade_seconds"], Value(0.2));
  EXPECT_EQ(p["counter"], Value(0));
  EXPECT_EQ(p["counter_text"], Value(""));
  EXPECT_TRUE(d["callbacks"].is_undefined());
  const Value icon = relic_get_icon("bonfire");
  const Value r = relic_icon_frame("bonfire", 110)["renderers"].at(0);
  EXPECT_EQ(r["relic_icon"], icon);
  EXPECT_DOUBLE_EQ(real(r["relic_icon_scale"]),
                   std::min(88 / sprite_get_width(icon), 88 / sprite_get_height(icon)));
  // A relic with frame callbacks hands them to its frame.
  EXPECT_FALSE(relic_icon_frame("r_tax_break")["callbacks"].is_undefined());
}

TEST_F(ItemFrameFeedback, TheFlashHoldsItsColourThenFadesOverItsLastFifthOfASecond) {
  const double panel = 2883781;
  struct Case {
    double timer, colour, after;
  };
  const double step = real(SLOMO_SECONDS);
  const Case cases[] = {
      {0.3, kFlash, 0.3 - step},
      {0.2, kFlash, 0.2 - step},
      {0.1, merge_colour(panel, kFlash, 0.5), 0.1 - step},
      {0, panel, 0},
      {-0.01, panel, -0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    const Value frame = struct_create(
        {{"properties", struct_create({{"flash_timer", c.timer}, {"flash_fade_seconds", 0.2}})}});
    EXPECT_EQ(gameplay_item_frame_flash_colour(frame, panel), c.colour);
    EXPECT_NEAR(real(frame["properties"]["flash_timer"]), c.after, 1e-9);
  }
}

TEST_F(ItemFrameFeedback, TheSidebarsRelicFrameDrawsItsFlashAndCounterHoversAndOpensItsSummary) {
  const Value frame = sidebar_frame(gameplay_frame_get_id("bonfire", false));
  game_frames(90);  // past the ranch's fade-in
  gameplay_frame_set_counter("bonfire", 12);
  gameplay_frame_flash("bonfire", 60);
  game_frames(3);
  // The drawing counts the flash down, frame by frame.
  EXPECT_LT(real(props(frame)["flash_timer"]), 60.2);
  EXPECT_GT(real(props(frame)["flash_timer"]), 59);
  const TrellaneBox& b = edge(frame.str());
  // The panel inside the gold border (above the icon's square) takes the flash colour; the
  // border is gold.
  const uint32_t inside = gui_pixel(real(b.xcenter), real(b.top) + 8);
  const uint32_t border = gui_pixel(real(b.xcenter), real(b.top) + 1);
  EXPECT_TRUE(close_to(inside, kFlash)) << std::hex << inside;
  EXPECT_TRUE(close_to(border, 2203876)) << std::hex << border;
  ASSERT_TRUE(started_screen_save("skirmada_item_sidebar", "relic_frame_flash_counter.png"));
  struct_set(props(frame), "flash_timer", 0);
  game_frames(2);
  const uint32_t calm = gui_pixel(real(b.xcenter), real(b.top) + 8);
  EXPECT_TRUE(close_to(calm, 2883781)) << std::hex << calm;

  // The pointer over it opens its card; a click its summary.
  input_inject_mouse_move_gui(0, real(b.xcenter), real(b.ycenter));
  game_frames(3);
  EXPECT_TRUE(tl_exists("mouseover_tooltip"));
  const size_t popups = array_length(POPUP_TOOLTIP_STACK);
  click(frame.str());
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), popups + 1);
}

}  // namespace

namespace {

TEST_F(ItemFrameFeedback, TheSidebarsTrinketFrameShowsTheTrinketsCardAndOpensItsSummary) {
  const Value frame = sidebar_frame(gameplay_frame_get_id("tr_fedora", true));
  game_frames(90);  // past the ranch's fade-in
  const TrellaneBox& b = edge(frame.str());
  const auto named = [](const char* name) {
    std::vector<std::string> out;
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      if (struct_get(TRELLANEFRAMES->frames, id)["name"] == Value(name)) out.push_back(id);
    }
    return out;
  };
  // The collectible badge: a star, or the undiscovered label.
  const auto badge_count = [&named] {
    return named("Status Star").size() + named("Undiscovered").size();
  };
  const size_t badges = badge_count();
  input_inject_mouse_move_gui(0, real(b.xcenter), real(b.ycenter));
  game_frames(3);
  ASSERT_TRUE(tl_exists("mouseover_tooltip"));
  // The card of the trinket, as wide as a flyer, with its collectible badge.
  const std::vector<std::string> cards = named("Trinket Tooltip Display");
  ASSERT_EQ(cards.size(), 1u);
  const std::string card = cards[0];
  EXPECT_EQ(tl_get_frame_properties(Value(card))["trinket_id"], Value("tr_fedora"));
  EXPECT_DOUBLE_EQ(real(edge(card).width), real(FLYER_WIDTH));
  EXPECT_EQ(badge_count(), badges + 1);
  ASSERT_TRUE(started_screen_save("skirmada_item_sidebar", "trinket_frame_hover.png"));
  // A click opens the trinket's summary.
  const size_t popups = array_length(POPUP_TOOLTIP_STACK);
  click(frame.str());
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), popups + 1);
}

}  // namespace

namespace {

TEST_F(ItemFrameFeedback, ACollectibleRowOfATrinketShowsTheTrinketsCardAndOfARelicTheItemCard) {
  struct Case {
    const char* id;
    const char* card;
  };
  const Case cases[] = {{"tr_fedora", "Trinket Tooltip Display"},
                        {"bonfire", "Item Tooltip Frame"}};
  game_frames(90);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const Value root = tl_parse(struct_create(
        {{"id", "status_row_probe"},
         {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
         {"size", array_of({-1, -1})},
         {"cells", array_of({collectible_item_status_row_cell(c.id, undefined, 2)})}}));
    game_frames(2);
    const std::string cell = string(tl_get_cells(root).at(0)["id"]);
    input_inject_mouse_move_gui(0, 10, 10);
    game_frames(2);
    input_inject_mouse_move_gui(0, real(edge(cell).xcenter), real(edge(cell).ycenter));
    game_frames(3);
    ASSERT_TRUE(tl_exists("mouseover_tooltip"));
    int cards = 0;
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      if (struct_get(TRELLANEFRAMES->frames, id)["name"] == Value(c.card)) ++cards;
    }
    EXPECT_EQ(cards, 1);
    tl_destroy("status_row_probe");
    mouseover_tooltip_despawn();
  }
}

}  // namespace

// The consumable buttons from the real start-up: their size by room and interface size, the
// cooldown and free-restock looks, Dude Juice's revivable count, the empowerment marker, removal
// when the consumable runs out, and the ranch row's rebuild.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/graphics/color_functions.h"
#include "src/items/consumables/consumable_buttons.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/ranch/ranch_shop.h"
#include "src/settings/skd_settings.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/battle_roster.h"
#include "tests/core/log/debug_capture.h"
#include "tests/items/consumables_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Checks the frames built for consumable buttons, and the ranch row that holds them, by changing
// game state and reading what the frames then show. Each test enters a room first, since the size
// depends on it, then acquires consumables, builds the frames and looks up their renderers or
// attachments. Cooldown, interface size, revivable count and the free-restock flag are globals
// shared by the whole process, so they are put back after use.
class ConsumableButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    consumables_launch();
    CONSUMABLE_COOLDOWN_TIMER = 0;
  }
  void TearDown() override {
    relics_clear();
    consumables_clear();
    LARGE_UI_MODE = 0;
    CONSUMABLE_COOLDOWN_TIMER = 0;
    NUM_REVIVABLE_ZUVOV = 0;
    SHOP_REROLLS_USED = 0;
    engine::engine_reset();
  }
  // Enters the room; the buttons are tested on their own, without the ranch screen's row.
  static void enter(const Value& room) {
    // The following frame lets the room change take effect; without it the check below would still
    // see the old room.
    engine::room_goto(room);
    engine::game_frames(1);
    ASSERT_EQ(engine::room(), room);
    tl_destroy("ranch_ui");
  }
  // The button built and registered; its frame.
  static Trellane* button(const char* id) {
    // Parsing registers the frame, so the lookup by its id must come second.
    tl_parse(consumable_usable_frame(id));
    return tl_frame(Value(consumable_usable_frame_tlid(id)));
  }
  // A renderer setting as the renderer reads it: a method is called with the frame.
  static Value setting(Trellane* f, int renderer, const char* key) {
    // Methods are evaluated at each call, so a test can change a global and read the same frame
    // again without rebuilding it.
    const Value v = f->renderers.at(renderer)[key];
    return v.is_method() ? v(f->self()) : v;
  }
  static Trellane* attachment(Trellane* f, const char* name) {
    for (const Value& a : engine::array_items(f->attachments)) {
      if (a["name"] == Value(name)) return engine::struct_cast<Trellane>(a);
    }
    // Null means no attachment has that name, which the tests also use to prove absence.
    return nullptr;
  }
};

// The large interface multiplies the size by 1.25 in both rooms: 150 becomes 187.5 and 130 becomes
// 162.5. The row's second offset stays 10 above the button size, so 172.5 for the largest ranch
// button.
TEST_F(ConsumableButtons, SizeByRoomAndInterface) {
  const struct {
    bool battle;
    double large, size;
  } cases[] = {{true, 0, 150}, {true, 1, 187.5}, {false, 0, 130}, {false, 1, 162.5}};
  for (const auto& c : cases) {
    enter(c.battle ? room_battle() : room_ranch());
    LARGE_UI_MODE = c.large;
    EXPECT_EQ(consumable_usable_frame("meteor")["size"], Value(c.size));
    EXPECT_EQ(consumables_ranch_row()["offset"].at(1), Value(c.size + 10));
  }
  // An explicit size replaces the one derived from room and interface, and false as the third
  // argument leaves the hover handler out.
  EXPECT_EQ(consumable_usable_frame("meteor", 90)["size"], Value(90));
  EXPECT_TRUE(consumable_usable_frame("meteor", Value(), false)["on_hover_start"].is_undefined());
}

TEST_F(ConsumableButtons, CooldownAndFreeRestockLooks) {
  enter(room_ranch());
  consumable_acquire("meteor");
  consumable_acquire("cons_pocket_dice");
  Trellane* meteor = button("meteor");
  Trellane* dice = button("cons_pocket_dice");
  ASSERT_TRUE(meteor && dice);
  // The label rounds the remaining time up, so 2.2 reads 3. The dice keep full alpha during the
  // same cooldown, while the meteor is dimmed.
  CONSUMABLE_COOLDOWN_TIMER = 2.2;
  EXPECT_EQ(setting(meteor, 1, "alpha"), Value(0.5));
  EXPECT_EQ(setting(dice, 1, "alpha"), Value(1));
  EXPECT_EQ(setting(meteor, 2, "active"), Value(true));
  EXPECT_EQ(setting(meteor, 2, "text"), Value("3"));
  CONSUMABLE_COOLDOWN_TIMER = 0;
  EXPECT_EQ(setting(meteor, 1, "alpha"), Value(1));
  EXPECT_EQ(setting(meteor, 2, "active"), Value(false));
  // The shop open with a free restock greys the dice.
  tl_parse(engine::struct_create({{"id", "ranch_shop_ui"}}));
  SHOP_NEXT_REROLL_FREE = true;
  EXPECT_EQ(setting(dice, 1, "alpha"), Value(0.5));
  EXPECT_EQ(setting(dice, 1, "color"), Value(gray(100)));
  // TearDown does not reset this flag, so the test clears it itself; the failed EXPECTs above
  // would not stop it from getting here.
  SHOP_NEXT_REROLL_FREE = false;
  EXPECT_EQ(setting(dice, 1, "color"), Value(16777215));
}

TEST_F(ConsumableButtons, DudeJuiceShowsHowManyItWouldRevive) {
  enter(room_battle());
  consumable_acquire("dude_juice");
  Trellane* juice = button("dude_juice");
  ASSERT_NE(juice, nullptr);
  EXPECT_EQ(attachment(juice, "Empowerment Indicator"), nullptr);
  Trellane* count = attachment(juice, "Num Revivable Zarav");
  ASSERT_NE(count, nullptr);
  const Value frame = count->self();
  const Value r = count->renderers.at(0);
  // The shown number is capped at five: 7 gives 5 in the highlight colour, while 3 is shown as it
  // is in gray. At zero the renderer turns inactive.
  NUM_REVIVABLE_ZUVOV = 7;
  EXPECT_EQ(r["text"](frame), Value("5"));
  EXPECT_EQ(r["color"](frame), Value(16776960));
  NUM_REVIVABLE_ZUVOV = 3;
  EXPECT_EQ(r["text"](frame), Value("3"));
  EXPECT_EQ(r["color"](frame), Value(gray(200)));
  NUM_REVIVABLE_ZUVOV = 0;
  EXPECT_EQ(r["active"](frame), Value(false));
}

TEST_F(ConsumableButtons, TheMarkerFollowsTheRelicAndTheButtonGoesWithTheLast) {
  enter(room_battle());
  consumable_acquire("meteor", 2);
  Trellane* meteor = button("meteor");
  Trellane* marker = attachment(meteor, "Empowerment Indicator");
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(static_cast<bool>(marker->active));
  relic_acquire("r_cosmic_geode");  // grants two more
  EXPECT_TRUE(static_cast<bool>(marker->active));
  Trellane* counter = attachment(meteor, "Consumable Counter");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->renderers.at(0)["text"](counter->self()), Value("4"));
  tl_parse(engine::struct_create({{"id", "mouseover_tooltip"}}));
  skirmada::testing::DebugCapture capture;
  // Filters the captured lines anew at each call, so the same lambda serves before and after the
  // removal.
  auto removals = [&] {
    return skirmada::testing::echo_messages_starting(capture.lines, "Consumable is not owned.");
  };
  // Two acquired plus the relic's two make four; three uses leave one, which must keep both the
  // button and the open tooltip. The fourth use removes both.
  for (int i = 0; i < 3; ++i) consumable_consume("meteor");
  EXPECT_TRUE(tl_exists("consumable_meteor"));
  EXPECT_TRUE(tl_exists("mouseover_tooltip"));
  EXPECT_TRUE(removals().empty());
  consumable_consume("meteor");
  EXPECT_FALSE(tl_exists("consumable_meteor"));
  EXPECT_FALSE(tl_exists("mouseover_tooltip"));
  // The removal is told once on the console, with the button's frame id.
  EXPECT_EQ(removals(), std::vector<std::string>{
                            "Consumable is not owned. Destroying frame: consumable_meteor "});
}

TEST_F(ConsumableButtons, TheRanchRowRebuildsOnlyForAMissingButton) {
  enter(room_ranch());
  consumable_acquire("meteor");
  tl_parse(consumables_ranch_row());
  // A cell may be a built frame or a bare id, so both are reduced to the id text.
  auto cells = [] {
    std::vector<std::string> ids;
    const Value row = tl_get_cells("consumables_ranch_row");
    for (const Value& c : engine::array_items(row)) {
      ids.push_back(engine::string(engine::struct_cast<Trellane>(c) ? c["id"] : c));
    }
    return ids;
  };
  EXPECT_EQ(cells(), std::vector<std::string>{"consumable_meteor"});
  // Keeps the frame itself, since a rebuilt button would have the same id and only identity tells
  // them apart.
  const Value first = tl_get_frame("consumable_meteor");
  consumable_acquire("meteor");
  EXPECT_TRUE(tl_get_frame("consumable_meteor").same(first));
  consumable_acquire("dude_juice");
  // The new button comes first although the meteor was acquired earlier, and the meteor's own
  // frame is replaced too: the whole row is rebuilt, not extended.
  EXPECT_EQ(cells(), (std::vector<std::string>{"consumable_dude_juice", "consumable_meteor"}));
  EXPECT_FALSE(tl_get_frame("consumable_meteor").same(first));
}

}  // namespace
}  // namespace skirmada::testing

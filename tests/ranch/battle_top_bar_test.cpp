// The battle's top bar from the real start-up: the round's name (the round or the underground
// match, the game mode's icon, the language, the developer's copy), the arena modifier icons
// with their cards, and the boss round's wobbling skull; and a boss round fought from the ranch
// showing all three, saved as a PNG file for a look.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/io/clipboard.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/scoreboard_stats.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_sidebar_sizes.h"
#include "src/ranch/topright_gameplay_frame.h"
#include "src/run/game_modes.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/tooltips.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Some renderer fields are methods worked out from the frame. This calls such a field with the
// frame as its only argument, so a test can choose the frame's properties and the clock itself.
Value eval(const Value& field, const Value& frame) {
  const Value args[] = {frame};
  return method_call(field, Args(args));
}

// The frame builders read the round, the modes and the active modifiers from globals, so the tests
// set these directly and inspect the definitions returned, going through a live ranch only where
// events, clicks or layout matter.
class BattleTopBar : public RanchScreen {
 protected:
  // The globals the tests change go back to their usual values before the base class takes the
  // screen down.
  void TearDown() override {
    PROMOTER_FIGHTING = false;
    DEVELOPER_MODE = false;
    CUSTOM_MATCHUP_MODE = false;
    DARK_UI_MODE = false;
    ARENA_MODIFIERS_ACTIVE = array_create(0);
    WEEK = 1;
    RanchScreen::TearDown();
  }
  // Reads the first renderer of the first cell in a definition that has not been parsed; a live
  // frame's cells hold ids and are reached through tl_get_cells instead.
  static Value label_of(const Value& def) { return def["cells"].at(0)["renderers"].at(0); }
};

TEST_F(BattleTopBar, TheRoundFrameNamesTheRoundOrTheUndergroundMatch) {
  struct Case {
    double week;
    bool promoter, developer, custom, dark;
    std::string text;
    bool interactive;
    double fill;
  };
  // The promoter's fight alone decides the text: rounds 3 and 40 both become "Underground Match".
  // Developer mode makes the frame clickable in the third row, but not in the fourth, where a
  // custom matchup is on. The fill follows the dark setting only.
  const Case cases[] = {
      {12, false, false, false, false, "Round 12", false, 2883781},
      {3, true, false, false, true, "Underground Match", false, 4276545},
      {40, true, true, false, false, "Underground Match", true, 2883781},
      {7, false, true, true, false, "Round 7", false, 2883781},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + std::to_string(c.week));
    WEEK = c.week;
    PROMOTER_FIGHTING = c.promoter;
    DEVELOPER_MODE = c.developer;
    CUSTOM_MATCHUP_MODE = c.custom;
    DARK_UI_MODE = c.dark;
    const Value f = round_number_frame();
    EXPECT_EQ(label_of(f)["text"], Value(c.text));
    EXPECT_EQ(label_of(f)["color"], Value(13887992));
    EXPECT_EQ(f["interactive"], Value(c.interactive));
    EXPECT_EQ(f["renderers"].at(0)["main_color"], Value(c.fill));
    EXPECT_EQ(f["renderers"].at(0)["border_color"], Value(2203876));
    EXPECT_EQ(f["size"].at(1), RANCH_TOP_BAR_HEIGHT);
    EXPECT_EQ(f["id"], Value("round_number_frame"));
    // The label, then the mode's icon when the mode has one.
    EXPECT_EQ(f["cells"].at(1).is_undefined(), game_mode_frame().is_undefined());
  }
}

TEST_F(BattleTopBar, TheLabelFollowsTheLanguageAndADeveloperClickCopiesTheBattle) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
  WEEK = 9;
  DEVELOPER_MODE = true;
  const Value root = tl_parse(round_number_frame());
  game_frames(2);
  // Fetched from the live frame, not from the definition, because the event has to change what is
  // on the screen.
  const Value label = tl_get_frame(tl_get_cells(root).at(0)["id"])["renderers"].at(0);
  // Wrong values are written first so that the checks after the event prove that text and scale
  // were worked out again.
  struct_set(label, "text", "stale");
  struct_set(label, "scale", 0.1);
  tl_event_emit("language_change");
  EXPECT_EQ(label["text"], Value("Round 9"));
  EXPECT_EQ(label["scale"], FONT_HEADER_BASE_SCALE);
  EXPECT_EQ(label["font"], FONT_HEADER);

  // Emptied so that whatever is found afterwards was put there by the click.
  clipboard_set_text("");
  click(root.str());
  const std::string copied = clipboard_get_text();
  EXPECT_NE(copied.find("\"roster_order\""), std::string::npos) << copied;
  EXPECT_NE(copied.find("\"tier\""), std::string::npos);
}

TEST_F(BattleTopBar, TheModifierBarHasOneIconPerActiveModifierWithItsCard) {
  ARENA_MODIFIERS_ACTIVE = array_create(0);
  // No active modifier gives no frame at all, not an empty bar.
  EXPECT_TRUE(arenamod_gameplay_frame().is_undefined());
  ASSERT_GE(array_length(ARENA_MODIFIER_IDS), 2u);
  const Value a = ARENA_MODIFIER_IDS.at(0), b = ARENA_MODIFIER_IDS.at(1);
  // The same modifier twice, with another between: the bar must keep the order and show both
  // copies, so three icons come from two different ids.
  ARENA_MODIFIERS_ACTIVE = array_of({b, a, b});
  DARK_UI_MODE = true;
  const Value bar = arenamod_gameplay_frame();
  EXPECT_EQ(bar["cells_gap"], Value(20));
  ASSERT_EQ(array_length(bar["cells"]), 3u);
  const Value order[] = {b, a, b};
  for (size_t i = 0; i < 3; ++i) {
    const Value cell = bar["cells"].at(static_cast<int64_t>(i));
    EXPECT_EQ(cell["properties"]["arenamod_id"], order[i]);
    EXPECT_EQ(cell["size"], RANCH_TOP_BAR_HEIGHT);
    EXPECT_EQ(cell["padding"], Value(0.1));
    EXPECT_EQ(cell["renderers"].at(0)["main_color"], Value(4276545));
    EXPECT_EQ(cell["renderers"].at(1)["sprite"], arenamod_get_icon(order[i]));
  }
  // Hover: the card 1200 wide; click: the same card 1440 wide as a popup.
  ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
  // Set again after entering the ranch, so the bar holds one known icon whatever entering did to
  // the list.
  ARENA_MODIFIERS_ACTIVE = array_of({a});
  const Value root = tl_parse(arenamod_gameplay_frame());
  // A fixed position gives the icon a definite place for the pointer to be moved to.
  struct_set(tl_get_frame(root), "position", array_of({1000, 1000}));
  game_frames(3);
  const std::string icon = tl_get_cells(root).at(0)["id"].str();
  input_inject_mouse_move_gui(0, real(edge(icon).xcenter), real(edge(icon).ycenter));
  game_frames(3);
  ASSERT_TRUE(tl_exists("mouseover_tooltip"));
  // The stack's length before the click is also the index at which the new popup will stand.
  const size_t popups = array_length(POPUP_TOOLTIP_STACK);
  click(icon);
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), popups + 1);
  const Value card = tl_get_cells(POPUP_TOOLTIP_STACK.at(popups)).at(0)["id"];
  // The click's card is 1.2 times the hover's: 1200 x 1.2 = 1440. One unit is allowed for rounding
  // in the layout.
  EXPECT_NEAR(real(edge(card.str()).right) - real(edge(card.str()).left), 1440, 1);
}

TEST_F(BattleTopBar, TheBossFrameShowsOnBossRoundsOfARunAndWobblesByTheClock) {
  struct Case {
    double week;
    bool custom, shown;
  };
  // Round 19 shows no skull; 20, 40 and 100 do, and so does 101, although it is no multiple of 20.
  // A custom matchup hides it even on round 20.
  for (const Case& c : {Case{19, false, false}, Case{20, false, true}, Case{40, false, true},
                        Case{100, false, true}, Case{101, false, true}, Case{20, true, false}}) {
    SCOPED_TRACE(c.week);
    WEEK = c.week;
    CUSTOM_MATCHUP_MODE = c.custom;
    EXPECT_EQ(boss_round_frame().is_struct_value(), c.shown);
  }
  CUSTOM_MATCHUP_MODE = false;
  WEEK = 40;
  const Value f = boss_round_frame();
  const Value p = f["properties"];
  // The offset differs from frame to frame, so only its range, from 0 up to but not including 20,
  // can be checked here. The wobble itself is tested below with offsets of the test's own.
  EXPECT_GE(real(p["timer_offset"]), 0);
  EXPECT_LT(real(p["timer_offset"]), 20);
  EXPECT_EQ(p["round_title"], Value(loctext("round_type_boss")));
  EXPECT_EQ(p["hover_text"], Value(loctext("round_normal_description")));
  EXPECT_EQ(p["tooltip_id"], Value("boss"));
  EXPECT_EQ(p["round_number"], Value(40));
  EXPECT_EQ(p["hover_sprite"], scoreboard_stat_get_icon("kills"));
  EXPECT_EQ(f["padding"], Value(20));
  const Value skull = f["renderers"].at(1);
  EXPECT_EQ(skull["sprite"], assets_sprite_find("sp_ui_boss_skull"));

  // At t = 0 and o = 0: offset [0, 3.65], rotation 6.50; later, never past 4 or 20.
  ASSERT_NE(TRELLANEFRAMES, nullptr);
  // The tests share this clock, so it is put back at the end after being set by hand. The pointer
  // was asserted just before, as these lines read through it.
  const Value clock = TRELLANEFRAMES->total_seconds;
  // The offset and rotation methods need nothing from the frame but the timer offset, so a bare
  // struct is enough.
  const Value frame = struct_create({{"properties", struct_create({{"timer_offset", 0}})}});
  TRELLANEFRAMES->total_seconds = 0;
  const Value offset = eval(skull["offset"], frame);
  EXPECT_NEAR(real(offset.at(0)), 0, 1e-9);
  EXPECT_NEAR(real(offset.at(1)), 3.65, 0.01);
  // The rotation is a sum of two sine waves of 10 each. At time 0 the first is 0 and the second is
  // 10 x sin(15), about 6.50.
  EXPECT_NEAR(real(eval(skull["rotation"], frame)), 6.50, 0.01);
  // The step of 0.37 visits many different phases of the waves. Two waves of 10 can reach 20
  // together at most, which is the bound on the rotation.
  for (double t = 0.05; t < 30; t += 0.37) {
    TRELLANEFRAMES->total_seconds = t;
    const Value o = eval(skull["offset"], frame);
    EXPECT_LE(std::abs(real(o.at(0))), 4);
    EXPECT_LE(std::abs(real(o.at(1))), 4);
    EXPECT_LE(std::abs(real(eval(skull["rotation"], frame))), 20);
  }
  TRELLANEFRAMES->total_seconds = 2;
  struct_set(frame["properties"], "timer_offset", 1.5);
  // With time 2 and offset 1.5 the angles are 4.5 x 2 + 1.5 = 10.5 and 6.1 x 2 + 1.5 + 15 = 28.7
  // radians, giving about -12.93. The offset shifts both waves, so two skulls with different
  // offsets do not move in step.
  EXPECT_NEAR(real(eval(skull["rotation"], frame)),
              10 * std::sin(4.5 * 2 + 1.5) + 10 * std::sin(6.1 * 2 + 1.5 + 15), 1e-9);
  TRELLANEFRAMES->total_seconds = clock;
}

TEST_F(BattleTopBar, ABossRoundFoughtFromTheRanchShowsTheModifiersTheSkullAndTheRound) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(20, false));
  game_frames(60);
  // The arena panel comes first on a boss round; the card after it.
  const std::string fight = fight_button(1);
  ASSERT_TRUE(tl_exists(Value(fight)));
  click(fight);
  ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 30));
  game_frames(30);
  ASSERT_TRUE(tl_exists("topright_gameplay_frame"));
  const Value row = tl_get_cells("topright_gameplay_frame").at(0)["id"];
  // Gathers the row's cells from left to right. The boss frame is recognised by its tooltip_id
  // property, the others by their names.
  std::vector<std::string> names;
  for (const Value& c : array_items(tl_get_cells(row))) {
    const Value f = tl_get_frame(c["id"]);
    names.push_back(f["properties"].is_struct_value() &&
                            struct_exists(f["properties"], "tooltip_id")
                        ? "boss"
                        : string(f["name"]));
  }
  const size_t mods = array_length(ARENA_MODIFIERS_ACTIVE);
  // Asserted before the indexing below: with the modifier bar in front, the round's name is at
  // index 2.
  ASSERT_GE(names.size(), 3u);
  // Active modifiers put their bar first and push the skull to index 1; without them the skull
  // leads the row.
  const size_t boss_at = mods > 0 ? 1 : 0;
  EXPECT_EQ(names[boss_at], "boss");
  EXPECT_EQ(names[boss_at + 1], "Round Number Frame");
  if (mods > 0) {
    // The bar on the screen must have as many icons as there are active modifiers.
    EXPECT_EQ(array_length(tl_get_cells(tl_get_cells(row).at(0)["id"])), mods);
  }
  ASSERT_TRUE(started_screen_save("skirmada_battle_top_bar", "boss_round_top_bar.png"));
}

}  // namespace

// The run-end collectibles screen's buttons: which ones by case, their texts, the rule that
// holds all but CONTINUE back while changes are unrevealed, the label colour read at each draw,
// and their actions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/run_end_buttons.h"
#include "src/run/tiers.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext_table.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "tests/text/text_fixture.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Bare rooms of the game's names: entering them builds none of the game's screens.
class RunEndButtons : public ::testing::Test {
 protected:
  // Puts every global the buttons depend on into a known state: tier 1, no recorded changes, no
  // run waiting, dark scheme off. A test then only sets what it varies.
  void SetUp() override {
    engine_reset();
    // The names have to be registered before go() can look them up.
    for (const char* name : {"rm_mainmenu", "rm_battle", "rm_custom_matchup"})
      room_register(name, 64, 64);
    tracelet_init();
    trellaneframes_unit_start();
    skirmada::testing::loctext_reset();
    init_skd_loctext();
    init_tiers();
    tier_set(1);
    collectible_changes_reset();
    NEW_RUN_INFO = undefined;
    DARK_UI_MODE = false;
  }
  // These globals outlive the fixture object, so values a test leaves behind are cleared here
  // before other tests run.
  void TearDown() override {
    NEW_RUN_INFO = undefined;
    DARK_UI_MODE = false;
    trellaneframes_unit_start();
    engine_reset();
  }
  // Requests the room and applies the change at once, since no frame loop runs here to do it.
  static void go(const char* name) {
    room_goto(room_get_index(name));
    engine::detail::room_change_pending();
  }
  // Passes exactly one argument, undefined when the caller gives none, so texts, rules, colours
  // and actions can all be called the same way.
  static Value call(const Value& f, const Value& arg = Value()) {
    return method_call(f, Args(&arg, 1));
  }
  // The label is the button's second renderer, and its text is a method, so it has to be called to
  // get the string.
  static std::string text(const Value& button) {
    return engine::string(call(button["renderers"].at(1)["text"]));
  }
};

TEST_F(RunEndButtons, TheRowHoldsTheButtonsOfItsCase) {
  struct Case {
    const char* name;
    bool victory;
    const char* room;
    bool new_run_waiting;
    std::vector<std::string> texts;
  };
  // Victory outranks both the room and a waiting run. A waiting run counts only in the main menu:
  // the last case has one in the battle room and still gets two buttons.
  const Case cases[] = {
      {"victory, even in the main menu with a run waiting",
       true,
       "rm_mainmenu",
       true,
       {"OOOH YEAH!"}},
      {"victory in the battle room", true, "rm_battle", false, {"OOOH YEAH!"}},
      {"main menu with a run waiting", false, "rm_mainmenu", true, {"CONTINUE"}},
      {"main menu without one", false, "rm_mainmenu", false, {"MAIN MENU", "LET'S GO AGAIN!"}},
      {"a loss in the battle room", false, "rm_battle", true, {"MAIN MENU", "LET'S GO AGAIN!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    go(c.room);
    // The undefined value clears the run left by the previous case. Room and run are both set
    // before the row is built, because the build picks the buttons.
    NEW_RUN_INFO =
        c.new_run_waiting ? struct_create({{"game_mode", "classic"}, {"tier", 1}}) : Value();
    const Value row = run_end_collectibles_buttons_frame(c.victory);
    EXPECT_EQ(row["name"], Value("Loss UI Collectibles Dismiss Button"));
    const Value cells = row["cells"];
    // A wrong count ends the test here, before the loop below could index past the row's end.
    ASSERT_EQ(array_length(cells), c.texts.size());
    for (size_t i = 0; i < c.texts.size(); ++i) {
      const Value b = cells.at(static_cast<int64_t>(i));
      EXPECT_EQ(text(b), c.texts[i]);
      EXPECT_EQ(b["format"]["cooldown"], Value(0.5));
      EXPECT_EQ(b["format"]["sound"], Value("sfx_ui_click"));
      // Only CONTINUE is usable at once.
      EXPECT_EQ(b["format"]["usable"].is_method(), c.texts[i] != "CONTINUE");
    }
  }
  // The builder's argument becomes the first component of the button's size.
  EXPECT_EQ(button_run_end_collectibles_ui_new_run(0.3)["size"].at(0), Value(0.3));
}

TEST_F(RunEndButtons, HeldButtonsWaitForTheRevealAndTheirLabelFollows) {
  const Value def = button_endrun_collectibles_victory_continue();
  // The rule and the colour are taken out as methods, so the same two can be asked again after
  // each change of state.
  const Value usable = def["format"]["usable"];
  const Value colour = def["renderers"].at(1)["color"];
  struct_set(COLLECTIBLE_CHANGES_BY_TIER.at(1), "knight", struct_create({{"discovered", true}}));
  EXPECT_TRUE(static_cast<bool>(call(usable))) << "without the screen nothing holds it";
  // A bare frame with the screen's id is enough to switch the hold on; the recorded change was
  // already there when the rule answered true above.
  tl_parse(struct_create({{"id", "run_end_collectibles_ui"}, {"size", pair(10, 10)}}));
  EXPECT_FALSE(static_cast<bool>(call(usable)));
  const Value button_def = def;
  // The colour method is handed a struct holding only this id, so the parsed button must carry the
  // same one.
  button_def.set("id", "held_button");
  tl_parse(button_def);
  const Value frame = struct_create({{"id", "held_button"}});
  tl_event_emit("step");  // the button reads its rule each step
  EXPECT_EQ(call(colour, frame), Value(10331831));
  struct_remove(COLLECTIBLE_CHANGES_BY_TIER.at(1), "knight");  // the last change revealed
  EXPECT_TRUE(static_cast<bool>(call(usable)));
  // The rule already answers true, but the button still holds the answer from its last step, so
  // the label needs another step to change colour.
  tl_event_emit("step");
  EXPECT_EQ(call(colour, frame), Value(458873));
  // No step follows this switch, so the new colour can only come from the call itself.
  DARK_UI_MODE = true;
  EXPECT_EQ(call(colour, frame), Value(1513239)) << "read at each draw";
  // CONTINUE takes its colour once, when built.
  EXPECT_EQ(button_endrun_mainmenu_new_run()["renderers"].at(1)["color"], Value(1513239));
}

TEST_F(RunEndButtons, ActionsGoOnWithTheVictoryOrToTheMainMenu) {
  go("rm_battle");
  // A custom matchup battle's chain, whose end only leaves for the editor.
  CUSTOM_MATCHUP_MODE = true;
  // The counter is compared with its value just before the action, so earlier calls don't matter.
  const double before = real(VICTORY_UI_ADVANCE_CALLS);
  call(button_endrun_collectibles_victory_continue()["format"]["action"]);
  EXPECT_GT(real(VICTORY_UI_ADVANCE_CALLS), before);
  // TearDown does not restore this flag, so it is cleared here, before the main menu action is
  // tried outside that mode.
  CUSTOM_MATCHUP_MODE = false;
  call(button_run_end_collectibles_ui_main_menu()["format"]["action"]);
  // The action only requests the room; nothing applies the change here, so the pending room is
  // checked instead of the current one.
  EXPECT_EQ(engine::detail::room_pending(), room_get_index("rm_mainmenu").integer());
}

}  // namespace

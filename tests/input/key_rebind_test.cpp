// Rebinding an action with a trade against the single colliding action on its line of the group
// tree, the refusals and their toasts, and the collision checks of the bindings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "src/core/log/echo.h"
#include "src/input/actions/hotkeys.h"
#include "src/input/actions/input_conflicts.h"
#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_rebind.h"
#include "src/input/gamepad/gamepad_key_displays.h"
#include "src/input/keyboard/keyboard_layouts.h"
#include "tests/core/log/debug_capture.h"
#include "tests/input/input_fixture.h"
#include "tests/ui_kit/toasts.h"

namespace skirmada::testing {
namespace {

using namespace engine;

// Group tree: top <- mid <- low, and top <- side (a sibling of mid).
class KeyRebind : public InputWorld {
 protected:
  void SetUp() override {
    InputWorld::SetUp();
    init_input_rebind_loctext();
    init_keyboard_layouts();
    setup_gamepad_key_displays();
    groups();
  }
  void groups() {
    input_group_create("top", "top");
    input_group_create("mid", "mid", "top");
    input_group_create("low", "low", "mid");
    input_group_create("side", "side", "top");
  }
  void TearDown() override {
    toasts_clear();
    InputWorld::TearDown();
  }
  // An action with a key and a button, named as its id.
  void action(const char* id, const char* group, double key, double button = -1) {
    input_create(id, id, group, key, button);
  }
  static InputHandler& rec(const char* id) { return *detail::input_record_quiet(id); }
  static std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (const Toast& t : toasts_shown()) out.push_back(t.text);
    return out;
  }
  static std::vector<std::string> ids(const Value& list) {
    std::vector<std::string> out;
    for (double i = 0; i < array_length(list); ++i) out.push_back(string(list.at(i)));
    return out;
  }
  static int count_of(const DebugCapture& c, const std::string& text) {
    int n = 0;
    for (const std::string& line : c.lines) n += line.find(text) != std::string::npos;
    return n;
  }
};

const std::string kOk = "Key rebound!";
const std::string kKeyFail = "That key cannot be bound to this action.";
const std::string kKeyConflict = "That key is already in use by more than one action.";
const std::string kPadFail = "That button cannot be bound to this action.";

TEST_F(KeyRebind, TradesWithTheOneHolderOnTheLineAndLeavesOtherBranchesAlone) {
  action("a", "mid", 'A', 32769);
  action("own", "mid", 'B');
  action("below", "low", 'C');
  action("beside", "side", 'D');
  action("above", "top", 'E');

  // In its own group: the holder takes the old key.
  EXPECT_TRUE(input_rebind_keyboard("a", 'B'));
  EXPECT_EQ(rec("a").keyboard, Value('B'));
  EXPECT_EQ(rec("own").keyboard, Value('A'));
  // In a descendant group, likewise.
  EXPECT_TRUE(input_rebind_keyboard("a", 'C'));
  EXPECT_EQ(rec("below").keyboard, Value('B'));
  // In a sibling group: no trade, both hold the key.
  EXPECT_TRUE(input_rebind_keyboard("a", 'D'));
  EXPECT_EQ(rec("beside").keyboard, Value('D'));
  EXPECT_EQ(rec("below").keyboard, Value('B'));
  // Above: the partner would take the old key D, which "beside" below that ancestor holds, so
  // two actions would have to trade: refused.
  EXPECT_EQ(ids(input_get_keyboard_rebind_swap_array("a", 'E')),
            (std::vector<std::string>{"above", "beside"}));
  EXPECT_FALSE(input_rebind_keyboard("a", 'E'));
  EXPECT_EQ(rec("a").keyboard, Value('D'));
  EXPECT_EQ(rec("above").keyboard, Value('E'));
  // The same key again: nothing changes and the success toast still shows. The gamepad and the
  // defaults were never touched.
  EXPECT_TRUE(input_rebind_keyboard("a", 'D'));
  EXPECT_EQ(rec("a").gamepad, Value(32769));
  EXPECT_EQ(rec("a").keyboard_default, Value('A'));
  // A toast of the same text replaces the earlier one.
  EXPECT_EQ(toasts(), (std::vector<std::string>{kKeyConflict, kOk}));
}

TEST_F(KeyRebind, AnAncestorHolderTradesWhenNobodyBelowItHoldsTheOldKey) {
  action("a", "low", 'A');
  action("above", "top", 'E');
  action("beside", "side", 'S');
  EXPECT_EQ(ids(input_get_keyboard_rebind_swap_array("a", 'E')),
            (std::vector<std::string>{"above"}));
  EXPECT_TRUE(input_rebind_keyboard("a", 'E'));
  EXPECT_EQ(rec("above").keyboard, Value('A'));

  // An action without a key takes one from a holder, who is left without: no current-key pass.
  action("keyless", "low", 'K');
  rec("keyless").keyboard = -1;
  EXPECT_TRUE(input_rebind_keyboard("keyless", 'A'));  // "above" holds A: it gets -1
  EXPECT_EQ(rec("above").keyboard, Value(-1));
  EXPECT_EQ(rec("keyless").keyboard, Value('A'));
}

TEST_F(KeyRebind, RefusalsTable) {
  action("a", "mid", 'A', 32769);
  action("h1", "mid", 'X', 32770);
  action("h2", "low", 'X');
  action("locked", "mid", 'L', 32771);
  input_set_keyboard_non_rebindable("locked");
  inputs_set_gamepad_non_rebindable(array_of({"locked"}));
  action("padless", "mid", 'P', -1);
  action("hidden", "top", 'H');
  rec("hidden").hidden = true;
  action("beside", "side", 'A');

  struct Case {
    const char* what;
    bool gamepad;
    const char* id;
    double code;
    std::string toast;
  };
  const Case cases[] = {
      {"two holders", false, "a", 'X', kKeyConflict},
      {"the action is locked", false, "locked", 'Q', kKeyFail},
      {"the partner is locked", false, "a", 'L', kKeyFail},
      {"the partner is locked on the pad", true, "a", 32771, kPadFail},
      {"no button to rebind", true, "padless", 32772, kPadFail},
      // A hidden partner above whose old-key pass meets "beside" holding A.
      {"a hidden action makes it two", false, "a", 'H', kKeyConflict},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    toasts_clear();
    const Value before = rec(c.id).gamepad, before_key = rec(c.id).keyboard;
    // Without show messages the check is silent; the rebind shows by default.
    EXPECT_FALSE(c.gamepad ? input_gamepad_can_rebind(c.id, c.code)
                           : input_keyboard_can_rebind(c.id, c.code));
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(c.gamepad ? input_rebind_gamepad(c.id, c.code)
                           : input_rebind_keyboard(c.id, c.code));
    EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
    EXPECT_FALSE(c.gamepad ? input_rebind_gamepad(c.id, c.code, false)
                           : input_rebind_keyboard(c.id, c.code, false));
    EXPECT_EQ(toasts().size(), 1u);
    EXPECT_EQ(rec(c.id).gamepad, before);
    EXPECT_EQ(rec(c.id).keyboard, before_key);
  }
  EXPECT_EQ(rec("h1").keyboard, Value('X'));
  EXPECT_EQ(rec("h2").keyboard, Value('X'));

  // The gamepad twin trades like the keyboard one, and a quiet rebind still shows its success.
  toasts_clear();
  EXPECT_TRUE(input_rebind_gamepad("a", 32770, false));
  EXPECT_EQ(rec("a").gamepad, Value(32770));
  EXPECT_EQ(rec("h1").gamepad, Value(32769));
  EXPECT_EQ(toasts(), std::vector<std::string>{kOk});
}

TEST_F(KeyRebind, TheSearchLogsItsPassesAndRunsTwiceForARebindThatGoesThrough) {
  action("a", "low", 'A');
  action("above", "top", 'E');
  action("beside", "side", 'A');
  DebugCapture capture;
  EXPECT_FALSE(input_rebind_keyboard("a", 'E', false));
  EXPECT_EQ(count_of(capture, "Checking for swap when rebinding input: a in group low to key E"),
            1);
  EXPECT_EQ(count_of(capture, " Would need to swap with above in group top"), 1);
  EXPECT_EQ(count_of(capture, " beside in group side has the current hotkey: A"), 1);
  EXPECT_EQ(count_of(capture, " Number of inputs that would need to be swapped: 2"), 1);
  EXPECT_EQ(count_of(capture, " Is this a feasible swap? false"), 1);

  capture.lines.clear();
  action("b", "low", 'B', 32770);
  EXPECT_TRUE(input_rebind_gamepad("b", 32771));
  EXPECT_EQ(count_of(capture,
                     "Checking for swap when rebinding GAMEPAD input: b in group low to "
                     "key X"),
            2);
  EXPECT_EQ(count_of(capture, " Is this a feasible swap? true"), 2);
  // The action alone: its own key, so the other holders of it on its line.
  EXPECT_EQ(ids(input_get_keyboard_rebind_swap_array("beside")), std::vector<std::string>{});
  action("twin", "side", 'A');
  EXPECT_EQ(ids(input_get_keyboard_rebind_swap_array("beside")), std::vector<std::string>{"twin"});
}

TEST_F(KeyRebind, CollisionsAreCountedPerSideAlongTheGroupLine) {
  struct Case {
    const char* what;
    double a_key, a_pad;
    const char* b_group;
    double b_key, b_pad;
    double count;
    std::vector<std::string> lines;
  };
  const std::string k = "        Keyboard hotkey for input ",
                    g = "        Gamepad hotkey for input ";
  const Case cases[] = {
      {"one group, one key",
       'K',
       -1,
       "mid",
       'K',
       -1,
       2,
       {k + "a conflicts with b true", k + "b conflicts with a true"}},
      {"child and parent", 'K', -1, "low", 'K', -1, 1, {k + "b conflicts with a true"}},
      {"siblings", 'K', -1, "side", 'K', -1, 0, {}},
      {"both unbound", -1, -1, "mid", -1, -1, 0, {}},
      {"key and button",
       'K',
       32769,
       "mid",
       'K',
       32769,
       2,
       {k + "a conflicts with b true", k + "b conflicts with a true"}},
      {"button only",
       'K',
       32769,
       "mid",
       'J',
       32769,
       2,
       {g + "a conflicts with b true", g + "b conflicts with a true"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input_tables_reset();
    groups();
    action("a", "mid", c.a_key, c.a_pad);
    action("b", c.b_group, c.b_key, c.b_pad);
    DebugCapture capture;
    EXPECT_EQ(input_check_conflicts(), c.count);
    std::vector<std::string> lines = c.lines;
    lines.push_back("Found " + std::to_string(static_cast<int>(c.count)) + " overlapping inputs.");
    std::vector<std::string> got;
    for (const std::string& l : capture.lines) {
      const std::string text = l.substr(l.find("| ") + 2);  // after the caller's tag
      got.push_back(text.substr(0, text.find_last_not_of(" \n") + 1));
    }
    EXPECT_EQ(got, lines);
  }
}

TEST_F(KeyRebind, DefaultOverlapsStopTheProgramAndAConflictResetsEveryBinding) {
  action("a", "mid", 'A', 32769);
  action("b", "low", 'B', 32770);
  action("c", "side", 'A', 32769);  // a sibling may share
  EXPECT_EQ(input_check_default_overlaps(), 0);
  const std::string reset = "Setting hotkeys to default because there is a conflict.";
  {
    DebugCapture capture;
    EXPECT_FALSE(input_reset_if_conflicted());
    EXPECT_EQ(count_of(capture, reset), 0);
  }

  rec("a").keyboard = 'Z';
  rec("b").keyboard = 'Z';
  rec("b").gamepad = 32772;
  KEYBOARD_LAYOUT_CURRENT = "kbdfr";
  {
    // The reset is told after the count of the collisions that caused it.
    DebugCapture capture;
    EXPECT_TRUE(input_reset_if_conflicted());
    EXPECT_EQ(count_of(capture, reset), 1);
    ASSERT_FALSE(capture.lines.empty());
    size_t found = capture.lines.size(), told = capture.lines.size();
    for (size_t i = 0; i < capture.lines.size(); ++i) {
      if (capture.lines[i].find("Found 1 overlapping inputs.") != std::string::npos) found = i;
      if (capture.lines[i].find(reset) != std::string::npos) told = i;
    }
    EXPECT_LT(found, told);
  }
  EXPECT_EQ(rec("a").keyboard, Value('A'));
  EXPECT_EQ(rec("b").keyboard, Value('B'));
  EXPECT_EQ(rec("b").gamepad, Value(32770));
  EXPECT_EQ(KEYBOARD_LAYOUT_CURRENT, Value("kbdus"));  // no system layout known here

  // Each overlap stops the check with its report; a pair that overlaps on both devices is
  // reported for the keyboard.
  auto report = [] {
    try {
      input_check_default_overlaps();
    } catch (const EngineError& e) {
      return e.message();
    }
    return std::string("<no report>");
  };
  action("d", "low", 'D', 32769);  // the default button of "a", its ancestor group's action
  EXPECT_EQ(report(), "Default gamepad hotkey for input d conflicts with a");
  rec("d").keyboard_default = 'A';
  EXPECT_EQ(report(), "Default keyboard hotkey for input d conflicts with a");
  rec("d").gamepad_default = -1;
  EXPECT_EQ(report(), "Default keyboard hotkey for input d conflicts with a");
}

}  // namespace
}  // namespace skirmada::testing

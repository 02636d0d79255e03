/*
 * Checks how actions are registered, switched on and off, and cleared, and how the per-player
 * state around them is sized. Registration writes a record, appends the id to the global order and
 * joins the action to its group, so the group must be created first. Activation is kept in a
 * separate list with an order of its own. Each record holds arrays with one element per player
 * slot, so a test that needs more players resets the tables before registering anything. Calls
 * with an unknown id must give a harmless answer and leave a log line, except for input_get.
 */
#include "src/input/actions/input_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/log/tracelet.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_state.h"
#include "src/input/actions/joystick.h"
#include "src/text/loctext.h"
#include "tests/core/log/debug_capture.h"
#include "tests/input/input_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using InputHandlerTest = InputTables;

TEST_F(InputHandlerTest, RecordsTakeTheirDefaultsAndTheRebindableRule) {
  input_group_create("g", "input_group_g");
  // The values from keyboard to fallback are passed to input_create, and those from key onwards
  // are what the record must then hold.
  struct Case {
    const char* id;
    Value keyboard, gamepad, mouse, rebindable, hidden, fallback;
    double key, pad, fall;
    Value mouse_out;
    bool key_fixed, pad_fixed, hidden_out;
  };
  // Keys 27 and 8 lock the keyboard binding by themselves, while 13 does not. A missing key locks
  // it even when rebindable is passed as true, as "explicit_none" shows. The gamepad flag follows
  // only the argument: "bare" has no button and is still unflagged.
  const Case cases[] = {
      // Only an id, a name and a group: no key is never keyboard-rebindable.
      {"bare", undefined, undefined, undefined, undefined, undefined, undefined, -1, -1, -1,
       undefined, true, false, false},
      {"escape", 27, undefined, undefined, undefined, undefined, undefined, 27, -1, -1, undefined,
       true, false, false},
      {"backspace", 8, undefined, undefined, undefined, undefined, undefined, 8, -1, -1, undefined,
       true, false, false},
      {"enter", 13, undefined, undefined, undefined, undefined, undefined, 13, -1, -1, undefined,
       false, false, false},
      {"explicit_none", -1, -1, undefined, true, false, -1, -1, -1, -1, undefined, true, false,
       false},
      {"fixed", 13, 32771, 1, false, true, 8, 13, 32771, 8, 1, true, true, true},
      {"pad_only", undefined, 32769, undefined, undefined, undefined, undefined, -1, 32769, -1,
       undefined, true, false, false},
  };
  for (const Case& c : cases) {
    input_create(c.id, std::string("input_") + c.id, "g", c.keyboard, c.gamepad, c.mouse,
                 c.rebindable, c.hidden, c.fallback);
    const Value v = input_get(c.id);
    // Stops the test before the cast below, which is valid only for a struct value.
    ASSERT_TRUE(v.is_struct_value()) << c.id;
    auto& h = static_cast<InputHandler&>(v.struct_ref());
    EXPECT_EQ(h.input_id, Value(c.id));
    EXPECT_EQ(h.group, Value("g"));
    EXPECT_EQ(h.name, Value(std::string("input_") + c.id));
    EXPECT_EQ(h.keyboard, Value(c.key)) << c.id;
    EXPECT_EQ(h.keyboard_default, Value(c.key)) << c.id;
    EXPECT_EQ(h.keyboard_fallback, Value(c.fall)) << c.id;
    EXPECT_EQ(h.gamepad, Value(c.pad)) << c.id;
    EXPECT_EQ(h.gamepad_default, Value(c.pad)) << c.id;
    // An omitted mouse button stays undefined, whereas an omitted key or gamepad button becomes
    // -1.
    EXPECT_TRUE(h.mouse.same(c.mouse_out)) << c.id;
    EXPECT_TRUE(h.mouse_default.same(c.mouse_out)) << c.id;
    EXPECT_EQ(h.keyboard_non_rebindable, Value(c.key_fixed)) << c.id;
    EXPECT_EQ(h.gamepad_non_rebindable, Value(c.pad_fixed)) << c.id;
    EXPECT_EQ(h.hidden, Value(c.hidden_out)) << c.id;
    // Registering does not activate: an action stays off until input_set_active or its group turns
    // it on.
    EXPECT_EQ(h.active, Value(false));
    EXPECT_EQ(h.developer, Value(false));
    EXPECT_EQ(h.depth, Value(0));
  }
  // The 19 fields in the constructor's order.
  EXPECT_EQ(str(struct_get_names(input_get("bare"))),
            "[ \"input_id\",\"group\",\"name\",\"hidden\",\"developer\",\"depth\",\"active\","
            "\"mouse\",\"mouse_default\",\"keyboard_fallback\",\"keyboard\",\"keyboard_default\","
            "\"keyboard_non_rebindable\",\"gamepad\",\"gamepad_default\","
            "\"gamepad_non_rebindable\",\"press_timer\",\"gamepad_override\",\"state\" ]");
  // The action joined its group, once each.
  EXPECT_EQ(array_length(input_group_get_inputs("g")), 7);
}

TEST_F(InputHandlerTest, PerPlayerArraysHaveOneElementPerPlayer) {
  // The player count has to be set before the action is registered, because the record's arrays
  // get their length at that moment and the reset empties the registry.
  input_tables_reset(3);
  group_with("g", {"a"});
  auto& h = static_cast<InputHandler&>(input_get("a").struct_ref());
  EXPECT_EQ(str(h.press_timer), "[ 0,0,0 ]");
  // Overrides start at -1, meaning none, while timers and states start at 0.
  EXPECT_EQ(str(h.gamepad_override), "[ -1,-1,-1 ]");
  EXPECT_EQ(str(h.state), "[ 0,0,0 ]");
}

TEST_F(InputHandlerTest, TheDeveloperFlagAndDepthComeFromTheGroup) {
  input_group_create("root", "Root");
  input_group_create("dev", "Developer tools", "root", true);
  // Nothing here marks the action itself as a developer one; it takes the flag, and the depth of
  // 1, from the group "dev" under "root".
  input_create("dbg", "dbg_name", "dev");
  EXPECT_TRUE(input_is_developer("dbg"));
  EXPECT_EQ(input_get_depth("dbg"), 1);
  // A developer action shows its raw name in every language; others their text.
  loctext_setup("dbg_name", "Translated");
  EXPECT_EQ(input_get_name("dbg"), "dbg_name");
  input_create("plain", "input_plain", "root");
  loctext_setup("input_plain", "Plain Action");
  EXPECT_EQ(input_get_name("plain"), "Plain Action");
  // Tear-down leaves the text tables alone, so the test takes its own entries out.
  loctext_delete("dbg_name");
  loctext_delete("input_plain");
}

TEST_F(InputHandlerTest, ASecondRegistrationOfAnIdFailsAndKeepsTheFirst) {
  input_group_create("g", "g");
  input_create("back", "first", "g", 27);
  DebugCapture capture;
  EXPECT_EQ(failure_of([] { input_create("back", "second", "g", 13); }),
            "Input ID back already exists. ");
  EXPECT_EQ(echo_message(capture.lines.at(0)), "Assertion failed. ");
  EXPECT_EQ(input_get("back")["name"], Value("first"));
  // The duplicate is refused before anything is appended, so neither the order nor the group gains
  // a second "back".
  EXPECT_EQ(str(INPUT_ORDER), "[ \"back\" ]");
  EXPECT_EQ(array_length(input_group_get_inputs("g")), 1);
}

TEST_F(InputHandlerTest, OrderIsRegistrationOrderWhateverTheGroupsAndActivation) {
  input_group_create("a", "a");
  input_group_create("b", "b");
  input_create("x", "x", "b");
  input_create("y", "y", "a");
  input_create("z", "z", "b");
  input_set_active("z", true);
  input_set_active("x", true);
  EXPECT_EQ(str(INPUT_ORDER), "[ \"x\",\"y\",\"z\" ]");
  // The active list follows activation, z then x, so it cannot stand in for the registration
  // order.
  EXPECT_EQ(str(INPUTS_ACTIVE), "[ \"z\",\"x\" ]");
}

TEST_F(InputHandlerTest, ActivationIsOnceAndDeactivationClearsEveryPlayer) {
  input_tables_reset(2);
  group_with("g", {"a"});
  // Undefined means that the call changed something and false that the action was already in that
  // state. Both directions follow this.
  EXPECT_TRUE(input_set_active("a", true).is_undefined());
  EXPECT_EQ(input_set_active("a", true), Value(false));
  EXPECT_EQ(str(INPUTS_ACTIVE), "[ \"a\" ]");
  EXPECT_TRUE(input_is_active("a"));
  // Both players get a state and an override, so a clear that reached only player 0 would leave
  // traces in the second elements.
  for (double p : {0, 1}) {
    input_set_pressed("a", p);
    input_gamepad_set_temporary_override(p, "a", 32770);
  }
  EXPECT_EQ(input_set_active("a", false), Value());
  EXPECT_EQ(str(INPUTS_ACTIVE), "[  ]");
  EXPECT_FALSE(input_is_active("a"));
  auto& h = static_cast<InputHandler&>(input_get("a").struct_ref());
  EXPECT_EQ(str(h.state), "[ 0,0 ]");
  EXPECT_EQ(str(h.press_timer), "[ 0,0 ]");
  EXPECT_EQ(str(h.gamepad_override), "[ -1,-1 ]");
  // Deactivating again changes nothing; activating does not bring the old values back.
  EXPECT_EQ(input_set_active("a", false), Value(false));
  input_set_active("a", true);
  EXPECT_EQ(str(h.state), "[ 0,0 ]");
}

TEST_F(InputHandlerTest, DeactivateAllEmptiesTheActiveList) {
  // Three actions matter for the walk over the list: removing entries while moving forward would
  // take a, then c, and leave b active.
  group_with("g", {"a", "b", "c"});
  for (const char* id : {"a", "b", "c"}) {
    input_set_active(id, true);
    input_set_pressed(id);
  }
  input_deactivate_all();
  EXPECT_EQ(str(INPUTS_ACTIVE), "[  ]");
  for (const char* id : {"a", "b", "c"}) {
    EXPECT_FALSE(input_is_active(id)) << id;
    EXPECT_EQ(input_get_state(id), Value(0)) << id;
    EXPECT_EQ(input_get_press_timer(id), Value(0)) << id;
  }
}

TEST_F(InputHandlerTest, AnOverrideBelongsToOnePlayerUntilTheNextClear) {
  input_tables_reset(2);
  group_with("g", {"a"});
  input_gamepad_set_temporary_override(0, "a", 32772);
  auto& h = static_cast<InputHandler&>(input_get("a").struct_ref());
  EXPECT_EQ(str(h.gamepad_override), "[ 32772,-1 ]");
  // Clearing takes no player here and resets the elements of both. The override is dropped with
  // the rest, so it has to be set again after each clear.
  input_clear("a");
  EXPECT_EQ(str(h.gamepad_override), "[ -1,-1 ]");
  // Changes the default together with the current button, so the new button is also the one
  // recorded as default.
  input_set_mouse_button("a", 2);
  EXPECT_EQ(h.mouse, Value(2));
  EXPECT_EQ(h.mouse_default, Value(2));
}

TEST_F(InputHandlerTest, ChannelsFollowTheGamepadsWithinThePlayerSlots) {
  struct Case {
    double players, pads, channels;
  };
  // The result is the number of listed pads, at most the player slots and at least 1: 4 players
  // with 3 pads give 3, with 6 pads 4, and 2 players without a pad 1.
  const Case cases[] = {{1, 0, 1}, {1, 1, 1}, {1, 4, 1}, {2, 0, 1},
                        {2, 1, 1}, {2, 2, 2}, {4, 3, 3}, {4, 6, 4}};
  for (const Case& c : cases) {
    input_tables_reset(c.players);
    // The slots are only listed and no pad is connected, since the count comes from the list's
    // length.
    for (double i = 0; i < c.pads; ++i) ds_list_add(ACTIVE_GAMEPADS, i);
    EXPECT_EQ(num_input_channels(), c.channels) << c.players << " players, " << c.pads;
  }
  // Before the gamepad list exists there is one channel.
  ds_list_destroy(ACTIVE_GAMEPADS);
  EXPECT_EQ(num_input_channels(), 1);
}

TEST_F(InputHandlerTest, InitInputsMakesTheCursorsAndSticksOfEachPlayer) {
  // Set beforehand so that the check below shows init_inputs resetting it.
  JOYCON_SCROLLING = true;
  init_inputs(2);
  EXPECT_EQ(MAX_PLAYERS, Value(2));
  EXPECT_EQ(JOYCON_SCROLLING, Value(false));
  ASSERT_EQ(array_length(CURSOR), 2);
  ASSERT_EQ(array_length(JOYSTICKS), 2);
  for (double p : {0, 1}) {
    EXPECT_TRUE(is_instanceof(array_get(CURSOR, p), Cursor::type_info()));
    const Value sticks = array_get(JOYSTICKS, p);
    ASSERT_EQ(array_length(sticks), 2);
    EXPECT_TRUE(is_instanceof(array_get(sticks, 0), Joystick::type_info()));
    // Every player needs two separate stick objects and a cursor of their own; a shared one would
    // mix the movement of two sources.
    EXPECT_FALSE(array_get(sticks, 0).same(array_get(sticks, 1)));
  }
  EXPECT_FALSE(array_get(CURSOR, 0).same(array_get(CURSOR, 1)));
  init_inputs(undefined);
  EXPECT_EQ(MAX_PLAYERS, Value(1));
  // The arrays are made anew rather than extended, so going from two players to one leaves a
  // single cursor.
  EXPECT_EQ(array_length(CURSOR), 1);
}

TEST_F(InputHandlerTest, UnregisteredIdsAnswerNothingAndAreLogged) {
  group_with("g", {"a"});
  tracelet_init();
  DebugCapture capture(false);
  EXPECT_TRUE(input_get("nope").is_undefined());
  EXPECT_TRUE(input_get(undefined).is_undefined());
  EXPECT_TRUE(capture.lines.empty());  // input_get answers without a log line
  EXPECT_FALSE(input_is_active("nope"));
  EXPECT_EQ(input_set_active("nope", true), Value(false));
  // The calls that return nothing are made only to show that they pass without raising an error
  // and, by the list checks below, register nothing.
  input_clear("nope");
  input_gamepad_set_temporary_override(0, "nope", 1);
  input_set_mouse_button("nope", 1);
  EXPECT_FALSE(input_pressed("nope", true));
  EXPECT_FALSE(input_held("nope"));
  EXPECT_FALSE(input_released("nope"));
  EXPECT_EQ(input_get_state("nope"), Value(0));
  input_set_pressed("nope");
  EXPECT_EQ(input_get_name("nope"), "");
  EXPECT_FALSE(input_is_keyboard_rebindable("nope"));
  EXPECT_EQ(input_get_gamepad_sprite("nope"), Value(-1));
  EXPECT_EQ(str(INPUTS_ACTIVE), "[  ]");
  EXPECT_EQ(str(INPUT_ORDER), "[ \"a\" ]");
  ASSERT_FALSE(capture.lines.empty());
  // The first logged line comes from input_is_active, the first call after the silent input_get
  // ones, and it names both the function and the id.
  EXPECT_NE(capture.lines[0].find("input_is_active: no input action is registered as nope"),
            std::string::npos)
      << capture.lines[0];
  // A player outside the slots is refused the same way.
  input_set_pressed("a", 1);
  EXPECT_FALSE(input_pressed("a", true, 1));
  EXPECT_EQ(input_get_state("a"), Value(0));
  TRACELET = nullptr;
  // Before the logger exists the line is echoed.
  capture.lines.clear();
  // The fixture turns echoing off, so it is switched on for the fallback line to appear. The next
  // set-up turns it off again.
  ECHO_ENABLED = true;
  input_clear("nope");
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_EQ(echo_message(capture.lines[0]), "input_clear: no input action is registered as nope ");
}

}  // namespace

/*
 * Runs the set-up of the built-in action table and checks the records it leaves: order, active
 * list, keys, buttons, text names and group. The same shared tables then serve the wrappers that
 * add groups and actions, the overrides laid for the menus on a pad, and the lookup of button
 * glyphs. Tests that need the built-in actions call init_skd_inputs() first, once, since a second
 * call fails on the ids already there. Groups and actions made by a test itself also leave text
 * entries, which that test deletes at its end.
 */
#include "src/input/actions/skd_inputs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_handler.h"
#include "src/platform/platform_checks.h"
#include "src/text/loctext.h"
#include "tests/input/input_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using SkdInputs = InputTables;

TEST_F(SkdInputs, TheTableRegistersSixteenActionsInOrderAndActivatesThem) {
  init_skd_inputs();
  struct Row {
    const char* id;
    const char* english;
    double keyboard, fallback, gamepad;
  };
  // Rows stand in registration order, since the loop compares by index. A -1 means nothing is
  // bound: "back" has key 27 with 8 as its fallback, while "speed_slow" has key 81 ('Q') and
  // neither a fallback nor a button.
  const Row rows[] = {
      {"back", "Back", 27, 8, -1},
      {"cursor_press", "Interact", 13, -1, -1},
      {"ui_right", "Right", 39, -1, -1},
      {"ui_left", "Left", 37, -1, -1},
      {"ui_up", "Up", 38, -1, -1},
      {"ui_down", "Down", 40, -1, -1},
      {"gameplay_pause", "Pause", 32, -1, 32771},
      {"speed_slow", "Slow Speed", 81, -1, -1},
      {"speed_normal", "Normal Speed", 87, -1, -1},
      {"speed_fast", "Fast Speed", 69, -1, -1},
      {"c_dude_juice", "Dude Juice", 49, -1, -1},
      {"c_healthpot", "Health Potion", 50, -1, -1},
      {"c_spores", "Strange Spores", 51, -1, -1},
      {"c_phone", "Burner Phone", 52, -1, -1},
      {"c_lightning", "Bottled Lightning", 53, -1, -1},
      {"c_meteor", "Meteor", 54, -1, -1},
  };
  // Asserted, not just expected, so that the loop below does not index past the end of a shorter
  // list.
  ASSERT_EQ(array_length(INPUT_ORDER), 16);
  ASSERT_EQ(array_length(INPUTS_ACTIVE), 16);
  for (size_t i = 0; i < 16; ++i) {
    const Row& r = rows[i];
    EXPECT_EQ(array_get(INPUT_ORDER, i), Value(r.id));
    EXPECT_EQ(array_get(INPUTS_ACTIVE, i), Value(r.id));
    const Value h = input_get(r.id);
    // The record holds a text key such as "input_back"; input_get_name() further down turns it
    // into the English words.
    EXPECT_EQ(h["name"], Value(std::string("input_") + r.id));
    EXPECT_EQ(h["group"], Value("ui_main"));
    EXPECT_EQ(h["keyboard"], Value(r.keyboard)) << r.id;
    EXPECT_EQ(h["keyboard_default"], Value(r.keyboard)) << r.id;
    EXPECT_EQ(h["keyboard_fallback"], Value(r.fallback)) << r.id;
    EXPECT_EQ(h["gamepad"], Value(r.gamepad)) << r.id;
    EXPECT_EQ(h["gamepad_default"], Value(r.gamepad)) << r.id;
    EXPECT_TRUE(h["mouse"].is_undefined()) << r.id;
    EXPECT_EQ(h["hidden"], Value(false));
    EXPECT_EQ(h["developer"], Value(false));
    EXPECT_TRUE(input_is_active(r.id));
    EXPECT_EQ(input_get_name(r.id), r.english);
    // Only Escape is kept from rebinding; only the action with a gamepad button, the pause, can
    // rebind it.
    EXPECT_EQ(input_is_keyboard_rebindable(r.id), i != 0) << r.id;
    EXPECT_EQ(input_is_gamepad_rebindable(r.id), r.gamepad != -1) << r.id;
  }
  EXPECT_EQ(SKD_INPUT_GROUP_CURRENT, Value("ui_main"));
  EXPECT_EQ(input_group_get("ui_main")["name"], Value("input_group_ui_main"));
  EXPECT_EQ(input_group_get_name("ui_main"), "Interface");
  EXPECT_EQ(input_group_get_parent("ui_main"), "");
  // Compared as text, so both the members and their order must match: every action of the table
  // went into this one group.
  EXPECT_EQ(str(input_group_get_inputs("ui_main")), str(INPUT_ORDER));
}

// "back" is the first id registered, so the repeat stops there and both lists keep their 16
// entries, with nothing added twice.
TEST_F(SkdInputs, ASecondRunFailsAtTheFirstAction) {
  init_skd_inputs();
  EXPECT_EQ(failure_of([] { init_skd_inputs(); }), "Input ID back already exists. ");
  EXPECT_EQ(array_length(INPUT_ORDER), 16);
  EXPECT_EQ(array_length(INPUTS_ACTIVE), 16);
}

TEST_F(SkdInputs, TheWrappersPutActionsIntoTheCurrentGroup) {
  skd_input_group_create("extra", "Extra");
  // Creating a group also makes it the current one, so "plain" below lands in "extra_child"
  // without naming it.
  skd_input_group_create("extra_child", "Extra Child", "extra");
  skd_input_create("plain", "Plain");
  const Value h = input_get("plain");
  EXPECT_EQ(h["group"], Value("extra_child"));
  EXPECT_EQ(h["keyboard"], Value(-1));
  EXPECT_EQ(h["gamepad"], Value(-1));
  EXPECT_EQ(h["keyboard_fallback"], Value(-1));
  EXPECT_TRUE(h["mouse"].is_undefined());
  EXPECT_EQ(input_group_get_parent("extra_child"), "extra");
  EXPECT_EQ(input_get_name("plain"), "Plain");
  // A group made again keeps its first registration.
  skd_input_group_create("extra", "Renamed");
  EXPECT_EQ(input_group_get_name("extra"), "Extra");
  // The repeated call keeps the old name but still switches the current group, here from
  // "extra_child" back to "extra".
  EXPECT_EQ(SKD_INPUT_GROUP_CURRENT, Value("extra"));
  for (const char* key : {"input_group_extra", "input_group_extra_child", "input_plain"}) {
    loctext_delete(key);
  }
}

TEST_F(SkdInputs, ThePadsMenuButtonsRideOnTheInterfaceActionsOverrides) {
  init_skd_inputs();
  skd_input_create("own_pad", "Own Pad", 'P', 32772);
  struct Case {
    double test_mode;  // 6: the Switch
    double confirm, back;
  };
  // Confirm and back trade buttons between the two modes: 32769 confirms in mode 0 and goes back
  // in mode 6.
  for (const Case& c : {Case{0, 32769, 32770}, Case{6, 32770, 32769}}) {
    PLATFORM_TEST_MODE = c.test_mode;
    skd_pad_menu_buttons_lay();
    const std::pair<const char*, double> laid[] = {
        {"cursor_press", c.confirm}, {"back", c.back},   {"ui_right", 32784},
        {"ui_left", 32783},          {"ui_up", 32781},   {"ui_down", 32782},
        {"gameplay_pause", -1},      {"speed_fast", -1}, {"own_pad", -1}};
    // The last three rows get an override of -1, even "own_pad", which has a button of its own.
    for (const auto& [id, button] : laid) {
      const Value h = input_get(id);
      EXPECT_EQ(str(h["gamepad_override"]), "[ " + str(Value(button)) + " ]") << id;
      // The binding itself stays the table's, so the interface actions stay fixed on the pad.
      EXPECT_EQ(input_is_gamepad_rebindable(id), h["gamepad"] != Value(-1)) << id;
    }
    // The getter reads the binding and not the override, so it stays -1 although a confirm button
    // has just been laid.
    EXPECT_EQ(input_get_gamepad_key("cursor_press"), Value(-1));
    EXPECT_EQ(input_get("own_pad")["gamepad"], Value(32772));
  }
  PLATFORM_TEST_MODE = 0;
  // A clear drops them until they are laid again.
  input_clear("back");
  // Clearing leaves a list holding -1, not an empty one.
  EXPECT_EQ(str(input_get("back")["gamepad_override"]), "[ -1 ]");
  loctext_delete("input_own_pad");
}

TEST_F(SkdInputs, GamepadGlyphsOfTheTable) {
  init_skd_inputs();
  // The glyph is looked up by the action's bound button, 32771 here; with no entry for it the
  // answer is -1.
  EXPECT_EQ(skd_get_gamepad_sprite("gameplay_pause"), Value(-1));
  ds_map_add(GAMEPAD_SPRITES, 32771, 12);
  EXPECT_EQ(skd_get_gamepad_sprite("gameplay_pause"), Value(12));
  EXPECT_EQ(skd_get_gamepad_sprite("speed_fast"), Value(-1));
  ds_map_add(GAMEPAD_SPRITES, -1, 5);  // an entry under -1 is what an unbound action finds
  EXPECT_EQ(skd_get_gamepad_sprite("speed_fast"), Value(5));
}

}  // namespace

// The confirmation dialog: its buttons, its replacement of an open dialog, its colours, the
// backdrop's fade and cap, the pop-in and the re-centring on a resolution change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "src/graphics/resolution.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/skd_confirmation.h"
#include "tests/graphics/picture.h"
#include "tests/ui/trellane_fixture.h"
#include "tests/ui_kit/confirmation_dialog.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Drives the confirmation dialog through its spawn function, then reads the built frames back from
// the UI tree and checks their texts, colours and state. The fixture's helpers find the window,
// header, body and buttons by id and read renderers by position, so these tests depend on the
// order in which the dialog adds its renderers. Dark mode and popup animation are globals shared
// by all tests, so set-up and tear-down both put them at known values. A test that changes one
// must do so before it spawns the dialog it looks at.
class Confirmation : public TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    DARK_UI_MODE = false;
    POPUP_ANIMATIONS_ENABLED = true;
  }
  // The dialog goes first, while the UI that the base fixture set up still stands.
  void TearDown() override {
    skd_confirmation_dismiss();
    DARK_UI_MODE = false;
    POPUP_ANIMATIONS_ENABLED = true;
    TrellaneTest::TearDown();
  }
  // Leaves the variables undefined in every record. An undefined action stands for the default
  // one, which the first test shows to be a method that closes the dialog.
  static Value button(const char* text, const Value& action = undefined, const Value& input = -1) {
    return Value(struct_new<SKDConfirmationButton>(Value(text), undefined, action, input));
  }
  // A round rectangle keeps its colour as a pair of the shape's two colours.
  static Value colour(const Value& renderer) {
    const Value c = renderer["color"];
    return c.is_array() ? c.at(0) : c;
  }
  static Value window() { return tl_get_frame("skd_confirmation_window"); }
  static std::string header_text() {
    return string(tl_get_frame(Value(dialog_header_id()))["renderers"].at(1)["text"]);
  }
  // Goes through the row's cells in order, so the result checks the buttons' order as well as
  // their labels. The label is the renderer at index 1.
  static std::vector<std::string> button_texts() {
    std::vector<std::string> out;
    const Value buttons = tl_get_cells(Value(dialog_row_id()));
    for (const Value& b : array_items(buttons)) {
      out.push_back(string(b["renderers"].at(1)["text"]));
    }
    return out;
  }
};

TEST_F(Confirmation, AButtonRecordKeepsItsFieldsInOrderWithTheDismissDefault) {
  const Value b = button("OK");
  EXPECT_EQ(struct_get_names_list(b),
            (std::vector<std::string>{"text", "variables", "action", "sound", "input_action"}));
  EXPECT_EQ(b["sound"], Value("sfx_ui_click"));
  EXPECT_EQ(b["input_action"], Value(-1));
  EXPECT_TRUE(b["variables"].is_undefined());
  ASSERT_TRUE(b["action"].is_method());
  // A single button record is passed here without an array around it; the other tests also pass
  // arrays.
  EXPECT_TRUE(spawn_skd_confirmation("Sure?", undefined, undefined, b));
  ASSERT_TRUE(skd_confirmation_exists());
  EXPECT_EQ(button_texts(), (std::vector<std::string>{"OK"}));
  // With no body the window holds the header and the row only.
  EXPECT_EQ(array_length(tl_get_cells("skd_confirmation_window")), 2);
  // The default action closes the dialog.
  ASSERT_TRUE(tl_button_execute(Value(dialog_button_id(0))));
  EXPECT_FALSE(skd_confirmation_exists());
  EXPECT_TRUE(skd_confirmation_get_properties().is_undefined());
}

TEST_F(Confirmation, ANewDialogReplacesTheOpenOneWithoutRunningItsActions) {
  int ran = 0;
  // One counter serves both buttons of the first dialog, so a run of either action would show in
  // the sum.
  const Value count = fn([&](const Value&, Args) {
    ++ran;
    return Value();
  });
  spawn_skd_confirmation("first", "body", def({{"n", 1}}),
                         arr({button("A", count), button("B", count)}));
  EXPECT_EQ(skd_confirmation_get_properties()["n"], Value(1));
  // An undefined entry is skipped and the order of the others kept.
  spawn_skd_confirmation("second", undefined, undefined,
                         arr({button("C"), undefined, button("D")}));
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(header_text(), "second");
  EXPECT_EQ(button_texts(), (std::vector<std::string>{"C", "D"}));
  // The second dialog gets no properties, so the first one's n must not carry over.
  EXPECT_FALSE(skd_confirmation_get_properties()["n"] == Value(1));
  // Only one window frame is registered.
  EXPECT_EQ(window()["id"], Value("skd_confirmation_window"));
  // Anything but a struct among the buttons fails the assertion.
  EXPECT_EQ(error_of([] { spawn_skd_confirmation("x", undefined, undefined, arr({5})); }),
            "Error: Assertion failed.");
}

TEST_F(Confirmation, TheWindowTakesOverAndTakesItsColoursFromTheDarkMode) {
  // The second pass spawns over the dialog of the first, so the light colours must not survive the
  // replacement.
  for (const bool dark : {false, true}) {
    DARK_UI_MODE = dark;
    spawn_skd_confirmation("Q", "text", undefined, button("B", undefined, "back"));
    const Value w = window();
    EXPECT_EQ(w["priority"], Value(100));
    EXPECT_EQ(tl_takeover_get_current_id(), Value("skd_confirmation_window"));
    const Value border = w["renderers"].at(1);
    EXPECT_EQ(border["main_color"], Value(dark ? 2565927 : 2624925)) << dark;
    EXPECT_EQ(border["border_color"], Value(2203876));
    EXPECT_EQ(border["highlightable_border"], Value(false));
    const Value body = tl_get_frame(Value(dialog_body_id()));
    EXPECT_EQ(body["name"], Value("Body Frame"));
    // The fill is read through colour() because it may be a pair; the text at index 1 holds a
    // plain value.
    EXPECT_EQ(colour(body["renderers"].at(0)), Value(dark ? 263172 : 74)) << dark;
    EXPECT_EQ(body["renderers"].at(1)["color"], Value(2203876));
    const Value b = tl_get_frame(Value(dialog_button_id(0)));
    EXPECT_EQ(b["renderers"].at(1)["color"], Value(dark ? 1513239 : 458873)) << dark;
  }
}

TEST_F(Confirmation, TheBackdropDarkensWithinAQuarterSecondAndStopsAtSeventyPercent) {
  ASSERT_TRUE(render_open_offscreen(64, 64));
  spawn_skd_confirmation("Q");
  const Value backdrop = window()["renderers"].at(0);
  const Value frame = window();
  // Draws the backdrop alone over white, as if dt seconds had passed since the last frame. Black
  // of opacity a leaves 255 x (1 - a) in the low byte. The renderer's timer runs on from call to
  // call, so the checks below must keep their order.
  const auto grey_after = [&](double dt) {
    TRELLANEFRAMES->seconds_delta = dt;
    draw_clear(c_white);
    method_call(backdrop["draw"], Args(&frame, 1));
    return static_cast<int>(render_read_pixel(32, 32) & 0xFF);
  };
  // The times add up: 0.1 s gives 0.3, then 0.15 s gives 0.45. The cap is reached after 0.7 / 3,
  // about 0.23 s.
  EXPECT_NEAR(grey_after(0.1), 255 * 0.7, 3);    // 3 x 0.1 = 0.3 dark
  EXPECT_NEAR(grey_after(0.05), 255 * 0.55, 3);  // 0.45 dark
  EXPECT_NEAR(grey_after(10), 255 * 0.3, 3);     // capped at 0.7
  EXPECT_NEAR(grey_after(100), 255 * 0.3, 3);
  // A new dialog fades in anew.
  spawn_skd_confirmation("Again");
  // The window is looked up again, since the earlier backdrop value belongs to the replaced
  // dialog.
  const Value fresh = window()["renderers"].at(0);
  EXPECT_EQ(fresh["timer"], Value(0));
  render_close();
}

TEST_F(Confirmation, ThePopInFollowsTheSettingAndAResizeRecentresTheWindow) {
  for (const bool animate : {true, false}) {
    POPUP_ANIMATIONS_ENABLED = animate;
    spawn_skd_confirmation("Q");
    const Value animators = window()["visual"]["animators"];
    ASSERT_TRUE(animators.is_array() || animators.is_struct_value());
    // Takes the first animator whether the visual holds an array or a single struct.
    const Value spawn = animators.is_array() ? animators.at(0) : animators;
    EXPECT_EQ(static_cast<bool>(spawn["playing"]), animate) << animate;
  }
  // Changing the globals stands in for a real resize; the event then tells the open window to take
  // its position from them.
  GUI_XCENTER = 1000;
  GUI_YCENTER = 600;
  tl_event_emit("resolution_change");
  EXPECT_EQ(window()["position"].at(0), Value(1000));
  EXPECT_EQ(window()["position"].at(1), Value(600));
  // This fixture's tear-down resets just the two flags itself, so the centre is set back here, or
  // later tests in the same run would see 1000 by 600.
  GUI_XCENTER = 1920;
  GUI_YCENTER = 1080;
}

}  // namespace

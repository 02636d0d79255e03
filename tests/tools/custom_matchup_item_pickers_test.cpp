// The custom matchup editor's consumable counters and the food picker of a dude row, from the real
// start-up in the editor room on an offscreen window, worked with player 0's mouse: what a
// click, a drag of the count slider and its clear button change in the battle and its file, and
// what the counters and the food selector show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/files/async_manager_save.h"
#include "src/items/consumables/consumables.h"
#include "src/startup/game_globals.h"
#include "src/tools/custom_matchup.h"
#include "src/tools/custom_matchup_ui.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/tools/custom_matchup_screen.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;
using t::cells_of;

namespace {

constexpr double kChosenFill = 0x21A0E4;
constexpr double kDarkFill = 0x00004A;
constexpr const char* kPopup = "custom_matchup_slider_popup";

Value call(const Value& fn, std::initializer_list<Value> args = {}) {
  const std::vector<Value> a(args);
  return method_call(fn, Args(a.data(), a.size()));
}

// The first live frame of the editor whose properties hold the key with the value.
Value with_property(const char* key, const Value& value, const Value& under = "custom_matchup_ui") {
  return t::custom_matchup_find_if(tl_get_frame(under), [&](const Value& c) {
    const Value props = c["properties"];
    return props.is_struct_value() && props[key] == value;
  });
}

const TrellaneBox& edge_of(const Value& frame) {
  return *struct_cast<TrellaneBox>(tl_frame(frame["id"])->edge);
}

double fill_of(const Value& frame) {
  return real(call(frame["renderers"].at(0)["main_color"], {frame}));
}

// What the frame's first attachment (a count strip) shows: its text, or "" while it is hidden.
std::string label_of(const Value& frame) {
  const Value strip = t::frame_of(frame["attachments"].at(0));
  const Value text = strip["renderers"].at(0);
  if (!static_cast<bool>(call(text["active"], {strip}))) return "";
  return string(call(text["text"], {strip}));
}

Value slider() { return t::custom_matchup_named(tl_get_frame(kPopup), "Count Slider"); }
double slider_value() { return real(slider()["properties"]["value"]); }

// A drag of the popup's slider by player 0's mouse, from its middle by dx pixels, and its
// release.
void drag_slider(double dx) {
  const TrellaneBox& e = edge_of(slider());
  const double x = real(e.xcenter), y = real(e.ycenter);
  input_inject_mouse_move_gui(0, x, y);
  game_frames(2);
  input_inject_mouse_button_down(0, mb_left);
  game_frames(2);
  for (int step = 1; step <= 10; ++step) {
    input_inject_mouse_move_gui(0, x + dx * step / 10, y);
    game_frame();
  }
  input_inject_mouse_button_up(0, mb_left);
  game_frames(3);
}

class CustomMatchupItemPickers : public t::CustomMatchupScreen {
 protected:
  static Value counter(const Value& consumable_id) {
    return with_property("consumable_id", consumable_id);
  }
};

TEST_F(CustomMatchupItemPickers, AConsumableCounterSetsItsCountBySliderAndClearsIt) {
  ASSERT_GE(array_length(CONSUMABLE_IDS), 2u);
  const Value a = CONSUMABLE_IDS.at(0), b = CONSUMABLE_IDS.at(1);
  struct_set(CUSTOM_MATCHUP["consumables"], string(a), 3);
  enter();
  EXPECT_EQ(custom_matchup_get_num_consumable(a), 3);
  EXPECT_EQ(custom_matchup_get_num_consumable(b), 0);
  // The held one is gold with its count along the top; the other is dark and shows nothing.
  EXPECT_EQ(fill_of(counter(a)), kChosenFill);
  EXPECT_EQ(label_of(counter(a)), "3");
  EXPECT_EQ(fill_of(counter(b)), kDarkFill);
  EXPECT_EQ(label_of(counter(b)), "");

  // A click opens the count input beside the counter; the handle shows the count held.
  t::click(counter(a)["id"]);
  ASSERT_TRUE(tl_exists(kPopup));
  EXPECT_EQ(tl_get_frame(kPopup)["properties"]["consumable_id"], a);
  EXPECT_EQ(slider_value(), 3);
  // A drag to the right end sets 100, saved at the release.
  drag_slider(2000);
  EXPECT_EQ(custom_matchup_get_num_consumable(a), 100);
  EXPECT_EQ(label_of(counter(a)), "100");
  EXPECT_EQ(json_parse(t::custom_matchup_file_text())["consumables"][string(a)], Value(100));
  EXPECT_TRUE(t::started_screen_save("skirmada_custom_matchup", "editor_consumable_popup.png"));

  // While the popup takes over, a click on another counter only closes it; the next click opens
  // that counter's popup, whose handle starts at 0. A drag to the left end keeps the
  // consumable out of the battle.
  t::click(counter(b)["id"]);
  EXPECT_FALSE(tl_exists(kPopup));
  t::click(counter(b)["id"]);
  ASSERT_TRUE(tl_exists(kPopup));
  EXPECT_EQ(tl_get_frame(kPopup)["properties"]["consumable_id"], b);
  EXPECT_EQ(slider_value(), 0);
  drag_slider(600);
  EXPECT_GT(custom_matchup_get_num_consumable(b), 0);
  drag_slider(-2000);
  EXPECT_FALSE(struct_exists(CUSTOM_MATCHUP["consumables"], string(b)));
  EXPECT_EQ(fill_of(counter(b)), kDarkFill);

  // The clear button of a's popup takes a out, saves and closes the popup.
  t::click(counter(a)["id"]);  // closes b's
  t::click(counter(a)["id"]);
  ASSERT_TRUE(tl_exists(kPopup));
  game_frames(40);  // the button's activation
  t::click(cells_of(kPopup).at(1)["id"]);
  EXPECT_FALSE(tl_exists(kPopup));
  EXPECT_FALSE(struct_exists(CUSTOM_MATCHUP["consumables"], string(a)));
  EXPECT_EQ(custom_matchup_get_num_consumable(a), 0);
  EXPECT_EQ(struct_names_count(json_parse(t::custom_matchup_file_text())["consumables"]), 0);
  EXPECT_EQ(label_of(counter(a)), "");
}

// A count beyond the input's 100, from the custom battle file as the start-up reads it: the
// counter shows it as it stands, the slider starts from it, and the fight holds it.
TEST_F(CustomMatchupItemPickers, AConsumableCountBeyondTheInputsIsReadShownAndFought) {
  const std::string a = string(CONSUMABLE_IDS.at(0));
  const Value battle = json_parse(R"({"zuvov":{"basic":1},"enemies":{"toddler":1}})");
  struct_set(battle, "consumables", struct_create({{a, 250}}));
  async_manager_save_string(json_stringify(battle, false), CUSTOM_MATCHUP_FILENAME, undefined,
                            undefined, true);
  custom_matchup_load();
  EXPECT_EQ(custom_matchup_get_num_consumable(a), 250);
  enter();
  EXPECT_EQ(label_of(counter(a)), "250");
  EXPECT_EQ(fill_of(counter(a)), kChosenFill);
  t::click(counter(a)["id"]);
  ASSERT_TRUE(tl_exists(kPopup));
  EXPECT_EQ(slider_value(), 250);
  custom_matchup_slider_dismiss();
  custom_matchup_begin();
  EXPECT_EQ(CONSUMABLES_OWNED[a], Value(250));
}

}  // namespace

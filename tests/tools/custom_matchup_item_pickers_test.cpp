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
#include "engine/graphics/asset.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/assets/stand_ins.h"
#include "src/files/async_manager_save.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/startup/game_globals.h"
#include "src/tools/custom_matchup.h"
#include "src/tools/custom_matchup_ui.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/zuvov/dude_type.h"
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
// The food button of the type's row in the summary: the row's fourth cell.
Value food_button_of(const std::string& type) {
  const Value rows =
      cells_of(t::custom_matchup_named(tl_get_frame("custom_matchup_ui"), "Current Zarav Frame"));
  for (size_t i = 1; i < array_length(rows); ++i) {
    const Value row = rows.at(static_cast<int64_t>(i));
    if (row["properties"]["dude_type_id"] == Value(type)) return cells_of(row).at(3);
  }
  return Value();
}

TEST_F(CustomMatchupItemPickers, TheFoodSelectorSetsReplacesAndTakesAwayADudeTypesFood) {
  const std::string knight = "knight";
  const std::string other = string(DUDE_TYPE_IDS.at(0)) == knight ? string(DUDE_TYPE_IDS.at(1))
                                                                  : string(DUDE_TYPE_IDS.at(0));
  custom_matchup_set_dude_count(knight, 2);
  custom_matchup_set_dude_count(other, 1);
  // The other type already eats; its meal is left as it is by every choice for the knight.
  struct_set(CUSTOM_MATCHUP["food"], "zz00",
             json_parse(R"({"type":"ft_taco","secondary_stat":"damage","dude_type":")" + other +
                        R"(","id":"zz00"})"));
  array_push(CUSTOM_MATCHUP["food_ids"], "zz00");
  custom_matchup_save();
  const std::string saved = t::custom_matchup_file_text();
  enter();

  // Without a selector open there is nothing to choose on.
  EXPECT_FALSE(_custom_matchup_food_type_is_selected("ft_chili_dog"));
  EXPECT_FALSE(_custom_matchup_secondary_stat_is_selected("hpmax"));
  _custom_matchup_set_food("ft_chili_dog", "damage");
  EXPECT_EQ(array_length(CUSTOM_MATCHUP["food_ids"]), 1u);
  EXPECT_EQ(_custom_matchup_get_food_stat_text("hpmax"), "20% Max HP");
  EXPECT_EQ(_custom_matchup_get_food_stat_text("hpmax", false), "10% Max HP");

  const Value button = food_button_of(knight);
  ASSERT_FALSE(button.is_undefined());
  EXPECT_EQ(call(button["renderers"].at(1)["alpha"], {button}), Value(0.25));
  // With no meal, the placeholder is the picture red curry falls back on.
  EXPECT_EQ(call(button["renderers"].at(1)["sprite"], {button}),
            asset_get_index(assets_food_fallback_name("redcurry")));
  t::click(button["id"]);
  ASSERT_TRUE(tl_exists("food_selector"));
  const Value controller = tl_get_frame("food_selector")["properties"];
  ASSERT_NE(struct_cast<CustomMatchupFoodSelectorController>(controller), nullptr);
  EXPECT_EQ(controller["dude_type_id"], Value(knight));
  EXPECT_TRUE(controller["food_id"].is_undefined());
  const auto row = [](const char* key, const Value& v) {
    return with_property(key, v, "food_selector");
  };
  const Value stat_text = row("stat_id", "damage")["renderers"].at(1);
  EXPECT_EQ(call(stat_text["alpha"], {row("stat_id", "damage")}), Value(0.25));

  // A stat with no food type chosen changes nothing.
  t::click(row("stat_id", "damage")["id"]);
  EXPECT_EQ(array_length(CUSTOM_MATCHUP["food_ids"]), 1u);
  EXPECT_FALSE(_custom_matchup_secondary_stat_is_selected("damage"));

  // A food type gives that food with health as its second stat, under a new id at the end.
  t::click(row("food_type_id", "ft_chili_dog")["id"]);
  ASSERT_EQ(array_length(CUSTOM_MATCHUP["food_ids"]), 2u);
  const Value first_id = CUSTOM_MATCHUP["food_ids"].at(1);
  EXPECT_EQ(controller["food_id"], first_id);
  const Value meal = CUSTOM_MATCHUP["food"][string(first_id)];
  EXPECT_EQ(meal["type"], Value("ft_chili_dog"));
  EXPECT_EQ(meal["secondary_stat"], Value("hpmax"));
  EXPECT_EQ(meal["dude_type"], Value(knight));
  EXPECT_EQ(meal["id"], first_id);
  EXPECT_TRUE(_custom_matchup_food_type_is_selected("ft_chili_dog"));
  EXPECT_TRUE(_custom_matchup_secondary_stat_is_selected("hpmax"));
  EXPECT_EQ(fill_of(row("food_type_id", "ft_chili_dog")), kChosenFill);
  EXPECT_EQ(fill_of(row("food_type_id", "ft_taco")), kDarkFill);
  EXPECT_EQ(call(stat_text["alpha"], {row("stat_id", "damage")}), Value(1));

  // A stat keeps the type and replaces the meal under a new id; the chosen stat again does too.
  t::click(row("stat_id", "damage")["id"]);
  ASSERT_EQ(array_length(CUSTOM_MATCHUP["food_ids"]), 2u);
  const Value second_id = CUSTOM_MATCHUP["food_ids"].at(1);
  EXPECT_NE(second_id, first_id);
  EXPECT_FALSE(struct_exists(CUSTOM_MATCHUP["food"], string(first_id)));
  EXPECT_EQ(CUSTOM_MATCHUP["food"][string(second_id)]["secondary_stat"], Value("damage"));
  EXPECT_EQ(CUSTOM_MATCHUP["food"][string(second_id)]["type"], Value("ft_chili_dog"));
  EXPECT_EQ(fill_of(row("stat_id", "damage")), kChosenFill);
  EXPECT_EQ(fill_of(row("stat_id", "hpmax")), kDarkFill);
  t::click(row("stat_id", "damage")["id"]);
  const Value third_id = CUSTOM_MATCHUP["food_ids"].at(1);
  EXPECT_NE(third_id, second_id);
  EXPECT_EQ(CUSTOM_MATCHUP["food"][string(third_id)]["secondary_stat"], Value("damage"));

  // Another food type brings the second stat back to health.
  t::click(row("food_type_id", "ft_taco")["id"]);
  const Value taco_id = CUSTOM_MATCHUP["food_ids"].at(1);
  EXPECT_EQ(CUSTOM_MATCHUP["food"][string(taco_id)]["type"], Value("ft_taco"));
  EXPECT_EQ(CUSTOM_MATCHUP["food"][string(taco_id)]["secondary_stat"], Value("hpmax"));
  EXPECT_EQ(struct_names_count(CUSTOM_MATCHUP["food"]), 2);
  // The button follows at once: the meal's icon at full alpha.
  EXPECT_EQ(food_button_of(knight)["properties"]["food_id"], taco_id);
  EXPECT_EQ(call(button["renderers"].at(1)["sprite"], {food_button_of(knight)}),
            food_type_get_icon("ft_taco"));

  // The chosen type again takes the food away; the other type's meal stays throughout.
  t::click(row("food_type_id", "ft_taco")["id"]);
  EXPECT_EQ(array_length(CUSTOM_MATCHUP["food_ids"]), 1u);
  EXPECT_EQ(CUSTOM_MATCHUP["food_ids"].at(0), Value("zz00"));
  EXPECT_EQ(struct_names_count(CUSTOM_MATCHUP["food"]), 1);
  EXPECT_FALSE(_custom_matchup_food_type_is_selected("ft_taco"));
  EXPECT_TRUE(controller["food_type_selected"].is_undefined());
  EXPECT_TRUE(controller["secondary_stat_selected"].is_undefined());
  // None of it reached the file.
  EXPECT_EQ(t::custom_matchup_file_text(), saved);
}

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

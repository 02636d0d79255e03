// The dropdown, the progress bar and the object layer's button after the program's real
// start-up, headless, drawn offscreen and worked by injected mouse, keyboard and gamepad events
// as a player would. Pictures of the folded and unfolded screen are saved as PNG files.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/graphics/display.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/input/gamepad/gamepads.h"
#include "src/ui/formats/trellane_format_dropdown.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_renderers.h"
#include "src/ui_kit/button_confirmation.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

constexpr double kFill = 0x00C0FF, kTrack = 0x603000;

using Log = std::vector<std::string>;

class WidgetScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
    ASSERT_TRUE(studio_splash_room_emptied());
    random_set_seed(5);
  }
  void TearDown() override { started_screen_close(); }
  // A dropdown with three colours; `own_properties`, when given, is the definition's own
  // `properties` record, into which the widget's record is merged.
  Value dropdown(const char* id, double y, const Value& own_properties = Value()) {
    Value d =
        def({{"id", id},
             {"size", pair(320, 40)},
             {"position", pair(320, y)},
             {"format",
              def({{"type", "dropdown"},
                   {"options", arr({def({{"id", "red"}, {"name", "Red"}, {"color", 0x3030FF}}),
                                    def({{"id", "green"}, {"name", "Green"}, {"color", 0x30FF30}}),
                                    def({{"id", "blue"}, {"name", "Blue"}, {"color", 0xFF3030}})})},
                   {"on_change", fn([this, id](const Value&, Args a) {
                      log.push_back(std::string(id) + ":" + string(arg(a, 0)));
                      return Value();
                    })}})}});
    if (!own_properties.is_undefined()) d.set("properties", own_properties);
    return d;
  }
  // Two dropdowns (one in each half) and a bar, each a frame of its own.
  void screen() {
    tl_parse(dropdown("upper", 120));
    tl_parse(dropdown("lower", 600));
    tl_parse(def(
        {{"id", "bar"},
         {"size", pair(400, 40)},
         {"position", pair(900, 120)},
         {"padding", 4},
         {"format",
          def({{"type", "progress_bar"},
               {"color", kFill},
               {"bg_color", kTrack},
               {"get_progress", fn([this](const Value&, Args) { return Value(progress); })}})}}));
  }
  TrellaneDropdownProperties& props(const char* id) {
    return *struct_cast<TrellaneDropdownProperties>(tl_frame(id)->properties);
  }
  const TrellaneBox& edge(const Value& id) { return box(tl_frame(id)->edge); }
  void click_at(double x, double y) {
    input_inject_mouse_move_gui(0, x, y);
    game_frames(2);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frames(3);
  }
  void click(const Value& id) { click_at(num(edge(id).xcenter), num(edge(id).ycenter)); }
  static bool save(const std::string& name) {
    return started_screen_save("skirmada_ui_widget_screen", name);
  }
  OffscreenPlatform platform_;
  Log log;
  double progress = 0.25;
};

TEST_F(WidgetScreen, DropdownsUnfoldChooseAndFoldAndTheBarFollowsItsProgress) {
  screen();
  game_frames(3);
  // The folded row shows the first option by name (Blue), over a black background.
  TrellaneDropdownProperties& upper = props("upper");
  EXPECT_EQ(upper.current_option_id, Value("blue"));
  EXPECT_FALSE(tl_exists(upper.options_container_id));
  EXPECT_TRUE(save("widgets_folded.png"));

  // The bar: the background over the whole frame, the fill a quarter of the canvas, 4 px in.
  const TrellaneBox& bar = edge("bar");
  const double top = num(bar.top), left = num(bar.left), width = num(bar.width);
  EXPECT_EQ(gui_pixel(left + 2, top + 20), backbuffer_rgb(kTrack));
  EXPECT_EQ(gui_pixel(left + 6, top + 20), backbuffer_rgb(kFill));
  EXPECT_EQ(gui_pixel(left + 4 + (width - 8) * 0.2, top + 20), backbuffer_rgb(kFill));
  EXPECT_EQ(gui_pixel(left + 4 + (width - 8) * 0.3, top + 20), backbuffer_rgb(kTrack));
  progress = 0.75;  // followed at the next draw, with no other call
  game_frame();
  EXPECT_EQ(gui_pixel(left + 4 + (width - 8) * 0.7, top + 20), backbuffer_rgb(kFill));

  // A click unfolds the upper dropdown downwards: the column hangs below the row.
  click("upper");
  ASSERT_TRUE(static_cast<bool>(upper.open));
  ASSERT_TRUE(tl_exists(upper.options_container_id));
  const TrellaneBox& column = edge(upper.options_container_id);
  EXPECT_GE(num(column.top), num(edge(upper.current_selection_frame_id).bottom) - 1);
  EXPECT_EQ(array_length(tl_frame(upper.options_container_id)->cells), 3);
  EXPECT_TRUE(save("widgets_unfolded.png"));
  // Choosing Red reports it and folds; the row then shows Red.
  const Value red_row = tl_frame(upper.options_container_id)->cells.at(2)["id"];
  click(red_row);
  EXPECT_EQ(log, Log({"upper:red"}));
  EXPECT_FALSE(static_cast<bool>(upper.open));
  EXPECT_FALSE(tl_exists(upper.options_container_id));
  EXPECT_EQ(upper.current_option_id, Value("red"));
  // Choosing the option that is already chosen folds without a report.
  click("upper");
  click(tl_frame(upper.options_container_id)->cells.at(2)["id"]);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(static_cast<bool>(upper.open));

  // The lower dropdown opens upwards, its arrow mirrored; a press elsewhere folds it.
  TrellaneDropdownProperties& lower = props("lower");
  click("lower");
  ASSERT_TRUE(static_cast<bool>(lower.open));
  EXPECT_LE(num(edge(lower.options_container_id).bottom),
            num(edge(lower.current_selection_frame_id).top) + 1);
  EXPECT_EQ(tl_frame(lower.dropdown_arrow_id)->renderers.at(0)["scale"].at(1), Value(-1));
  EXPECT_TRUE(save("widgets_unfolded_upwards.png"));
  click_at(1100, 400);
  EXPECT_FALSE(static_cast<bool>(lower.open));
  EXPECT_EQ(tl_frame(lower.dropdown_arrow_id)->renderers.at(0)["scale"].at(1), Value(1));
  // A key's input action while the pointer lies outside folds it too, choosing nothing.
  click("lower");
  ASSERT_TRUE(static_cast<bool>(lower.open));
  input_inject_mouse_move_gui(0, 1100, 400);
  game_frames(2);
  input_inject_key_down(vk_escape);
  game_frame();
  input_inject_key_up(vk_escape);
  game_frames(2);
  EXPECT_FALSE(static_cast<bool>(lower.open));
  EXPECT_EQ(log.size(), 1u);
}

// A definition with its own `properties` record keeps it, with the dropdown's fields merged in:
// the dropdown's state lives there, and the row, the options, a press outside and the
// deactivation unfold, choose, report and fold through it.
TEST_F(WidgetScreen, ADropdownWithItsOwnPropertiesRecordUnfoldsChoosesAndFolds) {
  const Value mine = def({{"note", "mine"}});
  tl_parse(dropdown("own", 120, mine));
  game_frames(3);
  const Value p = tl_frame("own")->properties;
  ASSERT_TRUE(p.same(mine));
  EXPECT_EQ(p["note"], Value("mine"));
  EXPECT_EQ(p["current_option_id"], Value("blue"));
  const Value column = p["options_container_id"];
  const Value row = p["current_selection_frame_id"];
  const Value text = tl_get_cells(row).at(0);
  const auto shown = [&] {
    const Value renderer = tl_frame(text["id"])->renderers.at(0);
    return string(_tlr_renderer_get(renderer["text"], text)) + "/" +
           string(_tlr_renderer_get(renderer["color"], text));
  };
  EXPECT_EQ(shown(), "Blue/" + string(Value(0xFF3030)));

  click("own");
  ASSERT_TRUE(static_cast<bool>(p["open"]));
  ASSERT_TRUE(tl_exists(column));
  EXPECT_EQ(array_length(tl_frame(column)->cells), 3);
  EXPECT_TRUE(static_cast<bool>(tl_frame("own")->spillover));
  // Choosing Red reports it and folds; the row then shows Red in its colour.
  click(tl_frame(column)->cells.at(2)["id"]);
  EXPECT_EQ(log, Log({"own:red"}));
  EXPECT_FALSE(static_cast<bool>(p["open"]));
  EXPECT_FALSE(tl_exists(column));
  EXPECT_EQ(p["current_option_id"], Value("red"));
  EXPECT_EQ(shown(), "Red/" + string(Value(0x3030FF)));
  const TrellaneBox& shown_row = edge(row);
  int red = 0;
  for (double y = num(shown_row.top); y < num(shown_row.bottom); ++y) {
    for (double x = num(shown_row.left); x < num(shown_row.right); ++x) {
      red += gui_pixel(x, y) == backbuffer_rgb(0x3030FF);
    }
  }
  EXPECT_GT(red, 0);

  // A press outside folds it, choosing nothing.
  click("own");
  ASSERT_TRUE(tl_exists(column));
  click_at(1100, 400);
  EXPECT_FALSE(static_cast<bool>(p["open"]));
  EXPECT_FALSE(tl_exists(column));
  EXPECT_EQ(log.size(), 1u);

  // Deactivating the unfolded dropdown folds it.
  click("own");
  ASSERT_TRUE(tl_exists(column));
  tl_set_active("own", false);
  game_frames(2);
  EXPECT_FALSE(static_cast<bool>(p["open"]));
  EXPECT_FALSE(tl_exists(column));
  EXPECT_FALSE(static_cast<bool>(tl_frame("own")->top_level));
  EXPECT_EQ(log.size(), 1u);
}

// The value pull reaches the choice through a definition's own `properties` record too.
TEST_F(WidgetScreen, ADropdownWithItsOwnPropertiesRecordPullsItsValue) {
  Value wanted = "green";
  Value d = dropdown("pulled", 120, def({{"note", "mine"}}));
  d["format"].set("value_update", fn([&wanted](const Value&, Args) { return wanted; }));
  tl_parse(d);
  game_frames(3);
  const Value p = tl_frame("pulled")->properties;
  EXPECT_EQ(p["current_option_id"], Value("green"));
  wanted = "red";
  game_frames(2);
  EXPECT_EQ(p["current_option_id"], Value("red"));
  EXPECT_EQ(log, Log({"pulled:green", "pulled:red"}));
}

// A progress function given unbound runs with the bar's properties as its receiver: there it
// finds the caller's variables, which the bar keeps for it. One bound to a record of its own
// keeps that record.
TEST_F(WidgetScreen, ABarsProgressFunctionReadsTheCallersVariablesThroughItsProperties) {
  const Value own = def({{"done", 1}, {"total", 4}});
  const auto bar = [](const char* id, double y, const Value& get_progress) {
    tl_parse(def({{"id", id},
                  {"size", pair(400, 40)},
                  {"position", pair(900, y)},
                  {"format", def({{"type", "progress_bar"},
                                  {"color", kFill},
                                  {"bg_color", kTrack},
                                  {"variables", def({{"done", 3}, {"total", 4}})},
                                  {"get_progress", get_progress}})}}));
  };
  const Value share = fn([](const Value& self, Args) {
    const Value v = self.is_struct_value() ? self["variables"] : Value();
    return v.is_struct_value() ? Value(num(v["done"]) / num(v["total"])) : Value(0);
  });
  bar("unbound", 120, share);
  bar("bound", 240, method(own, fn([](const Value& self, Args) {
                             return Value(num(self["done"]) / num(self["total"]));
                           })));
  game_frames(3);
  const TrellaneBox& unbound = edge("unbound");
  const double left = num(unbound.left), width = num(unbound.width);
  const double mid = num(unbound.top) + 20;
  EXPECT_EQ(gui_pixel(left + width * 0.7, mid), backbuffer_rgb(kFill));
  EXPECT_EQ(gui_pixel(left + width * 0.8, mid), backbuffer_rgb(kTrack));
  const TrellaneBox& bound = edge("bound");
  const double bound_mid = num(bound.top) + 20;
  EXPECT_EQ(gui_pixel(num(bound.left) + width * 0.2, bound_mid), backbuffer_rgb(kFill));
  EXPECT_EQ(gui_pixel(num(bound.left) + width * 0.3, bound_mid), backbuffer_rgb(kTrack));
}

TEST_F(WidgetScreen, AnObjectButtonIsClickedByTheMouseAndPressedFromAPad) {
  const Value id = instance_create_depth(640, 500, -100, button_confirmation_object());
  auto& b = *instance_get<button_confirmation>(id);
  b.my_text = "CONFIRM";
  b.my_color = kFill;
  b.gamepad_key = gp_face1;
  b.callback = fn([this](const Value&, Args a) {
    log.push_back(string(arg(a, 0)));
    return Value();
  });
  b.callback_argument = "confirmed";
  game_frames(10);
  // The generic face: a dark pill, its label in the button's colour.
  int coloured = 0;
  for (int y = 480; y <= 520; ++y) {
    for (int x = 540; x <= 740; ++x) coloured += gui_pixel(x, y) == backbuffer_rgb(kFill);
  }
  EXPECT_GT(coloured, 0);
  EXPECT_TRUE(save("object_button.png"));
  click_at(640, 500);
  game_frames(10);
  EXPECT_EQ(log, Log({"confirmed"}));
  // A pad's face button presses it too.
  const double pad = input_inject_gamepad_connect("Xbox Controller");
  game_frames(3);
  ASSERT_GT(ds_list_size(ACTIVE_GAMEPADS), 0);
  input_inject_gamepad_button(pad, gp_face1, true);
  game_frame();
  input_inject_gamepad_button(pad, gp_face1, false);
  game_frames(10);
  EXPECT_EQ(log, Log({"confirmed", "confirmed"}));
}

}  // namespace

// The trinket manager popup after the program's real start-up, headless, drawn offscreen and
// pressed by injected mouse events as a player would, with test-only dude types on the roster:
// binding to a free type, replacing a type's trinket through the confirmation, throwing the
// trinket away, the list and destroy button for each kind of roster, and both palettes. The
// pictures are saved as PNG files for a look.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinket_manager.h"
#include "src/items/trinkets/trinkets.h"
#include "src/run/item_acquisition_order.h"
#include "src/screens/round_end_screens.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/text/loctext.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_renderers.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "tests/graphics/exact_screen.h"
#include "tests/startup/fresh_launch.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"
#include "tests/ui_kit/confirmation_dialog.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

constexpr const char* kGroup = "trinket_manager_dude_selection_group";

class TrinketManagerScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_, 2560, 1440));
    ASSERT_TRUE(studio_splash_room_emptied());
    random_set_seed(5);
    zuvov_clear();
    POPUP_TOOLTIP_STACK = array_create(0);
    for (const char* id : {"alpha", "beta"}) {
      struct_new<DudeType>(Value(id), Value(id), struct_create({{"color", 0x40C0FF}}));
    }
    trinkets_clear();
    ITEM_ACQUISITION_ORDER = array_create(0);
    // A free trinket comes after the victory of a boss round, which offers no flyer.
    WEEK = 20;
    VICTORY_UI_ADVANCE_CALLS = 0;
  }
  void TearDown() override {
    trinkets_clear();
    started_screen_close();
  }
  static void roster(std::initializer_list<const char*> types) {
    for (const char* t : types) dude_generate(Value(t));
  }
  static uint32_t px(double gx, double gy) {
    const double sx = render_backbuffer_width() / display_get_gui_width();
    const double sy = render_backbuffer_height() / display_get_gui_height();
    return render_read_pixel(static_cast<int>(gx * sx), static_cast<int>(gy * sy)) & 0x00FFFFFF;
  }
  static uint32_t rgb(double colour) {
    const uint32_t c = static_cast<uint32_t>(colour);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }
  static std::string id_of(const Value& cell) {
    return cell.is_struct_value() ? engine::string(cell["id"]) : engine::string(cell);
  }
  // The first frame under the root (cells and attachments, depth first) with the name.
  static std::string find_named(const std::string& root, const std::string& name) {
    if (!tl_exists(Value(root))) return "";
    if (tl_frame(Value(root))->name == Value(name)) return root;
    for (const Value& list : {tl_get_cells(Value(root)), tl_get_children(Value(root))}) {
      for (int64_t i = 0; i < static_cast<int64_t>(array_length(list)); ++i) {
        const std::string found = find_named(id_of(list.at(i)), name);
        if (!found.empty()) return found;
      }
    }
    return "";
  }
  // The manager's panel: the only cell of the popup that holds it.
  static std::string popup() {
    return engine::string(tl_get_frame(POPUP_TOOLTIP_STACK.at(0))["cells"].at(0)["id"]);
  }
  // The button frame inside the named action container.
  static std::string button_in(const std::string& container_name) {
    const std::string container = find_named(popup(), container_name);
    if (container.empty()) return "";
    return id_of(tl_get_cells(Value(container)).at(0));
  }
  static std::vector<std::string> listed() {
    std::vector<std::string> out;
    const Value cells = tl_get_cells(kGroup);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(cells)); ++i) {
      out.push_back(engine::string(
          tl_frame(Value(id_of(cells.at(i))))->properties["variables"]["dude_type_id"]));
    }
    return out;
  }
  static std::string cell_of(const std::string& type) {
    const Value cells = tl_get_cells(kGroup);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(cells)); ++i) {
      const std::string id = id_of(cells.at(i));
      if (tl_frame(Value(id))->properties["variables"]["dude_type_id"] == Value(type)) return id;
    }
    return "";
  }
  // Player 0's mouse clicks the frame's centre and the queued action runs.
  void click(const std::string& id) {
    ASSERT_TRUE(tl_exists(Value(id))) << id;
    const TrellaneBox& e = box(tl_frame(Value(id))->edge);
    input_inject_mouse_move_gui(0, num(e.xcenter), num(e.ycenter));
    game_frames(2);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frames(12);
  }
  void open(const char* trinket) {
    trinket_manager_spawn(Value(trinket));
    game_frames(60);  // the opening animation has settled
  }
  bool save(const std::string& name) {
    return started_screen_save("skirmada_trinket_manager", name);
  }
  OffscreenPlatform platform_;
};

TEST_F(TrinketManagerScreen, BindingToAFreeTypeBindsHooksClosesAndAdvancesOnce) {
  roster({"basic", "beta", "alpha", "beta"});
  open("tr_kinetic_shield");
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1u);
  // The roster's order without the regular dude type; no destroy button while a type is free.
  EXPECT_EQ(listed(), (std::vector<std::string>{"beta", "alpha"}));
  EXPECT_EQ(find_named(popup(), "Abandon Button"), "");
  const std::string bind = button_in("Bind Button");
  ASSERT_FALSE(bind.empty());
  EXPECT_EQ(tl_button_is_usable(Value(bind)), Value(false));
  EXPECT_TRUE(trinket_manager_get_selected_dude_type().is_undefined());
  // Pressing the unusable bind button does nothing.
  click(bind);
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 1u);
  EXPECT_FALSE(trinket_owned("tr_kinetic_shield"));
  click(cell_of("beta"));
  EXPECT_EQ(trinket_manager_get_selected_dude_type(), Value("beta"));
  EXPECT_EQ(tl_button_is_usable(Value(bind)), Value(true));
  EXPECT_TRUE(save("trinket_manager_selected.png"));
  click(bind);
  EXPECT_EQ(trinket_get_dude_type("tr_kinetic_shield"), Value("beta"));
  EXPECT_TRUE(struct_get(GAMEPLAY_CALLBACKS, "on_step_beta").is_array());
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 0u);
  EXPECT_FALSE(tl_exists(Value(kGroup)));
  EXPECT_EQ(VICTORY_UI_ADVANCE_CALLS, Value(1));
}

TEST_F(TrinketManagerScreen, ReplacingAsksFirstAndNevermindKeepsThePopupAndItsSelection) {
  roster({"alpha", "beta"});
  trinket_acquire("tr_neckbrace", "beta");
  open("tr_kinetic_shield");
  EXPECT_EQ(find_named(popup(), "Abandon Button"), "");  // alpha wields nothing
  click(cell_of("beta"));
  click(button_in("Bind Button"));
  ASSERT_TRUE(tl_exists("skd_confirmation_window"));
  const Value properties = tl_get_frame("skd_confirmation_window")["properties"];
  EXPECT_EQ(properties["trinket_id"], Value("tr_kinetic_shield"));
  EXPECT_EQ(properties["dude_type"], Value("beta"));
  EXPECT_FALSE(trinket_owned("tr_kinetic_shield"));
  EXPECT_TRUE(save("trinket_manager_replace_dialog.png"));
  // The dialog is drawn over the popup that asked.
  const TrellaneBox& dialog = box(tl_frame("skd_confirmation_window")->edge);
  EXPECT_EQ(gui_pixel(num(dialog.left) + 8, num(dialog.ycenter)), backbuffer_rgb(2624925));
  // "Nevermind!" closes only the dialog.
  game_frames(15);  // past the dialog buttons' cooldown
  click(dialog_button_id(0));
  EXPECT_FALSE(tl_exists("skd_confirmation_window"));
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 1u);
  EXPECT_EQ(trinket_manager_get_selected_dude_type(), Value("beta"));
  EXPECT_EQ(VICTORY_UI_ADVANCE_CALLS, Value(0));
  // "Replace it!" binds the offered trinket and frees the old one.
  click(button_in("Bind Button"));
  game_frames(15);  // past the dialog buttons' cooldown
  click(dialog_button_id(1));
  EXPECT_EQ(trinket_get_dude_type("tr_kinetic_shield"), Value("beta"));
  EXPECT_FALSE(trinket_owned("tr_neckbrace"));
  EXPECT_TRUE(array_contains(trinkets_get_available(), Value("tr_neckbrace")));
  EXPECT_FALSE(tl_exists("skd_confirmation_window"));
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 0u);
  EXPECT_EQ(VICTORY_UI_ADVANCE_CALLS, Value(1));
}

TEST_F(TrinketManagerScreen, WhenEveryTypeWieldsOneTheTrinketCanBeThrownAway) {
  roster({"alpha", "beta"});
  trinket_acquire("tr_neckbrace", "beta");
  trinket_acquire("tr_shovel", "alpha");
  open("tr_kinetic_shield");
  const std::string destroy = button_in("Abandon Button");
  ASSERT_FALSE(destroy.empty());
  EXPECT_TRUE(save("trinket_manager_destroy_offered.png"));
  click(destroy);
  ASSERT_TRUE(tl_exists("skd_confirmation_window"));
  EXPECT_EQ(struct_names_count(tl_get_frame("skd_confirmation_window")["properties"]), 0);
  game_frames(15);             // past the dialog buttons' cooldown
  click(dialog_button_id(0));  // nevermind
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 1u);
  click(destroy);
  game_frames(15);  // past the dialog buttons' cooldown
  click(dialog_button_id(1));
  EXPECT_FALSE(trinket_owned("tr_kinetic_shield"));
  EXPECT_EQ(trinket_get_dude_type("tr_neckbrace"), Value("beta"));
  EXPECT_EQ(trinket_get_dude_type("tr_shovel"), Value("alpha"));
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 0u);
  EXPECT_EQ(VICTORY_UI_ADVANCE_CALLS, Value(1));
}

TEST_F(TrinketManagerScreen, ARosterOfRegularDudesListsNothingAndOffersTheDestroyButton) {
  roster({"basic", "basic"});
  open("tr_bag_of_nuts");
  EXPECT_TRUE(listed().empty());
  EXPECT_EQ(tl_button_is_usable(Value(button_in("Bind Button"))), Value(false));
  EXPECT_FALSE(button_in("Abandon Button").empty());
}

TEST_F(TrinketManagerScreen,
       EachPaletteColoursThePopupAndItsLabelsAndTheOpeningAnimationFollowsItsSetting) {
  roster({"alpha"});
  struct Case {
    bool dark, animations;
    double fill, accent;
  } cases[] = {{true, true, 0x414141, 0x171717}, {false, false, 0x2C00C5, 0x070079}};
  for (const Case& c : cases) {
    DARK_UI_MODE = c.dark;
    POPUP_ANIMATIONS_ENABLED = c.animations;
    trinket_manager_spawn(Value("tr_medical_license"));
    game_frame();
    const Value spawn = tl_frame(Value(popup()))->visual["animators"];
    bool playing = false;
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(spawn)); ++i) {
      if (spawn.at(i)["id"] == Value("spawn")) playing = static_cast<bool>(spawn.at(i)["playing"]);
    }
    EXPECT_EQ(playing, c.animations) << c.dark;
    game_frames(60);
    const TrellaneBox& e = box(tl_frame(Value(popup()))->edge);
    // Inside the border, in the popup's padding.
    EXPECT_EQ(px(num(e.left) + 20, num(e.ycenter)), rgb(c.fill)) << c.dark;
    EXPECT_DOUBLE_EQ(num(e.width), 2320);
    EXPECT_TRUE(save(c.dark ? "trinket_manager_dark.png" : "trinket_manager_light.png"));
    // The bind label is worked out as it is drawn: disabled until a type is chosen.
    const Value bind = tl_get_frame(Value(button_in("Bind Button")));
    const Value label = tl_frame(bind["id"])->renderers.at(1)["color"];
    EXPECT_EQ(_tlr_renderer_get(label, bind), Value(0x9DA6B7));
    tl_select(Value(cell_of("alpha")));
    game_frame();
    EXPECT_EQ(_tlr_renderer_get(label, bind), Value(c.accent)) << c.dark;
    popup_tooltips_clear_all();
    game_frame();
  }
}

}  // namespace

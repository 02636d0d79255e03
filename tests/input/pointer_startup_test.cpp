// The gamepad state, the drawn cursor and the on-screen stick after the real start-up, headless
// with the offscreen renderer at the fixed frame time: mouse, gamepad and touch input injected
// as the devices would give it, and a screenshot of the pointer and the stick saved.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "engine/input/mouse.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/joystick.h"
#include "src/input/gamepad/gamepad_key_displays.h"
#include "src/input/gamepad/gamepad_styles.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/onscreen/o_joystick.h"
#include "src/input/onscreen/o_ql_cursor.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/platform/platform_checks.h"
#include "src/startup/o_init.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/graphics/exact_screen.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;
using engine::detail::InputEvent;
using engine::detail::InputState;

namespace {

constexpr double kFixedUnixTime = 1740830400;

class PointerStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    date_set_clock([] { return kFixedUnixTime; });
    skirmada::testing::fresh_launch();
    engine::detail::display_reset();
    engine::detail::surfaces_reset();
    engine::detail::draw_state_reset();
    ASSERT_TRUE(platform_.open(1280, 720));
    game_set_platform(&platform_);
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
    // The pointer is driven and checked in the window's own pixels: the screen sized to the
    // window exactly, as for a screenshot.
    skirmada::testing::exact_screen(1280, 720);
    ASSERT_EQ(display_get_gui_width(), 1280);
    ASSERT_EQ(display_get_gui_height(), 720);
    ASSERT_EQ(surface_get_width(application_surface), 1280);
    ASSERT_EQ(render_backbuffer_width(), 1280);
    ASSERT_EQ(render_backbuffer_height(), 720);
  }
  void TearDown() override {
    skirmada::testing::exact_screen_end();
    game_set_platform(nullptr);
    render_close();
    date_set_clock({});
    platform_set_os_type(Value());
    engine_reset();
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      game_frame();
    }
  }
  // A finger as the system reports it, at a GUI position.
  static void finger(InputEvent::Kind kind, int64_t id, double gui_x, double gui_y) {
    const InputState& st = engine::detail::input_state();
    if (st.gui_to_window) st.gui_to_window(gui_x, gui_y);
    engine::detail::input_queue(InputEvent{.kind = kind, .x = gui_x, .y = gui_y, .id = id});
  }
  // A back-buffer pixel at a GUI position, as 0xRRGGBB.
  static uint32_t pixel(double gui_x, double gui_y) {
    const InputState& st = engine::detail::input_state();
    if (st.gui_to_window) st.gui_to_window(gui_x, gui_y);
    return render_read_pixel(static_cast<int>(gui_x), static_cast<int>(gui_y)) & 0x00FFFFFF;
  }
  static Cursor& cursor0() { return *struct_cast<Cursor>(cursor_get(0)); }
  static std::string gamepads() {
    std::string s = "[";
    for (double i = 0; i < ds_list_size(ACTIVE_GAMEPADS); ++i) {
      s += (i > 0 ? "," : "") + string(ds_list_find_value(ACTIVE_GAMEPADS, i));
    }
    return s + "]";
  }
  OffscreenPlatform platform_;
};

TEST_F(PointerStartup, MouseGamepadAndTouchDriveThePointerAndTheStick) {
  // The gamepad globals as init_gamepad left them (the activation, run by the input object each
  // step since, has put player 0 on mouse and keyboard).
  EXPECT_EQ(GAMEPAD_STYLE, Value(GAMEPAD_STYLE_XBOX));
  EXPECT_EQ(GAMEPAD_SPRITES, GAMEPAD_SPRITES_FOR_PLATFORMS.at(0));
  EXPECT_EQ(GAMEPAD_SPRITES_FOR_PLATFORMS.at(3), GAMEPAD_SPRITES_FOR_PLATFORMS.at(4));
  EXPECT_EQ(GAMEPAD_DEADZONE, Value(0.2));
  EXPECT_FALSE(static_cast<bool>(GAMEPAD_ACTIVE));
  EXPECT_EQ(gamepads(), "[-1]");
  EXPECT_EQ(ds_map_size(JOYCON_MODES), 0);
  EXPECT_EQ(gamepad_button_color(32770, Value::int64(0)), 3612670);
  EXPECT_EQ(gamepad_button_color(32769, Value::int64(1)), 5272572);
  EXPECT_EQ(struct_names_count(GAMEPAD_KEY_DISPLAYS), 20);
  EXPECT_EQ(get_gamepad_display(32769), Value("A"));
  frame();
  const uint32_t empty_pointer_spot = pixel(1030, 330);

  // One pointer with one image, however often the screens ask.
  skd_cursor_spawn();
  skd_cursor_spawn();
  ASSERT_EQ(instance_number(o_ql_cursor_object()), 1);
  auto& pointer = *instance_get<o_ql_cursor>(instance_find(o_ql_cursor_object(), 0));
  EXPECT_EQ(array_length(pointer.cursor_sprites.at(0)), 1);

  // The mouse reaches the cursor in the frame it moves and clicks.
  input_inject_mouse_move_gui(0, 1000, 600);
  input_inject_mouse_button_down(0, mb_left);
  frame();
  EXPECT_NEAR(real(cursor0().x), 1000, 1e-6);
  EXPECT_NEAR(real(cursor0().y), 600, 1e-6);
  EXPECT_EQ(cursor0().state, Value(1));
  input_inject_mouse_button_up(0, mb_left);
  frame();
  EXPECT_EQ(cursor0().state, Value(3));

  // A DualSense pressing face button 1 becomes player 0's, with its style, in gamepad mode.
  const double pad = input_inject_gamepad_connect("DualSense Wireless Controller");
  frame();
  input_inject_gamepad_button(pad, gp_face1, true);
  frame();
  input_inject_gamepad_button(pad, gp_face1, false);
  EXPECT_EQ(gamepads(), "[" + string(Value(pad)) + "]");
  EXPECT_EQ(GAMEPAD_STYLE, Value(GAMEPAD_STYLE_PLAYSTATION));
  EXPECT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  frame();
  EXPECT_EQ(TRELLANEFRAMES->input_mode, Value(1));
  // One pixel of mouse movement keeps gamepad mode; two give player 0 back to the mouse.
  input_inject_mouse_move_gui(0, 1001, 600);
  frame();
  EXPECT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  input_inject_mouse_move_gui(0, 1003, 600);
  frame();
  EXPECT_FALSE(static_cast<bool>(GAMEPAD_ACTIVE));
  EXPECT_EQ(gamepads(), "[-1]");
  frame();
  EXPECT_EQ(TRELLANEFRAMES->input_mode, Value(0));

  // A stick at the lower left, dragged by a second finger while the first rests elsewhere: the
  // first finger is device 0 (the mouse's, so the pointer follows it), the second device 1.
  spawn_joystick(250, 520, 0, 150, 75);
  auto& stick = *instance_get<o_joystick>(instance_find(o_joystick_object(), 0));
  finger(InputEvent::Kind::TouchDown, 1, 1000, 300);
  frame();
  finger(InputEvent::Kind::TouchDown, 2, 250, 520);
  frame();
  EXPECT_EQ(stick.click_device, Value(1));
  finger(InputEvent::Kind::TouchMove, 2, 325, 520);  // half the full radius to the right
  frame(20);                                         // the base grows to full size while held
  const Joystick& left = *engine::struct_cast<Joystick>(JOYSTICKS.at(0).at(0));
  EXPECT_NEAR(real(left.x), 0.5, 1e-6);
  EXPECT_NEAR(real(left.y), 0, 1e-6);
  EXPECT_NEAR(real(left.direction), 0, 1e-4);
  EXPECT_NEAR(real(left.distance), 0.5, 1e-6);
  EXPECT_NEAR(real(cursor0().x), 1000, 1e-6);
  EXPECT_NEAR(real(cursor0().y), 300, 1e-6);

  // Pointer, base and knob are on the picture: the pointer's image hangs from its tip, the base
  // is a translucent disc of 150 pixels, the knob an opaque-er disc at half the radius out.
  EXPECT_NE(pixel(1030, 330), empty_pointer_spot);
  const uint32_t base = pixel(250, 520 - 110), knob = pixel(325, 520), outside = pixel(600, 150);
  EXPECT_NE(base, outside);
  EXPECT_NE(knob, base);
  const fs::path dir = fs::temp_directory_path() / "skirmada_pointer_startup";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("pointer_and_stick.png"));
  EXPECT_TRUE(fs::exists(dir / "pointer_and_stick.png"));
  std::printf("screenshot: %s\n", (dir / "pointer_and_stick.png").c_str());

  // Releasing frees the stick; nothing is published from then on.
  finger(InputEvent::Kind::TouchUp, 2, 325, 520);
  frame(2);
  EXPECT_EQ(stick.click_device, Value(-1));
  EXPECT_EQ(left.distance, Value(0));
}

}  // namespace

// The drawn game cursor through the frame: the mouse pointer of player 0, stick-driven pointers
// of gamepad players with their speed ramp, highlights and presses, the visibility timer, the
// depth in front of dialogs, and the images, their trailing and the tuning calls.

#include "src/input/onscreen/o_ql_cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/io/environment.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/graphics/o_gameplay_camera.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/input_group.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/skd_inputs.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/onscreen/ql_cursor.h"
#include "src/input/onscreen/ql_cursor_image.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/startup/init_qlory.h"
#include "src/ui/buttons/o_button.h"
#include "src/ui_kit/o_confirmation_window.h"
#include "tests/input/input_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

constexpr double kDt = 1.0 / 60;

class DrawnCursor : public InputWorld {
 protected:
  void SetUp() override {
    InputWorld::SetUp();
    set_mode(0);
    TRELLANEFRAMES->seconds_delta = kDt;  // the UI clock's step, as the driver sets it
    // "cursor_press" on Enter and face button 1.
    skd_input_group_create("ui_main", "Interface");
    skd_input_create("cursor_press", "Interact", vk_enter, gp_face1);
    input_group_set_active_state("ui_main", true);
  }
  // Two player slots: player 0 on the mouse, player 1 on a pad.
  double two_players() {
    input_tables_reset(2);
    set_mode(0);
    TRELLANEFRAMES->seconds_delta = kDt;
    skd_input_group_create("ui_main", "Interface");
    skd_input_create("cursor_press", "Interact", vk_enter, gp_face1);
    input_group_set_active_state("ui_main", true);
    const double pad = input_inject_gamepad_connect("Xbox Controller");
    ds_list_add(ACTIVE_GAMEPADS, -1);
    ds_list_add(ACTIVE_GAMEPADS, pad);
    return pad;
  }
  o_ql_cursor& spawn() {
    skd_cursor_spawn();
    return *instance_get<o_ql_cursor>(instance_find(o_ql_cursor_object(), 0));
  }
  static double at(const Value& array, int i) { return real(array.at(i)); }
  static Cursor& cur(double player) { return *struct_cast<Cursor>(cursor_get(player)); }
  o_button& button(double x, double y, double w = 200, double h = 100) {
    const Value b = instance_create_depth(x, y, 0, o_button_object());
    o_button& out = *instance_get<o_button>(b);
    out.width = w;
    out.height = h;
    return out;
  }
};

TEST_F(DrawnCursor, OnePointerWithOneDefaultImageAndItsPerPlayerFields) {
  RESOLUTION_SAFE_WIDTH = 3000;
  input_tables_reset(3);
  o_ql_cursor& c = spawn();
  skd_cursor_spawn();  // every screen calls it: still one pointer with one image
  EXPECT_EQ(instance_number(o_ql_cursor_object()), 1);
  EXPECT_DOUBLE_EQ(real(c.cursor_maxspeed), 3600);
  EXPECT_DOUBLE_EQ(real(c.cursor_minspeed), 720);
  EXPECT_DOUBLE_EQ(real(c.cursor_accel), 10800);
  EXPECT_EQ(c.joystick_id, Value(0));
  for (const Value* a : {&c.cursor_sprites, &c.cursor_speed, &c.cursor_scale, &c.cursor_scale_base,
                         &c.cursor_rotation, &c.cursor_show_timer}) {
    EXPECT_EQ(array_length(*a), 3);
  }
  EXPECT_EQ(at(c.cursor_speed, 2), 720);
  EXPECT_EQ(at(c.cursor_scale, 1), 1);
  EXPECT_EQ(at(c.cursor_show_timer, 0), 0);
  ASSERT_EQ(array_length(c.cursor_sprites.at(0)), 1);
  const auto* image = struct_cast<QlCursorImage>(c.cursor_sprites.at(0).at(0));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, assets_sprite_find("sp_ui_cursor"));
  EXPECT_EQ(image->speed, Value(1));
  EXPECT_EQ(image->centered, Value(false));
  // The lists are distinct: an image for player 1 shows for nobody else.
  ql_cursor_attach_image(1, image->sprite);
  EXPECT_EQ(array_length(c.cursor_sprites.at(0)), 1);
  EXPECT_EQ(array_length(c.cursor_sprites.at(1)), 1);
  EXPECT_EQ(array_length(c.cursor_sprites.at(2)), 0);
  // The bound methods act on the instance, and game code finds each by its name.
  const Value two[] = {Value(2)};
  const Value made = method_call(c._array_of_cursor_sprite_arrays, Args(two, 1));
  EXPECT_NE(made.at(0), made.at(1));
  for (const char* name :
       {"__array_of_cursor_sprite_arrays", "_ql_cursor_update_depth", "_ql_cursor_draw"}) {
    EXPECT_TRUE(variable_instance_get(c.id.value(), name).is_method()) << name;
  }
  EXPECT_TRUE(variable_instance_get(c.id.value(), "__array_of_cursor_sprite_arrays")
                  .same(c._array_of_cursor_sprite_arrays));
  RESOLUTION_SAFE_WIDTH = 3840;
}

TEST_F(DrawnCursor, AttachingNeedsACursor) {
  try {
    ql_cursor_attach_image(0, assets_sprite_find("sp_ui_cursor"));
    ADD_FAILURE() << "attached to nothing";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.message(), "Cannot attach image to no cursor.");
  }
  // The calls that act on every cursor do nothing without one.
  ql_cursor_clear_all_sprites(0);
  ql_cursor_set_joystick_speed(1, 2, 3);
  ql_cursor_set_joystick(1);
}

TEST_F(DrawnCursor, TheMouseMovesAndPressesPlayerZerosCursorInTheSameFrame) {
  o_ql_cursor& c = spawn();
  o_button& b = button(500, 400);
  input_inject_mouse_move_gui(0, 300, 200);
  step();
  EXPECT_EQ(cur(0).x, Value(300));
  EXPECT_EQ(cur(0).y, Value(200));
  EXPECT_EQ(cur(0).state, Value(0));
  // The frame the mouse moved shows the pointer at 2, then 1.1; each drawn frame takes 1.5 dt.
  EXPECT_DOUBLE_EQ(at(c.cursor_show_timer, 0), 2 - 1.5 * kDt);
  step();
  EXPECT_DOUBLE_EQ(at(c.cursor_show_timer, 0), 1.1 - 1.5 * kDt);

  input_inject_mouse_move_gui(0, 520, 410);
  input_inject_mouse_button_down(0, mb_left);
  step();
  EXPECT_EQ(cur(0).x, Value(520));
  EXPECT_EQ(cur(0).state, Value(1));
  EXPECT_TRUE(static_cast<bool>(b.highlighted));
  EXPECT_FALSE(static_cast<bool>(b.clicked));  // the mouse path never presses
  step();
  EXPECT_EQ(cur(0).state, Value(2));
  input_inject_mouse_button_up(0, mb_left);
  step();
  EXPECT_EQ(cur(0).state, Value(3));
  step();
  EXPECT_EQ(cur(0).state, Value(0));
  // Off the button the highlight is gone; an inactive button is never highlighted.
  input_inject_mouse_move_gui(0, 10, 10);
  step();
  EXPECT_FALSE(static_cast<bool>(b.highlighted));
  b.active = false;
  input_inject_mouse_move_gui(0, 500, 400);
  step();
  EXPECT_FALSE(static_cast<bool>(b.highlighted));
}

TEST_F(DrawnCursor, AHiddenMousePointerFadesButIsStillTracked) {
  o_ql_cursor& c = spawn();
  step();
  const Value camera = instance_create_depth(0, 0, 0, o_gameplay_camera_object());
  instance_get<o_gameplay_camera>(camera)->manual_panning = true;
  const double before = at(c.cursor_show_timer, 0);
  input_inject_mouse_move_gui(0, 700, 300);
  step();
  EXPECT_DOUBLE_EQ(at(c.cursor_show_timer, 0), before - 5 * kDt - 1.5 * kDt);  // no jump to 2
  EXPECT_EQ(cur(0).x, Value(700));
  for (int i = 0; i < 120; ++i) step();
  EXPECT_LT(at(c.cursor_show_timer, 0), -10);  // no lower bound
  instance_get<o_gameplay_camera>(camera)->manual_panning = false;
  step();
  EXPECT_DOUBLE_EQ(at(c.cursor_show_timer, 0), 1.1 - 1.5 * kDt);  // back at once, no fade-in
}

TEST_F(DrawnCursor, OnlyTheKeyboardAndMouseModeDraws) {
  o_ql_cursor& c = spawn();
  step();
  for (double mode : {1.0, 2.0}) {
    set_mode(mode);
    c.cursor_scale.at(0);
    array_set(c.cursor_scale, 0, 3);
    step();
    EXPECT_DOUBLE_EQ(at(c.cursor_show_timer, 0), 1.1) << mode;  // not lowered by a draw
    EXPECT_EQ(at(c.cursor_scale, 0), 3) << mode;
  }
  set_mode(0);
  step();
  EXPECT_DOUBLE_EQ(at(c.cursor_scale, 0), 3 + (1 - 3) * 0.25);  // a fixed fraction per frame
  platform_set_os_type(os_android);
  step();
  EXPECT_DOUBLE_EQ(at(c.cursor_scale, 0), 2.5);
}

TEST_F(DrawnCursor, AStickDrivenPointerRampsUpToItsTopSpeed) {
  const double pad = two_players();
  o_ql_cursor& c = spawn();
  const double w = real(RESOLUTION_SAFE_WIDTH);
  cur(1).set_position(100, 1000);
  input_inject_gamepad_axis(pad, gp_axislh, 1);
  // From 0.24 W per second, 3.6 W per second faster each second: the cap 1.2 W is reached in
  // (1.2 - 0.24) / 3.6 = 0.267 s, the 16th frame at 60 frames a second.
  double speed = 0.24 * w, x = 100;
  for (int frame = 1; frame <= 20; ++frame) {
    step();
    speed = std::min(1.2 * w, speed + 3.6 * w * kDt);
    x += speed * kDt;
    EXPECT_NEAR(at(c.cursor_speed, 1), speed, 1e-6) << frame;
    EXPECT_NEAR(real(cur(1).x), x, 1e-6) << frame;
    EXPECT_DOUBLE_EQ(at(c.cursor_show_timer, 1), 1.1 - 1.5 * kDt);
    if (frame == 15) {
      EXPECT_LT(at(c.cursor_speed, 1), 1.2 * w - 1);
    }
  }
  EXPECT_DOUBLE_EQ(at(c.cursor_speed, 1), 1.2 * w);
  EXPECT_EQ(cur(1).y, Value(1000));
  // Inside the dead zone the pointer stops and the speed falls back to the minimum.
  input_inject_gamepad_axis(pad, gp_axislh, 0.1);
  step();
  EXPECT_DOUBLE_EQ(at(c.cursor_speed, 1), 0.24 * w);
  EXPECT_NEAR(real(cur(1).x), x, 1e-6);
  // Pushed against the edge it stays on the edge.
  input_inject_gamepad_axis(pad, gp_axislh, -1);
  input_inject_gamepad_axis(pad, gp_axislv, -1);
  for (int i = 0; i < 200; ++i) step();
  EXPECT_EQ(cur(1).x, Value(0));
  EXPECT_EQ(cur(1).y, Value(0));
  // The right stick drives it once selected.
  ql_cursor_set_joystick(1);
  input_inject_gamepad_axis(pad, gp_axislh, 0);
  input_inject_gamepad_axis(pad, gp_axislv, 0);
  input_inject_gamepad_axis(pad, gp_axisrv, 1);
  step(2);
  EXPECT_GT(real(cur(1).y), 0);
  EXPECT_EQ(cur(1).x, Value(0));
}

TEST_F(DrawnCursor, TheSpeedModifierScalesTheGainAndTheCapButNotTheMinimum) {
  const double pad = two_players();
  o_ql_cursor& c = spawn();
  ql_cursor_set_joystick_speed(100, 1000, 6000);
  CURSOR_SPEED_MODIFIER = 2;
  input_inject_gamepad_axis(pad, gp_axislh, 1);
  step();
  // The current speed is left as it was (the old minimum) and gains from there.
  EXPECT_NEAR(at(c.cursor_speed, 1), 0.24 * real(RESOLUTION_SAFE_WIDTH) + 6000 * kDt * 2, 1e-9);
  step(30);
  EXPECT_DOUBLE_EQ(at(c.cursor_speed, 1), 2000);
  input_inject_gamepad_axis(pad, gp_axislh, 0);
  step();
  EXPECT_DOUBLE_EQ(at(c.cursor_speed, 1), 100);
  CURSOR_SPEED_MODIFIER = 1;
}

TEST_F(DrawnCursor, AGamepadPlayerPressesOnlyPlainButtonsOnTheFirstFrame) {
  const double pad = two_players();
  spawn();
  o_button& plain = button(400, 300);
  o_button& hold = button(1000, 300);
  hold.hold_maxtime = 0.5;
  o_button& scrolled = button(1600, 300);
  scrolled.qlscroller_listener = struct_create();
  for (o_button* b : {&plain, &hold, &scrolled}) b->click_cooldown = 0;  // past the first 0.1 s
  for (o_button* b : {&plain, &hold, &scrolled}) {
    cur(1).set_position(b->x, b->y);
    input_inject_gamepad_button(pad, gp_face1, true);
    step();
    EXPECT_EQ(cur(1).state, Value(1));
    EXPECT_TRUE(static_cast<bool>(b->highlighted));
    step();
    EXPECT_EQ(cur(1).state, Value(2));
    input_inject_gamepad_button(pad, gp_face1, false);
    step();
    EXPECT_EQ(cur(1).state, Value(3));
    step();
    EXPECT_EQ(cur(1).state, Value(0));
  }
  // The registered click activated the plain button in its own step.
  EXPECT_TRUE(static_cast<bool>(plain.pressed));
  EXPECT_EQ(plain.input_channel_clicked, Value(1));
  EXPECT_FALSE(static_cast<bool>(hold.pressed));
  EXPECT_FALSE(static_cast<bool>(hold.holding));
  EXPECT_FALSE(static_cast<bool>(scrolled.pressed));
  // A press held onto a button from elsewhere does not press it.
  plain.pressed = false;
  plain.click_cooldown = 0;
  cur(1).set_position(10, 10);
  input_inject_gamepad_button(pad, gp_face1, true);
  step();
  cur(1).set_position(400, 300);
  step();
  EXPECT_EQ(cur(1).state, Value(2));
  EXPECT_FALSE(static_cast<bool>(plain.pressed));
}

TEST_F(DrawnCursor, TheOnScreenKeyboardHidesEveryPointerAndFreezesThePads) {
  const double pad = two_players();
  o_ql_cursor& c = spawn();
  cur(1).set_position(500, 500);
  step();
  TRELLANEFRAMES->set("virtual_keyboard_active", true);
  input_inject_gamepad_axis(pad, gp_axislh, 1);
  input_inject_gamepad_button(pad, gp_face1, true);
  const double timer = at(c.cursor_show_timer, 1);
  step();
  EXPECT_EQ(cur(1).x, Value(500));
  EXPECT_EQ(cur(1).state, Value(0));
  EXPECT_DOUBLE_EQ(at(c.cursor_show_timer, 1), timer - 1.5 * kDt);  // not refreshed: fading
  TRELLANEFRAMES->set("virtual_keyboard_active", false);
  // Out of focus on a desktop the pad pointers freeze too; the mouse is still tracked.
  engine::detail::display_window_focus(false);
  input_inject_mouse_move_gui(0, 50, 60);
  step();
  EXPECT_EQ(cur(1).x, Value(500));
  EXPECT_EQ(cur(0).x, Value(50));
  engine::detail::display_window_focus(true);
  step();
  EXPECT_GT(real(cur(1).x), 500);
}

TEST_F(DrawnCursor, InGamepadModePlayerZeroIgnoresTheMouse) {
  const double pad = input_inject_gamepad_connect("Xbox Controller");
  o_ql_cursor& c = spawn();
  input_inject_gamepad_button(pad, gp_face1, true);
  step();  // the activation hands the pad to player 0
  ASSERT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  input_inject_gamepad_button(pad, gp_face1, false);
  cur(0).set_position(800, 800);
  input_inject_gamepad_axis(pad, gp_axislh, 1);
  step();
  // Hidden in gamepad mode: neither the stick nor the mouse moves player 0's pointer.
  EXPECT_EQ(cur(0).x, Value(800));
  EXPECT_LT(at(c.cursor_show_timer, 0), 1.1);
}

TEST_F(DrawnCursor, ItStaysInFrontOfConfirmationWindows) {
  o_ql_cursor& c = spawn();
  const double start = c.depth;
  const Value w = instance_create_depth(0, 0, start + 50, o_confirmation_window_object());
  // A window goes on top when it opens; put this one behind to begin with.
  instance_get<o_confirmation_window>(w)->depth = start + 50;
  step();
  EXPECT_EQ(c.depth, start);  // a window behind it changes nothing
  instance_get<o_confirmation_window>(w)->depth = start - 100;
  instance_get<o_confirmation_window>(w)->depth_sorting = array_of({w, -4, -4});  // 3 parts
  step();
  EXPECT_EQ(c.depth, start - 104);
  instance_destroy(w);
  step();
  EXPECT_EQ(c.depth, start - 104);  // it never moves back
}

TEST_F(DrawnCursor, ImagesTrailAtTheirRateOnlyWhileDrawn) {
  o_ql_cursor& c = spawn();
  const Value sprite = assets_sprite_find("sp_ui_cursor");
  const Value slow = ql_cursor_attach_image(0, sprite, undefined, 10, -4, undefined, 0.5);
  auto* image = struct_cast<QlCursorImage>(slow);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->x, Value(10));  // the pointer at (0, 0) plus the offset
  EXPECT_EQ(image->y, Value(-4));
  input_inject_mouse_move_gui(0, 1000, 500);
  step();
  // At 60 frames a second a rate of 0.5 covers 60 (1 - 0.5^(1/60)) = 0.689 of the way.
  const double f = 60 * (1 - std::pow(0.5, kDt));
  EXPECT_NEAR(f, 0.689, 0.001);
  EXPECT_NEAR(real(image->x), 10 + (1010 - 10) * f, 1e-9);
  EXPECT_NEAR(real(image->y), -4 + (496 + 4) * f, 1e-9);
  // Not drawn (gamepad input mode): the image stays where it was.
  set_mode(1);
  const double x = real(image->x);
  step(3);
  EXPECT_EQ(real(image->x), x);
  set_mode(0);
  step(40);
  EXPECT_NEAR(real(image->x), 1010, 1e-6);
  // Removing: the first occurrence goes; clearing all gives a new list.
  const Value list = c.cursor_sprites.at(0);
  ql_cursor_clear_sprite(0, slow);
  EXPECT_EQ(array_length(list), 1);
  ql_cursor_clear_sprite(0, slow);  // not there any more: nothing
  EXPECT_EQ(array_length(list), 1);
  ql_cursor_clear_all_sprites(0);
  EXPECT_EQ(array_length(c.cursor_sprites.at(0)), 0);
  EXPECT_EQ(array_length(list), 1);  // the old list keeps its images
}

TEST_F(DrawnCursor, TheStickSelectionIsAssertedAndTheSpeedsAreTakenAsGiven) {
  o_ql_cursor& c = spawn();
  EXPECT_EQ(failure_of([] { ql_cursor_set_joystick(2); }), "Error: Assertion failed.");
  EXPECT_EQ(c.joystick_id, Value(0));
  ql_cursor_set_joystick(1);
  EXPECT_EQ(c.joystick_id, Value(1));
  array_set(c.cursor_speed, 0, 5);
  ql_cursor_set_joystick_speed(10, 20, 30);
  EXPECT_EQ(c.cursor_minspeed, Value(10));
  EXPECT_EQ(c.cursor_maxspeed, Value(20));
  EXPECT_EQ(c.cursor_accel, Value(30));
  EXPECT_EQ(at(c.cursor_speed, 0), 5);  // current speeds are left alone
}

TEST_F(DrawnCursor, OffsetsAndImageScalesGrowWithThePointersScale) {
  OffscreenPlatform platform;
  ASSERT_TRUE(platform.open(400, 300));
  game_set_platform(&platform);
  display_set_gui_size(400, 300);
  o_ql_cursor& c = spawn();
  ql_cursor_clear_all_sprites(0);
  ql_cursor_attach_image(0, assets_sprite_find("sp_ui_cursor"), undefined, 10, 0);
  input_inject_mouse_move_gui(0, 100, 100);
  // The drawn box of the image: the columns and rows with anything drawn.
  struct Box {
    int left = 1000, top = 1000, right = -1, bottom = -1;
  };
  const auto drawn = [] {
    Box b;
    for (int y = 0; y < 300; ++y) {
      for (int x = 0; x < 400; ++x) {
        if ((render_read_pixel(x, y) & 0x00FFFFFF) == 0) continue;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
    }
    return b;
  };
  step();
  const Box one = drawn();
  ASSERT_GE(one.right, one.left);
  array_set(c.cursor_scale_base, 0, 2);
  step();
  const Box two = drawn();
  // At scale 1 the sprite's origin sits 10 px right of the point, at scale 2 20 px right, and
  // the image is twice as large; the placeholder's margin inside the frame doubles too.
  const int margin_x = one.left - 110, margin_y = one.top - 100;
  EXPECT_NEAR(two.left, 120 + 2 * margin_x, 1);
  EXPECT_NEAR(two.top, 100 + 2 * margin_y, 1);
  EXPECT_NEAR(two.right - two.left + 1, 2 * (one.right - one.left + 1), 2);
  // Two images at one place: the one attached later lies on top.
  ql_cursor_clear_all_sprites(0);
  ql_cursor_attach_image(0, assets_sprite_find("sp_ui_cursor"), undefined, 0, 0, undefined,
                         undefined, undefined, c_red);
  ql_cursor_attach_image(0, assets_sprite_find("sp_ui_cursor"), undefined, 0, 0, undefined,
                         undefined, undefined, c_blue);
  array_set(c.cursor_scale_base, 0, 1);
  step();
  const uint32_t middle = render_read_pixel(100 + 16, 100 + 48) & 0x00FFFFFF;  // on the disc
  EXPECT_NE(middle & 0x0000FF, 0u);  // blue: the second image
  EXPECT_EQ(middle & 0xFF0000, 0u);
  game_set_platform(nullptr);
  render_close();
}

}  // namespace

// The battle camera: what it frames, how it zooms, eases and shakes, and the requests that steer
// it for one frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "src/combat/combat_ui.h"
#include "src/core/geometry/bounds.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/camera.h"
#include "src/graphics/o_gameplay_camera.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/input_handler.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/trellane_cursor.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class GameplayCamera : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    SCREEN_MODE = 1;
    resolution_set(1920, 1080);  // GUI and every view 3840 x 2160
    dude_type("brawler");
    enemy_type("beast");
    ARENA_CENTER_X = 1500;
    ARENA_CENTER_Y = 900;
    camera_ = instance_create(o_gameplay_camera_object());
    cam = instance_get<o_gameplay_camera>(camera_);
  }
  void TearDown() override {
    AUTO_SCREENSHOTTING = false;
    CAMERA_SHAKE_ENABLED = true;
    PAUSED = false;
    CombatTest::TearDown();
  }
  // One End Step of the camera after 1/60 s of UI time.
  void step(int frames = 1, double seconds = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) {
      TRELLANEFRAMES->seconds_delta = seconds;
      cam->on_end_step();
    }
  }
  // The pointer at the GUI point, its button down or up, as the game cursor and the UI cursor
  // see it after one driver frame; then one End Step of the camera.
  void point(double gui_x, double gui_y, bool down) {
    input_inject_mouse_move_gui(0, gui_x, gui_y);
    if (down) {
      input_inject_mouse_button_down(0, mb_left);
    } else {
      input_inject_mouse_button_up(0, mb_left);
    }
    input_frame_begin();
    auto* game_cursor = struct_cast<Cursor>(cursor_get(0));
    game_cursor->set_position(gui_x, gui_y);
    game_cursor->set_state(down ? 2 : 0);
    TRELLANEFRAMES->validate_cursors();
    tl_cursor()->update();
    step();
  }
  Value camera_;
  o_gameplay_camera* cam = nullptr;
};

TEST_F(GameplayCamera, StartsOnTheArenaCentreWithItsDefaults) {
  EXPECT_EQ(view_center_x(), 1500);
  EXPECT_EQ(view_center_y(), 900);
  EXPECT_EQ(cam->x, 1500);
  EXPECT_EQ(cam->y_target, 900);
  EXPECT_EQ(cam->width_target, 3840);
  EXPECT_EQ(cam->height_target, 2160);
  EXPECT_EQ(cam->instance_forced, Value(-4));
  EXPECT_EQ(cam->death_blow_instance, Value(-4));
  EXPECT_TRUE(cam->zoom_forced.is_undefined());
  EXPECT_FALSE(cam->manual_control);
}

TEST_F(GameplayCamera, TheStrongestShakeWinsAndNoneWhileSwitchedOff) {
  camera_shake(0.5);
  camera_shake(1.5);
  camera_shake(0.5);
  EXPECT_EQ(cam->shake, 1.5);
  cam->shake = 0;
  CAMERA_SHAKE_ENABLED = false;
  camera_shake(4);
  EXPECT_EQ(cam->shake, 0);
}

TEST_F(GameplayCamera, AViewScaledShakeIsGoneInAThirdOfASecond) {
  GAMEPLAY_STATE = 2;  // the view's size stays, and with it VIEW_GUI_RATIO
  view_set_size(1920, 1080);
  camera_shake(1, true);
  EXPECT_EQ(cam->shake, 0.5);
  step(19);
  EXPECT_GT(cam->shake, 0.01);
  step(1);
  EXPECT_NEAR(cam->shake, 0, 1e-9);
}

TEST_F(GameplayCamera, NoJitterWhileTheGameStandsStillButTheShakeDecays) {
  GAMEPLAY_STATE = 2;
  cam->x = cam->x_target = 1000.25;
  cam->y = cam->y_target = 700;
  SPD = 0;
  cam->shake = 3;
  for (int i = 0; i < 10; ++i) {
    step();
    EXPECT_EQ(view_left(), engine::round(1000.25 - 1920));
    EXPECT_EQ(view_top(), 700 - 1080);
  }
  EXPECT_NEAR(cam->shake, 3 - 10 * 3.0 / 60, 1e-9);
  SPD = 1;
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    step();
    moved = moved || view_left() != engine::round(1000.25 - 1920);
  }
  EXPECT_TRUE(moved);
}

TEST_F(GameplayCamera, TheShakeDrawsAreTakenEveryFrameEvenAtZero) {
  GAMEPLAY_STATE = 2;
  random_set_seed(77);
  step();
  const double after_camera = random(1);
  random_set_seed(77);
  random_range(-1, 1);
  random_range(-1, 1);
  EXPECT_EQ(random(1), after_camera);
}

TEST_F(GameplayCamera, ForcedZoomIsALowerLimitForOneFrame) {
  AUTO_SCREENSHOTTING = true;  // snaps: no easing
  spawn_dude("brawler", 1400, 900);
  spawn_enemy("beast", 1600, 900);
  const struct {
    Value zoom;
    double width;
  } cases[] = {{2.4, std::ceil(3840 * 2.4)}, {0.8, std::ceil(3840 * 0.85)}, {Value(), 3264}};
  for (const auto& c : cases) {
    if (!c.zoom.is_undefined()) camera_set_zoom_forced(c.zoom);
    step();
    EXPECT_EQ(view_w(), c.width) << engine::string(c.zoom);
    EXPECT_TRUE(cam->zoom_forced.is_undefined());
  }
}

TEST_F(GameplayCamera, ScreenshotsSnapToTheTargetInOneFrame) {
  AUTO_SCREENSHOTTING = true;
  o_combatant& d = spawn_dude("brawler", 200, 300);
  o_combatant& e = spawn_enemy("beast", 800, 500);
  step();
  const double left = std::min(d.x - d.radius, e.x - e.radius);
  const double right = std::max(d.x + d.radius, e.x + e.radius);
  EXPECT_DOUBLE_EQ(cam->x, (left + right) / 2);
  EXPECT_EQ(cam->x, cam->x_target);
  EXPECT_EQ(cam->y, cam->y_target);
  EXPECT_NEAR(view_center_x(), cam->x, 1);
}

TEST_F(GameplayCamera, AfterVictoryTheSizeFreezesAndTheCentreKeepsEasing) {
  spawn_dude("brawler", 3000, 2500);
  step(30);
  const double w = view_w(), h = view_h();
  const double x0 = cam->x;
  GAMEPLAY_STATE = 2;
  step(30);
  EXPECT_EQ(view_w(), w);
  EXPECT_EQ(view_h(), h);
  EXPECT_GT(cam->x, x0);  // still easing towards the fighter at 0.1
  EXPECT_NEAR(cam->x, cam->x_target, std::abs(cam->x_target - x0) * 0.2);
}

TEST_F(GameplayCamera, RequestsLastOneFrameAndAGoneInstanceIsIgnored) {
  AUTO_SCREENSHOTTING = true;
  spawn_dude("brawler", 0, 0);
  o_combatant& far = spawn_enemy("beast", 3000, 3000);
  far.alive = false;  // framed only when forced
  camera_force_instance(far.id.value());
  step();
  EXPECT_DOUBLE_EQ(cam->x_target, 3000);
  EXPECT_EQ(cam->instance_forced, Value(-4));
  step();
  EXPECT_DOUBLE_EQ(cam->x_target, 0);
  // The bias leans 30 % towards the instance.
  camera_set_bias_instance(far.id.value());
  step();
  EXPECT_DOUBLE_EQ(cam->x_target, 0.3 * 3000);
  EXPECT_EQ(cam->bias_instance, Value(-4));
  instance_destroy(far.id.value());
  camera_set_bias_instance(far.id.value());
  step();
  EXPECT_DOUBLE_EQ(cam->x_target, 0);
}

TEST_F(GameplayCamera, AKillShotFramesTheLastBlowAndUnpauses) {
  AUTO_SCREENSHOTTING = true;
  spawn_dude("brawler", 0, 0);
  o_combatant& last = spawn_enemy("beast", 2500, 1800);
  KILL_SHOT = true;
  PAUSED = true;
  cam->death_blow_instance = last.id.value();
  step();
  EXPECT_FALSE(static_cast<bool>(PAUSED));
  // The victim's box, its radius added below, then 200 on every side.
  const double top = last.y - last.z - last.height - 200;
  const double bottom = last.y - last.z + last.radius + 200;
  EXPECT_DOUBLE_EQ(cam->x_target, last.x);
  EXPECT_DOUBLE_EQ(cam->y_target, (top + bottom) / 2);
  EXPECT_EQ(view_w(), std::ceil(3840 * 0.6));  // a small box: 0.6 of the base size
}

TEST_F(GameplayCamera, AnAnchorHoldsItsSpotForOneUiSecond) {
  AUTO_SCREENSHOTTING = true;
  spawn_dude("brawler", 0, 0);
  const Value anchor = instance_create(2000, 0, o_camera_anchor_object());
  step();
  EXPECT_GT(cam->x_target, 900);
  auto* a = instance_get<o_camera_anchor>(anchor);
  for (int i = 0; i < 59; ++i) {
    TRELLANEFRAMES->seconds_delta = 1.0 / 60;
    engine::detail::run_as(a, [a] { a->on_step(); });
  }
  EXPECT_TRUE(instance_exists(anchor));
  engine::detail::run_as(a, [a] { a->on_step(); });
  EXPECT_FALSE(instance_exists(anchor));
}

TEST_F(GameplayCamera, TheInspectedDudeIsFramedCloseAndHighlighted) {
  AUTO_SCREENSHOTTING = true;
  o_combatant& d = spawn_dude("brawler", 400, 600);
  o_combatant& e = spawn_enemy("beast", 3000, 600);
  tl_parse(struct_create(
      {{"id", "dude_inspector"}, {"properties", struct_create({{"dude_id", d.combatant_id}})}}));
  camera_set_bias_instance(e.id.value());
  step();
  EXPECT_EQ(view_w(), std::ceil(3840 * 0.6));  // whatever the fight's extent
  EXPECT_DOUBLE_EQ(cam->x_target, d.x);        // the bias is ignored
  EXPECT_EQ(d.shader_override, asset_get_index("shd_highlight"));
}

TEST_F(GameplayCamera, HandControlTogglesWithCAndZoomsByTheWheel) {
  DEVELOPER_MODE = true;
  input_inject_key_down(67);
  game_frames(1);
  input_inject_key_up(67);
  ASSERT_TRUE(cam->manual_control);
  EXPECT_DOUBLE_EQ(cam->manual_zoom_target, 1);  // the view's zoom when it was switched on
  const struct { double notch, want; } notches[] = {{-1, 1.2}, {-1, 1.44}, {1, 1.2}, {1, 1}};
  for (const auto& n : notches) {
    input_inject_mouse_wheel(n.notch);
    game_frames(1);
    EXPECT_NEAR(cam->manual_zoom_target, n.want, 1e-12);
  }
  // The zoom eases towards the target at a quarter per sixtieth of a second.
  input_inject_mouse_wheel(-1);
  TRELLANEFRAMES->seconds_delta = 1.0 / 60;
  game_frames(1);
  EXPECT_GT(view_w(), 3840);
  EXPECT_LT(view_w(), 3840 * 1.2);
  // Without developer mode the key does nothing.
  DEVELOPER_MODE = false;
  input_inject_key_down(67);
  game_frames(1);
  EXPECT_TRUE(cam->manual_control);
}

// Under hand control a press drags the room only where no frame of the interface lies: neither
// a button the UI cursor finds nor a panel of the battle's HUD, which answers no cursor. In
// touch mode the UI cursor also takes a button within its 30-pixel touch padding, so a touch
// just beside a button is the button's; a mouse there is beside it.
TEST_F(GameplayCamera, AHandPanStartsOnlyWhereNoFrameOfTheInterfaceLies) {
  init_inputs();  // player 0's game cursor, which feeds the UI cursor
  cam->manual_control = true;
  tl_parse(struct_create({{"id", "pan_button"},
                          {"size", array_of({200, 100})},
                          {"position", array_of({1000, 1000})},
                          {"origin", array_of({0, 0})},
                          {"interactive", true}}));
  // The HUD root over the whole GUI, with one plain panel hung on it at (2000, 1000).
  tl_parse(struct_create(
      {{"id", "combat_ui"},
       {"size", array_of({3840, 2160})},
       {"position", array_of({1920, 1080})},
       {"attachments", array_of({struct_create({{"id", "hud_panel"},
                                                {"size", array_of({400, 200})},
                                                {"origin", array_of({0, 0})},
                                                {"anchor", array_of({0, 0})},
                                                {"offset", array_of({2000, 1000})}})})}}));
  tl_update("combat_ui");
  tl_update("hud_panel");
  const struct {
    double mode, x;
    bool pans;
  } cases[] = {
      {2, 1100, false},  // on the button
      {2, 1215, false},  // beside it, within the touch padding
      {2, 1240, true},   // beyond the padding
      {0, 1215, true},   // a mouse beside the button
      {0, 2200, false},  // a mouse on the HUD panel
      {2, 2200, false},  // a touch on it
      {0, 2450, true},   // beside it, on the HUD root alone
  };
  for (const auto& c : cases) {
    TRELLANEFRAMES->input_mode = c.mode;
    point(c.x, 1050, true);
    EXPECT_EQ(cam->manual_panning, c.pans) << c.mode << " " << c.x;
    point(c.x, 1050, false);
    EXPECT_FALSE(cam->manual_panning);
  }
  tl_destroy("combat_ui");
  // A pan drags the room with the pointer, in room pixels per GUI pixel, until the release.
  TRELLANEFRAMES->input_mode = 0;
  cam->x = 1500;
  point(2000, 1500, true);
  ASSERT_TRUE(cam->manual_panning);
  const double ratio = real(VIEW_GUI_RATIO);
  point(1900, 1450, true);
  EXPECT_DOUBLE_EQ(cam->x_target, real(cam->manual_pan_camera_start["x"]) + 100 * ratio);
  EXPECT_DOUBLE_EQ(cam->y_target, real(cam->manual_pan_camera_start["y"]) + 50 * ratio);
  point(1900, 1450, false);
  EXPECT_FALSE(cam->manual_panning);
}

// The camera frames with one box of its own, made at creation and refilled every End Step.
TEST_F(GameplayCamera, ItFramesWithTheBoxItKeeps) {
  const Value box = cam->get("bounds");
  ASSERT_TRUE(box.is_struct_value());
  EXPECT_EQ(instanceof (box), Value("Bounds"));
  EXPECT_FALSE(point_in_bounds(1500, 900, box));  // empty until the first End Step
  AUTO_SCREENSHOTTING = true;
  o_combatant& d = spawn_dude("brawler", 200, 300);
  o_combatant& e = spawn_dude("brawler", 800, 500);
  step();
  ASSERT_TRUE(cam->get("bounds").same(box));
  const double left = std::min(d.x - d.radius, e.x - e.radius);
  const double right = std::max(d.x + d.radius, e.x + e.radius);
  const double top = std::min(d.y - d.height, e.y - e.height) - 150;
  const double bottom = std::max(d.y + d.radius, e.y + e.radius);
  EXPECT_DOUBLE_EQ(real(box["left"]), left);
  EXPECT_DOUBLE_EQ(real(box["right"]), right);
  EXPECT_DOUBLE_EQ(real(box["top"]), top);
  EXPECT_DOUBLE_EQ(real(box["bottom"]), bottom);
  EXPECT_DOUBLE_EQ(real(box["width"]), right - left);
  EXPECT_DOUBLE_EQ(cam->x_target, real(box["xcenter"]));
  // The next frame starts a fresh box: a fighter gone from the field leaves it.
  e.alive = false;
  step();
  EXPECT_DOUBLE_EQ(real(box["right"]), d.x + d.radius);
  // Nothing framed under hand control: the box stays empty.
  cam->manual_control = true;
  step();
  EXPECT_TRUE(box["width"].is_undefined());
}

// A round-1 fight run frame by frame: the view starts on the arena centre and within a few
// seconds holds every living fighter inside the HUD margins.
TEST_F(GameplayCamera, ABattleEndsUpFramedClearOfTheHud) {
  WEEK = 1;
  for (int i = 0; i < 3; ++i) spawn_dude("brawler", 600 + 150 * i, 700 + 200 * i);
  for (int i = 0; i < 3; ++i) spawn_enemy("beast", 2400 - 150 * i, 1100 - 200 * i);
  EXPECT_EQ(view_center_x(), 1500);
  for (int f = 0; f < 300; ++f) {
    TRELLANEFRAMES->seconds_delta = 1.0 / 60;
    game_frames(1);
  }
  const double ratio = real(VIEW_GUI_RATIO);
  const double ms = cam->side_margins * ratio;
  int alive = 0;
  with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
    if (!f.alive) return;
    ++alive;
    EXPECT_GE(f.x - f.radius, view_left() + ms - 60) << f.x;
    EXPECT_LE(f.x + f.radius, view_right() - ms + 60) << f.x;
    EXPECT_GE(f.y - f.height, view_top() - 60) << f.y;
    EXPECT_LE(f.y + f.radius, view_bottom() + 60) << f.y;
  });
  EXPECT_GT(alive, 0);
}

}  // namespace

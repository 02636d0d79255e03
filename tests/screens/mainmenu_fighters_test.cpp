// The main menu's fighters on the program's real start-up, headless: their fields by kind, the
// tempo taken from the playing music, targeting, running and hopping, the dudes' and the
// gorilla's strikes, the gorilla's throw with its sweep, the throw's flight, landing, stun and
// get-up hop, and the swing that runs down only while drawn. The rules are stepped one fighter
// at a time on a fixed slowed clock; the last case watches the brawl behind the real menu with
// its music playing.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/audio/music.h"
#include "src/audio/skd_audio.h"
#include "src/core/instances/instance_create.h"
#include "src/core/time/ql_delta_time.h"
#include "src/screens/mainmenu.h"
#include "src/screens/mainmenu_fighters.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/background_renderer.h"
#include "tests/graphics/exact_screen.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

constexpr double kDt = 1.0 / 60;

class MainMenuFighterRules : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_, 640, 360));
    ASSERT_TRUE(studio_splash_room_emptied());
    ASSERT_DOUBLE_EQ(real(GRAVITY), 15000);
    MUSIC_ID = "";
    MAINMENU_PULSED_THIS_FRAME = false;
    SLOMO_SECONDS = kDt;
  }
  void TearDown() override {
    MAINMENU_PULSED_THIS_FRAME = false;
    MUSIC_ID = "";
    started_screen_close();
  }
  template <class T>
  static T& make(double x, double y, const Value& object) {
    return *instance_get<T>(instance_create(x, y, object));
  }
  static o_mainmenu_gorilla& gorilla(double x = 0, double y = 0) {
    return make<o_mainmenu_gorilla>(x, y, o_mainmenu_gorilla_object());
  }
  static o_mainmenu_dude& dude(double x, double y) {
    return make<o_mainmenu_dude>(x, y, o_mainmenu_dude_object());
  }
  static int bursts() { return static_cast<int>(instance_number(eff_mainmenu_impact_object())); }
  OffscreenPlatform platform_;
};

TEST_F(MainMenuFighterRules, EachKindStartsWithItsFields) {
  o_mainmenu_gorilla& g = gorilla();
  o_mainmenu_dude& d = dude(500, 0);
  struct Row {
    const char* field;
    Value gorilla, dude;
  };
  const Row rows[] = {
      {"team", 1, 0},
      {"scale", 1.2, 0.6},
      {"radius", 260, 80},
      {"throw_chance", 1, 0},
      {"attack_maxtime", 0.5, 0.5},
      {"swing_maxtime", 0.15, 0.15},
      {"run_speed", 1000, 1000},
      {"attack_range", 80, 80},
      {"stun_duration", 3, 3},
      {"speed_modifier", 1, 1},
      {"knock_speed", 0, 0},
      {"stun_timer", 0, 0},
      {"z", 0, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(variable_instance_get(g.id.value(), r.field), r.gorilla) << r.field;
    EXPECT_EQ(variable_instance_get(d.id.value(), r.field), r.dude) << r.field;
  }
  EXPECT_EQ(g.hostile_object, o_mainmenu_dude_object());
  EXPECT_EQ(d.hostile_object, o_mainmenu_gorilla_object());
  EXPECT_DOUBLE_EQ(real(d.x_target), 500);
  for (const o_mainmenu_combatant* c :
       {static_cast<o_mainmenu_combatant*>(&g), static_cast<o_mainmenu_combatant*>(&d)}) {
    EXPECT_TRUE(c->leg_forward == Value(0) || c->leg_forward == Value(1));
    const double spin = std::abs(real(c->spin_speed));
    EXPECT_GE(spin, 800);
    EXPECT_LT(spin, 1500);
  }
}

TEST_F(MainMenuFighterRules, TheStrikeRhythmFollowsTheTempoOfThePlayingMusic) {
  struct_set(MUSIC_BPM, "test_track_120", 120);
  struct Case {
    const char* music;
    double attack, swing;
  };
  // Nothing playing keeps the last values; a track with no tempo counts as 80 a minute.
  const Case cases[] = {{"", 0.5, 0.15},
                        {"test_track_120", 0.325, 0.11375},
                        {"", 0.325, 0.11375},
                        {"test_track_unlisted", 0.4875, 0.170625}};
  o_mainmenu_dude& d = dude(5000, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.music);
    MUSIC_ID = c.music;
    d.on_step();
    EXPECT_NEAR(real(d.attack_maxtime), c.attack, 1e-12);
    EXPECT_NEAR(real(d.swing_maxtime), c.swing, 1e-12);
  }
  struct_remove(MUSIC_BPM, "test_track_120");
}

TEST_F(MainMenuFighterRules, DudesStrikeWhenReadyAndTheGorillaOnlyOnABeat) {
  o_mainmenu_gorilla& g = gorilla();
  // 50 pixels between the circles, inside the attack range of 80.
  o_mainmenu_dude& d = dude(390, 0);
  g.attack_timer = 0;
  for (int k = 0; k < 120; ++k) g.on_step();
  EXPECT_EQ(bursts(), 0);
  EXPECT_DOUBLE_EQ(real(d.stun_timer), 0);
  // Three seconds of a dude: a strike at once, then one every 0.5 s, give or take 20 %.
  int strikes = 0;
  for (int k = 0; k < 180; ++k) {
    const double before = real(d.attack_timer);
    d.on_step();
    if (real(d.attack_timer) > before) {
      ++strikes;
      EXPECT_DOUBLE_EQ(real(d.swing_timer), 0.15);
      EXPECT_GE(real(d.attack_timer), 0.4);
      EXPECT_LE(real(d.attack_timer), 0.6);
      d.swing_timer = 0;  // stands for the drawing that runs the swing down
    }
  }
  EXPECT_GE(strikes, 6);
  EXPECT_LE(strikes, 8);
  EXPECT_EQ(bursts(), strikes);
  EXPECT_DOUBLE_EQ(real(g.stun_timer), 0);  // a dude never throws
  // On a beat the gorilla strikes and throws.
  MAINMENU_PULSED_THIS_FRAME = true;
  g.attack_timer = 0;
  g.on_step();
  EXPECT_GT(real(d.stun_timer), 0);
  EXPECT_EQ(bursts(), strikes + 1);
}

TEST_F(MainMenuFighterRules, AGorillaStrikeThrowsItsTargetAndUpToFiveNearbyDudes) {
  o_mainmenu_gorilla& g = gorilla();
  o_mainmenu_dude& target = dude(350, 0);  // 10 pixels from the gorilla's circle
  struct Case {
    double x, y;
    bool thrown;
  };
  // Gaps to the gorilla and to the target: the five nearest of those under 140 and 250.
  const Case cases[] = {
      {300, 250, true},     // 50.5 and 95
      {300, -250, true},    // 50.5 and 95
      {350, 200, true},     // 63.1 and 40
      {350, -200, true},    // 63.1 and 40
      {420, 100, true},     // 91.7 and overlapping
      {430, -100, false},   // 101.5: the sixth nearest
      {0, 400, false},      // 60, but 371.5 from the target
      {-480, 0, false},     // 140 exactly
      {-479, 0, false},     // 139, but 669 from the target
      {1000, 1000, false},  // far off
  };
  std::vector<o_mainmenu_dude*> others;
  for (const Case& c : cases) others.push_back(&dude(c.x, c.y));
  MAINMENU_PULSED_THIS_FRAME = true;
  g.on_step();
  ASSERT_GT(real(target.stun_timer), 0);
  for (size_t i = 0; i < others.size(); ++i) {
    SCOPED_TRACE(i);
    const o_mainmenu_dude& o = *others[i];
    EXPECT_EQ(real(o.stun_timer) > 0, cases[i].thrown);
  }
  // Every throw: a slide of 1400 +-20 %, a stun of 3 s +-15 %, a push up of 3750 +-15 %, away
  // from the gorilla within 10 degrees.
  std::vector<const o_mainmenu_combatant*> thrown = {&target};
  for (size_t i = 0; i < others.size(); ++i) {
    if (cases[i].thrown) thrown.push_back(others[i]);
  }
  for (const o_mainmenu_combatant* t : thrown) {
    EXPECT_GE(real(t->knock_speed), 1400 * 0.8);
    EXPECT_LE(real(t->knock_speed), 1400 * 1.2);
    EXPECT_GE(real(t->stun_timer), 3 * 0.85);
    EXPECT_LE(real(t->stun_timer), 3 * 1.15);
    EXPECT_GE(real(t->z_speed), 3750 * 0.85);
    EXPECT_LE(real(t->z_speed), 3750 * 1.15);
    const double away = point_direction(0, 0, t->x, t->y);
    EXPECT_LE(std::abs(angle_difference(real(t->knock_direction), away)), 10.0001);
  }
  // One burst per thrown dude, full size, two thirds of the way to the target at the mean
  // body height.
  ASSERT_EQ(bursts(), 6);
  bool found = false;
  with<eff_mainmenu_impact>(eff_mainmenu_impact_object(), [&](eff_mainmenu_impact& e) {
    EXPECT_DOUBLE_EQ(real(e.scale), 1);
    if (std::abs(e.x - 0.66 * 350) < 1e-9 && std::abs(e.y) < 1e-9) {
      found = true;
      EXPECT_DOUBLE_EQ(real(e.z),
                       (std::abs(real(g.y_offset)) + std::abs(real(target.y_offset))) / 2);
    }
  });
  EXPECT_TRUE(found);
  EXPECT_DOUBLE_EQ(real(g.swing_direction), 0);
}

TEST_F(MainMenuFighterRules, AThrownDudeFliesLandsSlidesLiesStunnedAndHopsBackUp) {
  o_mainmenu_dude& d = dude(0, 0);  // no gorilla: nobody to run at
  d._get_thrown(0);
  const double stun = real(d.stun_timer);
  double landed_at = -1, up_at = -1;
  double knock_at_landing = 0;
  for (int k = 1; k <= 6 * 60; ++k) {
    const double stun_before = real(d.stun_timer);
    const double knock_before = real(d.knock_speed);
    const bool airborne_before = real(d.z) > 0 || k == 1;
    d.on_step();
    const double t = k * kDt;
    if (landed_at < 0 && real(d.z) <= 0 && k > 1) {
      landed_at = t;
      knock_at_landing = real(d.knock_speed);
    }
    if (landed_at < 0) {
      // Flying: the stun does not count down and the slide keeps its speed.
      EXPECT_DOUBLE_EQ(real(d.stun_timer), stun_before) << k;
      EXPECT_DOUBLE_EQ(real(d.knock_speed), knock_before) << k;
    } else if (up_at < 0 && stun_before > 0) {
      EXPECT_GE(real(d.attack_timer), 0.25 - 1e-12) << k;
      if (real(d.stun_timer) <= 0) {
        up_at = t;
        EXPECT_DOUBLE_EQ(real(d.z_speed), 15000 * 0.15);
      }
    }
    (void)airborne_before;
  }
  // About half a second in the air, then on the ground for the stun; the slide has stopped.
  EXPECT_GT(landed_at, 0.35);
  EXPECT_LT(landed_at, 0.65);
  EXPECT_GT(knock_at_landing, 0);
  EXPECT_NEAR(up_at - landed_at, stun, 2 * kDt);
  EXPECT_DOUBLE_EQ(real(d.knock_speed), 0);
  EXPECT_GT(d.x, 500);  // flown and slid to the right
}

TEST_F(MainMenuFighterRules, RunningHopsOnlyAboveSixtyPercentOfTopSpeed) {
  struct Case {
    double gap;
    bool swinging, hops;
  };
  // The run point lies twice the gap ahead: a step of min(4 gap, 1000) per second.
  const Case cases[] = {{100, false, false},
                        {150, false, false},
                        {160, false, true},
                        {1000, false, true},
                        {1000, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    with(o_mainmenu_combatant_object(), [] { instance_destroy(); });
    gorilla();
    o_mainmenu_dude& d = dude(340 + c.gap, 0);
    d.xscale_cooldown = 1;
    d.swing_timer = c.swinging ? 0.1 : 0;
    d.z_speed = 0;
    const Value leg = d.leg_forward;
    d.on_step();
    const double expected_step = c.swinging ? 0 : std::min(4 * c.gap, 1000.0) * kDt;
    EXPECT_NEAR(d.x, 340 + c.gap - expected_step, 1e-9);
    EXPECT_EQ(real(d.z_speed) > 0, c.hops);
    EXPECT_EQ(d.leg_forward != leg, c.hops);
    if (c.hops) {
      EXPECT_GE(real(d.z_speed), 15000 * 0.1 * 1.03 * 0.9);
      EXPECT_LE(real(d.z_speed), 15000 * 0.1 * 1.03 * 1.1);
    }
  }
}

TEST_F(MainMenuFighterRules, OverlappingFightersBackAwayAndTheFirstOfEqualGapsIsTheTarget) {
  o_mainmenu_gorilla& g = gorilla();
  o_mainmenu_dude& left = dude(-350, 0);
  o_mainmenu_dude& right = dude(350, 0);
  MAINMENU_PULSED_THIS_FRAME = true;
  g.on_step();
  // Equal gaps of 10: the dude created first is struck.
  EXPECT_GT(real(left.stun_timer), 0);
  EXPECT_DOUBLE_EQ(real(g.swing_direction), 180);
  // Overlap by 40: the run point lies behind the dude, which steps away.
  with(o_mainmenu_combatant_object(), [] { instance_destroy(); });
  gorilla();
  o_mainmenu_dude& close = dude(300, 0);
  close.attack_timer = 1;  // cooling down: no target, stands
  close.on_step();
  EXPECT_DOUBLE_EQ(close.x, 300);
  close.attack_timer = 0;
  close.attack_range = -100;  // keeps it from striking
  close.on_step();
  EXPECT_NEAR(close.x, 300 + 160 * kDt, 1e-9);
  (void)right;
}

TEST_F(MainMenuFighterRules, TheSwingRunsDownOnlyWhileDrawn) {
  o_mainmenu_dude& d = dude(0, 0);
  d.swing_timer = 0.15;
  d.rotation = 20;
  for (int k = 0; k < 30; ++k) d.on_step();
  EXPECT_DOUBLE_EQ(real(d.swing_timer), 0.15);
  EXPECT_DOUBLE_EQ(real(d.rotation), 20);
  d.draw_mainmenu_combatant();
  EXPECT_DOUBLE_EQ(real(d.rotation), 0);  // striking pose stands upright
  EXPECT_NEAR(real(d.swing_timer), 0.15 - kDt, 1e-12);
  // Lying stunned on the ground: upright again; flying: spins by its spin speed.
  d.swing_timer = 0;
  d.stun_timer = 2;
  d.z = 100;
  d.z_speed = 10;
  d.rotation = 0;
  d.draw_mainmenu_combatant();
  EXPECT_NEAR(real(d.rotation), real(d.spin_speed) * kDt, 1e-9);
  d.z = 0;
  d.z_speed = 0;
  d.draw_mainmenu_combatant();
  EXPECT_DOUBLE_EQ(real(d.rotation), 0);
}

TEST_F(MainMenuFighterRules, TheSmearShowsOverTheFirstThirtyPercentOfTheSwingOnly) {
  // A red body of three frames and a wider green smear, both discs centred on their origins.
  const Value body = sprite_register(SpriteDef{.name = "sp_test_fighter_body",
                                               .width = 100,
                                               .height = 100,
                                               .xoffset = 50,
                                               .yoffset = 50,
                                               .frames = 3,
                                               .shape = SpriteShape::Disc,
                                               .colour = 255});
  const Value smear = sprite_register(SpriteDef{.name = "sp_test_fighter_smear",
                                                .width = 200,
                                                .height = 200,
                                                .xoffset = 100,
                                                .yoffset = 100,
                                                .shape = SpriteShape::Disc,
                                                .colour = 65280});
  o_mainmenu_dude& d = dude(0, 0);
  d.hostile_object = -1;  // nobody to run at
  d.sprite_index = body;
  d.scale = 1;
  d.y_offset = 0;
  d.swing_direction = 90;  // the lunge goes up the screen
  tl_parse(def({{"id", "fighter_frame"},
                {"size", pair(400, 400)},
                {"position", pair(320, 180)},
                {"anchor", pair(0, 0)},
                {"origin", pair(0.5, 0.5)},
                {"renderers", arr({ui_kit_custom_renderer(def({}), [](const Value&, Args) {
                   with<o_mainmenu_combatant>(o_mainmenu_combatant_object(),
                                              [](o_mainmenu_combatant& c) {
                                                c.xdraw = 320;
                                                c.ydraw = 180;
                                                c.draw_mainmenu_combatant();
                                              });
                   return Value();
                 })})}}));
  struct Case {
    double left;  // share of the swing still to run
    bool smear_sprite, green;
  };
  const Case cases[] = {{1, true, true},
                        {0.75, true, true},
                        {0.7, true, false},
                        {0.4, true, false},
                        {1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    d.smear_sprite = c.smear_sprite ? smear : Value(-1);
    d.swing_maxtime = 100;  // a frame's time hardly moves the share
    d.swing_timer = 100 * c.left;
    game_frame();
    // The body lunges 50 x the share upwards; its centre is red unless the smear covers it.
    const double y = 180 - 50 * c.left;
    EXPECT_EQ(gui_pixel(320, y), c.green ? 0x00FF00u : 0xFF0000u);
    // The smear reaches 100 pixels from the centre, the body 50.
    EXPECT_EQ(gui_pixel(320 + 75, y) == 0x00FF00u, c.green);
  }
}

// The brawl behind the real menu while its music plays.
class MainMenuFighterBrawl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        started_screen_open(platform_, 640, 360, &started_screen_without_splash));
    ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 5));
  }
  void TearDown() override { started_screen_close(); }
  OffscreenPlatform platform_;
};

TEST_F(MainMenuFighterBrawl, TheGorillaStrikesOnTheBeatsAndThrowsTheDudes) {
  ASSERT_TRUE(game_run_until([] { return MUSIC_CLIP.is_struct_value(); }, 10));
  const Value bpm_entry = struct_get(MUSIC_BPM, engine::string(MUSIC_ID));
  const double bpm = bpm_entry.is_undefined() ? 80 : real(bpm_entry);
  const Value gid = instance_find(o_mainmenu_gorilla_object(), 0);
  ASSERT_NE(instance_get<o_mainmenu_gorilla>(gid), nullptr);
  int gorilla_strikes = 0, dude_strikes = 0, thrown = 0;
  std::vector<double> previous_dude_timers;
  for (int k = 0; k < 200; ++k) {
    o_mainmenu_gorilla& g = *instance_get<o_mainmenu_gorilla>(gid);
    const double before = real(g.attack_timer);
    std::vector<double> stuns, timers;
    with<o_mainmenu_dude>(o_mainmenu_dude_object(), [&](o_mainmenu_dude& d) {
      stuns.push_back(real(d.stun_timer));
      timers.push_back(real(d.attack_timer));
    });
    // The menu's beat watcher runs with the UI, after the fighters' step: a gorilla strikes
    // on the frame after the one whose beat set the flag.
    const bool pulsed = static_cast<bool>(MAINMENU_PULSED_THIS_FRAME);
    game_frame();
    if (real(g.attack_timer) > before) {
      ++gorilla_strikes;
      EXPECT_TRUE(pulsed) << k;
    }
    size_t i = 0;
    with<o_mainmenu_dude>(o_mainmenu_dude_object(), [&](o_mainmenu_dude& d) {
      if (real(d.stun_timer) > stuns[i] + 1) ++thrown;
      if (real(d.attack_timer) > timers[i] && real(d.swing_timer) > 0) ++dude_strikes;
      ++i;
    });
  }
  EXPECT_NEAR(real(instance_get<o_mainmenu_gorilla>(gid)->attack_maxtime), 0.65 * 60 / bpm, 1e-9);
  EXPECT_GT(gorilla_strikes, 0);
  EXPECT_GE(thrown, gorilla_strikes);
  EXPECT_GT(dude_strikes, 0);
  EXPECT_EQ(instance_number(o_mainmenu_dude_object()), 12);
}

}  // namespace

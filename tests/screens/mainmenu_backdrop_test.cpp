// The main menu's discs, impacts and brawl on the program's real start-up, headless, on a
// 1280 x 720 offscreen window: disc timelines (fade, respawn, wrap, beat swell, the red discs'
// double-speed timer), the swell as drawn, the impact's settings, and the brawl's spawn (bounds,
// order of the random draws, candidates, foot offsets) and its back-to-front drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/core/data/array_random.h"
#include "src/core/geometry/vec2.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/color_functions.h"
#include "src/screens/mainmenu.h"
#include "src/screens/mainmenu_backdrop.h"
#include "src/screens/mainmenu_battle_display.h"
#include "src/screens/mainmenu_fighters.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/background_renderer.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// A 400 x 300 box with its top-left corner at (100, 50).
constexpr double kLeft = 100, kTop = 50, kW = 400, kH = 300;

// Fixture for the menu's pieces: each test opens the program afresh, moves on to an emptied room
// and gets one parsed frame, "box", whose edge the expected positions are worked out from. Tests
// then either step one record by hand through draw() or run whole game frames.
class MainMenuPieces : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside started_screen_open would otherwise just return here and let the rest
    // of SetUp run on a screen that is not open.
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_, 1280, 720));
    ASSERT_TRUE(
        studio_splash_room_emptied());  // on past the user transition, into a room of its own
    // The beat flag is a global that the discs read while drawing; a leftover true would start a
    // swell in a test that expects none.
    MAINMENU_PULSED_THIS_FRAME = false;
    // Anchor and origin of (0, 0) make the position the box's top-left corner, which gives the
    // edges kLeft and kTop.
    tl_parse(def({{"id", "box"},
                  {"size", pair(kW, kH)},
                  {"position", pair(kLeft, kTop)},
                  {"anchor", pair(0, 0)},
                  {"origin", pair(0, 0)}}));
    // One whole frame runs first, so that the box has its edge before a test reads it.
    game_frame();
  }
  void TearDown() override {
    MAINMENU_PULSED_THIS_FRAME = false;
    // The roster is global too, and the brawl tests put their own type ids in it.
    ROSTER_ORDER = array_create(0);
    started_screen_close();
  }
  // One draw of a record inside the box with the UI frame's seconds set to dt.
  template <class R>
  static void draw(R& record, double dt) {
    // The records take their time step from this shared field, so setting it gives exact steps
    // that do not depend on the frame rate. The record is then drawn directly, with no game frame
    // around it.
    TRELLANEFRAMES->seconds_delta = dt;
    const Value args[] = {tl_get_frame("box")};
    record._draw(Args(args, 1));
  }
  static MainMenuCircle& still_circle(double x, double y, double radius = 100) {
    // The static value keeps the record alive after the return. The next call replaces it, so a
    // reference from an earlier call must not be used any more: a test works with one still disc
    // at a time.
    static Value keep;
    keep = Value(struct_new<MainMenuCircle>());
    MainMenuCircle& c = *struct_cast<MainMenuCircle>(keep);
    c.x = x;
    c.y = y;
    c.radius = radius;
    c.xspeed = 0;
    c.yspeed = 0;
    // Half-way through a life of 20 s, a few short draws cannot reach the respawn, which would
    // move the disc.
    c.lifetime = 20;
    c.timer = 10;
    return c;
  }
  OffscreenPlatform platform_;
};

// The other cases compute their expected numbers from kLeft, kTop, kW and kH; if the layout placed
// the box elsewhere, this case tells so directly.
TEST_F(MainMenuPieces, TheBoxIsWhereTheCasesExpectIt) {
  const TrellaneBox& e = *struct_cast<TrellaneBox>(tl_frame("box")->edge);
  EXPECT_DOUBLE_EQ(real(e.left), kLeft);
  EXPECT_DOUBLE_EQ(real(e.top), kTop);
  EXPECT_DOUBLE_EQ(real(e.width), kW);
  EXPECT_DOUBLE_EQ(real(e.height), kH);
}

TEST_F(MainMenuPieces, BackdropDiscsWrapByTheirFullRadiusAfterDrawing) {
  struct Case {
    const char* what;
    double x, y, xspeed, yspeed;
    double x_after, y_after;
  };
  // Disc positions are fractions of the box, so the radius of 100 is 0.25 of its width and 0.333
  // of its height. The centre may go that far outside before the disc is wrapped.
  const double r = 100, rx = r / kW, ry = r / kH;
  const Case cases[] = {
      {"out on the right", 1 + rx + 0.001, 0.5, 0, 0, -rx, 0.5},
      {"out on the left", -rx - 0.001, 0.5, 0, 0, 1 + rx, 0.5},
      {"out at the bottom", 0.5, 1 + ry + 0.001, 0, 0, 0.5, -ry},
      {"out at the top", 0.5, -ry - 0.001, 0, 0, 0.5, 1 + ry},
      {"just inside the margin", 1 + rx - 0.001, 0.5, 0, 0, 1 + rx - 0.001, 0.5},
      {"moved out this frame", 1 + rx - 0.001, 0.5, 0.04, 0, -rx, 0.5},
  };
  // A wrapped disc lands exactly on the opposite margin and its overshoot is dropped: 1.251
  // becomes -0.25. The last case starts inside at 1.249, moves 0.04 x 0.1 to 1.253 and wraps in
  // the same draw, so the move comes before the check.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainMenuCircle& d = still_circle(c.x, c.y, r);
    d.xspeed = c.xspeed;
    d.yspeed = c.yspeed;
    draw(d, 0.1);
    EXPECT_NEAR(real(d.x), c.x_after, 1e-9);
    EXPECT_NEAR(real(d.y), c.y_after, 1e-9);
  }
}

TEST_F(MainMenuPieces, ABoxWithoutExtentLeavesTheDiscsWhereTheyWere) {
  // The edge is changed in place and no game frame follows, since a new layout could restore it.
  // The right side moves with the width to keep the box consistent.
  TrellaneBox& e = *struct_cast<TrellaneBox>(tl_frame("box")->edge);
  e.width = 0;
  e.right = e.left;
  // With no width, a radius as a fraction of the width has no finite value. The x axis must stand
  // still while y still moves by 0.05 x 0.1, from 0.6 to 0.605.
  MainMenuCircle& d = still_circle(0.3, 0.6);
  d.xspeed = 0.05;
  d.yspeed = 0.05;
  draw(d, 0.1);
  EXPECT_DOUBLE_EQ(real(d.x), 0.3);
  EXPECT_NEAR(real(d.y), 0.605, 1e-12);  // the other axis moves on
  // Now both axes are without extent, so y has to stay at the 0.605 it reached above. The red
  // disc, which drifts along y, is held to the same rule.
  e.height = 0;
  e.bottom = e.top;
  Value keep = Value(struct_new<MainMenuRedCircle>(0.4, 0.05, 60, false));
  MainMenuRedCircle& red = *struct_cast<MainMenuRedCircle>(keep);
  draw(red, 0.1);
  draw(d, 0.1);
  EXPECT_DOUBLE_EQ(real(red.y), 0.4);
  EXPECT_NEAR(real(d.y), 0.605, 1e-12);
  EXPECT_TRUE(std::isfinite(real(d.x)) && std::isfinite(real(red.y)));
}

TEST_F(MainMenuPieces, BackdropDiscsRespawnAndSwellOnTheBeat) {
  // A disc at the end of its life shrinks to nothing and comes back elsewhere with timer 0.
  random_set_seed(11);
  // The step takes the timer from 11.95 to 12.05, past the lifetime of 12. The disc gets a new
  // place and a timer of exactly 0, without the 0.05 left over, and keeps its lifetime. The fixed
  // seed makes the new place the same on every run.
  MainMenuCircle& d = still_circle(0.25, 0.75);
  d.lifetime = 12;
  d.timer = 11.95;
  draw(d, 0.1);
  EXPECT_DOUBLE_EQ(real(d.timer), 0);
  EXPECT_NE(real(d.x), 0.25);
  EXPECT_NE(real(d.y), 0.75);
  EXPECT_DOUBLE_EQ(real(d.lifetime), 12);
  draw(d, 0.1);
  EXPECT_NEAR(real(d.timer), 0.1, 1e-12);

  // The beat starts the swell at 0.2 s; the frame drains it; a new beat restarts it.
  MainMenuCircle& s = still_circle(0.5, 0.5);
  // The same draw starts the swell and drains it: 0.2 - 0.05 leaves 0.15.
  MAINMENU_PULSED_THIS_FRAME = true;
  draw(s, 0.05);
  EXPECT_NEAR(real(s.pulse_timer), 0.15, 1e-12);
  MAINMENU_PULSED_THIS_FRAME = false;
  draw(s, 0.05);
  EXPECT_NEAR(real(s.pulse_timer), 0.1, 1e-12);
  // A beat during a swell sets the timer back to 0.2 and does not add to it: the result is again
  // 0.15, where adding would leave 0.25.
  MAINMENU_PULSED_THIS_FRAME = true;
  draw(s, 0.05);
  EXPECT_NEAR(real(s.pulse_timer), 0.15, 1e-12);
  MAINMENU_PULSED_THIS_FRAME = false;
  // Three draws use up the remaining 0.15 s; the fourth shows that the timer stops at 0 and does
  // not go negative.
  for (int k = 0; k < 4; ++k) draw(s, 0.05);
  EXPECT_DOUBLE_EQ(real(s.pulse_timer), 0);
  // The timer stops at the lifetime; the disc does not move with zero speeds.
  EXPECT_DOUBLE_EQ(real(s.x), 0.5);
}

TEST_F(MainMenuPieces, RedDiscsDriftOnTheRightEdgeAndFadeAtDoubleSpeed) {
  // The edge disc of the menu: never fades, drifts down one box height in 100 s.
  Value keep = Value(struct_new<MainMenuRedCircle>(0.5, 0.01, 60, false));
  MainMenuRedCircle& edge = *struct_cast<MainMenuRedCircle>(keep);
  EXPECT_EQ(edge.radius, Value(60));
  EXPECT_EQ(edge.disappears, Value(false));
  // The starting timer is read, not assumed, so the check below is on the second of growth alone.
  const double t0 = real(edge.timer);
  for (int k = 0; k < 10; ++k) draw(edge, 0.1);
  EXPECT_NEAR(real(edge.y), 0.51, 1e-9);
  EXPECT_NEAR(real(edge.timer), t0 + 1, 1e-9);  // grows without bound at the frame's pace

  // A fading disc's timer runs at twice the frame's seconds and starts again at its lifetime.
  Value keep2 = Value(struct_new<MainMenuRedCircle>(0.5, 0.0, 80, true));
  MainMenuRedCircle& fading = *struct_cast<MainMenuRedCircle>(keep2);
  // Lifetime and timer are set by hand to make the steps exact: 1 + 2 x 0.1 gives 1.2.
  fading.lifetime = 10;
  fading.timer = 1;
  draw(fading, 0.1);
  EXPECT_NEAR(real(fading.timer), 1.2, 1e-12);
  // At double speed 9.85 becomes 10.05 and passes the lifetime of 10. At the frame's own pace it
  // would reach 9.95 and not start again, so this value tells the two apart.
  fading.timer = 9.85;
  draw(fading, 0.1);
  EXPECT_DOUBLE_EQ(real(fading.timer), 0);

  struct Case {
    const char* what;
    double y, yspeed, y_after;
  };
  // The margin is 80 / 300 = 0.267 of the box height, and a wrap moves the disc by the box plus a
  // diameter, 460 / 300 = 1.533. Unlike the backdrop discs, the overshoot is kept: 1.277 + 0.002 -
  // 1.533 gives -0.255.
  const double r = 80, ry = r / kH;
  const Case cases[] = {
      {"down and out wraps up", 1 + ry + 0.01, 0.02, 1 + ry + 0.01 + 0.002 - (kH + 2 * r) / kH},
      {"up and out wraps down", -ry - 0.01, -0.02, -ry - 0.01 - 0.002 + (kH + 2 * r) / kH},
      {"still, far below, stays", 3, 0, 3},
      {"moving up, out below, stays", 1 + ry + 0.01, -0.02, 1 + ry + 0.01 - 0.002},
  };
  // The direction counts as well as the place: a disc outside the margin wraps when it is moving
  // further away. One that stands still or is on its way back in stays on its path.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Value k = Value(struct_new<MainMenuRedCircle>(c.y, c.yspeed, r, false));
    MainMenuRedCircle& d = *struct_cast<MainMenuRedCircle>(k);
    draw(d, 0.1);
    EXPECT_NEAR(real(d.y), c.y_after, 1e-9);
  }
}

TEST_F(MainMenuPieces, RecordsStartWithTheirStatedDraws) {
  // The colour is chosen when the record is made, so the mode is switched between the two
  // constructions and both are looked at afterwards.
  DARK_UI_MODE = true;
  Value dark = Value(struct_new<MainMenuRedCircle>());
  DARK_UI_MODE = false;
  Value red = Value(struct_new<MainMenuRedCircle>());
  EXPECT_EQ(dark["color"], Value(4276545));  // kept after the mode is switched off
  EXPECT_EQ(red["color"], Value(2883781));
  for (const Value& d : {dark, red}) {
    EXPECT_EQ(d["disappears"], Value(true));
    EXPECT_GE(real(d["radius"]), 80);
    EXPECT_LT(real(d["radius"]), 150);
    // Speeds may have either sign, so their size is checked; the lower bound rules out a disc that
    // stands still.
    EXPECT_GE(std::abs(real(d["yspeed"])), 0.02);
    EXPECT_LE(std::abs(real(d["yspeed"])), 0.04);
    // Starting below its lifetime, a disc does not restart on its first draw.
    EXPECT_LT(real(d["timer"]), real(d["lifetime"]));
  }
  const Value renderer = mainmenu_black_circles_renderer();
  const Value circles = renderer["circles"];
  ASSERT_EQ(array_length(circles), 100u);
  int signs = 0;
  for (size_t i = 0; i < 100; ++i) {
    // The cast gives null for a record of another type, and the assert stops the test before it is
    // dereferenced.
    const MainMenuCircle* c = struct_cast<MainMenuCircle>(circles.at(static_cast<int64_t>(i)));
    ASSERT_NE(c, nullptr);
    EXPECT_GE(real(c->radius), 100);
    EXPECT_LT(real(c->radius), 300);
    EXPECT_GE(std::abs(real(c->xspeed)), 0.04);
    EXPECT_LE(std::abs(real(c->xspeed)), 0.08);
    EXPECT_GE(real(c->lifetime), 10);
    EXPECT_LT(real(c->lifetime), 20);
    EXPECT_LT(real(c->timer), real(c->lifetime));
    EXPECT_TRUE(c->color == Value(0) || c->color == Value(gray(15)) || c->color == Value(gray(25)));
    signs += c->xspeed > Value(0) ? 1 : 0;
  }
  // This test sets no seed, so the bounds are wide. Were both directions equally likely, 50 of 100
  // would be expected with a standard deviation of 5, and these limits lie six deviations away.
  EXPECT_GT(signs, 20);
  EXPECT_LT(signs, 80);
}

// The disc's drawn width along the row through its centre: dark pixels on a white fill.
double drawn_width(double cx, double cy) {
  double w = 0;
  // The scan covers the white frame less a pixel at either end, so nothing dark outside the frame
  // is counted as disc. At 400 wide it has room for the largest swell, 240.
  for (double x = cx - kW / 2 + 1; x < cx + kW / 2 - 1; ++x) {
    // The low byte is the blue channel; between black and white any channel would do. The half-way
    // threshold puts the disc's soft rim at its middle.
    if ((gui_pixel(x, cy) & 0xFF) < 0x80) ++w;
  }
  return w;
}

TEST_F(MainMenuPieces, TheBeatSwellIsDrawnAtOnePointTwoAndEasesBack) {
  const Value disc = Value(struct_new<MainMenuCircle>());
  MainMenuCircle& c = *struct_cast<MainMenuCircle>(disc);
  c.x = 0.5;
  c.y = 0.5;
  c.radius = 100;
  c.xspeed = 0;
  c.yspeed = 0;
  // In the middle of a very long life the fade does not change the size, and the few frames of
  // this test stay far from a respawn.
  c.lifetime = 1000;
  c.timer = 500;
  c.color = 0;
  tl_parse(def(
      {{"id", "disc_frame"},
       {"size", pair(kW, kH)},
       {"position", pair(400, 200)},
       {"anchor", pair(0, 0)},
       {"origin", pair(0, 0)},
       {"renderers",
        arr({ui_kit_custom_renderer(def({{"disc", disc}}), [](const Value& self, Args args) {
          // The renderer gets its frame as the first argument and fills that frame's edge with
          // white, so that the black disc drawn next can be measured.
          const TrellaneBox& e = *struct_cast<TrellaneBox>(struct_cast<Trellane>(args[0])->edge);
          draw_rectangle_color(real(e.left), real(e.top), real(e.right), real(e.bottom), 16777215,
                               16777215, 16777215, 16777215, false);
          // The disc is drawn by its own method inside a real frame, so the timers advance by the
          // program's time step and not by one set by the test.
          method_call(self["disc"]["draw"], args);
          return Value();
        })})}}));
  const double cx = 400 + kW / 2, cy = 200 + kH / 2;
  // The disc's size before the swell: 200 x the wobble at its timer.
  auto expected = [&](double swell) {
    // The wobble keeps the unswollen width between 180 and 200. The timer is read after the frame
    // was drawn, a step later than the drawing used it, which the tolerance of 3 pixels absorbs.
    return 200 * (0.95 + 0.05 * std::sin(real(c.timer))) * swell;
  };
  game_frame();
  EXPECT_NEAR(drawn_width(cx, cy), expected(1), 3);
  MAINMENU_PULSED_THIS_FRAME = true;
  game_frame();
  MAINMENU_PULSED_THIS_FRAME = false;
  EXPECT_NEAR(drawn_width(cx, cy), expected(1.2), 3);
  // 0.1 s after the beat: half-way along the ease, 1.025.
  game_frames(5);
  // The beat's frame and the five after it drain 6/60 s from 0.2, leaving 0.1. The next frame
  // draws with that value: 1 + 0.2 x 0.5 cubed = 1.025.
  ASSERT_NEAR(real(c.pulse_timer), 0.1, 1e-9);
  game_frame();
  EXPECT_NEAR(drawn_width(cx, cy), expected(1.025), 3);
  // The remaining swell is used up after five more frames, so eight leave the disc at its plain
  // size.
  game_frames(8);
  EXPECT_NEAR(drawn_width(cx, cy), expected(1), 3);
}

TEST_F(MainMenuPieces, AnImpactTakesAFreshAngleAndItsArguments) {
  // Two angles are drawn ahead and the seed is set again, so the spawn repeats them. The first
  // goes to the instance's creation, the second is the one the impact must end up with.
  random_set_seed(5);
  const double created_angle = random(360);
  const double fresh_angle = random(360);
  random_set_seed(5);
  mainmenu_impact_spawn(10, 20, 40, 1);
  ASSERT_EQ(instance_number(eff_mainmenu_impact_object()), 1);
  const Value id = instance_find(eff_mainmenu_impact_object(), 0);
  const eff_mainmenu_impact& i = *instance_get<eff_mainmenu_impact>(id);
  EXPECT_DOUBLE_EQ(i.x, 10);
  EXPECT_DOUBLE_EQ(i.y, 20);
  EXPECT_DOUBLE_EQ(real(i.z), 40);
  EXPECT_DOUBLE_EQ(real(i.scale), 1);
  EXPECT_DOUBLE_EQ(real(i.maxtime), 0.25);
  EXPECT_DOUBLE_EQ(real(i.rotation), fresh_angle);
  // Makes the check above meaningful: were the two angles equal, it could not tell which draw was
  // kept.
  EXPECT_NE(real(i.rotation), created_angle);
}

// --- The brawl ----------------------------------------------------------------------------

// The draws a fighter's Create makes: its leading leg, then its spin's sign and size.
void fighter_create_draws() {
  // The results are dropped; the calls serve to move the random generator on as far as a fighter's
  // creation does. Their number and order must match it, or the values expected after them shift.
  choose({0, 1});
  choose({-1, 1});
  random_range(800, 1500);
}

std::vector<o_mainmenu_dude*> dudes() {
  std::vector<o_mainmenu_dude*> out;
  // The pointers hold while the instances live. The brawl test compares entry k with the k-th
  // spawn, so it relies on this walk following the order of creation.
  with<o_mainmenu_dude>(o_mainmenu_dude_object(), [&](o_mainmenu_dude& d) { out.push_back(&d); });
  return out;
}

TEST_F(MainMenuPieces, TheBrawlSpawnsAGorillaAndTwelveDudesInItsDrawOrder) {
  // Two registered types beside "basic", and one this build lacks (left out).
  std::vector<Value> others;
  // The types are taken from the registered ids, so the test does not depend on particular names.
  for (size_t i = 0; i < array_length(DUDE_TYPE_IDS) && others.size() < 2; ++i) {
    const Value id = DUDE_TYPE_IDS.at(static_cast<int64_t>(i));
    if (id != Value("basic")) others.push_back(id);
  }
  ASSERT_EQ(others.size(), 2u);
  ROSTER_ORDER = array_of({others[0], "basic", "no_such_type", others[1]});
  // "basic" comes first here although the roster lists it second. The order matters, since the
  // same random draw picks a different type from a list in another order.
  const Value candidates = array_of({"basic", others[0], others[1]});
  for (double seed : {3.0, 50.0, 75.0, 100.0}) {
    SCOPED_TRACE(seed);
    // Removes the fighters of the previous seed, without which the counts of 1 and 12 would grow
    // from one round to the next.
    with(o_mainmenu_combatant_object(), [] { instance_destroy(); });
    random_set_seed(seed);
    _mainmenu_brawl_spawn();
    ASSERT_EQ(instance_number(o_mainmenu_gorilla_object()), 1);
    const Value gorilla = instance_find(o_mainmenu_gorilla_object(), 0);
    EXPECT_DOUBLE_EQ(instance_get<Instance>(gorilla)->x, 0);
    EXPECT_DOUBLE_EQ(instance_get<Instance>(gorilla)->y, 0);
    const std::vector<o_mainmenu_dude*> ds = dudes();
    ASSERT_EQ(ds.size(), 12u);
    // The same draws in the order distance, the dude's Create, candidate, next direction,
    // after the gorilla's Create.
    random_set_seed(seed);
    fighter_create_draws();
    // The first direction is fixed at 0 and takes no draw; the later ones are drawn at the end of
    // the loop for the dude that follows.
    double direction = 0;
    for (size_t k = 0; k < 12; ++k) {
      const double distance = random_range(600, 2000);
      fighter_create_draws();
      const Value type = array_get_random(candidates);
      EXPECT_NEAR(ds[k]->x, lengthdir_x(distance, direction), 1e-9) << k;
      EXPECT_NEAR(ds[k]->y, lengthdir_y(distance, direction), 1e-9) << k;
      EXPECT_EQ(ds[k]->dude_type, type) << k;
      const double d = point_distance(0, 0, ds[k]->x, ds[k]->y);
      EXPECT_GE(d, 600);
      EXPECT_LT(d, 2000);
      const Value t = dude_type_get(ds[k]->dude_type);
      EXPECT_EQ(ds[k]->sprite_index, t["sprite"]);
      EXPECT_EQ(ds[k]->scale, t["visual_scale"]);
      EXPECT_EQ(ds[k]->radius, Value(80));
      direction = random(360);
    }
    EXPECT_DOUBLE_EQ(ds[0]->y, 0);  // straight to the right of the gorilla
    EXPECT_GT(ds[0]->x, 0);
  }
}

TEST_F(MainMenuPieces, ADudeStandsOnItsTypesFootPoint) {
  const Value sprite_below = sprite_register("sp_test_brawl_low", 200, 200, 100, 110, 1);
  const Value sprite_above = sprite_register("sp_test_brawl_high", 200, 200, 100, 90, 1);
  for (const auto& [id, sprite] : {std::pair{"t_low", sprite_below}, {"t_high", sprite_above}}) {
    Value type = Value(struct_new<DudeType>());
    type.set("id", id);
    type.set("sprite", sprite);
    type.set("visual_scale", 0.5);
    type.set("foot_position", Value(struct_new<Vec2>(100, 100)));
    // The foot is at y 100 in both sprites, whose origins are at 110 and 90. At a scale of 0.5 the
    // offsets are (110 - 100) x 0.5 = 5 and (90 - 100) x 0.5 = -5.
    struct_set(DUDE_TYPES, id, type);
  }
  ROSTER_ORDER = array_of({"t_low", "t_high"});
  random_set_seed(9);
  _mainmenu_brawl_spawn();
  int seen_low = 0, seen_high = 0;
  for (o_mainmenu_dude* d : dudes()) {
    if (d->dude_type == Value("t_low")) {
      ++seen_low;
      EXPECT_DOUBLE_EQ(real(d->y_offset), 5);
    } else if (d->dude_type == Value("t_high")) {
      ++seen_high;
      EXPECT_DOUBLE_EQ(real(d->y_offset), -5);
    } else {
      // Dudes of other types are passed over, so the case holds whatever else the spawn may choose
      // from.
      continue;
    }
    EXPECT_DOUBLE_EQ(real(d->height), 10);
    EXPECT_DOUBLE_EQ(real(d->scale), 0.5);
  }
  // Without this, a spawn that chose neither type would pass with nothing checked.
  EXPECT_GT(seen_low + seen_high, 0);
  // The type table is global, so the made-up types are taken out again.
  struct_remove(DUDE_TYPES, "t_low");
  struct_remove(DUDE_TYPES, "t_high");
}

TEST_F(MainMenuPieces, TheBrawlDrawsShadowsFirstThenBackToFront) {
  // Solid discs of three colours, 200 px wide, centred on their origins.
  const Value red = sprite_register(SpriteDef{.name = "sp_test_brawl_red",
                                              .width = 200,
                                              .height = 200,
                                              .xoffset = 100,
                                              .yoffset = 100,
                                              .shape = SpriteShape::Disc,
                                              .colour = 255});
  const Value green = sprite_register(SpriteDef{.name = "sp_test_brawl_green",
                                                .width = 200,
                                                .height = 200,
                                                .xoffset = 100,
                                                .yoffset = 100,
                                                .shape = SpriteShape::Disc,
                                                .colour = 65280});
  // Sprite colours have blue in the high byte: 16711680 is 0xFF0000 and means pure blue. gui_pixel
  // gives red in the high byte, so the same disc reads back as 0x0000FF.
  const Value blue = sprite_register(SpriteDef{.name = "sp_test_brawl_blue",
                                               .width = 200,
                                               .height = 200,
                                               .xoffset = 100,
                                               .yoffset = 100,
                                               .shape = SpriteShape::Disc,
                                               .colour = 16711680});
  auto fighter = [](double y, const Value& sprite) {
    // Creation sets up the fighter first; the fields that affect its place and look are
    // overwritten afterwards, so no random draw reaches the picture.
    const Value id = instance_create(0, y, o_mainmenu_dude_object());
    o_mainmenu_dude& d = *instance_get<o_mainmenu_dude>(id);
    d.hostile_object = -1;  // stands still
    d.sprite_index = sprite;
    d.scale = 1;
    d.y_offset = 0;
    d.radius = 10;
    return id;
  };
  tl_parse(def({{"id", "brawl_frame"},
                {"size", pair(400, 400)},
                {"position", pair(640, 360)},
                {"anchor", pair(0, 0)},
                {"origin", pair(0.5, 0.5)},
                {"renderers", arr({ui_kit_custom_renderer(def({}), [](const Value&, Args args) {
                   _mainmenu_brawl_draw(args[0]);
                   return Value();
                 })})}}));
  // No gorilla: the world origin is drawn at the frame's centre (640, 360).
  const Value near = fighter(100, blue);
  // The nearer fighter is made before the farther one and the impact last, so drawing in order of
  // creation would give a different picture from drawing by depth.
  const Value far = fighter(50, red);
  mainmenu_impact_spawn(0, 75, 0, 1);
  const Value impact = instance_find(eff_mainmenu_impact_object(), 0);
  instance_get<eff_mainmenu_impact>(impact)->sprite_index = green;
  instance_get<eff_mainmenu_impact>(impact)->maxtime = 100;  // keeps its size for the test
  game_frame();
  EXPECT_DOUBLE_EQ(real(instance_get<o_mainmenu_dude>(near)->xdraw), 640);
  // With the origin at the frame's centre, a world y of 100 lands at 360 + 100 = 460, and the
  // impact's 75 at 435.
  EXPECT_DOUBLE_EQ(real(instance_get<o_mainmenu_dude>(near)->ydraw), 460);
  EXPECT_DOUBLE_EQ(real(instance_get<eff_mainmenu_impact>(impact)->ydraw), 435);
  // far covers y 310..510, the impact 335..535, near 360..560.
  EXPECT_EQ(gui_pixel(640, 320), 0xFF0000u);  // far only
  EXPECT_EQ(gui_pixel(640, 345), 0x00FF00u);  // the impact over far
  EXPECT_EQ(gui_pixel(640, 450), 0x0000FFu);  // near over both
  // Swapped depths swap the covering.
  instance_get<o_mainmenu_dude>(near)->y = 0;
  // near now covers y 260 to 460 and far 410 to 610, so row 450 still crosses all three discs and
  // shows whichever is drawn last.
  instance_get<o_mainmenu_dude>(far)->y = 150;
  game_frame();
  EXPECT_EQ(gui_pixel(640, 450), 0xFF0000u);
  // A gorilla moves the reference: a fighter at its position is drawn y_offset above the centre.
  const Value g = instance_create(0, 0, o_mainmenu_gorilla_object());
  // The offset is read from the gorilla itself, so the check does not depend on its sprite.
  const double gy = real(instance_get<o_mainmenu_gorilla>(g)->y_offset);
  instance_get<o_mainmenu_gorilla>(g)->hostile_object = -1;
  instance_get<o_mainmenu_dude>(near)->y = 0;
  game_frame();
  // 560 is the frame's bottom edge and 200 half its height, which gives the centre at 360; the
  // gorilla's offset is then taken off.
  EXPECT_DOUBLE_EQ(real(instance_get<o_mainmenu_dude>(near)->ydraw), 560 - 200 - gy);
}

}  // namespace

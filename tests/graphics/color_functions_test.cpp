/*
 * Pins the colour helpers to exact numbers, where a colour is one number with red in the low byte,
 * green times 256 and blue times 65536. Pure conversions are checked from a table without any
 * engine setup. Random colours depend on the seed and on the order of the draws, and the
 * two-colour cycle on the engine clock, so those tests set the seed or step the frames before they
 * compare.
 */
#include "src/graphics/color_functions.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/graphics/draw.h"
#include "engine/world/game.h"
#include "engine/world/room.h"

using namespace engine;
using namespace skirmada;

namespace {

// Some rows turn on truncation or clamping. Inverting (0, 128, 300) gives red 255, green 127 and
// blue 255 - 300, held at 0, so 255 + 127 * 256 = 32767. Hex 1932dc is 25 + 50 * 256 + 220 * 65536
// = 14430745. The gray factor 65793 is 1 + 256 + 65536, which puts one level into the three
// channels.
TEST(ColorFunctions, ValueTable) {
  const double a = make_colour_rgb(100, 200, 40);
  struct Case {
    const char* what;
    // Compared with exact equality, so a helper that returned an unrounded fraction would fail its
    // row.
    double got, expected;
  } cases[] = {
      {"rgb from decimal, white", rgb_from_decimal(1, 1, 1), 16777215},
      {"rgb from decimal, half red", rgb_from_decimal(0.5, 0, 0), 127},
      // 382 red is 126 red and 1 green: nothing clamps.
      {"rgb from decimal, past 1 spills", rgb_from_decimal(1.5, 0, 0), 382},
      {"hsv from decimal, red", hsv_from_decimal(0, 1, 1), 255},
      {"hsv from decimal, grey", hsv_from_decimal(0.3, 0, 0.5), make_colour_hsv(76, 0, 127)},
      {"percent 0", color_by_percent(0), 255},
      {"percent 0.25", color_by_percent(0.25), 4235519},
      {"percent within the tolerance below 0.25", color_by_percent(0.249995), 4235519},
      {"percent just below 0.25", color_by_percent(0.2499), 255},
      {"percent 0.5", color_by_percent(0.5), 65535},
      {"percent 0.75", color_by_percent(0.75), 65280},
      {"percent 1", color_by_percent(1), 65280},
      {"percent undefined", color_by_percent(undefined), 65280},
      {"change, halved white", color_change(16777215, 0.5), 8355711},
      {"change, doubled grey saturates", color_change(8421504, 2), 16777215},
      {"change, 0", color_change(a, 0), 0},
      {"change, 0.35", color_change(a, 0.35), make_colour_rgb(35, 70, 14)},
      {"change, negative", color_change(a, -1), 0},
      {"invert", color_invert(0, 128, 300), 32767},
      {"tint by white", color_tint(a, 16777215), a},
      {"tint by black", color_tint(a, 0), 0},
      {"tint 255 under 37", color_tint(255, 37), 36},
      {"tint white by 37", color_tint(16777215, 37), 36},
      {"tint by components",
       color_tint(make_colour_rgb(200, 100, 50), make_colour_rgb(128, 0, 255)),
       make_colour_rgb(100, 0, 50)},
      {"gray 0", gray(0), 0},
      {"gray 128", gray(128), 8421504},
      {"gray 255", gray(255), 16777215},
      {"gray truncates", gray(128.9), 8421504},
      {"gray past 255 spills", gray(256), 256 * 65793},
      {"hex", rgbHexstringToBgrInt("1932dc"), 14430745},
      {"hex upper case", rgbHexstringToBgrInt("1932DC"), 14430745},
      {"hex red", rgbHexstringToBgrInt("ff0000"), 255},
      {"hex green", rgbHexstringToBgrInt("00ff00"), 65280},
      {"hex blue", rgbHexstringToBgrInt("0000ff"), 16711680},
      {"hex empty", rgbHexstringToBgrInt(""), 0},
      {"hex past six characters", rgbHexstringToBgrInt("1932dcff"), 14430745},
      // A character that is no digit counts as 0 instead of failing.
      {"hex behind a #", rgbHexstringToBgrInt("#1932d"), rgbHexstringToBgrInt("01932d")},
      {"hex with broken markup", rgbHexstringToBgrInt("[c:ff0"), rgbHexstringToBgrInt("0c0ff0")},
      {"hex short", rgbHexstringToBgrInt("ab"), 171},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(ColorFunctions, RandomColoursAreVividFromTheLowestValueUp) {
  random_set_seed(7);
  std::set<double> hues;
  for (int k = 0; k < 200; ++k) {
    // A lowest value of 255 leaves 255 as the sole possible value, which is why the next check can
    // be exact.
    const double c = color_generate_random(255);
    EXPECT_EQ(colour_get_value(c), 255);
    EXPECT_NEAR(colour_get_saturation(c), 255, 1);
    hues.insert(colour_get_hue(c));
    const double d = color_generate_random(200.7);
    EXPECT_GE(colour_get_value(d), 199);
  }
  // Without this, a generator stuck on one hue would pass the checks above.
  EXPECT_GT(hues.size(), 20u);
  // The hue is drawn first, then the value.
  random_set_seed(11);
  // Drawn in separate statements because C++ leaves the evaluation order of call arguments open,
  // and swapped draws would give another colour.
  const double hue = irandom(255);
  const double value = irandom_range(100, 255);
  random_set_seed(11);
  EXPECT_EQ(color_generate_random(100), make_colour_hsv(hue, 255, value));
}

// Headless, the real-time clock follows the frames: 30 frames are half a second.
TEST(ColorFunctions, CycleHoldsThenBlendsIntoTheNext) {
  engine_reset();
  room_register("rm_cycle", 100, 100);
  game_start();
  const double a = make_colour_rgb(10, 20, 30), b = make_colour_rgb(200, 100, 0);
  // The midpoint per channel: (10 + 200) / 2, (20 + 100) / 2 and (30 + 0) / 2. It serves both
  // blends, a to b at 1.5 seconds and b back to a at 3.5.
  const double ab = make_colour_rgb(105, 60, 15);
  // Red and blue mixed evenly are 127.5 of each, taken to the nearest whole number: 128.
  const double purple = make_colour_rgb(128, 0, 128);
  struct Case {
    int frames;  // the clock at frames / 60 seconds
    double expected, red_blue;
  } cases[] = {
      {30, a, c_red}, {90, ab, purple}, {150, b, c_blue}, {210, ab, purple}, {240, a, c_red}};
  int at = 0;
  for (const Case& c : cases) {
    // The table holds total frames, so only the difference is stepped: 30, 60, 60, 60, then 30.
    game_frames(c.frames - at);
    at = c.frames;
    ASSERT_NEAR(get_timer() / 1000000, c.frames / 60.0, 1e-6);
    EXPECT_EQ(cycle_colors(1, 1, a, b), Value(c.expected)) << c.frames;
    EXPECT_EQ(cycle_colors(1, 1, c_red, c_blue), Value(c.red_blue)) << c.frames;
  }
  // A held colour comes back exactly as it was given.
  game_frames(1);
  // Frame 241 is just inside the first colour's hold after a full 4 second round. A string
  // survives only if the held value skips colour arithmetic.
  EXPECT_TRUE(cycle_colors(1, 1, Value("held"), b).is_string());
  engine_reset();
}

TEST(ColorFunctions, CycleWithoutACycle) {
  const double a = make_colour_rgb(10, 20, 30), b = make_colour_rgb(200, 100, 0);
  EXPECT_EQ(cycle_colors(1, 1), Value(c_white));
  // Zero hold and zero blend make a round of no length, and the first colour is expected whatever
  // the clock says.
  EXPECT_EQ(cycle_colors(0, 0, a, b), Value(a));
  // One colour always comes back as given.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(cycle_colors(0.3, 0.2, a), Value(a));
}

}  // namespace

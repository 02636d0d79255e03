// The painting of a fighter type's vertical health bars, drawn offscreen: one bar per case, with
// its overlays set on the bar's visual, read back pixel by pixel. The block stands at (10, 10),
// its bars cell is 100 high, so the baseline is at y 106 and a full bar is 96 pixels high.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/healthbar_visual.h"
#include "src/graphics/color_functions.h"
#include "src/settings/skd_settings.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/zuvov/dude_type_registry.h"
#include "tests/graphics/picture.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

uint32_t rgb(double colour) {
  const uint32_t c = static_cast<uint32_t>(colour);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr double kBright = 4886546, kDark = 4079908, kYellow = 65535;
constexpr double kEnemyBright = 2883781, kEnemyDark = 74;
constexpr double kFloof = 9876750, kPact = 8388674, kBadCredit = 2889585;

class HealthbarDraw : public TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    ASSERT_TRUE(render_open_offscreen(200, 140));
    engine::detail::draw_state_reset();
    COMBAT_HEALTHBARS_HEIGHT = 100;
    COMBAT_HEALTHBAR_VERTICAL_WIDTH = 20;
    COMBAT_HEALTHBAR_VERTICAL_GAP = 4;
    HEALTHBAR_SORTING = true;
    MATCH_TIMER = 0;
    PREVIOUSLY_KNOCKED_OUT_ZUVOV_LOOKUP = struct_create();
    NOVOCAINE_HEALTHBAR_COLOR = 3103755;
  }
  void TearDown() override {
    render_close();
    TrellaneTest::TearDown();
  }
  // A fighter record at the fraction of its 100 hit points, without a fighter on the field.
  static Value record(double p, const char* id = "d1") {
    return struct_create({{"id", id},
                          {"type", "x"},
                          {"hp_percent", p},
                          {"healthbar_sort_value", p},
                          {"knockout_rounds", 0},
                          {"instance", -4},
                          {"stats", struct_create({{"hpmax", 100}})}});
  }
  // The block of one bar for the record, parsed; its visual.
  HealthbarVisual& bar(const Value& rec, bool friendly = true) {
    const Value block = _vertical_healthbars_frame("x", asset_get_index("sp_healthbar_temp_hp"),
                                                   array_of({rec}), friendly);
    struct_set(block, "position", pair(10, 10));
    struct_set(block, "origin", pair(0, 0));
    tl_parse(block);
    bars_ = struct_cast<Trellane>(tl_frame("dude_type_healthbars_x")->cells.at(1));
    return *struct_cast<HealthbarVisual>(renderer()["healthbar_structs"].at(0));
  }
  Value renderer() { return bars_->renderers.at(0); }
  static void set(const Value& addon, double amount) {
    struct_cast<HealthbarAddon>(addon)->current = amount;
    struct_cast<HealthbarAddon>(addon)->target = amount;
  }
  // Draws the bars cell on black (or on the colour); the left edge of its first bar.
  double draw(double background = 0) {
    const Value frame = bars_->self();
    picture([&] {
      draw_clear(background);
      method_call(renderer()["draw"], Args(&frame, 1));
    });
    return num(box(bars_->edge).left);
  }
  static uint32_t px(double x, double y) {
    return render_read_pixel(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFF;
  }
  Trellane* bars_ = nullptr;
};

TEST_F(HealthbarDraw, AFullBarHasItsTopLineAndTheDarkStripUnderIt) {
  bar(record(1));
  const double x = draw();
  EXPECT_EQ(num(box(bars_->edge).top), 10);
  EXPECT_EQ(px(x + 10, 60), rgb(kBright));
  EXPECT_EQ(px(x + 10, 11), rgb(kYellow));  // the 3-pixel line at the top, y 10
  EXPECT_EQ(px(x - 1, 10), rgb(kYellow));   // reaching one pixel left of the bar
  EXPECT_EQ(px(x + 10, 108), rgb(kDark));
  EXPECT_EQ(px(x + 25, 60), 0u);  // nothing right of the bar
}

// The bar is the whole pixels nearest to its share of the 96-pixel height, an exact half going
// to the even whole number, with or without pending healing.
TEST_F(HealthbarDraw, TheBarHeightRoundsAnExactHalfToTheEvenPixel) {
  // The bar's height from the topmost drawn row of its middle column: its top line starts a
  // pixel above its top, and its bottom is at 106.
  const auto height = [this](double x) {
    for (int y = 0; y < 140; ++y) {
      if (px(x + 10, y) != 0) return 105 - y;
    }
    return -1;
  };
  // The rows at the bottom painted in the pending healing's colour.
  const auto floof_rows = [this](double x) {
    int n = 0;
    while (n < 96 && px(x + 10, 105 - n) == rgb(kFloof)) ++n;
    return n;
  };
  struct Case {
    double pixels, floof_pixels;  // A x p, A x the pending healing's share
    int height, floof_height;
  } cases[] = {{96, 0, 96, 0},   {12.5, 0, 12, 0},   {36.5, 0, 36, 0}, {37.5, 0, 38, 0},
               {60.5, 0, 60, 0}, {48, 12.5, 60, 12}, {24, 4.5, 28, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixels);
    SCOPED_TRACE(c.floof_pixels);
    tl_destroy("dude_type_healthbars_x");
    const double p = c.pixels / 96;
    HealthbarVisual& v = bar(record(p));
    v.hp_display_current = p;
    v.hp_target = p;
    v.hp_previous_timestamp = MATCH_TIMER;
    if (c.floof_pixels > 0) set(v.floof, 100 * c.floof_pixels / 96);
    const double x = draw();
    EXPECT_EQ(height(x), c.height);
    EXPECT_EQ(floof_rows(x), c.floof_height);
  }
}

TEST_F(HealthbarDraw, TheLayersStackFromTheBarTopAndAreCutWhereTheyMust) {
  struct Case {
    const char* what;
    double p;
    const char* addon;
    double amount;
    bool friendly;
    double y;         // a pixel row to look at, in the middle of the bar's x
    double expected;  // its colour; -1 for the background
  };
  const Case cases[] = {
      {"half HP: empty above the bar", 0.5, nullptr, 0, true, 40, -1},
      {"half HP: the bar below its top", 0.5, nullptr, 0, true, 80, kBright},
      // Pending healing raises the bar to 0.75 (72 px) and paints its lowest 24 px.
      {"pending healing at the bottom", 0.5, "floof", 25, true, 100, kFloof},
      {"pending healing raises the bar", 0.5, "floof", 25, true, 40, kBright},
      {"pending healing capped at full height", 0.9, "floof", 50, true, 12, kBright},
      // A pact larger than the HP covers the whole bar and no more.
      {"pact over the whole bar", 0.5, "pact", 200, true, 100, kPact},
      {"pact cut at the bar height", 0.5, "pact", 200, true, 40, -1},
      {"novocaine from the top", 0.5, "laughing_gas", 10, true, 62, 3103755},
      {"novocaine stops at its amount", 0.5, "laughing_gas", 10, true, 80, kBright},
      {"bad credit from the top", 0.5, "bad_credit", 10, true, 62, kBadCredit},
      // Doom is limited by the displayed HP: from the top down to the baseline.
      {"doom larger than the HP", 0.5, "doom", 100, false, 100, 0},
      {"doom not above the bar", 0.5, "doom", 100, false, 40, -1},
      {"doom of a quarter of the HP from the bar top", 0.6, "doom", 25, false, 50, 0},
      {"doom stops at its share", 0.6, "doom", 25, false, 75, kEnemyBright},
      {"doom on a friendly bar is not drawn", 0.5, "doom", 100, true, 80, kBright},
      {"lich damage grows up from the baseline", 0.5, "lich", 25, true, 100, 0},
      {"lich damage limited by its amount", 0.5, "lich", 25, true, 70, kBright},
  };
  for (const Case& c : cases) {
    tl_destroy("dude_type_healthbars_x");
    HealthbarVisual& v = bar(record(c.p), c.friendly);
    const Value r = renderer();
    if (c.addon) {
      const std::string a = c.addon;
      if (a == "pact") {
        struct_set(r, "should_draw_pact", true);
        v.pact = healthbar_addon_create();
      } else if (a == "bad_credit") {
        struct_set(r, "should_draw_bad_credit", true);
        v.bad_credit = healthbar_addon_create();
      } else if (a == "lich") {
        struct_set(r, "should_draw_lich_damage", true);
        v.lich = healthbar_addon_create();
      }
      set(struct_get(Value(&v), a), c.amount);
    }
    const double x = draw();
    const uint32_t want = c.expected < 0 ? 0u : rgb(c.expected);
    EXPECT_EQ(px(x + 10, c.y), want) << c.what;
  }
}

// The doom layer is black, so on the black of the other cases it could run anywhere unseen:
// over a grey panel, doom of more than the HP covers the bar from its top to the baseline and
// not a pixel further, whatever the doom.
TEST_F(HealthbarDraw, DoomNeverRunsPastTheDisplayedHitPoints) {
  constexpr double kGrey = 8421504;
  for (const double doom : {40.0, 100.0, 400.0}) {
    tl_destroy("dude_type_healthbars_x");
    HealthbarVisual& v = bar(record(0.3), false);
    set(v.doom, doom);
    const double x = draw(kGrey);
    EXPECT_EQ(px(x + 10, 80), 0u) << doom;                // the bar, blackened
    EXPECT_EQ(px(x + 10, 104), 0u) << doom;               // down to the baseline at 106
    EXPECT_EQ(px(x + 10, 108), rgb(kEnemyDark)) << doom;  // the strip under it
    EXPECT_EQ(px(x + 10, 60), rgb(kGrey)) << doom;        // above the bar top at 77
    for (const double y : {111.0, 120.0, 135.0})
      EXPECT_EQ(px(x + 10, y), rgb(kGrey)) << doom << " " << y;
  }
}

TEST_F(HealthbarDraw, TemporaryHitPointsSitOnTheBarAndArePushedDownFromTheTop) {
  HealthbarVisual& v = bar(record(1));
  set(v.temp, 50);  // k = 48: at full height the block covers the bar's top 48 pixels
  const double x = draw();
  const uint32_t covered = px(x + 10, 30);
  EXPECT_NE(covered, rgb(kBright));
  EXPECT_NE(covered, 0u);
  EXPECT_EQ(px(x + 10, 80), rgb(kBright));
  EXPECT_EQ(draw_get_colour(), 16777215);  // left white
  EXPECT_EQ(draw_get_alpha(), 1);
  // A fighter whose HP target is 0 shows no temporary HP.
  tl_destroy("dude_type_healthbars_x");
  const Value down = record(1);
  HealthbarVisual& w = bar(down);
  set(w.temp, 50);
  w.hp_target = 0;
  struct_set(down, "hp_percent", 0);
  w.hp_display_current = 1;
  w.hp_previous_timestamp = MATCH_TIMER;
  const double x2 = draw();
  const uint32_t half = px(x2 + 10, 30);
  EXPECT_NE(half, covered);
  EXPECT_NEAR((half >> 8) & 0xFF, ((rgb(kBright) >> 8) & 0xFF) / 2.0, 2);  // half alpha
}

TEST_F(HealthbarDraw, TheTallestTemporaryHitPointBlockIsFilledDownToItsBottomLine) {
  // The tallest block: the large interface on a wide screen (blocks 138 high, bar area 134), a
  // nearly empty fighter shielded for his whole maximum.
  render_close();
  ASSERT_TRUE(render_open_offscreen(200, 160));
  engine::detail::draw_state_reset();
  COMBAT_HEALTHBARS_HEIGHT = 138;
  HealthbarVisual& v = bar(record(0.05));
  set(v.temp, 100);
  const double x = draw();
  const double top = num(box(bars_->edge).top), baseline = num(box(bars_->edge).bottom) - 4;
  const double bar_top = baseline - std::round(134 * 0.05);
  // The pattern from just under the block's top line to just above its bottom, which lies on
  // the baseline: over the empty area, and over the bar at its foot.
  auto filled_rows = [&](double from, double to) {
    int n = 0;
    for (double y = from; y < to; ++y) n += px(x + 10, y) != 0u;
    return n;
  };
  EXPECT_GT(filled_rows(top + 4, top + 40), 0);
  EXPECT_GT(filled_rows(bar_top - 40, bar_top - 3), 0);
}

TEST_F(HealthbarDraw, AnEmptyFriendlyBarShowsItsMarkerAndAnEmptyEnemyBarOnlyItsStrip) {
  bar(record(0));
  double x = draw();
  EXPECT_NE(px(x + 10, 94), 0u);  // the marker, centred at (x + 10, 94), at full alpha
  EXPECT_EQ(px(x + 10, 60), 0u);
  EXPECT_NE(px(x + 10, 108), 0u);  // the strip at half alpha
  EXPECT_NE(px(x + 10, 108), rgb(kDark));
  tl_destroy("dude_type_healthbars_x");
  bar(record(0), false);
  x = draw();
  EXPECT_EQ(px(x + 10, 94), 0u);
  EXPECT_NE(px(x + 10, 108), 0u);
}

TEST_F(HealthbarDraw, TheInspectedFighterIsBrighterAndOnlyIt) {
  bar(record(1, "seen"));
  tl_parse(def({{"id", "dude_inspector"},
                {"size", pair(10, 10)},
                {"position", pair(190, 130)},
                {"properties", def({{"dude_id", "seen"}})}}));
  double x = draw();
  EXPECT_EQ(px(x + 10, 60), rgb(color_change(kBright, 1.5)));
  tl_destroy("dude_inspector");
  x = draw();
  EXPECT_EQ(px(x + 10, 60), rgb(kBright));
}

}  // namespace

namespace {

TEST_F(HealthbarDraw, ACrowdsCounterBarEasesToTheStandingShareAndIsNotCapped) {
  ASSERT_TRUE(render_open_offscreen(600, 140));
  COMBAT_HEALTHBAR_SINGLE_WIDTH = 356;
  SINGLE_HEALTHBAR_HEIGHT = 70;
  const Value crowd = array_create(0);
  for (int i = 0; i < 25; ++i) array_push(crowd, record(1, "e"));
  const Value block = _counter_horizontal_healthbar_frame("crowd", -1, crowd, false);
  struct_set(block, "position", pair(10, 10));
  struct_set(block, "origin", pair(0, 0));
  struct_set(block, "id", "crowd_block");
  tl_parse(block);
  bars_ = struct_cast<Trellane>(tl_frame("crowd_block")->cells.at(1));
  const double left = num(box(bars_->edge).left) + 4, w = num(box(bars_->edge).right) - left;
  const double y = num(box(bars_->edge).ycenter) + 30;  // below the text's middle
  struct_set(NUM_ANIMALS_REMAINING_BY_TYPE, "crowd", 20);
  TRELLANEFRAMES->seconds_delta = 1.0 / 60;  // the tween is dated one UI step back
  draw();
  const Value r = renderer();
  EXPECT_EQ(r["percentage_target"], Value(0.8));
  const double t = 1.0 / 6;
  EXPECT_NEAR(num(r["percentage_display_current"]), 1 - 0.2 * t * (2 - t), 1e-9);
  MATCH_TIMER = 1;
  draw();
  EXPECT_EQ(r["percentage_display_current"], Value(0.8));
  EXPECT_EQ(px(left + w * 0.8 - 6, y), rgb(2883781));
  EXPECT_EQ(px(left + w * 0.8 + 6, y), 0u);
  // More standing than at the start: the fill runs past the bar's end.
  struct_set(NUM_ANIMALS_REMAINING_BY_TYPE, "crowd", 30);
  draw();
  MATCH_TIMER = 2;
  draw();
  EXPECT_EQ(r["percentage_display_current"], Value(1.2));
  EXPECT_EQ(px(left + w + 6, y), rgb(2883781));
  struct_remove(NUM_ANIMALS_REMAINING_BY_TYPE, "crowd");
}

}  // namespace

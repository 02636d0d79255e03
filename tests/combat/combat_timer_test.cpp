// The enrage strip of the battle HUD: none on the first tier; the enrage box's dimmed icon and
// stack count; the countdown bar's fill, which runs on its own clock in the combat state only and
// starts over with each new stack; and the tooltip with the current numbers at both scales.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/combat_ui.h"
#include "src/core/time/ql_delta_time.h"
#include "src/run/tiers.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/skd_loctext_table.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "tests/graphics/picture.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::picture;

namespace {

constexpr uint32_t kBarRed = 0xC5002C;
constexpr uint32_t kBackLight = 0x4A0000;
constexpr uint32_t kBackDark = 0x040404;

class CombatTimer : public skirmada::testing::TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    ASSERT_TRUE(render_open_offscreen(600, 200));
    engine::detail::draw_state_reset();
    init_tiers();
    TIER = 2;
    COMBAT_HEALTHBARS_HEIGHT = 100;
    COMBAT_ENRAGE_STACKS = 0;
    GAMEPLAY_STATE = Value::int64(0);
    SLOMO_SECONDS = 0.5;
  }
  void TearDown() override {
    TIER = 1;
    COMBAT_ENRAGE_STACKS = 0;
    GAMEPLAY_STATE = Value::int64(0);
    SLOMO_SECONDS = 1;
    DARK_UI_MODE = false;
    render_close();
    TrellaneTest::TearDown();
  }
  // The strip, parsed with its top-left corner at (10, 10).
  Trellane& strip() {
    const Value d = combat_timer_frame();
    struct_set(d, "id", "timer");
    struct_set(d, "position", array_of({10, 10}));
    struct_set(d, "origin", array_of({0, 0}));
    struct_set(d, "anchor", array_of({0, 0}));
    return make(d);
  }
  static Value cell(const Trellane& s, int i) { return s.cells.at(i); }
  static Value call(const Value& method, const Value& frame) {
    return method_call(method, Args(&frame, 1));
  }
  // Draws the bar on black; its edge rectangle.
  static TrellaneBox& draw_bar(const Value& bar) {
    const Value r = bar["renderers"].at(0);
    picture([&] { call(r["draw"], bar); });
    return *struct_cast<TrellaneBox>(struct_cast<Trellane>(bar)->visual["edge"]);
  }
  static uint32_t px(double x, double y) {
    return render_read_pixel(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFF;
  }
};

TEST_F(CombatTimer, TheFirstTierHasNoStripTheOthersABoxAndABar) {
  TIER = 1;
  EXPECT_TRUE(combat_timer_frame().is_undefined());
  TIER = 3;
  const Trellane& s = strip();
  ASSERT_EQ(array_length(s.cells), 2);
  EXPECT_EQ(cell(s, 0)["name"], Value("Enrage Stack Count"));
  EXPECT_EQ(cell(s, 1)["name"], Value("Progress Bar"));
  EXPECT_EQ(cell(s, 1)["properties"]["next_enrage"], Value(10));
  EXPECT_EQ(cell(s, 1)["properties"]["time"], Value(0));
}

TEST_F(CombatTimer, TheBoxIsDimmedAndBlankWithoutAStackAndCountsThemAfter) {
  const Trellane& s = strip();
  const Value box = cell(s, 0);
  const Value icon = box["renderers"].at(1);
  const Value label = struct_cast<Trellane>(box)->attachments.at(0);
  const Value text = label["renderers"].at(0)["text"];
  const struct {
    int stacks;
    double alpha;
    std::string count;
  } cases[] = {{0, 0.25, ""}, {1, 1, "1"}, {12, 1, "12"}};
  for (const auto& c : cases) {
    COMBAT_ENRAGE_STACKS = c.stacks;
    EXPECT_EQ(call(icon["alpha"], box), Value(c.alpha)) << c.stacks;
    EXPECT_EQ(call(text, label), Value(c.count)) << c.stacks;
  }
}

TEST_F(CombatTimer, TheBoxDrawsTheEnrageIconOverItsPlateDimmedUntilTheFirstStack) {
  Trellane& s = strip();
  const Value box = cell(s, 0);
  ASSERT_TRUE(sprite_exists(asset_get_index("sp_combat_enrage")));
  struct_cast<Trellane>(box)->_tl_renderers_recalculate();
  _tl_process_changes();
  const Value plate = box["renderers"].at(0);
  const Value icon = box["renderers"].at(1);
  auto drawn = [&](int stacks, bool with_icon) {
    COMBAT_ENRAGE_STACKS = stacks;
    return picture([&] {
      call(plate["draw"], box);
      if (with_icon) call(icon["draw"], box);
    });
  };
  auto differing = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  };
  const auto bare = drawn(1, false);
  const auto lit = drawn(1, true);
  const auto dimmed = drawn(0, true);
  EXPECT_GT(differing(lit, bare), 100u);  // the icon shows on the plate
  EXPECT_GT(differing(dimmed, bare), 100u);
  EXPECT_GT(differing(dimmed, lit), 100u);  // at a quarter of its alpha before the first stack
}

TEST_F(CombatTimer, TheFillShrinksOnTheBarsOwnCombatClockAndRestartsWithEachStack) {
  const Trellane& s = strip();
  const Value bar = cell(s, 1);
  const Value props = bar["properties"];
  ASSERT_EQ(props["next_enrage"], Value(20));
  // Outside combat the clock stands: frame and dark inside, no fill.
  TrellaneBox& e = draw_bar(bar);
  const double left = e.left.number(), right = e.right.number(), y = e.ycenter.number();
  EXPECT_EQ(props["time"], Value(0));
  EXPECT_EQ(px(left + 1, y), kBarRed);
  EXPECT_EQ(px(left + 12, y), kBackLight);
  // In combat each draw adds the step's game seconds; half-way the fill reaches the middle.
  GAMEPLAY_STATE = Value::int64(1);
  struct_set(props, "time", 9.5);
  draw_bar(bar);
  EXPECT_EQ(props["time"], Value(10));
  const double middle = (left + right) / 2;
  EXPECT_EQ(px(left + 12, y), kBarRed);
  EXPECT_EQ(px(middle - 12, y), kBarRed);
  EXPECT_EQ(px(middle + 12, y), kBackLight);
  // Past the interval, or with none, the fill has no width left.
  for (double n : {20.0, 0.0}) {
    struct_set(props, "next_enrage", n);
    struct_set(props, "time", 25);
    draw_bar(bar);
    EXPECT_EQ(px(left + 12, y), kBackLight) << n;
  }
  // A new stack sets the clock back and rereads the interval; the fill is nearly whole again
  // (the draw itself adds half a second of the new ten).
  TIER = 3;
  COMBAT_ENRAGE_STACKS = 1;
  tl_event_emit("combat_enrage");
  EXPECT_EQ(props["time"], Value(0));
  EXPECT_EQ(props["next_enrage"], Value(10));
  draw_bar(bar);
  EXPECT_EQ(px(right - 30, y), kBarRed);
  EXPECT_EQ(px(right - 12, y), kBackLight);
  // The dark interface darkens the inside only.
  DARK_UI_MODE = true;
  GAMEPLAY_STATE = Value::int64(0);
  struct_set(props, "time", 0);
  draw_bar(bar);
  EXPECT_EQ(px(left + 12, y), kBackDark);
  EXPECT_EQ(px(left + 1, y), kBarRed);
}

TEST_F(CombatTimer, TheTooltipTellsTheCurrentNumbersAtEitherScale) {
  init_skd_loctext();
  TIER = 3;
  const struct {
    Value scale;
    double width, padding, text_scale;
  } cases[] = {{undefined, 1200, 20, 1}, {1.3, 1560, 26, 1.3}};
  for (const auto& c : cases) {
    const Value t = combat_timer_tooltip(c.scale);
    EXPECT_EQ(t["size"].at(0), Value(c.width));
    EXPECT_EQ(t["padding"], Value(c.padding));
    const Value text = t["renderers"].at(1);
    EXPECT_NEAR(text["scale"].number(), c.text_scale * TOOLTIP_TEXT_SCALE.number(), 1e-9);
    const std::string shown = string(text["text"]);
    EXPECT_NE(shown.find("10%"), std::string::npos) << shown;
    EXPECT_NE(shown.find("10"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("{"), std::string::npos) << shown;
    EXPECT_EQ(t["properties"]["glossary"].at(0), Value("damage"));
  }
  TIER = 2;
  const std::string shown = string(combat_timer_tooltip()["renderers"].at(1)["text"]);
  EXPECT_NE(shown.find("20"), std::string::npos) << shown;
}

}  // namespace

// The single horizontal health bar of a lone enemy in a round 1 battle from the real start-up:
// its doom part is black over the right end of the fill and never wider than the fill, however
// much doom the enemy carries. The bar the HUD built is drawn on grey offscreen and read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/healthbar_visual.h"
#include "src/combat/hud_edge.h"
#include "src/combat/o_combatant.h"
#include "src/ui/interface/tl_lookup.h"
#include "tests/battle/round_one_battle.h"
#include "tests/meta/meta_screen_frames.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr double kGrey = 8421504, kEnemyBright = 2883781;

uint32_t rgb(double colour) {
  const uint32_t c = static_cast<uint32_t>(colour);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The bar cell of the type's single horizontal bar under the frame, depth first.
Value single_bar(const Value& frame, const std::string& type) {
  const Value cells = skirmada::testing::cells_of(frame);
  for (size_t i = 0; i < array_length(cells); ++i) {
    const Value c = cells.at(static_cast<int64_t>(i));
    const Value renderers = c["renderers"];
    if (c["name"] == Value("Healthbar Renderer") && renderers.is_array() &&
        array_length(renderers) > 0 && renderers.at(0)["combatant_type"] == Value(type) &&
        renderers.at(0)["healthbar_struct"].is_struct_value()) {
      return c;
    }
    const Value deeper = single_bar(c, type);
    if (!deeper.is_undefined()) return deeper;
  }
  return Value();
}

class SingleHealthbarBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    render_close();
    date_set_clock({});
    engine_reset();
  }
};

TEST_F(SingleHealthbarBattle, ADoomedLoneEnemysBarIsBlackOnlyOverItsShareOfTheFill) {
  skirmada::testing::round_one_launch(42);
  animals_clear();
  animal_generate("test_pup");
  room_goto(room_battle());
  game_frames(1);
  ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));
  o_combatant* pup = nullptr;
  with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
    f.stun_timer = 1e9;  // nobody strikes while the bar is looked at
    if (f.team == 1) pup = &f;
  });
  ASSERT_NE(pup, nullptr);
  const Value bar = single_bar(tl_get_frame("combat_healthbars"), "test_pup");
  ASSERT_TRUE(bar.is_struct_value());
  const Value renderer = bar["renderers"].at(0);
  const HealthbarVisual* visual = struct_cast<HealthbarVisual>(renderer["healthbar_struct"]);
  ASSERT_NE(visual, nullptr);
  const double hpmax = real(pup->combatant_struct["stats"]["hpmax"]);

  // Where the row through the bar's middle is black, bright (the fill) or grey (nothing drawn):
  // at fractions of the full width from the fill's start, and left of the cell.
  enum Paint { black, bright, grey };
  struct Probe {
    double at;  // of the full width from L; below 0: that many pixels left of the cell
    Paint paint;
  };
  struct Case {
    const char* what;
    double fraction, doom;  // the HP shown, and doom as a share of the maximum HP
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"doom of a quarter of the HP on a fill of 0.6",
       0.6,
       0.25,
       {{0.02, bright}, {0.3, bright}, {0.4, black}, {0.58, black}, {0.65, grey}, {-10, grey}}},
      {"doom of three times the HP stops at the fill's start",
       0.5,
       3,
       {{0.02, black}, {0.25, black}, {0.48, black}, {0.55, grey}, {-10, grey}, {-60, grey}}},
      {"doom of exactly the HP shown covers the fill",
       0.3,
       0.3,
       {{0.02, black}, {0.28, black}, {0.35, grey}, {-10, grey}}},
      {"no doom", 0.6, 0, {{0.02, bright}, {0.58, bright}, {-10, grey}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    combatant_hp_set_percent(pup->combatant_struct, c.fraction);
    pup->doom_stacks = c.doom * hpmax;
    game_frames(20);  // the bar's tweens settle
    ASSERT_NEAR(visual->hp_display_current.number(), c.fraction, 1e-9);
    ASSERT_NEAR(struct_cast<HealthbarAddon>(visual->doom)->current.number(), c.doom * hpmax, 1e-9);
    ASSERT_TRUE(render_open_offscreen(static_cast<int>(display_get_gui_width()),
                                      static_cast<int>(display_get_gui_height())));
    draw_clear(kGrey);
    method_call(renderer["draw"], Args(&bar, 1));
    const HudEdge e = hud_visual_edge(bar);
    const double L = e.left + 4, w = e.right - L;
    for (const Probe& p : c.probes) {
      const double x = p.at < 0 ? e.left + p.at : L + w * p.at;
      const uint32_t want = p.paint == black ? 0u : rgb(p.paint == bright ? kEnemyBright : kGrey);
      EXPECT_EQ(render_read_pixel(static_cast<int>(x), static_cast<int>(e.ycenter)) & 0xFFFFFF,
                want)
          << p.at;
    }
    render_close();
  }
  pup->doom_stacks = 0;
  EXPECT_FALSE(game_ended());
}

}  // namespace

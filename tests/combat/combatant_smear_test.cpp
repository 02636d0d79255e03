// The swing smear over a fighter: drawn while more than 70 % of the swing is left, compared with
// the engine's tolerance, so a swing with exactly 70 % left draws none whatever its length.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "src/combat/combatant_sprites.h"
#include "src/core/time/ql_delta_time.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/combat/combat_fixture.h"
#include "tests/graphics/picture.h"

using namespace engine;
using namespace skirmada;

namespace {

class SwingSmear : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    trellaneframes_unit_start();
    TRELLANEFRAMES->seconds_delta = 0.01;
    SLOMO_SECONDS = 0;  // the draw's countdowns leave the swing as set
    dude_type("brawler");
    f = &spawn_dude("brawler", 100, 150);
    ASSERT_TRUE(render_open_offscreen(1400, 800));
    f->xdraw = 700;
    f->ydraw = 400;
    f->xscale_draw = f->yscale_draw = 1;
    f->rotation = 0;
    f->shader_override = Value();
    f->flash = 0;
    f->buff_alpha = 0;  // the body is drawn clear: only the smear lights a pixel
  }
  void TearDown() override {
    render_close();
    SLOMO_SECONDS = 1;
    CombatTest::TearDown();
  }
  bool smear_drawn() {
    for (uint32_t px : skirmada::testing::picture([&] { f->on_draw(); }))
      if ((px & 0xFFFFFF) != 0) return true;
    return false;
  }
  o_combatant* f = nullptr;
};

TEST_F(SwingSmear, ItShowsOnlyWhileMoreThanSeventyPercentOfTheSwingIsLeft) {
  struct Case {
    const char* what;
    double timer, maxtime;
    bool smear_sprite, drawn;
  };
  const Case cases[] = {
      {"a fresh swing", 0.3, 0.3, true, true},
      {"71 % left", 0.213, 0.3, true, true},
      {"exactly 70 % of 1 s", 0.7, 1.0, true, false},
      {"exactly 70 % of 0.35 s, 0.245 / 0.35 a hair above 0.7", 0.245, 0.35, true, false},
      {"69 % left", 0.207, 0.3, true, false},
      {"not swinging", 0, 0.3, true, false},
      {"no smear sprite", 0.3, 0.3, false, false},
  };
  ASSERT_TRUE(sprite_exists(combatant_sprite_smear_dude()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f->smear_sprite = c.smear_sprite ? combatant_sprite_smear_dude() : Value(-1);
    f->swing_timer = c.timer;
    f->swing_maxtime = c.maxtime;
    EXPECT_EQ(smear_drawn(), c.drawn);
  }
}

}  // namespace

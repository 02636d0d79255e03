// The alien's tractor beam in a battle from the real start-up, with the beamed type stepping
// before the alien (knights: the dudes take the field in roster order) and after him (spartans
// take the field last): either way the beam joins the two at full width for the whole dash, then
// fades and goes back to its pool.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/compare.h"
#include "engine/graphics/display.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/effects/eff_tractor_beam.h"
#include "src/combat/o_combatant.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

class TractorBeamOrder : public skirmada::testing::TrooperBattle {
 public:
  // The fighter's place in the order in which the engine steps the fighters.
  static int step_place(const o_combatant& f) {
    int i = 0, at = -1;
    with<o_combatant>(o_combatant_object(), [&](o_combatant& o) {
      if (&o == &f) at = i;
      ++i;
    });
    return at;
  }
  static eff_tractor_beam* live_beam() {
    eff_tractor_beam* found = nullptr;
    with<eff_tractor_beam>(eff_tractor_beam_object(), [&](eff_tractor_beam& b) {
      if (b.active()) found = &b;
    });
    return found;
  }
};

TEST_F(TractorBeamOrder, TheBeamLastsTheWholeDashWhicheverFighterStepsFirst) {
  struct Case {
    const char* beamed_type;
    bool steps_before_the_alien;
  };
  for (const Case c : {Case{"knight", true}, Case{"spartan", false}}) {
    SCOPED_TRACE(c.beamed_type);
    start({c.beamed_type, "alien"}, {}, 3);
    park_enemies();
    o_combatant& alien = fighter("alien");
    o_combatant& dude = fighter(c.beamed_type);
    ASSERT_EQ(alien.get("beam_target_type"), Value(c.beamed_type));
    EXPECT_EQ(step_place(dude) < step_place(alien), c.steps_before_the_alien);
    // One enemy 2400 units from the dude, the only destination (the others are at 1 hit point).
    const std::vector<o_combatant*> foes = enemies();
    ASSERT_EQ(foes.size(), 3u);
    foes[0]->x = dude.x + 2400;
    foes[0]->y = dude.y;
    foes[1]->record()->hp = 1;
    foes[2]->record()->hp = 1;
    alien.set("beam_cooldown_timer", 0.0001);  // the alien casts in his next step

    int frames = 0;
    while (!dude.beamed && frames++ < 10) game_frames(1);
    ASSERT_TRUE(dude.beamed);
    EXPECT_TRUE(dude.dash_target.same(foes[0]->id.value()));
    int dash_frames = 0;
    while (dude.beamed && dash_frames < 120) {
      const eff_tractor_beam* beam = live_beam();
      ASSERT_NE(beam, nullptr) << "frame " << dash_frames << " of the dash";
      EXPECT_FALSE(beam->despawning) << "frame " << dash_frames << " of the dash";
      EXPECT_EQ(beam->width(), 1);
      EXPECT_TRUE(beam->target_instance.same(dude.id.value()));
      game_frames(1);
      ++dash_frames;
    }
    EXPECT_FALSE(dude.beamed);  // he arrived
    EXPECT_GE(dash_frames, 10);
    // Arrived, the dude stops dashing: the beam fades over 0.15 s and is pooled again.
    frames = 0;
    while (live_beam() && frames++ < 30) game_frames(1);
    EXPECT_EQ(live_beam(), nullptr);
    EXPECT_LE(frames, 12);
    TearDown();
  }
}

}  // namespace

class TractorBeamPicture : public skirmada::testing::OffscreenBattlePicture {};

// Knights above the alien, so that they step before him: the frame, paused mid-dash, shows the
// beam at full width from the alien to the knight he sent off, saved as a PNG file.
TEST_F(TractorBeamPicture, AKnightBeamedMidDashIsJoinedToTheAlien) {
  skirmada::testing::round_one_launch(21, [this] { drawing(true, 1920, 1080); });
  drawing(false);
  zuvov_clear();
  for (const char* type : {"knight", "knight", "knight", "alien"}) dude_generate(type);
  drawing(true, 1920, 1080);
  room_goto(room_battle());
  ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 60 * 20));
  o_combatant* alien =
      combatant_instance(combatant_get_instance(dude_type_get_dude_ids("alien").at(0)));
  ASSERT_NE(alien, nullptr);
  // The dudes drawn back to the left of the field, the enemies to the right, so that the dash
  // outlasts the frames that the pause takes.
  int k = 0;
  with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
    const bool dude = real_eq(f.team, 0);
    f.x = dude ? -1300 : 1000 + 40 * (k % 5);
    f.y = -500 + 90 * k++;
  });
  alien->set("beam_cooldown_timer", 0.0001);
  o_combatant* beamed = nullptr;
  ASSERT_TRUE(game_run_until(
      [&] {
        with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
          if (f.beamed) beamed = &f;
        });
        return beamed != nullptr;
      },
      10));
  EXPECT_EQ(beamed->type, Value("knight"));
  input_inject_key_down(vk_space);
  game_frames(1);
  input_inject_key_up(vk_space);
  EXPECT_TRUE(game_run_until([] { return PAUSED == Value(true); }, 8));
  game_frames(1);
  // Mid-dash, the beam at full width.
  EXPECT_TRUE(beamed->beamed);
  EXPECT_NE(beamed->dash_target, Value(noone));
  const eff_tractor_beam* beam = TractorBeamOrder::live_beam();
  ASSERT_NE(beam, nullptr);
  EXPECT_FALSE(beam->despawning);
  EXPECT_EQ(beam->width(), 1);
  const fs::path dir = fs::temp_directory_path() / "skirmada_tractor_beam";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("alien_knights_beam.png"));
  file_set_save_area("");
  EXPECT_TRUE(fs::exists(dir / "alien_knights_beam.png"));
  drawing(false);
}

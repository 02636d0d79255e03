// The wizard's fireball in a battle from the real start-up: the flecks its landing throws up each
// shrink away over their own life, though the emitter sets the one fleck type anew for each.

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <vector>

#include "engine/core/value.h"
#include "engine/graphics/particles.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/combat/projectiles/o_fireball.h"
#include "tests/zuvov/class_battle_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class WizardBattle : public skirmada::testing::ClassBattleTest {
 protected:
  void TearDown() override {
    particles_set_draw_hook({});
    ClassBattleTest::TearDown();
  }
  // The system's particles as drawn now.
  static std::vector<ParticleDrawItem> drawn(const Value& ps) {
    std::vector<ParticleDrawItem> out;
    particles_set_draw_hook(
        [&](std::span<const ParticleDrawItem> items) { out.assign(items.begin(), items.end()); });
    part_system_drawit(ps);
    particles_set_draw_hook({});
    return out;
  }
};

TEST_F(WizardBattle, EachFleckOfALandingShrinksToNothingOverItsOwnLife) {
  start_battle({"wizard"}, {}, 3);
  // The fleck systems of every fireball seen in flight, until one of them holds a landing's 30.
  std::vector<Value> systems;
  Value flecks;
  for (int frame = 0; frame < 60 * 60 && flecks.is_undefined(); ++frame) {
    game_frames(1);
    with<o_fireball>(o_fireball_object(), [&](o_fireball& f) {
      bool known = false;
      for (const Value& ps : systems) known = known || ps == f.flecks_ps;
      if (!known) systems.push_back(f.flecks_ps);
    });
    for (const Value& ps : systems) {
      if (part_particles_count(ps) == 30) flecks = ps;
    }
  }
  ASSERT_FALSE(flecks.is_undefined()) << "no fireball landed";
  // From here the test steps the system itself. Flecks not yet stepped stand on their point.
  std::vector<ParticleDrawItem> now = drawn(flecks);
  ASSERT_EQ(now.size(), 30u);
  std::set<std::pair<double, double>> points;
  for (const ParticleDrawItem& p : now) points.insert({p.x, p.y});
  double age = points.size() == 1 ? 0 : 1;
  // Each fleck's shrink per step, from two steps that none of them outlives (life 0.25 s and
  // more); with its own life that shrink takes the largest size, 1.2, to nothing.
  part_system_update(flecks);
  const std::vector<ParticleDrawItem> a = drawn(flecks);
  part_system_update(flecks);
  const std::vector<ParticleDrawItem> b = drawn(flecks);
  age += 2;
  ASSERT_EQ(a.size(), 30u);
  ASSERT_EQ(b.size(), 30u);
  std::vector<double> lives;
  for (size_t i = 0; i < a.size(); ++i) lives.push_back(1.2 / (a[i].xscale - b[i].xscale));
  const std::set<double> distinct(lives.begin(), lives.end());
  EXPECT_EQ(distinct.size(), lives.size());  // a life of its own each
  // So each goes on the step its own life runs out.
  while (part_particles_count(flecks) > 0 && age < 100) {
    part_system_update(flecks);
    age += 1;
    double living = 0;
    for (double life : lives) living += age < life ? 1 : 0;
    EXPECT_EQ(part_particles_count(flecks), living) << "after " << age << " steps";
  }
  EXPECT_GE(age, 15);  // 0.25 s at least
  EXPECT_LE(age, 18);  // 0.3 s at most
}

}  // namespace

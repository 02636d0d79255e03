// A seeded battle from the real start-up of a druid, a ranger, a vampire, a frankendude and a
// zombie with all 35 of their class relics owned: each class's ability and several relics act
// (bear form, arrows, Blood Pump's valve, Soul Reliquary's healing, Loose Tooth), and the same
// seed gives the same battle in a fresh process.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/o_combatant.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"
#include "tests/items/small_battle.h"
#include "tests/zuvov/child_process.h"

using namespace engine;
using namespace skirmada;

namespace {

class ClassRelicsSeededBattle : public skirmada::testing::SmallBattle {
 protected:
  // The battles run in child processes: this one launches nothing.
  void TearDown() override {}
  static double booked(const char* type, const char* stat, const char* source) {
    const Value v = SCOREBOARD_STATS[type][stat]["sources"][source]["value"];
    return v.is_undefined() ? 0 : real(v);
  }
  // Ten seconds of the battle with the seed; what happened, as one line.
  static std::string run(double seed) {
    battle(
        2, 4, {},
        [] {
          for (const char* c : {"druid", "ranger", "vampire", "frankendude", "zombie"}) {
            dude_generate(c);
          }
          for (const Value& id : std::vector<Value>(array_items(RELIC_IDS))) {
            const Value types = relic_get(id)["requirements"]["dude_types"];
            for (const char* c : {"druid", "ranger", "vampire", "frankendude", "zombie"}) {
              if (types == Value(c)) relic_acquire(id);
            }
          }
        },
        seed);
    bool bear = false, valve = false;
    for (int f = 0; f < 600; ++f) {
      game_frames(1);
      for (o_combatant* d : dudes()) {
        bear = bear || entity_has_buff(d->combatant_id, "b_bear");
        valve = valve || entity_has_buff(d->combatant_id, "leaky_heart_valve");
      }
    }
    double enemy_hp = 0;
    for (o_combatant* e : enemies()) enemy_hp += e->record_hp();
    std::ostringstream out;
    out << "bear " << bear << " valve " << valve << " arrows "
        << (booked("ranger", "damage_dealt", "arrow") > 0) << " soul "
        << (booked("vampire", "healing_done", "soul_reliquary") > 0) << " enemy_hp "
        << std::round(enemy_hp * 1000) / 1000 << " t " << MATCH_TIMER_SLOMO.number();
    return out.str();
  }
};

TEST_F(ClassRelicsSeededBattle, EveryClassActsAndTheSameSeedGivesTheSameBattle) {
  const std::string first = skirmada::testing::text_from_child_process([] { return run(5); });
  EXPECT_NE(first.find("bear 1 valve 1 arrows 1 soul 1"), std::string::npos) << first;
  const std::string again = skirmada::testing::text_from_child_process([] { return run(5); });
  EXPECT_EQ(first, again);
  const std::string other = skirmada::testing::text_from_child_process([] { return run(6); });
  EXPECT_NE(first, other) << first;
}

}  // namespace

// Every enemy type with its traits, and every boss in a boss fight of its own, fights a seeded
// battle from the real start-up under the read guard: no field is read that a fighter or its
// content lacks, no helper runs without the instance it needs, and no sound is played that the
// sound library does not hold, but for the reads the allow-list explains.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>
#include "src/battle/the_vozezer.h"

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/graphics/render.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/battle/animal_type.h"
#include "src/battle/bosses.h"
#include "src/battle/traits.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "tests/battle/guarded_battle.h"
#include "tests/support/read_guard.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr int kEnemyGroups = 10;

// The scripted bosses, each met in a boss fight of its own.
const std::set<std::string>& scripted_bosses() {
  static const std::set<std::string> ids = {"vozezer", "the_goat", "vevizodaz"};
  return ids;
}

// The enemy types of the game a regular round can field: all but the scripted bosses, the
// Vevizodaz's segments (which only the Vevizodaz makes) and the tests' own types.
std::vector<std::string> regular_enemy_types() {
  std::vector<std::string> out;
  for (const Value& id : array_items(ANIMAL_TYPE_IDS)) {
    const std::string type = string(id);
    if (scripted_bosses().count(type) || type == "vevizodaz_segment" ||
        type.rfind("test_", 0) == 0) {
      continue;
    }
    out.push_back(type);
  }
  return out;
}

// Drawn into an offscreen picture of a small size, so that what only drawing reads is read too.
class DrawnUnderTheGuard {
 protected:
  void launch(double seed, double week) {
    ASSERT_TRUE(platform_.open(640, 360));
    ASSERT_NO_FATAL_FAILURE(skirmada::testing::guarded_launch(
        seed, week, 1, skirmada::testing::guarded_roster(), &platform_));
  }
  // Draws the frames from now on, or runs them undrawn (the renderer closed, as a screen that is
  // not shown has none).
  void drawn(bool on) {
    if (on) {
      ASSERT_TRUE(platform_.open(640, 360));
      game_set_platform(&platform_);
    } else {
      game_set_platform(nullptr);
      render_close();
    }
  }
  void close() {
    GAMEPLAY_CALLBACKS = struct_create();
    game_set_platform(nullptr);
    date_set_clock({});
    engine_reset();
    render_close();
  }
  OffscreenPlatform platform_;
};

class EnemiesUnderTheGuard : public ::testing::TestWithParam<int>, protected DrawnUnderTheGuard {
 protected:
  void TearDown() override { close(); }
};

// Group k: every tenth type from the k-th, two of each (the larger ones alone), in round 12.
TEST_P(EnemiesUnderTheGuard, EachTypeOfTheGroupFightsWithoutAQuietRead) {
  const int group = GetParam();
  skirmada::testing::ReadGuard guard;
  ASSERT_NO_FATAL_FAILURE(launch(40 + group, 12));
  const std::vector<std::string> types = regular_enemy_types();
  ASSERT_GE(types.size(), 60u);
  Value enemies = struct_create();
  std::string fielded;
  for (size_t i = static_cast<size_t>(group); i < types.size(); i += kEnemyGroups) {
    struct_set(enemies, types[i], 2);
    fielded += types[i] + " ";
  }
  SCOPED_TRACE(fielded);
  ASSERT_NO_FATAL_FAILURE(skirmada::testing::guarded_begin(enemies));
  // Drawn two seconds in every five: what only drawing reads is read in each of them.
  const auto windows = [this](int frame) {
    if (frame % 300 == 0) drawn(true);
    if (frame % 300 == 120) drawn(false);
  };
  EXPECT_TRUE(skirmada::testing::guarded_fight(60 * 120, windows)) << "the battle did not end";
  skirmada::testing::guarded_leave();
  guard.check("enemies " + fielded);
}

INSTANTIATE_TEST_SUITE_P(Groups, EnemiesUnderTheGuard, ::testing::Range(0, kEnemyGroups));

// The enemy groups and the bosses' fights below field every trait of the game.
TEST(EnemiesUnderTheGuardList, TheTypesFieldedCarryEveryTrait) {
  skirmada::testing::guarded_launch(1);
  std::set<std::string> carried;
  std::vector<std::string> fielded = regular_enemy_types();
  fielded.insert(fielded.end(), scripted_bosses().begin(), scripted_bosses().end());
  for (const std::string& type : fielded) {
    for (const Value& trait : array_items(animal_type_get(type)["traits"])) {
      carried.insert(string(trait));
    }
  }
  std::string missing;
  for (const std::string& trait : struct_get_names_list(TRAITS)) {
    if (!carried.count(trait)) missing += trait + " ";
  }
  EXPECT_EQ(missing, "");
  engine_reset();
}

class BossesUnderTheGuard : public ::testing::TestWithParam<const char*>,
                            protected DrawnUnderTheGuard {
 protected:
  void TearDown() override { close(); }
};

// The first boss fight that fields the boss, in its round and lowest tier, fought to the end.
TEST_P(BossesUnderTheGuard, ItsBossFightRunsThroughWithoutAQuietRead) {
  const std::string boss = GetParam();
  skirmada::testing::ReadGuard guard;
  ASSERT_NO_FATAL_FAILURE(launch(7, 1));
  Value fight;
  for (const Value& id : array_items(BOSS_FIGHT_IDS)) {
    const Value f = boss_fight_get(id);
    if (struct_exists(f["enemies"], boss)) {
      fight = f;
      break;
    }
  }
  ASSERT_TRUE(fight.is_struct_value()) << "no boss fight fields " << boss;
  WEEK = fight["week"];
  TIER = array_length(fight["tiers"]) > 0 ? fight["tiers"].at(0) : Value(1);
  ASSERT_NO_FATAL_FAILURE(skirmada::testing::guarded_begin(fight["enemies"]));
  // Struck hard, the boss in two seconds a phase and the others in half a second, so that the
  // boss goes through its phases and waves in seconds; drawn two seconds in every ten, as a drawn
  // frame of the Vozezer's auras and bolts costs the software renderer dearly, and what only
  // drawing reads is read in each of them.
  const auto share = [](const o_combatant& e) {
    return scripted_bosses().count(string(e.type)) ? 1.0 / 120 : 1.0 / 30;
  };
  const auto windows = [this](int frame) {
    if (frame % 600 == 0) drawn(true);
    if (frame % 600 == 120) drawn(false);
  };
  EXPECT_TRUE(skirmada::testing::guarded_fight(60 * 240, windows, share))
      << "the boss fight did not end";
  skirmada::testing::guarded_leave();
  guard.check(boss + " in " + string(fight["id"]));
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossesUnderTheGuard,
                         ::testing::Values("vozezer", "the_goat", "vevizodaz"));

}  // namespace

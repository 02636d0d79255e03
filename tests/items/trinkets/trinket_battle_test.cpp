// A bound trinket in a battle from the real start-up, headless: two dudes of a test type wield
// the Baseball Bat in a round 1 battle, and each strikes every 3 s of match time from its own
// start between 3.1 and 6.1 s, the same way for the same seed.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combatant_lookup.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "tests/battle/round_one_battle.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Match times of each wielder's strikes, in order, for a battle of the seed.
std::map<std::string, std::vector<double>> bat_strikes(double seed) {
  round_one_launch(seed);
  // The start-up's registry: the twelve base trinkets, in their order.
  const char* base[] = {"tr_medical_license", "tr_kinetic_shield", "tr_neckbrace",
                        "tr_bag_of_nuts",     "tr_wind_totem",     "tr_rocket_pants",
                        "tr_smart_medicine",  "tr_shovel",         "tr_friendship_bracelet",
                        "tr_therapy",         "tr_receipts",       "tr_crazy_straw"};
  EXPECT_GE(engine::array_length(TRINKET_IDS), 12u);
  for (int i = 0; i < 12 && i < static_cast<int>(engine::array_length(TRINKET_IDS)); ++i) {
    EXPECT_EQ(TRINKET_IDS.at(i), Value(base[i])) << i;
  }
  if (!dude_type_get("slugger").is_struct_value()) {
    engine::struct_remove(STAT_TEMPLATES, "slugger");
    engine::struct_new<DudeType>(Value("slugger"), Value("Slugger"),
                                 engine::struct_create({{"hpmax", 20}, {"dps", 0.02}}));
  }
  dude_generate("slugger");
  dude_generate("slugger");
  trinkets_clear();
  trinket_acquire("tr_kinetic_shield", "slugger");
  std::map<std::string, std::vector<double>> strikes;
  std::map<std::string, Value> last;
  engine::room_goto(room_battle());
  for (int frame = 0; frame < 60 * 40 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5);
       ++frame) {
    engine::game_frames(1);
    const Value ids = dude_type_get_dude_ids("slugger");
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(ids)); ++i) {
      const std::string id = engine::string(ids.at(i));
      const Value fighter = combatant_get_instance(ids.at(i));
      if (!engine::instance_exists(fighter)) continue;
      const Value stamp = engine::variable_instance_get(fighter, "baseball_bat_timestamp");
      if (last.count(id) && !(stamp == last[id])) strikes[id].push_back(engine::real(stamp));
      last[id] = stamp;
    }
  }
  // Leave the battle room as the round-end screens do: its room end and clean-up run.
  engine::room_goto(room_user_transition());
  engine::game_frames(1);
  trinkets_clear();
  return strikes;
}

class TrinketBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::date_set_clock({});
    engine::engine_reset();
  }
};

TEST_F(TrinketBattle, EachWielderStrikesEveryThreeSecondsOfMatchTime) {
  const auto strikes = bat_strikes(11);
  ASSERT_EQ(strikes.size(), 2u);
  for (const auto& [id, times] : strikes) {
    ASSERT_GE(times.size(), 2u) << id;
    EXPECT_GE(times[0], 3.1 - 1e-9) << id;
    EXPECT_LE(times[0], 6.1 + 1.0 / 60) << id;
    for (size_t i = 1; i < times.size(); ++i) {
      // Due once 3 s have passed: in the first frame at or after that moment.
      EXPECT_GE(times[i] - times[i - 1], 3 - 1e-9) << id << " " << i;
      EXPECT_LE(times[i] - times[i - 1], 3 + 1.5 / 60) << id << " " << i;
    }
  }
  EXPECT_EQ(bat_strikes(11), strikes);  // the same seed, the same battle
}

}  // namespace
}  // namespace skirmada::testing

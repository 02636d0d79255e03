// The fantasy family's relics: from the real start-up, the eight family relics after the class
// sets, Heart Boxers not before round 6; on a still battlefield, the Mana Collector's grants, the
// Jazz Flute's single stack, the Emergency Ring's save, the Snapback Sneakers' return, and the
// particles of the sneakers' trail and of the Spirit Bomb's ring.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/graphics/particles.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/graphics/o_ql_particle_master.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_sets.h"
#include "src/items/relics/snapback_sneakers_particles.h"
#include "src/text/loctext.h"
#include "src/zuvov/lich.h"
#include "tests/graphics/tracked_particles.h"
#include "tests/zuvov/class_battle_fixture.h"
#include "tests/zuvov/started_game.h"
#include "tests/zuvov/undead_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

const std::vector<std::string> kFamily = {
    "r_mana_collector", "r_ring_of_shielding", "r_sequined_vest",     "r_jazz_flute",
    "r_false_face",     "r_emergency_ring",    "r_snapback_sneakers", "r_heart_boxers"};

const std::vector<std::string> kWizardSet = {
    "r_spell_book",       "r_ember_staff",       "r_enchanted_girdle", "r_lava_pendant",
    "r_two_sided_scroll", "r_everburning_torch", "r_arcane_monocle"};
const std::vector<std::string> kClericSet = {
    "r_holy_symbol",    "r_holy_water",       "r_divining_rod",  "r_thoughts_and_prayers",
    "r_clerical_error", "r_protective_cloak", "r_incense_holder"};

class FantasyRelicsStarted : public skirmada::testing::StartedGameTest {};

TEST_F(FantasyRelicsStarted,
       TheClassSetsThenTheFamilyRelicsFollowTheUndeadAndHeartBoxersWaitsForRoundSix) {
  std::vector<std::string> ids;
  for (const Value& id : array_items(RELIC_IDS)) ids.push_back(engine::string(id));
  const auto first = std::find(ids.begin(), ids.end(), kFamily.front());
  ASSERT_NE(first, ids.end());
  ASSERT_GE(ids.end() - first, static_cast<long>(kFamily.size()));
  EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(kFamily.size())), kFamily);
  EXPECT_EQ(*(first - 1), "r_incense_holder");  // the cleric's set, the last class set
  // The wizard's set opens the fantasy family right after the undead family's last relic.
  const auto memento = std::find(ids.begin(), ids.end(), "r_memento_mori");
  ASSERT_LT(memento + 7, ids.end());
  EXPECT_EQ(std::vector<std::string>(memento + 1, memento + 8), kWizardSet);
  const std::vector<std::string> cleric_set(first - 7, first);
  EXPECT_EQ(cleric_set, kClericSet);
  for (const std::string& id : kWizardSet) {
    EXPECT_EQ(relic_get(Value(id))["requirements"]["dude_types"], Value("wizard")) << id;
  }
  for (const std::string& id : kClericSet) {
    EXPECT_EQ(relic_get(Value(id))["requirements"]["dude_types"], Value("cleric")) << id;
    EXPECT_EQ(relic_get(Value(id))["glossary"].at(0), Value("cleric")) << id;
  }
  EXPECT_EQ(relic_get("r_enchanted_girdle")["glossary"].at(0), Value("gt_fatal_damage"));
  // Holy Water has no tuning values: the pulse only asks whether it is owned.
  EXPECT_EQ(struct_names_count(relic_get_variables("r_holy_water")), 0);
  // The keyword placeholders are filled, the variable ones kept.
  const std::string book = engine::string(loctext("relic_r_spell_book_desc"));
  EXPECT_NE(book.find("{variables|distance}"), std::string::npos) << book;
  EXPECT_EQ(book.find("{0}"), std::string::npos) << book;
  EXPECT_NE(book.find("Fireball"), std::string::npos) << book;
  const Value boxers = relic_get("r_heart_boxers")["requirements"];
  EXPECT_EQ(boxers["week"], Value(6));
  EXPECT_EQ(boxers["dude_tags"], Value("fantasy"));
  EXPECT_EQ(relic_get_variables("r_jazz_flute")["buff_struct"]["stats"]["crit_chance"], Value(0.1));
}

class FantasyRelics : public skirmada::testing::UndeadTest {
 protected:
  void SetUp() override {
    UndeadTest::SetUp();
    init_fantasy_relics();
  }
  static Value hook(const char* relic, const char* name) {
    return relic_get(relic)["effects"][name];
  }
  static double particles() { return skirmada::testing::tracked_particle_count(); }
};

TEST_F(FantasyRelics, TheManaCollectorGrantsOnTheFirstFrameItsIntervalHasPassed) {
  o_combatant& d = fighter("basic");
  hook("r_mana_collector", "on_setup_dude")(d.id.value());
  variable_instance_set(d.id.value(), "mana_collector_timestamp", 0.5);
  const auto grants = [&] { return stacks(d, "r_mana_collector") > 0; };
  struct Step {
    double clock;
    bool granted;
  };
  // Granted at 2.5, then not before 4.5: the timestamp takes the grant frame's clock.
  for (const Step s : {Step{2.49, false}, Step{2.5, true}, Step{4.49, false}, Step{4.5, true}}) {
    SCOPED_TRACE(s.clock);
    buffs_clear();
    MATCH_TIMER_SLOMO = s.clock;
    hook("r_mana_collector", "on_step_dude")(d.id.value());
    EXPECT_EQ(grants(), s.granted);
  }
}

TEST_F(FantasyRelics, TheJazzFluteHoldsOneStackAndTheEmergencyRingSavesTheFallen) {
  o_combatant& d = fighter("basic");
  const Value evade = struct_create({{"target", d.id.value()}, {"direct_attack", true}});
  hook("r_jazz_flute", "on_evade_dude")(evade);
  hook("r_jazz_flute", "on_evade_dude")(evade);
  EXPECT_EQ(stacks(d, "r_jazz_flute"), 1);
  tune("r_emergency_ring", "survival_chance", 1);
  set_hp(d, 0);
  hook("r_emergency_ring", "on_dude_killed")(struct_create({{"target", d.id.value()}}));
  EXPECT_NEAR(hp(d), 1, 1e-9);
  EXPECT_TRUE(d.alive);
  EXPECT_EQ(stacks(d, "r_emergency_ring"), 1);
  // A temporary dude is not saved.
  o_combatant& t = fighter("basic", 300);
  t.temporary = true;
  set_hp(t, 0);
  hook("r_emergency_ring", "on_dude_killed")(struct_create({{"target", t.id.value()}}));
  EXPECT_EQ(hp(t), 0);
}

TEST_F(FantasyRelics, TheSneakersSendALandedDudeBackToWhereHeWasThrownFrom) {
  tune("r_snapback_sneakers", "teleport_chance", 1);
  o_combatant& d = fighter("basic", 100, 200);
  hook("r_snapback_sneakers", "on_thrown_end_dude")(d.id.value());  // no throw recorded
  EXPECT_EQ(d.x, 100);
  hook("r_snapback_sneakers", "on_thrown_dude")(d.id.value());
  d.x = 700;
  d.y = 260;
  d.z = 30;
  d.stun_timer = 2;
  const double before = particles();
  hook("r_snapback_sneakers", "on_thrown_end_dude")(d.id.value());
  EXPECT_EQ(d.x, 100);
  EXPECT_EQ(d.y, 200);
  EXPECT_EQ(d.z, 0);
  EXPECT_EQ(d.stun_timer, 0);
  EXPECT_GT(particles(), before);
}

class FantasyRelicsInBattle : public skirmada::testing::ClassBattleTest {};

// A dude thrown in a real battle lands back where he was thrown from and stays there: the throw's
// slide along the ground ends with the stun.
TEST_F(FantasyRelicsInBattle, TheSneakersPutAThrownDudeBackWhereHeStoodAndHeStaysThere) {
  start_battle({"wizard", "cleric"}, {"r_snapback_sneakers"}, 19);
  struct_set(relic_get_variables("r_snapback_sneakers"), "teleport_chance", 1);
  o_combatant& w = fighter("wizard");
  const double ox = w.x, oy = w.y;
  w.get_thrown(0);
  ASSERT_TRUE(real_gt(w.knock_speed, 0));
  ASSERT_TRUE(game_run_until([&] { return real_le(w.stun_timer, 0); }, 600));
  EXPECT_EQ(w.z, 0);
  EXPECT_EQ(w.knock_speed, 0);
  game_frames(20);
  // Only his own steps have moved him since (a frame's walk), far less than the throw's slide.
  EXPECT_LT(point_distance(ox, oy, w.x, w.y), 40);
}

TEST_F(FantasyRelics, TheTrailLaysAParticleEveryFortyUnitsWithOneAtEachEnd) {
  struct Case {
    double distance, count;
  };
  for (const Case c : {Case{100, 4}, Case{40, 2}, Case{41, 3}, Case{0, 1}}) {
    SCOPED_TRACE(c.distance);
    const double before = particles();
    eff_snapback_sneakers_spawn_particles(0, 0, c.distance, 0);
    EXPECT_EQ(particles() - before, c.count);
  }
  SPD = 0;
  const double before = particles();
  eff_snapback_sneakers_spawn_particles(0, 0, 100, 0);
  eff_spawn_spirit_bomb_particles(0, 0, 50, 60);
  EXPECT_EQ(particles(), before);
  SPD = 1;
  eff_spawn_spirit_bomb_particles(0, 0, 50, 60);
  const double ring = particles() - before;
  EXPECT_GE(ring, 20);  // steps of 6 to 18 degrees round the ring
  EXPECT_LE(ring, 60);
}

}  // namespace

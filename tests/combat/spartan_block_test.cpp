// Spartans blocking for the dudes around them: the guards, who is a candidate, the order and the
// halving chances of the rolls, the cached candidate list, and the spartan relics' rewards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/blocking.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/temporary_hp.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/warrior_zuvov.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class SpartanBlock : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    SCOREBOARD_STATS = struct_create();
    ENTITY_BUFFS = struct_create();
    DUDE_IDS_BY_TYPE = struct_create();
    RELICS_OWNED = struct_create();
    RELIC_VARIABLES = struct_create();
    SPARTAN_BLOCK_CHANCE = 1;
    SPARTAN_BLOCK_RADIUS = 300;
    MATCH_TIMER_SLOMO = 0;
    dude_type("brawler", struct_create({{"hpmax", 10}}));
    enemy_type("beast", struct_create({{"hpmax", 10}}));
    dude = &fighter("brawler", 0);
    enemy = &spawn_enemy("beast", 2000, 0);
    subscribe("on_block_spartan", function_value([this](const Value&, Args a) {
                blockers.push_back(arg(a, 0));
                return Value();
              }));
  }
  void TearDown() override {
    RELICS_OWNED = struct_create();
    RELIC_VARIABLES = struct_create();
    DUDE_IDS_BY_TYPE = struct_create();
    CombatTest::TearDown();
  }
  // A dude whose edge is `x` away from the hit dude's centre line (radius 0 for exact gaps).
  o_combatant& fighter(const std::string& type, double x) {
    // A spartan's own set-up works the chance out from his ability: these tests set it.
    const Value chance = SPARTAN_BLOCK_CHANCE;
    o_combatant& f = spawn_dude(type, x, 0);
    SPARTAN_BLOCK_CHANCE = chance;
    f.radius = 0;
    return f;
  }
  bool attempt(o_combatant& target) {
    return spartans_attempt_block(target, enemy->id.value(), 50);
  }
  // Fresh list at the next attempt.
  void later() { MATCH_TIMER_SLOMO = MATCH_TIMER_SLOMO + 1; }

  o_combatant* dude = nullptr;
  o_combatant* enemy = nullptr;
  std::vector<Value> blockers;
};

TEST_F(SpartanBlock, TheGuardsAnswerFalse) {
  EXPECT_FALSE(attempt(*dude));  // no spartan in this run
  o_combatant& spartan = fighter("spartan", 100);
  EXPECT_FALSE(spartans_attempt_block(*enemy, dude->id.value(), 50));   // an enemy is hit
  EXPECT_FALSE(spartans_attempt_block(*dude, spartan.id.value(), 50));  // from his own side
  EXPECT_FALSE(spartans_attempt_block(*dude, Value(123456789), 50));    // no attacker
  EXPECT_FALSE(attempt(spartan));  // the only spartan never blocks for himself
  EXPECT_TRUE(blockers.empty());
  later();
  EXPECT_TRUE(attempt(*dude));
  EXPECT_EQ(blockers, std::vector<Value>{spartan.id.value()});
}

TEST_F(SpartanBlock, WhoIsACandidate) {
  struct Case {
    const char* what;
    double gap;
    bool knocked_out_before, down, in_battle;
    bool blocks;
  };
  const Case cases[] = {
      {"in range", 299.9, false, false, true, true},
      {"a gap of exactly the radius is out", 300, false, false, true, false},
      {"knocked out in an earlier round", 100, true, false, true, false},
      {"down in this battle", 100, false, true, true, false},
      {"not in this battle", 100, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DUDE_IDS_BY_TYPE = struct_create();
    blockers.clear();
    o_combatant& spartan = fighter("spartan", c.gap);
    if (c.knocked_out_before) dude_get(spartan.combatant_id).set("knockout_rounds", 1);
    if (c.down) combatant_hp_set(spartan.combatant_struct, 0);
    if (!c.in_battle) instance_destroy(spartan.id.value());
    later();
    EXPECT_EQ(attempt(*dude), c.blocks);
    EXPECT_EQ(blockers.size(), c.blocks ? 1u : 0u);
    if (c.in_battle) instance_destroy(spartan.id.value());
  }
}

TEST_F(SpartanBlock, TheLastFoundRollsFirstAndFailedRollsHalveTheChance) {
  o_combatant& first = fighter("spartan", 100);
  o_combatant& second = fighter("spartan", -100);
  // At a chance of 1 the spartan found last blocks every time and credits his own row.
  EXPECT_TRUE(attempt(*dude));
  EXPECT_EQ(blockers, std::vector<Value>{second.id.value()});
  EXPECT_DOUBLE_EQ(scoreboard_stat_get("spartan", "damage_prevented"), 50);
  EXPECT_DOUBLE_EQ(scoreboard_stat_get("brawler", "damage_prevented"), 0);

  // Three spartans at 0.2: rolls at 0.2, 0.1, 0.05, some spartan blocks 31.6 % of the time.
  fighter("spartan", 150);
  SPARTAN_BLOCK_CHANCE = 0.2;
  const int n = 4000;
  int blocked = 0;
  for (int i = 0; i < n; ++i) {
    later();
    if (attempt(*dude)) ++blocked;
  }
  EXPECT_NEAR(blocked / double(n), 0.316, 0.03);

  // A stunned spartan is passed over without halving the next one's chance (0.6, not 0.3).
  instance_destroy(first.id.value());
  second.stun_timer = 0;
  o_combatant& stunned = fighter("spartan", 50);
  stunned.stun_timer = 1;
  SPARTAN_BLOCK_CHANCE = 0.6;
  blocked = 0;
  blockers.clear();
  for (int i = 0; i < n; ++i) {
    later();
    if (attempt(*dude)) ++blocked;
  }
  EXPECT_NEAR(blocked / double(n), 0.6 + 0.4 * 0.3, 0.03);
  for (const Value& b : blockers) EXPECT_NE(b, stunned.id.value());
}

TEST_F(SpartanBlock, TheCandidateListIsKeptForAQuarterSecond) {
  o_combatant& spartan = fighter("spartan", 100);
  EXPECT_TRUE(attempt(*dude));  // the first attempt of a battle always looks
  spartan.x = 5000;             // walks away
  MATCH_TIMER_SLOMO = 0.1;
  EXPECT_TRUE(attempt(*dude));  // still on the list
  MATCH_TIMER_SLOMO = 0.25;
  EXPECT_FALSE(attempt(*dude));
  spartan.x = 100;  // comes back
  MATCH_TIMER_SLOMO = 0.4;
  EXPECT_FALSE(attempt(*dude));  // not yet looked for
  // A spartan that went down leaves the list at once.
  MATCH_TIMER_SLOMO = 0.6;
  EXPECT_TRUE(attempt(*dude));
  combatant_hp_set(spartan.combatant_struct, 0);
  MATCH_TIMER_SLOMO = 0.65;
  EXPECT_FALSE(attempt(*dude));
  EXPECT_EQ(ds_list_size(dynamic_cast<o_dude*>(dude)->spartans_in_range), 0);
}

TEST_F(SpartanBlock, TheSpartanRelicsRewardOnlySpartanBlocks) {
  o_combatant& spartan = fighter("spartan", 100);
  o_combatant& other = fighter("spartan", -100);
  for (const char* id : {"r_aspis", "leather_bracer", "unit_tattoo"})
    struct_set(RELICS_OWNED, id, true);
  struct_set(RELIC_VARIABLES, "r_aspis", struct_create({{"block_chance", 0.1}}));
  struct_set(RELIC_VARIABLES, "leather_bracer",
             struct_create(
                 {{"buff_struct", struct_create({{"id", "leather_bracer"},
                                                 {"stack_max", 3},
                                                 {"duration", 2},
                                                 {"stats", struct_create({{"crit", 0.05}})}})}}));
  struct_set(RELIC_VARIABLES, "unit_tattoo",
             struct_create({{"chance", 1}, {"temp_health", 0.1}, {"duration", 3}}));
  EXPECT_TRUE(attempt(*dude));
  EXPECT_TRUE(entity_has_buff(dude->combatant_id, "leather_bracer"));
  EXPECT_DOUBLE_EQ(combatant_get_temp_hp_value(dude->combatant_id),
                   0.1 * spartan.stats["hpmax"].number());
  EXPECT_FALSE(entity_has_buff(spartan.combatant_id, "leather_bracer"));

  // The Aspis raises the chance only when the protected dude is a spartan himself.
  SPARTAN_BLOCK_CHANCE = 0.2;
  const int n = 4000;
  int blocked = 0;
  for (int i = 0; i < n; ++i) {
    later();
    if (attempt(spartan)) ++blocked;  // only `other` can block for him
  }
  EXPECT_NEAR(blocked / double(n), 0.3, 0.03);
  blocked = 0;
  instance_destroy(other.id.value());
  for (int i = 0; i < n; ++i) {
    later();
    if (attempt(*dude)) ++blocked;
  }
  EXPECT_NEAR(blocked / double(n), 0.2, 0.03);
}

// Through a real hit: a spartan's block ends it with code 2 and no damage; his own hook is not
// the protected dude's.
TEST_F(SpartanBlock, AHitBlockedByASpartanDealsNothing) {
  fighter("spartan", 100);
  int protected_hook = 0;
  dude->on_block = function_value([&](const Value&, Args) {
    ++protected_hook;
    return Value();
  });
  const double before = dude->record_hp();
  EXPECT_DOUBLE_EQ(
      take_damage(dude->id.value(), enemy->id.value(), 100, false, Value(), true).number(), 2);
  EXPECT_DOUBLE_EQ(dude->record_hp(), before);
  EXPECT_EQ(protected_hook, 0);
  EXPECT_EQ(blockers.size(), 1u);
}

}  // namespace

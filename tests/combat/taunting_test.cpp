// Taunts: the order of candidates in range (nearest or farthest first, locked ones last or left
// out), the count of tries, resistance, the announcements and marks, and the lock itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/taunting.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Every test starts with a fresh taunter at the origin and an empty struct of taunt effects, so
// the marks can be counted exactly. Foes have no radius and no resistance, so |x| alone decides
// who is in range and in what order.
class Taunting : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    INSTANCE_TAUNT_EFFECTS = struct_create();
    dude_type("brawler", struct_create({{"hpmax", 10}}));
    enemy_type("beast", struct_create({{"hpmax", 10}}));
    taunter = &spawn_dude("brawler", 0, 0);
    taunter->radius = 0;
  }
  o_combatant& foe(double x) {
    o_combatant& f = spawn_enemy("beast", x, 0);
    f.x = x;
    f.y = 0;
    f.radius = 0;
    f.taunt_resistance_realtime = 0;
    return f;
  }
  // Runs the area taunt as the taunter and returns the ids in the order of the result array, so a
  // test can check who was taunted and in which order. The last two arguments stay undefined
  // unless given, which leaves the query its defaults.
  std::vector<double> taunt_in_range(const Value& range, const Value& max,
                                     const Value& farthest = undefined,
                                     const Value& skip = undefined) {
    Value r;
    with(taunter->id.value(), [&] { r = taunt_enemies_in_range(range, max, 2, farthest, skip); });
    std::vector<double> ids;
    for (double i = 0; i < array_length(r); ++i) ids.push_back(array_get(r, i).number());
    return ids;
  }
  static double id(const o_combatant& f) { return f.id.value().number(); }

  o_combatant* taunter = nullptr;
};

TEST_F(Taunting, NearestOrFarthestFirstWithinTheTriesAllowed) {
  o_combatant &a = foe(5), &b = foe(1), &c = foe(3);
  foe(500);  // out of range
  // The foes stand at 5, 1 and 3, so two tries reach those at 1 and 3.
  EXPECT_EQ(taunt_in_range(10, 2), (std::vector<double>{id(b), id(c)}));
  // A successful taunt locks its foe, and locked foes sort behind free ones, so the locks are
  // cleared before the next order is checked.
  for (o_combatant* f : {&a, &b, &c}) f->fixed_target_reset();
  EXPECT_EQ(taunt_in_range(10, 2, true), (std::vector<double>{id(a), id(c)}));
  for (o_combatant* f : {&a, &b, &c}) f->fixed_target_reset();
  // Three foes are in range, but only the whole part of 2.7 counts, which gives two tries.
  EXPECT_EQ(taunt_in_range(10, 2.7).size(), 2u);
  EXPECT_TRUE(taunt_in_range(10, 0).empty());
  // The call with no tries changed nothing, so this lock is from the call before it.
  EXPECT_EQ(b.fixed_target, taunter->id.value());
}

TEST_F(Taunting, LockedFightersComeLastOrAreLeftOut) {
  o_combatant& locked = foe(1);
  o_combatant& free = foe(200);
  o_combatant& other = foe(-300);
  locked.fixed_target_set(other.id.value(), 5);  // a live lock
  // The locked foe is nearest, at 1, yet the single try goes to the free one at 200.
  EXPECT_EQ(taunt_in_range(1000, 1), (std::vector<double>{id(free)}));
  free.fixed_target_reset();
  // Farthest first puts the foe at 300 ahead of the one at 200; the locked one still waits behind
  // both.
  EXPECT_EQ(taunt_in_range(1000, 1, true), (std::vector<double>{id(other)}));
  other.fixed_target_reset();
  free.fixed_target_reset();
  // The fourth option drops foes with a live lock altogether: there are three tries, but only two
  // results.
  EXPECT_EQ(taunt_in_range(1000, 3, undefined, true), (std::vector<double>{id(free), id(other)}));
  // A stale lock only sends the fighter to the back.
  for (o_combatant* f : {&free, &other}) f->fixed_target_reset();
  // This id belongs to no instance. Even with locked foes left out, such a foe remains a
  // candidate, but it comes last although it is the nearest.
  locked.fixed_target = 987654321;
  EXPECT_EQ(taunt_in_range(1000, 3, undefined, true),
            (std::vector<double>{id(free), id(other), id(locked)}));
}

TEST_F(Taunting, ResistanceAnnouncementsMarksAndTheLock) {
  o_combatant& f = foe(10);
  f.taunt_resistance_realtime = 1;
  listen("on_taunt_brawler");
  listen("on_taunt_dude");
  listen("on_taunt_beast");
  // At resistance 1 the taunt fails and leaves no trace, neither an event nor a lock.
  EXPECT_FALSE(taunt_enemy(taunter->id.value(), f.id.value(), 3));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(f.fixed_target, Value(noone));
  f.taunt_resistance_realtime = 0;
  EXPECT_TRUE(taunt_enemy(taunter->id.value(), f.id.value(), 3));
  // A dude's taunt is announced by type first and then for dudes in general. The beast's event is
  // listened for too, and its absence shows that the target is not announced.
  EXPECT_EQ(events, (std::vector<std::string>{"on_taunt_brawler", "on_taunt_dude"}));
  EXPECT_EQ(f.fixed_target, taunter->id.value());
  EXPECT_DOUBLE_EQ(f.fixed_target_timer, 3);
  EXPECT_EQ(struct_names_count(INSTANCE_TAUNT_EFFECTS), 2);  // both fighters marked
  // New records go to the end of the list, so the last entry is the one from this taunt.
  const Value info = ds_list_find_value(TAUNT_INFO_TO_POOL, ds_list_size(TAUNT_INFO_TO_POOL) - 1);
  EXPECT_EQ(info["taunter"], taunter->id.value());
  EXPECT_EQ(info["taunted"], f.id.value());
  // An enemy taunter is announced by its type only; the lock moves to it.
  o_combatant& dude = spawn_dude("brawler", 50, 0);
  events.clear();
  EXPECT_TRUE(taunt_enemy(f.id.value(), dude.id.value(), 1));
  EXPECT_EQ(events, (std::vector<std::string>{"on_taunt_beast"}));
  // A taunter that is gone: no record, no announcement, but the lock is set.
  events.clear();
  EXPECT_TRUE(taunt_enemy(Value(987654321), f.id.value(), 4));
  EXPECT_TRUE(events.empty());
  // The lock takes the taunter's id without needing a live instance, which is how a stale lock can
  // arise. A missing target, below, makes the taunt fail instead.
  EXPECT_EQ(f.fixed_target, Value(987654321));
  EXPECT_FALSE(taunt_enemy(taunter->id.value(), Value(987654321), 4));
}

TEST_F(Taunting, TheSpeedBuffDefinition) {
  EXPECT_EQ(TAUNT_SPEED_BUFF["id"], Value("taunt_speed"));
  EXPECT_EQ(TAUNT_SPEED_BUFF["stack_max"], Value(1));
  EXPECT_EQ(TAUNT_SPEED_BUFF["duration"], Value(1));
  EXPECT_EQ(TAUNT_SPEED_BUFF["stats"]["speed"], Value(1));
}

}  // namespace

/*
 * Hit points live in a record as an amount and as a fraction of the maximum, and these tests check
 * that the functions changing them keep the two in step and mark the record's type in
 * COMBATANT_TYPE_HP_CHANGED. The table test gives each row a live fighter, to see when its alive
 * state is recomputed. The other tests use bare records. The flag struct is a shared global, so it
 * is replaced with an empty one before a change whose flags are counted.
 */
#include "src/combat/combatant_hp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "src/combat/combat_healthbars.h"
#include "src/combat/combatant.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class HitPoints : public skirmada::testing::CombatTest {};

// One row: the fields to start from, the call to make on the record, and what must be found
// afterwards.
struct HpCase {
  const char* what;
  double percent_before;
  double hp_before;  // the stored hp, which may disagree with the fraction
  std::function<void(const Value&)> change;
  double hp_after, percent_after;
  bool flagged, refreshed;
};

// hpmax 100. "refreshed": the fighter's alive state was recomputed (the test sets `alive` to
// the opposite of what a refresh would give, so a refresh shows as a change).
TEST_F(HitPoints, ChangesKeepTheFieldsConsistentAndNotifyOnlyRealChanges) {
  // Rows whose two fields disagree show which one counts. At fraction 1 with 70 stored, healing by
  // 50 gives 100 without a flag, because the fraction was full already. A change of 0 does not
  // repair the pair: 80 stays beside 0.5.
  const HpCase cases[] = {
      {"damage within the bar", 0.5, 50, [](const Value& r) { combatant_hp_change(r, -20); }, 30,
       0.3, true, false},
      {"damage to 0", 0.5, 50, [](const Value& r) { combatant_hp_change(r, -80); }, 0, 0, true,
       true},
      {"healing away from 0", 0, 0, [](const Value& r) { combatant_hp_change(r, 1); }, 1, 0.01,
       true, true},
      {"damage at 0", 0, 0, [](const Value& r) { combatant_hp_change(r, -5); }, 0, 0, false, false},
      {"overhealing at full health", 1, 70, [](const Value& r) { combatant_hp_change(r, 50); }, 100,
       1, false, false},
      {"a change of 0", 0.5, 80, [](const Value& r) { combatant_hp_change(r, 0); }, 80, 0.5, false,
       false},
      {"a change below the tolerance", 0.5, 50,
       [](const Value& r) { combatant_hp_change(r, 0.000005); }, 50, 0.5, false, false},
      {"set to the stored hp", 0.6, 60, [](const Value& r) { combatant_hp_set(r, 60); }, 60, 0.6,
       false, false},
      {"set above the maximum", 0.6, 60, [](const Value& r) { combatant_hp_set(r, 150); }, 100, 1,
       true, false},
      {"set below 0", 0.6, 60, [](const Value& r) { combatant_hp_set(r, -3); }, 0, 0, true, true},
      {"set to full", 0.3, 30, [](const Value& r) { combatant_hp_set_percent(r, 1); }, 100, 1, true,
       false},
      {"set a quarter", 0.5, 50, [](const Value& r) { combatant_hp_set_percent(r, 0.25); }, 25,
       0.25, true, false},
      {"change by a fraction", 0.5, 50,
       [](const Value& r) { combatant_hp_change_by_percent(r, -0.5); }, 0, 0, true, true},
  };
  dude_type("brawler");
  for (const HpCase& c : cases) {
    SCOPED_TRACE(c.what);
    o_combatant& f = spawn_dude("brawler", -100, 0);
    const Value record = f.combatant_struct;
    // Both fields are written directly, past the functions under test, because some rows need a
    // pair that those functions would not leave behind.
    record.set("hp_percent", c.percent_before);
    record.set("hp", c.hp_before);
    // Emptied after the set-up, so that a flag found later comes from the change itself.
    COMBATANT_TYPE_HP_CHANGED = struct_create();
    // For "damage to 0" this is false, so alive is set to true and only a refresh can bring it to
    // false. For "damage within the bar" alive is set to false and must stay so, as no refresh is
    // due.
    const bool would_be_alive = c.hp_after > 0.00001;
    f.alive = !would_be_alive;
    c.change(record);
    EXPECT_EQ(record["hp"], Value(c.hp_after));
    EXPECT_EQ(record["hp_percent"], Value(c.percent_after));
    EXPECT_EQ(struct_exists(COMBATANT_TYPE_HP_CHANGED, "brawler"), c.flagged);
    EXPECT_EQ(f.alive == would_be_alive, c.refreshed);
    instance_destroy(f.id.value());
  }
}

TEST_F(HitPoints, ARecordWithoutFighterChangesOnlyItsFieldsAndTheFlag) {
  // A quarter of 80 is 20, and taking 20 away then lands exactly on 0.
  dude_type("brawler", struct_create({{"hpmax", 0.8}}));  // hpmax 80
  const Value record = Value(struct_new<Dude>(Value("brawler")));
  combatant_hp_set_percent(record, 0.25);
  EXPECT_EQ(record["hp"], Value(20));
  EXPECT_TRUE(struct_exists(COMBATANT_TYPE_HP_CHANGED, "brawler"));
  combatant_hp_change(record, -20);
  EXPECT_EQ(record["hp_percent"], Value(0));
  // -4 marks a record that has no fighter, and the changes must leave it so.
  EXPECT_EQ(record["instance"], Value(-4));
}

// The flag is written under each type's own name, whatever types came before it: records of two
// types hit in turn, and one whose type text is a separate string of the same text.
TEST_F(HitPoints, EachHitFlagsTheTypeOfItsOwnRecord) {
  dude_type("brawler");
  dude_type("archer");
  const Value records[] = {Value(struct_new<Dude>(Value("brawler"))),
                           Value(struct_new<Dude>(Value("archer"))),
                           Value(struct_new<Dude>(Value(std::string("brawl") + "er")))};
  // In each pair the first name must be flagged and the second must not.
  const char* const flagged[][2] = {{"brawler", "archer"}, {"archer", "brawler"}};
  for (int round = 0; round < 3; ++round) {
    for (int i : {0, 1, 2, 1}) {
      COMBATANT_TYPE_HP_CHANGED = struct_create();
      // The value has to differ from the stored hp, or no flag would be written. Record 1 is
      // visited twice in a round with the same target, which works because the -1 below moved it
      // away: in round 0 it goes 2, 1, 2, 1.
      combatant_hp_set(records[i], round * 10 + i + 1);
      // Records 0 and 2 are both brawlers, so only index 1 picks the archer pair.
      const auto* names = flagged[i == 1 ? 1 : 0];
      EXPECT_TRUE(struct_exists(COMBATANT_TYPE_HP_CHANGED, names[0])) << round << " " << i;
      EXPECT_FALSE(struct_exists(COMBATANT_TYPE_HP_CHANGED, names[1])) << round << " " << i;
      EXPECT_EQ(struct_names_count(COMBATANT_TYPE_HP_CHANGED), 1);
      // Marked again within the same frame, the flag stays the only field.
      combatant_hp_change(records[i], -1);
      EXPECT_EQ(struct_names_count(COMBATANT_TYPE_HP_CHANGED), 1);
    }
  }
}

}  // namespace

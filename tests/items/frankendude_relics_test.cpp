// The frankendude's seven relics, from the real start-up: registration order and requirements;
// Organ Donor List's donor (most hit points above 30 %, per-donor cooldown, never for a summon);
// Jaw Implant's victim (summon, then regular dude, then the class dude of the lowest maximum)
// and cooldown; Copper Bolts' stacks on direct hits; Organ Bucket's global stacks following the
// unconscious count; the stat relics; and a seeded battle in which the pump hands out Leaky
// Heart Valve.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/items/relics.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/items/small_battle.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::tune;

namespace {

// Puts frankendudes with chosen relics into a small real battle and checks what each relic does to
// hit points, buffs, stat templates and the scoreboard. Relics are driven in two ways: by real
// events such as hit and knock_out, or by fetching a relic's effect with hook and calling it with
// a hand-made DamageInfo. Cooldowns are tested by setting the global MATCH_TIMER_SLOMO forward
// from a stored start time instead of waiting. Saves are read back through booked, from the totals
// in SCOREBOARD_STATS.
class FrankendudeRelicsBattle : public skirmada::testing::SmallBattle {
 protected:
  // The frankendudes come on top of the dudes asked for, and more runs after them in the same
  // setup step, which makes it the place for extra dudes and for tuning relics.
  static void with_franks(int dudes, int franks, std::initializer_list<const char*> relics,
                          const std::function<void()>& more = {}) {
    battle(dudes, 3, relics, [&] {
      for (int i = 0; i < franks; ++i) dude_generate("frankendude");
      // An empty std::function tests false, so the default argument means no extra setup.
      if (more) more();
    });
  }
  // Keeps the order of dudes(), so an index such as franks[1] means the same fighter throughout a
  // test.
  static std::vector<o_combatant*> of_type(const char* type) {
    std::vector<o_combatant*> out;
    for (o_combatant* f : dudes()) {
      if (f->type == Value(type)) out.push_back(f);
    }
    return out;
  }
  // Returns the effect itself as a callable value, so a test can fire it at a chosen moment with
  // its own record.
  static Value hook(const char* relic, const char* name) {
    return relic_get(relic)["effects"][name];
  }
  // Describes a killing blow by the first enemy without dealing damage, so the caller has to bring
  // the target to 0 hit points first.
  static Value fatal(const o_combatant& target) {
    const Value info = struct_new<DamageInfo>();
    struct_set(info, "target", target.id.value());
    struct_set(info, "source", enemies().front()->id.value());
    struct_set(info, "killing_blow", true);
    return info;
  }
  static void set_hp(const o_combatant& f, double hp) { combatant_hp_set(f.combatant_struct, hp); }
  // A source that has not been booked yet has no value, and this counts as 0, so tests can also
  // check that nothing was saved.
  static double booked(const char* type, const char* stat, const char* source) {
    const Value v = SCOREBOARD_STATS[type][stat]["sources"][source]["value"];
    return v.is_undefined() ? 0 : real(v);
  }
};

TEST_F(FrankendudeRelicsBattle, TheSevenRegisterInOrderForTheFrankendude) {
  with_franks(1, 1, {});
  std::vector<std::string> all;
  for (const Value& id : array_items(RELIC_IDS)) all.push_back(engine::string(id));
  const std::vector<std::string> order = {"bone_broth",       "copper_bolts",   "organ_bucket",
                                          "organ_donor_list", "brain_in_a_jar", "leaky_heart_valve",
                                          "r_jaw_implant"};
  auto first = std::find(all.begin(), all.end(), order.front());
  ASSERT_NE(first, all.end());
  // Makes sure seven ids follow, since first + 7 below must not run past the end of the vector.
  ASSERT_GE(all.end() - first, 7);
  // Compares one unbroken slice, so a foreign relic registered among the seven fails as well as a
  // wrong order.
  EXPECT_EQ(std::vector<std::string>(first, first + 7), order);
  for (const std::string& id : order) {
    EXPECT_EQ(relic_get(id)["requirements"]["dude_types"], Value("frankendude")) << id;
  }
  EXPECT_EQ(relic_get_name("r_jaw_implant"), "Jaw Implant");
  EXPECT_EQ(relic_get_variables("organ_donor_list")["cooldown"], Value(15));
}

TEST_F(FrankendudeRelicsBattle, OrganDonorListSavesFromTheFrankendudeWithTheMostHitPoints) {
  with_franks(2, 2, {"organ_donor_list"});
  const std::vector<o_combatant*> franks = of_type("frankendude");
  const std::vector<o_combatant*> basics = of_type("basic");
  ASSERT_EQ(franks.size(), 2u);
  ASSERT_GE(basics.size(), 2u);
  // A start this far in the past means the fifteen second cooldown is already over when the battle
  // begins.
  EXPECT_EQ(variable_instance_get(franks[0]->id.value(), "organ_donor_timestamp"), Value(-1000));
  const double hpmax_f = hpmax(*franks[0]);
  set_fraction(*franks[0], 0.25);  // below the 30 % threshold
  set_fraction(*franks[1], 0.6);
  o_combatant& dying = *basics[0];
  const double t0 = MATCH_TIMER_SLOMO.number();
  hit(dying, 2);  // the real fatal hit: the bus calls the relic
  // The donor gives half of his current hit points, and half of 60 % is 30 % of his maximum. The
  // receiver cannot go above his own maximum, hence the min.
  EXPECT_NEAR(dying.record_hp(), std::min(0.3 * hpmax_f, hpmax(dying)), 1e-6);
  // With a maximum of 1000 the donor falls from 600 to 300, even if the saved dude has room for
  // only 200 of it.
  EXPECT_NEAR(franks[1]->record_hp(), 0.3 * hpmax_f, 1e-6);  // loses the whole half
  EXPECT_NEAR(franks[0]->record_hp(), 0.25 * hpmax_f, 1e-6);
  EXPECT_TRUE(dying.alive);
  EXPECT_EQ(booked("frankendude", "saves", "organ_donor_list"), 1);
  // Ten seconds later the donor still cools down and the other is below the threshold: no save.
  MATCH_TIMER_SLOMO = t0 + 10;
  o_combatant& next = *basics[1];
  hit(next, 2);
  EXPECT_EQ(next.record_hp(), 0);
  // At fifteen he gives again.
  MATCH_TIMER_SLOMO = t0 + 15;
  // The cooldown ends at exactly fifteen seconds. The donor is down to 30 % of his maximum after
  // the first gift, and that still lets him give.
  hit(dying, 2);
  EXPECT_GT(dying.record_hp(), 0);
  EXPECT_EQ(booked("frankendude", "saves", "organ_donor_list"), 2);
  // A summon is never saved.
  o_combatant& summon = *basics[1];
  // This is the dude who was refused a save above and lies at 0, so he is filled up and set alive
  // again before he is marked as a summon.
  set_fraction(summon, 1);
  summon.alive = true;
  summon.temporary = true;
  MATCH_TIMER_SLOMO = t0 + 100;
  const double before = franks[1]->record_hp();
  hit(summon, 2);
  EXPECT_EQ(summon.record_hp(), 0);
  EXPECT_EQ(franks[1]->record_hp(), before);
}

// The flags tell which kinds of victim are still standing when the relic fires. The class_dude
// flag covers the druid and the vampire together.
struct JawCase {
  const char* name;
  bool summon, regular, class_dude;
  const char* eaten;  // "summon", "regular", "class" or "" for nobody
};

TEST_F(FrankendudeRelicsBattle, JawImplantEatsASummonThenARegularThenTheSmallestClassDude) {
  const std::vector<JawCase> cases = {
      {"summon at full and regular at 10 %", true, true, true, "summon"},
      {"regular dudes only", false, true, true, "regular"},
      {"class dudes only", false, false, true, "class"},
      {"nobody else", false, false, false, ""},
  };
  for (const JawCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Dudes: the start dude (basic) and one more basic, a druid and a vampire as class dudes.
    with_franks(2, 1, {"r_jaw_implant"}, [] {
      dude_generate("druid");
      dude_generate("vampire");
    });
    o_combatant* frank = of_type("frankendude").front();
    std::vector<o_combatant*> basics = of_type("basic");
    ASSERT_EQ(basics.size(), 2u);
    o_combatant* druid = of_type("druid").front();
    o_combatant* vampire = of_type("vampire").front();
    o_combatant* summon = basics[0];
    o_combatant* regular = basics[1];
    // An ordinary basic dude becomes the summon through this flag alone. He keeps full health
    // while the regular one drops to 10 %, so the first case shows that kind counts before health.
    summon->temporary = true;
    set_fraction(*regular, 0.1);
    // Takes a dude out of the choice by both his hit points and his alive flag. It has to run
    // after the set_fraction above, which would otherwise give the regular dude his 10 % back.
    auto out = [](o_combatant* f) {
      set_hp(*f, 0);
      f->alive = false;
    };
    if (!c.summon) out(summon);
    if (!c.regular) out(regular);
    if (!c.class_dude) {
      out(druid);
      out(vampire);
    }
    // Worked out from the battle's own values, so the test holds if the stats of the two types
    // change. The vampire is expected on a tie.
    const std::string smaller = hpmax(*druid) < hpmax(*vampire) ? "druid" : "vampire";
    set_hp(*frank, 0);
    hook("r_jaw_implant", "on_killed_frankendude")(fatal(*frank));
    // Turned into a std::string so that the comparisons below look at the text and not at
    // pointers.
    const std::string eaten = c.eaten;
    if (eaten.empty()) {
      EXPECT_EQ(frank->record_hp(), 0);
    } else {
      // The meal brings him back to his full maximum, whatever the size of the victim.
      EXPECT_NEAR(frank->record_hp(), hpmax(*frank), 1e-6);
      EXPECT_TRUE(entity_has_buff(frank->combatant_id, "r_jaw_implant"));
      o_combatant* victim = eaten == "summon"    ? summon
                            : eaten == "regular" ? regular
                            : smaller == "druid" ? druid
                                                 : vampire;
      EXPECT_EQ(victim->record_hp(), 0);
      EXPECT_TRUE(victim->knocked_out);
      EXPECT_EQ(booked("frankendude", "saves", "r_jaw_implant"), 1);
    }
    // Each case starts its own battle, so the previous one is torn down here. The last is left to
    // the framework's own TearDown. The address comparison works because c is a reference into
    // cases.
    if (&c != &cases.back()) TearDown();
  }
}

TEST_F(FrankendudeRelicsBattle, JawImplantWaitsTenSeconds) {
  // Four other dudes leave enough to eat, since two of the three calls below each cost a victim.
  with_franks(4, 1, {"r_jaw_implant"});
  o_combatant* frank = of_type("frankendude").front();
  const double t0 = MATCH_TIMER_SLOMO.number();
  const Value eat = hook("r_jaw_implant", "on_killed_frankendude");
  set_hp(*frank, 0);
  eat(fatal(*frank));
  EXPECT_GT(frank->record_hp(), 0);
  MATCH_TIMER_SLOMO = t0 + 5;
  set_hp(*frank, 0);
  eat(fatal(*frank));
  EXPECT_EQ(frank->record_hp(), 0);
  MATCH_TIMER_SLOMO = t0 + 10;
  // He is still at 0 from the refused call, so he needs no reset. Ten seconds after the first meal
  // is exactly enough: the limit itself counts as ready.
  eat(fatal(*frank));
  EXPECT_GT(frank->record_hp(), 0);
  EXPECT_EQ(booked("frankendude", "saves", "r_jaw_implant"), 2);
}

TEST_F(FrankendudeRelicsBattle, OrganDonorListSavesAFrankendudeBeforeJawImplant) {
  with_franks(2, 2, {"organ_donor_list", "r_jaw_implant"});
  const std::vector<o_combatant*> franks = of_type("frankendude");
  // At 90 % the second frankendude can donate, so both relics could answer the hit on the first.
  set_fraction(*franks[1], 0.9);
  hit(*franks[0], 2);
  EXPECT_GT(franks[0]->record_hp(), 0);
  EXPECT_EQ(booked("frankendude", "saves", "organ_donor_list"), 1);
  EXPECT_EQ(booked("frankendude", "saves", "r_jaw_implant"), 0);
  // Still the starting value, so Jaw Implant has not begun its cooldown and remains ready for a
  // later death.
  EXPECT_EQ(variable_instance_get(franks[0]->id.value(), "jaw_implant_timestamp"), Value(-100));
}

TEST_F(FrankendudeRelicsBattle, CopperBoltsStacksSixTimesOnDirectHits) {
  // A chance of 1 takes the luck out, so each direct hit must trigger the relic.
  with_franks(1, 1, {"copper_bolts"}, [] { tune("copper_bolts", "chance", 1); });
  o_combatant* frank = of_type("frankendude").front();
  const Value bolts = hook("copper_bolts", "on_deal_damage_frankendude");
  auto hit_by = [&](bool direct) {
    const Value info = struct_new<DamageInfo>();
    struct_set(info, "source", frank->id.value());
    struct_set(info, "target", enemies().front()->id.value());
    struct_set(info, "direct_attack", direct);
    bolts(info);
  };
  // Even with a chance of 1 an indirect hit gives nothing, so it is the direct_attack flag that
  // decides.
  hit_by(false);
  EXPECT_FALSE(entity_has_buff(frank->combatant_id, "copper_bolts"));
  // Seven triggers for a limit of six: the stacks stop at 6 while the relic still flashes a
  // seventh time.
  for (int i = 0; i < 7; ++i) hit_by(true);
  EXPECT_EQ(entity_get_buff_stacks(frank->combatant_id, "copper_bolts"), Value(6));
  EXPECT_EQ(skirmada::testing::flashes("copper_bolts"), 7);
  const Value def = relic_get_variables("copper_bolts")["buff_struct"];
  EXPECT_EQ(def["duration"], Value(3));
  EXPECT_EQ(def["stats"]["regeneration"], Value(0.01));
}

TEST_F(FrankendudeRelicsBattle, OrganBucketStacksFollowTheUnconsciousCount) {
  with_franks(3, 1, {"organ_bucket"});
  EXPECT_EQ(global_buff_get_stacks("frankendude", "organ_bucket"), 0);
  std::vector<o_combatant*> basics = of_type("basic");
  ASSERT_GE(basics.size(), 2u);
  // The condition is the count itself, so each knock-out must have reached NUM_UNCONSCIOUS_ZUVOV
  // before the test goes on.
  ASSERT_TRUE(knock_out(*basics[0], [] { return NUM_UNCONSCIOUS_ZUVOV == Value(1); }));
  ASSERT_TRUE(knock_out(*basics[1], [] { return NUM_UNCONSCIOUS_ZUVOV == Value(2); }));
  game_frames(2);
  EXPECT_EQ(global_buff_get_stacks("frankendude", "organ_bucket"), 2);
  const Value def = relic_get_variables("organ_bucket")["buff_struct"];
  EXPECT_EQ(def["stats"]["damage"], Value(0.05));
  EXPECT_EQ(def["stats"]["visual_scale_modifier"], Value(0.01));
  // Lowers the count by hand and fires the effect with no argument, so it must read the global.
  // The stacks go from 2 to 1, which shows they are set to the count and not added to it.
  NUM_UNCONSCIOUS_ZUVOV = 1;
  hook("organ_bucket", "conscious_count_change")(undefined);
  EXPECT_EQ(global_buff_get_stacks("frankendude", "organ_bucket"), 1);
}

TEST_F(FrankendudeRelicsBattle, TheStatRelicsRaiseTheFrankendudesTemplate) {
  struct Case {
    const char* relic;
    const char* stat;
    double factor;  // expected ratio with and without, for multiplying stats
    double added;   // expected difference, for additive ones
  };
  const std::vector<Case> cases = {
      {"copper_bolts", "attack_speed", 1.3, 0},
      {"leaky_heart_valve", "hpmax", 1.3, 0},
      {"organ_bucket", "speed", 2.0, 0},
  };
  with_franks(1, 1, {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relic);
    // Drops the relic of the previous case, so that plain is measured without any.
    relics_clear();
    zuvov_recalculate_stats();
    const double plain = stat_template_get("frankendude")["stats"][c.stat].number();
    relic_acquire(c.relic);
    zuvov_recalculate_stats();
    zuvov_recalculate_stats();  // no build-up over refreshes
    const double with_relic = stat_template_get("frankendude")["stats"][c.stat].number();
    EXPECT_NEAR(with_relic, plain * c.factor, 1.0 + 1e-6) << plain;
    // The margin of 1 above can be wider than the gain on a small stat: from 1 to 1.3 is only 0.3.
    // This line makes sure the stat really rose.
    EXPECT_GT(with_relic, plain);
  }
  // The last case leaves its relic owned, and it has to go before the plain regeneration is read.
  relics_clear();
  zuvov_recalculate_stats();
  const double regen = stat_template_get("frankendude")["stats"]["regeneration"].number();
  relic_acquire("organ_bucket");
  relic_acquire("brain_in_a_jar");
  zuvov_recalculate_stats();
  // Both relics are worn together, and only a rise is asked for, not its size.
  EXPECT_GT(stat_template_get("frankendude")["stats"]["regeneration"].number(), regen);
}

TEST_F(FrankendudeRelicsBattle, InASeededBattleThePumpHandsOutTheValve) {
  with_franks(3, 1, {"leaky_heart_valve"});
  std::vector<o_combatant*> basics = of_type("basic");
  for (o_combatant* b : basics) set_fraction(*b, 0.3);
  // Checks all basic dudes as the battle runs and stops as soon as one holds the buff; without one
  // in 180 frames the test fails.
  EXPECT_TRUE(game_run_until(
      [&] {
        for (o_combatant* b : basics) {
          if (entity_has_buff(b->combatant_id, "leaky_heart_valve")) return true;
        }
        return false;
      },
      60 * 3));
}

}  // namespace

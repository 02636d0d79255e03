// The ninja dude from the real start-up: his type, Shuriken Throw's texts and scoreboard source,
// his set-up with Pocket Shurikens, the throws that critical direct hits make (and other hits do
// not), what each throw gives him and the dudes near him, his seven class relics through the
// callback bus, and a seeded battle that throws.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/scoreboard.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/projectiles/shuriken.h"
#include "src/core/lists/ds_list.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/ninja.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "tests/zuvov/child_process.h"
#include "tests/zuvov/warrior_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

// Puts a ninja into a test battle and fires his code by hand instead of waiting for combat to do
// it. Tests start a battle with fight(), pick combatants by type, then call his callbacks, the
// throw function or a relic's effect with a small hand-built struct. Results are read back from
// the shuriken instances, buff stacks, hit points or the type's stat template. Relics and stat
// templates are shared game state, so tests take their base values before they change anything.
// The seeded battle is the exception: it plays through in child processes and is compared as text.
class NinjaDude : public skirmada::testing::WarriorBattle {
 protected:
  // Finished shurikens are skipped because an instance can still be found after its flight is
  // over. The pointers are borrowed from the live instances, so use them before any frame runs or
  // the battle is left.
  static std::vector<o_shuriken*> flying() {
    std::vector<o_shuriken*> out;
    with<o_shuriken>(o_shuriken_object(), [&](o_shuriken& s) {
      if (!s.finished) out.push_back(&s);
    });
    return out;
  }
  // Reports a hit without dealing one: the callback gets only the two flags, so nothing but crit
  // and direct_attack can decide whether he throws.
  static void hit_reported(o_combatant& ninja, bool crit, bool direct) {
    call(ninja.on_deal_damage, struct_create({{"crit", crit}, {"direct_attack", direct}}));
  }
};

TEST_F(NinjaDude, TheTypeShurikenThrowAndItsScoreboardSource) {
  fight({}, 1);
  const Value t = dude_type_get("ninja");
  ASSERT_TRUE(t.is_struct_value());
  EXPECT_EQ(t["color"], Value(12879507));
  EXPECT_EQ(t["tags"].at(0), Value("warrior"));
  EXPECT_EQ(t["roles"].at(0), Value("single_target"));
  EXPECT_EQ(t["recruit_sound"], Value("sfx_dude_ninja_recruit"));
  const Value stats = t["stats"];
  EXPECT_EQ(stats["attack_speed"], Value(1.25));
  EXPECT_EQ(stats["speed"], Value(1.8));
  EXPECT_EQ(stats["crit_chance"], Value(0.1));
  EXPECT_EQ(stats["evasion"], Value(0.1));
  const Value v = t["synergies"].at(0)["variables"];
  EXPECT_EQ(v["num_shurikens"], Value(1));
  EXPECT_EQ(v["num_enemies"], Value(2));
  EXPECT_EQ(v["shuriken_damage"], Value(0.5));
  // Read without variables, the text keeps its placeholders in braces, so this pins the raw
  // template and not what a player sees.
  EXPECT_EQ(loctext("dude_synergy_desc_ninja_0"),
            "When the [c:v]Ninja Dude[/c] lands a [c:g]Direct Crit[/c], he throws a Shuriken that "
            "bounces around, damaging {variables|num_enemies} enemies for "
            "{variables|shuriken_damage|percent} of his [c:g]Attack Power[/c].");
  ASSERT_TRUE(SHURIKEN_SCOREBOARD_SOURCE.is_struct_value());
  EXPECT_EQ(SHURIKEN_SCOREBOARD_SOURCE["id"], Value("shuriken"));
  // The name is stored as a text key, which the next check resolves to the words shown.
  EXPECT_EQ(SHURIKEN_SCOREBOARD_SOURCE["name"], Value("dude_synergy_name_ninja_0"));
  EXPECT_EQ(loctext("dude_synergy_name_ninja_0"), "Shuriken Throw");
  EXPECT_EQ(SHURIKEN_SCOREBOARD_SOURCE["icon"], relic_get_icon("ninja_stars"));
}

TEST_F(NinjaDude, OnlyCriticalDirectHitsThrowAndEachShurikenBouncesAsTheRelicsSay) {
  // The bounces column is the num_enemies expected on each new shuriken. In the rows that throw
  // nothing its 0 is never compared, because the loop over new shurikens has no turns.
  struct Case {
    std::vector<const char*> relics;
    bool crit, direct;
    size_t shurikens;
    double bounces;
  } cases[] = {
      {{}, true, true, 1, 2},
      {{}, true, false, 0, 0},
      {{}, false, true, 0, 0},
      {{"pocket_shuriken"}, true, true, 2, 2},
      {{"book_of_shadows"}, true, true, 1, 3},
      {{"pocket_shuriken", "book_of_shadows"}, true, true, 2, 3},
  };
  for (const Case& c : cases) {
    // Every row needs a battle of its own. Were pocket_shuriken still owned from the fourth row,
    // the fifth would throw 2 shurikens instead of 1.
    fight({"ninja"}, 3);
    for (const char* r : c.relics) own(r);
    o_combatant& n = of_type("ninja");
    // The relics were taken after the battle began, so his set-up is run again here to bring
    // num_shurikens in line with them: 1 by default, 2 with pocket_shuriken.
    call(n.on_setup);
    EXPECT_EQ(var(n, "shuriken_damage"), 0.5);
    const bool pocket = relic_owned("pocket_shuriken");
    EXPECT_EQ(var(n, "num_shurikens"), pocket ? 2 : 1);
    // Only the growth in number counts as this hit's throw. The loop below also relies on new
    // shurikens being listed after those already in flight.
    const size_t before = flying().size();
    hit_reported(n, c.crit, c.direct);
    const std::vector<o_shuriken*> now = flying();
    ASSERT_EQ(now.size() - before, c.shurikens);
    for (size_t i = before; i < now.size(); ++i) {
      EXPECT_EQ(now[i]->num_enemies, c.bounces);
      EXPECT_EQ(now[i]->caster, n.id.value());
      // A shuriken starts at half his height above his own z, so it follows him if he is off the
      // ground.
      EXPECT_NEAR(now[i]->z, n.z + n.height * 0.5, 1e-9);
      EXPECT_TRUE(combatant_instance(now[i]->target) != nullptr);
    }
    leave();
  }
}

TEST_F(NinjaDude, AThrowBuffsHimPerShurikenAndTheDudesWithinReach) {
  fight({"ninja", "basic", "basic"}, 1, {"ninja_stars", "turbo_team", "assassin_song"});
  o_combatant& n = of_type("ninja");
  o_combatant& near = of_type("basic", 1);
  o_combatant& far = of_type("basic", 2);
  place(n, 0, 0);
  // Edge to edge: 299.9 is within reach, 300 is not.
  place(near, n.radius + near.radius + 299.9, 0);
  // The reach is measured between edges, so both radii are added to the distance of the centres.
  // With radii of 40 and 40, say, this dude's centre is 380 away and misses out, while one at
  // 379.9 is reached.
  place(far, 0, n.radius + far.radius + 300);
  // The count is set straight on the instance, since pocket_shuriken is not owned here. Two
  // repetitions in one throw tell the per-shuriken buff apart from the per-throw ones.
  variable_instance_set(n.id.value(), "num_shurikens", 2);
  // The throw takes no arguments and acts for the current instance, so it has to run inside with()
  // on the ninja.
  with(n.id.value(), [] { ninja_throw_shurikens(); });
  EXPECT_EQ(stacks(n, "ninja_stars"), 2);  // one per shuriken
  EXPECT_EQ(stacks(n, "assassin_song"), 1);
  EXPECT_EQ(stacks(n, "turbo_team"), 1);
  EXPECT_EQ(stacks(near, "turbo_team"), 1);
  EXPECT_EQ(stacks(far, "turbo_team"), 0);
  // A second throw adds a stack to the Turbo Team buff already there.
  with(n.id.value(), [] { ninja_throw_shurikens(); });
  EXPECT_EQ(stacks(near, "turbo_team"), 2);
  EXPECT_EQ(stacks(n, "ninja_stars"), 4);
  // No enemy left: no shuriken, yet Sharpened Stars still per repetition.
  for (o_combatant* e : enemies()) ds_list_delete_element(LIVING_ENEMY_INSTANCES, e->id.value());
  // Shurikens from the two earlier throws may still be in flight, so the check is for no increase,
  // not for none at all.
  const size_t before = flying().size();
  with(n.id.value(), [] { ninja_throw_shurikens(); });
  EXPECT_EQ(flying().size(), before);
  // Two more repetitions on top of the 4 stacks make 6, even though nothing was thrown.
  EXPECT_EQ(stacks(n, "ninja_stars"), 6);
}

// A ninja and a regular dude against enemies, a seed deciding the battle: the shuriken damage
// booked each second and the end.
std::string ninja_battle(double seed) {
  return skirmada::testing::seeded_battle_trace(seed, {"ninja", "ninja"}, {}, [] {
    // Until a shuriken has done damage there may be no such entry on the scoreboard. The undefined
    // value is then written as 0, so each sample still holds a number.
    const Value v = SCOREBOARD_STATS["ninja"]["damage_dealt"]["sources"]["shuriken"]["value"];
    return engine::string(v.is_undefined() ? Value(0) : v) + ";";
  });
}

TEST_F(NinjaDude, ASeededBattleThrowsShurikensTheSameEachTime) {
  const auto in_child = [](double seed) {
    // Each run gets its own process, so nothing the first battle leaves in global state can alter
    // the second.
    return skirmada::testing::text_from_child_process([seed] { return ninja_battle(seed); });
  };
  const std::string first = in_child(46);
  EXPECT_EQ(in_child(46), first);
  // Looks only at the samples before " state" for a digit other than 0: "0;0;" would fail and
  // "0;12;" would pass. Without this, two battles that never threw would also count as equal.
  EXPECT_NE(first.substr(0, first.find(" state")).find_first_of("123456789"), std::string::npos)
      << first;
}

// --- The class relics ---------------------------------------------------------------------------

class NinjaRelics : public skirmada::testing::WarriorBattle {
 protected:
  // Reads the type's template and not a combatant on the field, which is where the relics' stat
  // hooks show.
  static double stat_of(const char* type, const char* stat) {
    return real(stat_template_get(type)["stats"][stat]);
  }
};

TEST_F(NinjaRelics, TheSevenAreRegisteredWithTheirVariablesAndRoundStartBuffs) {
  fight({"ninja"}, 1, {"ninja_stars", "turbo_team", "assassin_song", "smoke_bomb"});
  const char* ids[] = {"ninja_stars", "turbo_team",      "assassin_song",  "shadow_dagger",
                       "smoke_bomb",  "pocket_shuriken", "book_of_shadows"};
  const char* names[] = {"Sharpened Stars", "Turbo Team",       "Mix Tape",       "Shadow Dagger",
                         "Smoke Bomb",      "Pocket Shurikens", "Book of Shadows"};
  const double first = array_get_index(RELIC_IDS, Value(ids[0]));
  ASSERT_GE(first, 0);
  // The seven must stand next to each other in this order: shadow_dagger, for one, belongs at
  // first + 3.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(array_get_index(RELIC_IDS, Value(ids[i])), first + i) << ids[i];
    EXPECT_EQ(relic_get_name(ids[i]), names[i]);
    EXPECT_EQ(relic_get(ids[i])["requirements"]["dude_types"], Value("ninja"));
  }
  // The ninja's set comes first among the warrior class sets.
  EXPECT_LT(first, array_get_index(RELIC_IDS, Value("rubber_glove")));
  const Value stars = relic_get_variables("ninja_stars")["buff_struct"];
  // The lists are compared in order, so moving a field fails here just as adding or dropping one
  // does.
  EXPECT_EQ(struct_get_names_list(stars),
            (std::vector<std::string>{"id", "duration", "stack_max", "merge_seconds", "independent",
                                      "stats"}));
  EXPECT_EQ(stars["merge_seconds"], Value(0.25));
  EXPECT_EQ(stars["stats"]["crit_chance"], Value(0.01));
  const Value song = relic_get_variables("assassin_song")["buff_struct"];
  EXPECT_EQ(song["merge_seconds"], Value(0.5));
  EXPECT_EQ(song["stats"]["damage"], Value(0.05));
  EXPECT_EQ(relic_get_variables("turbo_team")["buff_struct"]["stack_max"], Value(4));
  const Value invis = relic_get_variables("smoke_bomb")["invis_buff"];
  EXPECT_EQ(struct_get_names_list(invis),
            (std::vector<std::string>{"id", "icon", "name", "invisible", "stack_max", "duration",
                                      "stats"}));
  EXPECT_EQ(invis["duration"], Value(2.0));
  EXPECT_EQ(invis["name"], Value("glossary_term_gt_invisible_name"));
  EXPECT_EQ(invis["icon"], relic_get_icon("smoke_bomb"));
  EXPECT_EQ(relic_get_variables("smoke_bomb")["buff_struct"]["stats"]["crit_damage"], Value(0.5));
  EXPECT_EQ(loctext("relic_pocket_shuriken_desc"),
            "The [c:v]Ninja Dude[/c] throws {variables|num_shurikens} additional "
            "[c:g]Shuriken[/c].");
}

TEST_F(NinjaRelics, StatHooksRaiseTheNinjaType) {
  fight({"ninja"}, 1);
  const double hp = stat_of("ninja", "hpmax");
  const double evasion = stat_of("ninja", "evasion");
  const double crit = stat_of("ninja", "crit_damage");
  for (const char* r : {"turbo_team", "assassin_song", "book_of_shadows"}) own(r);
  // Hit points rise by a fifth and are rounded up. The tiny subtraction keeps floating-point noise
  // from adding a point: a base of 100 must give 120, not 121.
  EXPECT_NEAR(stat_of("ninja", "hpmax"), std::ceil(hp * 1.2 - 1e-9), 1e-9);
  EXPECT_GT(stat_of("ninja", "evasion"), evasion);
  EXPECT_GT(stat_of("ninja", "crit_damage"), crit);
}

TEST_F(NinjaRelics, ShadowDaggerStrikesAgainAsADirectAttackUntilTheRollFails) {
  fight({"ninja"}, 1, {"shadow_dagger"});
  o_combatant& n = of_type("ninja");
  o_combatant& foe = *enemies().front();
  // With these at zero, no dodge, block, miss or crit can disturb the hit points lost.
  foe.toughness_realtime = 0;
  foe.evasion_realtime = 0;
  foe.block_realtime = 0;
  foe.deflection_realtime = 0;
  n.crit_chance_realtime = 0;
  n.miss_chance_realtime = 0;
  // Triggers the relic alone, with no first blow, so the loss returned comes entirely from the
  // extra strikes.
  const auto strike = [&](bool direct) {
    const double before = foe.record_hp();
    relic_trigger_effect_type(
        "shadow_dagger", "on_deal_damage_ninja",
        struct_create(
            {{"source", n.id.value()}, {"target", foe.id.value()}, {"direct_attack", direct}}));
    return before - foe.record_hp();
  };
  skirmada::testing::tune("shadow_dagger", "chance", 0);
  EXPECT_EQ(strike(true), 0);
  skirmada::testing::tune("shadow_dagger", "chance", 1);
  // The roll is certain here, so a result of 0 can only come from the hit not being a direct
  // attack.
  EXPECT_EQ(strike(false), 0);
  // With a sure roll each strike raises another until the target is down.
  const double dealt = strike(true);
  EXPECT_GT(dealt, n.damage_realtime * 2);
  EXPECT_LE(foe.record_hp(), 0);
  // The tuned chance lives in the relic's shared variables, so it is put back for whatever runs
  // next.
  skirmada::testing::tune("shadow_dagger", "chance", 0.2);
}

TEST_F(NinjaRelics, SmokeBombHidesHimAndSharpensTheDudesAroundOnTheCrossingHit) {
  fight({"ninja", "basic", "basic"}, 1, {"smoke_bomb"});
  o_combatant& n = of_type("ninja");
  o_combatant& near = of_type("basic", 1);
  o_combatant& far = of_type("basic", 2);
  place(n, 0, 0);
  place(near, n.radius + near.radius + 300, 0);  // exactly 300: within
  place(far, 0, n.radius + far.radius + 300.5);
  // The bomb goes off when a hit takes him from above half health to half or below and he
  // survives. 0.51 to 0.5 counts, 0.4 to 0.3 started too low, and 0.6 to 0 kills him.
  struct {
    double before, after;
    bool killing, fires;
  } cases[] = {{0.6, 0.4, false, true},
               {0.4, 0.3, false, false},
               {0.6, 0.0, true, false},
               {0.51, 0.5, false, true}};
  for (const auto& c : cases) {
    for (o_combatant* d : {&n, &near, &far}) {
      // Stacks left by the first row would make the second, which expects none, fail.
      buff_remove_all_with_id(d->combatant_id, "invis");
      buff_remove_all_with_id(d->combatant_id, "smoke_bomb");
    }
    relic_trigger_effect_type("smoke_bomb", "on_take_damage_ninja",
                              struct_create({{"target", n.id.value()},
                                             {"prior_hp_percent", c.before},
                                             {"new_hp_percent", c.after},
                                             {"killing_blow", c.killing}}));
    const double on = c.fires ? 1 : 0;
    EXPECT_EQ(stacks(n, "invis"), on) << c.before;
    EXPECT_EQ(stacks(n, "smoke_bomb"), on) << c.before;
    EXPECT_EQ(stacks(near, "smoke_bomb"), on) << c.before;
    EXPECT_EQ(stacks(far, "smoke_bomb"), 0) << c.before;
  }
  // Twice while they last: still one stack of each.
  relic_trigger_effect_type("smoke_bomb", "on_take_damage_ninja",
                            struct_create({{"target", n.id.value()},
                                           {"prior_hp_percent", 0.6},
                                           {"new_hp_percent", 0.4},
                                           {"killing_blow", false}}));
  // The table's last row already set the buffs off and nothing cleared them, so the hit above is
  // the second one and must not raise the stacks to 2.
  EXPECT_EQ(stacks(n, "invis"), 1);
  EXPECT_EQ(stacks(near, "smoke_bomb"), 1);
}

}  // namespace

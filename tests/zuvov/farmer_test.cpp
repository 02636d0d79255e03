// The farmer dude: his type, the hand-over of healing he receives (the most-injured other roster
// dude, half at most, never his own heals or Coffee Time's, never summons) and Coffee Time's
// bonus heal; and his class relics: the Trucker Hat's and the Pitchfork's stacks, the Chore
// List's rescue, the Salt Lick's taunts and decay, the Sprinkler and the Wooden Fence.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/temporary_hp.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/depths.h"
#include "src/graphics/skd_depths.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/meta/achievements.h"
#include "src/text/loctext.h"
#include "src/zuvov/class_relic_sets.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/farmer_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "tests/zuvov/fantasy_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Healing goes through the real heal() call, while the relics' effects are called directly through
// relic_hook. A test therefore has to call the hooks itself, in the order a battle would: round
// start, set-up, then the event.
class Farmer : public skirmada::testing::FantasyTest {
 protected:
  // The base set-up comes first because it prepares the battlefield and the scoreboard. The
  // farmer's relics are then registered by their own initialiser, with their real values and
  // hooks, unlike the data-only relics of the fixture.
  void SetUp() override {
    FantasyTest::SetUp();
    init_depths();
    init_skd_depths();
    init_farmer_relics();
    GAMEPLAY_FRAME_FLASHES = array_create(0);
  }
  // A fighter of the type with the maximum and the fraction of it.
  static o_combatant& at(const char* type, double x, double hpmax, double fraction, double y = 0) {
    o_combatant& f = fighter(type, x, y);
    f.combatant_struct["stats"].set("hpmax", hpmax);
    // The fraction is applied after the maximum, since it is taken of it: 1000 and 0.5 give 500
    // hit points. The maximum is set on this fighter's own stats, so others of his type keep
    // theirs.
    combatant_hp_set_percent(f.combatant_struct, fraction);
    return f;
  }
  static double hp(const o_combatant& f) { return f.record_hp(); }
  // Hands back the effect as a callable value, whether or not the relic is owned. Tests in which
  // ownership matters call own() as well.
  static Value relic_hook(const char* relic, const char* name) {
    return relic_get(relic)["effects"][name];
  }
  static double stacks(const o_combatant& f, const char* id) {
    return real(entity_get_buff_stacks(f.combatant_id, id));
  }
};

TEST_F(Farmer, IsATankOfTheEmployedWithHisAbility) {
  // Registered among the single classes, just before the assassin.
  const Value ids = DUDE_TYPE_IDS;
  // Both start at -1, so a farmer who is not registered stops the test before the neighbour check.
  int64_t farmer = -1, assassin = -1;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    if (ids.at(i) == Value("farmer")) farmer = i;
    if (ids.at(i) == Value("assassin")) assassin = i;
  }
  ASSERT_GE(farmer, 0);
  EXPECT_EQ(assassin, farmer + 1);
  const Value type = dude_type_get("farmer");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_EQ(loctext("dude_farmer_name"), "Farmer Dude");
  EXPECT_EQ(type["color"], Value(3134911));
  EXPECT_EQ(type["tags"].at(0), Value("employed"));
  EXPECT_EQ(type["roles"].at(0), Value("tank"));
  const Value stats = type["stats"];
  EXPECT_EQ(stats["size"], Value(2.5));
  EXPECT_EQ(stats["hpmax"], Value(1.7));
  EXPECT_EQ(stats["toughness"], Value(0.2));
  EXPECT_TRUE(type["on_heal_received"].is_method());
  EXPECT_EQ(dude_synergy_get_name("farmer"), "\"I'm Fine\"");
  // The ten characters include the two quotation marks and a plain apostrophe; a typographic one
  // would take more bytes and change the size.
  EXPECT_EQ(dude_synergy_get_name("farmer").size(), 10u);
  EXPECT_EQ(dude_synergy_get_variable_value("farmer", "healing"), Value(0.5));
  const std::string text = engine::string(loctext("dude_synergy_desc_farmer_0"));
  // The numbered placeholder has to be filled in by now, while the variables tag has to survive,
  // so that the percentage can still follow the synergy's value.
  EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
  EXPECT_NE(text.find("{variables|healing|percent}"), std::string::npos) << text;
}

// The gains are the hit points each of the two wins from one heal of 100.
struct HandOverCase {
  const char* name;
  double farmer_fraction;  // of 1000
  double other_fraction;   // of 1000, the only other dude
  bool own_heal;           // healed by himself
  double farmer_gain, other_gain;
};

// The share passed on is the smaller of half the heal and what the other dude misses. With 980 of
// 1000 he misses 20, so 20 of the possible 50 go to him and the farmer keeps 80. The last row
// starts from what was actually restored, which is nothing for a farmer at full health.
TEST_F(Farmer, HandsOnHalfTheHealUpToWhatTheMostInjuredMisses) {
  const HandOverCase cases[] = {
      {"misses 500: half handed on", 0.5, 0.5, false, 50, 50},
      {"misses 20: 20 handed on", 0.5, 0.98, false, 80, 20},
      {"his own heal stays", 0.5, 0.5, true, 100, 0},
      {"the other at full health", 0.5, 1, false, 100, 0},
      {"he was at full: nothing restored", 1, 0.5, false, 0, 0},
  };
  double y = 0;
  for (const HandOverCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets its own row of the field, 1000 further down.
    y += 1000;
    o_combatant& farmer = at("farmer", 0, 1000, c.farmer_fraction, y);
    o_combatant& other = at("thrower", 200, 1000, c.other_fraction, y);
    // The healer is at full health, so he is no candidate for the hand-over himself.
    o_combatant& healer = at("thrower", 400, 1000, 1, y);
    const double f0 = hp(farmer), o0 = hp(other);
    heal(farmer.id.value(), c.own_heal ? farmer.id.value() : healer.id.value(), 100);
    EXPECT_NEAR(hp(farmer) - f0, c.farmer_gain, 1e-6);
    EXPECT_NEAR(hp(other) - o0, c.other_gain, 1e-6);
    EXPECT_NEAR(hp(healer), 1000, 1e-6);
    // Removed before the next case; an injured dude left standing could otherwise be picked as the
    // most injured one.
    for (o_combatant* f : {&farmer, &other, &healer}) instance_destroy(f->id.value());
  }
}

TEST_F(Farmer, TheFirstOfEquallyInjuredDudesGetsItAndEnemiesNever) {
  o_combatant& farmer = at("farmer", 0, 1000, 0.5);
  // At a tenth of his hit points the foe is by far the most injured fighter on the field, so he
  // would be chosen if enemies were considered.
  o_combatant& summon = foe(100, 0);
  summon.combatant_struct["stats"].set("hpmax", 1000);
  combatant_hp_set_percent(summon.combatant_struct, 0.1);
  o_combatant& first = at("thrower", 200, 1000, 0.4);
  o_combatant& second = at("thrower", 300, 1000, 0.4);
  o_combatant& healer = at("thrower", 400, 1000, 1);
  const double s0 = hp(summon), a0 = hp(first), b0 = hp(second);
  heal(farmer.id.value(), healer.id.value(), 100);
  EXPECT_NEAR(hp(first) - a0, 50, 1e-6);
  // Both throwers stand at 400 of 1000. The one created first takes the whole 50, and the tie is
  // not split.
  EXPECT_NEAR(hp(second), b0, 1e-6);
  EXPECT_NEAR(hp(summon), s0, 1e-6);
}

TEST_F(Farmer, CoffeeTimeHealsTheReceiverForTwiceTheAmountAndAFarmerKeepsIt) {
  own("r_coffee_time");
  o_combatant& farmer = at("farmer", 0, 1000, 0.5);
  o_combatant& other = at("farmer", 200, 1000, 0.5);  // a second farmer, most injured after
  // He misses 100, so he would gain something if the second farmer passed on any of what he
  // receives.
  o_combatant& third = at("thrower", 400, 1000, 0.9);
  o_combatant& healer = at("thrower", 600, 1000, 1);
  combatant_hp_set_percent(other.combatant_struct, 0.3);
  const double f0 = hp(farmer), o0 = hp(other), t0 = hp(third);
  heal(farmer.id.value(), healer.id.value(), 100);
  // Half of the 100 stays with the first farmer, and Coffee Time takes nothing from that half.
  EXPECT_NEAR(hp(farmer) - f0, 50, 1e-6);
  // 50 handed on, then Coffee Time's 100 from the first farmer, which the second keeps: the
  // hand-over is no heal, and Coffee Time's heal is never handed on.
  EXPECT_NEAR(hp(other) - o0, 150, 1e-6);
  EXPECT_NEAR(hp(third), t0, 1e-6);
}

// The receiver misses 30, so 30 of the possible 50 are handed over and the farmer keeps 70,
// reaching 570. The bonus heal then finds a dude at full health, and he stays at his maximum of
// 1000.
TEST_F(Farmer, CoffeeTimeRestoresNothingWhenTheHandOverFilledTheReceiver) {
  own("r_coffee_time");
  o_combatant& farmer = at("farmer", 0, 1000, 0.5);
  o_combatant& other = at("thrower", 200, 1000, 0.97);
  o_combatant& healer = at("thrower", 400, 1000, 1);
  heal(farmer.id.value(), healer.id.value(), 100);
  EXPECT_NEAR(hp(other), 1000, 1e-6);
  EXPECT_NEAR(hp(farmer), 570, 1e-6);
}

// Only the first relic's position is searched for; the other six have to follow it without a gap,
// while relics of other classes may stand before and after the block.
TEST_F(Farmer, HisSevenRelicsAskForAFarmerInOrder) {
  const char* order[] = {"r_trucker_hat", "r_pitchfork", "r_coffee_time", "r_chore_list",
                         "r_salt_lick",   "r_sprinkler", "r_fence"};
  const Value ids = RELIC_IDS;
  int64_t first = -1;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    if (ids.at(i) == Value("r_trucker_hat")) first = i;
  }
  ASSERT_GE(first, 0);
  for (int64_t i = 0; i < 7; ++i) {
    EXPECT_EQ(ids.at(first + i), Value(order[i]));
    EXPECT_EQ(relic_get(order[i])["requirements"]["dude_types"], Value("farmer"));
    const std::string text = engine::string(loctext("relic_" + std::string(order[i]) + "_desc"));
    // A placeholder left in the text would mean that the description was registered without its
    // values.
    EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
  }
  EXPECT_EQ(loctext("relic_r_fence_name"), "Wooden Fence");
  EXPECT_EQ(relic_get_variables("r_pitchfork")["max_stacks"], Value(20));
  EXPECT_EQ(relic_get_variables("r_coffee_time")["healing"], Value(2));
}

TEST_F(Farmer, TheTruckerHatStacksOnEveryHealEvenHisOwn) {
  relic_hook("r_trucker_hat", "on_round_start")();
  const Value hat = relic_get_variables("r_trucker_hat")["buff_struct"];
  EXPECT_EQ(hat["id"], Value("r_trucker_hat"));
  // A stack_max of 0 sets no limit of zero: three stacks are held at the end of this test.
  EXPECT_EQ(hat["stack_max"], Value(0));
  EXPECT_EQ(hat["duration"], Value(0));
  EXPECT_EQ(hat["stats"]["damage"], Value(0.01));
  o_combatant& farmer = at("farmer", 0, 1000, 0.5);
  // Target and source are the same dude. The hand-over leaves such a heal alone, but the hat
  // counts it.
  const Value own_heal =
      struct_create({{"target", farmer.id.value()}, {"source", farmer.id.value()}});
  for (int i = 0; i < 3; ++i) relic_hook("r_trucker_hat", "on_heal_received_farmer")(own_heal);
  EXPECT_EQ(stacks(farmer, "r_trucker_hat"), 3);
}

// The limit is approached with 19 direct hits, so the indirect one would be the twentieth if it
// counted. The next direct hit then has to do both things at once, empty the stacks and taunt.
TEST_F(Farmer, ThePitchforkResetsAtTwentyAndTauntsTheThreeFarthest) {
  relic_hook("r_pitchfork", "on_round_start")();
  o_combatant& farmer = at("farmer", 0, 1000, 1);
  std::vector<o_combatant*> enemies;
  for (double x : {200, 400, 600, 800, 900}) enemies.push_back(&foe(x, 0));
  foe(3000, 0);  // beyond 1000
  // The two events differ in the direct_attack flag alone, so a difference in the result can come
  // only from it.
  const Value direct = struct_create({{"source", farmer.id.value()}, {"direct_attack", true}});
  const Value indirect = struct_create({{"source", farmer.id.value()}, {"direct_attack", false}});
  for (int i = 0; i < 19; ++i) relic_hook("r_pitchfork", "on_deal_damage_farmer")(direct);
  relic_hook("r_pitchfork", "on_deal_damage_farmer")(indirect);
  EXPECT_EQ(stacks(farmer, "r_pitchfork"), 19);
  // Nobody is taunted before the twentieth hit; -4 is what fixed_target holds until then.
  for (const o_combatant* e : enemies) EXPECT_EQ(e->fixed_target, Value(-4));
  relic_hook("r_pitchfork", "on_deal_damage_farmer")(direct);
  EXPECT_EQ(stacks(farmer, "r_pitchfork"), 0);
  int taunted = 0;
  for (size_t i = 0; i < enemies.size(); ++i) {
    const bool on_him = enemies[i]->fixed_target == farmer.id.value();
    taunted += on_him;
    // The foes were added from near to far, so indexes 2, 3 and 4 are those at 600, 800 and 900.
    // The one at 3000 is farther still but out of range, and he must not take a place among the
    // three.
    EXPECT_EQ(on_him, i >= 2) << i;  // the farthest three
  }
  EXPECT_EQ(taunted, 3);
  // The hit after the reset counts from one again, so the cycle can repeat within a battle.
  relic_hook("r_pitchfork", "on_deal_damage_farmer")(direct);
  EXPECT_EQ(stacks(farmer, "r_pitchfork"), 1);
}

TEST_F(Farmer, TheChoreListGetsHimUpOnceABattle) {
  own("r_chore_list");
  relic_hook("r_chore_list", "on_round_start")();
  o_combatant& farmer = at("farmer", 0, 1000, 1);
  o_combatant& near = foe(300, 0);
  // The set-up hook writes the flag that limits the rescue to one per battle, so it has to run
  // before any knock-out.
  relic_hook("r_chore_list", "on_setup_farmer")(farmer.id.value());
  EXPECT_EQ(farmer.get("chore_list_used"), Value(false));
  // Brought back already: the list is not used up.
  relic_hook("r_chore_list", "on_knockout_farmer")(farmer.id.value());
  EXPECT_EQ(farmer.get("chore_list_used"), Value(false));
  // The knocked-out state is made by hand: no hit points and not alive. The call above, with the
  // farmer still standing, shows that the hook looks at this state before it spends the rescue.
  combatant_hp_set(farmer.combatant_struct, 0);
  farmer.alive = false;
  relic_hook("r_chore_list", "on_knockout_farmer")(farmer.id.value());
  // Looked up again by id, so that the checks read the fighter the game now holds under it.
  o_combatant* up = combatant_instance(farmer.id.value());
  ASSERT_NE(up, nullptr);
  // 150 is 15 percent of his maximum of 1000.
  EXPECT_NEAR(hp(*up), 150, 1e-6);
  EXPECT_TRUE(up->alive);
  EXPECT_EQ(up->get("chore_list_used"), Value(true));
  EXPECT_EQ(stacks(*up, "r_chore_list"), 1);
  EXPECT_DOUBLE_EQ(real(relic_get_variables("r_chore_list")["buff_struct"]["stats"]["toughness"]),
                   0.95);
  // The rescue also taunts: the foe 300 away now has to attack him.
  EXPECT_EQ(near.fixed_target, up->id.value());
  // A second knock-out in the same battle: no rescue.
  combatant_hp_set(up->combatant_struct, 0);
  up->alive = false;
  relic_hook("r_chore_list", "on_knockout_farmer")(up->id.value());
  EXPECT_NEAR(hp(*up), 0, 1e-6);
}

TEST_F(Farmer, TheSaltLickTauntsByTheNearestFarmerAndDecaysAStackASecond) {
  own("r_salt_lick");
  relic_hook("r_salt_lick", "on_round_start")();
  const Value v = relic_get_variables("r_salt_lick");
  EXPECT_NEAR(real(v["current_stacks"]), 8, 1e-9);
  EXPECT_EQ(v["cooldown"], Value(1));
  o_combatant& a = at("farmer", 0, 1000, 1);
  o_combatant& b = at("farmer", 1000, 1000, 1);
  // The two farmers stand at 0 and 1000. This foe is 100 from the first and 900 from the second,
  // the right one the other way round, and the middle one 500 from both.
  o_combatant& left = foe(100, 0);
  o_combatant& middle = foe(500, 0);  // as near to both: the first listed farmer
  o_combatant& right = foe(900, 0);
  relic_hook("r_salt_lick", "on_combat_start")();
  EXPECT_EQ(left.fixed_target, a.id.value());
  EXPECT_EQ(middle.fixed_target, a.id.value());
  EXPECT_EQ(right.fixed_target, b.id.value());
  EXPECT_NEAR(global_buff_get_stacks("farmer", "r_salt_lick"), 8, 1e-9);
  // A quarter of a second per frame makes four frames a second, a step that adds up without
  // rounding error.
  SLOMO_SECONDS = 0.25;
  int removed_at_frames = 0;
  // Sixty frames are 15 seconds, nearly twice what eight stacks need at one a second, so the loop
  // also shows that the decay stops at zero.
  for (int frame = 1; frame <= 60; ++frame) {
    const double before = global_buff_get_stacks("farmer", "r_salt_lick");
    relic_hook("r_salt_lick", "on_gameplay_step")();
    if (global_buff_get_stacks("farmer", "r_salt_lick") < before) {
      ++removed_at_frames;
      EXPECT_EQ(frame % 4, 0) << frame;  // once a second
    }
  }
  EXPECT_EQ(removed_at_frames, 8);
  EXPECT_NEAR(real(v["current_stacks"]), 0, 1e-9);
}

TEST_F(Farmer, TheSprinklerWatersEveryTemplatePerFarmer) {
  const Value sheet = struct_get(STAT_TEMPLATES, "farmer");
  const double hpmax = real(sheet["stats"]["hpmax"]);
  relic_hook("r_sprinkler", "on_stat_refresh_farmer")(sheet);
  EXPECT_NEAR(real(sheet["stats"]["hpmax"]), hpmax * 1.3, 1e-9);
  // A push adds 0.002 per farmer on the roster to every template of a type on it (this test
  // program's earlier tests' dudes may count too).
  fighter("thrower", 0, 800);
  for (int i = 0; i < 3; ++i) fighter("farmer", 200.0 * i, 500);
  // The number is read from the roster and not taken as three, because the gain below is 0.002 for
  // each farmer counted there: three give 0.006.
  const double farmers = roster_get_num_zuvov_of_type("farmer");
  ASSERT_GE(farmers, 3);
  for (const char* type : {"thrower", "farmer"}) {
    SCOPED_TRACE(type);
    const Value sheet = struct_get(STAT_TEMPLATES, type);
    // The push runs once in each pass and raises both types' templates, so the starting value has
    // to be read anew each time.
    const double before = real(sheet["stats"]["regeneration"]);
    relic_hook("r_sprinkler", "on_stat_push")();
    EXPECT_NEAR(real(sheet["stats"]["regeneration"]) - before, 0.002 * farmers, 1e-9);
  }
}

TEST_F(Farmer, TheFenceTurnsDamageIntoTemporaryHealthAndHandsHalfOnEachSecond) {
  own("r_fence");
  o_combatant& farmer = at("farmer", 0, 1000, 1);
  relic_hook("r_fence", "on_setup_farmer")(farmer.id.value());
  EXPECT_GE(real(farmer.get("fence_cooldown")), 0);
  EXPECT_LT(real(farmer.get("fence_cooldown")), 1);
  o_combatant& a = at("thrower", 200, 1000, 0.6);
  o_combatant& b = at("thrower", 400, 1000, 0.6);  // as injured, visited last: chosen
  relic_hook("r_fence", "on_deal_damage_farmer")(
      struct_create({{"source", farmer.id.value()}, {"amount", 100}}));
  relic_hook("r_fence", "on_deal_damage_farmer")(
      struct_create({{"source", farmer.id.value()}, {"amount", 100}, {"self_inflicted", true}}));
  // A quarter of the 100 damage is saved up. The self-inflicted hit of the same size adds nothing,
  // or this would be 50.
  EXPECT_NEAR(real(farmer.get("fence_temp_health_to_create")), 25, 1e-9);
  farmer.set("fence_cooldown", 0.5);
  SLOMO_SECONDS = 0.1;
  // Cleared just before the shield is made, so the counter shows what the fence alone generates.
  TEMP_HEALTH_GENERATED = 0;
  relic_hook("r_fence", "on_step_farmer")(farmer.id.value());  // the shield made, no transfer
  EXPECT_NEAR(combatant_get_temp_hp_value(farmer.combatant_id), 25, 1e-9);
  EXPECT_NEAR(real(TEMP_HEALTH_GENERATED), 25, 1e-9);
  // The cooldown goes from 0.5 to 0.4 in the step above and reaches zero after these four. It is
  // then reloaded to 1, and half of the 25 shield moves over, leaving 12.5 on each side.
  for (int i = 0; i < 4; ++i) relic_hook("r_fence", "on_step_farmer")(farmer.id.value());
  EXPECT_NEAR(real(farmer.get("fence_cooldown")), 1, 1e-9);
  EXPECT_NEAR(combatant_get_temp_hp_value(farmer.combatant_id), 12.5, 1e-9);
  EXPECT_NEAR(combatant_get_temp_hp_value(b.combatant_id), 12.5, 1e-9);
  EXPECT_NEAR(combatant_get_temp_hp_value(a.combatant_id), 0, 1e-9);
  EXPECT_NEAR(real(TEMP_HEALTH_GENERATED), 25, 1e-9);  // the handed-on part counted once
}

TEST_F(Farmer, TheFenceGoesToAFullHealthDudeAndSkipsWithoutAShield) {
  own("r_fence");
  o_combatant& farmer = at("farmer", 0, 1000, 1);
  relic_hook("r_fence", "on_setup_farmer")(farmer.id.value());
  o_combatant& full = at("thrower", 200, 1000, 1);
  farmer.set("fence_cooldown", 0.05);
  SLOMO_SECONDS = 0.1;
  relic_hook("r_fence", "on_step_farmer")(farmer.id.value());  // no shield: the clock runs on
  // 0.05 - 0.1 + 1 = 0.95: the clock is reloaded with its overshoot even though there was nothing
  // to hand on.
  EXPECT_NEAR(real(farmer.get("fence_cooldown")), 0.95, 1e-9);
  buff_apply_temp_health(farmer.combatant_id, "r_fence", 40, 4, "farmer", "r_fence");
  farmer.set("fence_cooldown", 0.05);
  relic_hook("r_fence", "on_step_farmer")(farmer.id.value());
  // Half of the 40 goes to a dude who misses no hit points, so being injured orders the candidates
  // but is no condition.
  EXPECT_NEAR(combatant_get_temp_hp_value(full.combatant_id), 20, 1e-9);
}

}  // namespace

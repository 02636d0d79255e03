// The chef, construction and dentist dudes through the real start-up: their registration and
// relics, the burger, hammer and Novocaine routines on fighters of a real battle, the two damage
// interceptors, the Retainer's heal and a whole seeded battle of the three classes.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_ui.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/effects/eff_novocaine.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/bottle.h"
#include "src/combat/projectiles/o_construction_hammer.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/chef_dude.h"
#include "src/zuvov/construction.h"
#include "src/zuvov/dentist_dude.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/synergy.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

double index_of(const Value& array, const char* id) {
  for (double i = 0; i < array_length(array); ++i) {
    if (array.at(i) == Value(id)) return i;
  }
  return -1;
}

// A battle of the game's own start-up: the roster given (in order), ten test pups, the relics
// owned before the battle object is made; one frame in the battle room, in its combat state.
class Employed : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }
  void start(std::vector<const char*> roster, std::vector<const char*> relics = {},
             double seed = 3) {
    skirmada::testing::round_one_launch(seed);
    zuvov_clear();
    for (const char* type : roster) dude_generate(type);
    for (const char* relic : relics) relic_acquire(relic);
    room_goto(room_battle());
    game_frames(1);
    GAMEPLAY_STATE = Value::int64(1);
  }
  // The battle instance of the roster's n-th dude of the type.
  static o_combatant& fighter(const char* type, int n = 0) {
    const Value ids = dude_type_get_dude_ids(type);
    o_combatant* f = combatant_instance(combatant_get_instance(ids.at(n)));
    EXPECT_NE(f, nullptr) << type;
    return *f;
  }
  // Sets the fighter's hit points to the fraction of its maximum.
  static void wound(o_combatant& f, double fraction) {
    Combatant& r = *f.record();
    r.hp = fraction * real(r.stats["hpmax"]);
    r.hp_percent = fraction;
  }
  static double hp(const o_combatant& f) { return real(f.record()->hp); }
  static double temp_health(const o_combatant& f) {
    const EntityBuffs* b = entity_buffs_of(entity_get_buffs(f.combatant_id));
    return b ? real(b->hp_temporary) : 0;
  }
  static double stacks(const o_combatant& f, const char* id) {
    return real(entity_get_buff_stacks(f.combatant_id, id));
  }
  // Every enemy moved far out of the way, so that only the placed ones are candidates.
  static std::vector<o_combatant*> enemies() {
    std::vector<o_combatant*> all;
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) { all.push_back(&e); });
    return all;
  }
};

TEST_F(Employed, TheStartUpRegistersTheThreeTypesAndTheirRelicsInOrder) {
  start({"basic"});
  const double dentist = index_of(DUDE_TYPE_IDS, "dentist");
  const double construction = index_of(DUDE_TYPE_IDS, "construction");
  const double chef = index_of(DUDE_TYPE_IDS, "chef");
  ASSERT_GE(dentist, 0);
  EXPECT_EQ(construction, dentist + 1);
  EXPECT_GT(chef, construction);
  EXPECT_GT(dentist, index_of(DUDE_TYPE_IDS, "spartan"));
  // The dentist's seven relics, the construction dude's seven right after them, the
  // electrician's and the other classes' sets, then the farmer's seven and the chef's seven.
  const char* dentist_relics[] = {"r_mouthwash",      "r_tiny_mirror",     "r_laughing_gas",
                                  "r_retainer",       "r_dental_explorer", "r_dental_drill",
                                  "r_brilliant_smile"};
  const char* chef_relics[] = {"r_oregano",    "r_mise_en_place",  "r_waffle_fries",
                               "r_rush_order", "r_catering_truck", "r_special_sauce",
                               "r_milkshake"};
  const char* farmer_relics[] = {"r_trucker_hat", "r_pitchfork", "r_coffee_time", "r_chore_list",
                                 "r_salt_lick",   "r_sprinkler", "r_fence"};
  const double first = index_of(RELIC_IDS, "r_mouthwash");
  const double farmer = index_of(RELIC_IDS, "r_trucker_hat");
  ASSERT_GE(first, 0);
  ASSERT_GT(farmer, index_of(RELIC_IDS, "r_electrical_tape"));
  EXPECT_GT(index_of(RELIC_IDS, "r_fuzzy_socks"), first + 13);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(RELIC_IDS.at(first + i), Value(dentist_relics[i]));
    EXPECT_EQ(RELIC_IDS.at(farmer + i), Value(farmer_relics[i]));
    EXPECT_EQ(RELIC_IDS.at(farmer + 7 + i), Value(chef_relics[i]));
    EXPECT_EQ(RELICS[dentist_relics[i]]["requirements"]["dude_types"], Value("dentist"));
    EXPECT_EQ(RELICS[chef_relics[i]]["requirements"]["dude_types"], Value("chef"));
  }
  EXPECT_EQ(RELIC_IDS.at(first + 7), Value("r_steel_toed_boots"));
  EXPECT_EQ(RELIC_IDS.at(first + 12), Value("r_tape_measure"));
  EXPECT_EQ(RELICS["r_tape_measure"]["requirements"]["dude_types"], Value("construction"));
  EXPECT_EQ(RELICS["r_oregano"]["requirements"]["week"], Value(21));
  EXPECT_TRUE(RELICS["r_milkshake"]["requirements"]["week"].is_undefined());
  EXPECT_EQ(LAUGHING_GAS_REDUCTION_PER_STACK, Value(0.1));
  EXPECT_EQ(relic_get_variables("r_laughing_gas")["damage_percent"], Value(0.1));
  EXPECT_TRUE(CATERING_TRUCK_BUFF.is_undefined());
  // The sources replace the registry's placeholders and are named after the abilities.
  EXPECT_EQ(BURGER_SCOREBOARD_SOURCE["id"], Value("burger"));
  EXPECT_EQ(BURGER_SCOREBOARD_SOURCE["name"], Value("dude_synergy_name_chef_0"));
  EXPECT_EQ(CONSTRUCTION_HAMMER_SCOREBOARD_SOURCE["name"],
            Value("dude_synergy_name_construction_0"));
  EXPECT_EQ(NOVOCAINE_SCOREBOARD_SOURCE["name"], Value("dude_synergy_name_dentist_0"));
  EXPECT_EQ(NOVOCAINE_HEALTHBAR_COLOR, Value(3103755));
  EXPECT_EQ(dude_synergy_get_name("dentist"), "Novocaine Injection");
  EXPECT_EQ(dude_synergy_get_name_tag("nobody"), "Unnamed Synergy");
  EXPECT_EQ(dude_synergy_get_variable_value("construction", "radius"), Value(1200));
  const Value chef_type = dude_type_get("chef");
  EXPECT_EQ(chef_type["color"], Value(8442110));
  EXPECT_EQ(dude_type_get("construction")["color"], Value(196603));
  EXPECT_EQ(dude_type_get("dentist")["color"], Value(11587351));
  EXPECT_EQ(dude_synergy_get_variable_value("dentist", "novocaine_damage_percent"), Value(0.03));
}

// A hit on a roster dude leaves him at a fraction of his hit points: at half or less a chef
// with a burger serves him.
TEST_F(Employed, AChefServesADudeAtHalfHisHitPointsOrLess) {
  start({"chef", "basic"});
  o_combatant& chef = fighter("chef");
  o_combatant& dude = fighter("basic");
  EXPECT_EQ(chef.get("burgers"), Value(0));
  EXPECT_EQ(chef.get("burgers_max"), Value(4));
  EXPECT_EQ(CHEF_BURGERS_MAX, Value(4));
  struct Case {
    double fraction;
    bool served;
  };
  // 0.500004 is half within the tolerance.
  for (const Case c :
       {Case{0.501, false}, Case{0.5, true}, Case{0.500004, true}, Case{0.1, true}}) {
    chef.set("burgers", 1);
    CHEF_BURGERS_TOTAL = 1;
    wound(dude, c.fraction);
    const double before = hp(dude);
    chef_check_damage_response(dude.id.value());
    EXPECT_EQ(chef.get("burgers"), Value(c.served ? 0 : 1)) << c.fraction;
    EXPECT_EQ(CHEF_BURGERS_TOTAL, Value(c.served ? 0 : 1)) << c.fraction;
    if (c.served) {
      EXPECT_NEAR(hp(dude) - before, chef.damage_realtime * 0.7, 1e-6) << c.fraction;
    } else {
      EXPECT_EQ(hp(dude), before);
    }
  }
  // No burger counted anywhere: nothing, even at a low fraction.
  chef.set("burgers", 1);
  CHEF_BURGERS_TOTAL = 0;
  chef_check_damage_response(dude.id.value());
  EXPECT_EQ(chef.get("burgers"), Value(1));
}

TEST_F(Employed, OnlyAChefWithBurgersDeliversAndAFallenChefNever) {
  start({"chef", "chef", "basic"});
  o_combatant& empty = fighter("chef", 0);
  o_combatant& stocked = fighter("chef", 1);
  o_combatant& dude = fighter("basic");
  empty.set("burgers", 0);
  stocked.set("burgers", 2);
  CHEF_BURGERS_TOTAL = 2;
  for (int i = 0; i < 2; ++i) {
    wound(dude, 0.2);
    chef_check_damage_response(dude.id.value());
  }
  EXPECT_EQ(empty.get("burgers"), Value(0));
  EXPECT_EQ(stocked.get("burgers"), Value(0));
  // A knocked-out chef keeps his burgers and delivers none.
  stocked.set("burgers", 2);
  CHEF_BURGERS_TOTAL = 2;
  wound(stocked, 0);
  wound(dude, 0.2);
  chef_check_damage_response(dude.id.value());
  EXPECT_EQ(stocked.get("burgers"), Value(2));
  // So does one left within the tolerance of 0.
  wound(stocked, 0.000004);
  chef_check_damage_response(dude.id.value());
  EXPECT_EQ(stocked.get("burgers"), Value(2));
}

// A chef knocked out in battle leaves the burger totals the health bars show at once: they are
// recounted from the chefs still standing, his stored burgers and his cap no longer counted.
TEST_F(Employed, AFallenChefLeavesTheBurgerTotalsAtHisKnockOut) {
  start({"chef", "chef", "basic"});
  o_combatant& falling = fighter("chef", 0);
  o_combatant& standing = fighter("chef", 1);
  falling.set("burgers", 3);
  standing.set("burgers", 2);
  CHEF_BURGERS_TOTAL = 5;
  CHEF_BURGERS_MAX = falling.get("burgers_max") + standing.get("burgers_max");
  const Value falling_instance = falling.id.value();
  // Hit until the hit lands (the fighters come down onto the field invulnerable).
  const Value pup = enemies().front()->id.value();
  ASSERT_TRUE(game_run_until(
      [&] {
        take_damage(falling_instance, pup, 1e6);
        return hp(falling) <= 0;
      },
      600));
  ASSERT_TRUE(game_run_until(
      [&] {
        const o_combatant* f =
            instance_exists(falling_instance) ? combatant_instance(falling_instance) : nullptr;
        return !f || f->knocked_out;
      },
      600));
  EXPECT_EQ(CHEF_BURGERS_TOTAL, standing.get("burgers"));
  EXPECT_EQ(CHEF_BURGERS_MAX, standing.get("burgers_max"));
}

TEST_F(Employed, AChefAtHisCapFeedsTheMostInjuredAndEndsOneBelow) {
  start({"chef", "basic", "basic"});
  o_combatant& chef = fighter("chef");
  o_combatant& hurt = fighter("basic", 1);
  chef.set("burgers", 4);
  CHEF_BURGERS_TOTAL = 4;
  wound(fighter("basic", 0), 0.9);
  wound(hurt, 0.6);
  const double before = hp(hurt);
  with(chef.id.value(), [] { chef_create_burger(); });
  EXPECT_EQ(chef.get("burgers"), Value(3));
  EXPECT_EQ(CHEF_BURGERS_TOTAL, Value(3));
  EXPECT_GT(hp(hurt), before);
  // The next burger is stored again; one prepared below the cap heals nobody.
  const double now = hp(hurt);
  with(chef.id.value(), [] { chef_create_burger(); });
  EXPECT_EQ(chef.get("burgers"), Value(4));
  EXPECT_EQ(hp(hurt), now);
  // A direct hit of the chef prepares one, an indirect one nothing.
  chef.set("burgers", 0);
  o_combatant& pup = *enemies().front();
  deal_damage(pup.id.value(), chef.id.value(), 1, -1, "", undefined, false);
  EXPECT_EQ(chef.get("burgers"), Value(0));
  deal_damage(pup.id.value(), chef.id.value(), 1, -1, "", undefined, true);
  EXPECT_EQ(chef.get("burgers"), Value(1));
}

// With the Milkshake, a burger may fling a cup at the dude served: when it lands, he and the most
// injured other roster dude near him each get temporary health from the chef's damage.
TEST_F(Employed, AMilkshakeAfterABurgerShieldsTheDudeServedAndHisMostInjuredNeighbour) {
  start({"chef", "basic", "basic", "basic"}, {"r_milkshake"});
  relic_get_variables("r_milkshake").set("chance", 1);
  o_combatant& chef = fighter("chef");
  o_combatant& served = fighter("basic", 0);
  o_combatant& neighbour = fighter("basic", 1);
  o_combatant& healthier = fighter("basic", 2);
  // Everybody stays where he is put: the served dude and his two neighbours side by side, the
  // chef out of the cup's reach.
  with<o_combatant>(o_all_zuvov_object(), [](o_combatant& d) { d.stun_timer = 1e9; });
  with<o_combatant>(o_enemy_object(), [](o_combatant& e) { e.stun_timer = 1e9; });
  chef.x = served.x - 1500;
  chef.y = served.y;
  neighbour.x = healthier.x = served.x + 100;
  neighbour.y = served.y - 60;
  healthier.y = served.y + 60;
  wound(served, 0.3);
  wound(neighbour, 0.5);
  wound(healthier, 0.8);
  chef.set("burgers", 1);
  CHEF_BURGERS_TOTAL = 1;
  with(chef.id.value(), [&] { chef_use_burger(served.id.value()); });
  ASSERT_EQ(instance_number(o_milkshake_object()), 1);
  const double expected = 1.5 * chef.damage_realtime;
  for (int f = 0; f < 120 && instance_number(o_milkshake_object()) > 0; ++f) game_frames(1);
  EXPECT_EQ(instance_number(o_milkshake_object()), 0);  // landed and pooled
  EXPECT_NEAR(temp_health(served), expected, 1e-6);
  EXPECT_NEAR(temp_health(neighbour), expected, 1e-6);
  EXPECT_DOUBLE_EQ(temp_health(healthier), 0);
  EXPECT_DOUBLE_EQ(temp_health(chef), 0);
}

TEST_F(Employed, MiseEnPlaceStartsChefsFullWithStrongerBurgers) {
  start({"chef", "chef", "basic"}, {"r_mise_en_place"});
  EXPECT_EQ(fighter("chef", 0).get("burgers"), Value(4));
  EXPECT_NEAR(real(fighter("chef", 1).get("burger_healing_amount")), 1.05, 1e-9);
  EXPECT_EQ(CHEF_BURGERS_TOTAL, Value(8));
  EXPECT_EQ(CHEF_BURGERS_MAX, Value(8));
}

TEST_F(Employed, BurgerRidersAndTheCateringTruckStacksUntilABlock) {
  start({"chef", "basic"}, {"r_catering_truck", "r_waffle_fries", "r_oregano"});
  o_combatant& chef = fighter("chef");
  o_combatant& dude = fighter("basic");
  ASSERT_TRUE(CATERING_TRUCK_BUFF.is_struct_value());
  EXPECT_EQ(CATERING_TRUCK_BUFF["stats"]["block_chance"], Value(0.1));
  // Four burgers stored, the fifth delivered at once to the most injured, each one a stack.
  wound(dude, 0.3);
  for (int i = 0; i < 5; ++i) with(chef.id.value(), [] { chef_create_burger(); });
  EXPECT_EQ(stacks(chef, "r_catering_truck"), 5);
  EXPECT_EQ(chef.get("burgers"), Value(3));
  gameplay_callback_emit("on_block_chef", chef.id.value());
  EXPECT_EQ(stacks(chef, "r_catering_truck"), 0);
  wound(dude, 0.3);
  chef_check_damage_response(dude.id.value());
  EXPECT_EQ(stacks(dude, "r_waffle_fries"), 2);
  EXPECT_EQ(stacks(dude, "r_oregano"), 1);
  EXPECT_EQ(stacks(dude, "r_special_sauce"), 0);
}

TEST_F(Employed, OreganoDoublesFoodOnlyInTheRanchAndTheBattle) {
  start({"chef"});
  EXPECT_EQ(oregano_apply(10), 10);
  relic_acquire("r_oregano");
  ASSERT_EQ(room(), room_battle());
  EXPECT_TRUE(relic_owned("r_oregano"));
  EXPECT_EQ(oregano_apply(10), 20);  // in battle
  // Leaving the run's rooms ends the run's relics: owned again for each room.
  room_goto(room_user_transition());
  game_frames(1);
  RELICS_OWNED.set("r_oregano", true);
  EXPECT_EQ(oregano_apply(10), 10);
  room_goto(room_ranch());
  game_frames(1);
  RELICS_OWNED.set("r_oregano", true);
  EXPECT_EQ(oregano_apply(10), 20);
}

TEST_F(Employed, HammersGoToFarEnemiesInReachAndTheBeltAddsOne) {
  start({"construction"});
  // The belt's own relic definition comes with the construction relics; the set-up only asks
  // whether it is owned.
  RELICS_OWNED.set("r_hammer_belt", true);
  o_combatant& builder = fighter("construction");
  with(builder.id.value(), [&] { method_call(builder.on_setup, {}); });
  EXPECT_EQ(builder.get("taunt_radius"), Value(1200));
  EXPECT_EQ(builder.get("taunt_num_enemies"), Value(2));
  EXPECT_EQ(builder.get("taunt_chance"), Value(0.2));
  EXPECT_EQ(builder.get("taunt_duration"), Value(3));
  EXPECT_EQ(builder.get("hammer_damage"), Value(0.5));
  std::vector<o_combatant*> foes = enemies();
  ASSERT_GE(foes.size(), 4u);
  for (o_combatant* e : foes) e->x = builder.x + 5000;  // out of reach
  auto place = [&](int n, double d) {
    foes[n]->x = builder.x + d;
    foes[n]->y = builder.y;
  };
  auto targets = [&](int tosses) {
    with<o_construction_hammer>(o_construction_hammer_object(),
                                [](o_construction_hammer& h) { instance_destroy(h.id.value()); });
    for (int i = 0; i < tosses; ++i) {
      with(builder.id.value(),
           [&] { construction_throw_hammer(builder.get("taunt_num_enemies")); });
    }
    std::vector<Value> seen;
    with<o_construction_hammer>(o_construction_hammer_object(), [&](o_construction_hammer& h) {
      seen.push_back(h.instance_target);
      EXPECT_DOUBLE_EQ(h.z, builder.z + builder.height / 2);
    });
    return seen;
  };
  place(0, 1200);  // exactly at the radius: out
  place(1, 500);   // exactly 500: near, not far
  place(2, 900);   // far
  place(3, 800);   // far, but fallen
  foes[3]->alive = false;
  std::vector<Value> seen = targets(10);
  ASSERT_EQ(seen.size(), 20u);
  for (const Value& t : seen) EXPECT_EQ(t, foes[2]->id.value());
  foes[2]->x = builder.x + 5000;
  seen = targets(1);
  ASSERT_EQ(seen.size(), 2u);  // the belt's two hammers, both on the one candidate
  for (const Value& t : seen) EXPECT_EQ(t, foes[1]->id.value());
  foes[1]->x = builder.x + 5000;
  EXPECT_TRUE(targets(3).empty());
}

TEST_F(Employed, OnlyDirectHitsOfTheBuilderToss) {
  start({"construction"});
  o_combatant& builder = fighter("construction");
  builder.set("taunt_chance", 1);
  o_combatant& pup = *enemies().front();
  pup.x = builder.x + 300;
  pup.y = builder.y;
  auto hammers = [] { return instance_number(o_construction_hammer_object()); };
  const double before = hammers();
  deal_damage(pup.id.value(), builder.id.value(), 0.01, -1, "", undefined, false);
  EXPECT_EQ(hammers(), before);
  deal_damage(pup.id.value(), builder.id.value(), 0.01, -1, "", undefined, true);
  EXPECT_EQ(hammers(), before + 1);
}

TEST_F(Employed, DirectHitsQueueInjectionsAndTheStepCastsThemInOneCall) {
  start({"dentist"}, {"r_tiny_mirror"});
  o_combatant& dentist = fighter("dentist");
  EXPECT_EQ(dentist.get("novocaine_max_stacks"), Value(6));
  EXPECT_EQ(dentist.get("mouthwash_heal_amoount"), Value(0.5));  // read though not owned
  EXPECT_EQ(dentist.get("filling_amount"), Value(1.5));
  EXPECT_FALSE(static_cast<bool>(dentist.get("using_mouthwash")));
  o_combatant& pup = *enemies().front();
  deal_damage(pup.id.value(), dentist.id.value(), 0.01, -1, "", undefined, false);
  EXPECT_EQ(dentist.get("num_novocaines_to_cast"), Value(0));
  deal_damage(pup.id.value(), dentist.id.value(), 0.01, -1, "", undefined, true, undefined,
              undefined, undefined, true);
  EXPECT_EQ(dentist.get("num_novocaines_to_cast"), Value(2));  // a crit with the mirror
  struct_remove(RELICS_OWNED, "r_tiny_mirror");
  dentist.set("tiny_mirror", false);  // without the mirror a crit queues one
  deal_damage(pup.id.value(), dentist.id.value(), 0.01, -1, "", undefined, true, undefined,
              undefined, undefined, true);
  EXPECT_EQ(dentist.get("num_novocaines_to_cast"), Value(3));
  with(dentist.id.value(), [&] { method_call(dentist.on_step, {}); });
  EXPECT_EQ(dentist.get("num_novocaines_to_cast"), Value(0));
  EXPECT_EQ(stacks(dentist, "novocaine"), 3);  // the only roster dude gets all three
}

TEST_F(Employed, BrilliantSmileOnlyForADudeAlreadyAtFullStacks) {
  start({"dentist"}, {"r_brilliant_smile"});
  o_combatant& dentist = fighter("dentist");
  ASSERT_EQ(relic_get_variables("r_brilliant_smile")["buff_struct"]["stack_max"], Value(5));
  with(dentist.id.value(), [] { dentist_apply_novocaine(4); });
  EXPECT_EQ(stacks(dentist, "novocaine"), 4);
  with(dentist.id.value(), [] { dentist_apply_novocaine(); });  // 4 of 5 -> 5: no smile
  EXPECT_EQ(stacks(dentist, "novocaine"), 5);
  EXPECT_EQ(stacks(dentist, "r_brilliant_smile"), 0);
  with(dentist.id.value(), [] { dentist_apply_novocaine(); });  // at 5 of 5: smile
  EXPECT_EQ(stacks(dentist, "novocaine"), 5);
  EXPECT_EQ(stacks(dentist, "r_brilliant_smile"), 1);
}

TEST_F(Employed, MouthwashHealsTheMostInjuredWithEveryInjection) {
  start({"dentist", "basic", "basic"}, {"r_mouthwash"});
  o_combatant& dentist = fighter("dentist");
  o_combatant& hurt = fighter("basic", 1);
  wound(hurt, 0.2);
  const double before = hp(hurt);
  with(dentist.id.value(), [] { dentist_apply_novocaine(1); });
  EXPECT_NEAR(hp(hurt) - before, 0.5 * dentist.damage_realtime, 1e-6);
}

TEST_F(Employed, TheInterceptorsCutAndSpreadHitsOnDudesOnly) {
  start({"dentist", "basic"}, {"r_laughing_gas"});
  o_combatant& dude = fighter("basic");
  const double booked = scoreboard_stat_get("dentist", "damage_prevented");
  EXPECT_DOUBLE_EQ(novocaine_intercept_damage(dude, 100, 5), 85);
  EXPECT_NEAR(scoreboard_stat_get("dentist", "damage_prevented") - booked, 15, 1e-9);
  EXPECT_DOUBLE_EQ(novocaine_intercept_damage(dude, 100, 5, false), 85);
  EXPECT_NEAR(scoreboard_stat_get("dentist", "damage_prevented") - booked, 15, 1e-9);
  EXPECT_DOUBLE_EQ(novocaine_intercept_damage(dude, 100, 0), 100);
  EXPECT_DOUBLE_EQ(laughing_gas_intercept_damage(dude, 85, 5), 42.5);
  EXPECT_NEAR(real(struct_cast<DamageOverTime>(dude.laughing_gas)->damage), 42.5, 1e-9);
  EXPECT_DOUBLE_EQ(laughing_gas_intercept_damage(dude, 85, 0), 85);
  // Through the pipeline: a dude with five stacks takes 85 % of a hit, half of it at once.
  for (int i = 0; i < 5; ++i)
    with(fighter("dentist").id.value(), [] { dentist_apply_novocaine(); });
  const double total = stacks(dude, "novocaine") + stacks(fighter("dentist"), "novocaine");
  EXPECT_EQ(total, 5);
  o_combatant& carrier = stacks(dude, "novocaine") > 0 ? dude : fighter("dentist");
  const double s = stacks(carrier, "novocaine");
  const double before = hp(carrier);
  o_combatant& pup = *enemies().front();
  deal_damage(carrier.id.value(), pup.id.value(), 10, -1, "", undefined, false, undefined, false);
  const double after_cut = 10 * (1 - 0.03 * s);
  EXPECT_NEAR(before - hp(carrier), after_cut * (1 - 0.1 * s), 1e-6);
  // An enemy carrying stacks is never intercepted.
  buff_apply(pup.combatant_id, fighter("dentist").get("novocaine_buff_struct"));
  const double pup_before = real(pup.record()->hp);
  deal_damage(pup.id.value(), carrier.id.value(), 0.5, -1, "", undefined, false, undefined, false);
  EXPECT_NEAR(pup_before - real(pup.record()->hp), 0.5, 1e-6);
}

TEST_F(Employed, TheMaximumStacksFollowTheMirrorAndTheExplorer) {
  start({"dentist"});
  struct Case {
    bool mirror, explorer;
    double max;
  };
  for (const Case c :
       {Case{false, false, 5}, Case{true, false, 6}, Case{false, true, 6}, Case{true, true, 7}}) {
    for (const auto& [id, owned] :
         {std::pair{"r_tiny_mirror", c.mirror}, std::pair{"r_dental_explorer", c.explorer}}) {
      if (owned) {
        RELICS_OWNED.set(id, true);
      } else {
        struct_remove(RELICS_OWNED, id);
      }
    }
    EXPECT_EQ(novocaine_get_max_stacks(), c.max) << c.mirror << c.explorer;
  }
}

TEST_F(Employed, TheRingShowsOneMarkPerStackSpacedByTheMaximum) {
  start({"dentist"});
  ASSERT_TRUE(render_open_offscreen(64, 64));
  novocaine_surfaces_clear();
  const double ring = novocaine_get_surface(3, 5);
  ASSERT_TRUE(surface_exists(ring));
  EXPECT_EQ(novocaine_get_surface(3, 5), ring);  // cached
  auto lit = [&](double angle) {
    const double x = 256 + 30 * std::cos(angle * M_PI / 180);
    const double y = 256 - 30 * std::sin(angle * M_PI / 180);
    return surface_getpixel(ring, x, y) != 0;
  };
  EXPECT_TRUE(lit(0));
  EXPECT_TRUE(lit(72));
  EXPECT_TRUE(lit(144));
  EXPECT_FALSE(lit(216));
  EXPECT_FALSE(lit(288));
  EXPECT_EQ(surface_getpixel(ring, 5, 5), 0);  // black far from the marks
  novocaine_surfaces_clear();
  EXPECT_FALSE(surface_exists(ring));
  EXPECT_EQ(NOVOCAINE_SURFACES.at(3), Value(-1));
  render_close();
}

TEST_F(Employed, TheRetainerHealsMoreTheMoreADudeMisses) {
  start({"dentist", "basic"}, {"r_retainer"});
  o_combatant& dude = fighter("basic");
  const double hpmax = real(dude.record()->stats["hpmax"]);
  for (int i = 0; i < 5; ++i) {
    buff_apply(dude.combatant_id, fighter("dentist").get("novocaine_buff_struct"));
  }
  ASSERT_EQ(stacks(dude, "novocaine"), 5);
  struct Case {
    double fraction, healed;
  };
  for (const Case c : {Case{1, 0.03}, Case{0.4, 0.15}, Case{0.7, 0.09}}) {
    wound(dude, c.fraction);
    dude.set("retainer_timer", 0.0001);
    const double before = hp(dude);
    const double kept = real(SLOMO_SECONDS);
    SLOMO_SECONDS = 0.001;
    gameplay_callback_emit("on_step_dude", dude.id.value());
    SLOMO_SECONDS = kept;
    const double healed = std::min(hp(dude), hpmax) - before;
    if (c.fraction < 1) {
      EXPECT_NEAR(healed, c.healed * hpmax, 1e-6) << c.fraction;
    }
    EXPECT_NEAR(real(dude.get("retainer_timer")), 0.9991, 1e-9);
  }
  // A countdown left within the tolerance of 0 has run out: the tick comes.
  wound(dude, 0.4);
  dude.set("retainer_timer", 0.001 + 0.000005);
  const double before = hp(dude);
  const double kept = real(SLOMO_SECONDS);
  SLOMO_SECONDS = 0.001;
  gameplay_callback_emit("on_step_dude", dude.id.value());
  SLOMO_SECONDS = kept;
  EXPECT_NEAR(hp(dude) - before, 0.15 * hpmax, 1e-6);
  EXPECT_NEAR(real(dude.get("retainer_timer")), 1.000005, 1e-9);
}

// A seeded battle of the three classes and three regular dudes against the test pups, to its
// end: burgers prepared and delivered, hammers thrown, Novocaine cutting hits.
struct Outcome {
  int frames = 0;
  int hammers = 0;
  double burgers_served = 0, max_stacks_seen = 0;
  std::string hit_points;
  double state = 0;
};

Outcome seeded_battle(double seed,
                      std::vector<const char*> roster = {"chef", "construction", "dentist", "basic",
                                                         "basic", "basic"}) {
  skirmada::testing::round_one_launch(seed);
  zuvov_clear();
  for (const char* type : roster) dude_generate(type);
  // Enemies that hit hard enough to bring dudes below half of their hit points.
  if (!animal_type_get("employed_brute").is_struct_value()) {
    struct_remove(STAT_TEMPLATES, "employed_brute");
    struct_new<AnimalType>(Value("employed_brute"), Value("Brute"),
                           struct_create({{"hpmax", 1.5}, {"dps", 1.5}}));
  }
  animals_clear();
  for (int i = 0; i < 8; ++i) animal_generate("employed_brute");
  Outcome out;
  double burgers_prev = -1;
  room_goto(room_battle());
  int frames = 0;
  while (frames < 60 * 300 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5)) {
    game_frames(1);
    ++frames;
    const double thrown = instance_number(o_construction_hammer_object());
    out.hammers = std::max<int>(out.hammers, static_cast<int>(thrown));
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
      out.max_stacks_seen =
          std::max(out.max_stacks_seen, real(entity_get_buff_stacks(d.combatant_id, "novocaine")));
    });
    const double total = real(CHEF_BURGERS_TOTAL);
    if (burgers_prev >= 0 && total < burgers_prev) out.burgers_served += burgers_prev - total;
    burgers_prev = total;
  }
  out.frames = frames;
  out.state = real(GAMEPLAY_STATE);
  out.hit_points = skirmada::testing::round_one_hit_points();
  return out;
}

TEST_F(Employed, ASeededBattleOfTheThreeClassesUsesEveryAbility) {
  const double before = scoreboard_stat_get("dentist", "damage_prevented");
  const Outcome first = seeded_battle(11);
  EXPECT_TRUE(first.state == 3 || first.state == 5) << first.state;
  EXPECT_GT(first.burgers_served, 0);
  EXPECT_GT(first.max_stacks_seen, 0);
  EXPECT_GT(scoreboard_stat_get("dentist", "damage_prevented"), before);
  EXPECT_GT(scoreboard_stat_get("chef", "healing_done"), 0);
  EXPECT_GT(first.hammers, 0);
  // The same seed in a fresh process gives the same line.
  std::cout << "outcome " << first.state << " after " << first.frames << " frames, "
            << first.burgers_served << " burgers served, most hammers in flight " << first.hammers
            << ", most novocaine stacks " << first.max_stacks_seen << ", hit points "
            << first.hit_points << "\n";
}

// The same battle drawn offscreen: paused by the pause key while a hammer flies, with Novocaine
// rings under the injected dudes and the burger counter in the HUD, saved as a PNG file.
class EmployedBattlePicture : public skirmada::testing::OffscreenBattlePicture {};

TEST_F(EmployedBattlePicture, APausedFrameShowsRingsAHammerAndTheBurgerCounter) {
  skirmada::testing::round_one_launch(14, [this] { drawing(true); });
  drawing(false);
  zuvov_clear();
  for (const char* type : {"chef", "construction", "dentist", "basic", "basic", "basic"}) {
    dude_generate(type);
  }
  room_goto(room_battle());
  game_frames(1);
  auto injected = [] {
    double n = 0;
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
      if (real(entity_get_buff_stacks(d.combatant_id, "novocaine")) > 0) ++n;
    });
    return n;
  };
  int frames = 0;
  while (frames < 60 * 60 && !(instance_number(o_construction_hammer_object()) > 0 &&
                               injected() > 0 && CHEF_BURGERS_TOTAL > Value(0))) {
    game_frames(1);
    ++frames;
  }
  ASSERT_GT(instance_number(o_construction_hammer_object()), 0);
  EXPECT_TRUE(static_cast<bool>(CHEFS_ON_TEAM));
  input_inject_key_down(vk_space);
  game_frames(1);
  input_inject_key_up(vk_space);
  game_frames(6);
  EXPECT_EQ(PAUSED, Value(true));
  EXPECT_EQ(instance_number(eff_novocaine_object()), injected());  // a ring under each
  drawing(true);
  // The rings drawn while the test drew nothing are blank: made again on the renderer.
  novocaine_surfaces_clear();
  game_frames(1);
  const fs::path dir = fs::temp_directory_path() / "skirmada_employed_battle";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("employed_battle_paused.png"));
  file_set_save_area("");
  EXPECT_TRUE(fs::exists(dir / "employed_battle_paused.png"));
  drawing(false);
}

}  // namespace

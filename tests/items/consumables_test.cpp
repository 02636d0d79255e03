// The consumables after the real start-up: the seven definitions in order with their fields and
// defaults, names and descriptions, the hotbar rule, the stock, using one up, the price,
// empowerment, and the speed cap of the running effects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/items/consumables/active_consumable.h"
#include "src/items/consumables/consumable_info.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_parse.h"
#include "tests/items/consumables_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Checks the consumables against the tables the real start-up fills: CONSUMABLES holds the
// definitions by id, CONSUMABLE_IDS their order, CONSUMABLES_OWNED the stock and
// CONSUMABLES_ACTIVE the running effects. Acquiring and consuming change the stock and emit UI
// events, which the listener set up after the launch records in `events`. Prices, descriptions and
// the boss flag also depend on globals such as WEEK and FREE_DUDE_JUICE_ACQUIRED. Tests write
// these directly, so TearDown puts them back before the engine reset.
class Consumables : public ::testing::Test {
 protected:
  void SetUp() override {
    consumables_launch();
    consumables_listen(events, {"consumable_acquired", "consumable_used"});
  }
  void TearDown() override {
    relics_clear();
    consumables_clear();
    WEEK = 1;
    TIER = 1;
    FREE_DUDE_JUICE_ACQUIRED = false;
    CONSUMABLES_USED_IN_BOSS_FIGHT = false;
    active_consumable_clear();
    engine::engine_reset();
  }
  std::vector<std::string> events;
};

// Turns an engine array into plain strings, keeping the order, so it can be compared with a vector
// and a mismatch prints readable ids.
std::vector<std::string> strings(const Value& a) {
  std::vector<std::string> out;
  for (const Value& v : engine::array_items(a)) out.push_back(engine::string(v));
  return out;
}

TEST_F(Consumables, TheSevenDefinitionsInOrderWithTheirFields) {
  EXPECT_EQ(
      strings(CONSUMABLE_IDS),
      (std::vector<std::string>{"dude_juice", "health_potion", "socialism_potion", "clumpy_potion",
                                "lightning_potion", "meteor", "cons_pocket_dice"}));
  // Checked apart from the id list: the two are separate tables, and a definition has to be in
  // both.
  EXPECT_EQ(engine::struct_names_count(CONSUMABLES), 7);
  // An empty input in this table stands for the input id -1, and an empty relic for undefined.
  const struct {
    const char *id, *name, *input, *relic, *failure;
    double cost;
    bool cooldown, in_battle, targetable;
    std::vector<std::string> glossary;
  } cases[] = {
      {"dude_juice",
       "Dude Juice",
       "c_dude_juice",
       "",
       "consumable_failure_dude_juice",
       2,
       true,
       true,
       false,
       {"gt_unconscious", "gt_hp"}},
      {"health_potion",
       "Health Potion",
       "c_healthpot",
       "pumpkin_latte",
       "consumable_failure_battle_only",
       1,
       true,
       true,
       false,
       {"gt_heal", "gt_roster_dude", "gt_overhealing", "gt_temphealth", "hpmax"}},
      {"socialism_potion",
       "Strange Spores",
       "c_spores",
       "fairy_ring",
       "consumable_failure_battle_only",
       1,
       true,
       true,
       false,
       {"gt_hp", "gt_hp_equalizing"}},
      {"clumpy_potion",
       "Burner Phone",
       "c_phone",
       "dudeplicator",
       "consumable_failure_battle_only",
       1,
       true,
       true,
       true,
       {"gt_temphealth", "hpmax"}},
      {"lightning_potion",
       "Bottled Lightning",
       "c_lightning",
       "r_ion_storm",
       "consumable_failure_battle_only",
       1,
       true,
       true,
       false,
       {"gt_stun"}},
      {"meteor",
       "Meteor",
       "c_meteor",
       "r_cosmic_geode",
       "consumable_failure_battle_only",
       1,
       true,
       true,
       true,
       {"gt_thrown"}},
      {"cons_pocket_dice",
       "Pocket Dice",
       "",
       "loaded_dice",
       "consumable_failure_generic",
       1,
       false,
       false,
       false,
       {}},
  };
  for (const auto& c : cases) {
    const Value info = consumable_get(c.id);
    // An assert, because the checks that follow read fields from this struct.
    ASSERT_NE(engine::struct_cast<ConsumableInfo>(info), nullptr) << c.id;
    // The field holds a text key made from the id, such as consumable_meteor_name;
    // consumable_get_name gives the text behind it.
    EXPECT_EQ(info["name"], Value(std::string("consumable_") + c.id + "_name")) << c.id;
    EXPECT_EQ(consumable_get_name(c.id), c.name);
    EXPECT_EQ(info["input_id"], *c.input ? Value(c.input) : Value(-1)) << c.id;
    // One relic serves both purposes: it lowers the price and empowers the consumable.
    const Value relic = *c.relic ? Value(c.relic) : Value();
    EXPECT_EQ(info["discount_relic"], relic) << c.id;
    EXPECT_EQ(info["empowerment_relic"], relic) << c.id;
    EXPECT_EQ(info["failure_message"], Value(c.failure)) << c.id;
    EXPECT_EQ(info["cost_modifier"], Value(c.cost)) << c.id;
    EXPECT_EQ(info["uses_cooldown"], Value(c.cooldown)) << c.id;
    EXPECT_EQ(info["show_in_battle"], Value(c.in_battle)) << c.id;
    EXPECT_EQ(info["targetable"], Value(c.targetable)) << c.id;
    EXPECT_EQ(strings(consumable_get_glossary_terms(c.id)), c.glossary) << c.id;
    // The very array of the definition is handed out, not a copy, so a caller that changed it
    // would change the definition.
    EXPECT_TRUE(consumable_get_glossary_terms(c.id).same(info["glossary"]));
    EXPECT_GE(consumable_get_icon(c.id).number(), 0) << c.id;
    EXPECT_TRUE(info["usable_function"].is_method() && info["use_function"].is_method());
    // Outside aiming this is an empty struct and not undefined, so fields can be set on it
    // straight away.
    EXPECT_EQ(engine::struct_names_count(info["targeting_variables"]), 0);
  }
  const Value dice = consumable_get("cons_pocket_dice");
  EXPECT_EQ(engine::struct_names_count(dice["variables"]), 0);
  EXPECT_EQ(dice["targeting_message"], Value("consumable_generic_target_location"));
  EXPECT_EQ(consumable_get("meteor")["targeting_message"], Value("consumable_meteor_targeting"));
  EXPECT_EQ(consumable_get("clumpy_potion")["variables"]["radius"], Value(1300));
  // An unknown id gives undefined, which callers can test for.
  EXPECT_TRUE(consumable_get("no_such_thing").is_undefined());
  // The battle-only check is one method per definition, bound to it.
  EXPECT_FALSE(consumable_get("meteor")["usable_function"].same(
      consumable_get("health_potion")["usable_function"]));
  EXPECT_EQ(loctext("consumable_failure_battle_only"), "Only usable during battle.");
  EXPECT_EQ(loctext("consumable_generic_target_location"), "Select a target location.");
  // The relics registered after the consumables name them in their descriptions.
  EXPECT_NE(loctext("relic_dudeplicator_desc").find("Burner Phones"), std::string::npos)
      << loctext("relic_dudeplicator_desc");
}

TEST_F(Consumables, DefaultsOnlyForMissingOrUndefinedFields) {
  const Value seen = engine::struct_create();
  // The function notes the self it runs with, to show below what the constructor bound it to.
  const Value use = engine::function_value([seen](const Value& self, engine::Args) {
    seen.set("self", self);
    return Value();
  });
  const Value info = Value(engine::struct_new<ConsumableInfo>(
      engine::struct_create({{"id", "c_probe"},
                             {"name", "Probe"},
                             {"icon", 3},
                             {"description", "probe_description"},
                             {"cost_modifier", 0},
                             {"uses_cooldown", false},
                             {"targeting_message", Value()},
                             {"variables", Value()},
                             {"use_function", use}})));
  // Zero and false count as given values and are kept. Only a field that is absent, like input_id,
  // or explicitly undefined, like targeting_message, takes its default.
  EXPECT_EQ(info["cost_modifier"], Value(0));
  EXPECT_EQ(info["uses_cooldown"], Value(false));
  EXPECT_EQ(info["targeting_message"], Value("consumable_generic_target_location"));
  EXPECT_TRUE(info["variables"].is_struct_value());
  EXPECT_EQ(info["input_id"], Value(-1));
  EXPECT_EQ(info["failure_message"], Value("consumable_failure_generic"));
  // This one has no default, so it stays undefined; the hook is optional.
  EXPECT_TRUE(info["targeting_start"].is_undefined());
  // Without a check of its own a consumable can be used at any time: the default is a method that
  // returns true.
  EXPECT_EQ(info["usable_function"](), Value(true));
  info["use_function"]();
  // The call above passed no self, yet the function ran with the definition, so the constructor
  // binds the methods it is given.
  EXPECT_TRUE(seen["self"].same(info));
  // The plain name was stored as a text under the key derived from the id.
  EXPECT_EQ(loctext("consumable_c_probe_name"), "Probe");
  // New definitions go to the end, so the probe follows the seven at index 7.
  EXPECT_EQ(engine::string(CONSUMABLE_IDS.at(7)), "c_probe");
}

TEST_F(Consumables, DescriptionsFillTheirValuesWhenShown) {
  WEEK = 1;
  // The damage grows with the week: 100 + 2 x 1 = 102.
  const std::string meteor = consumable_get_description("meteor");
  EXPECT_NE(meteor.find("102"), std::string::npos) << meteor;
  EXPECT_EQ(meteor.find("[c:v]"), std::string::npos) << meteor;  // the markup became colours
  EXPECT_EQ(meteor.find("[c:g]"), std::string::npos) << meteor;
  WEEK = 450;  // 100 + 2 x 450
  // Only WEEK has changed since the first description, so the values are filled in at each call
  // and not stored at start-up. Thousands get a comma.
  EXPECT_NE(consumable_get_description("meteor").find("1,000"), std::string::npos);
  EXPECT_NE(consumable_get_description("lightning_potion").find("46,000"), std::string::npos);
  EXPECT_NE(consumable_get_description("health_potion").find("50%"), std::string::npos)
      << consumable_get_description("health_potion");
  // The closing colour tag stands between the number and the unit, so the searched text has to
  // include it.
  EXPECT_NE(consumable_get_description("socialism_potion").find("3[/c] seconds"), std::string::npos)
      << consumable_get_description("socialism_potion");
}

TEST_F(Consumables, HotbarShowsThePocketDiceOnlyAtTheRanch) {
  for (const auto& [room, dice] :
       std::vector<std::pair<Value, bool>>{{room_battle(), false}, {room_ranch(), true}}) {
    engine::room_goto(room);
    engine::game_frames(1);
    ASSERT_EQ(engine::room(), room);
    // The definition's show_in_battle is false for the dice, which hides them in the battle room
    // only.
    EXPECT_EQ(consumable_shows_in_hotbar("cons_pocket_dice"), dice);
    EXPECT_TRUE(consumable_shows_in_hotbar("meteor"));
    // It is false in both rooms, so the hotbar goes by the room and not by whether fighting has
    // begun.
    EXPECT_FALSE(in_battle());  // the ranch, or the battle's intro
  }
}

TEST_F(Consumables, StockAndUsingUpAtTheRanch) {
  consumable_acquire("health_potion");
  EXPECT_EQ(consumable_get_num_owned("health_potion"), 1);
  consumable_acquire("meteor", 3);
  EXPECT_EQ(consumable_get_num_owned("meteor"), 3);
  // Two events for four pieces: acquiring three meteors at once is announced once.
  EXPECT_EQ(events, (std::vector<std::string>{"consumable_acquired", "consumable_acquired"}));
  events.clear();
  CONSUMABLE_COOLDOWN_TIMER = 0;
  // The meteor is aimed while a health potion is used, to show that using any one of them ends the
  // aiming.
  CONSUMABLE_TARGETING_MODE = "meteor";
  EXPECT_TRUE(consumable_consume("health_potion"));
  // Using the last one removes the key instead of leaving a 0 behind.
  EXPECT_FALSE(engine::struct_exists(CONSUMABLES_OWNED, "health_potion"));
  EXPECT_TRUE(CONSUMABLE_TARGETING_MODE.is_undefined());
  // With nothing in stock the call returns false and changes nothing; the single consumable_used
  // below confirms that it sent no event.
  EXPECT_FALSE(consumable_consume("health_potion"));
  EXPECT_EQ(consumable_get_num_owned("health_potion"), 0);
  EXPECT_FALSE(consumable_is_owned("health_potion"));
  EXPECT_EQ(events, std::vector<std::string>{"consumable_used"});
  EXPECT_EQ(CONSUMABLE_COOLDOWN_TIMER, Value(0));  // no cooldown outside the battle room
  consumables_clear();
  EXPECT_EQ(consumable_get_num_owned("meteor"), 0);
  // Clearing empties the stock only; the definitions stay.
  EXPECT_EQ(engine::struct_names_count(CONSUMABLES), 7);
}

TEST_F(Consumables, InTheBattleRoomAUseStartsTheCooldownButNotTheBossFlagDuringTheIntro) {
  engine::room_goto(room_battle());
  engine::game_frames(1);
  ASSERT_EQ(GAMEPLAY_STATE, Value(0));
  consumable_acquire("meteor", 2);
  consumable_acquire("cons_pocket_dice");
  WEEK = 20;  // a boss round
  CONSUMABLE_COOLDOWN_TIMER = 0;
  // The dice go first, while the timer is still 0. After the meteor it would read 3 and hide
  // whether the dice had started it.
  EXPECT_TRUE(consumable_consume("cons_pocket_dice"));
  EXPECT_EQ(CONSUMABLE_COOLDOWN_TIMER, Value(0));
  EXPECT_TRUE(consumable_consume("meteor"));
  EXPECT_EQ(CONSUMABLE_COOLDOWN_TIMER, Value(3));
  // Week 20 and the battle room are not enough: in state 0, the intro, a use does not count as one
  // in the boss fight.
  EXPECT_EQ(CONSUMABLES_USED_IN_BOSS_FIGHT, Value(false));
}

TEST_F(Consumables, Prices) {
  // At week 109 a health potion costs 70; its relic halves that to 35, and a mutator of 1 doubles
  // it back to 70. Dude Juice is free, even at week 200, until the free one has been taken. Its
  // cost_modifier of 2 gives 100 instead of 50 at week 105, but with the mutator at week 109 the
  // price is 240 and not 4 x 70 = 280, so the two factors do not simply multiply the weekly price.
  const struct {
    const char* id;
    double week, tier_mutator;
    bool relic, free_juice_taken;
    double price;
  } cases[] = {
      {"health_potion", 105, 0, false, false, 50}, {"health_potion", 109, 0, false, false, 70},
      {"health_potion", 109, 0, true, false, 35},  {"health_potion", 109, 1, true, false, 70},
      {"dude_juice", 200, 0, false, false, 0},     {"dude_juice", 105, 0, false, true, 100},
      {"dude_juice", 109, 1, false, true, 240},    {"meteor", 108, 1, true, false, 65},
  };
  // The live struct of the tier table and not a copy: what the loop sets here is what the price
  // reads.
  const Value mutators = TIER_INFO.at(1)["mutators"];
  for (const auto& c : cases) {
    // Drops the discount relic of the case before, which would otherwise halve this price too.
    relics_clear();
    WEEK = c.week;
    FREE_DUDE_JUICE_ACQUIRED = c.free_juice_taken;
    mutators.set("mut_consumable_cost_increase", c.tier_mutator);
    if (c.relic) relic_acquire(consumable_get(c.id)["discount_relic"]);
    EXPECT_EQ(consumable_get_cost(c.id), c.price) << c.id << " " << c.week;
  }
  // The key was written into the shared tier table, so it is taken out again once the loop is
  // done.
  engine::struct_remove(mutators, "mut_consumable_cost_increase");
}

TEST_F(Consumables, EmpowermentFollowsTheRelic) {
  EXPECT_FALSE(consumable_is_empowered("meteor"));
  relic_acquire("r_cosmic_geode");
  EXPECT_TRUE(consumable_is_empowered("meteor"));
  // Dude Juice names no empowerment relic, so owning another consumable's relic does nothing for
  // it.
  EXPECT_FALSE(consumable_is_empowered("dude_juice"));
}

TEST_F(Consumables, TheSmallestSpeedAskedForWins) {
  // Undefined means that no running effect asks for a speed; it is not the same as a speed of 0.
  EXPECT_TRUE(active_consumables_get_speed_override().is_undefined());
  const Value calls = engine::struct_create({{"n", 0}});
  const Value update = engine::function_value([calls](const Value& self, engine::Args) {
    calls.set("n", calls["n"] + Value(1));
    calls.set("self", self);
    return Value();
  });
  // The constructor adds the effect to CONSUMABLES_ACTIVE itself, so the returned pointer can be
  // dropped.
  engine::struct_new<ActiveConsumable>(engine::struct_create({{"spd", 0.02}}), update);
  const Value slower =
      Value(engine::struct_new<ActiveConsumable>(engine::struct_create({{"spd", 0.01}}), Value()));
  // An effect without spd is listed like the others but has no say in the speed: the smallest of
  // 0.02 and 0.01 wins.
  engine::struct_new<ActiveConsumable>(engine::struct_create(), Value());
  EXPECT_EQ(engine::array_length(CONSUMABLES_ACTIVE), 3u);
  EXPECT_EQ(active_consumables_get_speed_override(), Value(0.01));
  CONSUMABLES_ACTIVE.at(0)["update"]();
  // The update runs with its own effect as self, so one function can serve several effects.
  EXPECT_TRUE(calls["self"].same(CONSUMABLES_ACTIVE.at(0)));
  // An undefined update is replaced by a method, so the caller need not test for one before
  // calling.
  slower["update"]();  // the method doing nothing
  active_consumable_clear();
  EXPECT_TRUE(active_consumables_get_speed_override().is_undefined());
}

}  // namespace
}  // namespace skirmada::testing

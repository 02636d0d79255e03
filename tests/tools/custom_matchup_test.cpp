// The sandbox editor's battle from the real start-up: the dude counts and the roster order, the
// boss fight switch, the text form read and written, the estimates on the difficulty curve, the
// fight begun from the record, and the current run's battle put on the clipboard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/clipboard.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/bosses.h"
#include "src/battle/matchup.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/run/round_schedule.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/tools/custom_matchup.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;

namespace {

// Drives one global record, CUSTOM_MATCHUP, through the functions that edit, parse, score, save
// and start it. Edits are made in place, and a refresh derives the difficulty score and the
// estimates from the enemies, or the round from the chosen boss fight. Beginning carries the
// record into the run's globals such as WEEK, CASH and ROSTER_ORDER; the clipboard copy goes the
// other way, from the run to the text form. The fixture puts in a fresh record and deletes the
// saved file before each test, so a file found later was written by that test. Ids are taken from
// the game's registries by position, while the estimates per round are pinned as literal numbers.
std::vector<std::string> strings(const Value& array) {
  std::vector<std::string> out;
  // A value that is not an array gives an empty list, so a missing order shows up as a failed
  // comparison and its length is not asked for.
  for (size_t i = 0; array.is_array() && i < array_length(array); ++i) {
    out.push_back(string(array.at(static_cast<int64_t>(i))));
  }
  return out;
}

// The tests index up to 3 here and up to 2 for enemies, so the registries need at least four dude
// types and three enemy types.
std::string dude_type(int i) { return string(DUDE_TYPE_IDS.at(i)); }
std::string enemy_type(int i) { return string(ANIMAL_TYPE_IDS.at(i)); }

// A boss fight of the round, and one of another round.
Value boss_fight_of_round(double round, const Value& other_than = Value()) {
  // Walks the registry in order and returns the first fight whose week is the round and whose id
  // differs from other_than. Passing the id of the first result gives a second fight of the same
  // round. With no match the result is undefined, which is why callers assert a struct before
  // using it.
  for (size_t i = 0; i < array_length(BOSS_FIGHT_IDS); ++i) {
    const Value fight = boss_fight_get(BOSS_FIGHT_IDS.at(static_cast<int64_t>(i)));
    if (fight["week"] == Value(round) && !(fight["id"] == other_than)) return fight;
  }
  return Value();
}

// A meal of the first food type, with health as its second stat, eaten by the dude type.
Value meal(const std::string& eater, const std::string& id) {
  // The id inside the meal repeats the key it is stored under in the record's food map, so callers
  // pass the same text for both.
  return struct_create({{"type", FOOD_TYPE_IDS.at(0)},
                        {"secondary_stat", "hpmax"},
                        {"dude_type", eater},
                        {"id", id}});
}

class CustomMatchupRecord : public ::testing::Test {
 protected:
  // The start-up runs first, and the record is replaced after it, so whatever the start-up left in
  // the record does not matter. A failed start-up ends the set-up before the globals are touched.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(t::meta_screen_open(platform_));
    CUSTOM_MATCHUP = Value(struct_new<CustomMatchup>());
    CUSTOM_MATCHUP_MODE = false;
    file_delete(CUSTOM_MATCHUP_FILENAME);
  }
  // The mode and the record are globals that outlive the fixture, so both are put back here for
  // the tests that follow in the same process.
  void TearDown() override {
    CUSTOM_MATCHUP_MODE = false;
    CUSTOM_MATCHUP = Value(struct_new<CustomMatchup>());
    t::started_screen_close();
  }
  OffscreenPlatform platform_;
};

TEST_F(CustomMatchupRecord, AFreshRecordHoldsTheDefaults) {
  // Copying the Value does not copy the struct: it names the same record, so reading through it
  // sees the record itself.
  const Value m = CUSTOM_MATCHUP;
  EXPECT_EQ(m["tier"], Value(1));
  EXPECT_EQ(m["cash"], Value(100));
  EXPECT_EQ(m["boss_fight_id"], Value(""));
  for (const char* key :
       {"difficulty_score", "estimated_round", "estimated_dude_count", "estimated_relic_count"}) {
    EXPECT_EQ(m[key], Value(0)) << key;
  }
  for (const char* key : {"zuvov", "dude_type_trinkets", "trinket_dude_types", "food", "relics",
                          "enemies", "non_boss_enemies", "consumables"}) {
    // The type is asserted before the count, since an empty map and an empty list are different
    // defaults and the code that sets keys needs a map.
    ASSERT_TRUE(m[key].is_struct_value()) << key;
    EXPECT_EQ(struct_names_count(m[key]), 0) << key;
  }
  for (const char* key : {"food_ids", "arena_modifiers", "relic_order", "roster_order"}) {
    ASSERT_TRUE(m[key].is_array()) << key;
    EXPECT_EQ(array_length(m[key]), 0u) << key;
  }
  // Both the dude map and the enemy map are empty here, and a fight needs a key in each.
  EXPECT_FALSE(custom_matchup_fightable());
  EXPECT_EQ(CUSTOM_MATCHUP_ICON_SIZE, 105);
}

TEST_F(CustomMatchupRecord, DudeCountsKeepTheRosterOrderAndDropATypesTrinketPair) {
  const std::string a = dude_type(0), b = dude_type(1), c = dude_type(2);
  custom_matchup_set_dude_count(a, 3);
  custom_matchup_set_dude_count(b, 1);
  custom_matchup_set_dude_count(a, 5);
  // The second count for a changes 3 to 5 in place: a is neither moved behind b nor listed twice.
  EXPECT_EQ(strings(CUSTOM_MATCHUP["roster_order"]), (std::vector<std::string>{a, b}));
  EXPECT_EQ(custom_matchup_get_num_zuvov(a), 5);
  EXPECT_EQ(custom_matchup_get_num_zuvov(c), 0);
  // A type that is not there set to 0: nothing moves.
  custom_matchup_set_dude_count(c, 0);
  EXPECT_EQ(strings(CUSTOM_MATCHUP["roster_order"]), (std::vector<std::string>{a, b}));
  // Still the two entries for a and b, so neither asking for c nor setting it to 0 left a key
  // behind.
  EXPECT_EQ(struct_names_count(CUSTOM_MATCHUP["zuvov"]), 2);
  // The type that wields a trinket leaves with its pair; its food stays.
  struct_set(CUSTOM_MATCHUP["dude_type_trinkets"], a, "t_test");
  // The pair is held twice, from type to trinket and from trinket to type. Both entries must go
  // together, or one map would still name a partner the other no longer has.
  struct_set(CUSTOM_MATCHUP["trinket_dude_types"], "t_test", a);
  struct_set(
      CUSTOM_MATCHUP["food"], "food_1",
      struct_create({{"type", "f"}, {"secondary_stat", "hp"}, {"dude_type", a}, {"id", "food_1"}}));
  // Setting 0 removes the key instead of storing a zero. The difference matters because being
  // fightable depends on keys, not on counts.
  custom_matchup_set_dude_count(a, 0);
  EXPECT_FALSE(struct_exists(CUSTOM_MATCHUP["zuvov"], a));
  EXPECT_EQ(strings(CUSTOM_MATCHUP["roster_order"]), (std::vector<std::string>{b}));
  EXPECT_FALSE(struct_exists(CUSTOM_MATCHUP["dude_type_trinkets"], a));
  EXPECT_FALSE(struct_exists(CUSTOM_MATCHUP["trinket_dude_types"], "t_test"));
  EXPECT_TRUE(struct_exists(CUSTOM_MATCHUP["food"], "food_1"));
  // Setting counts neither saves nor refreshes.
  EXPECT_FALSE(file_exists(CUSTOM_MATCHUP_FILENAME));
  EXPECT_EQ(CUSTOM_MATCHUP["estimated_round"], Value(0));
}

TEST_F(CustomMatchupRecord, ABossFightPutsTheHandPickedEnemiesAsideAndClearingBringsThemBack) {
  const Value a = boss_fight_of_round(40);
  ASSERT_TRUE(a.is_struct_value());
  // Two different fights of one round are needed to test switching directly from one to the other.
  const Value b = boss_fight_of_round(40, a["id"]);
  ASSERT_TRUE(b.is_struct_value());
  const std::string e = enemy_type(1);
  // Writing to the map directly does not update the estimates, hence the explicit refresh that
  // follows. The 7 is a marker to recognise the hand-picked entry by once it is set aside.
  struct_set(CUSTOM_MATCHUP["enemies"], e, 7);
  custom_matchup_refresh_difficulty();
  // Kept to compare with the round after clearing, which has to be worked out again from the
  // restored enemies.
  const Value picked_round = CUSTOM_MATCHUP["estimated_round"];
  custom_matchup_set_boss_fight(a["id"]);
  // With a fight chosen the round is the fight's own week, 40, and is not derived from the score.
  EXPECT_EQ(CUSTOM_MATCHUP["estimated_round"], Value(40));
  EXPECT_EQ(json_stringify(CUSTOM_MATCHUP["enemies"]), json_stringify(a["enemies"]));
  EXPECT_EQ(CUSTOM_MATCHUP["non_boss_enemies"][e], Value(7));
  // The score is that of the boss fight's enemies, whatever its round says.
  const Value scored = struct_create({{"enemies", variable_clone(a["enemies"])}});
  // The function writes difficulty_score into the struct it is given, reading the enemies there.
  // The enemies were cloned so that the registry's own fight stays out of the calculation.
  matchup_calculate_difficulty_score(scored);
  EXPECT_EQ(CUSTOM_MATCHUP["difficulty_score"], scored["difficulty_score"]);
  EXPECT_TRUE(file_exists(CUSTOM_MATCHUP_FILENAME));
  // A second fight keeps the enemies from before the first.
  custom_matchup_set_boss_fight(b["id"]);
  EXPECT_EQ(json_stringify(CUSTOM_MATCHUP["enemies"]), json_stringify(b["enemies"]));
  EXPECT_EQ(CUSTOM_MATCHUP["non_boss_enemies"][e], Value(7));
  // One entry, still the 7. Had the second switch set the current enemies aside again, the map
  // would hold those of the first fight and the hand-picked ones would be lost.
  EXPECT_EQ(struct_names_count(CUSTOM_MATCHUP["non_boss_enemies"]), 1);
  // The same fight again: nothing refreshed, nothing saved.
  file_delete(CUSTOM_MATCHUP_FILENAME);
  // A refresh would overwrite the -1 with 40, so finding it unchanged proves that choosing the
  // same fight returns early.
  struct_set(CUSTOM_MATCHUP, "estimated_round", -1);
  custom_matchup_set_boss_fight(b["id"]);
  EXPECT_EQ(CUSTOM_MATCHUP["estimated_round"], Value(-1));
  EXPECT_FALSE(file_exists(CUSTOM_MATCHUP_FILENAME));
  // Cleared: the hand-picked enemies and their round are back.
  custom_matchup_set_boss_fight("");
  EXPECT_EQ(CUSTOM_MATCHUP["boss_fight_id"], Value(""));
  EXPECT_EQ(struct_names_count(CUSTOM_MATCHUP["enemies"]), 1);
  EXPECT_EQ(CUSTOM_MATCHUP["enemies"][e], Value(7));
  // The set-aside map is emptied once its entries are back, so the next fight chosen starts from a
  // clean one.
  EXPECT_EQ(struct_names_count(CUSTOM_MATCHUP["non_boss_enemies"]), 0);
  EXPECT_EQ(CUSTOM_MATCHUP["estimated_round"], picked_round);
  // Clearing when none is chosen does nothing either.
  file_delete(CUSTOM_MATCHUP_FILENAME);
  custom_matchup_set_boss_fight("");
  EXPECT_FALSE(file_exists(CUSTOM_MATCHUP_FILENAME));
}

// Each case goes through parsing, since setting a count of 0 would remove the key. For "zero
// dudes" the maps are {d: 0} and {e: 3}, and the record still counts as fightable.
TEST_F(CustomMatchupRecord, FightableNeedsADudeTypeAndAnEnemyTypeEvenAtCountZero) {
  struct Case {
    const char* text;
    bool fightable;
  };
  const std::string d = dude_type(0), e = enemy_type(0);
  const Case cases[] = {
      {"{}", false}, {"dudes", false}, {"enemies", false}, {"both", true}, {"zero dudes", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string k = c.text;
    Value zuvov = struct_create(), enemies = struct_create();
    // The case's text also selects which maps are filled, so renaming a case without changing
    // these conditions would leave its maps empty.
    if (k == "dudes" || k == "both") struct_set(zuvov, d, 2);
    if (k == "zero dudes") struct_set(zuvov, d, 0);
    if (k == "enemies" || k == "both" || k == "zero dudes") struct_set(enemies, e, 3);
    ASSERT_TRUE(custom_matchup_parse(struct_create({{"zuvov", zuvov}, {"enemies", enemies}})));
    EXPECT_EQ(custom_matchup_fightable(), c.fightable);
  }
}

TEST_F(CustomMatchupRecord, TheTextFormIsReadWithItsOrdersMendedAndWrittenBackWhole) {
  const std::string a = dude_type(0), b = dude_type(1), c = dude_type(2), d = dude_type(3);
  const std::string r1 = string(RELIC_IDS.at(0)), r2 = string(RELIC_IDS.at(1));
  const std::string e = enemy_type(2);
  // The text disagrees with itself on purpose. The roster order names only d, which has no dudes,
  // the relic order is empty although two relics are held, and 999 and -5 are estimates that must
  // not survive reading.
  const std::string text =
      R"({"tier":3,"cash":450,"zuvov":{")" + a + R"(":2,")" + b + R"(":0,")" + c +
      R"(":1},"roster_order":[")" + d + R"("],"relics":{")" + r1 + R"(":1,")" + r2 +
      R"(":1},"relic_order":[],"enemies":{")" + e +
      R"(":4},"estimated_round":999,"difficulty_score":-5,"extra_key":"kept"})";
  ASSERT_TRUE(custom_matchup_parse(json_parse(text)));
  const Value m = CUSTOM_MATCHUP;
  EXPECT_EQ(m["tier"], Value(3));
  EXPECT_EQ(m["cash"], Value(450));
  // An empty relic order is rebuilt from the keys of the relic map.
  EXPECT_EQ(strings(m["relic_order"]), (std::vector<std::string>{r1, r2}));
  // A listed type without dudes stays; the types with dudes follow, in the map's order.
  EXPECT_EQ(strings(m["roster_order"]), (std::vector<std::string>{d, a, c}));
  // The stored estimates are replaced by those of the enemies.
  const Value scored = struct_create({{"enemies", struct_create({{e, 4}})}});
  matchup_calculate_difficulty_score(scored);
  EXPECT_EQ(m["difficulty_score"], scored["difficulty_score"]);
  // The estimates form a chain: the enemies give the score, the score gives the round, and the
  // round gives the dude and relic counts.
  const double round = difficulty_score_get_round(scored["difficulty_score"]);
  EXPECT_EQ(m["estimated_round"], Value(round));
  EXPECT_EQ(m["estimated_dude_count"], Value(round_get_estimated_dude_count(round)));
  EXPECT_EQ(m["estimated_relic_count"], Value(round_get_estimated_relic_count(round)));
  // Absent keys keep the defaults.
  ASSERT_TRUE(m["consumables"].is_struct_value());
  EXPECT_EQ(struct_names_count(m["consumables"]), 0);
  EXPECT_EQ(m["boss_fight_id"], Value(""));
  // A non-empty relic order stays as read.
  ASSERT_TRUE(custom_matchup_parse(
      json_parse(R"({"relics":{")" + r1 + R"(":1},"relic_order":[")" + r2 + R"("]})")));
  // The order names r2 while the map holds r1. Only an empty order is filled in; a non-empty one
  // is not matched against the map.
  EXPECT_EQ(strings(CUSTOM_MATCHUP["relic_order"]), (std::vector<std::string>{r2}));

  // Saved and loaded back: the same record, the extra key included, on one line.
  ASSERT_TRUE(custom_matchup_parse(json_parse(text)));
  // Taken as text, because a second Value would name the same record and follow its changes.
  const std::string before = json_stringify(CUSTOM_MATCHUP);
  custom_matchup_save();
  ASSERT_TRUE(file_exists(CUSTOM_MATCHUP_FILENAME));
  const double f = file_text_open_read(CUSTOM_MATCHUP_FILENAME);
  const std::string line = file_text_readln(f);
  // Being at the end right after the first read shows that the file is a single line. This has to
  // be asked before the handle is closed.
  const bool one_line = file_text_eof(f);
  file_text_close(f);
  EXPECT_TRUE(one_line);
  EXPECT_NE(line.find("\"extra_key\":\"kept\""), std::string::npos) << line;
  // The fresh record makes the load do the work; without it the comparison would pass even if
  // nothing were read.
  CUSTOM_MATCHUP = Value(struct_new<CustomMatchup>());
  custom_matchup_load();
  EXPECT_EQ(json_stringify(CUSTOM_MATCHUP), before);

  // Nothing to parse: false, and the record stays.
  for (const Value& bad : {Value(), Value("not json"), json_parse("[1,2]"), Value(7)}) {
    // Undefined, a text, an array and a number are all refused. Comparing the whole record shows
    // that a refusal leaves no part of the input behind.
    EXPECT_FALSE(custom_matchup_parse(bad));
    EXPECT_EQ(json_stringify(CUSTOM_MATCHUP), before);
  }
}

TEST_F(CustomMatchupRecord, TheEstimatesFollowTheRunsRelicAndMerchantRounds) {
  // The expected numbers are literal, so a change to the run's schedule of relics or dudes has to
  // be matched here. From round 40 to 100 the relics rise by 30 in 60 rounds, one every two; from
  // 100 to 220 they rise by 48 in 120, two every five.
  struct Case {
    double round, relics, dudes;
  };
  const Case cases[] = {{0, 0, 0},      {1, 0, 1},      {2, 1, 2},      {5, 3, 5},
                        {10, 6, 11},    {20, 14, 23},   {40, 24, 46},   {100, 54, 114},
                        {101, 54, 116}, {120, 62, 138}, {180, 86, 206}, {200, 94, 229},
                        {220, 102, 252}};
  for (const Case& c : cases) {
    EXPECT_EQ(round_get_estimated_relic_count(c.round), c.relics) << c.round;
    EXPECT_EQ(round_get_estimated_dude_count(c.round), c.dudes) << c.round;
  }
  // A value that is not a number and a negative round both give 0 instead of an error.
  EXPECT_EQ(round_get_estimated_relic_count("ten"), 0);
  EXPECT_EQ(round_get_estimated_relic_count(-3), 0);
}

TEST_F(CustomMatchupRecord, BeginningFightsTheRecordInTheBattleRoomFromAnEmptyRun) {
  const std::string a = dude_type(0), b = dude_type(1);
  const std::string r1 = string(RELIC_IDS.at(0)), r2 = string(RELIC_IDS.at(1));
  const std::string e = enemy_type(0);
  // Several entries are there to show what beginning does with them: a fractional count of 2.7, a
  // relic missing from the relic order, and food ids listed in another order than the food map.
  ASSERT_TRUE(custom_matchup_parse(struct_create(
      {{"tier", 2},
       {"cash", 321},
       {"zuvov", struct_create({{a, 2.7}, {b, 3}})},
       {"roster_order", array_of({b, a})},
       {"relics", struct_create({{r1, 1}, {r2, 1}})},
       {"relic_order", array_of({r2})},
       {"enemies", struct_create({{e, 4}})},
       {"food", struct_create({{"food_b", meal(b, "food_b")}, {"food_a", meal(a, "food_a")}})},
       {"food_ids", array_of({"food_a", "food_b"})}})));
  // Beginning reads the stored round: one set by hand is not refreshed.
  struct_set(CUSTOM_MATCHUP, "estimated_round", 37);
  const std::string record = json_stringify(CUSTOM_MATCHUP);
  // A consumable the record knows nothing of, to show that the run is emptied before the record is
  // applied.
  struct_set(CONSUMABLES_OWNED, "leftover", 5);
  // The second pass begins on top of the run the first one filled. Without clearing, the 5 dudes
  // and 4 animals would add up to more.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    custom_matchup_begin();
    EXPECT_TRUE(static_cast<bool>(CUSTOM_MATCHUP_MODE));
    EXPECT_EQ(WEEK, Value(37));
    EXPECT_EQ(CASH, Value(321));
    EXPECT_EQ(TIER, Value(2));
    // The fraction is dropped: 2.7 gives 2 dudes, which with the 3 of b makes the 5 counted below.
    EXPECT_EQ(roster_get_num_zuvov_of_type(a), 2);
    EXPECT_EQ(roster_get_num_zuvov_of_type(b), 3);
    EXPECT_EQ(struct_names_count(ZUVOV), 5);
    EXPECT_EQ(strings(ROSTER_ORDER), (std::vector<std::string>{b, a}));
    EXPECT_EQ(array_length(struct_get(ANIMAL_IDS_BY_TYPE, e)), 4u);
    EXPECT_FALSE(struct_exists(RELICS_OWNED, r1));  // not in the relic order
    EXPECT_TRUE(struct_exists(RELICS_OWNED, r2));
    // The run's list comes out as food_b, food_a, not in the order given by the record's food_ids.
    EXPECT_EQ(strings(FOOD_IDS), (std::vector<std::string>{"food_b", "food_a"}));
    EXPECT_EQ(struct_names_count(CONSUMABLES_OWNED), 0);
    // The room change takes effect as frames run, so the test waits for it, for at most 30 frames.
    ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 30));
    // Later edits of the record do not reach the run.
    struct_set(CUSTOM_MATCHUP["zuvov"], a, 9);
    EXPECT_EQ(roster_get_num_zuvov_of_type(a), 2);
    // The count is put back so that the record matches its text again and the second pass starts
    // from the same data.
    struct_set(CUSTOM_MATCHUP["zuvov"], a, 2.7);
    EXPECT_EQ(json_stringify(CUSTOM_MATCHUP), record);
    // Leaving the battle room makes the next pass enter it anew; otherwise its wait would be met
    // at once.
    room_goto(room_get_index("rm_mainmenu"));
    game_frames(3);
  }
  // Not fightable: nothing happens.
  CUSTOM_MATCHUP_MODE = false;
  // A marker: 5 is still there at the end only if beginning returned before writing the round. The
  // record parsed next has a dude type but no enemies.
  WEEK = 5;
  ASSERT_TRUE(custom_matchup_parse(struct_create({{"zuvov", struct_create({{a, 1}})}})));
  custom_matchup_begin();
  EXPECT_FALSE(static_cast<bool>(CUSTOM_MATCHUP_MODE));
  EXPECT_EQ(WEEK, Value(5));
}

TEST_F(CustomMatchupRecord, TheCurrentBattleGoesToTheClipboardAsTheEditorReadsIt) {
  const std::string a = dude_type(0), e = enemy_type(0);
  const Value fight = boss_fight_of_round(40);
  ASSERT_TRUE(fight.is_struct_value());
  // The run's dudes and animals are emptied first, so that the 2 and 3 counted in the copy are
  // exactly those made here.
  zuvov_clear();
  animals_clear();
  TIER = 1;
  CASH = 77;
  WEEK = 40;
  dude_generate(a);
  dude_generate(a);
  animal_generate(e);
  animal_generate(e);
  animal_generate(e);
  ROSTER_ORDER = array_of({a});
  relics_clear();
  const Value relic = RELIC_IDS.at(0);
  relic_acquire(relic);
  const Value record_before = Value(json_stringify(CUSTOM_MATCHUP));
  current_round_to_custom_matchup_clipboard();
  const Value copied = json_parse(clipboard_get_text());
  ASSERT_TRUE(copied.is_struct_value()) << clipboard_get_text();
  EXPECT_EQ(copied["cash"], Value(77));
  EXPECT_EQ(copied["zuvov"][a], Value(2));
  EXPECT_EQ(copied["enemies"][e], Value(3));
  // The expected id comes from the run's own choice for the round, not from the fight found above,
  // since a round can have more than one.
  EXPECT_EQ(copied["boss_fight_id"], boss_fight_get_for_round()["id"]);
  EXPECT_EQ(struct_names_count(copied["non_boss_enemies"]), 0);
  // Copying leaves the estimates at their default; they are worked out when the text is parsed.
  EXPECT_EQ(copied["estimated_round"], Value(0));
  EXPECT_EQ(Value(json_stringify(CUSTOM_MATCHUP)), record_before);  // the editor's stays
  // The same run twice: the same text.
  const std::string first = clipboard_get_text();
  current_round_to_custom_matchup_clipboard();
  // Equal texts also show that copying does not alter the run it reads.
  EXPECT_EQ(clipboard_get_text(), first);
  // Read back, the round is the boss fight's; off a boss round there is no fight.
  std::string refusal;
  // The optional second argument receives the reason for a refusal, printed here if the parse
  // fails.
  ASSERT_TRUE(custom_matchup_parse(copied, &refusal)) << refusal;
  // The run's relic comes over as the editor keeps one: under its id, as 1.
  EXPECT_EQ(json_stringify(CUSTOM_MATCHUP["relics"], false), "{\"" + string(relic) + "\":1}");
  EXPECT_EQ(json_stringify(CUSTOM_MATCHUP["relic_order"], false), "[\"" + string(relic) + "\"]");
  EXPECT_EQ(CUSTOM_MATCHUP["estimated_round"], boss_fight_get(copied["boss_fight_id"])["week"]);
  WEEK = 41;
  ASSERT_FALSE(round_has_boss(41));
  current_round_to_custom_matchup_clipboard();
  // Off a boss round the key is still written, with the empty text that means no fight chosen.
  EXPECT_EQ(json_parse(clipboard_get_text())["boss_fight_id"], Value(""));
}

}  // namespace

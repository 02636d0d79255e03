// The run save: the snapshot's keys, a run saved and continued by a new launch, the loader's
// defaults, migrations and refusals, the backup tried when the main file cannot be restored, and
// the ways of the play button.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/io/debug.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/bosses.h"
#include "src/battle/matchup.h"
#include "src/core/data/struct_fields.h"
#include "src/files/async_manager_save.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/achievement_progress.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/ranch/flyers.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/promoter.h"
#include "src/ranch/returning_visitors.h"
#include "src/run/game_modes.h"
#include "src/run/global_save.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/new_run_start.h"
#include "src/run/progress_clear.h"
#include "src/run/rematch_mode.h"
#include "src/run/run_load.h"
#include "src/run/run_save.h"
#include "src/run/save_progress.h"
#include "src/run/tiers.h"
#include "src/screens/act_transition.h"
#include "src/screens/mainmenu.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/stat_template.h"
#include "tests/run/run_save_fixture.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

// Types of the tests' own, so that rosters do not depend on the game's content; late_run() uses
// all six as its rematch types.
constexpr const char* kTypes[] = {"test_a", "test_b", "test_c", "test_d", "test_e", "test_f"};

class RunSave : public skirmada::testing::RunSaveTest {
 protected:
  // The real start-up runs first, since it fills the registries that the test types are added to.
  // A type already present is left alone. The new object is not stored here: the tests reach it by
  // its id.
  void launch() override {
    RunSaveTest::launch();
    for (const char* id : kTypes) {
      if (!struct_exists(DUDE_TYPES, id)) {
        struct_remove(STAT_TEMPLATES, id);
        struct_new<DudeType>(Value(id), Value(id), struct_create({{"hpmax", 40}}));
      }
    }
  }
  // The registries are emptied after the base class has finished with them, and the collection
  // comes last so that it can free what they held.
  void TearDown() override {
    RunSaveTest::TearDown();
    STAT_TEMPLATES = struct_create();
    DUDE_TYPES = struct_create();
    gc_collect();
  }
  // What the loaders find on the disk, as the user transition loads it.
  void load_all() {
    // The profile comes before the run. Tests of the play button load only the profile and leave
    // the run to play_game().
    load_global_progress();
    load_progress();
  }
  // The run save's text of the state now, without what loading does not restore.
  static std::string snapshot() {
    // Going through JSON text gives a plain copy that can be edited without touching the live
    // state, with values as a file would hold them. The hp_percent goes because the loader sets
    // health from knock-outs: a dude saved at 0.25 comes back at 1.
    const Value s(struct_new<GameplaySaveContents>());
    const Value plain = json_parse(json_stringify(s));
    struct_remove(plain, "version");
    for (const std::string& id : struct_get_names_list(plain["zuvov"])) {
      struct_remove(struct_get(plain["zuvov"], id), "hp_percent");
    }
    return json_stringify(plain, true);
  }
  static std::string profile() {
    // The cached counts are taken out of the copy, so two profiles compare equal whenever the rest
    // of their data does.
    const Value plain = json_parse(json_stringify(Value(struct_new<GlobalSaveContents>())));
    struct_remove(plain, "collectible_counts_cached");
    return json_stringify(plain);
  }
  // A rematch run on tier 2 moved on to round 3, with a relic, a trinket, a consumable, food,
  // a promoter match, a knocked-out dude among living ones and changed cash.
  void late_run() {
    REMATCH_DUDE_TYPES = array_of({"test_a", "test_b", "test_c", "test_d", "test_e", "test_f"});
    new_run_start("rematch", 2);
    WEEK = 3;
    CASH = 321;
    dude_generate("test_a");
    dude_generate("test_b");
    // Rounds out and zero hp are set together, as the loader restores them; a knocked-out dude
    // with hp left would not come back the same.
    const Value out = dude_generate("test_b");
    out.set("knockout_rounds", 2);
    out.set("hp", 0);
    relic_acquire("caboose");
    // The same trinket is recorded by trinket, by dude type and in the list of owned ids. The
    // three must agree, because the loader fills the last two from trinkets_equipped.
    TRINKETS_EQUIPPED = struct_create({{"trinket_test", "test_a"}});
    DUDE_TYPE_TRINKETS = struct_create({{"test_a", "trinket_test"}});
    TRINKET_IDS_OWNED = array_of({"trinket_test"});
    // The trinket is put in place by hand, so its entry in the acquisition order has to be added
    // by hand as well.
    array_push(ITEM_ACQUISITION_ORDER,
               Value(struct_new<AcquiredItem>(Value("trinket_test"), Value("trinket"))));
    CONSUMABLES_OWNED = struct_create({{"cons_test", 2}});
    FOOD = struct_create({{"f1", struct_create({{"id", "f1"}, {"type", "food_x"}})}});
    FOOD_IDS = array_of({"f1"});
    SMUGGLER_FAMILY = "fam";
    PROMOTER_STATE = 2;
    // One plain matchup and one challenge, told apart by the second argument, so that a load which
    // loses the challenge flag changes the snapshot.
    const Value m(struct_new<Matchup>(Value(3)));
    MATCHUPS = array_of({m, Value(struct_new<Matchup>(Value(3), Value(true)))});
    PROMOTER_MATCHUP = Value(struct_new<Matchup>(Value(3), Value(true)));
    // Index 2 is the run's own tier, matching the 2 given to new_run_start.
    struct_set(COLLECTIBLE_CHANGES_BY_TIER.at(2), "test_a", struct_create({{"discovered", true}}));
    // Both refreshes come after the roster and the matchups have been changed directly, so they
    // work from the final state.
    roster_order_refresh();
    boss_fights_refresh();
  }
};

TEST_F(RunSave, TheSnapshotHoldsItsKeysInOrder) {
  // Clearing first gives a state with no roster, promoter match or smuggler order, which the null
  // and empty checks below depend on.
  progress_clear();
  const Value s(struct_new<GameplaySaveContents>());
  const Value f = json_parse(json_stringify(s));
  // The count fails when a key is added or dropped. The check after it covers the order of the
  // first five keys, whose text is exactly 60 characters long.
  EXPECT_EQ(struct_names_count(f), 48);
  EXPECT_EQ(json_stringify(struct_get_names(f)).substr(0, 60),
            "[\"current_run_id\",\"version\",\"week\",\"rank\",\"ranch_shop_items\"");
  EXPECT_EQ(json_stringify(f["promoter_matchup"]), "null");  // no promoter match
  EXPECT_EQ(json_stringify(f["smuggler_family"]), "null");   // no smuggler order
  EXPECT_EQ(json_stringify(f["zuvov"]), "{}");               // an empty roster
  for (const char* key : {"rank", "relic_order", "custom_flyers_posted"}) {
    EXPECT_TRUE(struct_exists(f, key)) << key;
  }
}

TEST_F(RunSave, MatchupsAndDudesAreSavedAsTheirData) {
  progress_clear();
  const Value m(struct_new<Matchup>(Value(4)));
  // The undefined arena modifiers must be saved as an empty list, while the enemies keep their
  // numbers. The same matchup is used as the promoter's and in the list, so both must give the
  // same text.
  m.set("enemies", struct_create({{"rat", 3}}));
  m.set("arena_modifiers", undefined);
  PROMOTER_MATCHUP = m;
  MATCHUPS = array_of({m});
  const Value awake = dude_generate("test_a");
  // A quarter of the maximum gives an hp_percent of exactly 0.25, whatever the maximum is.
  awake.set("hp", real(awake["stats"]["hpmax"]) / 4);
  const Value out = dude_generate("test_b");
  out.set("knockout_rounds", 2);
  out.set("hp", 0);
  const Value broken = dude_generate("test_c");
  // With a maximum of 0 the share would be 5 / 0, which JSON has no number for; the snapshot has
  // to write 0 instead.
  broken.set("stats", struct_create({{"hpmax", 0}}));
  broken.set("hp", 5);
  const Value s(struct_new<GameplaySaveContents>());
  m["enemies"].set("rat", 9);  // a later change of the live matchup does not reach the snapshot
  const Value f = json_parse(json_stringify(s));
  EXPECT_EQ(json_stringify(f["promoter_matchup"]),
            "{\"week\":4,\"enemies\":{\"rat\":3},\"challenge\":false,\"arena_modifiers\":[]}");
  EXPECT_EQ(json_stringify(f["matchups"]), "[" + json_stringify(f["promoter_matchup"]) + "]");
  const Value dudes = f["zuvov"];
  EXPECT_EQ(json_stringify(struct_get(dudes, awake["id"].str())),
            "{\"type\":\"test_a\",\"hp_percent\":0.25,\"knockout_rounds\":0}");
  EXPECT_EQ(json_stringify(struct_get(dudes, out["id"].str())),
            "{\"type\":\"test_b\",\"hp_percent\":0,\"knockout_rounds\":2}");
  EXPECT_EQ(struct_get(dudes, broken["id"].str())["hp_percent"], Value(0));  // never NaN
}

// The whole road: a run saved, a new launch, the play button continues it into the ranch.
TEST_F(RunSave, ASavedRunIsContinuedByANewLaunch) {
  // Loading comes before any saving, because save_progress() writes nothing until the save files
  // have been loaded.
  load_all();
  late_run();
  struct_set(COLLECTIBLES_BY_TIER.at(1), "test_a", struct_create({{"gold_star", true}}));
  MINUTES_PLAYED = 31;
  // Both texts are taken before the save, as the state that the new launch has to reach again.
  const std::string run = snapshot(), prof = profile();
  save_progress();
  ASSERT_TRUE(on_disk("Game/save_data.json"));
  ASSERT_TRUE(on_disk("Game/global.json"));
  crash();
  // The memory is wiped and only the profile is loaded, so the run can come from nowhere but the
  // file that play_game() reads.
  progress_clear();
  load_global_progress();
  play_game();
  EXPECT_EQ(NEW_RUN_MODAL_SPAWNS, Value(0));
  // The room change takes effect in the next frame, so one must pass before the room is checked.
  game_frames(1);
  EXPECT_EQ(room(), room_ranch());
  EXPECT_EQ(snapshot(), run);
  // The arrival raised the owned relic's best round in the run's tier to the last round played;
  // the rest of the profile is as it was saved.
  const Value caboose = struct_get(COLLECTIBLES_BY_TIER.at(2), "caboose");
  EXPECT_EQ(caboose["best_round"], WEEK - 1);
  // The saved profile had no such record in tier 2, so it is removed before the comparison. The
  // achievements are emptied below for the same reason.
  struct_remove(COLLECTIBLES_BY_TIER.at(2), "caboose");
  // The ranch's stat recalculation raised the base-stat achievements from the roster's types.
  EXPECT_TRUE(struct_exists(ACHIEVEMENT_PROGRESS, "never_felt_better"));
  ACHIEVEMENT_PROGRESS = struct_create();
  EXPECT_EQ(profile(), prof);
  EXPECT_EQ(TIER, Value(2));
  EXPECT_EQ(GAME_MODE, Value("rematch"));
  EXPECT_EQ(json_stringify(TRINKET_IDS_OWNED), "[\"trinket_test\"]");
  EXPECT_EQ(json_stringify(DUDE_TYPE_TRINKETS), "{\"test_a\":\"trinket_test\"}");
  EXPECT_EQ(json_stringify(FOOD_IDS), "[\"f1\"]");
  EXPECT_TRUE(PROMOTER_MATCHUP["challenge"] == Value(true));
  EXPECT_EQ(array_length(ACT_TRANSITIONS_SPAWNED), 0);  // no act transition on continuing
  EXPECT_EQ(MINUTES_PLAYED, Value(31));
}

// The loader's cases, each on a saved run of round 2 changed as the case says.
TEST_F(RunSave, TheLoaderGivesDefaultsMigratesAndRefuses) {
  load_all();
  new_run_start("classic", 1);
  WEEK = 2;
  relic_acquire("caboose");
  const Value second(dude_generate("test_a"));
  save_progress();
  // Every case starts from this real save, with two dudes and one relic in round 2, and changes
  // only what its name says.
  const Value base = json_parse(read("Game/save_data.json"));
  const std::string first_dude = struct_get_names_list(base["zuvov"]).front();
  // The change edits the parsed save before it is written to disk; the check looks at the globals
  // after loading.
  struct Case {
    const char* name;
    std::function<void(const Value&)> change;
    std::function<void()> check;
  };
  // A refused run must leave nothing half loaded: the roster is empty and the round is back at 1.
  auto cleared = [] {
    EXPECT_TRUE(struct_is_empty(ZUVOV));
    EXPECT_EQ(WEEK, Value(1));
  };
  // The result is the struct inside the parsed save, not a copy, so setting a field on it changes
  // the file that the case writes.
  auto dude_of = [](const Value& f, const std::string& id) { return struct_get(f["zuvov"], id); };
  const Case cases[] = {
      {"no rank", [](const Value& f) { struct_remove(f, "rank"); },
       [] { EXPECT_EQ(TIER, Value(1)); }},
      {"rank 7", [](const Value& f) { f.set("rank", 7); }, [] { EXPECT_EQ(TIER, Value(3)); }},
      {"no run id", [](const Value& f) { f.set("current_run_id", ""); },
       [] { EXPECT_EQ(string_length(CURRENT_RUN_ID), 5); }},
      {"smuggler null", [](const Value& f) { f.set("smuggler_family", undefined); },
       [] { EXPECT_TRUE(SMUGGLER_FAMILY.is_undefined()); }},
      {"week 6",
       [](const Value& f) {
         // Round 6 is the first at which a saved false is read as true; the next case shows that
         // round 5 keeps the saved value.
         f.set("week", 6);
         f.set("free_dude_juice_acquired", false);
       },
       [] { EXPECT_EQ(FREE_DUDE_JUICE_ACQUIRED, Value(true)); }},
      {"week 5",
       [](const Value& f) {
         f.set("week", 5);
         f.set("free_dude_juice_acquired", false);
       },
       [] { EXPECT_EQ(FREE_DUDE_JUICE_ACQUIRED, Value(false)); }},
      {"no relic order",
       [](const Value& f) {
         // Without the saved order, the loader takes the order of the keys in relics_owned:
         // helmet, then caboose.
         struct_remove(f, "relic_order");
         f.set("relics_owned", struct_create({{"helmet", 1}, {"caboose", 1}}));
       },
       [] { EXPECT_EQ(json_stringify(RELIC_ACQUISITION_ORDER), "[\"helmet\",\"caboose\"]"); }},
      {"no collectible changes, the legacy record",
       [](const Value& f) {
         // The older record has no tiers, so its content goes into the slot of the run's own tier:
         // rank 2 fills index 2 of the four.
         f.set("rank", 2);
         struct_remove(f, "collectible_changes_by_tier");
         f.set("collectible_changes_this_run", struct_create({{"x", 1}}));
       },
       [] { EXPECT_EQ(json_stringify(COLLECTIBLE_CHANGES_BY_TIER), "[{},{},{\"x\":1},{}]"); }},
      {"a matchup without challenge",
       [](const Value& f) {
         f.set("matchups", json_parse("[{\"week\":2,\"enemies\":{\"rat\":2,\"nothing\":1}}]"));
       },
       [] {
         ASSERT_EQ(array_length(MATCHUPS), 1);
         EXPECT_EQ(MATCHUPS.at(0)["challenge"], Value(false));
         EXPECT_EQ(json_stringify(MATCHUPS.at(0)["enemies"]), "{\"rat\":2}");  // unknown skipped
         EXPECT_EQ(json_stringify(MATCHUPS.at(0)["arena_modifiers"]), "[]");
       }},
      {"a matchup without week",
       [](const Value& f) { f.set("matchups", json_parse("[{\"enemies\":{}}]")); }, cleared},
      {"a null week", [](const Value& f) { f.set("week", undefined); }, cleared},
      {"no cash", [](const Value& f) { struct_remove(f, "cash"); }, cleared},
      {"cash of the wrong kind", [](const Value& f) { f.set("cash", "lots"); }, cleared},
      {"a promoter match without enemies",
       [](const Value& f) {
         // A broken promoter match refuses the whole run; it is not just dropped.
         f.set("promoter_matchup", json_parse("{\"week\":2,\"arena_modifiers\":[]}"));
       },
       cleared},
      {"hp restored from knock-outs, not from hp_percent",
       [&](const Value& f) {
         // The two dudes test both directions: 0.3 on an awake dude is ignored, and 2 rounds out
         // forces hp to 0 although the saved share says otherwise.
         dude_of(f, first_dude).set("hp_percent", 0.3);
         dude_of(f, second["id"].str()).set("knockout_rounds", 2);
       },
       [&] {
         const Value a = dude_get(Value(first_dude)), b = dude_get(second["id"]);
         EXPECT_EQ(a["hp_percent"], Value(1));  // back at full health, whatever was saved
         EXPECT_GT(real(a["hp"]), 0.9 * real(a["stats"]["hpmax"]));
         EXPECT_EQ(b["hp"], Value(0));
         EXPECT_EQ(b["knockout_rounds"], Value(2));
       }},
      {"every dude knocked out",
       [&](const Value& f) {
         // These are the only two dudes in the save, so no one is left awake and the run is
         // refused.
         dude_of(f, first_dude).set("knockout_rounds", 1);
         dude_of(f, second["id"].str()).set("knockout_rounds", 1);
       },
       cleared},
      {"a dude without type",
       [&](const Value& f) { struct_remove(dude_of(f, second["id"].str()), "type"); },
       [&] { EXPECT_EQ(dude_get(second["id"])["type"], Value("basic")); }},
      {"a dude of an unknown type",
       [&](const Value& f) { dude_of(f, second["id"].str()).set("type", "nobody"); },
       [&] {
         // Only the dude of the unknown type is dropped; the run goes on with the other one.
         EXPECT_TRUE(dude_get(second["id"]).is_undefined());
         EXPECT_EQ(struct_names_count(ZUVOV), 1);
       }},
      {"trinkets",
       [](const Value& f) {
         // Just the first pair is valid: the second names an unknown trinket and the third an
         // unknown dude type.
         f.set("trinkets_equipped",
               struct_create(
                   {{"trinket_test", "test_a"}, {"gone", "test_a"}, {"trinket_other", "nobody"}}));
       },
       [] {
         EXPECT_EQ(json_stringify(TRINKETS_EQUIPPED), "{\"trinket_test\":\"test_a\"}");
         EXPECT_EQ(json_stringify(DUDE_TYPE_TRINKETS), "{\"test_a\":\"trinket_test\"}");
         EXPECT_EQ(json_stringify(TRINKET_IDS_OWNED), "[\"trinket_test\"]");
       }},
      {"an unknown game mode", [](const Value& f) { f.set("game_mode", "speedrun"); },
       [] { EXPECT_EQ(GAME_MODE, Value("classic")); }},
      {"unknown relics and consumables",
       [](const Value& f) {
         // Each struct mixes a known id with an unknown one, to show that the unknown is dropped
         // and the known keeps its count.
         f.set("relics_owned", struct_create({{"caboose", 1}, {"no_relic", 1}}));
         f.set("consumables_owned", struct_create({{"cons_test", 1}, {"cons_gone", 4}}));
       },
       [] {
         EXPECT_EQ(json_stringify(RELICS_OWNED), "{\"caboose\":1}");
         EXPECT_EQ(json_stringify(CONSUMABLES_OWNED), "{\"cons_test\":1}");
       }},
      {"no acquisition order", [](const Value& f) { struct_remove(f, "item_acquisition_order"); },
       [] {
         // The order is rebuilt from what the run owns, here the single relic.
         EXPECT_EQ(json_stringify(ITEM_ACQUISITION_ORDER),
                   "[{\"id\":\"caboose\",\"type\":\"relic\"}]");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The changes edit in place, so each case needs its own copy of the base save.
    const Value f = json_parse(json_stringify(base));
    c.change(f);
    // The backup has to go as well. Otherwise a refused main file would fall back to it, and the
    // cleared checks would find a run.
    fs::remove_all(dir_);
    put("Game/save_data.json", json_stringify(f));
    crash();
    TIER = 1;
    load_progress();
    c.check();
  }
}

TEST_F(RunSave, AMainFileThatFailsToRestoreFallsBackToTheBackup) {
  load_all();
  new_run_start("classic", 1);
  WEEK = 4;
  // A save moves the previous main file's text into the backup, so the first one has nothing to
  // put there and a second is needed.
  save_progress();
  save_progress();  // the backup now holds the good run too
  const std::string good = read("Game/save_data.json");
  put("Game/save_data.json", "{\"week\":9,\"cash\":1}");  // parses, but has no roster
  crash();
  load_all();
  EXPECT_EQ(WEEK, Value(4));
  EXPECT_EQ(struct_names_count(ZUVOV), 1);
  save_progress();  // the failed main file is not copied over the backup that was used
  // Byte for byte the good run: saving after a fallback must not replace the only usable copy with
  // the broken text.
  EXPECT_EQ(read("Backup/Game/save_data.json"), good);
  EXPECT_EQ(json_parse(read("Game/save_data.json"))["week"], Value(4));
}

// A backup that cannot be written (a file stands where its folder goes) never holds the run
// back: every save still reaches the main file, and a new launch continues the latest round.
TEST_F(RunSave, ARunIsSavedWhenItsBackupCannotBeWritten) {
  load_all();
  new_run_start("classic", 1);
  ASSERT_FALSE(on_disk("Backup"));
  put("Backup", "in the way");
  // Several saves in a row show that one failed backup does not stop the next save either.
  for (int week : {2, 3, 4}) {
    WEEK = week;
    save_progress();
  }
  // Pending writes must be finished before the files are read.
  writes_finish();
  EXPECT_EQ(read("Backup"), "in the way");
  EXPECT_EQ(json_parse(read("Game/save_data.json"))["week"], Value(4));
  crash();
  load_all();
  EXPECT_EQ(WEEK, Value(4));
  EXPECT_EQ(struct_names_count(ZUVOV), 1);
}

// Each state of the main file, with a good backup or none: the run that loading gives.
TEST_F(RunSave, TheRunSaveMatrix) {
  load_all();
  new_run_start();
  WEEK = 2;
  save_progress();
  // The two texts differ in their round, so the loaded WEEK tells its source: 3 is the main file,
  // 2 the backup and 1 neither.
  const std::string round2 = read("Game/save_data.json");
  WEEK = 3;
  save_progress();
  const std::string round3 = read("Game/save_data.json");
  struct Case {
    const char* name;
    const char* main;  // nullptr: no file; "good": the round 3 save
    // The round expected after loading, with and without the round 2 backup on disk.
    double with_backup, without;
  };
  const Case cases[] = {
      {"missing", nullptr, 2, 1},
      {"empty", "", 2, 1},
      {"empty object", "{}", 2, 1},
      {"garbage", "{\"week\":3,", 2, 1},
      {"array", "[1]", 2, 1},
      {"null", "null", 2, 1},
      {"unloadable", "{\"week\":3,\"cash\":5}", 2, 1},
      {"good", "good", 3, 3},
  };
  for (bool backup : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (backup ? " + backup" : ""));
      fs::remove_all(dir_);
      // A null pointer leaves the file absent, which is a different case from the empty text. The
      // word good stands for the round 3 save, which is only known at run time.
      if (c.main) put("Game/save_data.json", std::string(c.main) == "good" ? round3 : c.main);
      if (backup) put("Backup/Game/save_data.json", round2);
      crash();
      load_progress();
      EXPECT_EQ(WEEK, Value(backup ? c.with_backup : c.without));
      // A loaded run has its one starting dude; when nothing could be loaded the roster is empty.
      EXPECT_EQ(struct_names_count(ZUVOV), WEEK == Value(1) ? 0 : 1);
    }
  }
}

TEST_F(RunSave, SavingEverythingWritesBothSavesAndWhatTheFileManagerHoldsBack) {
  load_all();
  new_run_start();
  // This file is held back rather than written at once, as the next check confirms, so only the
  // forced save can bring it to disk this early.
  async_manager_save_string("{\"volume\":3}", "Game/held.json", 600);
  EXPECT_FALSE(on_disk("Game/held.json"));
  force_save_everything();
  game_frames(2);
  writes_finish();
  EXPECT_TRUE(on_disk("Game/save_data.json"));
  EXPECT_TRUE(on_disk("Game/global.json"));
  EXPECT_EQ(read("Game/held.json"), "{\"volume\":3}");
}

TEST_F(RunSave, NothingIsWrittenBeforeTheRunSaveWasLoaded) {
  // No save of the game would produce this short text, so finding it unchanged proves that nothing
  // was written over it.
  put("Game/save_data.json", "{\"week\":9}");
  crash();
  // With the marks gone, saving must do nothing; otherwise the new run would replace a player's
  // run that has not been read yet.
  save_files_marks_clear();  // as before the user transition's loads
  new_run_start();
  save_progress();
  EXPECT_EQ(read("Game/save_data.json"), "{\"week\":9}");
  EXPECT_FALSE(on_disk("Game/global.json"));
}

TEST_F(RunSave, ThePlayButtonContinuesOnlyALivingRunPastRoundOne) {
  struct Case {
    const char* name;
    double week;
    bool awake;
    bool continues;
  };
  const Case cases[] = {
      {"round 1", 1, true, false},
      {"round 2, all knocked out", 2, false, false},
      {"round 2, one alive among the fallen", 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No files from the case before may remain, or load_all() would bring back its run.
    fs::remove_all(dir_);
    crash();
    load_all();
    new_run_start();
    game_frames(1);
    WEEK = c.week;
    // Two fallen dudes join the starting one. The roster then has three, and the starting dude
    // alone decides whether anyone is awake.
    for (int i = 0; i < 2; ++i) {
      const Value out = dude_generate("test_a");
      out.set("knockout_rounds", 3);
    }
    // The starting dude was added first, so it is the front name; knocking it out leaves no one
    // alive.
    if (!c.awake) struct_get(ZUVOV, struct_get_names_list(ZUVOV).front()).set("knockout_rounds", 1);
    save_progress();
    // Kept to show that pressing play does not rewrite the file, whichever way it goes.
    const std::string saved = read("Game/save_data.json");
    crash();
    load_global_progress();
    BEST_RUN = 18;  // a player who gets the new-run modal
    play_game();
    EXPECT_EQ(read("Game/save_data.json"), saved);  // continuing saves nothing itself
    game_frames(1);                                 // (the ranch saves the run when it is entered)
    EXPECT_EQ(NEW_RUN_MODAL_SPAWNS, Value(c.continues ? 0 : 1));
    EXPECT_EQ(room() == room_ranch(), c.continues);
    // Tooltips are cleared so that the next case starts without those of this one.
    popup_tooltips_clear_all();
  }
  // Set back so that the 18 does not reach later tests.
  BEST_RUN = 0;
}

}  // namespace

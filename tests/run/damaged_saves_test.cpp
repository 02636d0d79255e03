// Damaged and hostile save files from the real start-up: each loader refuses them with one log
// line naming the file and the first reason, restores the backup, never lets the refused file
// over that backup, keeps the refused file beside it as a dated copy (a few at most) and tells
// the player once.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/battle/matchup.h"
#include "src/core/data/struct_fields.h"
#include "src/core/log/echo.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/online/save_slots.h"
#include "src/ranch/promoter.h"
#include "src/run/global_save.h"
#include "src/run/new_run_start.h"
#include "src/run/rematch_mode.h"
#include "src/run/run_load.h"
#include "src/run/run_save.h"
#include "src/run/save_checks.h"
#include "src/run/save_limits.h"
#include "src/run/save_progress.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "tests/run/run_save_fixture.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

using Edit = std::function<std::string(const std::string& good)>;

struct Damage {
  const char* name;
  Edit edit;  // the damaged main file from the good one
};

// The good text with one member of the top level set to the JSON value.
Edit with(const char* key, const char* json) {
  return [=](const std::string& good) {
    const Value data = json_parse(good);
    struct_set(data, key, json_parse(json));
    return json_stringify(data);
  };
}

Edit text(const char* damaged) {
  return [=](const std::string&) { return std::string(damaged); };
}

// A JSON array of n distinct names.
std::string names(int n) {
  std::string out = "[";
  for (int i = 0; i < n; ++i)
    out += (i ? ",\"" : "\"") + std::string("type_") + std::to_string(i) + "\"";
  return out + "]";
}

// The kinds of damage every loader meets.
std::vector<Damage> common_damage() {
  return {
      {"cut short", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
      {"empty", text("")},
      {"an empty object", text("{}")},
      {"an array", text("[1,2,3]")},
      {"a foreign object with members", text("{\"name\":\"notes\",\"lines\":[\"a\",\"b\"],"
                                             "\"version\":\"2.0\"}")},
      {"nested 100,000 deep",
       [](const std::string&) {
         return "{\"week\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
       }},
  };
}

class DamagedSaves : public skirmada::testing::RunSaveTest {
 protected:
  void TearDown() override {
    set_debug_message_sink({});
    date_set_clock({});
    RunSaveTest::TearDown();
  }
  // A living run at round 4 and a profile with 42 minutes, saved; then round 5 and 43 minutes
  // saved over them: the backups hold the first state, the main files the second.
  void save_two_states() {
    new_run_start("classic", 1);
    WEEK = 4;
    MINUTES_PLAYED = 42;
    save_progress();
    WEEK = 5;
    MINUTES_PLAYED = 43;
    save_progress();
  }
  // The loader's lines while it loads again (the start-up loaded once already).
  std::vector<std::string> log_of(const std::function<void()>& load) {
    std::vector<std::string> lines;
    set_debug_message_sink([&](const std::string& line) { lines.push_back(line); });
    echo_enable();
    load();
    echo_disable();
    set_debug_message_sink({});
    return lines;
  }
  // The dated copies of the file, oldest first.
  std::vector<std::string> copies(const std::string& folder, const std::string& stem) const {
    std::vector<std::string> out;
    if (!fs::exists(dir_ / folder)) return out;
    for (const auto& e : fs::directory_iterator(dir_ / folder)) {
      const std::string n = e.path().filename().string();
      if (n.rfind(stem + ".refused-", 0) == 0) out.push_back(folder + "/" + n);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static int notices_naming(const std::string& file) {
    int n = 0;
    for (const skirmada::testing::Toast& t : skirmada::testing::toasts_shown()) {
      if (t.text.find(file) != std::string::npos) ++n;
    }
    return n;
  }
  // Each kind of damage in the main file beside the good backup: refused with a log line, the
  // backup restored, the refused file kept, the backup byte-identical after the next save, and
  // the player told once.
  void table(const std::string& file, const std::vector<Damage>& damage,
             const std::function<void()>& load, const std::function<void()>& expect_backup) {
    const std::string main = "Game/" + file, backup = "Backup/Game/" + file;
    const std::string stem = file.substr(0, file.rfind('.'));
    for (const Damage& d : damage) {
      SCOPED_TRACE(d.name);
      fs::remove_all(dir_);
      crash();
      save_two_states();
      const std::string good_backup = read(backup);
      const std::string damaged = d.edit(read(main));
      put(main, damaged);
      skirmada::testing::toasts_clear();
      crash();  // the start-up loads the files
      expect_backup();
      ASSERT_FALSE(save_refusals().empty());
      EXPECT_EQ(save_refusals().front().path, main);
      EXPECT_FALSE(save_refusals().front().reason.empty());
      EXPECT_EQ(notices_naming(file), 1);
      const std::vector<std::string> kept = copies("Game", stem);
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(read(kept[0]), damaged);
      // Loaded again: one line naming the file and its reason; no second copy, no second notice.
      const std::vector<std::string> lines = log_of(load);
      std::vector<std::string> naming;
      std::copy_if(lines.begin(), lines.end(), std::back_inserter(naming),
                   [&](const std::string& l) { return l.find(main) != std::string::npos; });
      ASSERT_EQ(naming.size(), 1u);
      EXPECT_NE(naming[0].find(main + " refused: " + save_refusals().back().reason),
                std::string::npos)
          << naming[0];
      EXPECT_EQ(copies("Game", stem).size(), 1u);
      EXPECT_EQ(notices_naming(file), 1);
      expect_backup();
      save_progress();
      EXPECT_EQ(read(backup), good_backup);  // the refused file never became the backup
      EXPECT_NE(read(main), damaged);
      save_refusals_clear();
      crash();
      EXPECT_TRUE(save_refusals().empty()) << save_refusals().front().reason;
    }
  }
};

TEST_F(DamagedSaves, TheRunSaveRefusesEachDamageAndRestoresTheBackup) {
  std::vector<Damage> damage = common_damage();
  const std::vector<Damage> own = {
      {"the round of the wrong kind", with("week", "\"five\"")},
      {"the roster of the wrong kind", with("zuvov", "[]")},
      {"cash missing",
       [](const std::string& good) {
         const Value data = json_parse(good);
         struct_remove(data, "cash");
         return json_stringify(data);
       }},
      {"a round far past the last", with("week", "1e9")},
      {"a matchup of 100,000,000 enemies",
       with("matchups",
            "[{\"week\":5,\"enemies\":{\"toddler\":100000000},\"challenge\":false,"
            "\"arena_modifiers\":[]}]")},
      {"a promoter matchup of 20,000 enemies", with("promoter_matchup",
                                                    "{\"week\":14,\"enemies\":{\"toddler\":20000},"
                                                    "\"challenge\":true,\"arena_modifiers\":[]}")},
      {"an enemy count that is no number",
       with("matchups", "[{\"week\":5,\"enemies\":{\"toddler\":\"many\"}}]")},
      {"five offers", with("matchups", "[{},{},{},{},{}]")},
      {"a billion dudes in training", with("zuvov_training", "{\"basic\":1e9}")},
      {"a roster of 5,000 dudes",
       [](const std::string& good) {
         std::string dudes = "{";
         for (int i = 0; i < 5000; ++i) {
           dudes += (i ? ",\"d" : "\"d") + std::to_string(i) + "\":{\"type\":\"basic\"}";
         }
         return with("zuvov", (dudes + "}").c_str())(good);
       }},
      {"a roster order of 2,000 names",
       [](const std::string& good) { return with("roster_order", names(2000).c_str())(good); }},
      {"a relic order of 2,000 names",
       [](const std::string& good) { return with("relic_order", names(2000).c_str())(good); }},
      {"a chosen meal past the offered meals", with("food_dude_option_selected", "7")},
  };
  damage.insert(damage.end(), own.begin(), own.end());
  table(
      "save_data.json", damage, [] { load_progress(); },
      [] {
        EXPECT_EQ(WEEK, Value(4));
        EXPECT_FALSE(struct_is_empty(ZUVOV));
      });
}

TEST_F(DamagedSaves, TheProfileRefusesEachDamageAndRestoresTheBackup) {
  std::vector<Damage> damage = common_damage();
  const std::vector<Damage> own = {
      {"no key of the profile", text("{\"x\":1}")},
  };
  damage.insert(damage.end(), own.begin(), own.end());
  table(
      "global.json", damage, [] { load_global_progress(); },
      [] { EXPECT_NEAR(real(MINUTES_PLAYED), 42, 0.5); });
}

// A value no save of the game holds costs the profile only that value: the file is accepted,
// the value takes its default (a best run is dropped) and everything beside it loads, also
// without a backup.
TEST_F(DamagedSaves, AnUnsoundValueOfTheProfileIsDroppedAndTheRestLoads) {
  const std::string run = "{\"AAAAA\":{\"id\":\"AAAAA\",\"best_round\":1e12,\"rank\":1}}";
  const std::string long_roster =
      "{\"AAAAA\":{\"id\":\"AAAAA\",\"best_round\":120,\"rank\":1,"
      "\"dude_type_roster\":" +
      names(2000) + "}}";
  const std::string pairings = "{\"knight\":" + names(2000) + "}";
  const std::string rematch = names(2000);
  struct Case {
    const char* name;
    Edit edit;
    double minutes;  // after the load
  };
  const Case cases[] = {
      {"minutes below zero", with("minutes_played", "-1"), 0},
      {"upload minutes below zero", with("cloudsave_minutes_played_at_last_upload", "-5"), 43},
      {"a best run past the last round", with("best_runs", run.c_str()), 43},
      {"a best run with a 2,000-name roster", with("best_runs", long_roster.c_str()), 43},
      {"gold pairings of 2,000 names", with("gold_pairings", pairings.c_str()), 43},
      {"a rematch roster of 2,000 names", with("rematch_dude_types", rematch.c_str()), 43},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    crash();
    save_two_states();
    writes_finish();
    fs::remove_all(dir_ / "Backup");
    const Value good = json_parse(read("Game/global.json"));
    struct_set(good, "follow_beg_dismissed", true);
    put("Game/global.json", c.edit(json_stringify(good)));
    crash();
    EXPECT_TRUE(save_refusals().empty());
    EXPECT_NEAR(real(MINUTES_PLAYED), c.minutes, 0.5);
    EXPECT_TRUE(static_cast<bool>(FOLLOW_BEG_DISMISSED)) << "the rest of the profile";
    EXPECT_FALSE(struct_exists(BEST_RUNS, "AAAAA"));
    EXPECT_LT(array_length(REMATCH_DUDE_TYPES), 2000);
    EXPECT_FALSE(struct_exists(GOLD_PAIRINGS, "knight") &&
                 array_length(struct_get(GOLD_PAIRINGS, "knight")) >= 2000);
    EXPECT_LT(real(CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD), 1e12);
    EXPECT_GE(real(CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD), 0);
  }
}

// Without a backup nothing is restored, but the refused file is still kept before the next save
// replaces it, and the refused file of a profile never becomes the backup either.
TEST_F(DamagedSaves, ARefusedFileWithoutABackupIsKeptBeforeItIsReplaced) {
  for (const char* file : {"save_data.json", "global.json"}) {
    SCOPED_TRACE(file);
    fs::remove_all(dir_);
    const std::string main = std::string("Game/") + file;
    put(main, "{\"x\":1,\"week\":\"x\"}");
    crash();
    EXPECT_EQ(WEEK, Value(1));
    EXPECT_LT(real(MINUTES_PLAYED), 0.5);
    ASSERT_EQ(save_refusals().size(), 1u);
    new_run_start("classic", 1);
    save_progress();
    EXPECT_FALSE(on_disk(std::string("Backup/") + main));  // not the refused file
    const std::string stem = std::string(file).substr(0, std::string(file).rfind('.'));
    const std::vector<std::string> kept = copies("Game", stem);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(read(kept[0]), "{\"x\":1,\"week\":\"x\"}");
  }
}

TEST_F(DamagedSaves, AFewDatedCopiesAreKeptTheOldestRemoved) {
  double now = 1766160000;  // 2025-12-19 16:00:00 UTC
  date_set_clock([&] { return now; });
  for (int i = 0; i < 5; ++i) {
    put("Game/save_data.json", "{\"broken\":" + std::to_string(i) + "}");
    crash();
    now += i == 2 ? 0 : 3600;  // two refusals within one second once
  }
  const std::vector<std::string> kept = copies("Game", "save_data");
  ASSERT_EQ(kept.size(), static_cast<size_t>(SAVE_REFUSED_COPIES_KEPT));
  std::vector<std::string> held;
  for (const std::string& k : kept) held.push_back(read(k));
  std::sort(held.begin(), held.end());
  EXPECT_EQ(held, (std::vector<std::string>{"{\"broken\":2}", "{\"broken\":3}", "{\"broken\":4}"}));
  EXPECT_TRUE(std::find(kept.begin(), kept.end(), "Game/save_data.refused-20251219-180000.json") !=
              kept.end());
  // The same file refused on a later launch is not copied again.
  crash();
  EXPECT_EQ(copies("Game", "save_data"), kept);
}

// The start-up loads the saves with the UI running: the toast is shown at once.
TEST_F(DamagedSaves, ThePlayerIsToldThroughTheToastAtStartUp) {
  put("Game/save_data.json", "[]");
  crash();
  EXPECT_EQ(save_refusal_notices_pending(), 0);
  EXPECT_EQ(notices_naming("save_data.json"), 1);
}

// The profile's largest legitimate shapes load: 30 best runs a tier with whole rosters, the gold
// pairings of every dude type with every other.
TEST_F(DamagedSaves, TheLargestProfileTheGameWritesIsAccepted) {
  // Every dude type of the game on one roster: the registered ones, and more of a later build.
  const Value roster = array_create(0);
  for (const Value& id : array_items(DUDE_TYPE_IDS)) array_push(roster, id);
  for (double i = array_length(roster); i < save_roster_types_max(); ++i) {
    array_push(roster, Value("later_type_" + std::to_string(static_cast<int>(i))));
  }
  const double pairing_types = array_length(roster) - 1;  // "basic" pairs with nothing
  const Value runs = struct_create();
  for (int t = 1; t <= 3; ++t) {
    for (int i = 0; i < 30; ++i) {
      const std::string id = "R" + std::to_string(t) + "_" + std::to_string(i);
      struct_set(runs, id,
                 struct_create({{"id", id},
                                {"best_round", 120},
                                {"rank", t},
                                {"dude_type_roster", variable_clone(roster)}}));
    }
  }
  const Value data = struct_create({{"best_runs", runs}, {"minutes_played", 9000}});
  EXPECT_EQ(global_save_refusal(data), "");
  put("Game/global.json", json_stringify(data));
  crash();
  EXPECT_TRUE(save_refusals().empty());
  EXPECT_NEAR(real(MINUTES_PLAYED), 9000, 0.5);
  EXPECT_EQ(struct_names_count(GOLD_PAIRINGS), pairing_types);
  // The roster's last type that pairs ("basic" may close the registered types).
  Value last = roster.at(static_cast<int64_t>(array_length(roster)) - 1);
  if (last == Value("basic")) last = roster.at(static_cast<int64_t>(array_length(roster)) - 2);
  ASSERT_TRUE(struct_get(GOLD_PAIRINGS, engine::string(last)).is_array()) << engine::string(last);
  EXPECT_EQ(array_length(struct_get(GOLD_PAIRINGS, engine::string(last))), pairing_types - 1);
}

// The bounds hold every matchup the game generates: offers and boss fights of every tier, early,
// late and endless rounds, plain and challenge.
TEST_F(DamagedSaves, EveryGeneratedMatchupFitsTheBounds) {
  for (double tier = 1; tier <= 3; ++tier) {
    tier_set(tier);
    for (double week :
         {1, 2, 10, 20, 40, 60, 80, 99, 100, 101, 103, 105, 110, 115, 130, 150, 400}) {
      for (bool challenge : {false, true}) {
        SCOPED_TRACE(std::to_string(tier) + "/" + std::to_string(week) + (challenge ? "c" : ""));
        new_run_start("classic", tier);
        WEEK = week;
        MATCHUPS = array_of({Value(struct_new<Matchup>(Value(week), Value(challenge)))});
        PROMOTER_MATCHUP =
            Value(struct_new<Matchup>(Value(week + 9), Value(true), Value(false), Value(true)));
        const Value saved = json_parse(json_stringify(Value(struct_new<GameplaySaveContents>())));
        EXPECT_EQ(run_save_refusal(saved), "");
      }
    }
  }
}

}  // namespace

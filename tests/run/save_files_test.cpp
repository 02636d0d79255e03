// The save layer: folders, backups, the fall-back of a load, and saves interrupted at every
// stage of every write.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "src/online/tandry_file_directory.h"
#include "src/run/save_checks.h"
#include "src/run/save_files.h"
#include "tests/run/save_fixture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::SaveArea;
namespace fs = std::filesystem;

namespace {

using SaveFiles = SaveArea;

TEST_F(SaveFiles, FoldersFollowTheUserAndTheServer) {
  struct Case {
    const char* user;
    double server;
    const char* run_save;
    const char* backup_folder;
  };
  const Case cases[] = {
      {"", 2, "Game/save_data.json", "Backup/Game"},
      {"U", 2, "U/save_data.json", "Backup/U"},
      {"Game2", 1, "Game2/save_data.json", "Backup/Game2"},
      {"", 0, "Dev/Game/save_data.json", "Backup/Dev/Game"},
      {"me", 3, "Local/me/save_data.json", "Backup/Local/me"},
  };
  for (const Case& c : cases) {
    TANDRY_SERVER = c.server;
    TANDRY_CURRENT_USER = c.user;
    EXPECT_EQ(save_file_location(), c.run_save) << c.user;
    EXPECT_EQ(top_level_save_folder(true), c.backup_folder) << c.user;
    EXPECT_EQ(top_level_save_folder(true), filepath_get_backup_path(top_level_save_folder()));
  }
  TANDRY_SERVER = 2;
  TANDRY_CURRENT_USER = "";
  EXPECT_EQ(save_file_location(Value("other")), "other/save_data.json");
}

TEST_F(SaveFiles, AUserIdThatCannotNameAFolderTouchesNoFile) {
  for (const char* id : {"a/b", "..", "x/../y", "c:d", "back\\slash", "tab\there", "\x7f"}) {
    TANDRY_CURRENT_USER = id;
    EXPECT_EQ(top_level_save_folder(), "") << id;
    EXPECT_EQ(save_file_location(), "") << id;
    EXPECT_FALSE(skd_save(save_file_location(), "{\"week\":2}")) << id;
    EXPECT_TRUE(skd_json_load(save_file_location()).is_undefined()) << id;
  }
  EXPECT_FALSE(save_user_id_allowed(Value(3)));
  EXPECT_FALSE(any_file());  // and never the guest's "Game" folder
}

// Each main file state, with and without a good backup: what a load gives.
TEST_F(SaveFiles, ALoadFallsBackToTheBackupWhenTheMainFileHasNoContent) {
  struct Case {
    const char* name;
    const char* main;  // nullptr: no file
    const char* from_good_backup;
  };
  const Case cases[] = {
      {"missing", nullptr, "1"},   {"empty", "", "1"},
      {"empty object", "{}", "1"}, {"garbage", "{\"week\":", "1"},
      {"array", "[1,2]", "1"},     {"null", "null", "1"},
      {"number", "7", "1"},        {"good", "{\"week\":2}", "2"},
  };
  for (bool backup : {true, false}) {
    for (const Case& c : cases) {
      fs::remove_all(dir_);
      crash();
      if (c.main) put("Game/save_data.json", c.main);
      if (backup) put("Backup/Game/save_data.json", "{\"week\":1}");
      const Value got = skd_json_load("Game/save_data.json");
      const std::string expect = backup || std::string(c.from_good_backup) == "2"
                                     ? std::string(c.from_good_backup)
                                     : "<undefined>";
      EXPECT_EQ(field(got, "week"), expect) << c.name << (backup ? " + backup" : "");
    }
  }
  fs::remove_all(dir_);
  crash();
  EXPECT_TRUE(skd_json_load("Game/save_data.json").is_undefined());
  EXPECT_FALSE(any_file());  // reading creates nothing
}

TEST_F(SaveFiles, TheBackupHoldsThePreviousGoodVersion) {
  ASSERT_TRUE(skd_save("Game/save_data.json", "{\"week\":1}"));
  EXPECT_FALSE(on_disk("Backup/Game/save_data.json"));  // a first save makes no backup
  ASSERT_TRUE(skd_save("Game/save_data.json", "{\"week\":2}"));
  EXPECT_EQ(read("Game/save_data.json"), "{\"week\":2}");
  EXPECT_EQ(read("Backup/Game/save_data.json"), "{\"week\":1}");
  // Text without content is refused and touches nothing.
  for (const char* bad : {"", "{}", "[1]", "{\"week\":", "null"}) {
    EXPECT_FALSE(skd_save("Game/save_data.json", bad)) << bad;
  }
  EXPECT_EQ(read("Game/save_data.json"), "{\"week\":2}");
  EXPECT_EQ(read("Backup/Game/save_data.json"), "{\"week\":1}");
  // A damaged main file is replaced, but never copied over the good backup.
  for (const char* damaged : {"", "{}", "{\"we", "[]"}) {
    put("Game/save_data.json", damaged);
    crash();
    ASSERT_TRUE(skd_save("Game/save_data.json", "{\"week\":3}")) << damaged;
    EXPECT_EQ(read("Backup/Game/save_data.json"), "{\"week\":1}") << damaged;
    EXPECT_EQ(read("Game/save_data.json"), "{\"week\":3}") << damaged;
    put("Game/save_data.json", "{\"week\":2}");
    put("Backup/Game/save_data.json", "{\"week\":1}");
    crash();
  }
}

TEST_F(SaveFiles, AKeptBackupIsNotOverwrittenByTheNextSave) {
  ASSERT_TRUE(skd_save("Game/global.json", "{\"v\":1}"));
  ASSERT_TRUE(skd_save("Game/global.json", "{\"v\":2}"));
  skd_save_keep_backup("Game/global.json");
  ASSERT_TRUE(skd_save("Game/global.json", "{\"v\":3}"));
  EXPECT_EQ(read("Backup/Game/global.json"), "{\"v\":1}");
  ASSERT_TRUE(skd_save("Game/global.json", "{\"v\":4}"));  // once only
  EXPECT_EQ(read("Backup/Game/global.json"), "{\"v\":3}");
}

// Saves interrupted at each stage of each write, the first, second and third save of a file;
// then, after a crash, the main file or the backup holds the old or the new version whole, and
// the backup is never damaged.
TEST_F(SaveFiles, AnInterruptedSaveNeverLosesTheLastGoodVersion) {
  const std::string path = "Game/save_data.json";
  const std::vector<std::string> versions = {"{\"week\":1}", "{\"week\":2}", "{\"week\":3}"};
  for (size_t nth = 0; nth < versions.size(); ++nth) {
    for (int stop_at = 0;; ++stop_at) {
      fs::remove_all(dir_);
      crash();
      for (size_t i = 0; i < nth; ++i) ASSERT_TRUE(skd_save(path, versions[i]));
      int stage = 0;
      bool stopped = false;
      file_set_write_fault([&](const std::string&) {
        if (stage++ != stop_at) return false;
        stopped = true;
        return true;
      });
      skd_save(path, versions[nth]);
      file_set_write_fault({});
      crash();
      const std::string main = read(path), backup = read("Backup/" + path);
      const std::string old = nth == 0 ? "<none>" : versions[nth - 1];
      EXPECT_TRUE(main == old || main == versions[nth]) << nth << "/" << stop_at << ": " << main;
      if (nth >= 1) {
        const std::string old_backup = nth == 1 ? "<none>" : versions[nth - 2];
        EXPECT_TRUE(backup == old_backup || backup == old)
            << nth << "/" << stop_at << ": " << backup;
      }
      // What a load then finds is a whole version, the new one or the one before.
      const std::string loaded = field(skd_json_load(path), "week");
      const std::string want_new = std::to_string(nth + 1);
      const std::string want_old = nth == 0 ? "<undefined>" : std::to_string(nth);
      EXPECT_TRUE(loaded == want_new || loaded == want_old)
          << nth << "/" << stop_at << ": " << loaded;
      for (const auto& e : fs::recursive_directory_iterator(dir_)) {
        EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos);
      }
      if (!stopped) break;  // every stage of this save has been interrupted once
    }
  }
}

// Any loader's own check through the shared mechanism: what it refuses falls back to the backup,
// the refused file is kept and never becomes the backup, and the notice waits for a screen.
TEST_F(SaveFiles, ALoadersOwnCheckDecidesAndTheBackupIsTried) {
  const auto volume_at_most_10 = [](const Value& data) -> std::string {
    SaveShape shape(data);
    shape.need("volume", SaveValueKind::number).within("volume", 0, 10);
    return shape.reason();
  };
  struct Case {
    const char* name;
    const char* main;    // nullptr: no file
    const char* backup;  // nullptr: no file
    SaveSource from;
    int refusals;
    const char* reason;  // of the first refusal
  };
  const Case cases[] = {
      {"good main", "{\"volume\":3}", "{\"volume\":2}", SaveSource::main, 0, ""},
      {"main past the range", "{\"volume\":30}", "{\"volume\":2}", SaveSource::backup, 1,
       "\"volume\" is 30, outside 0 to 10"},
      {"main of the wrong kind", "{\"volume\":\"up\"}", "{\"volume\":2}", SaveSource::backup, 1,
       "\"volume\" is a string, not a number"},
      {"main without the key", "{\"x\":1}", "{\"volume\":2}", SaveSource::backup, 1,
       "\"volume\" is missing"},
      {"main cut short", "{\"volume\":", "{\"volume\":2}", SaveSource::backup, 1,
       "it is cut short or not JSON"},
      {"main empty", "", nullptr, SaveSource::none, 1, "it is empty"},
      {"main an array", "[1]", nullptr, SaveSource::none, 1, "it is an array, not an object"},
      {"main missing", nullptr, "{\"volume\":2}", SaveSource::backup, 0, ""},
      {"both refused", "{\"volume\":11}", "{}", SaveSource::none, 2,
       "\"volume\" is 11, outside 0 to 10"},
      {"both missing", nullptr, nullptr, SaveSource::none, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    crash();
    if (c.main) put("Game/settings.json", c.main);
    if (c.backup) put("Backup/Game/settings.json", c.backup);
    EXPECT_EQ(skd_json_load_checked("Game/settings.json", "load_settings", volume_at_most_10),
              c.from);
    ASSERT_EQ(static_cast<int>(save_refusals().size()), c.refusals);
    if (c.refusals == 0) continue;
    EXPECT_EQ(save_refusals().front().reason, c.reason);
    EXPECT_EQ(read(save_refusals().front().kept_as), c.main);
    // No screen in this program: the notice waits, once however often the file is loaded.
    skd_json_load_checked("Game/settings.json", "load_settings", volume_at_most_10);
    EXPECT_EQ(save_refusal_notices_pending(), 1);
    const std::string backup_before = read("Backup/Game/settings.json");
    ASSERT_TRUE(skd_save("Game/settings.json", "{\"volume\":4}"));
    EXPECT_EQ(read("Backup/Game/settings.json"), backup_before);
  }
}

// A file larger than any the game writes is refused unread, and still kept.
TEST_F(SaveFiles, AFileLargerThanAnyTheGameWritesIsRefusedUnread) {
  const std::string huge = "{\"pad\":\"" + std::string(17 * 1024 * 1024, 'x') + "\"}";
  put("Game/global.json", huge);
  put("Backup/Game/global.json", "{\"minutes_played\":3}");
  bool asked = false;
  EXPECT_EQ(skd_json_load_checked("Game/global.json", "load_global_progress",
                                  [&](const Value& data) -> std::string {
                                    asked = true;
                                    return struct_exists(data, "pad") ? "padding" : "";
                                  }),
            SaveSource::backup);
  ASSERT_EQ(save_refusals().size(), 1u);
  EXPECT_NE(save_refusals().front().reason.find("bytes, more than the game writes"),
            std::string::npos);
  EXPECT_TRUE(asked);  // by the backup only
  EXPECT_EQ(read(save_refusals().front().kept_as).size(), huge.size());
}

}  // namespace

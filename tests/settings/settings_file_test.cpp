// The settings file on a real disk, read by the real start-up's user transition: the saved form,
// a fresh process reading it back, the backup, damaged groups and values, a refused file, the
// key bindings, and a non-staff user's developer settings reset whatever the file holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/core/log/echo.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/hotkeys.h"
#include "src/input/actions/input_handler.h"
#include "src/input/keyboard/keyboard_layouts.h"
#include "src/online/tandry_user_key.h"
#include "src/platform/platform_checks.h"
#include "src/ranch/flyers.h"
#include "src/run/save_checks.h"
#include "src/run/save_files.h"
#include "src/settings/setting_queries.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_file.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_init.h"
#include "tests/core/log/debug_capture.h"
#include "tests/run/save_fixture.h"
#include "tests/startup/fresh_launch.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr const char* kFile = "Game/settings.json";
constexpr const char* kBackup = "Backup/Game/settings.json";

class SettingsFileTest : public skirmada::testing::SaveArea {
 protected:
  // The real start-up, up to the user transition that loads the settings.
  void launch() override {
    skirmada::testing::fresh_launch();
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
    ECHO_ENABLED = false;
  }
  // A settings file of the two group texts and the bindings object.
  static std::string file(const std::string& user, const std::string& global,
                          const std::string& hotkeys = "{}") {
    return "{\"hotkeys\":" + hotkeys + ",\"user_settings\":" + json_stringify(Value(user)) +
           ",\"global_settings\":" + json_stringify(Value(global)) + "}";
  }
  void save_and_wait() {
    save_settings();
    ASSERT_TRUE(game_run_until([this] { return on_disk(kFile); }, 120));
    game_frames(5);
  }
};

TEST_F(SettingsFileTest, DefaultsWriteEmptyGroupsAndAMusicVolumeReadsBackInANewLaunch) {
  save_and_wait();
  Value saved = json_parse(read(kFile));
  EXPECT_EQ(string(struct_get(saved, "user_settings")), "{}");
  EXPECT_EQ(string(struct_get(saved, "global_settings")), "{}");
  EXPECT_EQ(json_stringify(struct_get(saved, "hotkeys")), R"({"_keyboard_layout":"kbdus"})");

  setting_set_value("m", 0.5);
  save_and_wait();
  game_run_until([this] { return json_parse(read(kFile))["global_settings"] != Value("{}"); }, 120);
  saved = json_parse(read(kFile));
  EXPECT_EQ(string(struct_get(saved, "user_settings")), "{}");
  EXPECT_EQ(string(struct_get(saved, "global_settings")), R"({"m":{"enabled":true,"value":0.5}})");
  EXPECT_TRUE(on_disk(kBackup));  // the previous file is the backup now

  crash();
  EXPECT_EQ(setting_get_value("m"), Value(0.5));
  EXPECT_EQ(sonavel_group_get_gain_modifier("sonavel_music"), Value(0.5));
  EXPECT_EQ(setting_get_value("fs"), Value(1));
}

TEST_F(SettingsFileTest, TheTransitionLoadsEveryGlobalAndResetsDeveloperSettingsOfNonStaff) {
  put(kFile,
      file(R"({"auto_win":{"enabled":true,"value":1},"show_hitboxes":1,"starting_dice":1})",
           R"({"gore":{"enabled":true,"value":0},"kill_feed":1,"uisc":1,"m":0.25,)"
           R"("st_mastervolume":{"enabled":false,"value":0.7},"require_shop_dismiss":0,)"
           R"("ranch_bouncing":0,"scroll_speed":5,"toddlers":0,"platform_test":3,"fps":2})"));
  crash();
  EXPECT_EQ(GORE, Value(0));
  EXPECT_EQ(KILL_FEED_ENABLED, Value(1));
  EXPECT_EQ(LARGE_UI_MODE, Value(1));
  EXPECT_EQ(FLYER_WIDTH, Value(1050));
  EXPECT_EQ(CAN_FIGHT_WHILE_SHOPPING, Value(true));
  EXPECT_EQ(RANCH_BOUNCING, Value(0));
  EXPECT_EQ(TODDLER_STYLE, Value(0));
  EXPECT_EQ(MOUSEWHEEL_SCROLL_DISTANCE, Value(0.05));
  EXPECT_EQ(game_get_speed(gamespeed_fps), 60);
  EXPECT_EQ(sonavel_group_get_gain_modifier("sonavel_music"), Value(0.25));
  EXPECT_EQ(sonavel_group_get_gain_modifier("sonavel_master"), Value(0));
  EXPECT_EQ(setting_get_value("st_mastervolume", false), Value(0.7));
  // Developer-only settings are back at their defaults for a user who is not staff.
  EXPECT_EQ(setting_get_value("auto_win"), Value(0));
  EXPECT_EQ(setting_get_value("show_hitboxes"), Value(0));
  EXPECT_EQ(setting_get_value("platform_test"), Value(0));
  EXPECT_EQ(DEBUG_HITBOXES_SHOWN, Value(0));
  EXPECT_EQ(START_WITH_DICE, Value(0));
  EXPECT_EQ(PLATFORM_TEST_MODE, Value(0));
}

// A resolution chosen after switching to full screen comes back with its screen mode, at a new
// launch and when the transition loads another account's file over the last account's window; a
// switch the player makes still sets it back to automatic.
TEST_F(SettingsFileTest, AResolutionChosenInFullScreenComesBackWithIt) {
  put(kFile, file("{}", R"({"fs":3,"resolution":2})"));
  crash();
  EXPECT_EQ(SCREEN_MODE, Value(3));
  EXPECT_EQ(setting_get_value("resolution"), Value(2));
  EXPECT_EQ(RESOLUTION_MODE, Value(2));

  // The last account played in a borderless window; the next one in full screen at 4K.
  setting_set_value("fs", 0);
  settings_interpret();
  ASSERT_EQ(SCREEN_MODE, Value(0));
  TANDRY_CURRENT_USER = "fullscreen";
  put(settings_filename(), file("{}", R"({"fs":3,"resolution":4})"));
  load_settings();
  settings_interpret();
  EXPECT_EQ(SCREEN_MODE, Value(3));
  EXPECT_EQ(setting_get_value("resolution"), Value(4));
  EXPECT_EQ(RESOLUTION_MODE, Value(4));

  // The player's own switch to full screen, from a borderless window.
  setting_set_value("fs", 0);
  settings_interpret();
  setting_set_value("fs", 3);
  settings_interpret();
  EXPECT_EQ(setting_get_value("resolution"), Value(0));
  EXPECT_EQ(RESOLUTION_MODE, Value(0));
}

TEST_F(SettingsFileTest, FixturesOfMissingBackupDamagedAndWrongGroups) {
  struct Case {
    const char* what;
    const char* main;    // nullptr: no file
    const char* backup;  // nullptr: no file
    double m, gore, fs;  // after the load; m 0.3 and gore 0 stand before it, fs 2
    const char* log;     // a settings log line that must appear ("" none)
  };
  const std::string good = file("{}", R"({"m":0.6,"gore":1})");
  const std::string fs_zero = file("{}", R"({"fs":0})");
  const std::string damaged_user =
      R"({"hotkeys":{},"user_settings":5,"global_settings":"{\"m\":0.9}"})";
  const std::string damaged_global =
      R"({"hotkeys":{},"user_settings":"{}","global_settings":"{\"m\":0.9"})";
  const std::string no_groups = R"({"hotkeys":{}})";
  const std::string wrong_group = file(R"({"m":0.1,"gore":0})", "{}");
  const std::string bad_values = file("{}", R"({"m":"loud","gore":[0],"fs":{"value":0}})");
  const std::string not_settings = R"({"weeks":12,"cash":40})";
  const Case cases[] = {
      {"missing: nothing changes", nullptr, nullptr, 0.3, 0, 2, ""},
      {"backup only", nullptr, good.c_str(), 0.6, 1, 1, ""},
      {"empty main file falls back", "", good.c_str(), 0.6, 1, 1, ""},
      {"what the file names is read, the rest reset", fs_zero.c_str(), nullptr, 0.8, 1, 0, ""},
      {"user group no text", damaged_user.c_str(), nullptr, 0.9, 1, 1, "\"user_settings\""},
      {"global group no JSON", damaged_global.c_str(), nullptr, 0.8, 1, 1,
       "global settings are no JSON object"},
      {"no groups at all", no_groups.c_str(), nullptr, 0.8, 1, 1, "\"global_settings\""},
      {"the other group is ignored", wrong_group.c_str(), nullptr, 0.8, 1, 1, ""},
      {"values of other kinds are skipped", bad_values.c_str(), nullptr, 0.8, 1, 0,
       "value of m is neither"},
      {"another file's shape is refused, the backup read", not_settings.c_str(), good.c_str(), 0.6,
       1, 1, " refused: it holds none of"},
      {"refused without a backup: nothing changes", not_settings.c_str(), nullptr, 0.3, 0, 2,
       " refused: "},
  };
  int user = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case in a save folder of its own, which the file manager has never read.
    TANDRY_CURRENT_USER = "fixture" + std::to_string(user++);
    const std::string path = settings_filename();
    if (c.main) put(path, c.main);
    if (c.backup) put(filepath_get_backup_path(path), c.backup);
    setting_set_value("m", 0.3);
    setting_set_value("gore", 0);
    setting_set_value("fs", 2);
    std::string log;
    {
      skirmada::testing::DebugCapture capture(true);
      load_settings();
      for (const std::string& l : capture.lines) log += l + "\n";
    }
    EXPECT_EQ(setting_get_value("m"), Value(c.m));
    EXPECT_EQ(setting_get_value("gore"), Value(c.gore));
    EXPECT_EQ(setting_get_value("fs"), Value(c.fs));
    if (*c.log) {
      EXPECT_NE(log.find(c.log), std::string::npos) << log;
    }
    // A refusal names the file.
    if (std::string(c.log).find("refused") != std::string::npos) {
      EXPECT_NE(log.find(path + " refused: "), std::string::npos) << log;
    }
  }
}

// Each kind of damage in the main file beside a good backup, from the real start-up: refused
// with one log line naming the file and its reason, the backup's values and bindings restored,
// the refused file kept beside as a dated copy, the player told once, and the backup
// byte-identical after the next save.
TEST_F(SettingsFileTest, EachDamagedMainFileIsRefusedAndItsBackupRestored) {
  using Edit = std::function<std::string(const std::string& good)>;
  struct Damage {
    const char* what;
    Edit edit;  // the damaged main file from the good one
  };
  const auto text = [](std::string damaged) {
    return [damaged](const std::string&) { return damaged; };
  };
  const Damage damage[] = {
      {"cut short", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
      {"empty", text("")},
      {"an empty object", text("{}")},
      {"an array", text("[1,2,3]")},
      {"a foreign object with members",
       text(R"({"name":"notes","lines":["a","b"],"version":"2.0"})")},
      {"nested 100,000 deep",
       text("{\"hotkeys\":" + std::string(100000, '[') + std::string(100000, ']') + "}")},
      {"every member of the wrong kind",
       text(R"({"hotkeys":[1],"user_settings":5,"global_settings":{"m":0.9}})")},
      {"members that hold nothing",
       text(R"({"hotkeys":null,"user_settings":null,"global_settings":null})")},
      {"a group text longer than any settings text",
       [](const std::string& good) {
         const Value data = json_parse(good);
         struct_set(data, "global_settings",
                    "{\"m\":0.9,\"pad\":\"" + std::string(1 << 21, 'x') + "\"}");
         return json_stringify(data);
       }},
      {"a file larger than the game writes",
       [](const std::string& good) {
         return good.substr(0, good.size() - 1) + ",\"pad\":\"" +
                std::string(17 * 1024 * 1024, 'x') + "\"}";
       }},
  };
  // Waits until the settings file holds what saving them now writes.
  const auto save = [this] {
    const std::string expected = json_stringify(Value(struct_new<SettingFileContents>()));
    save_settings();
    ASSERT_TRUE(game_run_until([&] { return read(kFile) == expected; }, 120));
    game_frames(5);
  };
  const auto notices = [] {
    int n = 0;
    for (const skirmada::testing::Toast& t : skirmada::testing::toasts_shown()) {
      if (t.text.find("settings.json") != std::string::npos) ++n;
    }
    return n;
  };
  const auto copies = [this] {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir_ / "Game")) {
      const std::string n = e.path().filename().string();
      if (n.rfind("settings.refused-", 0) == 0) out.push_back("Game/" + n);
    }
    return out;
  };
  ASSERT_GT(array_length(INPUT_ORDER), 0);
  const Value input_id = INPUT_ORDER.at(0);
  const auto binding = [&] { return struct_cast<InputHandler>(input_get(input_id))->keyboard; };
  for (const Damage& d : damage) {
    SCOPED_TRACE(d.what);
    std::filesystem::remove_all(dir_);
    crash();
    // The backup: non-default values in both groups and a binding; the main file: others.
    setting_set_value("m", 0.6);
    setting_set_value("gore", 0);
    setting_set_value("fs", 2);
    setting_set_value("auto_win", 1);
    struct_cast<InputHandler>(input_get(input_id))->keyboard = 75;
    save();
    setting_set_value("m", 0.4);
    setting_set_value("gore", 1);
    setting_set_value("auto_win", 0);
    struct_cast<InputHandler>(input_get(input_id))->keyboard = 76;
    save();
    const std::string good_backup = read(kBackup);
    ASSERT_NE(good_backup.find("\"keyboard\":75"), std::string::npos) << good_backup;
    const std::string damaged = d.edit(read(kFile));
    put(kFile, damaged);
    skirmada::testing::toasts_clear();

    crash();  // the start-up's user transition loads the file
    EXPECT_EQ(setting_get_value("m"), Value(0.6));
    EXPECT_EQ(setting_get_value("gore"), Value(0));
    EXPECT_EQ(setting_get_value("fs"), Value(2));
    EXPECT_EQ(binding(), Value(75));
    ASSERT_FALSE(save_refusals().empty());
    EXPECT_EQ(save_refusals().front().path, kFile);
    EXPECT_FALSE(save_refusals().front().reason.empty());
    EXPECT_EQ(notices(), 1);
    const std::vector<std::string> kept = copies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(read(kept[0]) == damaged);

    // Loaded again: one line naming the file and its reason, the backup's user group as well
    // (the transition resets developer settings after the load); no second copy or notice.
    std::vector<std::string> naming;
    {
      skirmada::testing::DebugCapture capture(true);
      load_settings();
      std::copy_if(capture.lines.begin(), capture.lines.end(), std::back_inserter(naming),
                   [](const std::string& l) { return l.find(kFile) != std::string::npos; });
    }
    ASSERT_EQ(naming.size(), 1u);
    EXPECT_NE(naming[0].find(std::string(kFile) + " refused: " + save_refusals().back().reason),
              std::string::npos)
        << naming[0];
    EXPECT_EQ(setting_get_value("auto_win"), Value(1));
    EXPECT_EQ(setting_get_value("m"), Value(0.6));
    EXPECT_EQ(copies().size(), 1u);
    EXPECT_EQ(notices(), 1);

    // The next save leaves the good backup as it was.
    setting_set_value("m", 0.2);
    save();
    EXPECT_TRUE(read(kBackup) == good_backup);
    EXPECT_NE(string(json_parse(read(kFile))["global_settings"]).find("\"value\":0.2}"),
              std::string::npos)
        << read(kFile);
    crash();
    EXPECT_TRUE(save_refusals().empty()) << save_refusals().front().reason;
    EXPECT_EQ(setting_get_value("m"), Value(0.2));
  }
}

TEST_F(SettingsFileTest, KeyBindingsGoThroughTheFileAndAMissingObjectLeavesTheDefaults) {
  ASSERT_GT(array_length(INPUT_ORDER), 0);
  const Value id = INPUT_ORDER.at(0);
  InputHandler* input = struct_cast<InputHandler>(input_get(id));
  ASSERT_NE(input, nullptr);
  const Value default_key = input->keyboard_default;
  input->keyboard = 75;
  const Value saved = hotkeys_to_save_struct();
  EXPECT_EQ(json_stringify(struct_get(saved, string(id))), R"({"keyboard":75})");
  save_and_wait();
  EXPECT_NE(read(kFile).find("\"keyboard\":75"), std::string::npos) << read(kFile);
  input->keyboard = default_key;
  crash();
  input = struct_cast<InputHandler>(input_get(id));
  EXPECT_EQ(input->keyboard, Value(75));
  EXPECT_EQ(KEYBOARD_LAYOUT_CURRENT, Value("kbdus"));

  // A file without bindings puts every binding back at its default.
  TANDRY_CURRENT_USER = "nobindings";  // a folder the file manager has not read
  put(settings_filename(), R"({"user_settings":"{}","global_settings":"{}"})");
  load_settings();
  EXPECT_EQ(input->keyboard, default_key);
  EXPECT_EQ(hotkeys_load(Value(3)), Value(false));
}

TEST_F(SettingsFileTest, NumbersOutOfRangeOrOfAnotherKindTakeTheirDefaultsWithALogLine) {
  ASSERT_GE(array_length(INPUT_ORDER), 2);
  const Value first = INPUT_ORDER.at(0);
  const Value second = INPUT_ORDER.at(1);
  InputHandler* a = struct_cast<InputHandler>(input_get(first));
  InputHandler* b = struct_cast<InputHandler>(input_get(second));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  struct Case {
    const char* keyboard;  // JSON of the first action's keyboard binding
    const char* gamepad;   // JSON of its gamepad binding
    bool kept;             // both are taken as they stand
  };
  const Case cases[] = {
      {"1e300", "-1e300", false}, {"1e400", "32769.5", false},  {"-2", "99999", false},
      {"256", "true", false},     {"3.25", "\"32770\"", false}, {"75", "32770", true},
      {"-1", "-1", true},
  };
  int user = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keyboard) + " / " + c.gamepad);
    TANDRY_CURRENT_USER = "binding" + std::to_string(user++);
    // The second action's good binding is read whatever happens to the first.
    const std::string hotkeys = std::string("{\"") + string(first) +
                                "\":{\"keyboard\":" + c.keyboard + ",\"gamepad\":" + c.gamepad +
                                "},\"" + string(second) + "\":{\"keyboard\":76}}";
    put(settings_filename(), file("{}", R"({"m":1e300,"fs":-1e300,"gore":{"value":5}})", hotkeys));
    setting_set_value("m", 0.3);
    std::string log;
    {
      skirmada::testing::DebugCapture capture(true);
      load_settings();
      for (const std::string& l : capture.lines) log += l + "\n";
    }
    EXPECT_EQ(b->keyboard, Value(76));
    if (c.kept) {
      EXPECT_EQ(a->keyboard, json_parse(c.keyboard));
      EXPECT_EQ(a->gamepad, json_parse(c.gamepad));
    } else {
      EXPECT_EQ(a->keyboard, a->keyboard_default);
      EXPECT_EQ(a->gamepad, a->gamepad_default);
      EXPECT_NE(log.find("keyboard binding of " + string(first)), std::string::npos) << log;
      EXPECT_NE(log.find("gamepad binding of " + string(first)), std::string::npos) << log;
    }
    // Showing the bindings' keys converts nothing out of range.
    EXPECT_TRUE(get_key_display(a->keyboard).is_string() ||
                get_key_display(a->keyboard).is_numeric());
    // Setting values out of range take their defaults, one line each.
    EXPECT_EQ(setting_get_value("m"), setting_get_default_value("m"));
    EXPECT_EQ(setting_get_value("fs"), setting_get_default_value("fs"));
    EXPECT_EQ(setting_get_value("gore"), setting_get_default_value("gore"));
    for (const char* id : {"value of m ", "value of fs ", "value of gore "}) {
      EXPECT_NE(log.find(id), std::string::npos) << id << log;
    }
  }
  // A volume stepped to its top by hundredths lies a rounding error above 1: as the settings
  // compare it is 1, and it comes back; one a thousandth above is out of range.
  for (const auto& [stored, kept] : {std::pair{1.0000000000000004, true}, {1.001, false}}) {
    SCOPED_TRACE(stored);
    TANDRY_CURRENT_USER = "volume" + std::to_string(user++);
    char number[64];
    std::snprintf(number, sizeof number, "%.17g", stored);
    put(settings_filename(), file("{}", std::string("{\"m\":") + number + "}", "{}"));
    setting_set_value("m", 0.3);
    load_settings();
    EXPECT_EQ(setting_get_value("m"), kept ? Value(stored) : setting_get_default_value("m"));
  }
  // What is finite and within the range stands as it is: a toggle between off and on, and a
  // language this build does not offer (which its setter then leaves alone).
  TANDRY_CURRENT_USER = "as_it_stands";
  put(settings_filename(), file("{}", R"({"gore":0.5,"lang":3})", "{}"));
  load_settings();
  EXPECT_EQ(setting_get_value("gore"), Value(0.5));
  EXPECT_EQ(setting_get_value("lang"), Value(3));
  // A NaN, as no JSON text can hold it, handed to the bindings' reader directly.
  hotkeys_load(struct_create(
      {{string(first), struct_create({{"keyboard", std::nan("")}, {"gamepad", std::nan("")}})}}));
  EXPECT_EQ(a->keyboard, a->keyboard_default);
  EXPECT_EQ(a->gamepad, a->gamepad_default);
  get_key_display(Value(1e300));
  get_key_display(Value(std::nan("")));
}

// The second half of the fresh-process check: run only as a child process of the test below,
// it starts the game on the save area it is given and prints what the settings hold.
TEST(SettingsFileChild, PrintsTheLoadedMusicVolume) {
  const char* dir = std::getenv("SKIRMADA_SETTINGS_CHILD_AREA");
  if (!dir) GTEST_SKIP() << "run by the fresh-process test";
  file_set_save_area(dir);
  skirmada::testing::fresh_launch();
  ASSERT_TRUE(skirmada::testing::user_transition_entered());
  std::printf("music volume %s, music gain %s\n", string(setting_get_value("m")).c_str(),
              string(sonavel_group_get_gain_modifier("sonavel_music")).c_str());
  engine_reset();
  file_set_save_area("");
}

TEST_F(SettingsFileTest, AFreshProcessReadsTheSavedMusicVolume) {
  setting_set_value("m", 0.5);
  save_and_wait();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "SKIRMADA_SETTINGS_CHILD_AREA='" + dir_.string() + "' '" + self +
                              "' --gtest_filter=SettingsFileChild.* 2>&1";
  FILE* child = popen(command.c_str(), "r");
  ASSERT_NE(child, nullptr);
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, child)) out += buf;
  EXPECT_EQ(pclose(child), 0) << out;
  EXPECT_NE(out.find("music volume 0.50, music gain 0.50"), std::string::npos) << out;
}

}  // namespace

// Settings files of odd shapes, each on disk before the real start-up: a group or the bindings
// missing, null, empty or of another kind read as none (their settings at their defaults) while
// the rest of the file is read; a value of another kind or null takes its default; a file with
// nothing of the settings in it, or a group text longer than the game writes, is refused.
TEST_F(SettingsFileTest, EachOddShapeFromTheStartUpKeepsWhatCanBeRead) {
  ASSERT_GT(array_length(INPUT_ORDER), 0);
  const Value input_id = INPUT_ORDER.at(0);
  const auto binding = [&] { return struct_cast<InputHandler>(input_get(input_id))->keyboard; };
  const Value default_key = struct_cast<InputHandler>(input_get(input_id))->keyboard_default;
  ASSERT_NE(default_key, Value(75));
  const Value m_default = setting_get_default_value("m");
  const Value gore_default = setting_get_default_value("gore");
  ASSERT_NE(m_default, Value(0.6));
  ASSERT_NE(gore_default, Value(0));
  // The good file: a music volume of 0.6, gore off and the first action on key 75.
  const std::string good =
      file("{}", R"({"m":0.6,"gore":0})", "{\"" + string(input_id) + "\":{\"keyboard\":75}}");
  struct Shape {
    const char* name;
    std::function<void(const Value& file)> change;
    bool kept;      // the file is read; otherwise refused, and the start-up's values stand
    bool settings;  // the global group's 0.6 and 0 are read
    bool bindings;  // key 75 is read
  };
  const auto set = [](const char* key, const char* json) {
    return [=](const Value& f) { struct_set(f, key, json_parse(json)); };
  };
  const auto global = [](const char* text) {
    return [=](const Value& f) { struct_set(f, "global_settings", text); };
  };
  const auto drop = [](const char* key) { return [=](const Value& f) { struct_remove(f, key); }; };
  const Shape shapes[] = {
      {"no bindings", drop("hotkeys"), true, true, false},
      {"bindings that are a list", set("hotkeys", "[1]"), true, true, false},
      {"bindings that are empty", set("hotkeys", "{}"), true, true, false},
      {"null bindings", set("hotkeys", "null"), true, true, false},
      {"no global group", drop("global_settings"), true, false, true},
      {"a global group that is a record", set("global_settings", R"({"m":0.6,"gore":0})"), true,
       false, true},
      {"an empty global text", global(""), true, false, true},
      {"a global text of an empty object", global("{}"), true, false, true},
      {"a global text of a list", global("[0.6,0]"), true, false, true},
      {"a global text cut short", global(R"({"m":0.6,"gore":0)"), true, false, true},
      {"no user group", drop("user_settings"), true, true, true},
      {"a user group that is a number", set("user_settings", "5"), true, true, true},
      {"null groups beside the bindings",
       [](const Value& f) {
         struct_set(f, "user_settings", undefined);
         struct_set(f, "global_settings", undefined);
       },
       true, false, true},
      {"nothing of the settings",
       [](const Value& f) {
         for (const std::string& key : struct_get_names_list(f)) struct_remove(f, key);
         struct_set(f, "weeks", 12);
       },
       false, false, false},
      {"every member of another kind",
       [](const Value& f) {
         struct_set(f, "hotkeys", json_parse("[1]"));
         struct_set(f, "user_settings", 5);
         struct_set(f, "global_settings", json_parse(R"({"m":0.6})"));
       },
       false, false, false},
      {"a global text longer than any settings text",
       [](const Value& f) {
         struct_set(f, "global_settings",
                    "{\"m\":0.6,\"gore\":0,\"pad\":\"" + std::string(1 << 21, 'x') + "\"}");
       },
       false, false, false},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    const Value f = json_parse(good);
    s.change(f);
    std::filesystem::remove_all(dir_);
    put(kFile, json_stringify(f));
    save_refusals_clear();
    crash();  // the start-up's user transition loads the file
    EXPECT_EQ(save_refusals().size(), s.kept ? 0u : 1u);
    EXPECT_EQ(setting_get_value("m"), s.settings ? Value(0.6) : m_default);
    EXPECT_EQ(setting_get_value("gore"), s.settings ? Value(0) : gore_default);
    EXPECT_EQ(binding(), s.bindings ? Value(75) : default_key);
  }
  // Within a group: a value of another kind or null takes its default, the others are read, and
  // an entry holding only its flag keeps the value and switches the setting off.
  struct Entry {
    const char* global;
    bool m_read, gore_read;
  };
  const Entry entries[] = {
      {R"({"m":"loud","gore":0})", false, true},
      {R"({"m":null,"gore":0})", false, true},
      {R"({"m":0.6,"gore":[0]})", true, false},
      {R"({"m":0.6,"gore":{"value":null}})", true, false},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.global);
    std::filesystem::remove_all(dir_);
    put(kFile, file("{}", e.global));
    crash();
    EXPECT_TRUE(save_refusals().empty());
    EXPECT_EQ(setting_get_value("m"), e.m_read ? Value(0.6) : m_default);
    EXPECT_EQ(setting_get_value("gore"), e.gore_read ? Value(0) : gore_default);
  }
  std::filesystem::remove_all(dir_);
  put(kFile, file("{}", R"({"m":{"enabled":false},"gore":0})"));
  crash();
  EXPECT_FALSE(setting_is_enabled("m"));
  EXPECT_EQ(setting_get_value("m", false), m_default);
  EXPECT_EQ(setting_get_value("gore"), Value(0));
}

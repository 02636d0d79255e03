// The custom battle file of the sandbox editor after the real start-up, read through the checked
// loader of the save files: a good file is read, a hostile one (numbers out of range, members of
// another kind, more entries than any battle) is refused with a log line, set aside, and the battle
// in memory stays as it was. The file is written straight to disk, so every load reads the disk:
// a load soon after a save (a profile swap after an edit) gets the saved battle, and a file
// damaged right after a load is refused, not answered by the copy that load left in RAM.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/files/async_manager_load.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/run/save_checks.h"
#include "src/startup/game_globals.h"
#include "src/tools/custom_matchup.h"
#include "tests/core/log/debug_capture.h"
#include "tests/run/run_save_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class CustomMatchupFile : public skirmada::testing::RunSaveTest {
 protected:
  // Lays the text in the custom battle file and loads it: the load is refused for the reason,
  // with one log line, the file is set aside, and the battle in memory stays as it was.
  void expect_load_refused(const std::string& text, const std::string& reason) {
    const std::string kept = json_stringify(CUSTOM_MATCHUP);
    const size_t refused_before = save_refusals().size();
    put(CUSTOM_MATCHUP_FILENAME, text);
    std::string log;
    {
      skirmada::testing::DebugCapture capture(true);
      custom_matchup_load();
      for (const std::string& l : capture.lines) log += l + "\n";
    }
    EXPECT_EQ(json_stringify(CUSTOM_MATCHUP), kept);
    EXPECT_NE(log.find(std::string(CUSTOM_MATCHUP_FILENAME) + " refused: "), std::string::npos)
        << log.substr(0, 500);
    EXPECT_NE(log.find(reason), std::string::npos) << log.substr(0, 500);
    ASSERT_EQ(save_refusals().size(), refused_before + 1);
    EXPECT_EQ(save_refusals().back().path, CUSTOM_MATCHUP_FILENAME);
  }
};

std::string many_dudes(int n) {
  std::string out = "{";
  for (int i = 0; i < n; ++i) out += (i ? ",\"d" : "\"d") + std::to_string(i) + "\":1";
  return out + "}";
}

// The battle's count of the dude type and its cash, as the editor shows them.
std::pair<double, double> knights_and_cash() {
  return {real(CUSTOM_MATCHUP["zuvov"]["knight"]), real(CUSTOM_MATCHUP["cash"])};
}

}  // namespace

TEST_F(CustomMatchupFile, AGoodFileIsReadAndAHostileOneRefusedWithTheBattleKept) {
  put(CUSTOM_MATCHUP_FILENAME,
      R"({"tier":2,"zuvov":{"knight":3},"cash":250,"roster_order":["knight"]})");
  custom_matchup_load();
  ASSERT_TRUE(CUSTOM_MATCHUP.is_struct_value());
  EXPECT_EQ(CUSTOM_MATCHUP["zuvov"]["knight"], Value(3));
  const std::string good = json_stringify(CUSTOM_MATCHUP);
  struct Case {
    std::string text, reason;
  };
  const Case cases[] = {
      {R"({"tier":1e300,"zuvov":{}})", "\"tier\" is "},
      {R"({"zuvov":{"rat":"many"}})", "\"zuvov\": "},
      {R"({"zuvov":{"rat":1e400}})", "\"zuvov\": "},
      {R"({"enemies":[1,2]})", "\"enemies\""},
      {R"({"cash":-1e300})", "\"cash\" is "},
      {R"({"roster_order":"rat"})", "\"roster_order\""},
      {"{\"zuvov\":" + many_dudes(10001) + "}", "zuvov counts 10001"},
      {R"({"tier":2,"zuvov":{"rat":3})", "cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    crash();
    expect_load_refused(c.text, c.reason);
    EXPECT_EQ(json_stringify(CUSTOM_MATCHUP), good);
  }
}

TEST_F(CustomMatchupFile, ALoadSoonAfterASaveReadsTheSavedBattle) {
  custom_matchup_set_dude_count("knight", 3);
  custom_matchup_save();
  custom_matchup_load();
  ASSERT_EQ(knights_and_cash().first, 3);
  // Edited and saved again, then loaded at once, while the file manager still holds the text of
  // the load before.
  custom_matchup_set_dude_count("knight", 5);
  CUSTOM_MATCHUP.set("cash", 250);
  custom_matchup_save();
  game_frames(1);
  custom_matchup_load();
  EXPECT_EQ(knights_and_cash(), std::pair(5.0, 250.0));
  EXPECT_NE(async_manager_get_string_from_ram(CUSTOM_MATCHUP_FILENAME).find("\"knight\":5"),
            std::string::npos);

  // A profile swap right after an edit: a staff account signs in, and the user transition loads
  // the player's other files but keeps the battle in memory, unsaved choices and all.
  custom_matchup_set_dude_count("knight", 7);
  custom_matchup_save();
  ASSERT_TRUE(tandry_user_record_credentials("u_staff", "t1", "staff", "Staff", ""));
  TANDRY_TARGET_USER = "u_staff";
  CUSTOM_MATCHUP.set("cash", 1);
  room_goto(room_get_index("rm_user_transition"));
  game_frames(2);
  ASSERT_TRUE(skirmada::testing::user_transition_finishing());
  ASSERT_EQ(DEVELOPER_MODE, Value(true));
  EXPECT_EQ(knights_and_cash(), std::pair(7.0, 1.0));
}

// Outside developer mode the start-up leaves the file unread; the first transition into
// developer mode reads it, and the next one keeps what the editor holds.
TEST_F(CustomMatchupFile, TheFirstTransitionInDeveloperModeReadsTheFileAndTheNextKeepsTheEdits) {
  ASSERT_EQ(DEVELOPER_MODE, Value(false));
  ASSERT_FALSE(CUSTOM_MATCHUP_FILE_READ);
  put(CUSTOM_MATCHUP_FILENAME, R"({"tier":2,"cash":40,"zuvov":{"knight":4}})");
  const auto sign_in = [](const char* user) {
    ASSERT_TRUE(tandry_user_record_credentials(user, "t1", "staff", "Staff", ""));
    TANDRY_TARGET_USER = user;
    room_goto(room_get_index("rm_user_transition"));
    game_frames(2);
    ASSERT_TRUE(skirmada::testing::user_transition_finishing());
    ASSERT_EQ(DEVELOPER_MODE, Value(true));
  };
  sign_in("u_staff");
  EXPECT_EQ(knights_and_cash(), std::pair(4.0, 40.0));
  CUSTOM_MATCHUP.set("tier", 3);  // a tier choice is not saved
  CUSTOM_MATCHUP.set("cash", 0);  // nor is clearing the cash
  sign_in("u_staff_2");
  EXPECT_EQ(knights_and_cash(), std::pair(4.0, 0.0));
  EXPECT_EQ(CUSTOM_MATCHUP["tier"], Value(3));
}

TEST_F(CustomMatchupFile, AFileDamagedRightAfterALoadIsStillRefused) {
  const struct {
    std::string text, reason;
  } cases[] = {
      {R"({"tier":2,"zuvov":{"rat":3})", "cut short"},
      {R"({"zuvov":{"knight":"many"}})", "\"zuvov\": "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    put(CUSTOM_MATCHUP_FILENAME, R"({"tier":2,"zuvov":{"knight":4},"roster_order":["knight"]})");
    custom_matchup_load();
    ASSERT_EQ(knights_and_cash().first, 4);
    expect_load_refused(c.text, c.reason);
    EXPECT_EQ(knights_and_cash().first, 4);
  }
}

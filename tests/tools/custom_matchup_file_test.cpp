// The custom battle file of the sandbox editor after the real start-up, read through the checked
// loader of the save files: a good file is read, a hostile one (numbers out of range, members of
// another kind, more entries than any battle) is refused with a log line, set aside, and the battle
// in memory stays as it was.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/run/save_checks.h"
#include "src/tools/custom_matchup.h"
#include "tests/core/log/debug_capture.h"
#include "tests/run/run_save_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class CustomMatchupFile : public skirmada::testing::RunSaveTest {};

std::string many_dudes(int n) {
  std::string out = "{";
  for (int i = 0; i < n; ++i) out += (i ? ",\"d" : "\"d") + std::to_string(i) + "\":1";
  return out + "}";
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
    put(CUSTOM_MATCHUP_FILENAME, c.text);
    std::string log;
    {
      skirmada::testing::DebugCapture capture(true);
      custom_matchup_load();
      for (const std::string& l : capture.lines) log += l + "\n";
    }
    EXPECT_EQ(json_stringify(CUSTOM_MATCHUP), good);
    EXPECT_NE(log.find(std::string(CUSTOM_MATCHUP_FILENAME) + " refused: "), std::string::npos)
        << log.substr(0, 500);
    EXPECT_NE(log.find(c.reason), std::string::npos) << log.substr(0, 500);
    ASSERT_FALSE(save_refusals().empty());
    EXPECT_EQ(save_refusals().back().path, CUSTOM_MATCHUP_FILENAME);
  }
}

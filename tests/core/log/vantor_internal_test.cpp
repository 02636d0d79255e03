/*
 * Feeds argument lists to the unit's start-up function and checks the headless flag it leaves
 * behind; the match is case-sensitive, accepts a value after an equals sign and ignores the
 * program's own path.
 */
#include "src/core/log/vantor_internal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/environment.h"

using namespace engine;
using namespace skirmada;

namespace {

// The engine is handed pointers into this by-value copy of the strings, so the arguments are reset
// before returning, while those strings still live.
bool headless_for(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  set_program_arguments(static_cast<int>(args.size()), argv.data());
  vantor_headless = true;  // the start-up decides afresh
  vantor_internal_unit_start();
  set_program_arguments(0, nullptr);
  return vantor_headless;
}

TEST(VantorHeadless, ReadFromTheArguments) {
  struct Case {
    std::vector<std::string> args;
    bool headless;
  };
  const std::vector<Case> cases = {
      {{}, false},
      {{"skirmada"}, false},
      {{"skirmada", "--vantor_headless"}, true},
      {{"skirmada", "--echo-enabled", "--vantor_headless"}, true},
      {{"skirmada", "--vantor_headless=1"}, true},
      {{"skirmada", "--VANTOR_HEADLESS"}, false},
      {{"skirmada", "--vantor-headless"}, false},
      {{"/tmp/--vantor_headless/skirmada"}, false},
      {{"/tmp/--vantor_headless/skirmada", "--windowed"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(headless_for(c.args), c.headless) << ::testing::PrintToString(c.args);
  }
}

}  // namespace

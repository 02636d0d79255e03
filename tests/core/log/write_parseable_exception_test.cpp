// gtest brings the C library's assert macro back, so it comes before the game's assertions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/log/assertions.h"
#include "src/core/log/vantor_internal.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::DebugCapture;

// Where the failures of the tests below arise: named, never inlined, and outside any unnamed
// namespace, so that the call stack can name them.
namespace skirmada::testing {
[[gnu::noinline]] void report_failing_assertion_site() { assert(false, "OH", "NOOO"); }
[[gnu::noinline]] void report_thrown_value_site() { throw_value(Value("thrown")); }
[[gnu::noinline]] void report_engine_error_site() { runtime_error("broken"); }
}  // namespace skirmada::testing

namespace {

const std::string kArrow = "\u21e8 ";
const std::string kDivider = "\n\n#####################\n\n";

// Sets the tooling's variables for a test and puts them back afterwards; the engine is reset
// too, since every report ends the game.
class Report : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"VSCODE_TACKER_VERSION", "VSCODE_TACKER_SCRIPT_FUNCTIONS"}) {
      const char* v = std::getenv(name);
      saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    exception_unhandled_handler(undefined);
    engine_reset();
  }
  // The report printed for a record of the message and the stack entries.
  std::string report(const std::string& message, std::vector<Value> stack, bool echo_on = true) {
    DebugCapture capture(echo_on);
    const Value record =
        struct_create({{"message", Value(message)}, {"stacktrace", array_from(std::move(stack))}});
    EXPECT_TRUE(write_parseable_exception(record).is_undefined());
    // The game ends with code 1: outside a frame, when the next one would begin.
    EXPECT_EQ(game_exit_code(), 1);
    EXPECT_FALSE(game_frame());
    EXPECT_TRUE(game_ended());
    if (capture.lines.size() != 1) return "<" + std::to_string(capture.lines.size()) + " lines>";
    const std::string& text = capture.lines[0];
    if (text.rfind(kDivider, 0) != 0 || text.size() < 2 * kDivider.size() ||
        text.compare(text.size() - kDivider.size(), kDivider.size(), kDivider) != 0) {
      return "<no dividers: " + text + ">";
    }
    return text.substr(kDivider.size(), text.size() - 2 * kDivider.size());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(Report, WorkedExample) {
  DebugCapture capture;
  const Value record = struct_create(
      {{"message", Value("Unable to find a handler for exception OH NOOO\n")},
       {"stacktrace",
        array_of({"gml_Object_o_entry_Create_0 (line 8)", "gml_Room_rm_entry_Create (line 3)"})}});
  write_parseable_exception(record);
  ASSERT_EQ(capture.lines.size(), 1u);
  // The report's ten lines; the debug output ends the last one.
  const Value lines = string_split(capture.lines[0], "\n");
  std::vector<std::string> texts;
  for (const Value& l : array_items(lines)) texts.push_back(l.str());
  EXPECT_THAT(texts, ::testing::ElementsAre("", "", std::string(21, '#'), "",
                                            "FATAL: Unable to find a handler for exception OH NOOO",
                                            "  " + kArrow + "objects/o_entry/Create_0:8", "",
                                            std::string(21, '#'), "", ""));
}

TEST_F(Report, ScriptEntriesGoThroughTheFunctionList) {
  setenv("VSCODE_TACKER_SCRIPT_FUNCTIONS", "assert:Assertions", 1);
  EXPECT_EQ(report("x", {Value("gml_Script_assert (line 6) - assert(false);")}),
            "FATAL: x\n  " + kArrow + "scripts/Assertions/Assertions:6  assert(false);");

  // Empty pieces and pieces with two colons are skipped; a later pair would replace an earlier
  // one; a function missing from the list keeps its own name; a pair with nothing after the
  // colon names an empty file.
  setenv("VSCODE_TACKER_SCRIPT_FUNCTIONS", "a:b,,c:d:e,f:g,h:,f:k", 1);
  EXPECT_EQ(report("x", {Value("gml_Script_a (line 1)"), Value("gml_Script_c (line 2)"),
                         Value("gml_Script_f (line 3)"), Value("gml_Script_h (line 4)")}),
            "FATAL: x"
            "\n  " +
                kArrow + "scripts/b/b:1" + "\n    " + kArrow + "scripts/c/c:2" + "\n      " +
                kArrow + "scripts/k/k:3" + "\n        " + kArrow + "scripts//:4");
}

TEST_F(Report, LeftOutEntriesStillCountForTheIndent) {
  EXPECT_EQ(report("  spaced message \n", {Value("gml_GlobalScript_init (line 1)"),
                                           Value("gml_Room_rm_entry_Create (line 3)"),
                                           Value("gml_Object_o_battle_Step_2 (line 40) - hp -= 1;"),
                                           Value("  engine_frame+0x1f  ")}),
            "FATAL: spaced message\n      " + kArrow + "objects/o_battle/Step_2:40  hp -= 1;" +
                "\n        " + kArrow + "engine_frame+0x1f");
}

TEST_F(Report, EntriesThatCannotBeTakenApartArePrintedAsTheyStand) {
  for (const char* entry : {"gml_", "gml_Object", "gml_Script_lonely", "gml_Object_x (line 1)",
                            "gml_Object_o_a_Create_0 (line8)", "gml__ (line 1)"}) {
    engine_reset();
    EXPECT_EQ(report("m", {Value(entry)}), "FATAL: m\n  " + kArrow + entry) << entry;
  }
}

TEST_F(Report, PrintedWhateverEchoSaysAndWhateverTheRecordHolds) {
  EXPECT_EQ(report("quiet", {}, false), "FATAL: quiet");
  DebugCapture capture;
  write_parseable_exception(undefined);
  write_parseable_exception(struct_create({{"message", 3}, {"stacktrace", "not an array"}}));
  ASSERT_EQ(capture.lines.size(), 2u);
  EXPECT_EQ(capture.lines[0], kDivider + "FATAL: undefined" + kDivider);
  EXPECT_EQ(capture.lines[1], kDivider + "FATAL: 3" + kDivider);
}

class o_report_thrower : public Instance {
 public:
  void on_step() override { assert(false, "OH", "NOOO"); }
};

TEST_F(Report, InstalledOnlyUnderTheTooling) {
  for (const char* version : {static_cast<const char*>(nullptr), ""}) {
    if (version) setenv("VSCODE_TACKER_VERSION", version, 1);
    assertions_unit_start();
    EXPECT_TRUE(exception_unhandled_handler(undefined).is_undefined());
  }

  setenv("VSCODE_TACKER_VERSION", "1", 1);
  assertions_unit_start();
  static const Value obj = object_register<o_report_thrower>("o_report_thrower");
  room_register("rm_report", 640, 480);
  game_start();
  instance_create_depth(0, 0, 0, obj);
  DebugCapture capture(false);
  EXPECT_FALSE(game_frame());
  EXPECT_TRUE(game_ended());
  EXPECT_EQ(game_exit_code(), 1);
  ASSERT_EQ(capture.lines.size(), 1u);
  // The engine names a thrown value nothing caught; the report trims the message's line feed.
  EXPECT_THAT(capture.lines[0],
              ::testing::StartsWith(
                  kDivider + "FATAL: Unable to find a handler for exception OH NOOO\n  " + kArrow));
}

class o_report_failer : public Instance {
 public:
  std::function<void()> fail;
  void on_step() override { fail(); }
};

// A failure nothing catches in a frame, under the tooling: the report lists the calls that were
// active where it arose, whether the code threw a value (a failed assertion) or the engine
// raised its error, and a headless session ends with the report's exit code although its
// start-up had arrived.
TEST_F(Report, AnUncaughtFailureIsReportedWhereItAroseAndEndsTheSessionWithCodeOne) {
  struct Case {
    const char* site;
    void (*fail)();
    const char* fatal;
  };
  const Case cases[] = {
      {"report_failing_assertion_site", &skirmada::testing::report_failing_assertion_site,
       "FATAL: Unable to find a handler for exception OH NOOO"},
      {"report_thrown_value_site", &skirmada::testing::report_thrown_value_site,
       "FATAL: Unable to find a handler for exception thrown"},
      {"report_engine_error_site", &skirmada::testing::report_engine_error_site, "FATAL: broken"},
  };
  static const Value obj = object_register<o_report_failer>("o_report_failer");
  for (const Case& c : cases) {
    engine_reset();
    setenv("VSCODE_TACKER_VERSION", "1", 1);
    assertions_unit_start();
    room_register("rm_report_failer", 640, 480);
    game_start();
    instance_get<o_report_failer>(instance_create_depth(0, 0, 0, obj))->fail = c.fail;
    DebugCapture capture(false);
    EXPECT_FALSE(game_frame()) << c.site;
    ASSERT_EQ(capture.lines.size(), 1u) << c.site;
    const std::string& text = capture.lines[0];
    EXPECT_THAT(text, ::testing::HasSubstr(c.fatal));
    // The innermost lines name the failing code, before the frame that ran it.
    const size_t site = text.find(c.site);
    EXPECT_NE(site, std::string::npos) << text;
    const size_t frame = text.find("game_frame");
    EXPECT_NE(frame, std::string::npos) << text;
    EXPECT_LT(site, frame) << text;
    EXPECT_EQ(vantor_headless_exit_code(true), 1) << c.site;
    exception_unhandled_handler(undefined);
  }
}

}  // namespace

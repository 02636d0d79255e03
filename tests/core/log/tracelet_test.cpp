/*
 * Drives the tagged logger from message to memory, console and file. The fixture gives each test a
 * fresh logger and an empty save area, and error_message turns a raised engine error into text
 * that can be compared. A message passes the master switch, the tag's switch and the level
 * threshold, is joined and masked, and is then kept under its tag and perhaps printed. Files
 * appear when tracelet_write or an error writes the kept lines out. The final test runs outside
 * the fixture, because it needs the logger to be absent.
 */
#include "src/core/log/tracelet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/core/log/echo.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::DebugCapture;
using skirmada::testing::is_framed_number;
using skirmada::testing::StillClock;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as they are, so comparisons are byte for byte. A file that cannot
// be opened reads as "".
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines_of(const Value& tag) {
  std::vector<std::string> out;
  for (const Value& v : array_items(tracelet_tag_get(tag).lines)) out.push_back(v.str());
  return out;
}

// A fresh logger over a save area of its own, with the debug output captured.
class Tracelet : public ::testing::Test {
 protected:
  // The process id and test name keep test processes running side by side out of each other's
  // files; the removal clears anything left under the same name.
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("skirmada-tracelet-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    file_set_save_area(root_.string());
    tracelet_init();
  }
  // The redactor and the save area are global, so they are put back here or the next test would
  // inherit them.
  void TearDown() override {
    tracelet_set_redactor(undefined);
    file_set_save_area("");
    fs::remove_all(root_);
  }
  fs::path log_file(const std::string& tag) const { return root_ / "Tracelet" / (tag + ".txt"); }

  fs::path root_;
  // Echo is switched off, so whatever a test finds printed did not depend on that switch.
  DebugCapture capture_{false};
};

// The engine error that f raises, or "" when it raises none.
std::string error_message(const std::function<void()>& f) {
  // An error with an empty message looks the same as no error here. Exceptions of other types pass
  // through and fail the test.
  try {
    f();
  } catch (const EngineError& e) {
    return e.message();
  }
  return "";
}

TEST_F(Tracelet, StartsEnabledAtLevelTwoWithoutTags) {
  EXPECT_EQ(tracelet_enabled(), Value(true));
  EXPECT_EQ(tracelet_get_level(), Value(2));
  EXPECT_EQ(struct_names_count(TRACELET->tags), 0);
}

TEST_F(Tracelet, TagsAppearWithDefaultsAtFirstMention) {
  EXPECT_EQ(tracelet_tag_enabled("fresh"), Value(true));
  const TraceletTag& t = tracelet_tag_get("fresh");
  EXPECT_EQ(t.tag, Value("fresh"));
  EXPECT_EQ(t.level, Value(2));
  EXPECT_EQ(t.console, Value(true));
  EXPECT_EQ(t.verbose, Value(true));
  EXPECT_EQ(array_length(t.lines), 0);
  // The names are matched in order, so this also fixes the order in which a tag's fields are
  // declared.
  EXPECT_THAT(struct_get_names_list(Value(const_cast<TraceletTag*>(&t))),
              ElementsAre("tag", "enabled", "console", "level", "verbose", "lines"));

  // The UI framework's two calls on a tag that does not exist yet.
  tracelet_tag_set_level("TrellaneFrames", 2);
  tracelet_tag_set_verbose("TrellaneFrames", false);
  EXPECT_EQ(tracelet_tag_get_level("TrellaneFrames"), Value(2));
  EXPECT_EQ(tracelet_tag_get_verbose("TrellaneFrames"), Value(false));
  EXPECT_EQ(tracelet_tag_get("TrellaneFrames").console, Value(true));
  EXPECT_EQ(tracelet_tag_enabled("TrellaneFrames"), Value(true));
  // Names are compared exactly.
  tracelet_tag_set_enabled("Http", false);
  EXPECT_EQ(tracelet_tag_enabled("http"), Value(true));
  // The four are fresh, TrellaneFrames, Http and http; asking whether http is enabled was enough
  // to create it.
  EXPECT_EQ(struct_names_count(TRACELET->tags), 4);
}

TEST_F(Tracelet, SetupReplacesATagAndItsLines) {
  tracelet_tag_setup("http", 5, false, false);
  // Level 5 passes the default threshold of 2, so there is a kept line for the second setup to
  // drop.
  tracelet("http", "one");
  tracelet_tag_set_enabled("http", false);
  tracelet_tag_setup("http");
  const TraceletTag& t = tracelet_tag_get("http");
  EXPECT_EQ(array_length(t.lines), 0);
  EXPECT_EQ(t.enabled, Value(true));
  EXPECT_EQ(t.level, Value(2));
  EXPECT_EQ(t.console, Value(true));
  EXPECT_EQ(t.verbose, Value(true));
}

TEST_F(Tracelet, FiltersDecideWhatIsKeptAndPrinted) {
  struct Case {
    bool master, tag_on;
    double level, threshold;
    bool console;
    bool kept, printed;
  };
  // A line is kept when both switches are on and its tag's level is at least the threshold: 2
  // against 3 is dropped, 2.5 against 2.5 is kept. The console flag decides nothing but printing,
  // as the case with level 3 and no console shows.
  const std::vector<Case> cases = {
      {true, true, 2, 2, true, true, true},     {true, true, 3, 2, true, true, true},
      {true, true, 1, 2, true, false, false},   {true, true, 2, 3, true, false, false},
      {true, true, 3, 3, false, true, false},   {true, false, 2, 2, true, false, false},
      {false, true, 2, 2, true, false, false},  {false, false, 5, 0, true, false, false},
      {true, true, 2.5, 2.5, true, true, true},
  };
  for (const Case& c : cases) {
    // A fresh logger for each case, so that lines and switches from the one before cannot leak in.
    tracelet_init();
    tracelet_tag_setup("t", c.level, c.console, false);
    tracelet_tag_set_enabled("t", c.tag_on);
    tracelet_set_level(c.threshold);
    tracelet_set_enabled(c.master);
    capture_.lines.clear();
    const Value result = tracelet("t", "a", "b");
    const std::string where = ::testing::PrintToString(std::vector<double>{
        double(c.master), double(c.tag_on), c.level, c.threshold, double(c.console)});
    // A kept message returns undefined and a filtered one returns false, so callers can tell them
    // apart.
    EXPECT_EQ(result.is_undefined(), c.kept) << where;
    if (!c.kept) {
      EXPECT_EQ(result, Value(false)) << where;
    }
    EXPECT_EQ(lines_of("t"), c.kept ? std::vector<std::string>{"a b"} : std::vector<std::string>{})
        << where;
    EXPECT_EQ(capture_.lines,
              c.printed ? std::vector<std::string>{"a b"} : std::vector<std::string>{})
        << where;
  }
}

TEST_F(Tracelet, MasterSwitchLeavesTagsAlone) {
  tracelet_tag_setup("t", 3, false, false);
  tracelet_set_enabled(false);
  EXPECT_EQ(tracelet_tag_get_level("t"), Value(3));
  EXPECT_EQ(tracelet_tag_enabled("t"), Value(true));
  // With the master switch off, writing is refused with the same false that a filtered message
  // gives.
  EXPECT_EQ(tracelet_write(), Value(false));
}

TEST_F(Tracelet, MessagesJoinWithSingleSpaces) {
  tracelet_tag_setup("t", 2, false, false);
  tracelet("t");
  // An array in first place supplies the whole message, so the "c" after it is ignored.
  tracelet("t", array_of({"a", "b"}), "c");
  tracelet("t", "a", 5);
  // An array in a later place is turned into text like any other value, and 2.5 is written with
  // two decimals.
  tracelet("t", 2.5, true, array_of({1}));
  tracelet("t", array_of({}));
  EXPECT_THAT(lines_of("t"),
              ElementsAre("", "a b", "a 5",
                          "2.50 " + string(Value(true)) + " " + string(array_of({1})), ""));
}

class o_http_controller : public Instance {
 public:
  // Runs with the new instance as the caller, which is how the object's name gets into the line.
  void on_create() override { tracelet("v", "a", "b"); }
};

TEST_F(Tracelet, VerboseLinesNameTheCallerPlainly) {
  static const StructType type("HttpRecord", nullptr);
  Ref<Struct> record = make_ref<Struct>(type);
  tracelet("v", "a", "b");
  {
    // Makes the record the caller, yet its line still begins with plain "Struct" and not with
    // HttpRecord.
    CallerScope scope(*record);
    tracelet("v", "a", "b");
  }
  tracelet("v");
  static const Value obj = object_register<o_http_controller>("o_http_controller");
  instance_create_depth(0, 0, 0, obj);
  // Clears the engine's world before the lines are read; the logger's kept lines outlast it.
  engine_reset();
  const std::vector<std::string> lines = lines_of("v");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(is_framed_number(lines[3], "o_http_controller|", "| a b")) << lines[3];
  EXPECT_TRUE(is_framed_number(lines[0], "Struct|", "| a b")) << lines[0];
  EXPECT_TRUE(is_framed_number(lines[1], "Struct|", "| a b")) << lines[1];
  EXPECT_TRUE(is_framed_number(lines[2], "Struct|", "| ")) << lines[2];
  // Printed as stored: no "%" rule, no trailing space, whatever the echo switch says.
  EXPECT_EQ(capture_.lines, lines);
}

TEST_F(Tracelet, VerboseSecondsAreWrittenAsTheConsoleEchoWritesThem) {
  // The clock counts microseconds: 12500000 is written as 12.50 seconds and 3000000 as a bare 3.
  StillClock clock(12500000);
  tracelet("v", "a", "b");
  clock.set(3000000);
  tracelet("v", "%");
  EXPECT_THAT(lines_of("v"), ElementsAre("Struct|12.50| a b", "Struct|3| %"));
}

TEST_F(Tracelet, DividerIsAnOrdinaryLine) {
  tracelet_tag_setup("t", 2, true, false);
  tracelet_divider("t");
  tracelet_tag_set_level("t", 1);
  // Level 1 is below the threshold of 2, so this divider is filtered and the first stays the only
  // line.
  EXPECT_EQ(tracelet_divider("t"), Value(false));
  EXPECT_THAT(lines_of("t"), ElementsAre(std::string(24, '-')));
}

TEST_F(Tracelet, WriteRewritesOrDeletesEachTagsFile) {
  tracelet_tag_setup("a", 2, false, false);
  tracelet_tag_setup("b", 2, false, false);
  tracelet_tag_setup("off", 2, false, false);
  fs::create_directories(root_ / "Tracelet");
  // The old file has more lines than the new text, so appending or a partial overwrite would leave
  // "old" behind.
  std::ofstream(log_file("a")) << "old\nold\nold\nold\n";
  std::ofstream(log_file("b")) << "stale\n";
  tracelet("a", "first");
  tracelet("a", "second", 2);
  tracelet("off", "kept");
  tracelet_tag_set_enabled("off", false);
  tracelet_write();
  EXPECT_EQ(slurp(log_file("a")), "first\nsecond 2\n");
  // Tag b has no lines, so its stale file is removed rather than left or emptied.
  EXPECT_FALSE(fs::exists(log_file("b")));
  // A disabled tag's file is written all the same.
  EXPECT_EQ(slurp(log_file("off")), "kept\n");
}

TEST_F(Tracelet, EachTagKeepsOnlyItsNewestLines) {
  EXPECT_EQ(tracelet_get_line_limit(), 1000);
  tracelet_set_line_limit(3);
  tracelet_tag_setup("t", 2, false, false);
  for (int i = 1; i <= 5; ++i) tracelet("t", "line", i);
  // Five lines under a limit of 3 lose the two oldest, and the file written next holds the same
  // three.
  EXPECT_THAT(lines_of("t"), ElementsAre("line 3", "line 4", "line 5"));
  tracelet_write();
  EXPECT_EQ(slurp(log_file("t")), "line 3\nline 4\nline 5\n");
  tracelet_set_line_limit(1);
  // Three lines were held when the limit fell to 1; after one more message just that message is
  // left.
  tracelet("t", "last");
  EXPECT_THAT(lines_of("t"), ElementsAre("last"));
  tracelet_set_line_limit(-5);
  // A negative limit is not taken over: 1 stays in force, so a tag can always hold its latest
  // line.
  EXPECT_EQ(tracelet_get_line_limit(), 1);
}

TEST_F(Tracelet, ErrorLogsWritesAndRaises) {
  tracelet_tag_setup("t", 2, false, false);
  tracelet_tag_setup("other", 2, false, false);
  tracelet("other", "context");
  EXPECT_EQ(error_message([] { tracelet_error("t", array_of({"bad", 3})); }), "bad 3");
  const std::vector<std::string> lines = lines_of("t");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "bad 3");
  // The error adds a second line of its own, which mentions tracelet_error.
  EXPECT_NE(lines[1].find("tracelet_error"), std::string::npos) << lines[1];
  EXPECT_EQ(slurp(log_file("t")), lines[0] + "\n" + lines[1] + "\n");
  // An error writes out the other tags too, so the context leading up to it reaches disk.
  EXPECT_EQ(slurp(log_file("other")), "context\n");

  EXPECT_EQ(error_message([] { tracelet_error("t", "plain"); }), "plain");
}

TEST_F(Tracelet, ErrorOnADisabledTagOrLoggerStillRaises) {
  tracelet_tag_setup("t", 2, false, false);
  tracelet_tag_set_enabled("t", false);
  EXPECT_EQ(error_message([] { tracelet_error("t", "quiet"); }), "quiet");
  EXPECT_TRUE(lines_of("t").empty());
  // Not even the folder exists, so an error through a disabled tag raises without writing
  // anything.
  EXPECT_FALSE(fs::exists(root_ / "Tracelet"));

  tracelet_tag_set_enabled("t", true);
  tracelet_set_enabled(false);
  EXPECT_EQ(error_message([] { tracelet_error("t", "master off"); }), "master off");
  EXPECT_TRUE(lines_of("t").empty());
  EXPECT_FALSE(fs::exists(root_ / "Tracelet"));
}

TEST_F(Tracelet, AssertRaisesOnlyOnFailure) {
  tracelet_tag_setup("t", 2, false, false);
  EXPECT_EQ(error_message([] { tracelet_assert("t", true, "never"); }), "");
  // A number counts as true above one half: 0.6 passes here, while 0.5 fails below.
  EXPECT_EQ(error_message([] { tracelet_assert("t", 0.6); }), "");
  EXPECT_EQ(error_message([] { tracelet_assert("t", false, "x", 3); }), "Assertion failed: x 3 ");
  EXPECT_EQ(error_message([] { tracelet_assert("t", 0.5); }), "Assertion failed: ");
  // The first line is checked because each failure adds further lines behind it.
  EXPECT_EQ(lines_of("t").front(), "Assertion failed: x 3 ");
}

// Any text names a tag, which logs like any other; its lines reach a file of that name only when
// the name keeps the file inside the log folder.
TEST_F(Tracelet, AnyTextNamesATagAndOnlyFileFitNamesAreWritten) {
  // The tag ".." is fit because the extension makes it "...txt", an ordinary name in the log
  // folder, and the empty tag becomes ".txt". The names in the second list hold a slash, a
  // backslash or a tab.
  const std::vector<std::string> written = {"http",        "a-b_C9", "two words", "http.v2",
                                            "caf\xc3\xa9", "..",     ""};
  const std::vector<std::string> kept = {"../up", "a/b", "a\\b", "tab\there"};
  for (const std::vector<std::string>* names : {&written, &kept}) {
    for (const std::string& name : *names) {
      EXPECT_EQ(error_message([&] { tracelet_tag_setup(name, 2, false, false); }), "") << name;
      EXPECT_EQ(error_message([&] { tracelet(name, "x", name); }), "") << name;
      EXPECT_EQ(tracelet_tag_enabled(name), Value(true)) << name;
      EXPECT_THAT(lines_of(name), ElementsAre("x " + name)) << name;
      // Comparing the list's address tells which of the two lists the name came from.
      EXPECT_EQ(tracelet_tag_file_name_fit(name), names == &written) << name;
    }
  }
  EXPECT_EQ(struct_names_count(TRACELET->tags), written.size() + kept.size());
  // A fatal error through a tag whose name no file carries keeps its own message.
  EXPECT_EQ(error_message([] { tracelet_error("a/b", "boom"); }), "boom");
  // These files come from the error just raised, as this test never calls tracelet_write.
  for (const std::string& name : written) {
    EXPECT_EQ(slurp(log_file(name)), "x " + name + "\n") << name;
  }
  std::vector<std::string> files;
  // The search starts one level above the log folder, so a file that "../up" had placed beside it
  // would be counted too.
  for (const auto& entry : fs::recursive_directory_iterator(root_)) {
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(root_).string());
  }
  EXPECT_EQ(files.size(), written.size()) << ::testing::PrintToString(files);
}

TEST_F(Tracelet, SecretsAreMaskedBeforeTheyAreKept) {
  struct Case {
    std::string in, out;
  };
  // Where a masked value ends depends on its surroundings: a quoted one at its closing quote,
  // skipping an escaped quote inside; a header at the end of the line; a query value at the next
  // "&"; a bare one at the comma. Key names match in any case, as PASSWORD shows. An address needs
  // a dot with text after it in its domain, so a@b is left alone.
  const std::vector<Case> cases = {
      {R"({"ticket":"14000000abcdef","user":"bob"})", R"({"ticket":"<redacted>","user":"bob"})"},
      {R"({"access_token": "a\"b", "n": 1})", R"({"access_token": "<redacted>", "n": 1})"},
      {"Authorization: Bearer abc.def\r\nAccept: */*", "Authorization: <redacted>\r\nAccept: */*"},
      {"X-Session-Id:s123\nHost: example", "X-Session-Id:<redacted>\nHost: example"},
      {"{ password : hunter2, name : bob }", "{ password : <redacted>, name : bob }"},
      {"login?email=a%40b.io&PASSWORD=x&lang=en",
       "login?email=<redacted>&PASSWORD=<redacted>&lang=en"},
      {"sent Bearer eyJhbGciOi.x-y", "sent Bearer <redacted>"},
      {"mail bob.smith+1@mail.example.org now", "mail <redacted> now"},
      {"nothing secret: here, tokens=none", "nothing secret: <redacted>, tokens=<redacted>"},
      {"at @home and a@b and x@y.", "at @home and a@b and x@y."},
      {"plain text 100%", "plain text 100%"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(tracelet_redact(c.in), c.out) << c.in;

  tracelet_tag_setup("http", 2, true, false);
  tracelet("http", "POST", R"({"password":"pw","email":"me@site.com"})");
  EXPECT_THAT(lines_of("http"),
              ElementsAre(R"(POST {"password":"<redacted>","email":"<redacted>"})"));
  // The console gets the masked text as well, not just the kept line.
  EXPECT_EQ(capture_.lines, lines_of("http"));
  // The raised message is masked too, since it may travel further than the log.
  EXPECT_EQ(error_message([] { tracelet_error("http", "token=abc"); }), "token=<redacted>");
}

TEST_F(Tracelet, RedactionHookCanBeReplaced) {
  tracelet_tag_setup("t", 2, false, false);
  // The hook receives the joined message as its first argument, and the text it returns is what is
  // kept.
  tracelet_set_redactor(
      function_value([](const Value&, Args a) { return Value("[" + string(arg(a, 0)) + "]"); }));
  tracelet("t", "token=abc");
  // Passing undefined brings the built-in masking back rather than turning masking off.
  tracelet_set_redactor(undefined);
  tracelet("t", "token=abc");
  EXPECT_THAT(lines_of("t"), ElementsAre("[token=abc]", "token=<redacted>"));
  // A value that cannot be called is refused when it is set, not at the next message.
  EXPECT_NE(error_message([] { tracelet_set_redactor(Value(3)); }), "");
}

// A plain TEST, so no SetUp creates a logger. The global is still cleared by hand, since earlier
// tests in the same process leave theirs in place.
TEST(TraceletWithoutInit, OperationsNeedTheLogger) {
  TRACELET = Ref<TraceletState>();
  EXPECT_THROW(tracelet("t", "x"), EngineError);
  EXPECT_THROW(tracelet_enabled(), EngineError);
  // The fatal error still comes with its message.
  try {
    // Without a logger there is nowhere to keep the line, but the caller's own message is raised
    // instead of a complaint about the logger.
    tracelet_error("t", "late");
    FAIL();
  } catch (const EngineError& e) {
    EXPECT_EQ(e.message(), "late");
  }
}

}  // namespace

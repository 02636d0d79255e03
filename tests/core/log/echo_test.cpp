/*
 * Tests the echo functions: the switch, the text of a line, its time stamp and, above all, the
 * caller it names. The helper records and objects echo from constructors, create events, bound
 * methods and with blocks, and the tests read the callers back in order to see that each nested
 * piece of code reports itself and that the outer one is reported again afterwards. DebugCapture
 * collects the lines and sets the switch, and StillClock replaces the running clock where exact
 * seconds matter. The last test runs the start-up code over made-up command lines.
 */
#include "src/core/log/echo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::DebugCapture;
using skirmada::testing::echo_message;
using skirmada::testing::is_printed_number;
using skirmada::testing::split_echo_line;
using skirmada::testing::StillClock;

namespace {

// A record made by a named constructor that echoes while it builds itself.
class EchoingRecord : public Struct {
 public:
  static const StructType& type_info() {
    // Built once, at the first call. EchoingChild keeps a pointer to it as its parent type, so it
    // has to stay at one address.
    static const StructType t("EchoingRecord", nullptr, {}, struct_factory<EchoingRecord>);
    return t;
  }
  EchoingRecord() : EchoingRecord(type_info()) {}

 protected:
  // Takes the type from the derived constructor and gives it to Struct before echoing. When a
  // child is built, "building" is thus already reported under the child's name.
  explicit EchoingRecord(const StructType& type) : Struct(type) { echo("building"); }
};

// Echoes through a free function, which reports its caller.
void report_done() { echo_divider(); }

// An object whose create event echoes.
class o_echo_created : public Instance {
 public:
  void on_create() override { echo("created"); }
};

// A record whose parent's constructor echoes, and whose own constructor makes another record,
// calls a method bound to a struct literal and creates an instance before it reports.
class EchoingChild : public EchoingRecord {
 public:
  // Keeps the inner record as a field value, so it lives on after the constructor that made it.
  Value made;
  static const StructType& type_info() {
    static const StructType t("EchoingChild", &EchoingRecord::type_info(),
                              {ENGINE_FIELD(EchoingChild, made)}, struct_factory<EchoingChild>);
    return t;
  }
  EchoingChild() : EchoingRecord(type_info()) {
    // Three kinds of foreign code run before the child echoes again: another constructor, a method
    // bound to a literal, and a create event. The lines after them show that the child is the
    // named caller once more.
    made = Value(struct_new<EchoingRecord>());
    method_call(method(struct_create(),
                       [](const Value&, Args) {
                         echo("in a method of a literal");
                         return Value();
                       }),
                Args());
    // The create event runs within this call, so "created" is printed before the heading that
    // follows.
    instance_create_depth(0, 0, 0, object_of<o_echo_created>());
    echo_heading("child");
    report_done();
  }
};

// An object whose create event echoes, and which echoes from inside a struct's code and a
// `with` over a struct.
class o_async_copier : public Instance {
 public:
  void on_create() override {
    echo("Successfully copied file!");
    Ref<Struct> record = struct_new<EchoingRecord>();
    {
      // From here the record is the running code, although the instance's event is still under
      // way. The with call then puts an unnamed struct on top; leaving each level must bring back
      // the one below.
      CallerScope scope(*record);
      with(struct_create(), [] { echo("in with"); });
      echo("back in the record");
    }
    echo("done");
  }
};

// The callers and the messages of echo lines.
void split_lines(const std::vector<std::string>& lines, std::vector<std::string>* callers,
                 std::vector<std::string>* messages) {
  // The gtest ASSERT macros need a function that returns void, so the results go out through
  // pointers. A failure ends just this function, which is why the callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  for (const std::string& line : lines) {
    std::string caller, message;
    ASSERT_TRUE(split_echo_line(line, &caller, nullptr, &message)) << line;
    callers->push_back(caller);
    messages->push_back(message);
  }
}

TEST(Echo, SwitchedOffPrintsNothing) {
  DebugCapture capture(false);
  echo("a", 1);
  // An echo without values prints a line of its own when the switch is on, so it has to be tried
  // here as well.
  echo();
  echo_divider();
  echo_heading("TIER INFO:");
  EXPECT_TRUE(capture.lines.empty());
  EXPECT_FALSE(can_echo());
}

TEST(Echo, EnableAndDisableSetTheSwitch) {
  // Starts switched off, so "on" can be printed only through echo_enable. The capture puts the
  // switch back at the end, whatever the calls leave it at.
  DebugCapture capture(false);
  echo_enable();
  EXPECT_TRUE(can_echo());
  echo("on");
  echo_disable();
  EXPECT_FALSE(can_echo());
  echo("off");
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_EQ(echo_message(capture.lines[0]), "on ");
}

TEST(Echo, EachValueIsFollowedByOneSpace) {
  struct Case {
    std::vector<Value> values;
    std::string message;
  };
  // Numbers with a fraction are rounded to two decimals, so -1/3 becomes "-0.33 ". An empty list
  // of values gives an empty message but still one line.
  const std::vector<Case> cases = {
      {{Value("x"), Value(1), Value(2.5), Value(true)}, "x 1 2.50 " + string(Value(true)) + " "},
      {{Value("Successfully copied file!")}, "Successfully copied file! "},
      {{Value(3), Value(12.5), Value(-1.0 / 3)}, "3 12.50 -0.33 "},
      {{array_of({1, "b"})}, string(array_of({1, "b"})) + " "},
      {{}, ""},
  };
  for (const Case& c : cases) {
    DebugCapture capture;
    echo_args(Args(c.values.data(), c.values.size()));
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(echo_message(capture.lines[0]), c.message);
  }
}

TEST(Echo, LineCarriesCallerAndSecondsSinceStart) {
  DebugCapture capture;
  // The timer counts microseconds; the line shows seconds.
  const double before = get_timer() / 1000000;
  echo("tick");
  const double after = get_timer() / 1000000;
  ASSERT_EQ(capture.lines.size(), 1u);
  std::string caller, seconds, message;
  ASSERT_TRUE(split_echo_line(capture.lines[0], &caller, &seconds, &message)) << capture.lines[0];
  EXPECT_EQ(caller, "Struct");
  EXPECT_EQ(message, "tick ");
  // Written as the engine writes a real: whole seconds bare, anything else with two decimals.
  EXPECT_TRUE(is_printed_number(seconds)) << seconds;
  // Rounding to two decimals can move the printed time by up to half a hundredth, hence 0.005 on
  // either side.
  EXPECT_GE(std::stod(seconds), before - 0.005);
  EXPECT_LE(std::stod(seconds), after + 0.005);
}

TEST(Echo, SecondsAreReadAnewAndWrittenAsTheEnginesString) {
  // 12500000 microseconds are 12.5 seconds, printed as "12.50". Three whole seconds print as "3",
  // and 61234567 microseconds are cut down to "61.23".
  StillClock clock(12500000);
  DebugCapture capture;
  echo("Successfully copied file!");
  clock.set(3000000);
  echo();
  clock.set(61234567);
  echo_divider();
  EXPECT_THAT(capture.lines,
              ::testing::ElementsAre("Struct|12.50| Successfully copied file! ", "Struct|3| ",
                                     "Struct|61.23| " + std::string(57, '=') + " "));
}

TEST(Echo, CallerNamesTheStructWhoseCodeRuns) {
  DebugCapture capture;
  // The constructor already echoes "building", so this is the first captured line and the callers
  // below number five, not four.
  Ref<EchoingRecord> record = struct_new<EchoingRecord>();
  {
    Value literal = struct_create({{"a", 1}});
    // Scopes nest: when the inner one ends, the literal is the caller again, and after this one
    // ends the caller is what it was before. A struct without a named type shows as plain
    // "Struct", the same as code outside any struct.
    CallerScope outer(literal.struct_ref());
    echo("literal");
    {
      CallerScope inner(*record);
      echo("typed");
    }
    echo("literal again");
  }
  echo("outside");
  std::vector<std::string> callers;
  for (const std::string& line : capture.lines) {
    std::string caller;
    ASSERT_TRUE(split_echo_line(line, &caller, nullptr, nullptr)) << line;
    callers.push_back(caller);
  }
  EXPECT_THAT(callers, ::testing::ElementsAre("Struct.EchoingRecord", "Struct",
                                              "Struct.EchoingRecord", "Struct", "Struct"));
  EXPECT_EQ(echo_message(capture.lines[0]), "building ");
}

// A record's constructor is its own code, from its base constructor on, whether or not it names
// itself; the code it calls runs in its context, and an event or method it enters in theirs.
TEST(Echo, CallerNamesTheRecordWhoseConstructorRuns) {
  // Has to come before the record is made, because its constructor looks the object up to create
  // an instance.
  object_register<o_echo_created>("o_echo_created");
  DebugCapture capture;
  struct_new<EchoingChild>();
  echo("after");
  std::vector<std::string> callers, messages;
  ASSERT_NO_FATAL_FAILURE(split_lines(capture.lines, &callers, &messages));
  // The first "building" belongs to the child, as its base constructor runs first, and the second
  // to the record it makes. The literal's method and the instance's event follow under their own
  // names, then two lines from the child and one from outside.
  EXPECT_THAT(callers, ::testing::ElementsAre("Struct.EchoingChild", "Struct.EchoingRecord",
                                              "Struct", "o_echo_created", "Struct.EchoingChild",
                                              "Struct.EchoingChild", "Struct"));
  EXPECT_THAT(messages,
              ::testing::ElementsAre("building ", "building ", "in a method of a literal ",
                                     "created ", ::testing::HasSubstr("child"),
                                     ::testing::StartsWith("====="), "after "));
  engine_reset();
}

TEST(Echo, CallerNamesTheInstanceWhoseEventRuns) {
  // Static, so the object is registered once even if the test is repeated within one process.
  static const Value obj = object_register<o_async_copier>("o_async_copier");
  DebugCapture capture;
  instance_create_depth(0, 0, 0, obj);
  std::vector<std::string> callers, messages;
  ASSERT_NO_FATAL_FAILURE(split_lines(capture.lines, &callers, &messages));
  EXPECT_THAT(callers, ::testing::ElementsAre("o_async_copier", "Struct.EchoingRecord", "Struct",
                                              "Struct.EchoingRecord", "o_async_copier"));
  EXPECT_THAT(messages, ::testing::ElementsAre("Successfully copied file! ", "building ",
                                               "in with ", "back in the record ", "done "));
  engine_reset();
}

TEST(Echo, PercentSignsBecomeStarsInDebugModeOnly) {
  DebugCapture capture;
  echo("100%", "a%b%");
  ASSERT_EQ(capture.lines.size(), 1u);
  // The replacement depends on debug mode, which is asked at run time, so the test checks
  // whichever behaviour applies to the current run.
  if (debug_mode()) {
    EXPECT_EQ(capture.lines[0].find('%'), std::string::npos);
    EXPECT_EQ(echo_message(capture.lines[0]), "100* a*b* ");
  } else {
    EXPECT_EQ(echo_message(capture.lines[0]), "100% a%b% ");
  }
}

TEST(Echo, DividerAndHeading) {
  DebugCapture capture;
  echo_divider();
  echo_heading("TIER INFO:");
  echo_heading("a", 2);
  echo_heading();
  // A heading has 19 signs on each side. Two blanks stand before the values, each value brings its
  // own blank, and one more follows. With no values, three blanks remain between the runs.
  const std::string run(19, '=');
  ASSERT_EQ(capture.lines.size(), 4u);
  EXPECT_EQ(echo_message(capture.lines[0]), std::string(57, '=') + " ");
  EXPECT_EQ(echo_message(capture.lines[1]), run + "  TIER INFO:  " + run + " ");
  EXPECT_EQ(echo_message(capture.lines[2]), run + "  a 2  " + run + " ");
  EXPECT_EQ(echo_message(capture.lines[3]), run + "   " + run + " ");
}

// Runs the unit's start-up over a command line.
bool switch_for(std::vector<std::string> args) {
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which is a copy owned by this function. It must
  // not be changed after this loop, or they could become invalid.
  for (std::string& a : args) argv.push_back(a.data());
  // The closing null pointer follows the convention of main's argv and is not part of the count
  // passed on.
  argv.push_back(nullptr);
  set_program_arguments(static_cast<int>(args.size()), argv.data());
  const bool saved = ECHO_ENABLED;
  // Switched off first, so that a true result can come only from the start-up code.
  ECHO_ENABLED = false;
  echo_unit_start();
  const bool result = ECHO_ENABLED;
  ECHO_ENABLED = saved;
  // argv and args end with this function, so the program arguments are set back to none before it
  // returns.
  set_program_arguments(0, nullptr);
  return result;
}

TEST(Echo, StartUpReadsTheCommandLine) {
  // The shipped configuration is no developer configuration, so the switch starts at the
  // engine's debug mode and only the command line can add to it.
  const bool base = debug_mode();
  struct Case {
    std::vector<std::string> args;
    bool on;
  };
  // The option is matched with exact case and may stand anywhere inside an argument, as in
  // "x--echo-enabled=1". The first argument, the program's path, does not count even if it
  // contains the text, and an empty command line is accepted. When debug mode is on, base is true
  // and all rows expect true.
  const std::vector<Case> cases = {
      {{"skirmada"}, base},
      {{"skirmada", "--echo-enabled"}, true},
      {{"skirmada", "--ECHO-ENABLED"}, base},
      {{"skirmada", "x--echo-enabled=1"}, true},
      {{"skirmada", "--vantor_headless", "--echo-enabled"}, true},
      {{"/opt/--echo-enabled/skirmada"}, base},
      {{"/opt/--echo-enabled/skirmada", "--other"}, base},
      {{}, base},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(switch_for(c.args), c.on) << ::testing::PrintToString(c.args);
  }
}

}  // namespace

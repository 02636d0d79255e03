/*
 * Checks what the engine reports about its surroundings: program arguments, environment variables,
 * locale, operating system, debug output and build facts. Arguments, environment variables and the
 * message sink are state of the whole process, so the tests set them directly and the fixtures
 * restore the variables and the sink afterwards. The expected system values are those of Linux.
 */
#include "engine/io/environment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"

using namespace engine;

namespace {

TEST(Parameters, ProgramIsParameterZero) {
  char prog[] = "/usr/bin/skirmada";
  char a1[] = "--vantor_headless";
  char a2[] = "--echo-enabled";
  char* argv[] = {prog, a1, a2, nullptr};
  set_program_arguments(3, argv);
  // The count leaves out the program itself: an argument count of 3 gives 2 parameters, with valid
  // indices 0 to 2.
  EXPECT_EQ(parameter_count(), 2);
  EXPECT_EQ(parameter_string(0), "/usr/bin/skirmada");
  EXPECT_EQ(parameter_string(1), "--vantor_headless");
  // A fractional index drops its fraction, so 1.7 reads parameter 1.
  EXPECT_EQ(parameter_string(1.7), "--vantor_headless");
  EXPECT_EQ(parameter_string(2), "--echo-enabled");
  // -0.5 must not be cut to 0, which would return the program path. NaN and 1e300 fit no integer
  // index and must give empty text too.
  for (double n : {3.0, -1.0, -0.5, NaN, 1e300}) EXPECT_EQ(parameter_string(n), "") << n;

  // A count of zero with a null array is valid, and then even index 0 is empty.
  set_program_arguments(0, nullptr);
  EXPECT_EQ(parameter_count(), 0);
  EXPECT_EQ(parameter_string(0), "");
}

// Keeps the named environment variables and puts them back after the test.
class Env : public ::testing::Test {
 protected:
  // Call this before changing a variable, since it records the value found at that moment. An
  // unset variable is stored as nullopt, apart from an empty one, so that TearDown can unset it
  // again.
  void Keep(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      const char* v = std::getenv(n);
      saved_.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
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
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(Env, EnvironmentVariables) {
  Keep({"SKIRMADA_TEST_VARIABLE"});
  setenv("SKIRMADA_TEST_VARIABLE", "some value", 1);
  EXPECT_EQ(environment_get_variable("SKIRMADA_TEST_VARIABLE"), "some value");
  EXPECT_EQ(environment_get_variable(Value("SKIRMADA_TEST_VARIABLE")), "some value");
  unsetenv("SKIRMADA_TEST_VARIABLE");
  EXPECT_EQ(environment_get_variable("SKIRMADA_TEST_VARIABLE"), "");
  EXPECT_EQ(environment_get_variable(""), "");
  // The name holds a NUL after PATH. A lookup through a plain C string would stop there and return
  // the value of PATH, so such a name has to be turned down.
  EXPECT_EQ(environment_get_variable(std::string("PATH\0X", 6)), "");
}

// In the table a null pointer means the variable is unset and "" means it is set but empty. An
// empty LC_ALL is passed over, so {"", "ja_JP"} gives ja and JP. Encoding and modifier are cut off
// and the region is put in upper case: zh_tw.UTF-8@radical gives zh and TW. C, POSIX or no locale
// at all means en without a region.
TEST_F(Env, LanguageAndRegionFromTheLocale) {
  Keep({"LC_ALL", "LC_MESSAGES", "LANG"});
  struct Case {
    const char* lc_all;
    const char* lang;
    const char* language;
    const char* region;
  } cases[] = {
      {nullptr, "de_DE.UTF-8", "de", "DE"},
      {nullptr, "pt_BR", "pt", "BR"},
      {nullptr, "zh_tw.UTF-8@radical", "zh", "TW"},
      {nullptr, "fr.UTF-8", "fr", ""},
      {nullptr, "C", "en", ""},
      {nullptr, "POSIX", "en", ""},
      {nullptr, "C.UTF-8", "en", ""},
      {nullptr, "", "en", ""},
      {nullptr, nullptr, "en", ""},
      {"es_ES.UTF-8", "de_DE.UTF-8", "es", "ES"},
      {"", "ja_JP", "ja", "JP"},
  };
  // LC_MESSAGES would take precedence over LANG and spoil the cases, so it is cleared first.
  unsetenv("LC_MESSAGES");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.lc_all ? c.lc_all : "-") << " / " << (c.lang ? c.lang : "-"));
    c.lc_all ? setenv("LC_ALL", c.lc_all, 1) : unsetenv("LC_ALL");
    c.lang ? setenv("LANG", c.lang, 1) : unsetenv("LANG");
    EXPECT_EQ(os_get_language(), c.language);
    EXPECT_EQ(os_get_region(), c.region);
  }
  unsetenv("LC_ALL");
  setenv("LANG", "de_DE.UTF-8", 1);
  setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
  // With LC_ALL gone, LC_MESSAGES wins over LANG: it, not de.
  EXPECT_EQ(os_get_language(), "it");
}

TEST(Os, ConstantsAndVersion) {
  struct Case {
    double constant, number;
  } cases[] = {{os_windows, 0}, {os_macosx, 1}, {os_ios, 3},           {os_android, 4},
               {os_linux, 6},   {os_ps4, 14},   {os_xboxone, 15},      {os_uwp, 18},
               {os_switch, 21}, {os_ps5, 22},   {os_xboxseriesxs, 23}, {os_type, 6},
               {os_browser, -1}};
  for (const Case& c : cases) EXPECT_EQ(c.constant, c.number);

  utsname u{};
  ASSERT_EQ(uname(&u), 0);
  const std::string release = u.release;
  const double major = std::stod(release.substr(0, release.find('.')));
  // The major number sits above the low 16 bits. For a kernel release starting with 6. the version
  // must be at least 6 * 65536 = 393216 and below 458752.
  EXPECT_EQ(std::floor(os_version() / 65536), major);
  EXPECT_GT(os_version(), 0);
}

class DebugMessage : public ::testing::Test {
 protected:
  void SetUp() override {
    set_debug_message_sink([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override { set_debug_message_sink({}); }
  std::vector<std::string> lines;
};

TEST_F(DebugMessage, WritesTheTextFormOfValues) {
  show_debug_message(1.5);
  show_debug_message(2);
  show_debug_message("plain text");
  show_debug_message(struct_create({{"a", 1}, {"b", "x"}}));
  show_debug_message(array_of({1, 2.25}));
  // Reals with a fraction show at least two decimals and whole numbers none. Text is quoted only
  // inside a struct, not when it is the message itself.
  EXPECT_THAT(
      lines, testing::ElementsAre("1.50", "2", "plain text", "{ a : 1, b : \"x\" }", "[ 1,2.25 ]"));
}

TEST_F(DebugMessage, FillsPlaceholders) {
  show_debug_message("{0} + {1} = {2}", 1, 2.5, "3.50");
  show_debug_message_ext("{1}/{0}/{2}", array_of({"a", 3, true}));
  // Index 5 has no matching value, so its placeholder stays in the text as written.
  show_debug_message_ext("{0} {5}", array_of({"only"}));
  EXPECT_THAT(lines, testing::ElementsAre("1 + 2.50 = 3.50", "3/a/true", "only {5}"));
  // The _ext form needs an array; a bare number throws even though the text has just one
  // placeholder.
  EXPECT_THROW(show_debug_message_ext("{0}", 5), EngineError);
}

TEST_F(DebugMessage, EmptySinkRestoresStandardError) {
  // Replaces the sink that SetUp installed, so the lines go to standard error, each ended by a
  // newline, and the vector stays empty.
  set_debug_message_sink({});
  testing::internal::CaptureStderr();
  show_debug_message(0.25);
  show_debug_message("next");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "0.25\nnext\n");
  EXPECT_TRUE(lines.empty());
}

// The expected debug_mode() follows the macro this test is built with, so the engine and the tests
// must be built with the same setting.
TEST(Build, Facts) {
#ifdef SKIRMADA_DEBUG_MODE
  EXPECT_TRUE(debug_mode());
#else
  EXPECT_FALSE(debug_mode());
#endif
  EXPECT_TRUE(code_is_compiled());
  EXPECT_EQ(game_display_name, "Skirmada");
  EXPECT_EQ(game_project_name, "Skirmada");
}

}  // namespace

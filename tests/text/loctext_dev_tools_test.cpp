// The text table's developer tools: the English word count, the export that only a developer
// configuration writes, the duplicates report for the designated developer and the glyph
// check's heading.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/core/log/echo.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/startup/dev_config.h"
#include "src/text/loctext.h"
#include "tests/text/text_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// The reports are read back from the captured debug lines, so echo is on from the start of each
// test.
class LocTextDevTools : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    echo_enable();
  }
  void TearDown() override {
    // The configuration, the user and the developer list are globals that outlive a test, so they
    // are put back before the base fixture cleans up.
    dev_config_stand_in(std::nullopt);
    TANDRY_CURRENT_USER = "";
    DEVS = Value();
    TextTest::TearDown();
  }
  // Meets all the conditions of the duplicates report at once: a list of developers, a signed-in
  // user and a developer configuration. Two members are listed so that a test can sign in the one
  // who gets no report.
  static void developer_signed_in() {
    DEVS = engine::struct_create({{"member_1", engine::struct_create({{"id", "dev-one"}})},
                                  {"member_2", engine::struct_create({{"id", "dev-two"}})}});
    TANDRY_CURRENT_USER = "dev-one";
    dev_config_stand_in(true);
  }
  int report_lines() const { return debug_lines_with("Duplicate loctext from"); }
};

TEST_F(LocTextDevTools, WordsArePiecesBetweenSingleSpaces) {
  EXPECT_EQ(loctext_count_all_words(), 0);
  loctext_setup("lmb", "Left Mouse");
  loctext_setup("off", "Off");
  EXPECT_EQ(loctext_count_all_words(), 3);
  EXPECT_EQ(debug_lines_with("Loctext Total word count: 3"), 1);
  loctext_setup("gap", "two  spaces");
  loctext_setup("lines", "one\nline, two");
  // Each single space separates, so the double space in "two  spaces" encloses an empty piece and
  // gives 3. A line break does not separate, so "one\nline, two" gives 2. With the earlier 3 the
  // total is 8.
  EXPECT_EQ(loctext_count_all_words(), 3 + 3 + 2);
  // Echo off: the same count, nothing printed.
  echo_disable();
  // Lines from the earlier counts are still in the capture, so the check compares the number
  // before and after instead of expecting zero.
  const int before = debug_lines_with("word count");
  EXPECT_EQ(loctext_count_all_words(), 8);
  EXPECT_EQ(debug_lines_with("word count"), before);
}

TEST_F(LocTextDevTools, TheExportIsWrittenOnlyInADeveloperConfiguration) {
  loctext_setup("hello", "Hello");
  loctext_setup("bye", "Good bye");
  const auto path = root_ / "save" / "localization" / "english.json";
  EXPECT_FALSE(loctext_export_english("localization/english.json", "1.2.3"));
  EXPECT_FALSE(std::filesystem::exists(path));
  dev_config_stand_in(true);
  // The result is false here as well, although the file is written. The file itself has to be
  // looked at to tell the two cases apart.
  EXPECT_FALSE(loctext_export_english("localization/english.json", "1.2.3"));
  ASSERT_TRUE(std::filesystem::exists(path));
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  const Value record = engine::json_parse(text.str());
  ASSERT_TRUE(record.is_struct_value()) << text.str();
  // The list is compared in order, so the members must also be written in this sequence.
  EXPECT_EQ(engine::struct_get_names_list(record),
            (std::vector<std::string>{"version", "branch_name", "strings"}));
  EXPECT_EQ(record["version"], Value("1.2.3"));
  EXPECT_EQ(record["branch_name"], Value("develop"));
  EXPECT_EQ(record["strings"]["bye"], Value("Good bye"));
  EXPECT_EQ(record["strings"]["hello"], Value("Hello"));
}

TEST_F(LocTextDevTools, DuplicatesAreReportedOncePerExtraKeyForTheDeveloperOnly) {
  loctext_setup("a", "Same");
  loctext_setup("b", "Same");
  loctext_setup("c", "Same");
  loctext_setup("d", "same");  // differs in case: no duplicate
  loctext_setup("e", "Other");
  // Shipped configuration, or the wrong account: nothing.
  loctext_echo_duplicates();
  developer_signed_in();
  TANDRY_CURRENT_USER = "dev-two";
  loctext_echo_duplicates();
  // Covers both refusals above: first no configuration and no user, then a user who is on the list
  // but is not the designated one.
  EXPECT_EQ(report_lines(), 0);
  EXPECT_EQ(debug_lines_with("Checking for Loctext Duplicates"), 0);
  TANDRY_CURRENT_USER = "dev-one";
  loctext_echo_duplicates();
  EXPECT_EQ(debug_lines_with("Checking for Loctext Duplicates"), 1);
  // Three keys share "Same". The first one met is the reference and each of the other two gets a
  // line, hence 2 and not 3.
  EXPECT_EQ(report_lines(), 2);
  // Both lines name the first of the three keys met in the map's order.
  std::string first;
  // The report walks the lookup map, whose order need not be that of registration. The test finds
  // the first key in the same name list instead of assuming "a".
  for (const std::string& k : engine::struct_get_names_list(loctext_get_lookup(0))) {
    if (loctext(k, 0) == "Same") {
      first = k;
      break;
    }
  }
  EXPECT_EQ(debug_lines_with("Duplicate loctext from " + first + " :"), 2);
  EXPECT_EQ(debug_lines_with("2 duplicated loctext entries found."), 1);
  EXPECT_EQ(debug_lines_with("TIMER [Loctext Duplicate Check] duration (ms):"), 1);
}

TEST_F(LocTextDevTools, TheGlyphCheckIsItsHeading) {
  loctext_echo_missing_glyphs();
  EXPECT_EQ(debug_lines_with("Loctext checking for Missing Glyphs"), 1);
}

}  // namespace
}  // namespace skirmada::testing

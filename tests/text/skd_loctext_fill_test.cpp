/*
 * Checks how text templates are filled: a template is registered under a key, skd_loctext_fill
 * replaces its brace tokens, and the result is compared with the expected string. The fixture
 * swaps the global STATS, DUDE_TYPES and DUDE_TAGS for small structs whose entries hold text keys,
 * so a name token goes from id to entry to key to text. Variable tokens read the struct passed
 * with the call instead. The last test covers string_pos_next, a search that starts after a given
 * position.
 */
#include "src/text/skd_loctext_fill.h"

#include <string>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/combat/stats.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "tests/text/text_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class TemplateFill : public skirmada::testing::TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    // Only the stats, dude types and families set here: other test units of this program fill
    // the game's own.
    STATS = struct_create();
    // These are globals, so the new struct has to be in place before the struct_set calls below
    // add to it.
    DUDE_TYPES = struct_create();
    DUDE_TAGS = struct_create();
    loctext_setup("stat_toughness_name", "Toughness");
    loctext_setup("dude_ninja_name", "Ninja Dude");
    loctext_setup("dude_ninja_name_plural", "Ninja Dudes");
    loctext_setup("tag_warrior", "Warrior");
    loctext_setup("tag_warrior_ext_plural", "Warrior Zarav");
    loctext_setup("tag_warrior_ext_singular", "Warrior Dude");
    struct_set(STATS, "toughness", struct_create({{"name", "stat_toughness_name"}}));
    struct_set(
        DUDE_TYPES, "ninja",
        struct_create({{"name", "dude_ninja_name"}, {"name_plural", "dude_ninja_name_plural"}}));
    struct_set(DUDE_TAGS, "warrior",
               struct_create({{"name", "tag_warrior"},
                              {"name_extended_plural", "tag_warrior_ext_plural"},
                              {"name_extended_singular", "tag_warrior_ext_singular"}}));
    // "bare" has a name but neither extended name, so an extended token on a tag that does exist
    // can be shown to give UNKNOWN.
    struct_set(DUDE_TAGS, "bare", struct_create({{"name", "tag_warrior"}}));
  }
  void TearDown() override {
    STATS = struct_create();
    DUDE_TYPES = struct_create();
    DUDE_TAGS = struct_create();
    // The base fixture is torn down last, mirroring SetUp, where it is set up first.
    TextTest::TearDown();
  }
  // Registers the template under a key of its own and fills it.
  std::string fill(const std::string& text, const Value& variables, bool highlight = false) {
    // Each call registers "template" again, so one test can fill many texts in turn and each fill
    // sees the latest one.
    loctext_setup("template", text);
    return skd_loctext_fill("template", variables, highlight);
  }
};

TEST_F(TemplateFill, TokensBecomeTheirValues) {
  int calls = 0;
  const Value vars = struct_create({
      {"a", 1},
      {"b", 2},
      {"damage", 3},
      {"debuff_duration", 1.5},
      {"chance", 0.333},
      {"full", 1},
      {"bonus", 0.2},
      {"big", 1234.5},
      {"gain", 25},
      {"nothing", undefined},
      {"null", pointer_null},
      {"word", "five"},
      {"half", method(undefined,
                      [&calls](const Value&, Args) -> Value {
                        // Counts how often the method variable is run; the test compares the total
                        // once all the cases are filled.
                        ++calls;
                        return 0.5;
                      })},
      {"says", method(undefined, [](const Value&, Args) -> Value { return "no"; })},
  });
  struct Case {
    const char* text;
    const char* filled;
  };
  // All rows share the same vars. A third part picks the format: 0.333 with "percent" gives
  // "33.3%", 25 with "cash" gives "$25", and an empty or unlisted one such as "seconds" leaves the
  // plain number. Missing, undefined and null variables count as 0, while a text value gives
  // UNKNOWN.
  const Case cases[] = {
      {"No tokens, [c:g]Block[/c] and [c:v]5[/c].",
       "No tokens, [c:75AEA5]Block[/c] and [c:fbd285]5[/c]."},
      {"{variables|a}{variables|b}", "12"},  // back to back
      {"{variables|a} and {variables|a}", "1 and 1"},
      {"{variables|damage|} {variables|debuff_duration|seconds}", "3 1.5"},
      {"{variables|chance|percent} {variables|full|percent}", "33.3% 100%"},
      {"{variables|big}", "1,234.5"},
      {"{variables|gain|cash} {variables|missing|cash}", "$25 $0"},
      {"{variables|missing} {variables|nothing|percent} {variables|null}", "0 0% 0"},
      {"{variables|half|percent}, {variables|half}", "50%, 0.5"},
      {"{variables|word} {variables|says}", "UNKNOWN UNKNOWN"},  // no numbers
      {"{dudename|ninja} / {dudename_plural|ninja} / {dudename|pirate}",
       "Ninja Dude / Ninja Dudes / UNKNOWN"},
      {"{dudetag|warrior} {dudetag|nope}", "Warrior UNKNOWN"},
      {"{dudetag_ext_plural|warrior}, {dudetag_ext_singular|warrior}",
       "Warrior Zarav, Warrior Dude"},
      {"{dudetag_ext_plural|bare} {dudetag_ext_singular|nope}", "UNKNOWN UNKNOWN"},
      {"{statname|toughness} {statname|luck}", "Toughness UNKNOWN"},
      {"{Variables|a} {frobnicate|x} {0} {}", "UNKNOWN UNKNOWN UNKNOWN UNKNOWN"},
      // A token ends at the first "}" after its "{".
      {"A {outer {variables|a} rest} B", "A UNKNOWN rest} B"},
      {"x} {variables|a} }y", "x} 1 }y"},
      // An opening brace without a closing one ends the scan.
      {"{variables|a} then {oops {variables|b", "1 then {oops {variables|b"},
      {"Ends {", "Ends {"},
      {"{variables|a|percent|extra|parts}", "100%"},
  };
  for (const Case& c : cases) EXPECT_EQ(fill(c.text, vars), c.filled) << c.text;
  // Only the row with two "half" tokens runs the method, so the other fills leave it alone
  // although it is in their struct.
  EXPECT_EQ(calls, 2);  // once per occurrence

  // The colour tag goes round the finished text, percent sign included, and has the same colour
  // that [c:v] turns into above.
  EXPECT_EQ(fill("{variables|bonus|percent}", vars, true), "[c:fbd285]20%[/c]");
  EXPECT_EQ(fill("{variables|bonus|percent}", vars, false), "20%");
  EXPECT_EQ(fill("{dudename|ninja} {variables|a}", vars, true), "Ninja Dude [c:fbd285]1[/c]");
  // Without a variables struct every variable token is unknown; names still fill.
  EXPECT_EQ(fill("{variables|a} {dudename|ninja}", undefined), "UNKNOWN Ninja Dude");
  EXPECT_EQ(fill("{variables|a}", 4), "UNKNOWN");
}

TEST_F(TemplateFill, TheTemplateIsReadInTheCurrentLanguage) {
  loctext_setup("enrage", "Enemies gain {variables|damage|percent} every {variables|interval}s.");
  // The text array is indexed by language number, so this puts a French text in slot 2 while the
  // text registered above stays as it was.
  struct_set(array_get(LOCTEXT->text, 2), "enrage",
             "Les ennemis gagnent {variables|damage|percent} toutes les {variables|interval} s.");
  // Must come before the fill: it selects both the French template and the French number style,
  // which puts a no-break space (the bytes C2 A0) before the percent sign.
  LOCTEXT->current_language = 2;
  EXPECT_EQ(skd_loctext_fill("enrage", struct_create({{"damage", 0.1}, {"interval", 20}})),
            "Les ennemis gagnent 10\xC2\xA0% toutes les 20 s.");
  EXPECT_EQ(skd_loctext_fill("unregistered_key"), "unregistered_key");
}

TEST_F(TemplateFill, SearchingAfterAPosition) {
  struct Case {
    const char* sub;
    const char* text;
    double after;
    double pos;
  };
  // Positions count from 1 and 0 means not found. The match must start beyond "after": from 2 the
  // next "A" is at 8, but from 8 there is none. In "aéaé" the second "é" is character 4, though it
  // starts at byte 5.
  const Case cases[] = {
      {"A", "A234567A9", 2, 8}, {"A", "A234567A9", 0, 1},  {"A", "A234567A9", 8, 0},
      {"A", "A234567A9", 9, 0}, {"A", "A234567A9", 50, 0}, {"Z", "A234567A9", 0, 0},
      {"é", "aéaé", 2, 4},  // characters, not bytes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(string_pos_next(c.sub, c.text, c.after), c.pos) << c.text << " after " << c.after;
  }
}

}  // namespace

/*
 * Checks the wording that depends on language: the plural suffix for a count, the layout of a cash
 * amount, and the stat boost sentences. The first two tests walk a table of rows and set
 * LOCTEXT->current_language before each call, since the functions take no language argument and
 * read that shared field. The boost test also needs the sentence templates, the stat names and the
 * STATS entries in place before its first call.
 */
#include "src/text/skd_loctext_phrases.h"

#include <string>

#include "engine/core/struct.h"
#include "src/combat/stats.h"
#include "src/text/skd_loctext_table.h"
#include "tests/text/text_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Phrases : public skirmada::testing::TextTest {};

TEST_F(Phrases, PluralSuffixesFollowEachLanguagesRule) {
  struct Case {
    double language;
    double count;
    const char* suffix;
  };
  // In the Russian rows 21 ends in 1 and is singular, but 11 and 111 are "_many" because their
  // last two digits are 11. Signed remainders keep the minus: -1 leaves -1, which fits no
  // whole-number form and falls to "_plural", while -10 leaves 0 and is "_many".
  const Case cases[] = {
      // English and the languages that share its rule.
      {0, 1, ""},
      {0, 0, "_plural"},
      {0, 2, "_plural"},
      {0, 1.5, "_plural"},
      {0, 1.000001, ""},  // within the engine's tolerance of 1
      {1, 1, ""},
      {12, 5, "_plural"},
      {13, 1, ""},
      {14, 1, ""},
      {5, 1000000, "_plural"},
      {11, 1, ""},  // Chinese (Traditional) is not always plural
      {99, 1, ""},
      // Always plural.
      {8, 1, "_plural"},
      {9, 1, "_plural"},
      {10, 0, "_plural"},
      // Spanish (Latin America).
      {4, 0, "_plural"},
      {4, 1, ""},
      {4, 1000000, "_many"},
      {4, 1000001, "_many"},
      {4, 1000000.5, "_plural"},
      // French and Portuguese: 0 and 1.5 are singular.
      {2, 0, ""},
      {2, 1.5, ""},
      {2, 2, "_plural"},
      {2, 1000000, "_many"},
      {2, 2500001, "_many"},
      {2, 1000000.5, "_plural"},
      {2, -1, "_plural"},
      {7, 1, ""},
      {7, 3, "_plural"},
      // Russian, with signed remainders.
      {6, 1, ""},
      {6, 21, ""},
      {6, 101, ""},
      {6, 11, "_many"},
      {6, 111, "_many"},
      {6, 2, "_few"},
      {6, 3, "_few"},
      {6, 4, "_few"},
      {6, 22, "_few"},
      {6, 104, "_few"},
      {6, 12, "_many"},
      {6, 13, "_many"},
      {6, 14, "_many"},
      {6, 0, "_many"},
      {6, 5, "_many"},
      {6, 10, "_many"},
      {6, 25, "_many"},
      {6, 1.5, "_plural"},
      {6, -1, "_plural"},
      {6, -10, "_many"},
  };
  for (const Case& c : cases) {
    LOCTEXT->current_language = c.language;
    EXPECT_EQ(plural_get_suffix(c.count), c.suffix)
        << "language " << c.language << ", count " << c.count;
  }
}

TEST_F(Phrases, CashPlacesTheSignByLanguage) {
  const std::string nbsp = "\xC2\xA0";
  struct Case {
    double language;
    double amount;
    // A std::string because some rows are joined at run time; a plain pointer would outlive the
    // joined text.
    std::string text;
  };
  // Amounts are rounded to whole units before grouping, so 1234.6 becomes 1235 and then "$1,235"
  // or "1.235$". Language 8 leaves the four digits of 1500 ungrouped.
  const Case cases[] = {
      {0, 0, "$0"},
      {0, 1500, "$1,500"},
      {0, 1234.6, "$1,235"},
      {0, -5, "$-5"},
      {2, 1234.6, "1" + nbsp + "235 $"},
      {2, -5, "-5 $"},
      {6, 25, "25 $"},
      {1, 1234.6, "1.235$"},
      {8, 1500, "1500$"},
      {13, 1500, "$1.500"},
      {9, 7, "$7"},
  };
  for (const Case& c : cases) {
    LOCTEXT->current_language = c.language;
    EXPECT_EQ(cash_to_text(c.amount), c.text) << c.language << " " << c.amount;
  }
}

TEST_F(Phrases, StatBoostLinesNameTheStatsAndTheirPercentages) {
  init_skd_loctext();
  loctext_setup("stat_toughness_name", "Toughness");
  loctext_setup("stat_deflection_name", "Deflection");
  // The entry holds the key of the name and not the name itself, so the loctext_setup calls above
  // supply the words seen in the results.
  struct_set(STATS, "toughness", struct_create({{"name", "stat_toughness_name"}}));
  struct_set(STATS, "deflection", struct_create({{"name", "stat_deflection_name"}}));
  EXPECT_EQ(skd_loctext_single_stat_boost("toughness", 0.1), "+10% Toughness");
  EXPECT_EQ(skd_loctext_single_stat_boost("toughness", 0.125), "+12% Toughness");  // whole percent
  EXPECT_EQ(skd_loctext_double_stat_boost("toughness", 0.1, "deflection", 0.05),
            "+10% Toughness and +5% Deflection");
  // Equal boosts state the percentage once, for both stats.
  EXPECT_EQ(skd_loctext_double_stat_boost("toughness", 0.1, "deflection", 0.1),
            "+10% Toughness and Deflection");
  EXPECT_EQ(skd_loctext_double_stat_boost("toughness", 0.1, "toughness", 0.100001),
            "+10% Toughness and Toughness");  // equal within the tolerance: the "_same" text
  LOCTEXT->current_language = 13;             // Turkish writes the percent sign first
  EXPECT_EQ(skd_loctext_single_stat_boost("deflection", 0.2), "+%20 Deflection");
  // STATS is global, so the two entries are dropped here. The checks above are all EXPECT, which
  // carry on after a failure, so this line is still reached.
  STATS = struct_create();
}

}  // namespace

// Display names made up for anonymous users, from the word lists the client's start-up builds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/random.h"
#include "src/online/tandry_random_aliases.h"
#include "tests/online/online_fixture.h"

namespace skirmada {
namespace {

using namespace engine;
using skirmada::testing::OnlineStartup;

// Checks the two-word name generator, the word lists it draws from and the squeeze that shortens
// runs of a letter. The fixture takes the start-up as far as the user transition, where the
// category map is filled, and words() copies one category into a std::vector for the standard
// algorithms. Tests that draw names seed the engine's random generator first, so a failing name
// can be drawn again. The length limit is a global read by the generator, so the test that
// tightens it has to put it back.
class RandomAliases : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(enter_user_transition());
  }
  static std::vector<std::string> words(const char* category) {
    const Value list = ds_map_find_value(RANDOM_ALIAS_CATEGORY_MAP, category);
    std::vector<std::string> out;
    // The copy keeps the list's own order, so the sorting checks judge the stored list and not a
    // rearranged one.
    for (double i = 0; i < ds_list_size(list); ++i)
      out.push_back(string(ds_list_find_value(list, i)));
    return out;
  }
};

TEST_F(RandomAliases, TheStartUpBuildsTwoSortedListsWithTheirRepeatedWords) {
  EXPECT_EQ(RANDOM_ALIAS_CHARACTER_MIN, Value(3));
  EXPECT_EQ(RANDOM_ALIAS_CHARACTER_LIMIT, Value(20));
  const auto prefixes = words("prefix");
  const auto suffixes = words("suffix");
  ASSERT_EQ(prefixes.size(), 423u);
  ASSERT_EQ(suffixes.size(), 290u);
  // Two prefixes occur twice, "Em" and "Lam", so 423 entries hold 421 different words; among the
  // suffixes "cram" alone repeats, giving 289 out of 290.
  EXPECT_EQ(std::set<std::string>(prefixes.begin(), prefixes.end()).size(), 421u);
  EXPECT_EQ(std::set<std::string>(suffixes.begin(), suffixes.end()).size(), 289u);
  // Strings compare by character code, and equal neighbours still count as sorted, so the repeated
  // words do not disturb this.
  EXPECT_TRUE(std::is_sorted(prefixes.begin(), prefixes.end()));
  EXPECT_TRUE(std::is_sorted(suffixes.begin(), suffixes.end()));
  EXPECT_EQ(std::count(prefixes.begin(), prefixes.end(), "Em"), 2);
  EXPECT_EQ(std::count(prefixes.begin(), prefixes.end(), "Lam"), 2);
  EXPECT_EQ(std::count(suffixes.begin(), suffixes.end(), "cram"), 2);
  EXPECT_EQ(prefixes.front(), "Aa");
  EXPECT_EQ(prefixes.back(), "Zowa");
  EXPECT_EQ(suffixes.front(), "a");
  EXPECT_EQ(suffixes.back(), "zowee");
  for (const std::string& w : suffixes) EXPECT_NE(w[0], 'x') << w;
}

// Works on plain text, so it needs no start-up and no fixture.
TEST(RandomAliasRuns, RunsOfThreeOrMoreAreCutToTwo) {
  struct Case {
    std::string in, out;
  };
  // Each run is cut on its own and a space ends a run: "aaa bbbb" becomes "aa bb". Pairs are left
  // alone, so "aabbbcc" loses a single b.
  for (const Case& c : std::vector<Case>{{"zoooo", "zoo"},
                                         {"quaaa", "quaa"},
                                         {"zoo", "zoo"},
                                         {"aaa bbbb", "aa bb"},
                                         {"aabbbcc", "aabbcc"},
                                         {"xxx", "xx"},
                                         {"ab", "ab"},
                                         {"", ""},
                                         {"wumpzowee popish", "wumpzowee popish"}}) {
    EXPECT_EQ(tandry_random_alias_squeeze(c.in), c.out) << c.in;
  }
}

TEST_F(RandomAliases, NamesAreTwoCapitalisedWordsWithinTheLimits) {
  random_set_seed(7);
  std::set<std::string> seen;
  size_t longest = 0;
  for (int n = 0; n < 2000; ++n) {
    const std::string name = tandry_generate_random_alias();
    seen.insert(name);
    longest = std::max(longest, name.size());
    ASSERT_GE(name.size(), 3u) << name;
    ASSERT_LE(name.size(), 20u) << name;
    const size_t space = name.find(' ');
    ASSERT_NE(space, std::string::npos) << name;
    ASSERT_EQ(name.find(' ', space + 1), std::string::npos) << name;
    for (size_t i = 0; i < name.size(); ++i) {
      if (i == space) continue;
      const bool first = i == 0 || i == space + 1;
      // The cast matters because the character functions are undefined for negative values, which
      // a plain char can hold.
      ASSERT_TRUE(first ? std::isupper(static_cast<unsigned char>(name[i]))
                        : std::islower(static_cast<unsigned char>(name[i])))
          << name;
      // The index is unsigned, so i - 2 would wrap around for the first two characters. The
      // comparison minds case: a capital followed by two of the same small letter is not counted
      // as a run of three.
      if (i >= 2) {
        ASSERT_FALSE(name[i] == name[i - 1] && name[i] == name[i - 2]) << name;
      }
    }
  }
  // Of 2000 draws fewer than 100 may repeat an earlier name.
  EXPECT_GT(seen.size(), 1900u);
  // A name of exactly 20 characters turns up, so the limit itself is still allowed.
  EXPECT_EQ(longest, 20u);
  // The same seed gives the same names.
  random_set_seed(7);
  const std::string a = tandry_generate_random_alias();
  random_set_seed(7);
  EXPECT_EQ(tandry_generate_random_alias(), a);
}

TEST_F(RandomAliases, ACandidateTooLongIsDrawnAgainWhole) {
  // With a tighter limit most candidates are too long; each is drawn again from four new words
  // (nothing is trimmed), so the names that come out are short ones with both words whole.
  RANDOM_ALIAS_CHARACTER_LIMIT = 10;
  random_set_seed(3);
  for (int n = 0; n < 20; ++n) {
    const std::string name = tandry_generate_random_alias();
    EXPECT_LE(name.size(), 10u) << name;
    EXPECT_NE(name.find(' '), std::string::npos) << name;
  }
  // The checks in the loop are EXPECTs, so this line is reached even after one fails and the tight
  // limit does not leak out of the test.
  RANDOM_ALIAS_CHARACTER_LIMIT = 20;
}

}  // namespace
}  // namespace skirmada

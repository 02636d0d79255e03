/*
 * Checks generated filler text by its shape and size, since its exact letters depend on random
 * draws. The tests that ask for at least one character first fix the engine's random sequence,
 * then match the text against patterns built from kConsonants and kWord. That sequence is shared
 * state, so the seed has to be set directly before the call it governs.
 */
#include "src/core/log/garbage_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/core/random.h"
#include "tests/support/seed_search.h"

using namespace engine;
using namespace skirmada;

namespace {

const std::string kConsonants = "bcdfghjklmnpqrstvwxz";
// One to six characters; a digit may stand anywhere but first.
const std::string kWord = "[" + kConsonants + "][0-9" + kConsonants + "]{0,5}";

TEST(GarbageText, NothingForNoLength) {
  for (const Value& n : {Value(0), Value(-3), Value(infinity), Value(-infinity), Value(NaN)}) {
    EXPECT_EQ(generate_garbage_text(n), "") << string(n);
  }
}

TEST(GarbageText, OneCharacterIsOneConsonant) {
  for (int seed = 0; seed < 50; ++seed) {
    random_set_seed(seed);
    const std::string t = generate_garbage_text(1);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NE(kConsonants.find(t[0]), std::string::npos) << t;
  }
}

// Two characters asked for: draw 0 makes the first word one letter long (below a sixth), draw 1
// is its letter, draw 2 the second word's length, and draw 3 the separator's, which marks it up
// to 0.15 within the tolerance.
TEST(GarbageText, ASeparatorDrawWithinTheToleranceOfFifteenHundredthsIsMarked) {
  struct Case {
    double lo, hi;
    bool marked;
  };
  // The two bands stop just short of 0.15001 from either side, so a result never hangs on a draw
  // at the very edge.
  for (const Case& c : {Case{0.15, 0.1500095, true}, Case{0.1500105, 0.15002, false}}) {
    skirmada::testing::seed_whose_draws(4, [&](const std::vector<double>& d) {
      return d[0] < 1.0 / 6 && d[3] > c.lo && d[3] <= c.hi;
    });
    const std::string t = generate_garbage_text(2);
    // Two one-letter words and a space make 3 characters, as in "b c"; a mark makes 4, as in "b.
    // c".
    EXPECT_EQ(t.size(), c.marked ? 4u : 3u) << t;
  }
}

TEST(GarbageText, TwoCharactersTakeEveryAllowedShape) {
  std::set<std::string> shapes;
  const std::regex one_word("[" + kConsonants + "][0-9" + kConsonants + "]");
  const std::regex two_words("[" + kConsonants + "] [" + kConsonants + "]");
  const std::regex marked("[" + kConsonants + "][.?!] [" + kConsonants + "]");
  for (int seed = 0; seed < 400; ++seed) {
    random_set_seed(seed);
    const std::string t = generate_garbage_text(2);
    if (std::regex_match(t, one_word)) {
      shapes.insert("word");
    } else if (std::regex_match(t, two_words)) {
      shapes.insert("two words");
    } else if (std::regex_match(t, marked)) {
      shapes.insert("marked");
    } else {
      ADD_FAILURE() << "unexpected text \"" << t << "\"";
    }
  }
  // A std::set iterates in sorted order, so the names are listed alphabetically, not in the order
  // the seeds found them.
  EXPECT_THAT(shapes, ::testing::ElementsAre("marked", "two words", "word"));
}

TEST(GarbageText, WordsSpacesAndMarksAtAboutTheLengthAsked) {
  const std::regex shape(kWord + "([.?!]? " + kWord + ")*");
  size_t separators = 0, marks = 0;
  for (int length : {3, 7, 20, 64, 500, 3000}) {
    for (int seed = 1; seed <= 20; ++seed) {
      random_set_seed(seed);
      const std::string t = generate_garbage_text(length);
      EXPECT_TRUE(std::regex_match(t, shape)) << t;
      EXPECT_GE(t.size(), static_cast<size_t>(length)) << t;
      // The text may overshoot by two: "b. c" has 4 characters for a length of 2.
      EXPECT_LE(t.size(), static_cast<size_t>(length) + 2) << t;
      for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == ' ') ++separators;
        if (t[i] == '.' || t[i] == '?' || t[i] == '!') ++marks;
      }
    }
  }
  // Counts are pooled over all 120 texts, because a text of 3 characters has too few separators to
  // show a share near 0.15.
  const double share = static_cast<double>(marks) / static_cast<double>(separators);
  EXPECT_GT(share, 0.12);
  EXPECT_LT(share, 0.18);
}

TEST(GarbageText, TheSameSeedGivesTheSameText) {
  random_set_seed(42);
  const std::string a = generate_garbage_text(80);
  random_set_seed(42);
  EXPECT_EQ(generate_garbage_text(80), a);
  random_set_seed(43);
  EXPECT_NE(generate_garbage_text(80), a);
}

}  // namespace

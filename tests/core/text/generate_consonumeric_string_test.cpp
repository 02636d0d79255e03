#include "src/core/text/generate_consonumeric_string.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/random.h"

using namespace engine;
using namespace skirmada;

namespace {

const std::string kValid = "0123456789bcdfghjklmnpqrstvwxz";
const std::string kLetters = "bcdfghjklmnpqrstvwxz";

}  // namespace

TEST(GenerateConsonumericString, LengthAndEmptyCases) {
  EXPECT_EQ(generate_consonumeric_string(0), "");
  EXPECT_EQ(generate_consonumeric_string(-3), "");
  EXPECT_EQ(generate_consonumeric_string(6).size(), 6u);
  // Any length: a long id is not cut short.
  EXPECT_EQ(generate_consonumeric_string(500).size(), 500u);
}

TEST(GenerateConsonumericString, CharactersComeFromTheAlphabet) {
  random_set_seed(7);
  std::set<char> firsts, others;
  for (int i = 0; i < 3000; ++i) {
    const std::string id = generate_consonumeric_string(8);
    ASSERT_EQ(id.size(), 8u);
    EXPECT_NE(kLetters.find(id[0]), std::string::npos) << id;
    firsts.insert(id[0]);
    for (size_t k = 1; k < id.size(); ++k) {
      EXPECT_NE(kValid.find(id[k]), std::string::npos) << id;
      others.insert(id[k]);
    }
  }
  // Uniform over the whole alphabet: every consonant starts some id, every character turns up.
  EXPECT_EQ(firsts.size(), kLetters.size());
  EXPECT_EQ(others.size(), kValid.size());
}

TEST(GenerateConsonumericString, WithoutLetterFirstADigitMayLead) {
  random_set_seed(11);
  bool digit_first = false;
  for (int i = 0; i < 500 && !digit_first; ++i) {
    const std::string id = generate_consonumeric_string(1, false);
    digit_first = id[0] >= '0' && id[0] <= '9';
  }
  EXPECT_TRUE(digit_first);
  // Undefined counts as the default.
  for (int i = 0; i < 200; ++i) {
    EXPECT_NE(kLetters.find(generate_consonumeric_string(1, undefined)[0]), std::string::npos);
  }
}

TEST(GenerateConsonumericString, OneEngineDrawPerCharacter) {
  random_set_seed(99);
  const std::string a = generate_consonumeric_string(5);
  const double next = irandom(1000000);
  random_set_seed(99);
  // Each character is the one irandom_range(1, alphabet size) picks, counted from 1.
  std::string drawn(1, kLetters[static_cast<size_t>(irandom_range(1, 20)) - 1]);
  for (int i = 1; i < 5; ++i) drawn += kValid[static_cast<size_t>(irandom_range(1, 30)) - 1];
  EXPECT_EQ(irandom(1000000), next);
  EXPECT_EQ(a, drawn);
  // The same seed gives the same id.
  random_set_seed(99);
  EXPECT_EQ(generate_consonumeric_string(5), a);
}

TEST(GenerateConsonumericString, AShortIdAfterALongOneHasOnlyItsOwnCharacters) {
  generate_consonumeric_string(40);
  EXPECT_EQ(generate_consonumeric_string(3).size(), 3u);
}

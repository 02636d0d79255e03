/*
 * Checks the conversion between numbers and binary text, each way against fixed results and then
 * as a round trip. Reading skips spaces and takes characters such as '2', '.' or '-' as zero
 * digits, while writing keeps the low 32 bits of the whole part. Whole numbers from 0 to 2^32 - 1
 * therefore survive the round trip.
 */
#include "src/core/buffers/binary_string.h"

#include <gtest/gtest.h>

#include "engine/core/value.h"

using namespace engine;
using namespace skirmada;

TEST(BinaryString, ReadsDigitsMostSignificantFirst) {
  struct Case {
    const char* text;
    double expected;
  };
  // A zero digit still takes up a place: "1.1" reads as 101, which is 5, and "-1" as 01, which is
  // 1.
  const Case cases[] = {
      {"101", 5},
      {"1010 0101", 165},
      {"", 0},
      {"    ", 0},
      {"2", 0},
      {"1.1", 5},
      {"-1", 1},
      {"00000000 00000000 00000001 00000000 ", 256},
      {"\xC3\xA9"
       "1",
       1},  // a two-byte character is one zero digit
      {"1\xC3\xA9", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(binary_string_to_real(c.text), c.expected) << c.text;
}

TEST(BinaryString, WritesFourGroupsEachFollowedByASpace) {
  EXPECT_EQ(real_to_binary_string(5), "00000000 00000000 00000000 00000101 ");
  // Four groups of 8 digits and a space make 4 * 9 = 36.
  EXPECT_EQ(real_to_binary_string(5).size(), 36u);
  EXPECT_EQ(real_to_binary_string(0), "00000000 00000000 00000000 00000000 ");
  EXPECT_EQ(real_to_binary_string(-1), "11111111 11111111 11111111 11111111 ");
  EXPECT_EQ(real_to_binary_string(3.9), real_to_binary_string(3));
  // Fractions are cut toward zero, so -3.9 gives the bits of -3, not of -4.
  EXPECT_EQ(real_to_binary_string(-3.9), real_to_binary_string(-3));
  EXPECT_EQ(real_to_binary_string(4294967296.0 + 3), real_to_binary_string(3));
  EXPECT_EQ(real_to_binary_string(1e30), real_to_binary_string(0));  // no bits below 2^32
  EXPECT_EQ(real_to_binary_string(NaN), real_to_binary_string(0));
}

TEST(BinaryString, RoundTripsThirtyTwoBits) {
  const double values[] = {0,     1,         2,          255,          256,
                           65535, 123456789, 2147483647, 2147483648.0, 4294967295.0};
  for (double v : values) EXPECT_EQ(binary_string_to_real(real_to_binary_string(v)), v) << v;
  // Negative whole numbers come back as 2^32 plus the number.
  const double negatives[] = {-1, -2, -12345, -2147483648.0};
  for (double v : negatives) {
    EXPECT_EQ(binary_string_to_real(real_to_binary_string(v)), 4294967296.0 + v) << v;
  }
}

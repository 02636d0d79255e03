#include "src/startup/version.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "src/core/log/assertions.h"

using namespace engine;
using namespace skirmada;

namespace {

std::vector<double> numbers(const Value& parts) {
  std::vector<double> out;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(parts)); ++i) {
    out.push_back(real(parts.at(i)));
  }
  return out;
}

TEST(VersionTexts, ArraysNumbersAndTextsAgree) {
  EXPECT_EQ(numbers(game_version_to_array("1.0.5-rc.3")), (std::vector<double>{1, 0, 5, 3}));
  EXPECT_EQ(numbers(game_version_to_array("1.0.5")), (std::vector<double>{1, 0, 5}));
  EXPECT_EQ(numbers(game_version_to_array("100.0.891")), (std::vector<double>{100, 0, 891}));
  EXPECT_EQ(game_version_to_number("1.0.5-rc.3"), 1000005);
  EXPECT_EQ(game_version_to_number("1.2.29-rc.5"), 1002029);
  // Back to text always as candidate 0, whatever text the number came from.
  EXPECT_EQ(game_version_number_to_string(1002029), "1.2.29-rc.0");
  EXPECT_EQ(game_version_number_to_string(game_version_to_number("0.4.0-rc.7")), "0.4.0-rc.0");
  EXPECT_EQ(semver_create_string(155, 1, 6787), "155.1.6787");
  const Value parts = semver_to_array("155.1.6787");
  ASSERT_EQ(array_length(parts), 3);
  EXPECT_EQ(parts.at(1), Value("1"));  // texts, not numbers
}

TEST(VersionTexts, ComparisonsByTable) {
  struct Case {
    const char* a;
    const char* b;
    int64_t game;  // game_version_compare_strings
  };
  const Case cases[] = {
      {"1.2.29-rc.5", "1.2.29-rc.5", 0},
      {"0.3.100-rc.9", "0.3.100-rc.9", 0},
      {"1.2.29-rc.5", "0.3.100-rc.9", 1},
      {"0.3.100-rc.9", "1.2.29-rc.5", -1},
      {"1.0.5-rc.3", "1.0.5-rc.9", 0},   // release candidates take no part
      {"1.0.10-rc.0", "1.0.9-rc.0", 1},  // numbers, not texts
      {"1.0.4", "1.0.6", -1},            // three parts each
      {"1.0", "1.0.5", -1},              // fewer than three: the missing read as 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game_version_compare_strings(c.a, c.b), c.game) << c.a << " vs " << c.b;
  }
  EXPECT_EQ(game_version_compare_strings(12, "0.0.0"), 0);  // no text: "0.0.0"

  const std::string made = semver_create_string(155, 1, 6787);
  EXPECT_EQ(semver_compare_strings(made, made), 0);
  EXPECT_EQ(semver_compare_strings("1.2.11", "1.2.11"), 0);
  EXPECT_EQ(semver_compare_strings(made, "1.2.11"), 1);
  EXPECT_EQ(semver_compare_strings("1.2.11", made), -1);
  EXPECT_EQ(semver_compare_strings("1.10.0", "1.9.0"), -1);  // texts, character by character

  // version_arrays_compare stops at the last index asked for.
  EXPECT_EQ(version_arrays_compare(array_of({1, 0, 5, 3}), array_of({1, 0, 5, 9}), 2), 0);
  EXPECT_EQ(version_arrays_compare(array_of({1, 0, 5, 3}), array_of({1, 0, 5, 9})), -1);
  EXPECT_EQ(version_arrays_compare(array_of({1, 0.000001}), array_of({1, 0})), 0);
  // The engine's tolerance is a decimal one: 3 and 3.00001 are equal, as the engine's == says.
  EXPECT_EQ(version_arrays_compare(array_of({3}), array_of({3.00001})), 0);
  EXPECT_EQ(version_arrays_compare(array_of({3}), array_of({3.0001})), -1);
}

TEST(VersionTexts, OperatorsAndTheirFaults) {
  struct Case {
    int64_t op;
    const char* b;
    bool expected;
  };
  const Case cases[] = {
      {GREATER_OR_EQUAL, "1.0.5-rc.0", true},
      {GREATER, "1.0.5-rc.0", false},
      {EQUAL, "1.0.5-rc.0", true},
      {LESS, "1.0.6-rc.0", true},
      {LESS_OR_EQUAL, "1.0.4-rc.0", false},
      {GREATER, "0.9.9-rc.9", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game_versions_compare("1.0.5-rc.3", Value::int64(c.op), c.b), Value(c.expected))
        << c.op << " " << c.b;
  }
  EXPECT_THROW(game_versions_compare("1.0.5-rc.3", Value::int64(5), "1.0.5-rc.3"), EngineError);
  // Arrays of different lengths cannot be compared, even over their common part.
  EXPECT_ANY_THROW(version_arrays_compare(array_of({1, 0, 5}), array_of({1, 0, 5, 3}), 1));
  EXPECT_ANY_THROW(semver_compare_strings("1.0", "1.0.0"));
  // Game versions of three parts and of four cannot be compared either.
  EXPECT_ANY_THROW(game_version_compare_strings("1.0.5-rc.3", "1.0.5"));
  EXPECT_ANY_THROW(game_version_compare_strings("1.0.4", "1.0.5-rc.0"));
  EXPECT_ANY_THROW(game_versions_compare("1.0.5-rc.3", Value::int64(EQUAL), "1.0.5"));
}

TEST(BuildVersions, TheFormsAgreeAndArraysAreFresh) {
  EXPECT_EQ(game_get_version(), Value("1.0.5-rc.3"));
  EXPECT_EQ(game_get_version("string"), Value("1.0.5-rc.3"));
  EXPECT_EQ(game_get_version("weird"), Value("1.0.5-rc.3"));
  EXPECT_EQ(game_get_version(7), Value("1.0.5-rc.3"));
  EXPECT_EQ(game_get_version("number"), Value(1000005));
  EXPECT_EQ(game_version_to_number(string(game_get_version())), real(game_get_version("number")));
  Value first = game_get_version("array");
  array_set(first, 3, 99);
  EXPECT_EQ(numbers(game_get_version("array")), (std::vector<double>{1, 0, 5, 3}));
  EXPECT_EQ(real(qloryVersioningVersion("array").at(3)), 3);
  EXPECT_EQ(qloryVersioningVersion(undefined), Value("1.0.5-rc.3"));
  EXPECT_EQ(game_get_build_version(), "100.0.891");
  EXPECT_EQ(qlorypack_get_version(), "3.0.73-rc.0");
  // This system names no runtime of its own: the fixed text.
  ql_runtime_version = "stale";
  version_unit_start();
  EXPECT_EQ(ql_runtime_version, Value("2024.14.0.251"));
}

}  // namespace

// The developer's plot of the difficulty curve over the enemy table of the real start-up: one
// line a round with its budgets, and for each round that is not a boss round the nearest
// entourage enemy, which is never a type that starts at week 100 or later.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "src/battle/animal_type.h"
#include "src/battle/difficulty_plot.h"
#include "src/battle/matchup.h"
#include "src/core/log/echo.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

struct Plot {
  std::map<int, std::string> entries;                     // round -> its entry line
  std::map<int, std::pair<std::string, double>> nearest;  // round -> id and difference
  int lines = 0;
};

// "| Round <n> : <entry>", anywhere in the line.
bool round_entry(const std::string& line, int* round, std::string* entry) {
  const std::string head = "| Round ";
  const size_t at = line.find(head);
  if (at == std::string::npos) return false;
  size_t end = at + head.size();
  while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
  if (end == at + head.size() || line.compare(end, 3, " : ") != 0) return false;
  *round = std::stoi(line.substr(at + head.size(), end - at - head.size()));
  *entry = line.substr(end + 3);
  return true;
}

// "|   Nearest entourage enemy: <name> with difference of <number> " at the line's end, the name
// being all before the last " with difference of ".
bool nearest_enemy(const std::string& line, std::string* name, double* difference) {
  const std::string head = "|   Nearest entourage enemy: ", with = " with difference of ";
  const size_t at = line.find(head);
  if (at == std::string::npos || line.empty() || line.back() != ' ') return false;
  const size_t begin = at + head.size();
  const size_t mid = line.rfind(with);
  if (mid == std::string::npos || mid < begin) return false;
  const std::string number = line.substr(mid + with.size(), line.size() - 1 - (mid + with.size()));
  if (number.empty() || number.find_first_of(" \t") != std::string::npos) return false;
  *name = line.substr(begin, mid - begin);
  *difference = std::stod(number);
  return true;
}

Plot plot() {
  std::vector<std::string> lines;
  set_debug_message_sink([&lines](const std::string& line) { lines.push_back(line); });
  echo_enable();
  difficulty_plot_spawn();
  ECHO_ENABLED = false;
  set_debug_message_sink({});
  Plot p;
  int round = 0;
  for (const std::string& line : lines) {
    int entry_round = 0;
    std::string entry, name;
    double difference = 0;
    if (round_entry(line, &entry_round, &entry)) {
      round = entry_round;
      p.entries[round] = entry;
      ++p.lines;
    } else if (nearest_enemy(line, &name, &difference)) {
      p.nearest[round] = {name, difference};
      ++p.lines;
    }
  }
  return p;
}

class DifficultyPlot : public ::testing::Test {
 protected:
  void SetUp() override {
    date_set_clock([] { return 1740830400.0; });
    skirmada::testing::fresh_launch();
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
  }
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }
};

// Numbers are printed with two decimals.
constexpr double kPrinted = 0.005 + 1e-9;

// Whether the entry holds the field with the value, as printed.
bool has(const std::string& entry, const std::string& field, double value) {
  const std::string key = field + " : ";
  for (size_t at = entry.find(key); at != std::string::npos; at = entry.find(key, at + 1)) {
    const size_t begin = at + key.size();
    const size_t end = entry.find_first_not_of("-0123456789.e+", begin);
    if (end == begin || begin >= entry.size()) continue;
    return std::abs(std::stod(entry.substr(begin, end - begin)) - value) <= kPrinted;
  }
  return false;
}

TEST_F(DifficultyPlot, EveryRoundHasItsBudgetsAndTheOrdinaryOnesTheirNearestEnemy) {
  const Plot p = plot();
  ASSERT_EQ(p.entries.size(), 120u);
  EXPECT_EQ(p.nearest.size(), 95u);
  EXPECT_EQ(p.lines, 215);
  // Round 20: a boss round, the boss budget alone.
  EXPECT_TRUE(has(p.entries.at(20), "boss", round_get_difficulty_score(20, true)));
  EXPECT_NE(p.entries.at(20).find("normal : undefined, challenge : undefined"), std::string::npos);
  EXPECT_FALSE(p.nearest.count(20));
  // Round 21 and 99: ordinary ones.
  for (int r : {21, 99}) {
    SCOPED_TRACE(r);
    const double normal = round_get_difficulty_score(r, false);
    EXPECT_TRUE(has(p.entries.at(r), "normal", normal));
    EXPECT_TRUE(has(p.entries.at(r), "challenge", normal * 1.5));
    EXPECT_TRUE(p.nearest.count(r));
  }
  // From round 100 on the boss budget is read further along the curve.
  EXPECT_TRUE(has(p.entries.at(100), "boss", round_get_difficulty_score(140, true)));
  EXPECT_TRUE(has(p.entries.at(110), "boss", round_get_difficulty_score(154, true)));
  // Each named enemy is the nearest of the early ones to 0.7 of the challenge budget.
  for (const auto& [r, n] : p.nearest) {
    SCOPED_TRACE(r);
    const double target = 0.7 * 1.5 * round_get_difficulty_score(r, false);
    ASSERT_FALSE(n.first.empty());
    EXPECT_NEAR(n.second, std::abs(real(animal_type_get_difficulty(n.first)) - target), kPrinted);
    const Value ids = ANIMAL_TYPE_IDS;
    for (const Value& id : array_items(ids)) {
      if (real(animal_type_get(id)["starting_week"]) >= 100) continue;
      EXPECT_GE(std::abs(real(animal_type_get_difficulty(id)) - target), n.second - kPrinted);
    }
  }
}

TEST_F(DifficultyPlot, ATypeThatStartsAtWeekOneHundredIsNeverNamed) {
  const std::string named = plot().nearest.at(21).first;
  ASSERT_FALSE(named.empty());
  animal_type_get(Value(named)).set("starting_week", 100);
  for (const auto& [r, n] : plot().nearest) EXPECT_NE(n.first, named) << "round " << r;
}

}  // namespace

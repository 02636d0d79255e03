// The enemy stat sheet that the custom matchup editor shows over an enemy, from the real start-up,
// when the type's stat template has nothing to show: a sheet without a single non-zero stat is no
// sheet, in the editor's room (where its analysis rows were built) as outside it, and a stat that
// the template lacks or holds as null is a 0 whose row is left out.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/animal_type.h"
#include "src/screens/enemy_stats_frame.h"
#include "src/zuvov/stat_template.h"
#include "tests/tools/custom_matchup_screen.h"

using namespace engine;
using namespace skirmada;

namespace {

class CustomMatchupEnemySheet : public skirmada::testing::CustomMatchupScreen {
 protected:
  // The stat ids of the sheet's stat rows, in order, and the number of its other rows after the
  // header (the editor's analysis rows).
  static std::pair<std::vector<std::string>, size_t> rows(const Value& sheet) {
    std::vector<std::string> stats;
    size_t others = 0;
    const Value cells = sheet["cells"];
    for (size_t i = 1; i < array_length(cells); ++i) {
      const Value cell = cells.at(static_cast<int64_t>(i));
      const Value stat = cell["name"] == Value("Stat Cell")
                             ? cell["cells"].at(1)["properties"]["stat_id"]
                             : Value();
      if (stat.is_string()) {
        stats.push_back(stat.str());
      } else {
        ++others;
      }
    }
    return {stats, others};
  }
};

TEST_F(CustomMatchupEnemySheet, NoNonZeroStatGivesNoSheetAndAMissingOrNullStatNoRow) {
  const Value id = ANIMAL_TYPE_IDS.at(0);
  const Value stats = stat_template_get(id)["stats"];
  const std::vector<std::string> names = struct_get_names_list(stats);
  std::vector<std::pair<std::string, Value>> none;
  for (const std::string& n : names) none.emplace_back(n, Value());
  struct Case {
    const char* what;
    bool in_editor;
    // The template's stats: every one 0, then these set (undefined: removed).
    std::vector<std::pair<std::string, Value>> stats;
    std::vector<std::string> rows;  // empty: no sheet
  };
  // The rows outside the editor come first: the editor is entered once, at its first row.
  const Case cases[] = {
      {"every stat 0", false, {}, {}},
      {"hit points and speed; toughness missing, evasion null",
       false,
       {{"hpmax", 40}, {"speed", 120}, {"toughness", Value()}, {"evasion", pointer_null}},
       {"hpmax", "speed"}},
      {"every stat 0, in the editor", true, {}, {}},
      {"every stat missing, in the editor", true, none, {}},
      {"hit points and speed in the editor",
       true,
       {{"hpmax", 40}, {"speed", 120}, {"toughness", Value()}, {"evasion", pointer_null}},
       {"hpmax", "speed"}},
  };
  bool entered = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.in_editor && !entered) {
      ASSERT_NO_FATAL_FAILURE(enter());
      entered = true;
    }
    for (const std::string& n : names) struct_set(stats, n, 0);
    for (const auto& [stat, value] : c.stats) {
      if (value.is_undefined()) {
        struct_remove(stats, stat);
      } else {
        struct_set(stats, stat, value);
      }
    }
    const Value sheet = enemy_stats_frame(id);
    if (c.rows.empty()) {
      EXPECT_TRUE(sheet.is_undefined());
      continue;
    }
    ASSERT_TRUE(sheet.is_struct_value());
    const auto [stat_rows, others] = rows(sheet);
    EXPECT_EQ(stat_rows, c.rows);
    if (c.in_editor) {
      EXPECT_GE(others, 4u) << "the difficulty, offense/defense, damage and hit point rows";
    } else {
      EXPECT_EQ(others, 0u);
    }
  }
}

}  // namespace

// Whether a relic's requirements hold in the current run: progress rules, posted flyers'
// types and families, and owned relics.

#include <gtest/gtest.h>

#include "src/items/relics/requirements.h"
#include "src/meta/best_runs.h"
#include "src/ranch/flyers.h"
#include "src/startup/game_globals.h"
#include "tests/items/relics_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Adds the run state that requirements are judged by: the week, the best run, the posted flyers
// and two dude types with known families.
class RequirementsTest : public RelicsTest {
 protected:
  void SetUp() override {
    RelicsTest::SetUp();
    WEEK = 1;
    BEST_RUN = 0;
    FLYERS_POSTED = engine::array_create(0);
    // Tags go on after the base set-up. One type has a single family and the other has two, so the
    // table can match a family that is not first in its list.
    dude_type("knightly").set("tags", list({"fighters"}));
    dude_type("wizardly").set("tags", list({"casters", "scholars"}));
  }
  // These are globals that outlive the test object, so they are put back before the base fixture
  // ends.
  void TearDown() override {
    WEEK = 1;
    BEST_RUN = 0;
    FLYERS_POSTED = engine::array_create(0);
    RelicsTest::TearDown();
  }
  // Builds a new array on each call, so no two cases share a list.
  static Value list(std::initializer_list<const char*> ids) {
    const Value a = engine::array_create(0);
    for (const char* id : ids) engine::array_push(a, Value(id));
    return a;
  }
};

// Different keys of one record must all hold, while one match is enough within a key's list:
// "fighters" with the unowned relic "other" fails, but with the list of "x" and "owned_one" it
// passes. A single value works like a list of one. An empty list can match nothing and so fails,
// whereas an undefined record or an undefined last_week sets no condition.
TEST_F(RequirementsTest, TheRulesInATable) {
  // The relic is registered before it is acquired, and both happen before the table, whose rows
  // treat it as owned.
  relic("owned_one");
  relic_acquire("owned_one");
  // progress is the second argument of requirements_met. Undefined and true both enforce the week
  // and best-run limits, while false waives them: week 20 in week 19 fails with undefined and
  // passes with false. The week limits include their own week, so last_week 6 still holds in week
  // 6 and fails in week 7.
  struct Case {
    const char* what;
    Value record;
    double week, best_run;
    Value posted;
    Value progress;
    bool met;
  } cases[] = {
      {"undefined", Value(), 1, 0, list({}), Value(), true},
      {"undefined, no progress", Value(), 1, 0, list({}), false, true},
      {"week 20 in 19", engine::struct_create({{"week", 20}}), 19, 0, list({}), Value(), false},
      {"week 20 in 20", engine::struct_create({{"week", 20}}), 20, 0, list({}), Value(), true},
      {"week 20 in 19, no progress", engine::struct_create({{"week", 20}}), 19, 0, list({}), false,
       true},
      {"week within tolerance", engine::struct_create({{"week", 20.000001}}), 20, 0, list({}),
       Value(), true},
      {"last week 6 in 6", engine::struct_create({{"last_week", 6}}), 6, 0, list({}), true, true},
      {"last week 6 in 7", engine::struct_create({{"last_week", 6}}), 7, 0, list({}), true, false},
      {"last week undefined", engine::struct_create({{"last_week", Value()}}), 99, 0, list({}),
       true, true},
      {"best run 29 at 28", engine::struct_create({{"best_run", 29}}), 1, 28, list({}), true,
       false},
      {"best run 29 at 28, no progress", engine::struct_create({{"best_run", 29}}), 1, 28, list({}),
       false, true},
      {"best run 29 at 29", engine::struct_create({{"best_run", 29}}), 1, 29, list({}), true, true},
      {"type not posted", engine::struct_create({{"dude_types", "knightly"}}), 1, 0,
       list({"wizardly"}), Value(), false},
      {"type posted, one value", engine::struct_create({{"dude_types", "knightly"}}), 1, 0,
       list({"wizardly", "knightly"}), Value(), true},
      {"types empty list", engine::struct_create({{"dude_types", list({})}}), 1, 0,
       list({"knightly"}), Value(), false},
      {"family posted", engine::struct_create({{"dude_tags", "scholars"}}), 1, 0,
       list({"knightly", "wizardly"}), Value(), true},
      {"family not posted", engine::struct_create({{"dude_tags", list({"scholars"})}}), 1, 0,
       list({"knightly"}), Value(), false},
      {"family of an unknown flyer", engine::struct_create({{"dude_tags", "scholars"}}), 1, 0,
       list({"vanished", "wizardly"}), Value(), true},
      {"family and unowned relic",
       engine::struct_create({{"dude_tags", "fighters"}, {"relics", "other"}}), 1, 0,
       list({"knightly"}), Value(), false},
      {"family and owned relic",
       engine::struct_create({{"dude_tags", "fighters"}, {"relics", list({"x", "owned_one"})}}), 1,
       0, list({"knightly"}), Value(), true},
      {"relics empty list", engine::struct_create({{"relics", list({})}}), 1, 0, list({}), Value(),
       false},
      {"flyer tags match type ids", engine::struct_create({{"flyer_dude_tags", "knightly"}}), 1, 0,
       list({"knightly"}), Value(), true},
      {"flyer tags of a family", engine::struct_create({{"flyer_dude_tags", "fighters"}}), 1, 0,
       list({"knightly"}), Value(), false},
  };
  for (const Case& c : cases) {
    // All three globals are written for each row, so no row depends on the one before and rows can
    // be added or reordered freely.
    WEEK = c.week;
    BEST_RUN = c.best_run;
    FLYERS_POSTED = c.posted;
    // The row's description is printed on failure, since every row reports from this same line.
    EXPECT_EQ(requirements_met(c.record, c.progress), c.met) << c.what;
  }
}

}  // namespace
}  // namespace skirmada::testing

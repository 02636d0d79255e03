/*
 * Runs the registration table on a reset engine and checks what it leaves: eight objects with
 * consecutive indices in a set order, no new objects from a second run, and no registered object
 * with an unlisted Value member. The fixture resets the engine before and after each test, so
 * neither test sees the other's objects.
 */
#include "src/startup/registration_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/game.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/battle/o_gameplay.h"
#include "src/combat/o_buff_effect.h"
#include "src/files/o_async_copier.h"
#include "src/files/o_async_manager.h"
#include "src/graphics/o_ground_pop.h"
#include "src/graphics/o_shadows.h"
#include "src/startup/o_room_goer.h"
#include "src/tools/o_async_manager_tester.h"

using namespace engine;
using namespace skirmada;

namespace {

class RegistrationTable : public ::testing::Test {
 protected:
  void SetUp() override { engine_reset(); }
  void TearDown() override { engine_reset(); }
};

TEST_F(RegistrationTable, GivesEveryObjectItsIndexInTheTablesOrder) {
  registration_table_run();
  const std::vector<Value> objects = {o_async_manager_object(), o_async_copier_object(),
                                      o_room_goer_object(),     o_async_manager_tester_object(),
                                      o_shadows_object(),       o_ground_pop_object(),
                                      o_buff_effect_object(),   o_gameplay_object()};
  const std::vector<std::string> names = {
      "o_async_manager", "o_async_copier", "o_room_goer",   "o_async_manager_tester",
      "o_shadows",       "o_ground_pop",   "o_buff_effect", "o_gameplay"};
  for (size_t k = 0; k < objects.size(); ++k) {
    EXPECT_EQ(object_get_name(objects[k]), names[k]);
    if (k > 0) {
      // Only the step from the previous index is checked, so the eight may start at any number.
      // Indices 7 and 9 for neighbours would fail.
      EXPECT_EQ(objects[k].integer(), objects[k - 1].integer() + 1) << names[k];
    }
  }
  // Running it again, after the first room too, changes nothing.
  game_start(room_register("rm_registration", 100, 100));
  // Counted after the game has started, so only the second run can change it.
  const double count = object_count();
  registration_table_run();
  EXPECT_EQ(object_count(), count);
  EXPECT_EQ(o_async_manager_object(), objects[0]);
  EXPECT_EQ(object_get_index("o_room_goer"), objects[2]);
}

// Every object's Value members are reached by its variable lists: none is left to be shadowed
// by a run-time variable of its name.
TEST_F(RegistrationTable, EveryObjectNamesEachOfItsValueMembers) {
  registration_table_run();
  // Without enough objects the loop below would find nothing to report and pass.
  ASSERT_GT(object_count(), 100);
  std::string disagree;
  for (int64_t i = 0; i < static_cast<int64_t>(object_count()); ++i) {
    const ObjectInfo* o = object_info_at(i);
    const std::vector<std::ptrdiff_t> left_out = o->unlisted_members();
    if (left_out.empty()) continue;
    // Gathers every object's gaps in one text, so a single failure shows them all.
    disagree += "\n" + o->name() + " leaves out " + std::to_string(left_out.size()) + ", at bytes";
    for (std::ptrdiff_t at : left_out) disagree += " " + std::to_string(at);
  }
  EXPECT_EQ(disagree, "");
}

}  // namespace

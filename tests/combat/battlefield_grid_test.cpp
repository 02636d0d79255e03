/*
 * Exercises the index that files fighters under grid cells, with one table of cell lists per team,
 * keyed by the encoded column and row. Spawning a fighter registers it, grid_pos_update refiles it
 * after a move, and destroying its instance takes it out of its list. The Grid tests read these
 * global tables through cell_list, while the column test needs no battlefield.
 */
#include "src/combat/battlefield_grid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/ds.h"
#include "src/core/geometry/grid_coord.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Grid : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("brawler");
  }
  static Value cell_list(double team, double column, double row) {
    return struct_get(GRID_INSTANCES.at(static_cast<int64_t>(team)),
                      grid_coord_s16_to_base64(column, row));
  }
};

// A coordinate is divided by 250 and rounded, with exact halves going to the even cell: 125 gives
// 0.5 and cell 0, 375 gives 1.5 and cell 2, 625 gives 2.5 and cell 2.
TEST(GridColumns, HalvesRoundToTheEvenNeighbour) {
  const struct {
    double x, column;
  } cases[] = {{0, 0},    {124, 0},   {125, 0}, {126, 1}, {375, 2},
               {-125, 0}, {-126, -1}, {624, 2}, {625, 2}, {875, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(x_to_grid(c.x), c.column) << c.x;
    EXPECT_EQ(y_to_grid(c.x), c.column) << c.x;
  }
  EXPECT_EQ(xy_to_grid_coord(600, 300), grid_coord_s16_to_base64(2, 1));
}

TEST_F(Grid, AFighterJoinsItsCellAndSharesTheCellsShuffledNeighbours) {
  o_combatant& a = spawn_dude("brawler", 600, 300);
  const Value list = cell_list(0, 2, 1);
  ASSERT_TRUE(ds_exists(list, ds_type_list));
  EXPECT_EQ(ds_list_size(list), 1);
  EXPECT_EQ(ds_list_find_value(list, 0), a.id.value());
  // The neighbour order is shuffled, so the keys are compared as a set; the size check of 9 beside
  // it rules out duplicates.
  std::set<std::string> keys;
  for (int i = 0; i < 9; ++i) keys.insert(engine::string(ds_list_find_value(a.adjacent_coords, i)));
  std::set<std::string> expected;
  for (int c = 1; c <= 3; ++c) {
    for (int r = 0; r <= 2; ++r) expected.insert(grid_coord_s16_to_base64(c, r));
  }
  EXPECT_EQ(ds_list_size(a.adjacent_coords), 9);
  EXPECT_EQ(keys, expected);
  o_combatant& b = spawn_dude("brawler", 620, 310);
  EXPECT_TRUE(b.adjacent_coords == a.adjacent_coords);
  enemy_type("beast");
  o_combatant& e = spawn_enemy("beast", 610, 290);
  // The beast stands in the same cell (2, 1), but neighbour lists are kept per team.
  EXPECT_FALSE(e.adjacent_coords == a.adjacent_coords);
  EXPECT_EQ(ds_list_size(cell_list(1, 2, 1)), 1);
}

TEST_F(Grid, ARegistrationMovesOnlyWhenTheFighterCrossesACellBorder) {
  o_combatant& a = spawn_dude("brawler", 100, 0);
  // 120 / 250 = 0.48 still rounds to column 0; 130 / 250 = 0.52 crosses into column 1.
  a.x = 120;
  a.grid_pos_update();
  EXPECT_EQ(ds_list_size(cell_list(0, 0, 0)), 1);
  a.x = 130;
  a.grid_pos_update();
  EXPECT_EQ(ds_list_size(cell_list(0, 0, 0)), 0);  // the old list stays, empty
  EXPECT_EQ(ds_list_size(cell_list(0, 1, 0)), 1);
  EXPECT_EQ(a.coord, Value(grid_coord_s16_to_base64(1, 0)));
  instance_destroy(a.id.value());
  EXPECT_EQ(ds_list_size(cell_list(0, 1, 0)), 0);
}

TEST_F(Grid, ClearingDestroysEveryListAndLeavesTwoEmptyTables) {
  o_combatant& a = spawn_dude("brawler", 0, 0);
  // Both handles are taken before the clear, because the emptied tables can no longer supply them.
  const Value list = cell_list(0, 0, 0);
  const Value adjacency = a.adjacent_coords;
  grid_clear();
  EXPECT_FALSE(ds_exists(list, ds_type_list));
  EXPECT_FALSE(ds_exists(adjacency, ds_type_list));
  ASSERT_EQ(array_length(GRID_INSTANCES), 2);
  ASSERT_EQ(array_length(ADJACENT_GRID_COORDS), 2);
  for (int t = 0; t < 2; ++t) {
    EXPECT_EQ(struct_names_count(GRID_INSTANCES.at(t)), 0);
    EXPECT_EQ(struct_names_count(ADJACENT_GRID_COORDS.at(t)), 0);
  }
  instance_destroy(a.id.value());  // a fighter destroyed after the clear finds no list
}

}  // namespace

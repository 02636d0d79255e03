// The alien on the ranch's roster sidebar from the program's real start-up: the card of the type
// right above him carries the "Tractor Beam Target" line with the alien's icon, the line follows
// a new order at the next recalculation, and the positional alien brings up the reordering tip.
// A picture of the screen is saved.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/run/global_save.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using AlienRosterSidebar = RanchScreen;

// The ids of the bonus lines on the type's card.
std::vector<std::string> line_ids(const char* type) {
  std::vector<std::string> out;
  const Value list = struct_get(DUDE_TYPE_BONUSES, type);
  if (!list.is_array()) return out;
  for (double i = 0; i < real(array_length(list)); ++i) {
    out.push_back(engine::string(list.at(i)["id"]));
  }
  return out;
}

TEST_F(AlienRosterSidebar, TheTypeAboveHimIsMarkedAsHisTractorBeamTarget) {
  REORDERED_ROSTER = false;
  enter_ranch(3, false);
  const Value ids = DUDE_IDS;
  for (double i = real(array_length(ids)) - 1; i >= 0; --i) dude_delete(ids.at(i));
  for (const char* type : {"viking", "viking", "alien", "spartan"}) dude_generate(Value(type));
  ROSTER_ORDER = array_of({"viking", "alien", "spartan"});
  zuvov_recalculate_stats();
  ranch_roster_repopulate_zuvov();
  game_frames(30);
  EXPECT_EQ(line_ids("viking"), std::vector<std::string>{"alien"});
  EXPECT_TRUE(line_ids("spartan").empty());
  const Value line = struct_get(DUDE_TYPE_BONUSES, "viking").at(0);
  EXPECT_EQ(line["text"], Value("Tractor Beam Target"));
  EXPECT_EQ(line["icon"], dude_type_get_icon("alien"));
  EXPECT_EQ(line["direction"], Value(-1));
  EXPECT_TRUE(tl_exists("ranch_dude_viking"));
  EXPECT_TRUE(tl_exists("dude_reordering_tutorial_frame"));  // the alien is positional
  ASSERT_TRUE(started_screen_save("skirmada_alien_roster", "alien_roster.png"));
  // A new order moves the line at the next recalculation.
  ROSTER_ORDER = array_of({"alien", "spartan", "viking"});
  zuvov_recalculate_stats();
  EXPECT_TRUE(line_ids("viking").empty());
  EXPECT_TRUE(line_ids("spartan").empty());
  ROSTER_ORDER = array_of({"viking", "spartan", "alien"});
  zuvov_recalculate_stats();
  EXPECT_EQ(line_ids("spartan"), std::vector<std::string>{"alien"});
}

}  // namespace

// Generating a dude (of a type that is not a summon) leaves the roster order refreshed: whatever
// came before it (dudes added and deleted, the order edited by hand, types with neighbour effects,
// summons, another game mode), refreshing the order again right after a generation changes nothing,
// and the order is the one that generation followed by a whole refresh gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "src/zuvov/dude_type.h"
#include "tests/zuvov/zuvov_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class DudeGenerateOrder : public skirmada::testing::ZuvovTest {
 protected:
  void SetUp() override {
    ZuvovTest::SetUp();
    for (const char* t : {"knight", "ninja", "medic", "time", "general", "finance"}) {
      if (dude_type_get(t).is_undefined()) dude_type(t);
    }
    dude_type("skel", struct_create({{"temporary", true}}));
  }
  static std::vector<std::string> order() {
    std::vector<std::string> out;
    for (const Value& t : array_items(ROSTER_ORDER)) out.push_back(engine::string(t));
    return out;
  }
};

TEST_F(DudeGenerateOrder, AGeneratedDudeLeavesTheOrderAsAWholeRefreshWould) {
  const char* types[] = {"basic", "knight", "ninja", "medic", "time", "general", "finance", "skel"};
  for (const char* mode : {"classic", "daily_challenge"}) {
    SCOPED_TRACE(mode);
    zuvov_clear();
    GAME_MODE = mode;
    random_set_seed(2024);
    int generated = 0, edited = 0;
    for (int step = 0; step < 600; ++step) {
      const double what = irandom(9);
      if (what <= 4) {
        const Value type = types[static_cast<int>(irandom(7))];
        if (dude_type_is_temporary(type)) {  // a summon never touches the order
          dude_generate(type);
          continue;
        }
        const Value before = variable_clone(ROSTER_ORDER);
        dude_generate(type);
        ++generated;
        const std::vector<std::string> after = order();
        roster_order_refresh();
        ASSERT_EQ(order(), after) << "step " << step << ", " << engine::string(type);
        // The same generation from the same order, followed by a whole refresh.
        dude_delete(DUDE_IDS.at(static_cast<int64_t>(array_length(DUDE_IDS)) - 1));
        ROSTER_ORDER = variable_clone(before);
        dude_generate(type);
        roster_order_refresh();
        ASSERT_EQ(order(), after) << "step " << step << ", " << engine::string(type);
      } else if (what == 5 && array_length(DUDE_IDS) > 0) {
        dude_delete(DUDE_IDS.at(static_cast<int64_t>(irandom(array_length(DUDE_IDS) - 1))));
      } else if (what == 6) {
        // A type without dudes, or a summon, put on the order by hand.
        const Value type = irandom(1) == 0 ? Value("medic") : Value("skel");
        if (!array_contains(ROSTER_ORDER, type)) {
          array_insert(ROSTER_ORDER, irandom(array_length(ROSTER_ORDER)), type);
          ++edited;
        }
      } else if (what == 7 && array_length(ROSTER_ORDER) > 0) {
        // A type with dudes taken off the order.
        array_delete(ROSTER_ORDER, irandom(array_length(ROSTER_ORDER) - 1), 1);
        ++edited;
      } else if (what == 8 && array_length(ROSTER_ORDER) > 1) {
        const double a = irandom(array_length(ROSTER_ORDER) - 1);
        const double b = irandom(array_length(ROSTER_ORDER) - 1);
        const Value t = ROSTER_ORDER.at(static_cast<int64_t>(a));
        array_set(ROSTER_ORDER, a, ROSTER_ORDER.at(static_cast<int64_t>(b)));
        array_set(ROSTER_ORDER, b, t);
      }
    }
    EXPECT_GT(generated, 200);
    EXPECT_GT(edited, 50);
  }
}

}  // namespace

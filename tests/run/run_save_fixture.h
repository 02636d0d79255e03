#pragma once
// The run save from the real start-up: the game launched headless to its user transition, with
// the save area of the test, the generator seeded, and a few registered things a run can own
// that the content registries do not give yet (a trinket, a consumable).

#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/screens/act_transition.h"
#include "src/screens/mainmenu.h"
#include "src/startup/o_init.h"
#include "tests/run/save_fixture.h"
#include "tests/startup/fresh_launch.h"

namespace skirmada::testing {

class RunSaveTest : public SaveArea {
 protected:
  void launch() override {
    fresh_launch();
    EXPECT_TRUE(skirmada::testing::user_transition_entered());
    ECHO_ENABLED = false;
    engine::random_set_seed(7);
    NEW_RUN_MODAL_SPAWNS = 0;
    ACT_TRANSITIONS_SPAWNED = engine::array_create(0);
    for (const char* id : {"trinket_test", "trinket_other"}) {
      engine::struct_set(TRINKETS, id, engine::struct_create({{"id", id}}));
    }
    engine::struct_set(CONSUMABLES, "cons_test", engine::struct_create({{"id", "cons_test"}}));
  }
};

}  // namespace skirmada::testing

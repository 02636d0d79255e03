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
    const bool entered = launch_to_user_transition();
    EXPECT_TRUE(launch_from_user_transition(entered));
  }
  // The start-up up to the user-transition room (at most 10 frames), before the transition has
  // read any of the player's files. Whether the room was entered.
  static bool launch_to_user_transition() {
    fresh_launch();
    return engine::game_run_until(
        [] { return engine::room() == engine::room_get_index("rm_user_transition"); }, 10);
  }
  // The rest of the start-up from there (when the room was entered): the transition loads the
  // player's files and the room is left; then the test's own state. Whether the room was left.
  static bool launch_from_user_transition(bool entered = true) {
    const bool left = entered && user_transition_finishing();
    ECHO_ENABLED = false;
    engine::random_set_seed(7);
    NEW_RUN_MODAL_SPAWNS = 0;
    ACT_TRANSITIONS_SPAWNED = engine::array_create(0);
    for (const char* id : {"trinket_test", "trinket_other"}) {
      engine::struct_set(TRINKETS, id, engine::struct_create({{"id", id}}));
    }
    engine::struct_set(CONSUMABLES, "cons_test", engine::struct_create({{"id", "cons_test"}}));
    return left;
  }
};

}  // namespace skirmada::testing

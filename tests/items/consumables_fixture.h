#pragma once
// The consumable tests' start: the real start-up run to the user transition room with no relic
// and no consumable owned, and a frame that records the UI events the consumables send.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/startup/o_init.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_parse.h"
#include "tests/startup/fresh_launch.h"

namespace skirmada::testing {

inline void consumables_launch() {
  fresh_launch();
  ASSERT_TRUE(skirmada::testing::user_transition_entered());
  relics_clear();
  consumables_clear();
}

// Appends the name of each of the events to `events` when it is emitted.
inline void consumables_listen(std::vector<std::string>& events,
                               std::initializer_list<const char*> names) {
  tl_parse(engine::struct_create({{"id", engine::Value("consumable_listener")}}));
  for (const char* event : names) {
    tl_callback_register(
        "consumable_listener", event, event,
        engine::function_value([&events, event](const engine::Value&, engine::Args) {
          events.push_back(event);
          return engine::Value();
        }));
  }
}

}  // namespace skirmada::testing

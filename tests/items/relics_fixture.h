/*
 * Gives each relic test empty registries and a record of the UI events it causes. Set-up runs the
 * base fixture first, then clears the relic and run globals, restarts the UI frames and registers
 * callbacks on a frame made for listening. Tests add relics through the helper, act on them, and
 * read the recorded event names. Tear-down clears the globals again before the base fixture ends,
 * so nothing registered here reaches the next test.
 */
#pragma once
// The relic tests' world: the zuvov battlefield with an empty relic registry and run, a frame
// that records the UI events relics send, and a helper that registers a relic.

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_info.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/scavenger_offers.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_parse.h"
#include "tests/zuvov/zuvov_fixture.h"

namespace skirmada::testing {

class RelicsTest : public ZuvovTest {
 protected:
  void SetUp() override {
    ZuvovTest::SetUp();
    reset_relics();
    trellaneframes_unit_start();
    // The callbacks below are registered by this id, so the frame has to be created first.
    tl_parse(engine::struct_create({{"id", engine::Value("listener")}}));
    for (const char* event : {"relic_acquire", "consumable_purchased"}) {
      tl_callback_register(
          "listener", event, event,
          engine::function_value([this, event](const engine::Value&, engine::Args) {
            // The closure holds a pointer to the fixture, so it must not be called once the test
            // object is gone.
            ui_events.push_back(event);
            return engine::Value();
          }));
    }
  }
  void TearDown() override {
    reset_relics();
    trellaneframes_unit_start();
    ZuvovTest::TearDown();
  }
  // Assigns new containers instead of emptying the old ones, so a test must read these globals
  // afresh after a reset.
  static void reset_relics() {
    RELICS = engine::struct_create();
    RELIC_IDS = engine::array_create(0);
    RELIC_VARIABLES = engine::struct_create();
    RELICS_OWNED = engine::struct_create();
    RELIC_ACQUISITION_ORDER = engine::array_create(0);
    ITEM_ACQUISITION_ORDER = engine::array_create(0);
    SCAVENGER_OFFERS_ACCEPTED = engine::array_create(0);
  }
  // Registers a relic with the options.
  static engine::Value relic(const char* id, const engine::Value& options = engine::struct_create(),
                             const char* name = "Thing", const char* desc = "Does a thing.") {
    return engine::Value(engine::struct_new<RelicInfo>(engine::Value(id), engine::Value(name),
                                                       engine::Value(desc), options));
  }
  static std::vector<std::string> strings(const engine::Value& a) {
    std::vector<std::string> out;
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(a)); ++i) {
      out.push_back(engine::string(a.at(i)));
    }
    return out;
  }
  // Event names in order of arrival, repeats included. It needs no clearing, as the framework
  // builds a new fixture object for each test.
  std::vector<std::string> ui_events;
};

}  // namespace skirmada::testing

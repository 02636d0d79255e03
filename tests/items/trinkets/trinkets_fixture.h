#pragma once
// The trinket tests' world: the zuvov battlefield with an empty trinket registry, binding and
// item acquisition order, and a helper that registers a trinket.

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinket_info.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/run/item_acquisition_order.h"
#include "tests/zuvov/zuvov_fixture.h"

namespace skirmada::testing {

class TrinketsTest : public ZuvovTest {
 protected:
  void SetUp() override {
    ZuvovTest::SetUp();
    reset_trinkets();
  }
  void TearDown() override {
    reset_trinkets();
    ZuvovTest::TearDown();
  }
  static void reset_trinkets() {
    TRINKETS = engine::struct_create();
    TRINKET_IDS = engine::array_create(0);
    trinkets_clear();
    ITEM_ACQUISITION_ORDER = engine::array_create(0);
    ACHIEVEMENT_PROGRESS = engine::struct_create();
    // Binding the therapy trinket advances an achievement that must be defined.
    ACHIEVEMENT_INFO = engine::struct_create(
        {{"safe_space", engine::struct_create({{"id", "safe_space"}, {"goal", 10}})}});
  }
  // Registers a trinket with the options (an icon is added when they give none).
  static engine::Value trinket(const char* id,
                               const engine::Value& options = engine::struct_create(),
                               const char* name = "Thing", const char* desc = "Does a thing.") {
    if (!engine::struct_exists(options, "icon")) engine::struct_set(options, "icon", 1);
    return engine::Value(engine::struct_new<TrinketInfo>(engine::Value(id), engine::Value(name),
                                                         engine::Value(desc), options));
  }
  static std::vector<std::string> strings(const engine::Value& a) {
    std::vector<std::string> out;
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(a)); ++i) {
      out.push_back(engine::string(a.at(i)));
    }
    return out;
  }
};

}  // namespace skirmada::testing

#pragma once
// The fighter battlefield of the combat tests with empty buff registries and pools, the battle
// in its combat state, and helpers to build buff definitions and run buff frames.

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "src/combat/applied_buff.h"
#include "src/combat/buffs.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/global_buffs.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/depths.h"
#include "src/meta/collectibles.h"
#include "tests/combat/combat_fixture.h"

namespace skirmada::testing {

class BuffTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    buffs_clear();
    engine::ds_list_clear(BUFF_EXPIRATION_QUEUE);
    engine::ds_list_clear(APPLIED_BUFFS_POOL);
    engine::ds_list_clear(APPLIED_BUFFS_TO_POOL);
    ENTITIES_NEEDING_BUFF_VALUE_REFRESH = engine::struct_create();
    TEMP_HEALTH_PER_BATTLE = 0;
    init_depths();
    dude_type("buffed");
  }
  void TearDown() override {
    buffs_clear();
    engine::ds_list_clear(BUFF_EXPIRATION_QUEUE);
    engine::ds_list_clear(APPLIED_BUFFS_POOL);
    engine::ds_list_clear(APPLIED_BUFFS_TO_POOL);
    CombatTest::TearDown();
  }

  // A buff definition: the id, then the given keys.
  static engine::Value def(
      const std::string& id,
      std::initializer_list<std::pair<std::string_view, engine::Value>> keys = {}) {
    engine::Value d = engine::struct_create(keys);
    engine::struct_set(d, "id", engine::Value(id));
    return d;
  }
  // The fighter's record, and its applied buffs of the id.
  static EntityBuffs* record(const engine::Value& id) {
    return entity_buffs_of(entity_get_buffs(id));
  }
  static double count(const engine::Value& id, const std::string& buff_id) {
    const EntityBuffs* r = record(id);
    if (!r) return 0;
    return engine::array_length(engine::struct_get(r->buffs_lookup, buff_id));
  }
  static AppliedBuff& buff(const engine::Value& id, const std::string& buff_id, int64_t i = 0) {
    return *applied_buff_of(engine::struct_get(record(id)->buffs_lookup, buff_id).at(i));
  }
  // n buff frames of `seconds` each.
  static void frames(int n, double seconds = 1.0 / 60) {
    SLOMO_SECONDS = seconds;
    for (int i = 0; i < n; ++i) {
      global_buffs_process();
      buffs_process();
    }
  }
  static bool marked(const engine::Value& id) {
    return engine::struct_exists(ENTITIES_NEEDING_BUFF_VALUE_REFRESH, engine::string(id));
  }
};

}  // namespace skirmada::testing

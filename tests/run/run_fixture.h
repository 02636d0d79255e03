#pragma once
// The run registries as the start-up builds them (tiers, collectibles, statistics, game modes
// and the unlock row), over test dude types given as plain records with their flags, and short
// ways to give a type its gold star or discovery.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/io/debug.h"
#include "engine/world/game.h"
#include "src/core/log/tracelet.h"
#include "src/meta/collectibles.h"
#include "src/ranch/flyers.h"
#include "src/run/game_modes.h"
#include "src/run/rematch_mode.h"
#include "src/run/run_stats.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/registration_table.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude_type.h"

namespace skirmada::testing {

struct TestDudeType {
  const char* id;
  bool hidden = false, developer = false, temporary = false;
};

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::engine_reset();
    registration_table_run();
    tracelet_init();
    DEVELOPER_MODE = false;
    LOCTEXT->current_language = 0;
    set_dude_types({{"basic"},
                    {"knight"},
                    {"archer"},
                    {"mage"},
                    {"rogue"},
                    {"cleric"},
                    {"bard"},
                    {"ghost", true},
                    {"staff", false, true},
                    {"summon", false, false, true}});
    build();
  }
  void TearDown() override {
    DUDE_TYPES = engine::struct_create();
    DUDE_TYPE_IDS = engine::array_create(0);
    REMATCH_DUDE_TYPES = engine::array_create(0);
    FLYERS_POSTED = engine::array_create(0);
    RUN_STATS = engine::struct_create();
    GAME_MODE = "classic";
    TIER = 1;
    DEVELOPER_MODE = false;
    engine::engine_reset();
    engine::gc_collect();
  }
  // The registries in the start-up's order, from a new run's tier 1.
  static void build() {
    TIER = 1;
    TIER_INFO = engine::array_create(0);
    init_tiers();
    init_collectibles();
    init_run_stats();
    init_game_modes();
    init_unlocks();
    RUN_STATS = engine::struct_create();
  }
  static void set_dude_types(std::initializer_list<TestDudeType> types) {
    DUDE_TYPES = engine::struct_create();
    DUDE_TYPE_IDS = engine::array_create(0);
    for (const TestDudeType& t : types) {
      engine::struct_set(DUDE_TYPES, t.id,
                         engine::struct_create({{"id", t.id},
                                                {"hidden", t.hidden},
                                                {"developer", t.developer},
                                                {"temporary", t.temporary}}));
      engine::array_push(DUDE_TYPE_IDS, engine::Value(t.id));
    }
  }
  // The thing's record in the tier, made when missing.
  static engine::Value record(const std::string& id, double tier) {
    const engine::Value map = COLLECTIBLES_BY_TIER.at(static_cast<int64_t>(tier));
    if (!engine::struct_exists(map, id)) {
      engine::struct_set(map, id, engine::struct_create({{"id", id}, {"gold_star", false}}));
    }
    return engine::struct_get(map, id);
  }
  static void gold(const std::string& id, double tier) {
    engine::struct_set(record(id, tier), "gold_star", true);
  }
  static void discover(const std::string& id) { record(id, 1); }
  // Marks a state of the thing as first earned in this run, in the tier's change record.
  static void mark_new(const std::string& id, const char* state, double tier) {
    const engine::Value changes = COLLECTIBLE_CHANGES_BY_TIER.at(static_cast<int64_t>(tier));
    engine::struct_set(changes, id, engine::struct_create({{state, true}}));
  }
  static std::string str(const engine::Value& v) { return engine::string(v); }
  // The array's elements as texts joined by spaces.
  static std::string joined(const engine::Value& a) {
    std::string out;
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(a)); ++i) {
      out += (i ? " " : "") + engine::string(a.at(i));
    }
    return out;
  }
};

}  // namespace skirmada::testing

#pragma once
// The combat tests' battlefield with an empty roster in the standard game mode; dude types are
// made with the definition's members.

#include "src/battle/economy.h"
#include "src/run/game_modes.h"
#include "src/run/tiers.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "tests/combat/combat_fixture.h"

namespace skirmada::testing {

class ZuvovTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    GAME_MODE = "classic";
    init_economy();
    zuvov_clear();
  }
  void TearDown() override {
    zuvov_clear();
    CombatTest::TearDown();
  }
  // n roster dudes of the type (outside the ranch: they join the battle's active set).
  static void generate(const char* type, int n) {
    for (int i = 0; i < n; ++i) dude_generate(engine::Value(type));
  }
};

}  // namespace skirmada::testing

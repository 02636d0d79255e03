// The Nuclear Codes in a round 1 battle from the real start-up: the HUD panel shows the relic and
// two slots, the dude's attacks guess through the gameplay callback bus, the completed code drops
// the nuke, the battle runs at 3 % while it stands, and every pup alive at the drop is hit once
// by it. Pictures of the panel and of the blast are saved as PNG files for a look.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/nuclear_codes.h"
#include "src/combat/projectiles/o_nuke_controller.h"
#include "src/core/patterns/state_manager.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/meta/achievement_progress.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/battle/round_one_battle.h"
#include "tests/combat/offscreen_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

class NukeBattle : public skirmada::testing::OffscreenBattleTest {
 protected:
  bool save(const std::string& name) { return screen_.save("skirmada_nuke", name); }
};

TEST_F(NukeBattle, ACompletedCodeDropsTheNukeOnEveryPupOnce) {
  skirmada::testing::round_one_launch(11, [this] { screen_.drawing(true); });
  screen_.drawing(false);
  relic_acquire("r_nuclear_codes");
  NuclearCodeVariables& vars = *nuclear_codes_variables();
  vars.chance_to_be_correct = 0;
  room_goto(room_battle());
  game_frames(1);
  ASSERT_EQ(room(), room_battle());
  // The panel: the icon and one slot per number of a round 1 code.
  ASSERT_TRUE(tl_exists("nuclear_code"));
  EXPECT_EQ(array_length(tl_get_cells("nuclear_code")), 3);
  EXPECT_TRUE(tl_exists("nuclear_slot_1"));
  EXPECT_EQ(array_length(vars.generated_code), 2);

  // A first wrong guess, red in slot 0.
  ASSERT_TRUE(game_run_until([&] { return !vars.numbers_guessed.at(0).is_undefined(); }, 60 * 60));
  EXPECT_NE(vars.numbers_guessed.at(0), vars.generated_code.at(0));
  EXPECT_TRUE(save("nuclear_codes_panel.png"));

  std::map<double, int> nuke_hits;
  const Value counter = function_value([&](const Value&, Args a) {
    const Value r = arg(a, 0);
    if (r["relic_id"] == Value("r_nuclear_codes")) nuke_hits[r["target"].number()] += 1;
    return Value();
  });
  skirmada::testing::bus_listen("on_take_damage", counter);

  vars.chance_to_be_correct = 1;
  ASSERT_TRUE(
      game_run_until([] { return instance_number(o_nuke_controller_object()) > 0; }, 60 * 60));
  vars.chance_to_be_correct = 0;
  auto* nuke = instance_get<o_nuke_controller>(instance_find(o_nuke_controller_object(), 0));
  const Value nuke_id = nuke->id.value();
  EXPECT_TRUE(static_cast<bool>(vars.success));
  EXPECT_TRUE(achievement_is_complete("nuclear_codes"));
  std::map<double, int> dropped_on;
  for (double i = 0; i < ds_list_size(nuke->enemies_to_hit); ++i) {
    dropped_on[ds_list_find_value(nuke->enemies_to_hit, i).number()] = 0;
  }
  EXPECT_FALSE(dropped_on.empty());
  game_frames(1);
  EXPECT_DOUBLE_EQ(SPD.number(), 0.03);

  const auto* states = struct_cast<StateManager>(nuke->states);
  ASSERT_TRUE(game_run_until([&] { return states->state == Value(NUKE_STATE_BLAST); }, 60 * 5));
  game_frames(40);
  EXPECT_TRUE(save("nuke_blast.png"));
  ASSERT_TRUE(game_run_until([&] { return !instance_exists(nuke_id); }, 60 * 10));
  for (const auto& [target, n] : dropped_on) EXPECT_EQ(nuke_hits[target], 1) << target;
  EXPECT_EQ(nuke_hits.size(), dropped_on.size());
  game_frames(1);
  EXPECT_GT(SPD.number(), 0.03);
}

}  // namespace

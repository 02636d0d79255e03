// The bard in a small real battle from the real start-up, with the Guitar Pick, the Bass Drum,
// the Tuning Fork and the Overcharged Amp owned: his songs stack on the other dudes up to eight,
// the stacks carry the drum's evasion, the fork's bonus reaches dudes at full stacks, the Amp's
// bursts land on the enemies; the same seed gives the same battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/surface.h"
#include "engine/world/game.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/combat/buffs.h"
#include "src/combat/temporary_hp.h"
#include "src/zuvov/bard.h"
#include "src/zuvov/dude.h"
#include "tests/items/small_battle.h"
#include "tests/zuvov/child_process.h"

namespace skirmada::testing {
namespace {

using engine::undefined;
using engine::Value;

class BardBattle : public SmallBattle {
 protected:
  struct Outcome {
    double most_stacks = 0;
    int fork_buffs = 0;
    int amp_hits = 0;
    double amp_damage = 0;
    std::string trace;
  };
  static void with_bard() { dude_generate("bard"); }
  static o_combatant* the_bard() {
    for (o_combatant* f : dudes()) {
      if (f->type == Value("bard")) return f;
    }
    return nullptr;
  }
  // Runs the battle for the seconds, watching the songs and the Amp's bursts.
  static Outcome run(double seconds, double seed) {
    engine::random_set_seed(seed);
    Outcome out;
    Value list = engine::struct_get(GAMEPLAY_CALLBACKS, "on_enemy_take_damage");
    if (!list.is_array()) {
      list = engine::array_create(0);
      engine::struct_set(GAMEPLAY_CALLBACKS, "on_enemy_take_damage", list);
    }
    engine::array_push(list, engine::function_value([&out](const Value&, engine::Args args) {
                         const Value info = engine::arg(args, 0);
                         if (info["relic_id"] == Value("r_overcharged_amp")) {
                           ++out.amp_hits;
                           out.amp_damage += engine::real(info["amount"]);
                         }
                         return Value();
                       }));
    std::ostringstream trace;
    const int frames = static_cast<int>(seconds * 60);
    for (int frame = 0; frame < frames; ++frame) {
      engine::game_frames(1);
      if (frame % 30 != 0) continue;
      for (o_combatant* f : dudes()) {
        const double s = engine::real(entity_get_buff_stacks(f->combatant_id, "bard_song"));
        out.most_stacks = std::max(out.most_stacks, s);
        out.fork_buffs += entity_has_buff(f->combatant_id, "r_tuning_fork");
        trace << s << ' ';
      }
      trace << '\n';
    }
    out.trace = trace.str() + std::to_string(out.amp_hits);
    return out;
  }
};

TEST_F(BardBattle, HisSongsStackToEightAndTheAmpBurstsLand) {
  battle(3, 3, {"r_guitar_pick", "r_bass_drum", "r_tuning_fork", "r_overcharged_amp"}, with_bard);
  o_combatant* bard = the_bard();
  ASSERT_NE(bard, nullptr);
  EXPECT_EQ(engine::real(bard->get("bard_max_stacks")), 8);
  EXPECT_EQ(engine::real(bard->get("bard_song_num_zuvov")), 5);
  const Value fork = relic_get_variables("r_tuning_fork")["buff_struct"];
  EXPECT_EQ(fork["id"], Value("r_tuning_fork"));  // rebuilt at the round start
  const Outcome o = run(30, 3);
  EXPECT_GT(o.most_stacks, 4);  // beyond the plain cap: the Guitar Pick's
  EXPECT_LE(o.most_stacks, 8);
  EXPECT_GT(o.fork_buffs, 0);
  EXPECT_GT(o.amp_hits, 0);
  EXPECT_GT(o.amp_damage, 0);
  // The drum's evasion rides on each stack.
  EXPECT_DOUBLE_EQ(engine::real(bard->get("buff_struct")["stats"]["evasion"]), 0.02);
}

TEST_F(BardBattle, HisEvasionRelicsAndTheRequiemAnswerTheBattlesEvents) {
  battle(4, 3, {"r_metronome", "r_dancing_shoes", "r_requiem"}, [] {
    with_bard();
    tune("r_metronome", "chance", 1);
    tune("r_dancing_shoes", "chance", 1);
  });
  o_combatant* bard = the_bard();
  ASSERT_NE(bard, nullptr);
  const double counter = engine::real(bard->get("bard_attacks_counter"));
  std::vector<double> before;
  for (o_combatant* f : dudes()) {
    before.push_back(engine::real(entity_get_buff_stacks(f->combatant_id, "bard_song")));
  }
  // A hit he cannot help but evade.
  bard->evasion_realtime = 1;
  take_damage(bard->id.value(), enemies().front()->id.value(), 10, false, undefined, true);
  // The Metronome: a tenth of his maximum as temporary health.
  EXPECT_NEAR(combatant_get_temp_hp_value(bard->combatant_id), 0.1 * hpmax(*bard), 1e-6);
  // The Dancing Shoes: a whole song for the four other dudes, no count.
  int raised = 0;
  const std::vector<o_combatant*> now = dudes();
  for (size_t i = 0; i < now.size() && i < before.size(); ++i) {
    raised += engine::real(entity_get_buff_stacks(now[i]->combatant_id, "bard_song")) > before[i];
  }
  EXPECT_EQ(raised, 4);
  EXPECT_EQ(engine::real(bard->get("bard_attacks_counter")), counter);
  // The Requiem: a knock-out gives the toughness to every other living dude, the bard among
  // them, and flashes the relic's frame.
  bard->evasion_realtime = 0;
  o_combatant* victim = nullptr;
  for (o_combatant* f : dudes()) {
    if (f != bard) victim = f;
  }
  ASSERT_NE(victim, nullptr);
  // He is knocked out when he lands, frames after the hit.
  ASSERT_TRUE(knock_out(*victim, [&] { return entity_has_buff(bard->combatant_id, "r_requiem"); }));
  for (o_combatant* f : dudes()) {
    EXPECT_TRUE(entity_has_buff(f->combatant_id, "r_requiem")) << engine::string(f->type);
  }
  EXPECT_EQ(flashes("r_requiem"), 1);
}

TEST_F(BardBattle, TheShoesAndTheForkRaiseHisStatsAtEveryBattle) {
  const auto stat = [](const char* name) {
    return engine::real(the_bard()->combatant_struct["stats"][name]);
  };
  battle(2, 2, {}, with_bard);
  ASSERT_NE(the_bard(), nullptr);
  const double plain_hpmax = stat("hpmax"), plain_speed = stat("attack_speed");
  battle(2, 2, {"r_dancing_shoes", "r_tuning_fork"}, with_bard);
  ASSERT_NE(the_bard(), nullptr);
  EXPECT_NEAR(stat("hpmax"), plain_hpmax * 1.2, 1);
  EXPECT_NEAR(stat("attack_speed"), plain_speed * 1.3, 1e-6);
  // The fork's extra song seconds: 4 + 2.
  EXPECT_EQ(engine::real(the_bard()->get("buff_struct")["duration"]), 6);
}

TEST_F(BardBattle, EveryBattleStartFreesTheSongPictures) {
  double kept = -1;
  battle(2, 2, {}, [&kept] {
    kept = bard_get_surface(3);
    EXPECT_TRUE(engine::surface_exists(kept));
  });
  EXPECT_FALSE(engine::surface_exists(kept));
  // No bard fights here: nothing has been drawn again since.
  for (double i = 0; i < 10; ++i) EXPECT_EQ(BARD_SURFACES.at(i), Value(-1)) << i;
}

TEST_F(BardBattle, TheSameSeedGivesTheSameBattle) {
  battle(3, 3, {"r_guitar_pick", "r_overcharged_amp"}, with_bard);
  // Each run goes on from this same battle in a copy of this process.
  const auto once = [](double seed) {
    return text_from_child_process([seed] { return run(12, seed).trace; });
  };
  const std::string a = once(7);
  EXPECT_GT(a.size(), 100u);
  EXPECT_EQ(a, once(7));
  EXPECT_NE(a, once(8));
}

}  // namespace
}  // namespace skirmada::testing

#pragma once
// Battles under the read guard (tests/support/read_guard.h), from the real start-up, headless and
// seeded: a mixed roster against the given enemies, driven to its end so that what the fighters
// and their content do on the way (hits, wounds, heals, throws, knock-outs, deaths, summons,
// phases) is reached, then out of the battle room as the round-end screens leave it.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/o_enemy.h"
#include "src/battle/round_end_rewards.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "tests/startup/fresh_launch.h"

namespace skirmada::testing {

// The roster of a guarded battle: regular dudes and one of each combat role.
inline const std::vector<const char*>& guarded_roster() {
  static const std::vector<const char*> types = {"basic",  "basic", "knight", "wizard",
                                                 "ranger", "medic", "ninja",  "cyborg"};
  return types;
}

// Launches the game on a fixed date, seeds the generator, fills the roster and sets the round
// and tier. Ends in the user transition room. With a platform, every frame is drawn into it, so
// that what only drawing reads is read too.
inline void guarded_launch(double seed, double week = 1, double tier = 1,
                           const std::vector<const char*>& dudes = guarded_roster(),
                           engine::OffscreenPlatform* platform = nullptr) {
  using namespace engine;
  date_set_clock([] { return 1740830400.0; });
  fresh_launch();
  if (platform) game_set_platform(platform);
  ASSERT_TRUE(user_transition_entered());
  random_set_seed(seed);
  WEEK = week;
  TIER = tier;
  zuvov_clear();
  for (const char* type : dudes) dude_generate(type);
  ROUND_END_REWARDS = struct_create();
}

// Begins the matchup of the enemies (type id to count) and arena modifiers.
inline void guarded_begin(const engine::Value& enemies,
                          const engine::Value& modifiers = engine::array_create(0)) {
  using namespace engine;
  matchup_begin(
      struct_create({{"enemies", enemies}, {"arena_modifiers", modifiers}, {"payout", 0}}));
  game_frames(1);
  ASSERT_EQ(room(), room_battle());
}

// Runs the battle to its end: the dudes are made 25 times as sturdy as combat begins; from four
// seconds into the fight, every living enemy loses a share of its maximum hit points a frame to a
// dude's hit (a nine-hundredth unless blow_share says), and every few seconds the
// dudes are wounded by a fifth and healed by a tenth of theirs; a dude that falls below a third
// is brought back to half (a dude knocked out stays out). The hits and heals are dealt as the
// code of the fighter who deals them. `each` runs after every frame. Gives whether the battle
// ended within max_frames.
inline bool guarded_fight(
    int max_frames, const std::function<void(int)>& each = {},
    const std::function<double(const o_combatant&)>& blow_share = [](const o_combatant&) {
      return 1.0 / 900;
    }) {
  using namespace engine;
  const auto ended = [] { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); };
  bool sturdy = false;
  for (int frame = 1; frame <= max_frames && !ended(); ++frame) {
    game_frames(1);
    if (each) each(frame);
    if (GAMEPLAY_STATE != Value(1)) continue;
    if (!sturdy) {
      // The dudes outlast any round's enemies: the battle is about what the enemies do.
      sturdy = true;
      with<o_combatant>(o_dude_object(), [](o_combatant& d) {
        if (!d.record()) return;
        const Value stats = d.record()->stats;
        stats.set("hpmax", 25 * real(stats["hpmax"]));
        combatant_hp_set_percent(d.combatant_struct, 1);
      });
    }
    std::vector<o_combatant*> dudes, foes;
    with<o_combatant>(o_dude_object(), [&](o_combatant& d) {
      if (d.alive) dudes.push_back(&d);
    });
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
      if (e.alive) foes.push_back(&e);
    });
    if (dudes.empty()) continue;
    for (o_combatant* d : dudes) {
      if (d->record() && real(d->record()->hp_percent) < 1.0 / 3) {
        combatant_hp_set_percent(d->combatant_struct, 0.5);
      }
    }
    if (frame < 240) continue;
    for (size_t i = 0; i < foes.size(); ++i) {
      const Value foe = foes[i]->id.value();
      if (!instance_exists(foe) || !foes[i]->record()) continue;
      const double blow = real(foes[i]->record()->stats["hpmax"]) * blow_share(*foes[i]);
      const Value dude = dudes[i % dudes.size()]->id.value();
      // Dealt as the dude's own code deals a hit.
      with(dude, [&] { deal_damage(foe, dude, blow, undefined, undefined, undefined, false); });
    }
    if (frame % 180 == 0 && !foes.empty()) {
      for (o_combatant* d : dudes) {
        const Value foe = foes.front()->id.value();
        if (!instance_exists(d->id.value()) || !instance_exists(foe)) continue;
        const double wound = 0.2 * real(d->record()->stats["hpmax"]);
        with(foe, [&] {
          deal_damage(d->id.value(), foe, wound, undefined, undefined, undefined, false);
        });
      }
    }
    if (frame % 180 == 90) {
      const Value healer = dudes.front()->id.value();
      for (o_combatant* d : dudes) {
        if (!instance_exists(d->id.value()) || !instance_exists(healer)) continue;
        const double amount = 0.1 * real(d->record()->stats["hpmax"]);
        with(healer, [&] { heal(d->id.value(), healer, amount); });
      }
    }
  }
  return ended();
}

// Leaves the battle room for the user transition room, as the way out of a round does.
inline void guarded_leave() {
  using namespace engine;
  room_goto(room_user_transition());
  game_frames(2);
}

}  // namespace skirmada::testing

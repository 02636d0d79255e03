#pragma once
// A small battle from the real start-up for the knight, medic and ninja tests: the small relic
// battle (tough enemies that barely hurt) with dudes of the given types besides the regular one,
// and ways to reach a class's fighters, place them, call their bound hooks with a chosen step
// length, and read their buffs and temporary health.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/temporary_hp.h"
#include "src/core/time/ql_delta_time.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/battle/round_one_battle.h"
#include "tests/items/small_battle.h"

namespace skirmada::testing {

class WarriorBattle : public SmallBattle {
 protected:
  void TearDown() override {
    if (launched()) {
      SmallBattle::TearDown();
    } else {
      engine::engine_reset();  // nothing was launched in this process
    }
    launched() = false;
  }
  static bool& launched() {
    static bool on = false;
    return on;
  }
  // The regular dude and one dude of each type against `brutes` enemies, the relics owned.
  static void fight(std::initializer_list<const char*> types, int brutes,
                    std::initializer_list<const char*> relics = {}) {
    launched() = true;
    const std::vector<const char*> list(types);
    battle(1, brutes, relics, [list] {
      for (const char* t : list) dude_generate(t);
    });
  }
  // The n-th living fighter of the dude type.
  static o_combatant& of_type(const char* type, size_t n = 0) {
    std::vector<o_combatant*> found;
    engine::with<o_combatant>(o_dude_object(), [&](o_combatant& f) {
      if (f.type == engine::Value(type)) found.push_back(&f);
    });
    EXPECT_GT(found.size(), n) << type;
    return *found.at(n);
  }
  // Puts the fighter at (x, y), standing still.
  static void place(o_combatant& f, double x, double y) {
    f.x = x;
    f.y = y;
    f.stun_timer = 1e9;
  }
  // Calls a bound hook of a fighter, one argument or none, with a step of `seconds`.
  static void call(const engine::Value& hook, const engine::Value& arg = engine::undefined,
                   double seconds = 1.0 / 60) {
    const engine::Value kept = SLOMO_SECONDS;
    SLOMO_SECONDS = seconds;
    if (arg.is_undefined()) {
      hook(engine::Args());
    } else {
      const engine::Value args[] = {arg};
      hook(engine::Args(args));
    }
    SLOMO_SECONDS = kept;
  }
  static double var(const o_combatant& f, const char* name) {
    return engine::real(engine::variable_instance_get(f.id.value(), name));
  }
  static double stacks(const o_combatant& f, const char* buff) {
    return engine::real(entity_get_buff_stacks(f.combatant_id, buff));
  }
  static double temp_hp(const o_combatant& f) {
    return combatant_get_temp_hp_value(f.combatant_id);
  }
  static void own(const char* relic) { relic_acquire(relic); }
  // Leaves the battle as the round-end screens do and gives up the relics, for a next fight.
  static void leave() {
    engine::room_goto(room_user_transition());
    engine::game_frames(1);
    relics_clear();
  }
};

// A battle of round one from the real start-up, the seed deciding it: the roster's dudes and the
// relics owned, sampled once a second until the battle is decided or a minute has passed. The
// samples, then the battle's end state and frame count; the game leaves the battle room after.
inline std::string seeded_battle_trace(double seed, std::initializer_list<const char*> roster,
                                       std::initializer_list<const char*> relics,
                                       const std::function<std::string()>& sample) {
  round_one_launch(seed);
  for (const char* type : roster) dude_generate(type);
  for (const char* relic : relics) relic_acquire(relic);
  scoreboard_data_reset();
  engine::room_goto(room_battle());
  std::string trace;
  int frames = 0;
  for (;
       frames < 60 * 60 && GAMEPLAY_STATE != engine::Value(3) && GAMEPLAY_STATE != engine::Value(5);
       ++frames) {
    engine::game_frames(1);
    if (frames % 60 == 0) trace += sample();
  }
  trace += " state " + engine::string(GAMEPLAY_STATE) + " frames " + std::to_string(frames);
  engine::room_goto(room_user_transition());
  engine::game_frames(1);
  return trace;
}

}  // namespace skirmada::testing

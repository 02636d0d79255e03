// A burst is a method of the thing that bursts: a giblet's splat, a fireball's blast, the hippo's
// mud, the demon goat's ball and the unicorn's star each sound on their own emitter, whoever calls
// the burst (a fighter's code, or no instance at all). In a battle of the real start-up, where
// the sound library holds every burst's sound.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_giblet.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/hippo_mud.h"
#include "src/combat/projectiles/o_demongoat_fireball.h"
#include "src/combat/projectiles/o_fireball.h"
#include "src/combat/projectiles/o_unicorn_starburst.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

// The emitter of the newest clip of the sound ("no clip" when it has none).
Value newest_clip_emitter(const Value& sound) {
  const SonavelSound* s = _sonavel_sound_find(sound);
  if (!s || array_length(s->clips) == 0) return Value("no clip");
  const SonavelClip* c = sonavel_clip_cast(array_get(s->clips, array_length(s->clips) - 1));
  return c ? c->emitter : Value("no clip");
}

struct Burst {
  const char* name;
  // Makes the thing at (x, y), ready to burst; gives its id.
  std::function<Value(double x, double y, const Value& caster)> make;
  std::function<void(const Value& id)> burst;
  Value sound;
};

template <class T>
T& as(const Value& id) {
  T* t = instance_get<T>(id);
  EXPECT_NE(t, nullptr);
  return *t;
}

// A projectile of the object, not yet finished, cast by the caster for no damage.
template <class T>
Value projectile(const Value& object, double x, double y, const Value& caster) {
  const Value id = instance_create_depth(x, y, 0, object);
  T& p = as<T>(id);
  p.finished = false;
  p.caster_instance = caster;
  if constexpr (requires { p.damage; }) p.damage = 0;
  return id;
}

class BurstEmitter : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }
};

TEST_F(BurstEmitter, EachBurstSoundsOnItsOwnEmitterWhoeverCallsIt) {
  skirmada::testing::round_one_launch(4);
  zuvov_clear();
  dude_generate("basic");
  dude_generate("basic");
  room_goto(room_battle());
  ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));
  o_combatant* dude = nullptr;
  with<o_combatant>(o_dude_object(), [&](o_combatant& d) {
    if (!dude) dude = &d;
  });
  ASSERT_NE(dude, nullptr);
  const Value caster = dude->id.value();
  const Value fireball_sound =
      sound_fallback("sfx_combat_fireball_explode", "sfx_ui_combat_final_punch");
  const Burst bursts[] = {
      {"a giblet",
       [](double x, double y, const Value&) {
         eff_spawn_giblet(x, y, 1);
         Value found = noone;
         with<eff_giblet>(eff_giblet_object(), [&](eff_giblet& g) {
           if (g.x == x && g.y == y) found = g.id.value();
         });
         return found;
       },
       [](const Value& id) { as<eff_giblet>(id).explode(); }, Value("sfx_explode_small_flesh")},
      {"a fireball",
       [](double x, double y, const Value& c) {
         return projectile<o_fireball>(o_fireball_object(), x, y, c);
       },
       [](const Value& id) { as<o_fireball>(id).fireball_burst(); }, fireball_sound},
      {"the hippo's mud",
       [](double x, double y, const Value& c) {
         return projectile<o_hippo_mud>(o_hippo_mud_object(), x, y, c);
       },
       [](const Value& id) { as<o_hippo_mud>(id).mud_burst(); },
       sound_fallback("sfx_combat_hippo_mud_splat", "sfx_combat_fireball_explode")},
      {"the demon goat's ball",
       [](double x, double y, const Value& c) {
         return projectile<o_demongoat_fireball>(o_demongoat_fireball_object(), x, y, c);
       },
       [](const Value& id) { as<o_demongoat_fireball>(id).demongoat_fireball_burst(); },
       Value("sfx_combat_fireball_explode")},
      {"the unicorn's star",
       [](double x, double y, const Value& c) {
         return projectile<o_unicorn_starburst>(o_unicorn_starburst_object(), x, y, c);
       },
       [](const Value& id) { as<o_unicorn_starburst>(id).starburst_burst(); },
       sound_fallback("sfx_combat_unicorn_starburst_explode", "sfx_combat_fireball_explode")},
  };
  double spot = 0;
  for (const Burst& b : bursts) {
    SonavelSound* s = _sonavel_sound_find(b.sound);
    ASSERT_NE(s, nullptr) << b.name << ": " << string(b.sound);
    s->seconds_cooldown = 0;
    s->probability = 1;
    for (const bool from_a_fighter : {true, false}) {
      spot += 40;
      const Value id = b.make(600 + spot, 500, caster);
      ASSERT_TRUE(instance_exists(id)) << b.name;
      const Value own = variable_instance_get(id, "emitter");
      ASSERT_TRUE(own.is_numeric()) << b.name;
      if (from_a_fighter) {
        with(caster, [&] { b.burst(id); });
      } else {
        b.burst(id);
      }
      const Value played_on = newest_clip_emitter(b.sound);
      EXPECT_TRUE(played_on == own)
          << b.name << (from_a_fighter ? ", burst from a fighter's code" : ", burst by nobody")
          << ": on emitter " << string(played_on) << ", not its own " << string(own);
    }
  }
}

}  // namespace

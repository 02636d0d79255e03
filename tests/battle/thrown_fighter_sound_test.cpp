// A thrown fighter's whoosh plays on its own emitter, and the throw's listeners see it as the
// current instance, whoever throws it: an enemy's attack that knocks a dude out, a creature
// trait's hook, a consumable's strike and a projectile's blast. Each in a seeded battle from the
// real start-up; each throw is heard where the throw announces itself on the bus (which the battle
// builds as combat begins).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/traits.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_fireball.h"
#include "src/items/consumables/active_consumable.h"
#include "src/items/consumables/consumable_activate.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/battle/round_one_battle.h"
#include "tests/zuvov/bus_listen.h"

using namespace engine;
using namespace skirmada;

namespace {

// What the throws of one battle sounded like.
struct Throws {
  int heard = 0;        // throws announced on the bus
  int own_emitter = 0;  // whose whoosh's newest clip plays on the thrown fighter's emitter
  int as_current = 0;   // whose listeners ran with the thrown fighter as the current instance
  std::string first_miss;
};

// Every throw of a fighter of `type` (an enemy type, or "dude" for the dudes) that `by_thrower`
// tells is the thrower's of the case is heard.
std::shared_ptr<Throws> hear_throws(const std::string& type,
                                    std::function<bool(const o_combatant&)> by_thrower) {
  auto throws = std::make_shared<Throws>();
  const std::string event = "on_thrown_" + type;
  skirmada::testing::bus_hear(event.c_str(), [throws, by_thrower](const Value& id) {
    const o_combatant* f = combatant_instance(id);
    if (!f || !f->record() || !by_thrower(*f)) return;
    ++throws->heard;
    if (self_instance() == f) ++throws->as_current;
    const SonavelSound* s = _sonavel_sound_find(f->record()->get_thrown_sound);
    const Value clips = s ? s->clips : Value();
    const SonavelClip* newest = array_length(clips) > 0
                                    ? sonavel_clip_cast(array_get(clips, array_length(clips) - 1))
                                    : nullptr;
    if (newest && newest->emitter == f->emitter) {
      ++throws->own_emitter;
    } else if (throws->first_miss.empty()) {
      const Instance* self = self_instance();
      throws->first_miss = newest ? "a clip on emitter " + string(newest->emitter) + ", not " +
                                        string(f->emitter) + ", thrown as " +
                                        (self ? self->object().name() : std::string("nobody"))
                                  : "no clip";
    }
  });
  return throws;
}

// The thrown fighter slides at `factor` times its knock speed.
std::function<bool(const o_combatant&)> sliding_at(double factor) {
  return [factor](const o_combatant& f) {
    return std::abs(f.knock_speed - factor * f.get_knock_speed()) < 1e-6;
  };
}

// Every clip of the sound is one (the library lets a sound play again only after its cooldown,
// and some sounds play only now and then).
void always_audible(const Value& sound) {
  SonavelSound* s = _sonavel_sound_find(sound);
  ASSERT_NE(s, nullptr) << string(sound);
  s->seconds_cooldown = 0;
  s->probability = 1;
}

// A plain enemy type of the test, with the stats given and a thrown sound of the library.
Value enemy_type(const char* id, const Value& stats) {
  if (!animal_type_get(id).is_struct_value()) {
    struct_remove(STAT_TEMPLATES, id);
    struct_new<AnimalType>(Value(id), Value(id), stats);
  }
  const Value type = animal_type_get(id);
  type.set("get_thrown_sound", "sfx_animal_horse_thrown");
  return type;
}

class ThrownFighterSound : public ::testing::Test {
 protected:
  void TearDown() override {
    relics_clear();
    consumables_clear();
    active_consumable_clear();
    GAMEPLAY_CALLBACKS = struct_create();
    if (room_exists(room_user_transition())) {
      room_goto(room_user_transition());
      game_frames(1);
    }
    date_set_clock({});
    engine_reset();
  }

  // Launches round 1 with the dudes of `dude_types` against `enemies` records of `enemy`: a type
  // of the game, or one of the test's with these stats.
  static void launch(double seed, std::initializer_list<const char*> dude_types, const char* enemy,
                     int enemies, const Value& stats = Value()) {
    skirmada::testing::round_one_launch(seed);
    if (!stats.is_undefined()) enemy_type(enemy, stats);
    zuvov_clear();
    for (const char* t : dude_types) dude_generate(t);
    animals_clear();
    for (int i = 0; i < enemies; ++i) animal_generate(enemy);
    always_audible("sfx_dude_regular_thrown");
    always_audible("sfx_animal_horse_thrown");
    always_audible(animal_type_get("gorilla_silverback")["get_thrown_sound"]);
  }
  static void enter_combat() {
    room_goto(room_battle());
    game_frames(1);
    ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));
  }
  static bool over() { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); }

  static void expect_heard_on_their_own(const Throws& t, const char* thrower) {
    EXPECT_GT(t.heard, 0) << thrower;
    EXPECT_EQ(t.own_emitter, t.heard) << thrower << ": " << t.first_miss;
    EXPECT_EQ(t.as_current, t.heard) << thrower;
  }
};

TEST_F(ThrownFighterSound, AnEnemysAttackThatKnocksADudeOutThrowsItWithItsOwnWhoosh) {
  launch(3, {"basic", "basic", "basic"}, "whoosh_brute", 4,
         struct_create({{"hpmax", 50}, {"dps", 8}}));
  enter_combat();
  // A knock-out's throw: the dude's hit points are gone.
  const auto throws = hear_throws("dude", [](const o_combatant& d) { return d.record_hp() <= 0; });
  game_run_until(over, 60 * 120);
  EXPECT_EQ(GAMEPLAY_STATE, Value(5));  // every dude was knocked out
  expect_heard_on_their_own(*throws, "the brutes' attacks");
}

TEST_F(ThrownFighterSound, ASilverbacksBackhandThrowsTheDudeItHitsWithTheDudesWhoosh) {
  launch(5, {"basic", "basic"}, "gorilla_silverback", 2);
  // The backhand always strikes; its throws slide at twice the knock speed, an attack's at once.
  const Value trait = trait_get("trait_backhand");
  ASSERT_TRUE(trait.is_struct_value());
  trait["effects"]["variables"].set("chance", 1);
  enter_combat();
  const auto throws = hear_throws("dude", sliding_at(2));
  // The dudes are sturdy and kept on their feet, so no throw is a knock-out's.
  with<o_combatant>(o_dude_object(), [](o_combatant& d) { d.record()->stats.set("hpmax", 1e6); });
  game_run_until(
      [&] {
        with<o_combatant>(o_dude_object(), [](o_combatant& d) {
          if (d.record()) combatant_hp_set_percent(d.combatant_struct, 1);
        });
        return throws->heard >= 3 || over();
      },
      60 * 60);
  expect_heard_on_their_own(*throws, "the backhand");
}

TEST_F(ThrownFighterSound, TheMeteorThrowsTheEnemiesItStrikesWithTheirOwnWhoosh) {
  launch(7, {"basic"}, "whoosh_sturdy", 3, struct_create({{"hpmax", 10}, {"dps", 0.1}}));
  consumable_acquire("meteor");
  enter_combat();
  // The strike's throws slide at 1.15 times the knock speed, an attack's at once.
  const auto throws = hear_throws("whoosh_sturdy", sliding_at(1.15));
  _consumable_activate("meteor");
  double cx = 0, cy = 0, n = 0;
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
    cx += e.x;
    cy += e.y;
    ++n;
  });
  consumable_targeting_set_pos(cx / n, cy / n);
  consumable_get("meteor")["use_function"]();
  game_run_until([] { return array_length(CONSUMABLES_ACTIVE) == 0; }, 600);
  expect_heard_on_their_own(*throws, "the meteor");
}

TEST_F(ThrownFighterSound, AFireballsBlastThrowsTheEnemiesItFellsWithTheirOwnWhoosh) {
  launch(9, {"wizard", "wizard", "wizard"}, "whoosh_frail", 12,
         struct_create({{"hpmax", 0.3}, {"dps", 0.05}}));
  enter_combat();
  // A blast's throws: thrown from the fireball's own code, as it or by it.
  const auto throws = hear_throws("whoosh_frail", [](const o_combatant&) {
    const auto fireball = [](const Instance* i) { return i && i->is_object(o_fireball_object()); };
    return fireball(self_instance()) || fireball(other_instance());
  });
  game_run_until(over, 60 * 120);
  expect_heard_on_their_own(*throws, "the fireballs");
}

}  // namespace

// Slashing Rampage in a battle begun as a round's offer from the real start-up, headless: the
// peregrine falcon's and the cassowary's slashes sound the bird's hit sound on the slashed dude.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_rules.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/startup/o_init.h"
#include "tests/audio/sonavel_fixture.h"
#include "tests/battle/offer_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

class SlashingRampageBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    sonavel_test::stop_every_clip();
    date_set_clock({});
    engine_reset();
  }
};

// Per bird type: its slashes, those of them that found the hit sound off its cooldown (the sound
// library lets a sound play again only after its cooldown), and the clips of the hit sound that
// sounded on a dude's emitter.
struct Slashes {
  int hits = 0, playable = 0, sounded = 0;
};

TEST_F(SlashingRampageBattle, EachSlashSoundsTheBirdsHitSoundOnTheSlashedDude) {
  ASSERT_NO_FATAL_FAILURE(skirmada::testing::offer_battle_begin(
      5, 6, struct_create({{"peregrine_falcon", 1}, {"cassowary", 1}})));
  std::map<std::string, Slashes> seen;
  std::map<std::string, std::string> sound_of;
  for (const char* type : {"peregrine_falcon", "cassowary"}) {
    const Value sounds = animal_type_get(type)["hit_sounds"];
    ASSERT_EQ(array_length(sounds), 1) << type;
    const std::string sound = string(sounds.at(0));
    sound_of[type] = sound;
    ASSERT_NE(_sonavel_sound_find(sound), nullptr) << sound;
    skirmada::testing::on_trait_hits(type, "trait_slashing_rampage", [&seen, type, sound](auto&) {
      ++seen[type].hits;
      if (!_sonavel_sound_is_on_cooldown(Value(sound))) ++seen[type].playable;
    });
  }
  std::set<const SonavelClip*> counted;
  std::vector<Value> kept;  // no later clip takes a counted one's address
  const auto listen = [&] {
    std::set<double> dude_emitters;
    with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
      if (!d.emitter.is_undefined()) dude_emitters.insert(real(d.emitter));
    });
    for (const auto& [type, sound] : sound_of) {
      const Value clips = _sonavel_sound_find(sound)->clips;
      for (double k = 0; k < array_length(clips); ++k) {
        const SonavelClip* c = sonavel_clip_cast(array_get(clips, k));
        if (!c || c->emitter.is_undefined() || !counted.insert(c).second) continue;
        kept.push_back(array_get(clips, k));
        if (dude_emitters.count(real(c->emitter)) > 0) ++seen[type].sounded;
      }
    }
  };
  // The birds are wounded to half their hit points once the combat runs; the dudes are kept on
  // their feet so that every rampage runs its five dashes.
  bool wounded = false;
  for (int f = 0; f < 60 * 60 && GAMEPLAY_STATE < Value(2) &&
                  !(seen["peregrine_falcon"].hits >= 5 && seen["cassowary"].hits >= 5);
       ++f) {
    game_frames(1);
    listen();
    with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
      if (!d.knocked_out) combatant_hp_set_percent(d.combatant_struct, 1);
    });
    if (!wounded && MATCH_TIMER_SLOMO > Value(1)) {
      with<o_combatant>(o_enemy_object(),
                        [&](o_combatant& e) { combatant_hp_set_percent(e.combatant_struct, 0.5); });
      wounded = true;
    }
  }
  for (const char* type : {"peregrine_falcon", "cassowary"}) {
    EXPECT_EQ(seen[type].hits, 5) << type;
    EXPECT_GE(seen[type].playable, 2) << type;
    EXPECT_EQ(seen[type].sounded, seen[type].playable) << type << " " << sound_of[type];
  }
  room_goto(room_user_transition());
  game_frames(1);
}

}  // namespace

// The game's sound in a real round 1 battle, headless from the real start-up: the fighters'
// sounds on their own emitters through the combat bus, the music from the ranch into the battle
// and back in the victory pause, the sound driver kept across the rooms, and the same seed giving
// the same sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/audio/music.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/effects/eff_giblet.h"
#include "src/combat/o_combatant.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "tests/audio/combat_bus_peaks.h"
#include "tests/audio/sonavel_fixture.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

// A change of the music track: the tracks, the room and battle state it happened in, and the
// track positions of the old and the new voice at the end of that frame.
struct TrackChange {
  std::string from, to, room;
  double state = -1, from_position = -1, to_position = -1;
};

struct Heard {
  // Every clip as it appeared: frame, sound, voice, pitch, gain and the fighter whose emitter.
  std::vector<std::string> clips;
  std::vector<std::string> music_ids;
  std::vector<TrackChange> changes;
  std::map<std::string, std::vector<std::string>> owners;  // by sound: the fighter of each clip
  int clips_on_other_emitters = 0;                         // on an emitter that is no fighter's
  std::vector<std::string> off_emitter_combat_sounds;  // combat sounds played without an emitter
  bool driver_kept = true;
  int emitters_freed_after = -1;  // frames after the battle room until no fighter's emitter is left
  double state = -1;
  int frames = 0;
  std::string hit_points;
  std::vector<std::string> enemies;  // the enemy records of the battle
};

std::string owner_of(const o_combatant& f) {
  return f.combatant_id.is_string() ? f.combatant_id.str() : std::to_string(real(f.id.value()));
}

// Watches the sound frame by frame: every new clip of every sound, every track change.
class Listener {
 public:
  explicit Listener(Heard& h) : heard_(h), driver_(SONAVEL_INSTANCE) {}

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      before();
      game_frames(1);
      after();
    }
  }
  void before() {
    music_id_ = MUSIC_ID;
    music_clip_ = MUSIC_CLIP;
  }
  bool a_fighters_emitter_left() const {
    return std::any_of(owners_.begin(), owners_.end(),
                       [](const auto& e) { return audio_emitter_exists(e.first); });
  }
  void after() {
    if (!instance_exists(driver_) || !SONAVEL_INSTANCE.same(driver_)) heard_.driver_kept = false;
    with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
      if (!f.emitter.is_undefined()) owners_[real(f.emitter)] = owner_of(f);
    });
    // A burst giblet's flesh sound plays on the giblet's own emitter.
    with<eff_giblet>(eff_giblet_object(), [&](eff_giblet& g) {
      if (g.emitter != Value(-1)) giblet_emitters_.insert(real(g.emitter));
    });
    if (MUSIC_ID != music_id_) {
      heard_.music_ids.push_back(string(MUSIC_ID));
      TrackChange c{string(music_id_), string(MUSIC_ID), room_get_name(room()),
                    GAMEPLAY_STATE.number()};
      if (const SonavelClip* old = sonavel_clip_cast(music_clip_)) {
        c.from_position = audio_sound_get_track_position(old->playing_sound_id);
      }
      if (const SonavelClip* now = sonavel_clip_cast(MUSIC_CLIP)) {
        c.to_position = audio_sound_get_track_position(now->playing_sound_id);
      }
      heard_.changes.push_back(c);
    }
    for (const std::string& id : struct_get_names_list(SONAVEL_SOUNDS)) {
      const Value clips = _sonavel_sound_find(id)->clips;
      for (double k = 0; k < array_length(clips); ++k) note(id, array_get(clips, k));
    }
  }

 private:
  void note(const std::string& sound, const Value& v) {
    const SonavelClip* c = sonavel_clip_cast(v);
    if (!c || !seen_.insert(c).second) return;
    kept_.push_back(v);  // no later clip takes a seen one's address
    std::string owner = "-";
    if (!c->emitter.is_undefined()) {
      const auto it = owners_.find(real(c->emitter));
      if (it != owners_.end()) {
        owner = it->second;
        heard_.owners[sound].push_back(owner);
      } else if (giblet_emitters_.count(real(c->emitter)) > 0) {
        owner = "giblet";
      } else {
        owner = "?";
        ++heard_.clips_on_other_emitters;
      }
    } else if (sound.rfind("sfx_combat", 0) == 0) {
      heard_.off_emitter_combat_sounds.push_back(sound);
    }
    heard_.clips.push_back(std::to_string(game_frame_count()) + ":" + sound + ":" +
                           audio_get_name(c->gms_sound_id) + ":" + string(c->starting_pitch) + ":" +
                           string(c->gain_modifier) + ":" + owner);
  }

  Heard& heard_;
  Value driver_, music_id_, music_clip_;
  std::map<double, std::string> owners_;  // emitter → the fighter that made it, last seen
  std::unordered_set<double> giblet_emitters_;
  std::unordered_set<const SonavelClip*> seen_;
  std::vector<Value> kept_;
};

class BattleSound : public ::testing::Test {
 protected:
  void TearDown() override {
    sonavel_test::stop_every_clip();
    date_set_clock({});
    engine_reset();
  }

  // The real start-up with a seed, two seconds in the ranch, a round 1 battle to its screen,
  // then back out to the ranch.
  static Heard play(double seed) {
    sonavel_test::stop_every_clip();  // a launch before this one lets its sounds go
    audio_reset();
    skirmada::testing::round_one_launch(seed);
    Heard heard;
    Listener listen(heard);
    room_goto(room_ranch());
    listen.frames(120);
    EXPECT_EQ(room(), room_ranch());
    // The ranch screen draws from the generator too (every frame without an id of its own
    // takes a random one): seeding again here keeps the battle decided by the seed alone.
    random_set_seed(seed);
    listen.before();
    heard.frames = skirmada::testing::round_one_fight([&] {
      listen.after();
      listen.before();
    });
    heard.state = GAMEPLAY_STATE.number();
    heard.hit_points = skirmada::testing::round_one_hit_points();
    heard.enemies = struct_get_names_list(ANIMALS);  // the battle room's end empties them
    room_goto(room_ranch());
    for (int i = 1; i <= 600 && heard.emitters_freed_after < 0; ++i) {
      listen.frames(1);
      if (!listen.a_fighters_emitter_left()) heard.emitters_freed_after = i;
    }
    EXPECT_EQ(room(), room_ranch());
    return heard;
  }
};

// Whether an emitter is a live fighter's.
bool a_fighters_emitter(const Value& emitter) {
  bool found = false;
  with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
    found = f.emitter.same(emitter);
    return !found;
  });
  return found;
}

TEST_F(BattleSound, FightersOnTheirOwnEmittersAndTheMusicFromRanchToBattleAndBack) {
  const Heard h = play(33);
  ASSERT_EQ(h.state, 3);  // this seed's dude wins
  EXPECT_TRUE(h.driver_kept);
  // The emitters of the fighters still there at the room's end go 8 seconds after it.
  EXPECT_NEAR(h.emitters_freed_after, 480, 2);
  // The start-up found the game's sounds and set them up.
  for (const char* id : {"sfx_combat_punch", "sfx_combat_explode_large", "mus_gameplay_1_ranch",
                         "mus_gameplay_1_battle", "sfx_menuclick"}) {
    EXPECT_NE(_sonavel_sound_find(id), nullptr) << id;
  }

  // Every fighter sound plays on an emitter a fighter made; the dude's punches on the dude's
  // own, each enemy's end on its own.
  EXPECT_EQ(h.clips_on_other_emitters, 0);
  EXPECT_TRUE(h.off_emitter_combat_sounds.empty());
  const std::string dude = string(array_get(DUDE_IDS, 0));
  const std::vector<std::string>& punches = h.owners.at("sfx_combat_punch");
  EXPECT_GE(punches.size(), 5u);
  EXPECT_EQ(std::count(punches.begin(), punches.end(), dude), std::ssize(punches));
  std::vector<std::string> ends = h.owners.at("sfx_combat_explode_large"), enemies = h.enemies;
  std::sort(ends.begin(), ends.end());
  std::sort(enemies.begin(), enemies.end());
  EXPECT_EQ(ends, enemies);

  // The ranch track, then the battle track at the ranch track's position, then the ranch track
  // again at the battle track's position in the victory pause; the ranch keeps it.
  ASSERT_EQ(h.changes.size(), 3u);
  const TrackChange &ranch = h.changes[0], &battle = h.changes[1], &pause = h.changes[2];
  EXPECT_EQ(ranch.to, "mus_gameplay_1_ranch");
  EXPECT_EQ(ranch.room, "rm_ranch");
  EXPECT_EQ(battle.to, "mus_gameplay_1_battle");
  EXPECT_EQ(battle.room, "rm_battle");
  EXPECT_EQ(battle.state, 0);
  EXPECT_NEAR(battle.from_position, 2, 0.05);  // two seconds in the ranch
  EXPECT_NEAR(battle.to_position, battle.from_position, 1e-9);
  EXPECT_EQ(pause.to, "mus_gameplay_1_ranch");
  EXPECT_EQ(pause.room, "rm_battle");
  EXPECT_EQ(pause.state, 2);
  EXPECT_GT(pause.from_position, battle.to_position);
  EXPECT_NEAR(pause.to_position, pause.from_position, 1e-9);
}

TEST_F(BattleSound, TheSameSeedGivesTheSameBattleClipsAndTracks) {
  const Heard a = play(42), b = play(42), c = play(43);
  EXPECT_GT(a.clips.size(), 20u);
  EXPECT_EQ(b.state, a.state);
  EXPECT_EQ(b.frames, a.frames);
  EXPECT_EQ(b.hit_points, a.hit_points);
  EXPECT_EQ(b.clips, a.clips);
  EXPECT_EQ(b.music_ids, a.music_ids);
  EXPECT_NE(c.clips, a.clips);
}

TEST_F(BattleSound, SilencingTheCombatBusSilencesTheFighters) {
  sonavel_test::stop_every_clip();
  audio_reset();
  skirmada::testing::round_one_launch(42);
  room_goto(room_battle());
  // Until a fighter's sound is sounding on the fighter's emitter.
  const bool sounding = game_run_until(
      [] {
        for (const std::string& id : struct_get_names_list(SONAVEL_SOUNDS)) {
          const Value clips = _sonavel_sound_find(id)->clips;
          for (double k = 0; k < array_length(clips); ++k) {
            const SonavelClip* c = sonavel_clip_cast(array_get(clips, k));
            if (c && a_fighters_emitter(c->emitter) && audio_is_playing(c->playing_sound_id)) {
              return true;
            }
          }
        }
        return false;
      },
      60 * 60);
  ASSERT_TRUE(sounding);
  // Only the fighters' voices left: the music and every sound without a fighter paused.
  for (const std::string& id : struct_get_names_list(SONAVEL_SOUNDS)) {
    const Value clips = _sonavel_sound_find(id)->clips;
    for (double k = 0; k < array_length(clips); ++k) {
      const SonavelClip* c = sonavel_clip_cast(array_get(clips, k));
      if (c && !a_fighters_emitter(c->emitter)) audio_pause_sound(c->playing_sound_id);
    }
  }
  const sonavel_test::CombatBusPeaks peaks = sonavel_test::combat_bus_peaks();
  EXPECT_GT(peaks.on, 0);
  EXPECT_EQ(peaks.off, 0);
  EXPECT_GT(peaks.on_again, 0);
}

}  // namespace

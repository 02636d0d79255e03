#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/assets/assets.h"
#include "src/audio/music.h"
#include "src/audio/skd_audio.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/o_sonavel.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/audio/sonavel/sonavel_init.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/battle/gameplay_globals.h"
#include "src/core/instances/asset_lookup.h"
#include "src/core/time/ql_delta_time.h"
#include "src/run/acts.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/audio/combat_bus_peaks.h"
#include "tests/audio/sonavel_fixture.h"
#include "tests/support/fresh_process.h"

using namespace engine;
using namespace skirmada;

namespace {

// The per-frame work that the game's persistent objects do for the sound: the frame time base in
// the begin step, the UI clock once a frame, the music in the end step.
class o_session_controller : public Instance {
 public:
  void on_begin_step() override {
    update_delta();
    TRELLANEFRAMES->seconds_delta = std::min(delta_time() / 1e6, 0.1);
  }
  void on_end_step() override { music_play(); }
};

// A fighter as far as its sound goes: its own emitter, moved with it, hit sounds now and then,
// and the emitter handed back after 8 seconds when it goes.
class o_session_fighter : public Instance {
 public:
  Value emitter;
  void on_create() override { emitter = combat_emitter_create(); }
  void on_step() override {
    audio_emitter_position(emitter, x, y, 0);
    if (irandom(20) == 0) combatant_sound_play("sfx_combat_punch", 1);
  }
  void on_clean_up() override { sonavel_emitter_cleanup(emitter, 8); }
};

struct Session {
  std::vector<std::string> music_ids;  // every track the selector started, in order
  std::vector<std::string> clips;      // every punch clip: variant, pitch, status
  double freed_after_frames = -1;      // frames after the fighters went until the emitters went
  bool driver_survived = false;
  bool punches_on_emitters = true;
};

Value room(const char* name) { return room_get_index(name); }

void register_objects() {
  static const bool registered = [] {
    o_sonavel_register();
    object_register<o_session_controller>("o_session_controller", {.persistent = true});
    object_register<o_session_fighter>("o_session_fighter",
                                       {.vars = {ENGINE_VAR(o_session_fighter, emitter)}});
    return true;
  }();
  (void)registered;
}

Session play_session(double seed) {
  Session s;
  sonavel_test::stop_every_clip();  // the clips of a session before let their sounds go
  engine_reset();
  audio_reset();
  register_objects();
  assets_register_all();  // the rooms, which engine_reset forgets
  random_set_seed(seed);
  asset_lookup_init();
  trellaneframes_unit_start();
  sonavel_init();
  init_skd_audio();
  init_skd_music_synced_tracks();
  init_acts();
  WEEK = 1;
  GAMEPLAY_STATE = 0;
  MUSIC_ID = "";
  MUSIC_CLIP = -1;
  instance_create_depth(0, 0, 0, object_of<o_session_controller>());
  const Value driver = SONAVEL_INSTANCE;

  std::vector<Value> seen;  // kept, so that no later clip takes a seen one's place
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const Value before = MUSIC_ID;
      game_frame();
      if (MUSIC_ID != before) s.music_ids.push_back(string(MUSIC_ID));
      const Value clips = _sonavel_sound_find("sfx_combat_punch")->clips;
      for (double k = 0; k < array_length(clips); ++k) {
        const Value v = array_get(clips, k);
        if (std::any_of(seen.begin(), seen.end(), [&](const Value& o) { return o.same(v); })) {
          continue;
        }
        seen.push_back(v);
        const SonavelClip* c = sonavel_clip_cast(v);
        const Value emitter_of_clip = c->emitter;
        bool on_a_fighter = false;
        with<o_session_fighter>(object_of<o_session_fighter>(), [&](o_session_fighter& f) {
          if (f.emitter.same(emitter_of_clip)) on_a_fighter = true;
        });
        if (!on_a_fighter) s.punches_on_emitters = false;
        s.clips.push_back(std::to_string(game_frame_count()) + ":" +
                          audio_get_name(c->gms_sound_id) + ":" + string(c->starting_pitch) + ":" +
                          string(c->gain_modifier));
      }
    }
  };
  room_goto(room("rm_ranch"));
  frames(120);
  room_goto(room("rm_battle"));
  frames(2);
  std::vector<Value> fighters;
  for (int i = 0; i < 20; ++i) {
    fighters.push_back(
        instance_create_depth(200 + 100 * i, 600, 0, object_of<o_session_fighter>()));
  }
  GAMEPLAY_STATE = 1;
  frames(300);
  GAMEPLAY_STATE = 2;  // the victory pause
  frames(30);
  const double emitter = real(instance_get<o_session_fighter>(fighters[0])->emitter);
  for (const Value& f : fighters) instance_destroy(f);
  for (int i = 1; i <= 600 && s.freed_after_frames < 0; ++i) {
    frames(1);
    if (!audio_emitter_exists(emitter)) s.freed_after_frames = i;
  }
  room_goto(room("rm_ranch"));
  frames(5);
  s.driver_survived = instance_exists(driver) && SONAVEL_INSTANCE.same(driver);
  return s;
}

class GameAudioSession : public ::testing::Test {
 protected:
  void TearDown() override { sonavel_test::end_test(); }
};

}  // namespace

TEST_F(GameAudioSession, RanchToBattleAndBackWithTheDriverThroughout) {
  IN_FRESH_PROCESS({
    const Session s = play_session(42);
    ASSERT_GE(s.music_ids.size(), 3u);
    EXPECT_EQ(s.music_ids[0], "mus_gameplay_1_ranch");
    EXPECT_EQ(s.music_ids[1], "mus_gameplay_1_battle");
    EXPECT_EQ(s.music_ids[2], "mus_gameplay_1_ranch");  // already in the victory pause
    EXPECT_EQ(s.music_ids.size(), 3u);
    // 8 seconds of the UI clock at 60 frames a second.
    EXPECT_NEAR(s.freed_after_frames, 480, 2);
    EXPECT_TRUE(s.driver_survived);
  });
}

TEST_F(GameAudioSession, TheSameSeedGivesTheSameSounds) {
  IN_FRESH_PROCESS({
    const Session a = play_session(42), b = play_session(42), c = play_session(43);
    EXPECT_GT(a.clips.size(), 50u);
    EXPECT_TRUE(a.punches_on_emitters);
    EXPECT_EQ(a.clips, b.clips);
    EXPECT_EQ(a.music_ids, b.music_ids);
    EXPECT_NE(a.clips, c.clips);
  });
}

TEST_F(GameAudioSession, FightersSoundThroughTheCombatBus) {
  IN_FRESH_PROCESS({
    register_objects();
    engine_reset();
    audio_reset();
    assets_register_all();
    asset_lookup_init();
    trellaneframes_unit_start();
    sonavel_init();
    init_skd_audio();
    game_frames(10);  // past the cooldown counted from the start of the game
    const Value f = instance_create_depth(0, 0, 0, object_of<o_session_fighter>());
    with(f, [&] { combatant_sound_play("sfx_combat_punch", 1); });
    const Value clips = _sonavel_sound_find("sfx_combat_punch")->clips;
    ASSERT_EQ(array_length(clips), 1);
    const SonavelClip& clip = *sonavel_clip_cast(array_get(clips, 0));
    ASSERT_TRUE(sonavel_clip_is_playing(array_get(clips, 0)));
    EXPECT_TRUE(clip.emitter.same(instance_get<o_session_fighter>(f)->emitter));
    const sonavel_test::CombatBusPeaks peaks = sonavel_test::combat_bus_peaks();
    EXPECT_GT(peaks.on, 0);
    EXPECT_EQ(peaks.off, 0);
    EXPECT_GT(peaks.on_again, 0);
    instance_destroy(f);
  });
}

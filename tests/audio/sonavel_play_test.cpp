#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/guard.h"
#include "engine/core/error.h"
#include "src/audio/sonavel/sonavel_babbler.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/audio/sonavel/sonavel_sound_control.h"
#include "tests/audio/sonavel_fixture.h"

using namespace engine;
using namespace skirmada;
using sonavel_test::make_thing;
using sonavel_test::SonavelTest;

namespace {

using SonavelPlay = SonavelTest;

Value voice_entry(const Value& host) { return struct_get(SONAVEL_VOICE_CLIPS, string(host)); }

}  // namespace

TEST_F(SonavelPlay, RequestResults) {
  // Unregistered: undefined, nothing queued; not a string: the assertion.
  EXPECT_TRUE(sonavel_play("sfx_never").is_undefined());
  EXPECT_EQ(queued(), 0);
  try {
    sonavel_play(array_of({1}));
    ADD_FAILURE();
  } catch (const EngineThrow& e) {
    EXPECT_EQ(string(e.value()), "Sonavel sound IDs must be strings. ");
  }
  // An engine sound asset is turned into its name.
  const Value by_asset = sonavel_play(audio_get_id_by_name("sfx_plain"));
  ASSERT_NE(clip(by_asset), nullptr);
  EXPECT_EQ(clip(by_asset)->sonavel_sound_id, Value("sfx_plain"));
  // Defaults: only an id behaves as every default.
  const SonavelClip& c = *clip(sonavel_play("sfx_other"));
  EXPECT_EQ(c.gain_modifier, Value(1));
  EXPECT_EQ(c.pitch_modifier, Value(1));
  EXPECT_EQ(c.seconds_to_wait, Value(0));
  EXPECT_EQ(c.track_start_position, Value(0));
  EXPECT_EQ(c.positional, Value(false));
  EXPECT_TRUE(c.emitter.is_undefined());
  EXPECT_EQ(c.status, Value(SonavelClipStatus::playing));
  EXPECT_EQ(queued(), 2);
  const SonavelClip& at = *clip(sonavel_play_at("sfx_hit", 100, 200));
  EXPECT_EQ(at.positional, Value(true));
  EXPECT_EQ(at.x, Value(100));
  EXPECT_EQ(at.y, Value(200));
}

TEST_F(SonavelPlay, CooldownAndDelay) {
  sonavel_play("sfx_plain");
  EXPECT_EQ(sonavel_play("sfx_plain"), Value(-1));  // on cooldown now
  const Value delayed = sonavel_play("sfx_plain", 1, 1, 0.5);
  ASSERT_NE(clip(delayed), nullptr);
  EXPECT_EQ(clip(delayed)->status, Value(SonavelClipStatus::queued));
  // A negative delay is not 0: no test and no start now, no waiting at the next Step.
  sound("sfx_other").seconds_cooldown = 0;
  const Value negative = sonavel_play("sfx_other", 1, 1, -1);
  EXPECT_EQ(clip(negative)->status, Value(SonavelClipStatus::queued));
  step();
  EXPECT_EQ(clip(negative)->status, Value(SonavelClipStatus::playing));
}

TEST_F(SonavelPlay, ProbabilityRollUsesOneDrawPerRequest) {
  sonavel_sound_set_probability("sfx_other", 0);
  sound("sfx_other").seconds_cooldown = 0;
  random_set_seed(11);
  EXPECT_EQ(sonavel_play("sfx_other"), Value(-1));
  const double after = random(1);
  random_set_seed(11);
  random(1);
  EXPECT_EQ(random(1), after);
  // Ignoring the roll plays it and draws nothing for it.
  random_set_seed(11);
  EXPECT_NE(clip(sonavel_play("sfx_other", 1, 1, 0, 0, undefined, undefined, true)), nullptr);
  // sfx_other has no gain variability, but the clip's gain factor still draws once.
  random_set_seed(11);
  random(1);
  EXPECT_EQ(random(1), after);
}

TEST_F(SonavelPlay, VoicesOfAHost) {
  const Value host = make_thing(30, 40);
  sound("sfx_other").seconds_cooldown = 0;
  const Value first = sonavel_play_voice("sfx_other", host);
  ASSERT_NE(clip(first), nullptr);
  EXPECT_EQ(clip(first)->x, Value(30));
  EXPECT_EQ(clip(first)->y, Value(40));
  EXPECT_TRUE(voice_entry(host).same(first));
  // The next honoured line cuts the first and becomes the entry.
  const Value second = sonavel_play_voice("sfx_other", host);
  EXPECT_EQ(clip(first)->status, Value(SonavelClipStatus::stopped));
  EXPECT_TRUE(voice_entry(host).same(second));
  // Stopping the old clip again keeps the newer voice as the entry.
  sonavel_clip_stop(first);
  EXPECT_TRUE(voice_entry(host).same(second));
  // A refused line leaves the current one sounding.
  sound("sfx_other").seconds_cooldown = 10;
  EXPECT_EQ(sonavel_play_voice("sfx_other", host), Value(-1));
  EXPECT_EQ(clip(second)->status, Value(SonavelClipStatus::playing));
  EXPECT_TRUE(voice_entry(host).same(second));
  // The entry goes when its clip stops.
  sonavel_clip_stop(second);
  EXPECT_FALSE(struct_exists(SONAVEL_VOICE_CLIPS, string(host)));
  // An unregistered id stops the current line and leaves undefined as the entry.
  const Value third = sonavel_play_voice("sfx_plain", host);
  EXPECT_TRUE(sonavel_play_voice("sfx_never", host).is_undefined());
  EXPECT_EQ(clip(third)->status, Value(SonavelClipStatus::stopped));
  EXPECT_TRUE(struct_exists(SONAVEL_VOICE_CLIPS, string(host)));
  // A destroyed host: -1, nothing changes.
  instance_destroy(host);
  const double before = struct_names_count(SONAVEL_VOICE_CLIPS);
  EXPECT_EQ(sonavel_play_voice("sfx_plain", host), Value(-1));
  EXPECT_EQ(struct_names_count(SONAVEL_VOICE_CLIPS), before);
}

TEST_F(SonavelPlay, EmitterHandBack) {
  const double now = audio_emitter_create();
  sonavel_emitter_cleanup(now);
  EXPECT_FALSE(audio_emitter_exists(now));
  const double later = audio_emitter_create();
  sonavel_emitter_cleanup(later, 5);
  EXPECT_TRUE(audio_emitter_exists(later));
  EXPECT_EQ(ds_list_size(driver().emitters_to_cleanup), 1);
  EXPECT_EQ(ds_list_find_value(driver().emitter_cleanup_timers, 0), Value(5));
  TRELLANEFRAMES->seconds_delta = 0.1;
  for (int i = 0; i < 49; ++i) driver().on_end_step();
  EXPECT_TRUE(audio_emitter_exists(later));
  driver().on_end_step();
  EXPECT_FALSE(audio_emitter_exists(later));
  EXPECT_EQ(ds_list_size(driver().emitter_cleanup_timers), 0);
  // Without a driver a delayed hand-back frees the emitter at once.
  instance_destroy(SONAVEL_INSTANCE);
  const double orphan = audio_emitter_create();
  sonavel_emitter_cleanup(orphan, 8);
  EXPECT_FALSE(audio_emitter_exists(orphan));
}

TEST_F(SonavelPlay, PositionalInfo) {
  sonavel_set_positional_info(0.5, 300);
  EXPECT_EQ(SONAVEL_AUDIO_FALLOFF_MODIFIER, Value(0.5));
  EXPECT_EQ(SONAVEL_AUDIO_POSITION_Z, Value(300));
  sonavel_set_positional_info();
  EXPECT_TRUE(SONAVEL_AUDIO_FALLOFF_MODIFIER.is_undefined());
  EXPECT_TRUE(SONAVEL_AUDIO_POSITION_Z.is_undefined());
}

TEST_F(SonavelPlay, SoundLevelControl) {
  sound("sfx_other").seconds_cooldown = 0;
  const double e = audio_emitter_create();
  const Value a = sonavel_play("sfx_other", 1, 1, 0, 0, undefined, undefined, undefined, e);
  const Value b = sonavel_play("sfx_other", 1, 1, 0, 0, undefined, undefined, undefined, e);
  const Value c = sonavel_play("sfx_other", 1, 1, 5);
  EXPECT_TRUE(sonavel_sound_is_playing("sfx_other"));
  EXPECT_EQ(array_length(sonavel_sound_get_clips("sfx_other")), 3);
  EXPECT_TRUE(sonavel_sound_get_clips("sfx_other").same(sound("sfx_other").clips));
  sonavel_sound_fade_out("sfx_other", 1);
  EXPECT_DOUBLE_EQ(real(clip(a)->fade_out_speed), 1);
  EXPECT_TRUE(sonavel_stop_sound("sfx_other").is_undefined());
  EXPECT_EQ(array_length(sonavel_sound_get_clips("sfx_other")), 0);
  for (const Value& v : {a, b, c}) EXPECT_EQ(clip(v)->status, Value(SonavelClipStatus::stopped));
  EXPECT_FALSE(sonavel_sound_is_playing("sfx_other"));
  EXPECT_EQ(sonavel_stop_sound("sfx_never"), Value(false));
  EXPECT_FALSE(sonavel_sound_is_playing("sfx_never"));
  EXPECT_EQ(array_length(sonavel_sound_get_clips("sfx_never")), 0);
  sonavel_sound_fade_out("sfx_never", 1);
  // A voice started without the library counts too.
  const double raw = audio_play_sound(audio_get_id_by_name("sfx_hit_2"), 0, false);
  EXPECT_TRUE(sonavel_sound_is_playing("sfx_hit"));
  audio_stop_sound(raw);
  // Fading with 0 stops every clip at once.
  const Value d = sonavel_play("sfx_other", 1, 1, 5);
  sonavel_sound_fade_out("sfx_other", 0);
  EXPECT_EQ(clip(d)->status, Value(SonavelClipStatus::stopped));
  sound("sfx_other").pitch_current = 1.7;
  sonavel_sound_reset_pitch_increment("sfx_other");
  EXPECT_EQ(sound("sfx_other").pitch_current, Value(1));
  sonavel_sound_reset_pitch_increment("sfx_never");
  EXPECT_EQ(sonavel_test::thrown([] { sonavel_sound_reset_pitch_increment(undefined); }),
            "fatal: Undefined sonavel sound.");
  audio_emitter_free(e);
}

TEST_F(SonavelPlay, DevelopersListeningTest) {
  _sonavel_test();
  // Two clicks (the second refused by the cooldown), three immediate positional types (the later
  // two refused), three delayed types, and fifty clicks of which the first, undelayed, is
  // refused by the cooldown too.
  EXPECT_EQ(queued(), 1 + 1 + 3 + 49);
  EXPECT_EQ(array_length(sound("sfx_menuclick").clips), 1 + 49);
  const SonavelClip& last = *clip(ds_list_find_value(driver().queued_clips, queued() - 1));
  EXPECT_NEAR(real(last.gain_modifier), 1 - 0.02 * 49, 1e-9);
  EXPECT_NEAR(real(last.pitch_modifier), 1 + 0.05 * 49, 1e-9);
  EXPECT_NEAR(real(last.seconds_to_wait), 0.15 * 49, 1e-9);
}

TEST_F(SonavelPlay, TheReadGuardReportsEveryIdTheLibraryDoesNotHold) {
  guard_enable(true);
  sonavel_play("sfx_plain");
  sonavel_play("");  // the callers' way of playing nothing
  sonavel_play("sfx_never");
  sonavel_play_at("sfx_never", 1, 2);
  sonavel_babbler_play(make_thing(0, 0), "sfx_nowhere");
  sonavel_babbler_play(make_thing(0, 0), "");
  const std::vector<GuardReport> reports = guard_reports();
  guard_enable(false);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].kind, GuardKind::unknown_sound);
  EXPECT_EQ(reports[0].detail, "sfx_never");
  EXPECT_EQ(reports[0].count, 2u);
  EXPECT_EQ(reports[1].subject, "sonavel_babbler_play");
  EXPECT_EQ(reports[1].detail, "sfx_nowhere");
}

/*
 * Takes single clips through their states (queued, playing, stopped) and checks what each step
 * leaves in the clip, in its sound's clip list and in the audio engine's voices. Some clips are
 * built directly, some are put in the queue with a long delay, and some are started at once
 * through the play functions. Most tests then call the clip's own _svclip_play or _svclip_update,
 * so that one transition can be seen alone; the positional test also runs the driver's step over
 * the queue. Sound settings and clip lists are shared by the clips of one test, so the order of
 * starts and stops inside a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/error.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/core/time/ql_delta_time.h"
#include "tests/audio/sonavel_fixture.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;
using sonavel_test::SonavelTest;

namespace {

// Runs f and returns the message of the EngineError it throws, or an empty text when it throws
// nothing. Other exception types are not caught here and would fail the test.
std::string fatal(const std::function<void()>& f) {
  try {
    f();
  } catch (const EngineError& e) {
    return e.message();
  }
  return "";
}

class SonavelClips : public SonavelTest {
 protected:
  // A clip made directly, not queued.
  static Value make(const char* id, const Value& gain = 1, const Value& position = undefined,
                    const Value& looping = undefined, const Value& emitter = undefined,
                    const Value& bus = undefined) {
    // The clip is not put in the driver's queue, so a driver step does not reach it, but it does
    // join its sound's clip list.
    return Value(make_ref<SonavelClip>(id, 0, gain, 1, position, 0, undefined, undefined, looping,
                                       emitter, bus));
  }
  // A queued clip that waits a long time.
  static Value waiting(const char* id, const Value& position = undefined) {
    return sonavel_queue_clip(id, position, undefined, undefined, 100);
  }
  static void listener_at(double x, double y) {
    driver().listener.set("x", x);
    driver().listener.set("y", y);
  }
  // Lets the clip's delay run out, as if its time had passed.
  static void delay_over(const Value& c) {
    // The timestamp is moved back instead of the clock forward. With a wait of 100 and a current
    // time of 5 it becomes -95.001, so 100.001 seconds seem to have passed, just over the wait.
    clip(c)->timestamp = sonavel_current_timestamp() - real(clip(c)->seconds_to_wait) - 0.001;
  }
};

}  // namespace

TEST_F(SonavelClips, ConstructionFromTheRequest) {
  // The variability is a share of the requested gain, not an amount added to it: 0.5 with 0.2
  // gives 0.5 x 0.8 = 0.4 up to 0.5 x 1.2 = 0.6. The draw is random, hence fifty clips.
  sound("sfx_plain").gain_variability = 0.2;
  for (int i = 0; i < 50; ++i) {
    const double g = real(clip(make("sfx_plain", 0.5))->gain_modifier);
    EXPECT_GE(g, 0.4);
    EXPECT_LT(g, 0.6);
  }
  // A sound without gain variability hands the requested gain on exactly.
  EXPECT_EQ(clip(make("sfx_other", 0.5))->gain_modifier, Value(0.5));
  struct Position {
    Value given;
    bool positional;
    double x, y;
  };
  // Only an array of exactly two numbers makes a clip positional. Three numbers, one number or
  // undefined give a clip at (0, 0) that is not positional, without an error.
  const Position positions[] = {{array_of({10, 20}), true, 10, 20},
                                {array_of({10, 20, 30}), false, 0, 0},
                                {array_of({5}), false, 0, 0},
                                {undefined, false, 0, 0}};
  for (const Position& p : positions) {
    const SonavelClip& c = *clip(make("sfx_other", 1, p.given));
    EXPECT_EQ(c.positional, Value(p.positional));
    EXPECT_EQ(c.x, Value(p.x));
    EXPECT_EQ(c.y, Value(p.y));
  }
  // A looping value given in the request wins over the sound's own; left undefined, the clip takes
  // the sound's, which is true for the ambience sound and false for the effect.
  EXPECT_EQ(clip(make("amb_wind", 1, undefined, false))->looping, Value(false));
  EXPECT_EQ(clip(make("amb_wind"))->looping, Value(true));
  EXPECT_EQ(clip(make("sfx_other"))->looping, Value(false));
  const SonavelClip& c = *clip(make("sfx_other"));
  EXPECT_EQ(c.status, Value(SonavelClipStatus::queued));
  EXPECT_EQ(c.playing_sound_id, Value(-1));
  EXPECT_EQ(c.gms_sound_id, Value(-1));
  EXPECT_EQ(c.starting_pitch, Value(1));
  EXPECT_TRUE(c.fade_out_speed.is_undefined());
  // Building a clip is enough to enter it in its sound's list: one from the gain check, four from
  // the position table, one from the looping check and c itself make 7.
  EXPECT_EQ(array_length(sound("sfx_other").clips), 7);
}

// Two kinds of wrong value are told apart: -1 and undefined stand for "no clip" and get a harmless
// answer, while a struct that is not a clip is a fatal error.
TEST_F(SonavelClips, OperationsOnValuesThatAreNoClip) {
  // Stopping no clip reports success, so a caller can stop a handle without testing it first.
  EXPECT_TRUE(sonavel_clip_stop(-1));
  EXPECT_TRUE(sonavel_clip_stop(undefined));
  EXPECT_FALSE(sonavel_clip_is_playing(-1));
  EXPECT_EQ(sonavel_clip_get_gain_mod(undefined), Value(0));
  EXPECT_EQ(sonavel_clip_fade_out(-1, 1), Value(false));
  EXPECT_FALSE(sonavel_clip_set_gain_mod(-1, 0.5));
  EXPECT_FALSE(sonavel_clip_set_pitch_mod(undefined, 0.5));
  const Value other = struct_create();
  const std::string msg = "Querying sonavel clip that doesn't exist.";
  EXPECT_EQ(fatal([&] { sonavel_clip_stop(other); }), msg);
  EXPECT_EQ(fatal([&] { sonavel_clip_is_playing(other); }), msg);
  EXPECT_EQ(fatal([&] { sonavel_clip_get_gain_mod(other); }), msg);
  EXPECT_EQ(fatal([&] { sonavel_clip_set_gain_mod(other, 1); }), msg);
  EXPECT_EQ(fatal([&] { sonavel_clip_set_pitch_mod(other, 1); }), msg);
  // The fade is the one operation here that lets a foreign struct pass without an error.
  EXPECT_EQ(fatal([&] { sonavel_clip_fade_out(other, 1); }), "");
}

TEST_F(SonavelClips, FadeAndModifiers) {
  const Value c = make("sfx_other", 0.8);
  sonavel_clip_fade_out(c, 2);
  // The speed is the gain modifier divided by the seconds: 0.8 / 2 = 0.4 per second.
  EXPECT_DOUBLE_EQ(real(clip(c)->fade_out_speed), 0.4);
  sonavel_clip_fade_out(c, 0.1);
  // A fade of 0.1 seconds would need a speed of 8, but the first fade stays in force.
  EXPECT_DOUBLE_EQ(real(clip(c)->fade_out_speed), 0.4);
  const Value d = make("sfx_other", 0.8);
  sonavel_clip_fade_out(d, -2);
  // The sign of the seconds is dropped, so -2 fades as 2 does.
  EXPECT_DOUBLE_EQ(real(clip(d)->fade_out_speed), 0.4);
  sonavel_clip_fade_out(d, 0);
  // Zero seconds stops the clip at once, even though a fade is already set, so no speed has to be
  // worked out from a division by zero.
  EXPECT_EQ(clip(d)->status, Value(SonavelClipStatus::stopped));
  // Set modifiers: equal values change nothing; others reach the sounding voice at once.
  const Value p = sonavel_play("sfx_plain", 0.5);
  ASSERT_TRUE(sonavel_clip_is_playing(p));
  EXPECT_FALSE(sonavel_clip_set_gain_mod(p, 0.5));
  EXPECT_TRUE(sonavel_clip_set_gain_mod(p, 0.25));
  // The setter writes to the voice itself, with no update in between. The voice's gain equals the
  // modifier because the sound and its group both stand at 1 here.
  EXPECT_DOUBLE_EQ(audio_sound_get_gain(clip(p)->playing_sound_id), 0.25);
  EXPECT_TRUE(sonavel_clip_set_pitch_mod(p, 1.5));
  // The pitch modifier multiplies the pitch the clip started with, so that pitch is read from the
  // clip rather than taken to be 1.
  EXPECT_NEAR(audio_sound_get_pitch(clip(p)->playing_sound_id), 1.5 * real(clip(p)->starting_pitch),
              1e-9);
  EXPECT_FALSE(sonavel_clip_set_pitch_mod(p, 1.5));
  EXPECT_EQ(sonavel_clip_get_gain_mod(p), Value(0.25));
}

TEST_F(SonavelClips, TemporaryEmittersAndGivenEmitters) {
  const Value bus = audio_bus_create();
  // A bus without an emitter makes the clip create an emitter of its own, which it must free when
  // it stops.
  const Value owned = make("sfx_other", 1, undefined, undefined, undefined, bus);
  ASSERT_EQ(clip(owned)->emitter_is_temporary, Value(true));
  const Value e = clip(owned)->emitter;
  EXPECT_TRUE(audio_emitter_exists(e));
  sonavel_clip_stop(owned);
  EXPECT_FALSE(audio_emitter_exists(e));
  EXPECT_TRUE(clip(owned)->emitter.is_undefined());
  // The flag stays set after the emitter is freed; only the undefined emitter tells that nothing
  // is left to free.
  EXPECT_EQ(clip(owned)->emitter_is_temporary, Value(true));
  const double mine = audio_emitter_create();
  // With an emitter given, the clip creates none even though a bus is passed too, and the emitter
  // stays the caller's to free.
  const Value given = make("sfx_other", 1, undefined, undefined, mine, bus);
  EXPECT_EQ(clip(given)->emitter_is_temporary, Value(false));
  sonavel_clip_stop(given);
  EXPECT_TRUE(audio_emitter_exists(mine));
  audio_emitter_free(mine);
}

TEST_F(SonavelClips, StopTakesTheClipOffItsSoundAndIsRepeatable) {
  const Value c = sonavel_play("sfx_plain");
  // The voice is kept aside because stopping the clip resets its playing_sound_id to -1.
  const Value voice = clip(c)->playing_sound_id;
  ASSERT_TRUE(audio_is_playing(voice));
  sonavel_clip_stop(c);
  EXPECT_FALSE(audio_is_playing(voice));
  EXPECT_EQ(clip(c)->playing_sound_id, Value(-1));
  EXPECT_EQ(clip(c)->status, Value(SonavelClipStatus::stopped));
  EXPECT_EQ(array_length(sound("sfx_plain").clips), 0);
  EXPECT_TRUE(sonavel_clip_stop(c));
  EXPECT_FALSE(sonavel_clip_is_playing(c));
  // Stopping a clip stops only its own voice.
  sonavel_sound_set_cooldown("sfx_plain", 0);
  const Value a = sonavel_play("sfx_plain");
  const double e = audio_emitter_create();
  // The emitter is needed: a plain second start would cut the voice of a, and the check below
  // could not tell which call had ended it.
  const Value b = sonavel_play("sfx_plain", 1, 1, 0, 0, undefined, undefined, undefined, e);
  sonavel_clip_stop(b);
  EXPECT_TRUE(sonavel_clip_is_playing(a));
  audio_emitter_free(e);
}

TEST_F(SonavelClips, PlaybackStartsAndCuts) {
  // Without a cooldown, starts that follow each other directly are not refused.
  sonavel_sound_set_cooldown("sfx_plain", 0);
  const Value first = sonavel_play("sfx_plain");
  const Value first_voice = clip(first)->playing_sound_id;
  // A start on an emitter leaves the earlier voice sounding.
  const double e = audio_emitter_create();
  const Value on = sonavel_play("sfx_plain", 1, 1, 0, 0, undefined, undefined, undefined, e);
  EXPECT_TRUE(audio_is_playing(first_voice));
  EXPECT_TRUE(sonavel_clip_is_playing(on));
  // A plain start cuts every voice of the asset.
  const Value second = sonavel_play("sfx_plain");
  EXPECT_FALSE(audio_is_playing(first_voice));
  EXPECT_FALSE(audio_is_playing(clip(on)->playing_sound_id));
  EXPECT_TRUE(sonavel_clip_is_playing(second));
  // The clips whose voices were cut end at their next update.
  clip(first)->_svclip_update();
  EXPECT_EQ(clip(first)->status, Value(SonavelClipStatus::stopped));
  // The start is recorded in the sound.
  EXPECT_NEAR(real(sound("sfx_plain").time_last_played), sonavel_current_timestamp(), 0.5);
  audio_emitter_free(e);
}

// A clip's log lines come from the clip's own code, whoever starts or stops it.
TEST_F(SonavelClips, DebugLogsNameTheClip) {
  sonavel_sound_set_cooldown("sfx_plain", 0);
  // This voice is there to be cut, so that the start of c has something to stop.
  const Value earlier = sonavel_play("sfx_plain");
  ASSERT_TRUE(sonavel_clip_is_playing(earlier));
  const Value c = waiting("sfx_plain");
  // The flag is set on c alone, so the lines expected below are the ones c writes.
  clip(c)->showing_debug_logs = true;
  skirmada::testing::DebugCapture capture;
  clip(c)->_svclip_play();
  sonavel_clip_stop(c);
  std::vector<std::string> lines;
  for (const std::string& line : capture.lines) {
    std::string caller, message;
    ASSERT_TRUE(skirmada::testing::split_echo_line(line, &caller, nullptr, &message)) << line;
    lines.push_back(caller + " " + message);
  }
  // The first line belongs to the start: a plain start stops the asset's voices before it plays,
  // and c logs that itself. The last line comes from stopping c.
  EXPECT_EQ(lines, (std::vector<std::string>{"Struct.SonavelClip Stopping sound: sfx_plain ",
                                             "Struct.SonavelClip Playing sound: sfx_plain ",
                                             "Struct.SonavelClip Stopping sound: sfx_plain "}));
}

TEST_F(SonavelClips, TrackStartPositions) {
  struct Case {
    double given, seconds;
  };
  // A start below 1 is a share of the track, and from 1 on it counts as seconds. The track lasts 4
  // seconds, so 0.5 gives 2 while 2.5 gives 2.5; the last case fixes the border, since 1 gives one
  // second and not the end of the track.
  for (const Case& c : {Case{0.5, 2}, Case{2.5, 2.5}, Case{0, 0}, Case{1, 1}}) {
    const Value cl = sonavel_play("mus_long", 1, 1, 0, c.given);
    ASSERT_TRUE(sonavel_clip_is_playing(cl));
    EXPECT_NEAR(audio_sound_get_track_position(clip(cl)->playing_sound_id), c.seconds, 1e-3)
        << c.given;
    sonavel_clip_stop(cl);
  }
}

TEST_F(SonavelClips, OnCooldownTheGateStaysClosed) {
  sound("sfx_plain").time_last_played = sonavel_current_timestamp();
  sound("sfx_plain").seconds_cooldown = 10;
  const Value c = waiting("sfx_plain");
  // A refused start only answers false: no asset is chosen and the clip stays queued. Ending such
  // a clip is left to _svclip_update, as UpdateTable shows.
  EXPECT_EQ(clip(c)->_svclip_play(), Value(false));
  EXPECT_EQ(clip(c)->gms_sound_id, Value(-1));
  EXPECT_EQ(clip(c)->status, Value(SonavelClipStatus::queued));
}

TEST_F(SonavelClips, PositionalCompetition) {
  listener_at(0, 0);
  sonavel_sound_set_cooldown("sfx_other", 0);
  // Both queued at once: only the nearer sounds, the other ends without a sound.
  const Value far = waiting("sfx_other", array_of({100, 0}));
  // The nearer clip is queued second, so its win comes from its distance (50 against 100) and not
  // from its place in the queue.
  const Value near = waiting("sfx_other", array_of({50, 0}));
  // Both delays must be over before the step, so that both clips are due in the same one.
  delay_over(far);
  delay_over(near);
  step();
  EXPECT_EQ(clip(near)->status, Value(SonavelClipStatus::playing));
  EXPECT_EQ(clip(far)->status, Value(SonavelClipStatus::stopped));
  EXPECT_EQ(clip(far)->playing_sound_id, Value(-1));
  EXPECT_EQ(array_length(sound("sfx_other").clips), 1);  // the loser is off the sound
  // A playing clip stays in the driver's queue, while the loser has left it within the same step.
  EXPECT_EQ(queued(), 1);
  sonavel_clip_stop(near);
  // Equal distances: the clip being started wins.
  const Value a = waiting("sfx_other", array_of({0, 70}));
  const Value b = waiting("sfx_other", array_of({70, 0}));
  // Called directly, the start does not wait for the delay. Both clips are 70 away, and b loses
  // although most of its own delay is still to run.
  clip(a)->_svclip_play();
  EXPECT_EQ(clip(a)->status, Value(SonavelClipStatus::playing));
  EXPECT_EQ(clip(b)->status, Value(SonavelClipStatus::stopped));
  sonavel_clip_stop(a);
  // A waiting clip without a position counts at (0, 0).
  listener_at(500, 0);
  const Value plain_wait = waiting("sfx_other");
  // The listener is at 500, so this clip is 100 away and the waiting one, counted at (0, 0), is
  // 500 away.
  const Value at = sonavel_play_at("sfx_other", 400, 0);
  EXPECT_EQ(clip(at)->status, Value(SonavelClipStatus::playing));
  EXPECT_EQ(clip(plain_wait)->status, Value(SonavelClipStatus::stopped));
  // Requested one after the other without delay, both sound.
  const Value one = sonavel_play_at("sfx_other", 100, 0);
  // This clip is nearer than the one before it (100 against 400), yet does not end it: only clips
  // still waiting compete, not those already playing.
  const Value two = sonavel_play_at("sfx_other", 600, 0);
  EXPECT_EQ(clip(one)->status, Value(SonavelClipStatus::playing));
  EXPECT_EQ(clip(two)->status, Value(SonavelClipStatus::playing));
  EXPECT_EQ(clip(two)->x, Value(600));
}

TEST_F(SonavelClips, UpdateTable) {
  sonavel_sound_set_cooldown("sfx_other", 0);
  SECONDS_SINCE_UPDATE = 1.0 / 60;
  // A fade of 0.8 over 2 seconds at 60 frames a second ends after about 120 updates; at 10
  // frames a second each update counts only 0.05 s, so it takes about 40.
  for (double frame : {1.0 / 60, 0.05}) {
    SECONDS_SINCE_UPDATE = frame;
    const Value c = sonavel_play("mus_long", 0.8, 1, 0, 0, undefined, true);
    // The second round passes the seconds as a negative number, so it covers the dropped sign as
    // well as the longer frame.
    sonavel_clip_fade_out(c, frame < 0.05 ? 2 : -2);
    int updates = 0;
    // The bound keeps a fade that never ends from hanging the test.
    while (clip(c)->status != Value(SonavelClipStatus::stopped) && updates < 1000) {
      clip(c)->_svclip_update();
      ++updates;
    }
    // The gain falls by 0.4 x frame an update: at 0.05 that is 0.02, and 0.8 / 0.02 = 40 updates.
    // The tolerance allows for rounding at the last step.
    EXPECT_NEAR(updates, 2 / frame, 1.5) << frame;
  }
  SECONDS_SINCE_UPDATE = 1.0 / 60;
  // A fade requested before the start ends the clip without a sound.
  const Value w = waiting("sfx_other");
  sonavel_clip_fade_out(w, 1);
  clip(w)->_svclip_update();
  // There is no voice to fade, so the first update stops the clip instead of counting the second
  // down.
  EXPECT_EQ(clip(w)->status, Value(SonavelClipStatus::stopped));
  EXPECT_EQ(clip(w)->gms_sound_id, Value(-1));
  // Still waiting: nothing; then it starts.
  const Value d = waiting("sfx_other");
  EXPECT_EQ(clip(d)->_svclip_update(), Value(false));
  EXPECT_EQ(clip(d)->status, Value(SonavelClipStatus::queued));
  delay_over(d);
  clip(d)->_svclip_update();
  EXPECT_EQ(clip(d)->status, Value(SonavelClipStatus::playing));
  // Its delay ends on cooldown: it ends without a sound, off its sound at once.
  sound("sfx_other").seconds_cooldown = 10;
  const Value late = waiting("sfx_other");
  // The clip before this one has just started the same sound, so the new cooldown of 10 seconds is
  // still running when this delay ends.
  delay_over(late);
  clip(late)->_svclip_update();
  EXPECT_EQ(clip(late)->status, Value(SonavelClipStatus::stopped));
  EXPECT_EQ(clip(late)->gms_sound_id, Value(-1));
  EXPECT_FALSE(array_contains(sound("sfx_other").clips, late));
  // A voice that has ended is noticed at the next update; a looping one goes on.
  const Value once = sonavel_play("sfx_plain");
  const Value loop = sonavel_play("amb_wind");
  // Moves the audio on by a second, which is past the end of sfx_plain. The clip does not learn of
  // it until its own update asks.
  audio_update(1.0);
  clip(once)->_svclip_update();
  clip(loop)->_svclip_update();
  EXPECT_EQ(clip(once)->status, Value(SonavelClipStatus::stopped));
  EXPECT_EQ(clip(loop)->status, Value(SonavelClipStatus::playing));
  // A group's gain reaches a sounding clip within one update.
  const double before = audio_sound_get_gain(clip(loop)->playing_sound_id);
  sonavel_group_set_gain_modifier("sonavel_master", 0.5);
  clip(loop)->_svclip_update();
  // Compared with the gain before, so the test does not depend on the base gain of the ambience
  // group, which lies below the master.
  EXPECT_NEAR(audio_sound_get_gain(clip(loop)->playing_sound_id), before * 0.5, 1e-9);
}

TEST_F(SonavelClips, AVoiceClipEndsWithItsHost) {
  const Value host = sonavel_test::make_thing(0, 0);
  // The half second of delay keeps the clip queued, so the host is gone before anything has
  // sounded.
  const Value c = sonavel_play_voice("sfx_other", host, 1, 1, 0.5);
  ASSERT_EQ(clip(c)->status, Value(SonavelClipStatus::queued));
  instance_destroy(host);
  clip(c)->_svclip_update();
  EXPECT_EQ(clip(c)->status, Value(SonavelClipStatus::stopped));
  EXPECT_EQ(clip(c)->gms_sound_id, Value(-1));
}

TEST_F(SonavelClips, EffectiveGain) {
  sonavel_group_set_gain_modifier("sonavel_sounds", 0.5);
  sonavel_sound_set_gain("sfx_plain", 0.6);
  const Value c = sonavel_play("sfx_plain", 0.5);
  // Clip 0.5 x sound 0.6 x group 0.5 = 0.15, the gain the voice must carry as well.
  EXPECT_DOUBLE_EQ(clip(c)->_svclip_get_gain(), 0.5 * 0.6 * 0.5);
  EXPECT_DOUBLE_EQ(audio_sound_get_gain(clip(c)->playing_sound_id), 0.15);
}

/*
 * Exercises the single driver object behind sonavel: what its Step does to queued clips and
 * babblers, and what its End Step does to emitters awaiting release and to the listener. Time is
 * moved by hand, by back-dating a clip's timestamp, advancing the audio engine or setting the
 * frame delta, so no test waits on the real clock. Calls made between Steps mostly record a wish,
 * such as a stopped clip or a destroyed instance, and the next Step acts on it. That is why many
 * checks come in pairs, before and after a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/graphics/display.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_babbler.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "tests/audio/sonavel_fixture.h"

using namespace engine;
using namespace skirmada;
using sonavel_test::make_thing;
using sonavel_test::SonavelTest;

namespace {

using SonavelDriver = SonavelTest;

}  // namespace

TEST_F(SonavelDriver, CreateSetsUpItsStateAndIsPersistent) {
  const o_sonavel& d = driver();
  EXPECT_TRUE(d.persistent);
  EXPECT_TRUE(ds_list_empty(d.queued_clips));
  EXPECT_TRUE(ds_list_empty(d.emitters_to_cleanup));
  EXPECT_EQ(d.listener["x"], Value(0));
  EXPECT_EQ(struct_names_count(d.babblers), 0);
  EXPECT_TRUE(is_method(d._update_babblers));
  EXPECT_TRUE(is_method(d.update_listener_position));
  EXPECT_EQ(variable_instance_get(SONAVEL_INSTANCE, "queued_clips"), d.queued_clips);
  // A second driver must throw. ADD_FAILURE is reached only if the creation returns, so a
  // tolerated twin cannot slip through the try block unnoticed.
  try {
    instance_create_depth(0, 0, 0, o_sonavel_object());
    ADD_FAILURE();
  } catch (const EngineError& e) {
    EXPECT_EQ(e.message(), "There can be only one Sonavel.");
  }
}

TEST_F(SonavelDriver, StepUpdatesNewestFirstAndDropsStoppedClips) {
  // Three clips of one sound whose delays end in the same Step: the newest starts, the older
  // two are refused by the cooldown it begins and leave the queue in that Step.
  sonavel_sound_set_cooldown("sfx_other", 0.5);
  Value clips[3];
  for (Value& c : clips) {
    c = sonavel_play("sfx_other", 1, 1, 0.2);
    // One second back is more than the 0.2 s delay, so all three clips are due in the very next
    // Step.
    clip(c)->timestamp = sonavel_current_timestamp() - 1;
  }
  step();
  EXPECT_EQ(clip(clips[2])->status, Value(SonavelClipStatus::playing));
  EXPECT_EQ(clip(clips[0])->status, Value(SonavelClipStatus::stopped));
  EXPECT_EQ(clip(clips[1])->status, Value(SonavelClipStatus::stopped));
  EXPECT_EQ(queued(), 1);
  // A clip that its own update stops is out of the queue after that Step.
  audio_update(2);
  // The voice has run out during the two seconds of audio, and the clip learns of it only when
  // this Step updates it.
  step();
  EXPECT_EQ(clip(clips[2])->status, Value(SonavelClipStatus::stopped));
  EXPECT_EQ(queued(), 0);
  // One stopped by game code between Steps is dropped in the next.
  const Value held = sonavel_play("sfx_plain");
  sonavel_clip_stop(held);
  // Stopping a clip marks it but leaves it in the queue; removal belongs to the Step, so the count
  // is still 1 here.
  EXPECT_EQ(queued(), 1);
  step();
  EXPECT_EQ(queued(), 0);
}

TEST_F(SonavelDriver, EmitterFreedOnTheThirdEndStep) {
  TRELLANEFRAMES->seconds_delta = 0.1;
  const double e = audio_emitter_create();
  // With 0.1 s per End Step, two steps make 0.2 s, short of 0.25, and the third makes 0.3 s and
  // frees the emitter.
  sonavel_emitter_cleanup(e, 0.25);
  driver().on_end_step();
  driver().on_end_step();
  EXPECT_TRUE(audio_emitter_exists(e));
  driver().on_end_step();
  EXPECT_FALSE(audio_emitter_exists(e));
  EXPECT_EQ(ds_list_size(driver().emitters_to_cleanup), 0);
}

TEST_F(SonavelDriver, ListenerFollowsTheViewCentre) {
  const double cam = camera_create_view(100, 200, 800, 600);
  view_set_camera(0, cam);
  SONAVEL_AUDIO_POSITION_Z = 500;
  driver().on_end_step();
  // The centre is the view's corner plus half its size: 100 + 800 / 2 = 500 across and 200 + 600 /
  // 2 = 500 down.
  EXPECT_EQ(driver().listener["x"], Value(500));
  EXPECT_EQ(driver().listener["y"], Value(500));
  // Through the bound method as well.
  camera_set_view_pos(cam, 0, 0);
  method_call(driver().update_listener_position, Args());
  EXPECT_EQ(driver().listener["x"], Value(400));
  camera_destroy(cam);
}

TEST_F(SonavelDriver, SurvivesRoomChanges) {
  const Value a = room_register("rm_sonavel_a", 100, 100, {});
  const Value b = room_register("rm_sonavel_b", 100, 100, {});
  room_goto(a);
  game_frames(2);
  const Value id = SONAVEL_INSTANCE;
  room_goto(b);
  game_frames(2);
  EXPECT_TRUE(instance_exists(id));
  EXPECT_EQ(sonavel_driver(), instance_get<o_sonavel>(id));
  const Value c = sonavel_play("sfx_plain", 1, 1, 0.01);
  // The delay is long over, so the clip starts in the next frame, provided the driver still gets
  // its Step in the second room.
  clip(c)->timestamp = -1000;
  game_frames(1);
  EXPECT_EQ(clip(c)->status, Value(SonavelClipStatus::playing));
}

TEST_F(SonavelDriver, BabblerGains) {
  struct Case {
    double fmin, fmax;
    std::vector<double> distances;
    double gain;
  };
  // The gain falls linearly from 1 at falloff_min to 0 at falloff_max: at 300 within 100 to 600 it
  // is 1 - 200 / 500 = 0.6. With several instances the nearest counts, so 250 gives 0.7. A
  // distance above 5000 is taken as 5000, hence the 6000 row.
  const Case cases[] = {
      {100, 600, {300}, 0.6},
      {100, 600, {50}, 1},
      {100, 600, {700}, 0},
      {100, 600, {400, 250}, 0.7},
      {100, 8000, {6000}, 1 - (5000.0 - 100) / 7900},
      {200, 200, {150}, 1},  // no range: full within falloff_min
      {200, 200, {250}, 0},
  };
  for (const Case& c : cases) {
    std::vector<Value> things;
    for (double d : c.distances) things.push_back(make_thing(d, 0));
    for (const Value& t : things) sonavel_babbler_play(t, "amb_wind", c.fmin, c.fmax);
    // A babbler starts at gain 0, so its gain can be read only after a pass has worked it out.
    step();
    const Value b = struct_get(driver().babblers, "amb_wind");
    ASSERT_TRUE(b.is_struct_value());
    EXPECT_NEAR(real(sonavel_clip_get_gain_mod(b["clip"])), c.gain, 1e-9)
        << c.fmin << " " << c.distances[0];
    // Each case needs a new babbler: one that is still running ignores the distances passed by
    // later plays.
    sonavel_babbler_stop("amb_wind");
    for (const Value& t : things) instance_destroy(t);
  }
}

TEST_F(SonavelDriver, BabblerLife) {
  const Value a = make_thing(10, 0), b = make_thing(20, 0);
  // An unregistered sound is reported by the return value -1, while a registered one that does not
  // loop throws.
  EXPECT_EQ(sonavel_babbler_play(a, "sfx_never"), Value(-1));
  try {
    sonavel_babbler_play(a, "sfx_plain");
    ADD_FAILURE();
  } catch (const EngineThrow& e) {
    EXPECT_EQ(string(e.value()), "Sound sfx_plain is not looping. ");
  }
  const Value clip_a = sonavel_babbler_play(a, "amb_wind");
  ASSERT_TRUE(sonavel_clip_is_playing(clip_a));
  EXPECT_EQ(sonavel_clip_get_gain_mod(clip_a), Value(0));  // starts silent
  // The same instance twice is listed once; other distances are ignored.
  EXPECT_TRUE(sonavel_babbler_play(a, "amb_wind", 1, 2).same(clip_a));
  EXPECT_TRUE(sonavel_babbler_play(b, "amb_wind").same(clip_a));
  const Value babbler = struct_get(driver().babblers, "amb_wind");
  // Three accepted plays, two of them from the same instance, leave two entries and one shared
  // clip.
  EXPECT_EQ(array_length(babbler["instances"]), 2);
  // The sound's own distances without arguments.
  EXPECT_EQ(babbler["falloff_min"], Value(400));
  EXPECT_EQ(babbler["falloff_max"], Value(1200));
  EXPECT_TRUE(sonavel_babbler_has_instances(babbler));
  // Removing one keeps it; the second stops it.
  sonavel_babbler_remove_instance("amb_wind", a);
  EXPECT_TRUE(struct_exists(driver().babblers, "amb_wind"));
  sonavel_babbler_remove_instance("amb_wind", b);
  EXPECT_FALSE(struct_exists(driver().babblers, "amb_wind"));
  EXPECT_FALSE(sonavel_clip_is_playing(clip_a));
  // Destroyed instances: the next pass stops it; the next play makes a new one.
  const Value again = sonavel_babbler_play(a, "amb_wind");
  EXPECT_FALSE(again.same(clip_a));
  instance_destroy(a);
  // Destroying the instance does not touch the babbler itself; this pass finds no instance left
  // and removes it.
  step();
  EXPECT_FALSE(struct_exists(driver().babblers, "amb_wind"));
  // A voice stopped from outside: removed at the next pass.
  const Value third = sonavel_babbler_play(b, "amb_wind");
  sonavel_clip_stop(third);
  step();
  EXPECT_FALSE(struct_exists(driver().babblers, "amb_wind"));
  // Stopping a babbler that is already gone still returns true.
  EXPECT_TRUE(sonavel_babbler_stop("amb_wind"));
  try {
    sonavel_babbler_has_instances(undefined);
    ADD_FAILURE();
  } catch (const EngineError& e) {
    EXPECT_EQ(e.message(), "No babbler.");
  }
  // Without a driver.
  instance_destroy(SONAVEL_INSTANCE);
  // Removing an instance is harmless without a driver, whereas play and stop below throw.
  sonavel_babbler_remove_instance("amb_wind", b);
  for (const auto& f : {std::function<void()>([&] { sonavel_babbler_play(b, "amb_wind"); }),
                        std::function<void()>([] { sonavel_babbler_stop("amb_wind"); })}) {
    try {
      f();
      ADD_FAILURE();
    } catch (const EngineError& e) {
      EXPECT_EQ(e.message(), "No sonavel.");
    }
  }
}

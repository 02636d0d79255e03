#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/audio/music.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_sound_control.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/o_gameplay.h"
#include "src/battle/the_vozezer.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/graphics/depths.h"
#include "src/graphics/layer_sprites.h"
#include "src/ranch/promoter.h"
#include "src/run/acts.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "tests/audio/game_audio_fixture.h"
#include "tests/support/fresh_process.h"

using namespace engine;
using namespace skirmada;
using sonavel_test::GameAudioTest;

namespace {

// Each test in a fresh run of the program: the rooms it enters place every game object that the
// process has registered, and an earlier test's launch registers them all.
class Music : public GameAudioTest {
 protected:
  static void SetUpTestSuite() {
    GameAudioTest::SetUpTestSuite();
    // The battle set-up recalculates the dudes over the dude fighters; the game's objects as the
    // registration table registers them (or has already).
    o_combatant_register();
    o_enemy_register();
    o_all_zuvov_register();
    o_gameplay_register();
  }
  void SetUp() override {
    GameAudioTest::SetUp();
    init_depths();  // the battle room places the battle object, which reads them
    layersprites_init();
    reset_state();
    TRELLANEFRAMES->seconds_delta = 0.1;
  }
  void TearDown() override {
    reset_state();
    GameAudioTest::TearDown();
  }
  static void reset_state() {
    sonavel_clip_stop(MUSIC_CLIP);
    MUSIC_ID = "";
    MUSIC_CLIP = -1;
    WEEK = 1;
    GAMEPLAY_STATE = 0;
    KILL_SHOT = false;
    PROMOTER_FIGHTING = false;
    VOZEZER_STATE = undefined;
    TIER = 1;
    TIER_INFO = array_create(0);
  }
  static void go(const char* room_name) {
    room_goto(room_get_index(room_name));
    game_frame();
  }
  static SonavelClip* music() { return sonavel_clip_cast(MUSIC_CLIP); }
  // In the battle room, fighting, the blow that ends the combat being dealt.
  static void kill_shot_in_combat() {
    go("rm_battle");
    GAMEPLAY_STATE = 1;
    music_play();
    KILL_SHOT = true;
    music_play();
  }
};

}  // namespace

TEST_F(Music, TrackByRoomRoundStateAndBoss) {
  IN_FRESH_PROCESS({
    struct Case {
      const char* room;
      double week;
      int state;
      Value vozezer;
      bool promoter;
      const char* track;
      bool looping;
    };
    const Case cases[] = {
        {"rm_mainmenu", 1, 0, undefined, false, "mus_gameplay_1_battle", true},
        {"rm_mainmenu", 25, 0, undefined, false, "mus_gameplay_fields_battle", true},
        {"rm_ranch", 1, 0, undefined, false, "mus_gameplay_1_ranch", true},
        {"rm_ranch", 21, 0, undefined, false, "mus_gameplay_fields_ranch", true},
        {"rm_ranch", 20, 0, undefined, false, "mus_preboss", true},
        {"rm_ranch", 100, 0, undefined, false, "mus_preboss_silver", true},
        {"rm_ranch", 105, 0, undefined, false, "mus_preboss_gold", true},
        {"rm_settings", 41, 0, undefined, false, "mus_gameplay_barrens_ranch", true},
        {"rm_battle", 5, 0, undefined, false, "mus_gameplay_1_battle", true},
        {"rm_battle", 61, 1, undefined, false, "mus_gameplay_berg_battle", true},
        {"rm_battle", 20, 1, undefined, false, "mus_bossfight", true},
        {"rm_battle", 101, 1, undefined, false, "mus_bossfight_silver", true},
        {"rm_battle", 106, 1, undefined, false, "mus_bossfight_gold", true},
        {"rm_battle", 5, 1, undefined, true, "mus_bossfight_silver", true},
        {"rm_battle", 106, 1, undefined, true, "mus_bossfight_silver", true},
        {"rm_battle", 20, 1, 0, true, "mus_vozezer_chant", true},
        {"rm_battle", 20, 0, 2, false, "mus_vozezer_weak", true},
        {"rm_battle", 20, 1, 4, false, "mus_vozezer_chant", true},
        {"rm_battle", 20, 1, 6, false, "mus_vozezer_cosmic", true},
        // After the fight: the next round's ranch track, pre-boss track or act-ending stinger.
        {"rm_battle", 5, 2, undefined, false, "mus_gameplay_1_ranch", true},
        {"rm_battle", 19, 3, undefined, false, "mus_preboss", true},
        {"rm_battle", 20, 2, undefined, false, "mus_victory_intro", false},
        {"rm_battle", 99, 2, undefined, false, "mus_preboss_silver", true},
        {"rm_battle", 105, 2, undefined, false, "mus_gold_star_victory_intro", false},
        {"rm_battle", 106, 2, undefined, false, "mus_preboss_gold", true},
        {"rm_battle", 7, 4, undefined, false, "mus_loss_intro", false},
        {"rm_battle", 7, 5, 3, false, "mus_loss_intro", false},
    };
    for (const Case& c : cases) {
      reset_state();
      go(c.room);
      WEEK = c.week;
      GAMEPLAY_STATE = c.state;
      VOZEZER_STATE = c.vozezer;
      PROMOTER_FIGHTING = c.promoter;
      music_play();
      EXPECT_EQ(MUSIC_ID, Value(c.track)) << c.room << " " << c.week << " " << c.state;
      ASSERT_NE(music(), nullptr) << c.track;
      EXPECT_EQ(music()->looping, Value(c.looping)) << c.track;
      EXPECT_EQ(music()->sonavel_sound_id, Value(c.track));
    }
  });
}

TEST_F(Music, GoldFollowsTheTiersGoldStarRound) {
  IN_FRESH_PROCESS({
    TIER_INFO = array_of({undefined, struct_create({{"winning_round", 60}})});
    go("rm_ranch");
    WEEK = 60;
    music_play();
    EXPECT_EQ(MUSIC_ID, Value("mus_preboss_gold"));
    // Winning the gold-star round: the next round lies in the last act, so the stinger plays.
    go("rm_battle");
    GAMEPLAY_STATE = 2;
    music_play();
    EXPECT_EQ(MUSIC_ID, Value("mus_gold_star_victory_intro"));
    // Later victories never change the act: no stinger.
    reset_state();
    TIER_INFO = array_of({undefined, struct_create({{"winning_round", 60}})});
    go("rm_battle");
    WEEK = 64;
    GAMEPLAY_STATE = 2;
    music_play();
    EXPECT_EQ(MUSIC_ID, Value("mus_gameplay_caves_ranch"));
  });
}

TEST_F(Music, StingersPlayTheirIntroThenTheirLoop) {
  IN_FRESH_PROCESS({
    go("rm_battle");
    WEEK = 20;
    GAMEPLAY_STATE = 2;
    music_play();
    EXPECT_EQ(MUSIC_ID, Value("mus_victory_intro"));
    const Value intro = MUSIC_CLIP;
    music_play();
    EXPECT_TRUE(MUSIC_CLIP.same(intro));  // asked again while the intro plays: nothing changes
    audio_update(audio_sound_length(sonavel_clip_cast(intro)->playing_sound_id) + 0.5);
    EXPECT_FALSE(sonavel_sound_is_playing("mus_victory_intro"));
    music_play();
    EXPECT_EQ(MUSIC_ID, Value("mus_victory_loop"));
    EXPECT_EQ(music()->looping, Value(true));
    const Value loop = MUSIC_CLIP;
    music_play();
    EXPECT_TRUE(MUSIC_CLIP.same(loop));
    // The loss stinger likewise.
    GAMEPLAY_STATE = 4;
    music_play();
    EXPECT_EQ(MUSIC_ID, Value("mus_loss_intro"));
    EXPECT_EQ(sonavel_clip_cast(loop)->status, Value(SonavelClipStatus::stopped));  // cut
  });
}

TEST_F(Music, RanchToBattleIsASyncedCrossFade) {
  IN_FRESH_PROCESS({
    go("rm_ranch");
    music_play();
    ASSERT_EQ(MUSIC_ID, Value("mus_gameplay_1_ranch"));
    const Value ranch = MUSIC_CLIP;
    audio_update(2.5);
    const double position = audio_sound_get_track_position(music()->playing_sound_id);
    EXPECT_NEAR(position, 2.5, 0.05);
    go("rm_battle");
    GAMEPLAY_STATE = 1;
    music_play();
    ASSERT_EQ(MUSIC_ID, Value("mus_gameplay_1_battle"));
    EXPECT_EQ(music()->gain_modifier, Value(0));
    EXPECT_NEAR(audio_sound_get_track_position(music()->playing_sound_id), position, 0.05);
    EXPECT_DOUBLE_EQ(real(sonavel_clip_cast(ranch)->fade_out_speed), 1);
    // The ramp: 2 a second of the UI clock, exactly to 1.
    for (double expected : {0.2, 0.4, 0.6, 0.8, 1.0, 1.0}) {
      music_play();
      EXPECT_NEAR(real(music()->gain_modifier), expected, 1e-9);
    }
    // The victory pause already goes back to the ranch track, again at the same position.
    GAMEPLAY_STATE = 2;
    const double at = audio_sound_get_track_position(music()->playing_sound_id);
    music_play();
    EXPECT_EQ(MUSIC_ID, Value("mus_gameplay_1_ranch"));
    EXPECT_NEAR(audio_sound_get_track_position(music()->playing_sound_id), at, 0.05);
    // A pre-boss track is not synced: cut and restarted from the beginning.
    go("rm_ranch");
    WEEK = 20;
    const Value before = MUSIC_CLIP;
    music_play();
    EXPECT_EQ(MUSIC_ID, Value("mus_preboss"));
    EXPECT_EQ(sonavel_clip_cast(before)->status, Value(SonavelClipStatus::stopped));
    EXPECT_EQ(music()->gain_modifier, Value(1));
    EXPECT_NEAR(audio_sound_get_track_position(music()->playing_sound_id), 0, 1e-6);
  });
}

// Within the ranch track's first second (after it starts, or after each loop) the battle track
// still takes up the same second of the music, not that share of its length.
TEST_F(Music, ASyncedCrossFadeInTheTracksFirstSecondKeepsItsPlace) {
  IN_FRESH_PROCESS({
    go("rm_ranch");
    music_play();
    ASSERT_EQ(MUSIC_ID, Value("mus_gameplay_1_ranch"));
    audio_update(0.5);
    const double position = audio_sound_get_track_position(music()->playing_sound_id);
    ASSERT_NEAR(position, 0.5, 0.05);
    ASSERT_GT(audio_sound_length(music()->playing_sound_id), 2);
    go("rm_battle");
    GAMEPLAY_STATE = 1;
    music_play();
    ASSERT_EQ(MUSIC_ID, Value("mus_gameplay_1_battle"));
    EXPECT_NEAR(audio_sound_get_track_position(music()->playing_sound_id), position, 0.05);
  });
}

TEST_F(Music, KillShotSilencesAndTheRampBringsItBack) {
  IN_FRESH_PROCESS({
    kill_shot_in_combat();
    EXPECT_EQ(music()->gain_modifier, Value(0));
    GAMEPLAY_STATE = 0;  // outside combat the kill shot does not silence
    music_play();
    EXPECT_NEAR(real(music()->gain_modifier), 0.2, 1e-9);
    GAMEPLAY_STATE = 1;
    KILL_SHOT = false;
    for (int i = 0; i < 4; ++i) music_play();
    EXPECT_NEAR(real(music()->gain_modifier), 1, 1e-9);
  });
}

TEST_F(Music, TheEndOfTheBattleRoomBringsTheMusicBack) {
  IN_FRESH_PROCESS({
    kill_shot_in_combat();
    ASSERT_EQ(music()->gain_modifier, Value(0));
    ASSERT_EQ(instance_number(o_gameplay_object()), 1);  // placed by the room
    instance_get<o_gameplay>(instance_find(o_gameplay_object(), 0))->on_room_end();
    EXPECT_EQ(music()->gain_modifier, Value(1));
  });
}

TEST_F(Music, ExcludedRoomsNeitherChangeNorRamp) {
  IN_FRESH_PROCESS({
    go("rm_ranch");
    music_play();
    sonavel_clip_set_gain_mod(MUSIC_CLIP, 0.5);
    for (const char* r : {"rm_init", "rm_user_transition", "rm_qlory_splash"}) {
      go(r);
      WEEK = 20;
      music_play();
      EXPECT_EQ(MUSIC_ID, Value("mus_gameplay_1_ranch")) << r;
      EXPECT_EQ(music()->gain_modifier, Value(0.5)) << r;
    }
  });
}

TEST_F(Music, CosmicFormOfTheVozezer) {
  IN_FRESH_PROCESS({
    go("rm_battle");
    GAMEPLAY_STATE = 1;
    VOZEZER_STATE = 4;
    const Value e = instance_create_depth(0, 0, 0, object_of<o_enemy>());
    variable_instance_set(e, "type", "vozezer");
    variable_instance_set(e, "sprite", assets_sprite_find("sp_enemy_vozezer_emerged"));
    EXPECT_EQ(vozezer_music_get_id(), Value("mus_vozezer_chant"));
    variable_instance_set(e, "sprite", assets_sprite_find("sp_enemy_vozezer_cosmic"));
    EXPECT_EQ(vozezer_music_get_id(), Value("mus_vozezer_cosmic"));
    music_play();
    EXPECT_EQ(MUSIC_ID, Value("mus_vozezer_cosmic"));
    for (double s : {-1.0, 7.0}) {
      VOZEZER_STATE = s;
      EXPECT_EQ(vozezer_music_get_id(), Value(""));
    }
  });
}

TEST_F(Music, RefusedStartsStillNameTheTrack) {
  IN_FRESH_PROCESS({
    // A track that is no registered sound: the id is recorded, the clip is undefined, and the
    // selector goes on without errors, frame after frame.
    act_get_info(0).set("battle_music", "mus_not_registered");
    go("rm_mainmenu");
    music_play();
    EXPECT_EQ(MUSIC_ID, Value("mus_not_registered"));
    EXPECT_TRUE(MUSIC_CLIP.is_undefined());
    music_play();
    EXPECT_TRUE(MUSIC_CLIP.is_undefined());
    // A synced change from a track whose start was refused takes position 0.
    act_get_info(0).set("battle_music", "mus_gameplay_1_battle");
    MUSIC_ID = "mus_gameplay_1_ranch";
    go("rm_battle");
    GAMEPLAY_STATE = 1;
    music_play();
    EXPECT_EQ(MUSIC_ID, Value("mus_gameplay_1_battle"));
    ASSERT_NE(music(), nullptr);
    EXPECT_EQ(music()->gain_modifier, Value(0));
    EXPECT_NEAR(audio_sound_get_track_position(music()->playing_sound_id), 0, 1e-6);
  });
}

/*
 * Checks the game's own audio set-up on top of sonavel: how sounds are sorted into groups, which
 * gain, pitch and cooldown values they end up with, the compressor and the music maps. The first
 * tests mostly read what the fixture's start-up left behind, while later ones play sounds and
 * inspect the clips that result. Those rewrite a sound's time_last_played between plays, because
 * the cooldown and the rising pitch both depend on it. The fixture puts the global combat speed
 * and sound modifier back after each test, as they outlive it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/audio/skd_audio.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/combat/combat_ui.h"
#include "src/settings/skd_settings.h"
#include "tests/audio/game_audio_fixture.h"

using namespace engine;
using namespace skirmada;
using sonavel_test::GameAudioTest;

namespace {

// An instance that sounds on the battlefield, as fighters do.
class o_audio_test_fighter : public Instance {
 public:
  // combatant_sound_play takes no emitter argument: the clip it starts carries this value of the
  // instance that is current at the call.
  Value emitter;
};

class GameAudio : public GameAudioTest {
 protected:
  // This hides the base class's static function of the same name, so the base set-up has to be
  // called explicitly. It runs once for the suite, which also registers the object once.
  static void SetUpTestSuite() {
    GameAudioTest::SetUpTestSuite();
    object_register<o_audio_test_fighter>("o_audio_test_fighter",
                                          {.vars = {ENGINE_VAR(o_audio_test_fighter, emitter)}});
  }
  void TearDown() override {
    COMBAT_SPEED = 1;
    COMBAT_SOUND_MODIFIER = 1;
    GameAudioTest::TearDown();
  }
};

}  // namespace

TEST_F(GameAudio, GameGroupsByPrefix) {
  struct Case {
    const char* id;
    const char* group;
  };
  // The prefixes sfx_combat_, sfx_dude_ and sfx_animal_ have groups of their own. Other effects,
  // whether sfx_ or snd_, stay in sonavel_sounds, and mus_ goes to sonavel_music.
  const Case cases[] = {
      {"sfx_combat_raven_peck", "combat"},
      {"sfx_dude_ranger_arrow", "zuvov"},
      {"sfx_animal_bigcat_hit", "animals"},
      {"sfx_vevizodaz_mortar_shoot", "sonavel_sounds"},
      {"sfx_ui_collectible_gold", "sonavel_sounds"},
      {"sfx_vozezer_nova", "sonavel_sounds"},
      {"snd_thud_hard", "sonavel_sounds"},
      {"mus_bossfight", "sonavel_music"},
  };
  for (const Case& c : cases) EXPECT_EQ(sound(c.id).group, Value(c.group)) << c.id;
  for (const char* g : {"combat", "zuvov", "animals"}) {
    EXPECT_EQ(_sonavel_group_find(g)->parent_group, Value("sonavel_sounds")) << g;
  }
  // The lookup uses the id; the name is a separate text and need not match it.
  EXPECT_EQ(_sonavel_group_find("zuvov")->name, Value("Zarav"));
  // Joining gave them the distances the groups had then (undefined: created after the cascade).
  EXPECT_TRUE(_sonavel_group_find("combat")->falloff_min.is_undefined());
  // The sound holds 400 itself; reading the distance through its group would give undefined.
  EXPECT_EQ(sound("sfx_combat_raven_peck").falloff_min, Value(400));
}

TEST_F(GameAudio, SetUpTables) {
  struct Case {
    const char* id;
    double gain, variability, gain_variability, cooldown;
  };
  // A row in the set-up overrides single values and leaves the rest to the group: raven_peck has
  // its own gain 0.8 and variability 0.3 but keeps the combat group's gain variability 0.25. The
  // music tracks listed have no cooldown, the effects 0.05 s.
  const Case cases[] = {
      // A combat sound without a row of its own: the group's values.
      {"sfx_combat_headbutt", 1, 0.2, 0.25, 0.05},
      {"sfx_combat_raven_peck", 0.8, 0.3, 0.25, 0.05},
      {"sfx_combat_viking_berserk", 1, 0.1, 0.25, 0.05},
      {"sfx_combat_construction_hammer_impact", 1, 0.05, 0.25, 0.05},
      {"sfx_vevizodaz_mortar_shoot", 0.6, 0.15, 0, 0.05},
      {"sfx_animal_bigcat_hit", 0.3, 0.3, 0.1, 0.05},
      {"sfx_dude_ranger_arrow", 0.75, 0.15, 0.1, 0.05},
      {"sfx_ui_merchant_show", 1.4, 0, 0, 0.05},
      {"sfx_ui_merchant_hide", 1.4, 0, 0, 0.05},
      {"snd_thud_hard", 1, 0, 0.25, 0.05},
      {"snd_thud_mild", 1, 0.2, 0, 0.05},
      {"sfx_ui_collectible_gold", 5, 0, 0, 0.05},
      {"sfx_combat_vengeance", 4, 0.2, 0.25, 0.05},
      {"mus_bossfight_gold", 1.65, 0, 0, 0},
      {"mus_vozezer_chant_ramp", 2.2, 0, 0, 0},
      {"mus_gameplay_berg_ranch", 1.1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const SonavelSound& s = sound(c.id);
    EXPECT_EQ(s.gain, Value(c.gain)) << c.id;
    EXPECT_EQ(s.variability, Value(c.variability)) << c.id;
    EXPECT_EQ(s.gain_variability, Value(c.gain_variability)) << c.id;
    EXPECT_EQ(s.seconds_cooldown, Value(c.cooldown)) << c.id;
  }
  EXPECT_EQ(sound("sfx_combat_zombie_explode").priority, Value(10));
  const SonavelSound& gold = sound("sfx_ui_collectible_gold");
  // At 0.01 per event, going from the minimum 1 to the maximum 2 takes 100 plays in quick
  // succession.
  EXPECT_EQ(gold.pitchup_per_event, Value(0.01));
  EXPECT_EQ(gold.pitchup_min, Value(1));
  EXPECT_EQ(gold.pitchup_max, Value(2));
  EXPECT_EQ(gold.pitchup_reset_seconds, Value(0.3));
  // Group gains: music 0.5 (not the library's 0.25), combat 0.5.
  EXPECT_DOUBLE_EQ(real(sonavel_group_get_gain("sonavel_music")), 0.5);
  EXPECT_DOUBLE_EQ(real(sonavel_group_get_gain("combat")), 0.5);
  // The volume is the group's gain times the sound's own: 0.5 * 1.65 = 0.825 here, and 0.5 * 1 for
  // the headbutt.
  EXPECT_DOUBLE_EQ(real(sonavel_sound_get_volume("mus_bossfight_gold")), 0.5 * 1.65);
  EXPECT_DOUBLE_EQ(real(sonavel_sound_get_volume("sfx_combat_headbutt")), 0.5);
  // Tempi.
  EXPECT_EQ(MUSIC_BPM["mus_gameplay_caves_ranch"], Value(65));
  EXPECT_EQ(MUSIC_BPM["mus_gameplay_barrens_battle"], Value(90));
  EXPECT_TRUE(MUSIC_BPM["mus_bossfight"].is_undefined());
  // The count catches an added or dropped tempo that the lookups above would miss.
  EXPECT_EQ(struct_names_count(MUSIC_BPM), 10);
}

TEST_F(GameAudio, TheDevelopersTestSoundsAreRegistered) {
  EXPECT_TRUE(sonavel_sound_exists("sfx_menuclick"));
  EXPECT_TRUE(sonavel_sound_exists("sfx_type"));
  _sonavel_test();
  // A clip on the sound shows that _sonavel_test really played it.
  EXPECT_GT(array_length(sound("sfx_menuclick").clips), 0);
}

TEST_F(GameAudio, BusCompressorAndFalloff) {
  ASSERT_TRUE(COMPRESSOR_BUS.is_struct_value());
  // The compressor is configured but sits in none of the bus's eight effect slots.
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(COMPRESSOR_BUS["effects"][i].is_undefined()) << i;
  EXPECT_EQ(COMPRESSOR["type"], Value(AudioEffectType::Compressor));
  EXPECT_EQ(COMPRESSOR["bypass"], Value(false));
  EXPECT_EQ(COMPRESSOR["ingain"], Value(2));
  EXPECT_EQ(COMPRESSOR["threshold"], Value(0.5));
  // With a ratio this high a compressor acts as a limiter, holding levels above the threshold
  // almost at it.
  EXPECT_EQ(COMPRESSOR["ratio"], Value(10000));
  EXPECT_EQ(COMPRESSOR["attack"], Value(0.01));
  EXPECT_EQ(COMPRESSOR["release"], Value(0.1));
  EXPECT_EQ(COMPRESSOR["outgain"], Value(1));
  EXPECT_TRUE(audio_emitter_exists(COMPRESSOR_EMITTER));
  EXPECT_EQ(FALLOFF_REF, Value(3000));
  EXPECT_EQ(FALLOFF_MAX, Value(10000));
  EXPECT_EQ(FALLOFF_FACTOR, Value(1));
}

TEST_F(GameAudio, RisingPitchOfCollectibleReveals) {
  SonavelSound& s = sound("sfx_ui_collectible_discover");
  for (double expected : {1.0, 1.01, 1.02, 1.03, 1.04}) {
    const Value c = sonavel_play("sfx_ui_collectible_discover");
    ASSERT_NE(sonavel_clip_cast(c), nullptr);
    EXPECT_NEAR(real(sonavel_clip_cast(c)->starting_pitch), expected, 1e-9);
    // A play 0.1 s ago is old enough for the next one not to be refused, yet recent enough for the
    // pitch to go on rising.
    s.time_last_played = sonavel_current_timestamp() - 0.1;
  }
  // Half a second without a play is long enough to bring the pitch back to 1.
  s.time_last_played = sonavel_current_timestamp() - 0.5;
  EXPECT_NEAR(real(sonavel_clip_cast(sonavel_play("sfx_ui_collectible_discover"))->starting_pitch),
              1, 1e-9);
}

TEST_F(GameAudio, Fallbacks) {
  EXPECT_EQ(sound_fallback("sfx_combat_punch", "sfx_x"), Value("sfx_combat_punch"));
  // The fallback is returned unchecked, so the result may itself be an unregistered id.
  EXPECT_EQ(sound_fallback("sfx_none", "sfx_also_none"), Value("sfx_also_none"));
  EXPECT_EQ(sound_fallback(undefined, "sfx_combat_punch"), Value("sfx_combat_punch"));
  struct Case {
    Value sounds, fallback;
    Value expected;
  };
  const Value fb = array_of({"sfx_impact_club"});
  // The result is an array even for a single id. Unregistered entries are dropped and duplicates
  // kept, so a sound listed twice stays listed twice. The fallback steps in only when nothing
  // usable is left.
  const Case cases[] = {
      {"sfx_combat_punch", "sfx_x", array_of({"sfx_combat_punch"})},
      {"sfx_none", "sfx_impact_club", array_of({"sfx_impact_club"})},
      {array_create(0), "sfx_impact_club", array_of({"sfx_impact_club"})},
      {undefined, "sfx_impact_club", array_of({"sfx_impact_club"})},
      {array_of({"sfx_combat_punch", "sfx_none", "sfx_combat_punch"}), "sfx_x",
       array_of({"sfx_combat_punch", "sfx_combat_punch"})},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(array_equals(sounds_fallback(c.sounds, c.fallback), c.expected))
        << string(c.sounds);
  }
  // An array fallback comes back as the same array, not a copy, so changing the result would
  // change the fallback too.
  EXPECT_TRUE(sounds_fallback("sfx_none", fb).same(fb));
}

TEST_F(GameAudio, CombatEmittersAndFighterSounds) {
  const Value f = instance_create_depth(120, 340, 0, object_of<o_audio_test_fighter>());
  auto* fighter = instance_get<o_audio_test_fighter>(f);
  // Inside with the fighter is the current instance, which is where the emitter gets its position.
  with(f, [&] { fighter->emitter = combat_emitter_create(); });
  EXPECT_EQ(audio_emitter_get_x(fighter->emitter), 120);
  EXPECT_EQ(audio_emitter_get_y(fighter->emitter), 340);
  EXPECT_EQ(audio_emitter_get_z(fighter->emitter), 0);
  struct Case {
    Value pitch;
    double speed, expected;
  };
  // Half speed lowers the pitch by a factor of 0.85, so 1.2 becomes 1.02; double speed does not
  // raise it. An undefined pitch counts as 1.
  const Case cases[] = {
      {1.2, 0.5, 1.02}, {1.2, 1, 1.2}, {1.2, 2, 1.2}, {undefined, 0.5, 0.85}, {undefined, 1, 1}};
  COMBAT_SOUND_MODIFIER = 0.7;
  for (const Case& c : cases) {
    COMBAT_SPEED = c.speed;
    // Without this the cooldown started by the previous case could refuse the play, and the checks
    // would then read an old clip.
    sound("sfx_combat_punch").time_last_played = -1000;
    with(f, [&] { combatant_sound_play("sfx_combat_punch", c.pitch); });
    const Value clips = sound("sfx_combat_punch").clips;
    ASSERT_GT(array_length(clips), 0);
    // New clips are appended, so the last one belongs to this play.
    const SonavelClip& clip = *sonavel_clip_cast(array_get(clips, array_length(clips) - 1));
    EXPECT_NEAR(real(clip.pitch_modifier), c.expected, 1e-9) << c.speed;
    EXPECT_TRUE(clip.emitter.same(fighter->emitter));
    // The combat gain of the moment, varied by the combat group's spread.
    EXPECT_GE(real(clip.gain_modifier), 0.7 * 0.75);
    // The spread of 0.25 either way around 0.7 gives a range from 0.525 to 0.875.
    EXPECT_LT(real(clip.gain_modifier), 0.7 * 1.25);
  }
  // The emitter is read through the fighter pointer, so this has to come before the instance is
  // destroyed.
  sonavel_emitter_cleanup(fighter->emitter, 8);
  instance_destroy(f);
}

TEST_F(GameAudio, SyncedTracks) {
  // The map is keyed in both directions, ranch to battle here and battle to ranch below; a track
  // without a partner reads as undefined.
  EXPECT_EQ(MUSIC_SYNCED_TRACKS["mus_gameplay_caves_ranch"], Value("mus_gameplay_caves_battle"));
  EXPECT_EQ(MUSIC_SYNCED_TRACKS["mus_gameplay_1_battle"], Value("mus_gameplay_1_ranch"));
  EXPECT_TRUE(MUSIC_SYNCED_TRACKS["mus_bossfight"].is_undefined());
  EXPECT_EQ(struct_names_count(MUSIC_SYNCED_TRACKS), 10);
}

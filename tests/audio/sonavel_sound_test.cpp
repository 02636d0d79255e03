/*
 * Checks how sound records get and change their settings, from the shared table of defaults
 * through lookup by id to the setters. Errors are compared as text: thrown runs a callable and
 * yields the message it raised, or an empty string when nothing was raised. Writes land in the
 * live record that sound(id) refers to, so within a test the later expectations depend on the
 * calls before them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/error.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "tests/audio/sonavel_fixture.h"

using namespace engine;
using namespace skirmada;
using sonavel_test::SonavelTest;
using sonavel_test::thrown;

namespace {

using SonavelSounds = SonavelTest;

}  // namespace

TEST_F(SonavelSounds, DefaultsRecordHoldsTheFifteenPropertiesOnly) {
  // The names are compared as an ordered list, so adding, dropping or merely reordering a default
  // makes this test fail.
  const std::vector<std::string> names = struct_get_names_list(SONAVEL_SOUND_PROPERTY_DEFAULTS);
  const std::vector<std::string> expected = {"seconds_cooldown",
                                             "gain",
                                             "gain_variability",
                                             "variability",
                                             "pitchup_per_event",
                                             "pitchup_min",
                                             "pitchup_max",
                                             "pitchup_reset_seconds",
                                             "looping",
                                             "priority",
                                             "non_repeating_number",
                                             "probability",
                                             "falloff_min",
                                             "falloff_max",
                                             "group"};
  EXPECT_EQ(names, expected);
  const Value d = SONAVEL_SOUND_PROPERTY_DEFAULTS;
  EXPECT_EQ(d["seconds_cooldown"], Value(0.02));
  EXPECT_EQ(d["variability"], Value(0.1));
  EXPECT_EQ(d["pitchup_max"], Value(2));
  EXPECT_EQ(d["pitchup_reset_seconds"], Value(2));
  EXPECT_EQ(d["non_repeating_number"], Value(1));
  EXPECT_EQ(d["group"], Value(""));
  // The key must be present even though its value is undefined; the existence check tells that
  // apart from a key that was never there.
  EXPECT_TRUE(struct_exists(d, "falloff_min"));
  EXPECT_TRUE(d["falloff_min"].is_undefined());
  EXPECT_FALSE(struct_exists(d, "clips"));
  EXPECT_FALSE(struct_exists(d, "time_last_played"));
}

TEST_F(SonavelSounds, ExistenceAndLookup) {
  EXPECT_FALSE(sonavel_sound_exists(undefined));
  EXPECT_FALSE(sonavel_sound_exists(""));
  EXPECT_FALSE(sonavel_sound_exists("sfx_never"));
  EXPECT_TRUE(sonavel_sound_exists("sfx_hit"));
  // Lookup has three outcomes: the record for a known id, -1 for an unknown one, and an error for
  // undefined. The existence query above answers false for undefined instead, so it can be asked
  // first without raising.
  EXPECT_EQ(_sonavel_sound_get_struct("sfx_never"), Value(-1));
  EXPECT_TRUE(_sonavel_sound_get_struct("sfx_hit").is_struct_value());
  EXPECT_EQ(thrown([] { _sonavel_sound_get_struct(undefined); }),
            "fatal: Undefined sonavel sound.");
  EXPECT_EQ(thrown([] { sonavel_sound_assert_existence("sfx_never"); }),
            "fatal: Sonavel sound sfx_never doesn't exist.");
  EXPECT_EQ(thrown([] { sonavel_sound_assert_existence("sfx_hit"); }), "");
  // A created sound has its runtime fields.
  const SonavelSound& s = *_sonavel_sound_find("sfx_hit");
  EXPECT_EQ(s.sonavel_sound_id, Value("sfx_hit"));
  EXPECT_EQ(s.pitch_current, Value(1));
  EXPECT_EQ(array_length(s.clips), 0);
  EXPECT_EQ(array_length(s.last_played_gms_ids), 0);
}

TEST_F(SonavelSounds, SetPropertyCases) {
  // One row per call: the arguments, the expected message, and the gain and priority that must
  // hold once the call has returned or raised.
  struct Case {
    const char* what;
    std::vector<Value> args;  // after the sound id
    const char* error;        // "" for none
    double gain, priority;    // afterwards
  };
  // Pairs are applied from left to right, and an undefined value is skipped before its name is
  // looked at, which is why an unknown name passes with undefined but raises with 2. In the
  // failing row of three pairs, gain becomes 0.25, loudness raises, and priority 9 is never
  // reached, so priority stays 0.
  const Case cases[] = {
      {"one pair", {"gain", 0.5}, "", 0.5, 0},
      {"two pairs", {"gain", 0.5, "priority", 3}, "", 0.5, 3},
      {"undefined value skipped", {"gain", undefined}, "", 1, 0},
      {"unknown name with undefined value", {"loudness", undefined}, "", 1, 0},
      {"unknown name", {"loudness", 2}, "Property loudness is unknown. ", 1, 0},
      {"pairs before a failure stay",
       {"gain", 0.25, "loudness", 2, "priority", 9},
       "Property loudness is unknown. ",
       0.25,
       0},
      {"odd count: last name has no value", {"gain", 0.75, "priority"}, "", 0.75, 0},
      {"runtime field is no property", {"clips", 1}, "Property clips is unknown. ", 1, 0},
  };
  for (const Case& c : cases) {
    // Both fields go back to 1 and 0 before each row; otherwise a row that expects no change would
    // see the previous row's values.
    sonavel_sound_set_gain("sfx_plain", 1);
    sonavel_sound_set_priority("sfx_plain", 0);
    EXPECT_EQ(thrown([&] { sonavel_sound_set_property("sfx_plain", Args(c.args)); }), c.error)
        << c.what;
    EXPECT_EQ(sound("sfx_plain").gain, Value(c.gain)) << c.what;
    EXPECT_EQ(sound("sfx_plain").priority, Value(c.priority)) << c.what;
  }
  EXPECT_EQ(thrown([] { sonavel_sound_set_gain("sfx_never", 1); }),
            "Can't set property for sonavel sound sfx_never : it doesn't exist. ");
  // The setter with the id alone changes nothing and raises nothing.
  EXPECT_EQ(thrown([] { sonavel_sound_set_gain("sfx_plain"); }), "");
  // group through set_property changes only the field.
  sonavel_sound_set_property("sfx_plain", "group", "nowhere");
  // The group name is stored though the falloff stays at 400, so a new group written this way does
  // not bring other settings with it.
  EXPECT_EQ(sound("sfx_plain").group, Value("nowhere"));
  EXPECT_EQ(sound("sfx_plain").falloff_min, Value(400));
  // falloff can be set, never back to undefined.
  sonavel_sound_set_property("sfx_plain", "falloff_min", 10);
  sonavel_sound_set_property("sfx_plain", "falloff_min", undefined);
  EXPECT_EQ(sound("sfx_plain").falloff_min, Value(10));
}

TEST_F(SonavelSounds, SettersWriteTheirProperties) {
  // Each setter gets a different number, so one that wrote to another's field would be caught
  // below.
  sonavel_sound_set_probability("sfx_plain", 0.3);
  sonavel_sound_set_pitch_variability("sfx_plain", 0.4);
  sonavel_sound_set_priority("sfx_plain", 5);
  sonavel_sound_set_gain("sfx_plain", 1.5);
  sonavel_sound_set_gain_variability("sfx_plain", 0.2);
  sonavel_sound_set_cooldown("sfx_plain", 0.7);
  // This is a reference to the live record, so it also shows what the pitch increment call further
  // down writes.
  const SonavelSound& s = sound("sfx_plain");
  EXPECT_EQ(s.probability, Value(0.3));
  EXPECT_EQ(s.variability, Value(0.4));
  EXPECT_EQ(s.priority, Value(5));
  EXPECT_EQ(s.gain, Value(1.5));
  EXPECT_EQ(s.gain_variability, Value(0.2));
  EXPECT_EQ(s.seconds_cooldown, Value(0.7));
  // Step, min, max, reset; the spread goes to 0.
  sonavel_sound_set_pitch_increment("sfx_plain", 0.01, 1.0, 2.5, 0.3);
  EXPECT_EQ(s.pitchup_per_event, Value(0.01));
  EXPECT_EQ(s.pitchup_min, Value(1.0));
  EXPECT_EQ(s.pitchup_max, Value(2.5));
  EXPECT_EQ(s.pitchup_reset_seconds, Value(0.3));
  // The spread was 0.4 a few lines up, so the 0 here can only come from the pitch increment call.
  // A caller who wants both has to set the spread afterwards.
  EXPECT_EQ(s.variability, Value(0));
}

TEST_F(SonavelSounds, NonRepeatingNumberNeedsTwoMoreVariants) {
  const std::string loop =
      "If non-repeating number is only 1 less than the number of sounds, they will play on a "
      "loop. ";
  // A number above 0 must leave at least two variants to choose from. With 4 variants, 2 is
  // accepted and 3 is refused, since avoiding the last three leaves a single candidate and the
  // order becomes a fixed cycle. Only this setter applies the limit; sonavel_sound_set_property
  // accepts 3 for the same sound.
  EXPECT_EQ(thrown([] { sonavel_sound_set_non_repeating_number("sfx_quad", 1); }), "");
  EXPECT_EQ(thrown([] { sonavel_sound_set_non_repeating_number("sfx_quad", 2); }), "");
  EXPECT_EQ(sound("sfx_quad").non_repeating_number, Value(2));
  EXPECT_EQ(thrown([] { sonavel_sound_set_non_repeating_number("sfx_quad", 3); }),
            "Attempting to set non-repeating number of sounds for sfx_quad to 3 but there are "
            "only 4 variants. \n " +
                loop);
  // The refused call wrote nothing, so the 2 from the earlier call is still there.
  EXPECT_EQ(sound("sfx_quad").non_repeating_number, Value(2));
  // With two variants even 1 is too many, as the sounds would simply alternate; 0 turns the
  // avoidance off and passes.
  EXPECT_NE(thrown([] { sonavel_sound_set_non_repeating_number("sfx_duo", 1); }), "");
  EXPECT_EQ(thrown([] { sonavel_sound_set_non_repeating_number("sfx_duo", 0); }), "");
  // An unknown id is reported as missing, not as having too few variants.
  EXPECT_EQ(thrown([] { sonavel_sound_set_non_repeating_number("sfx_never", 5); }),
            "Can't set property for sonavel sound sfx_never : it doesn't exist. ");
}

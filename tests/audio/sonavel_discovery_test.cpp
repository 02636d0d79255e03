#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/audio/sonavel/o_sonavel.h"
#include "src/audio/sonavel/sonavel_discovery.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/audio/sonavel/sonavel_init.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/core/instances/asset_lookup.h"

using namespace engine;
using namespace skirmada;

namespace {

// Discovery walks every sound asset of the process, so each project is set up in a child
// process of its own, a fresh run of the program for the one test (not a copy of this process,
// which holds the assets of the tests before): the assets are registered, the library
// initialised, and the child exits with 0 when `check` holds, printing what it saw otherwise.
void init_project(const std::vector<std::string>& assets) {
  engine_reset();
  for (const std::string& a : assets) audio_asset_register(a);
  asset_lookup_init();
  o_sonavel_register();
  sonavel_init();
}

std::string names_of(const Value& ids) {
  std::string out;
  for (double i = 0; i < array_length(ids); ++i) out += audio_get_name(array_get(ids, i)) + " ";
  return out;
}

std::string init_failure(const std::vector<std::string>& assets) {
  try {
    init_project(assets);
  } catch (const EngineThrow& e) {
    return string(e.value());
  }
  return "";
}

// The child's checks: each failure is written to the child's error output, which the report of
// a failed EXPECT_EXIT shows.
std::string g_problems;
#define CHECK_EQ_V(a, b)                                                            \
  do {                                                                              \
    if (!(Value(a) == Value(b))) g_problems += #a " is " + string(Value(a)) + "\n"; \
  } while (0)
#define CHECK_TRUE(c)                              \
  do {                                             \
    if (!(c)) g_problems += #c " does not hold\n"; \
  } while (0)

#define IN_CHILD(body)                            \
  GTEST_FLAG_SET(death_test_style, "threadsafe"); \
  EXPECT_EXIT(                                    \
      {                                           \
        body;                                     \
        std::cerr << g_problems;                  \
        std::exit(g_problems.empty() ? 0 : 1);    \
      },                                          \
      ::testing::ExitedWithCode(0), "")

SonavelSound& sound(const char* id) { return *_sonavel_sound_find(id); }

}  // namespace

TEST(SonavelDiscovery, VariantsPrefixesAndProperties) {
  IN_CHILD({
    init_project({"sfx_s_3", "sfx_s_1", "sfx_s_2", "mus_b_1", "mus_b_2", "amb_b", "sfx_t_1",
                  "sfx_t", "mus_gameplay_1_battle", "mus", "plain", "sfx_gap_0", "sfx_gap_10"});
    CHECK_EQ_V(SONAVEL_INSTANCE, sonavel_driver()->id.value());
    const SonavelSound& s = sound("sfx_s");
    CHECK_EQ_V(names_of(s.gms_sound_ids), "sfx_s_1 sfx_s_2 sfx_s_3 ");
    CHECK_EQ_V(s.group, Value("sonavel_sounds"));
    CHECK_EQ_V(s.priority, Value(0));
    CHECK_EQ_V(s.seconds_cooldown, Value(0.05));
    CHECK_EQ_V(s.variability, Value(0));
    CHECK_EQ_V(s.looping, Value(false));
    CHECK_EQ_V(s.falloff_min, Value(400));
    CHECK_EQ_V(s.falloff_max, Value(1200));
    CHECK_EQ_V(s.time_last_played, 0);
    CHECK_EQ_V(s.pitch_current, 1);
    CHECK_EQ_V(s.sonavel_sound_id, "sfx_s");
    const SonavelSound& m = sound("mus_b");
    CHECK_EQ_V(names_of(m.gms_sound_ids), "mus_b_1 mus_b_2 ");
    CHECK_EQ_V(m.group, Value("sonavel_music"));
    CHECK_EQ_V(m.priority, Value(100));
    CHECK_EQ_V(m.seconds_cooldown, Value(0));
    CHECK_EQ_V(m.looping, Value(false));
    const SonavelSound& a = sound("amb_b");
    CHECK_EQ_V(names_of(a.gms_sound_ids), "amb_b ");
    CHECK_EQ_V(a.group, Value("sonavel_ambience"));
    CHECK_EQ_V(a.looping, Value(true));
    CHECK_EQ_V(a.priority, Value(100));
    // The exact name first, whichever came first.
    CHECK_EQ_V(names_of(sound("sfx_t").gms_sound_ids), "sfx_t sfx_t_1 ");
    CHECK_TRUE(!sonavel_sound_exists("sfx_t_1"));
    // Only the last part counts as a variant number.
    CHECK_EQ_V(names_of(sound("mus_gameplay_1_battle").gms_sound_ids), "mus_gameplay_1_battle ");
    CHECK_EQ_V(sound("mus").group, Value("sonavel_music"));
    CHECK_EQ_V(sound("plain").group, Value("sonavel_sounds"));
    // A run of up to ten missing numbers is bridged.
    CHECK_EQ_V(names_of(sound("sfx_gap").gms_sound_ids), "sfx_gap_0 sfx_gap_10 ");
    CHECK_EQ_V(struct_names_count(SONAVEL_SOUNDS), 8);
    CHECK_EQ_V(struct_names_count(SONAVEL_GMS_SOUND_LOOKUP), 13);
  });
}

TEST(SonavelDiscovery, NamesTheScanNeverFindsFailTheSetUp) {
  struct Case {
    std::vector<std::string> assets;
    const char* message;
  };
  const Case cases[] = {
      {{"sfx_s_01"}, "Sonavel sound sfx_s has no associated sound files. "},
      {{"sfx_s_2b"}, "Sonavel sound sfx_s has no associated sound files. "},
      {{"sfx_s_12", "sfx_s_13"}, "Sonavel sound sfx_s has no associated sound files. "},
  };
  for (const Case& c : cases) {
    IN_CHILD({
      CHECK_EQ_V(init_failure(c.assets), c.message);
      // The driver is created last: a failed discovery leaves none.
      CHECK_EQ_V(SONAVEL_INSTANCE, Value(noone));
    });
  }
}

TEST(SonavelDiscovery, AProjectWithoutSounds) {
  IN_CHILD({
    init_project({});
    CHECK_EQ_V(struct_names_count(SONAVEL_SOUNDS), 0);
    CHECK_EQ_V(struct_names_count(SONAVEL_GMS_SOUND_LOOKUP), 0);
    CHECK_EQ_V(struct_names_count(SONAVEL_GROUPS), 4);
    CHECK_TRUE(sonavel_driver() != nullptr);
  });
}

TEST(SonavelDiscovery, AssetIndicesThatExist) {
  IN_CHILD({
    init_project({"sfx_a", "sfx_b"});
    CHECK_TRUE(audio_exists_safe(0));
    CHECK_TRUE(audio_exists_safe(1));
    CHECK_TRUE(!audio_exists_safe(2));
    CHECK_TRUE(!audio_exists_safe(-1));
    CHECK_EQ_V(_sonavel_get_gms_sound_id("sfx_b"), Value(1));
    CHECK_TRUE(_sonavel_get_gms_sound_id("sfx_c").is_undefined());
  });
}

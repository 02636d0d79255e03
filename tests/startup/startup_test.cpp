// The real start-up, headless: the start-up room's o_init builds every registry in its order and
// the program ends up in the user-transition room with the persistent objects alive.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/io/debug.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/assets/assets.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/effects/eff_impact.h"
#include "src/combat/stats.h"
#include "src/core/log/tracelet.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/o_ql_particle_master.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/o_input.h"
#include "src/online/o_user_transitioner.h"
#include "src/platform/platform_checks.h"
#include "src/platform/platform_controllers.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/startup/registration_table.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_frames.h"
#include "src/zuvov/dude_type.h"
#include "tests/core/log/debug_capture.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

// 2025-03-01 12:00:00 UTC: second 5054400 of its year.
constexpr double kFixedUnixTime = 1740830400;

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    date_set_clock([] { return kFixedUnixTime; });
    skirmada::testing::fresh_launch();
  }
  void TearDown() override {
    date_set_clock({});
    platform_set_os_type(Value());
    engine_reset();
  }
  // Runs frames until the user-transition room (at most 10 frames).
  static bool start() {
    return game_run_until([] { return room() == room_user_transition(); }, 10);
  }
};

TEST_F(Startup, TheRealStartUpBuildsTheRegistriesInOrderAndEndsInTheUserTransition) {
  ASSERT_TRUE(start());
  EXPECT_EQ(game_frame_count(), 1);  // all of it within the first frame
  EXPECT_EQ(instance_number(o_user_transitioner_object()), 1);
  // The recorded order of the registry calls is the table's.
  const std::vector<std::string> expected = {"urand_init",
                                             "init_skd_audio",
                                             "init_skd_music_synced_tracks",
                                             "init_economy",
                                             "stats_init",
                                             "init_combatant_traits",
                                             "init_animal_types",
                                             "init_dude_roles",
                                             "init_dude_families",
                                             "init_dude_types",
                                             "init_consumables",
                                             "init_glossary",
                                             "init_relics",
                                             "init_trinkets",
                                             "init_skd_settings",
                                             "init_skd_loctext",
                                             "relic_groups_init",
                                             "init_food_types",
                                             "init_bosses",
                                             "init_arena_modifiers",
                                             "init_scoreboard_stats",
                                             "init_acts",
                                             "init_tiers",
                                             "init_collectibles",
                                             "init_run_stats",
                                             "relics_echo_unused_icons",
                                             "init_game_modes",
                                             "init_unlocks",
                                             "init_skd_achievements",
                                             "tandry_init_skd",
                                             "skd_telemetry_init"};
  std::vector<std::string> recorded;
  const Value lines = tracelet_tag_get("startup").lines;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(lines)); ++i) {
    recorded.push_back(engine::string(lines.at(i)));
  }
  EXPECT_EQ(recorded, expected);
  ASSERT_EQ(startup_registry_calls().size(), 31);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(startup_registry_calls()[i].name, expected[i]);
  }
  EXPECT_EQ(array_length(STAT_IDS), 32);
  EXPECT_EQ(array_length(ABSOLUTE_STATS), 27);
  EXPECT_EQ(DEFLECTION_DAMAGE_DELETION, Value(0.5));
}

TEST_F(Startup, TheGlobalsHoldTheStartUpsValues) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(skirmada::testing::user_transition_loaded());
  EXPECT_EQ(GRAVITY, Value(15000));  // not the common start-up's 1400
  EXPECT_EQ(GUI_WIDTH_MAX, Value(4680));
  EXPECT_EQ(UI_INTERIOR_CORNERS, Value(25));
  EXPECT_EQ(DISPLAY_FREQUENCY, Value(60));  // a headless display refreshes at 60
  EXPECT_EQ(game_get_speed(gamespeed_fps), 60);
  EXPECT_EQ(BUILD_VERSION, Value("1.0.5-rc.3"));
  EXPECT_EQ(PRIOR_VERSION_PLAYED, BUILD_VERSION);
  EXPECT_EQ(WEEK, Value(1));
  EXPECT_EQ(CASH, Value(100));  // the user transition's load leaves a cleared run
  EXPECT_EQ(GAMEPLAY_STATE, Value(0));
  EXPECT_TRUE(GAMEPLAY_STATE.is_int64());
  EXPECT_EQ(ARENA_WIDTH, Value(3024));  // sized for round 1
  EXPECT_EQ(gc_get_target_frame_time(), 200);
  EXPECT_EQ(GUI_XCENTER, Value(1920));
  EXPECT_EQ(GUI_YCENTER, Value(1080));
  EXPECT_EQ(GAME_NAME, Value("zuvov"));
  EXPECT_EQ(SPLASH_SCREEN_SEEN, Value(false));
  EXPECT_TRUE(SWITCH_CAN_USE_INTERNET == Value(true));
  EXPECT_EQ(ATTACK_DAMAGE_SCOREBOARD_SOURCE["name"], Value("sb_attack"));
  EXPECT_EQ(CLEAVE_DAMAGE_SCOREBOARD_SOURCE["id"], Value("attack_cleave"));
  EXPECT_EQ(CLEAVE_DAMAGE_SCOREBOARD_SOURCE["name"], Value("stat_name_cleave"));
  // The room left last is the start-up room, recorded at its room end.
  EXPECT_EQ(PREVIOUS_ROOM, room_startup());
  EXPECT_EQ(room_startup(), room_first());
}

// The start-up's echo names the code that calls: the start-up object's own lines, and the lines
// that the enemy types' constructor writes while it builds each type.
TEST_F(Startup, TheStartUpsEchoNamesTheRecordsThatWriteIt) {
  std::vector<std::string> lines;
  {
    skirmada::testing::DebugCapture capture;
    ASSERT_TRUE(start());
    lines = capture.lines;
  }
  std::vector<std::string> minimum_tier_callers, expected_callers;
  bool assets_line = false;
  for (const std::string& line : lines) {
    std::string caller, message;
    if (!skirmada::testing::split_echo_line(line, &caller, nullptr, &message)) continue;
    if (message.starts_with("Minimum tier for ")) minimum_tier_callers.push_back(caller);
    if (message == "Asset Lookup Initialized ") assets_line = caller == "o_init";
  }
  for (int i = 0; i < array_length(ANIMAL_TYPE_IDS); ++i) {
    if (real(animal_type_get(ANIMAL_TYPE_IDS[i])["minimum_tier"]) > 1) {
      expected_callers.push_back("Struct.AnimalType");
    }
  }
  EXPECT_FALSE(expected_callers.empty());
  EXPECT_EQ(minimum_tier_callers, expected_callers);
  EXPECT_TRUE(assets_line);
}

// The start-up's developer listings: each heading is followed by its own lines, and the common
// start-up's libraries report before its closing heading.
TEST_F(Startup, TheStartUpsListingsFollowTheirHeadings) {
  std::vector<std::string> messages;
  {
    skirmada::testing::DebugCapture capture;
    ASSERT_TRUE(start());
    for (const std::string& line : capture.lines) {
      std::string message;
      if (skirmada::testing::split_echo_line(line, nullptr, nullptr, &message)) {
        messages.push_back(message);
      }
    }
  }
  const std::string run(19, '=');
  auto at = [&](const std::string& message) {
    for (size_t i = 0; i < messages.size(); ++i) {
      if (messages[i] == message) return static_cast<int>(i);
    }
    return -1;
  };
  auto after = [&](int heading, size_t n) {
    if (heading < 0 || heading + 1 + n > messages.size()) return std::vector<std::string>();
    return std::vector<std::string>(messages.begin() + heading + 1,
                                    messages.begin() + heading + 1 + static_cast<int>(n));
  };
  // Every tier record, one a line, index 0 included.
  std::vector<std::string> tiers;
  for (int i = 0; i < array_length(TIER_INFO); ++i) tiers.push_back(string(TIER_INFO[i]) + " ");
  const int tier_heading = at(run + "  TIER INFO:  " + run + " ");
  EXPECT_EQ(after(tier_heading, tiers.size()), tiers);
  // Only the dude types that ask for a best run, in registration order.
  std::vector<std::string> required;
  for (int i = 0; i < array_length(DUDE_TYPE_IDS); ++i) {
    const Value n = dude_type_get(DUDE_TYPE_IDS[i])["best_run_required"];
    if (n > Value(0))
      required.push_back("   " + string(DUDE_TYPE_IDS[i]) + " : " + string(n) + " ");
  }
  EXPECT_FALSE(required.empty());
  const int best_heading = at(run + "  BEST RUNS REQUIRED  " + run + " ");
  EXPECT_EQ(after(best_heading, required.size()), required);
  if (best_heading >= 0 && best_heading + 1 + required.size() < messages.size()) {
    EXPECT_EQ(messages[best_heading + 1 + required.size()].rfind("   ", 0), std::string::npos);
  }
  // The sound library starts inside the common start-up, which closes with its heading.
  const int sonavel = at("Sonavel initializing! ");
  const int qlory = at(run + "  QloryPack Initialized  " + run + " ");
  EXPECT_GE(sonavel, 0);
  EXPECT_LT(sonavel, qlory);
  EXPECT_LT(qlory, best_heading);
  EXPECT_LT(best_heading, tier_heading);
  // The unused relic icons are listed only in a developer build.
  EXPECT_EQ(at(run + "  Unused relic icon sprites:  " + run + " "), -1);
}

TEST_F(Startup, ThePersistentObjectsOutliveTheStartUpRoom) {
  ASSERT_TRUE(start());
  for (const Value& obj : {o_persistent_controller_object(), o_input_object(),
                           o_ql_particle_master_object(), o_trellaneframes_object()}) {
    EXPECT_EQ(instance_number(obj), 1) << object_get_name(obj);
  }
  EXPECT_EQ(instance_number(o_init_object()), 0);  // left behind in the start-up room
  // On this desktop system the Steam controller stands; iOS has no place here.
  EXPECT_EQ(instance_number(o_steam_controller_object()), 1);
  EXPECT_EQ(instance_number(o_apple_controller_object()), 0);
  // A fresh launch has not seen the studio splash: the transition goes on to it.
  ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_qlory_splash"); }, 300));
  EXPECT_EQ(instance_number(o_persistent_controller_object()), 1);
  // The controller's begin step has run in every frame since the first.
  EXPECT_NEAR(GAME_SECONDS_PASSED.number(), static_cast<double>(game_frame_count()) / 60, 1e-9);
}

TEST_F(Startup, TwoLaunchesWithinOneSecondOfTheYearShareTheSeed) {
  ASSERT_TRUE(start());
  EXPECT_EQ(random_get_seed(), date_get_second_of_year(date_current_datetime()));
  const double first = random(1);
  skirmada::testing::fresh_launch();
  ASSERT_TRUE(start());
  EXPECT_EQ(random(1), first);
}

TEST_F(Startup, ASecondLaunchForgetsTheInstancesThatThePoolsOfTheFirstHeld) {
  ASSERT_TRUE(start());
  const Value first = instance_create_depth(0, 0, 0, eff_impact_object());
  instance_add_to_pool(first, "hit_fx", true);
  instance_pools_resolve();
  skirmada::testing::fresh_launch();
  ASSERT_TRUE(start());
  // The new launch counts its ids from the same start: a new impact may carry the old one's id.
  Value again = instance_create_depth(0, 0, 0, eff_impact_object());
  while (again != first && real(again) < real(first)) {
    again = instance_create_depth(0, 0, 0, eff_impact_object());
  }
  ASSERT_EQ(again, first);
  // The pool neither hands out the live impact nor takes it for one already waiting.
  EXPECT_EQ(instance_get_from_pool("hit_fx"), Value(noone));
  EXPECT_TRUE(instance_get(again)->active());
  EXPECT_NO_THROW(instance_add_to_pool(again, "hit_fx", true));
  instance_pools_resolve();
  EXPECT_EQ(instance_get_from_pool("hit_fx"), again);
  EXPECT_EQ(instance_get_from_pool("hit_fx"), Value(noone));
}

TEST_F(Startup, TheCommonStartUpFollowsThePlatform) {
  init_qlory();
  EXPECT_TRUE(steam_using_gamepad_api == Value(true));  // the Steam controller of a desktop
  EXPECT_EQ(GAME_NAME, Value(""));
  EXPECT_EQ(MAX_PLAYERS, Value(1));
  EXPECT_EQ(GRAVITY, Value(1400));
  EXPECT_EQ(GRAVITY_PER_FRAME_BASE, Value(1400.0 / 60));
  skirmada::testing::fresh_launch();
  platform_set_os_type(21);  // a Switch
  init_qlory();
  EXPECT_EQ(SWITCH_CAN_USE_INTERNET, Value(false));
  skirmada::testing::fresh_launch();
  platform_set_os_type(4);  // Android, outside the Google Play build: no controller at all
  init_qlory();
  EXPECT_EQ(instance_number(o_steam_controller_object()), 0);
  EXPECT_EQ(instance_number(o_apple_controller_object()), 0);
  EXPECT_EQ(SWITCH_CAN_USE_INTERNET, Value(true));
  // Without Steam nothing drives the gamepad through Steam's input, whatever an earlier start-up
  // of the program left.
  EXPECT_TRUE(steam_using_gamepad_api == Value(false));
}

}  // namespace

// The battle object in a test room: the set-up's state, the state machine's timings on the two
// clocks at a fixed frame time, the payout and screens, the enrage, the end-of-combat rule, the
// frame speed and the spawn points by round.

#include <gtest/gtest.h>

#include <cmath>

#include <vector>
#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/arena.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/o_gameplay.h"
#include "src/battle/scoreboard.h"
#include "src/combat/combat_ui.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/depths.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/items/consumables/consumables.h"
#include "src/platform/steam_layer.h"
#include "src/ranch/promoter.h"
#include "src/run/tiers.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/o_dude.h"
#include "tests/zuvov/zuvov_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

class Gameplay : public ZuvovTest {
 protected:
  void SetUp() override {
    ZuvovTest::SetUp();
    init_tiers();
    init_depths();
    TIER = 1;
    CASH = 0;
    CURRENT_MATCHUP = undefined_matchup();
    ROUND_END_SCREEN = Value();
    TRELLANEFRAMES->seconds_delta = 1.0 / 60;
  }
  void TearDown() override {
    CURRENT_MATCHUP = Value();
    ZuvovTest::TearDown();
  }
  static Value undefined_matchup() { return Value(); }
  // A battle object as a new battle room makes it: the previous battle's HUD went with its room.
  o_gameplay& battle() {
    combat_ui_despawn();
    const Value id = engine::instance_create_depth(0, 0, 0, o_gameplay_object());
    return *engine::instance_get<o_gameplay>(id);
  }
  // The counts of a battle whose two sides both stand, for the tests that watch combat without
  // a fight: an empty side would be decided in the first combat frame.
  static void both_sides_stand() {
    if (NUM_ZUVOV_ACTIVE <= Value(0)) NUM_ZUVOV_ACTIVE = 1;
    if (NUM_ENEMIES_ACTIVE <= Value(0)) NUM_ENEMIES_ACTIVE = 1;
  }
  // Frames until the state changes (at most n); the frames run.
  static int frames_in_state(int n) {
    const Value state = GAMEPLAY_STATE;
    for (int i = 1; i <= n; ++i) {
      engine::game_frames(1);
      if (GAMEPLAY_STATE != state) return i;
    }
    return -1;
  }
};

TEST_F(Gameplay, SetUpStartsTheIntroWithTheFightersOnTheField) {
  dude_type("knocked");
  enemy_type("pup");
  generate("basic", 2);
  generate("knocked", 1);
  const Value out = DUDE_IDS.at(2);
  engine::struct_set(dude_get(out), "knockout_rounds", 2);
  for (int i = 0; i < 3; ++i) engine::struct_new<Animal>(Value("pup"));
  NUM_ENEMIES_ACTIVE = 0;
  DARK_UI_MODE = true;
  o_gameplay& g = battle();
  DARK_UI_MODE = false;
  EXPECT_EQ(GAMEPLAY_STATE, Value(0));
  EXPECT_EQ(g.cinematic_bars_color, Value(4276545));
  EXPECT_EQ(NUM_ENEMIES_ACTIVE, Value(3));
  EXPECT_EQ(NUM_ZUVOV_ACTIVE, Value(2));
  EXPECT_EQ(array_length(PREVIOUSLY_KNOCKED_OUT_ZUVOV), 1);
  EXPECT_TRUE(engine::struct_exists(PREVIOUSLY_KNOCKED_OUT_ZUVOV_LOOKUP, engine::string(out)));
  EXPECT_EQ(engine::instance_number(o_combatant_object()), 5);  // two dudes, three enemies
  EXPECT_EQ(array_length(g.step_functions), 0);
  EXPECT_EQ(g.state_maxtimes.at(2), Value(0.75));
}

// Steam's timeline learns that play has begun when a battle is set up, only from a Steam that
// runs: a build whose Steam did not start is left alone.
TEST_F(Gameplay, ARunningSteamIsToldThatPlayHasBegun) {
  for (const bool running : {false, true}) {
    steam_layer_stand_in(SteamStandIn{.initialised = running});
    o_gameplay& g = battle();
    EXPECT_EQ(steam_layer_stand_in_get()->timeline_game_modes,
              running ? std::vector<double>{1} : std::vector<double>{})
        << running;
    engine::instance_destroy(g.id.value());
  }
  steam_layer_stand_in(std::nullopt);
}

TEST_F(Gameplay, StatesLastTheirTimesOnTheirClocks) {
  o_gameplay& g = battle();
  both_sides_stand();
  // Intro: 1.25 s of battle time at a 60th of a second a frame.
  EXPECT_EQ(frames_in_state(200), 75);
  EXPECT_EQ(GAMEPLAY_STATE, Value(1));
  // Combat has no time limit.
  EXPECT_EQ(frames_in_state(100), -1);
  // The victory pause runs on the interface clock, whatever the battle speed, and the frame
  // that ends it pays and opens the victory screen.
  CURRENT_MATCHUP = engine::struct_create({{"payout", 101}});
  COMBAT_SPEED = 0.25;
  GAMEPLAY_STATE = Value::int64(2);
  g.state_timer = 0;
  EXPECT_EQ(frames_in_state(200), 45);
  EXPECT_EQ(GAMEPLAY_STATE, Value(3));
  EXPECT_EQ(CASH, Value(101));
  EXPECT_EQ(ROUND_END_SCREEN, Value("victory"));
  EXPECT_EQ(g.state_timer, Value(0));  // the excess is dropped
  engine::game_frames(30);
  EXPECT_EQ(CASH, Value(101));  // paid once
  COMBAT_SPEED = 1;
  // Loss pause: one interface second, then the loss screen.
  GAMEPLAY_STATE = Value::int64(4);
  g.state_timer = 0;
  g.ending_ui_spawned = false;
  EXPECT_EQ(frames_in_state(200), 60);
  EXPECT_EQ(ROUND_END_SCREEN, Value("loss"));
}

TEST_F(Gameplay, APromoterFightOrNoMatchupPaysNothing) {
  for (bool promoter : {false, true}) {
    o_gameplay& g = battle();
    CASH = 10;
    CURRENT_MATCHUP = promoter ? engine::struct_create({{"payout", 50}}) : Value();
    PROMOTER_FIGHTING = promoter;
    GAMEPLAY_STATE = Value::int64(2);
    g.state_timer = 0.74;
    if (promoter) {
      // The won underground match's victory screen is its only step: its claim hands over to
      // the ranch. The step runs here alone, so that this battle of the test's own, outside a
      // started game, asks for that room and stays.
      g.on_step();
      EXPECT_EQ(engine::detail::room_pending(), -1);
      victory_ui_advance();
      EXPECT_EQ(engine::detail::room_pending(), room_ranch().number());
    } else {
      engine::game_frames(1);
    }
    EXPECT_EQ(GAMEPLAY_STATE, Value(3));
    EXPECT_EQ(CASH, Value(10)) << promoter;
    EXPECT_EQ(ROUND_END_SCREEN, Value("victory"));
    engine::instance_destroy(g.id.value());
  }
  PROMOTER_FIGHTING = false;
}

TEST_F(Gameplay, EnrageOnlyAboveTheFirstTierWithAPositiveInterval) {
  battle();
  enemy_type("pup");
  spawn_enemy("pup", 0, 0);
  both_sides_stand();
  const struct {
    double tier, interval;
    int stacks;
  } cases[] = {{1, 20, 0}, {2, 20, 2}, {3, 10, 4}, {2, 0, 0}};
  for (const auto& c : cases) {
    COMBAT_ENRAGE_STACKS = 0;
    init_tiers();
    TIER = c.tier;
    engine::struct_set(TIER_INFO.at(static_cast<int64_t>(c.tier))["mutators"], "mut_enrage_timer",
                       c.interval);
    GAMEPLAY_STATE = Value::int64(1);
    MATCH_TIMER_SLOMO = 40.5;
    engine::game_frames(6);  // a backlog is worked off one stack a frame
    EXPECT_EQ(COMBAT_ENRAGE_STACKS, Value(c.stacks)) << c.tier << " " << c.interval;
  }
}

TEST_F(Gameplay, EndOfCombatRule) {
  dude_type("summon", engine::struct_create({{"temporary", true}}));
  const struct {
    const char* what;
    double dudes_active, enemies_active, roster_knockout;
    bool temporary_only;
    double state;
  } cases[] = {
      {"no dude active", 0, 3, 0, false, 4},
      {"no dude and no enemy", 0, 0, 0, false, 4},
      {"enemies down, a fit roster dude", 1, 0, 0, false, 2},
      {"enemies down, roster dude back next round", 1, 0, 1, false, 2},
      {"enemies down, roster dude out for longer", 1, 0, 2, false, 4},
      {"enemies down, only summons", 1, 0, 0, true, 4},
      {"both sides fighting", 2, 2, 0, false, 1},
  };
  for (const auto& c : cases) {
    zuvov_clear();
    const Value dude = dude_generate(c.temporary_only ? "summon" : "basic");
    engine::struct_set(dude, "knockout_rounds", c.roster_knockout);
    o_gameplay& g = battle();
    g.state_timer = 3;
    GAMEPLAY_STATE = Value::int64(1);
    NUM_ZUVOV_ACTIVE = c.dudes_active;
    NUM_ENEMIES_ACTIVE = c.enemies_active;
    combat_check_ending();
    EXPECT_EQ(GAMEPLAY_STATE, Value(c.state)) << c.what;
    EXPECT_EQ(g.state_timer, Value(c.state == 1 ? 3 : 0)) << c.what;
    engine::instance_destroy(g.id.value());
  }
  GAMEPLAY_STATE = Value::int64(0);
  NUM_ZUVOV_ACTIVE = 0;
  NUM_ENEMIES_ACTIVE = 0;
  combat_check_ending();  // only in combat
  EXPECT_EQ(GAMEPLAY_STATE, Value(0));
}

TEST_F(Gameplay, SpeedFloorsFreezesAndPulses) {
  o_gameplay& g = battle();
  COMBAT_SPEED = 0.5;
  engine::game_frames(1);
  EXPECT_EQ(SPD, Value(0.5));
  KILL_SHOT = true;
  engine::game_frames(1);
  EXPECT_EQ(SPD, Value(1));
  KILL_SHOT = false;
  engine::array_push(g.slomo_pulses,
                     engine::struct_create({{"duration", 0.05}, {"speed", 0.25}, {"timer", 0}}));
  engine::array_push(g.slomo_pulses,
                     engine::struct_create({{"duration", 1}, {"speed", 0.5}, {"timer", 0}}));
  engine::game_frames(1);
  EXPECT_EQ(SPD, Value(0.125));
  engine::game_frames(3);  // the short pulse has run out on the interface clock
  EXPECT_EQ(SPD, Value(0.25));
  PAUSED = true;
  engine::game_frames(1);
  EXPECT_EQ(SPD, Value(0));
  PAUSED = false;
  COMBAT_SPEED = 1;
}

TEST_F(Gameplay, EveryHoldStandsTheBattleStillAndTheRoomEndClosesThePopups) {
  o_gameplay& g = battle();
  engine::struct_set(CONSUMABLES, "c_test", engine::struct_create());
  struct Case {
    const char* what;
    void (*hold)();
    void (*release)();
  };
  const Case cases[] = {
      {"the pause", [] { PAUSED = true; }, [] { PAUSED = false; }},
      {"an aimed consumable", [] { CONSUMABLE_TARGETING_MODE = "c_test"; },
       [] { CONSUMABLE_TARGETING_MODE = Value(); }},
      {"a popup",
       [] {
         popup_tooltip_spawn(engine::struct_create({{"size", 100}}));
       },
       [] { popup_tooltips_clear_all(); }},
      {"a popup whose frame went by another route",
       [] {
         popup_tooltip_spawn(engine::struct_create({{"size", 100}}));
       },
       [] { tl_destroy(POPUP_TOOLTIP_STACK.at(0)); }},
      {"the dude inspector",
       [] {
         tl_parse(engine::struct_create({{"id", "dude_inspector"}}));
       },
       [] { tl_destroy("dude_inspector"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::game_frames(1);
    EXPECT_EQ(SPD, Value(1));
    c.hold();
    engine::game_frames(1);
    EXPECT_EQ(SPD, Value(0));
    c.release();
    engine::game_frames(1);
    EXPECT_EQ(SPD, Value(1));
  }
  // A popup still open when the battle room ends goes with it.
  popup_tooltip_spawn(engine::struct_create({{"size", 100}}));
  ASSERT_EQ(engine::array_length(POPUP_TOOLTIP_STACK), 1u);
  const Value popup = POPUP_TOOLTIP_STACK.at(0);
  g.on_room_end();
  EXPECT_EQ(engine::array_length(POPUP_TOOLTIP_STACK), 0u);
  EXPECT_FALSE(tl_exists(popup));
  engine::instance_destroy(g.id.value());
  CONSUMABLES = engine::struct_create();
}

TEST_F(Gameplay, SpawnPointsStayWithinTheRoundsDisc) {
  o_gameplay& g = battle();
  const struct { double week, scale; } cases[] = {{1, 0.6}, {2, 0.6}, {4, 0.8}, {6, 1}, {30, 1}};
  for (const auto& c : cases) {
    WEEK = c.week;
    arena_update_dimensions(WEEK);
    const double radius = ARENA_WIDTH.number() / 2 * c.scale;
    double farthest = 0;
    for (int i = 0; i < 2000; ++i) {
      const Value p = g.get_random_arena_spawn_location(Value());
      const double dx = p["x"].number(), dy = p["y"].number();
      EXPECT_LE(std::abs(dy), radius * 0.53 + 1e-6);
      const double d = std::hypot(dx, dy / 0.53);
      EXPECT_LE(d, radius + 1e-6) << c.week;
      farthest = std::max(farthest, d);
    }
    EXPECT_GT(farthest, radius * 0.95) << c.week;
    // Spread 2 reaches twice as far.
    double far2 = 0;
    for (int i = 0; i < 2000; ++i) {
      const Value p = g.arena_spawn_location(2);
      far2 = std::max(far2, std::hypot(p["x"].number(), p["y"].number() / 0.53));
    }
    EXPECT_GT(far2, radius * 1.9);
    EXPECT_LE(far2, radius * 2 + 1e-6);
  }
  WEEK = 1;
  arena_update_dimensions(0);
  EXPECT_EQ(ARENA_WIDTH, Value(3000));
  arena_update_dimensions(99);
  EXPECT_NEAR(ARENA_WIDTH.number(), 5376, 1e-9);
  arena_update_dimensions(100);
  EXPECT_NEAR(ARENA_WIDTH.number(), 5940, 1e-9);
}

TEST_F(Gameplay, BossRoundsForceNormalSpeedUntilTheRoomEnds) {
  const struct {
    double week, speed, during;
    bool prior;
  } cases[] = {{20, 2, 1, true},
               {20, 1, 1, false},
               {20, 0.5, 1, false},
               {100, 2, 2, false},
               {21, 2, 2, false}};
  for (const auto& c : cases) {
    WEEK = c.week;
    COMBAT_SPEED = c.speed;
    o_gameplay& g = battle();
    EXPECT_EQ(COMBAT_SPEED, Value(c.during)) << c.week << " " << c.speed;
    EXPECT_EQ(COMBAT_SPEED_PRIOR.is_undefined(), !c.prior) << c.week << " " << c.speed;
    g.on_room_end();
    EXPECT_EQ(COMBAT_SPEED, Value(c.prior ? c.speed : c.during)) << c.week << " " << c.speed;
    engine::instance_destroy(g.id.value());
  }
  WEEK = 1;
  COMBAT_SPEED = 1;
}

TEST_F(Gameplay, KnockOutsOfAFrameAnnounceOneCountChange) {
  int changes = 0;
  generate("basic", 3);
  o_gameplay& g = battle();
  subscribe("conscious_count_change",
            engine::function_value([&changes](const Value&, engine::Args) {
              ++changes;
              return Value();
            }));
  engine::game_frames(1);
  EXPECT_EQ(changes, 0);
  dude_knock_out(DUDE_IDS.at(0));
  dude_knock_out(DUDE_IDS.at(1));
  engine::game_frames(1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(g.num_unconscious_zuvov_prior, Value(2));
  // A knock-out and a revival in one frame leave the count as it was: no event.
  dude_knock_out(DUDE_IDS.at(2));
  dude_set_active(DUDE_IDS.at(2));
  engine::game_frames(1);
  EXPECT_EQ(changes, 1);
}

TEST_F(Gameplay, DudeFightersCountTheirSecondsInCombatOnly) {
  generate("basic", 2);
  battle();
  both_sides_stand();
  SCOREBOARD_DUDE_SECONDS = engine::struct_create();
  GAMEPLAY_STATE = Value::int64(0);
  engine::game_frames(10);  // the intro counts nothing
  EXPECT_TRUE(engine::struct_get(SCOREBOARD_DUDE_SECONDS, "basic").is_undefined());
  GAMEPLAY_STATE = Value::int64(1);
  engine::game_frames(30);
  EXPECT_NEAR(engine::struct_get(SCOREBOARD_DUDE_SECONDS, "basic").number(),
              2 * 30 * SLOMO_SECONDS.number(), 1e-9);
  std::vector<Value> lists;
  engine::with<o_dude>(o_dude_object(), [&lists](o_dude& d) {
    lists.push_back(d.spartans_in_range);
    lists.push_back(d.time_anomalies);
    lists.push_back(d.mutant_balls);
    EXPECT_EQ(d.blessing_source, Value(-4));
    EXPECT_EQ(d.spartan_check_timestamp, Value(-1));
  });
  ASSERT_EQ(lists.size(), 6u);
  for (const Value& l : lists) EXPECT_TRUE(engine::ds_exists(l, engine::ds_type_list));
  engine::with<o_dude>(o_dude_object(), [](o_dude& d) { engine::instance_destroy(d.id.value()); });
  for (const Value& l : lists) EXPECT_FALSE(engine::ds_exists(l, engine::ds_type_list));
}

TEST_F(Gameplay, ARightClickCancelsTheAimedConsumable) {
  battle();
  engine::struct_set(CONSUMABLES, "c_test", engine::struct_create());
  CONSUMABLE_TARGETING_MODE = "c_test";
  engine::game_frames(1);
  EXPECT_EQ(SPD, Value(0));  // aiming freezes the battle
  EXPECT_TRUE(CONSUMABLE_TARGETING_POS.is_struct_value());
  engine::input_inject_mouse_button_down(0, engine::mb_right);
  engine::game_frames(1);
  EXPECT_TRUE(CONSUMABLE_TARGETING_MODE.is_undefined());
  engine::input_inject_mouse_button_up(0, engine::mb_right);
  engine::game_frames(2);
  EXPECT_EQ(SPD, Value(1));
  CONSUMABLES = engine::struct_create();
}

}  // namespace
}  // namespace skirmada::testing

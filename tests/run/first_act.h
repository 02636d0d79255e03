#pragma once
// The first act of a classic tier-1 run, played headless from the real start-up for the tests
// and the benchmark that watch it: a new run as it starts, a roster of regular dudes, and for
// each round the schedule's answers and the act logged, the first matchup offered generated and
// begun (which pre-rolls the round's rewards), the battle fought to its victory or loss screen,
// and the round finished as the round-end flow does it (the reward chain passed, which advances
// the round; knock-outs counted down, the rewards emptied). A seed decides the whole act; each play
// starts from an empty save area of its own, as a first launch of the game does, so that what one
// play saved (the enemy types discovered, for one) never reaches the next.

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/graphics/visual_effects.h"
#include "src/ranch/promoter.h"
#include "src/run/acts.h"
#include "src/run/game_modes.h"
#include "src/run/round_schedule.h"
#include "src/run/save_progress.h"
#include "src/run/tiers.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "tests/startup/fresh_launch.h"

namespace skirmada::testing {

struct FirstAct {
  std::vector<std::string> schedule;  // one line per round: the schedule's answers and the act
  std::vector<std::string> rewards;   // one line per round: the pre-rolled record as JSON
  std::vector<std::string> enemies;   // one line per round: the enemies begun, as JSON
  std::vector<double> states;         // the battle's final state per round (3 won, 5 lost)
  std::vector<double> round_frames;   // the frames of each battle
  double frames = 0;                  // frames run in battle, over the act
  double cash = 0;                    // the run's cash at the end
  double lost_round = 0;              // the round lost, 0 when none was
  double final_week = 0;              // WEEK at the end
  double final_act = 0;               // its act
};

// The schedule's answers for the round, as one line.
inline std::string first_act_schedule_line(double round) {
  std::ostringstream line;
  line << "round " << round << " act " << engine::real(get_act_number(round)) << " flyer "
       << round_has_flyer(round) << " relic " << round_has_free_relic(round) << " shop "
       << round_has_shop(round) << " boss " << round_has_boss(round) << " trinket "
       << round_has_free_trinket(round) << " visitors";
  const struct {
    const char* name;
    bool (*test)(const engine::Value&);
  } visitors[] = {{"merchant", round_has_shop},
                  {"promoter", round_has_promoter},
                  {"food", round_has_food},
                  {"smuggler", round_has_smuggler},
                  {"smuggler_return", round_has_returning_smuggler},
                  {"trainer", round_has_dude_trainer},
                  {"trained_return", round_has_returning_trained_zuvov},
                  {"scavenger", round_has_scavenger},
                  {"scavenger_return", round_has_returning_scavenger},
                  {"business", round_has_business},
                  {"business_return", round_has_returning_business}};
  bool any = false;
  for (const auto& v : visitors) {
    if (v.test(round)) {
      line << ' ' << v.name;
      any = true;
    }
  }
  if (!any) line << " none";
  return line.str();
}

// Plays rounds 1 to 20 (or up to the round lost) with the roster of that many regular dudes.
inline FirstAct first_act_play(double seed, int dudes) {
  using namespace engine;
  date_set_clock([] { return 1740830400.0; });
  const std::filesystem::path save_area =
      std::filesystem::temp_directory_path() / ("skirmada_first_act_" + std::to_string(::getpid()));
  std::filesystem::remove_all(save_area);
  std::filesystem::create_directories(save_area);
  fresh_launch();
  file_set_save_area(save_area.string());
  // Set once when the program starts, against the UI clock that a launch starts again.
  DEATH_PULSE_TIMESTAMP = 0;
  game_run_until([] { return room() == room_user_transition(); }, 10);
  user_transition_done_in_room();
  random_set_seed(seed);
  // A new run as it starts: round 1 on tier 1 in the classic mode, nothing offered or rolled.
  WEEK = 1;
  TIER = 1;
  GAME_MODE = "classic";
  PROMOTER_FIGHTING = false;
  zuvov_clear();
  for (int i = 0; i < dudes; ++i) dude_generate("basic");
  MATCHUPS = array_create(0);
  PRIOR_MATCHUPS = array_create(0);
  CURRENT_MATCHUP = Value();
  ROUND_END_REWARDS = struct_create();
  ROUND_END_SCREEN = Value();
  FirstAct act;
  while (WEEK <= Value(20)) {
    const double round = real(WEEK);
    act.schedule.push_back(first_act_schedule_line(round));
    matchups_generate_for_week(WEEK);
    act.enemies.push_back(json_stringify(MATCHUPS[0]["enemies"]));
    matchup_begin(MATCHUPS[0]);
    act.rewards.push_back(json_stringify(ROUND_END_REWARDS));
    double frames = 0;
    do {
      game_frames(1);
      ++frames;
    } while (frames < 60 * 600 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5));
    act.frames += frames;
    act.round_frames.push_back(frames);
    act.states.push_back(real(GAMEPLAY_STATE));
    const bool won = GAMEPLAY_STATE == Value(3);
    if (won) {
      // The reward chain finishes the round (the round advanced, the visitors refilled) once its
      // last screen is passed: a chooser still open is passed by its advance. The run is
      // then saved, as the ranch saves it when it opens, since the transition room loads it.
      game_run_until([] { return ROUND_END_SCREEN == Value("victory"); }, 5);
      for (int step = 0; step < 9 && WEEK == Value(round); ++step) victory_ui_advance();
      save_progress();
    }
    room_goto(room_user_transition());
    game_frames(1);
    user_transition_done_in_room();
    ROUND_END_SCREEN = Value();
    if (!won) {
      act.lost_round = round;
      break;
    }
  }
  act.cash = real(CASH);
  act.final_week = real(WEEK);
  act.final_act = real(get_act_number(WEEK));
  date_set_clock({});
  file_set_save_area("");
  std::filesystem::remove_all(save_area);
  return act;
}

}  // namespace skirmada::testing

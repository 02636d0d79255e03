// A new run played from the main menu as a player plays it: the program's real start-up,
// headless, drawing offscreen into 1280 x 720 at the game's own sizing, with player 0's mouse
// and the keyboard injected. Three rounds: main menu -> ranch -> FIGHT! -> the battle with its
// speed and pause controls -> the victory -> the rewards -> the ranch of the next round. Each
// screen is saved as a picture; where the run stands (room, round, cash, roster) is written to
// a trace at every step. Two processes play the same seed side by side and write the same trace.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/render.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_ui.h"
#include "src/graphics/resolution.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude.h"
#include "tests/screens/act_transition_skip.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

namespace {

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;

constexpr const char* kPictures = "skirmada_play_run";
// Three rounds; one where the sanitizers slow every drawn frame about tenfold (the same road,
// once).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 1;
#else
constexpr int kRounds = 3;
#endif

// One player's run, written as lines "step key=value ...". A step that cannot be reached ends
// the run with a line "stuck <what>".
class Player {
 public:
  Player(bool pictures) : pictures_(pictures) {}

  std::vector<std::string> play(double seed, int rounds) {
    seed_ = seed;
    // Never the player's own game folder, also when run outside the test runner.
    const char* home = std::getenv("SKIRMADA_HOME");
    if (home == nullptr || *home == '\0') {
      const std::string own = "/tmp/skirmada_play_run_" + std::to_string(::getpid());
      ::setenv("SKIRMADA_HOME", own.c_str(), 1);
    }
    OffscreenPlatform platform;
    platform_ = &platform;
    t::started_screen_open(platform, 1280, 720, t::started_screen_without_splash);
    // The game's own sizing: a 3840 x 2160 GUI drawn on the 1280 x 720 back buffer.
    t::exact_screen_end();
    resolution_set(1280, 820);  // a display that fits a 1280 x 720 window with room to spare
    random_set_seed(seed);
    run(rounds);
    t::started_screen_close();
    return trace_;
  }

 private:
  void run(int rounds) {
    if (!wait([] { return room() == room_get_index("rm_mainmenu"); }, 600, "main menu")) return;
    game_frames(40);
    note("menu");
    picture("01_main_menu.png");
    if (!click("button_play")) return;
    if (!wait([] { return room() == room_ranch() && tl_exists("ranch_ui"); }, 300, "ranch")) return;
    // The new run's act transition, watched until the roster runs, then clicked away.
    if (!skip_act_transition("01b_act_transition.png")) return;
    for (int round = 1; round <= rounds; ++round) {
      if (!play_round(round)) return;
    }
  }

  bool play_round(int round) {
    const std::string r = "r" + std::to_string(round) + "_";
    game_frames(40);  // FIGHT! takes presses half a second after it appears
    note("ranch");
    picture(r + "1_ranch.png");
    if (!click(fight_button())) return false;
    if (!wait([] { return room() == room_battle(); }, 60, "battle")) return false;
    game_frames(150);  // the intro, and the controls' half second before they take presses
    // Space pauses and goes on; the mouse picks the normal speed, E the fast one.
    key(vk_space);
    note("paused", "paused=" + string(PAUSED));
    key(vk_space);
    note("unpaused", "paused=" + string(PAUSED));
    if (!click(speed_button(1))) return false;
    note("speed_mouse", "speed=" + string(COMBAT_SPEED));
    key('E');
    note("speed_key", "speed=" + string(COMBAT_SPEED));
    game_frames(30);
    picture(r + "2_battle.png");
    // The fight itself undrawn; its end drawn again, on a screen of the same size.
    const int width = render_backbuffer_width(), height = render_backbuffer_height();
    game_set_platform(nullptr);
    render_close();
    const bool decided = game_run_until(
        [] { return GAMEPLAY_STATE == Value(2) || GAMEPLAY_STATE == Value(4); }, 60 * 300);
    if (!platform_->open(width, height)) return stuck("reopening the screen");
    game_set_platform(platform_);
    skd_cursor_spawn();
    if (!decided) return stuck("the battle's end");
    if (!wait([] { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); }, 300,
              "the round end")) {
      return false;
    }
    game_frames(60);
    note("battle_end", "state=" + string(GAMEPLAY_STATE));
    picture(r + "3_round_end.png");
    if (GAMEPLAY_STATE != Value(3)) return stuck("a lost round");
    // The reward chain, screen by screen, back to the ranch.
    for (int step = 0; step < 12; ++step) {
      if (room() == room_ranch() && tl_exists("ranch_ui")) return true;
      const std::string shot = r + "4_reward_" + std::to_string(step) + ".png";
      if (tl_exists("victory_ui")) {
        picture(shot);
        if (!click(first_named("Choose Reward Button"))) return false;
        note("victory_claimed");
      } else if (tl_exists("flyer_chooser_ui")) {
        picture(shot);
        if (!click(cell("flyers_buttons_row", 0))) return false;
        note("flyer_chosen");
      } else if (tl_exists("victory_recruitment_ui")) {
        picture(shot);
        // The recruit button under the first card: the screen's buttons row, its first container.
        if (!click(cell(cell(cell("victory_recruitment_ui", 2), 0), 0))) return false;
        note("recruited");
      } else if (tl_exists("relic_chooser_ui")) {
        picture(shot);
        if (!click(cell("relic_chooser_buttons_row", 0))) return false;
        note("relic_chosen");
      } else if (tl_exists("victory_ui_gold")) {
        picture(shot);
        // CONTINUE, the second button of the panel's last row.
        if (!click(cell(cell("victory_ui_gold", -1), 1))) return false;
        note("endless");
      } else if (tl_exists("victory_freedude_ui")) {
        picture(shot);
        if (!click(cell("victory_freedude_ui", 2))) return false;
        note("free_dude");
      } else if (tl_exists("victory_consumables_ui")) {
        picture(shot);
        // The button in the confirm block under the cards.
        if (!click(cell(cell("victory_consumables_ui", 2), 0))) return false;
        note("consumables");
      } else {
        game_frames(30);
      }
    }
    return wait([] { return room() == room_ranch() && tl_exists("ranch_ui"); }, 120,
                "the next ranch");
  }

  bool skip_act_transition(const std::string& shot) {
    if (!tl_exists("act_transition")) return true;
    if (!wait([] { return t::act_transition_state() >= 5; }, 600, "the act transition's runners")) {
      return false;
    }
    game_frames(40);
    note("act_transition", "state=" + std::to_string(int(t::act_transition_state())));
    picture(shot);
    if (!click("act_transition")) return false;
    return wait([] { return !tl_exists("act_transition") && !tl_exists("transition_fadeout"); },
                300, "the act transition's end");
  }

  // --- Input ----------------------------------------------------------------------------------

  bool click(const std::string& id) {
    if (id.empty() || !tl_exists(Value(id))) return stuck("a frame to click: '" + id + "'");
    const TrellaneBox& edge = t::box(tl_frame(Value(id))->edge);
    input_inject_mouse_move_gui(0, real(edge.xcenter), real(edge.ycenter));
    game_frames(2);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frames(15);
    return true;
  }
  // A key pressed for a frame; its button answers with its press animation, as a click does.
  static void key(double vk) {
    input_inject_key_down(vk);
    game_frame();
    input_inject_key_up(vk);
    game_frames(15);
  }
  bool wait(const std::function<bool()>& condition, int frames, const std::string& what) {
    if (game_run_until(condition, frames)) return true;
    return stuck(what);
  }

  // --- Frames -----------------------------------------------------------------------------------

  static std::string cell(const std::string& parent, int64_t index) {
    const Value cells = tl_get_cells(Value(parent));
    const int64_t n = static_cast<int64_t>(array_length(cells));
    if (index < 0) index += n;
    if (index < 0 || index >= n) return "";
    return string(cells.at(index)["id"]);
  }
  // The FIGHT! button of the first matchup card (on a boss round the arena panel comes first).
  static std::string fight_button() {
    const std::string list = cell("matchup_selection_frame", 0);
    for (int64_t i = 0; i < 3; ++i) {
      const std::string card = cell(list, i);
      const std::string top = card.empty() ? "" : cell(card, 0);
      const std::string button = top.empty() ? "" : cell(top, 1);
      if (!button.empty()) return button;
    }
    return "";
  }
  // The buttons of the battle's time controls, the hotbar's last cell: slow, normal, fast,
  // then pause.
  static std::string speed_button(int64_t index) { return cell(cell("combat_hotbar", -1), index); }
  static std::string first_named(const std::string& name) {
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      if (string(struct_get(TRELLANEFRAMES->frames, id)["name"]) == name) return id;
    }
    return "";
  }

  // --- Trace and pictures -----------------------------------------------------------------------

  void note(const std::string& step, const std::string& extra = "") {
    std::ostringstream line;
    line << step << " seed=" << seed_ << " room=" << room_get_name(room())
         << " round=" << string(WEEK) << " cash=" << string(CASH)
         << " roster=" << struct_names_count(ZUVOV);
    if (!extra.empty()) line << " " << extra;
    trace_.push_back(line.str());
  }
  bool stuck(const std::string& what) {
    note("stuck", "at=" + what);
    return false;
  }
  void picture(const std::string& name) {
    if (pictures_) t::started_screen_save(kPictures, name);
  }

  bool pictures_;
  double seed_ = 0;
  OffscreenPlatform* platform_ = nullptr;
  std::vector<std::string> trace_;
};

// The trace of a run played in a child process of its own.
struct Child {
  pid_t pid = -1;
  int fd = -1;
};

Child start_child(double seed, int rounds, bool pictures) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // Each child plays in a game folder of its own: two runs at once in one folder read each
    // other's saves (the second child's main menu would find the first one's run).
    const char* home = std::getenv("SKIRMADA_HOME");
    const std::string own = (home != nullptr && *home != '\0' ? std::string(home) : "/tmp") +
                            "/play_child_" + std::to_string(::getpid());
    std::error_code ec;
    std::filesystem::create_directories(own, ec);
    ::setenv("SKIRMADA_HOME", own.c_str(), 1);
    engine::file_set_save_area("");
    std::string text;
    for (const std::string& line : Player(pictures).play(seed, rounds)) text += line + "\n";
    const ssize_t written = write(fds[1], text.data(), text.size());
    _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  close(fds[1]);
  return {pid, fds[0]};
}

std::vector<std::string> finish_child(const Child& child) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(child.fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(child.fd);
  int status = 0;
  waitpid(child.pid, &status, 0);
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string field(const std::string& line, const std::string& key) {
  const size_t at = line.find(" " + key + "=");
  if (at == std::string::npos) return "";
  const size_t start = at + key.size() + 2;
  return line.substr(start, line.find(' ', start) - start);
}

TEST(PlayRun, ThreeRoundsFromTheMainMenuAndTheSameSeedPlaysTheSameRun) {
  const Child first = start_child(5, kRounds, true);
  const Child second = start_child(5, kRounds, false);
  const std::vector<std::string> trace = finish_child(first);
  const std::vector<std::string> again = finish_child(second);
  std::string joined;
  for (const std::string& line : trace) joined += line + "\n";
  SCOPED_TRACE(joined);
  ASSERT_FALSE(trace.empty());
  for (const std::string& line : trace) ASSERT_EQ(line.rfind("stuck", 0), std::string::npos);
  EXPECT_EQ(again, trace);

  // Where the run stands at each step.
  std::vector<std::string> ranches, ends;
  for (const std::string& line : trace) {
    if (line.rfind("ranch ", 0) == 0) ranches.push_back(line);
    if (line.rfind("battle_end ", 0) == 0) ends.push_back(line);
    if (line.rfind("paused ", 0) == 0) {
      EXPECT_EQ(field(line, "paused"), "true") << line;
    }
    if (line.rfind("unpaused ", 0) == 0) {
      EXPECT_EQ(field(line, "paused"), "false") << line;
    }
    if (line.rfind("speed_mouse ", 0) == 0) {
      EXPECT_EQ(field(line, "speed"), "1") << line;
    }
    if (line.rfind("speed_key ", 0) == 0) {
      EXPECT_EQ(field(line, "speed"), "1.50") << line;
    }
  }
  ASSERT_EQ(field(trace.front(), "room"), "rm_mainmenu");
  ASSERT_EQ(ranches.size(), static_cast<size_t>(kRounds));
  ASSERT_EQ(ends.size(), static_cast<size_t>(kRounds));
  double cash = -1;
  for (size_t i = 0; i < ranches.size(); ++i) {
    EXPECT_EQ(field(ranches[i], "room"), "rm_ranch");
    EXPECT_EQ(field(ranches[i], "round"), std::to_string(i + 1));
    EXPECT_EQ(field(ends[i], "state"), "3");  // won
    // The rounds pay: each ranch holds more cash than the one before it.
    const double now = std::stod(field(ranches[i], "cash"));
    EXPECT_GT(now, cash) << ranches[i];
    cash = now;
  }
  EXPECT_EQ(field(ranches[0], "roster"), "1");
}

}  // namespace

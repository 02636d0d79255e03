// The road of a best run across program starts: one process lays the fixture files through the
// game's own saving (best runs in tiers 1 and 3 on two builds, one pinned, a best round of 20,
// and a run at round 5); a second, from those files, opens BEST RUNS from the menu, pictures the
// screen, opens a slug and locks it, goes back and continues the run into the ranch, which
// saves; a third finds the pin. Each process is this test program again, headless, with a
// fixed frame time and seed, and clicks injected on the frames' centres.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/items/relics.h"
#include "src/meta/best_runs.h"
#include "src/run/new_run_start.h"
#include "src/run/save_progress.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/skd_confirmation.h"
#include "tests/graphics/exact_screen.h"
#include "tests/screens/best_runs_fixture.h"
#include "tests/ui/started_screen.h"
#include "tests/ui_kit/confirmation_dialog.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;
namespace fs = std::filesystem;

namespace {

const char* kPhase = "SKIRMADA_BEST_RUNS_ROAD_PHASE";
const char* kFiles = "SKIRMADA_BEST_RUNS_ROAD_FILES";

std::string game_folder() { return std::getenv("SKIRMADA_HOME"); }

// Copies every file under from into to, replacing what is there.
void copy_tree(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The phase's start: the files of the road laid into this process's game folder, the splash
// off, the seed fixed, the game's own sizing on a 1920 x 1080 window.
void road_open(OffscreenPlatform& platform) {
  ASSERT_NO_FATAL_FAILURE(started_screen_open(platform, 1920, 1080, [] {
    const char* files = std::getenv(kFiles);
    if (files && fs::exists(fs::path(files) / "Game")) {
      copy_tree(fs::path(files) / "Game", fs::path(game_folder()) / "Game");
    }
    started_screen_without_splash();
    random_set_seed(61);
  }));
  ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 10));
  exact_screen_end();
  resolution_set();
  game_frames(2);
}

// The phase's end: this process's saves handed on to the next one.
void road_hand_on() {
  const char* files = std::getenv(kFiles);
  ASSERT_NE(files, nullptr);
  copy_tree(fs::path(game_folder()) / "Game", fs::path(files) / "Game");
}

const TrellaneBox& edge(const Value& id) { return *struct_cast<TrellaneBox>(tl_frame(id)->edge); }

// Player 0's mouse clicks the frame's centre.
void click(const Value& id) {
  ASSERT_TRUE(tl_exists(id)) << engine::string(id);
  input_inject_mouse_move_gui(0, real(edge(id).xcenter), real(edge(id).ycenter));
  game_frames(2);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  game_frames(15);
}

void press_back() {
  input_inject_key_down(vk_escape);
  game_frame();
  input_inject_key_up(vk_escape);
  game_frames(5);
}

// The id of the body's slug of the run.
Value slug_of(const std::string& run_id) {
  const Value cells = tl_get_cells("best_runs_body");
  for (size_t i = 0; i < array_length(cells); ++i) {
    Value c = cells.at(static_cast<int64_t>(i));
    if (!c.is_struct_value()) c = tl_get_frame(c);
    const Value run = c["properties"].is_struct_value() ? c["properties"]["run_info"] : Value();
    if (run.is_struct_value() && run["id"] == Value(run_id)) return c["id"];
  }
  return undefined;
}

Value relics(int count) {
  const Value out = array_create(0);
  for (int i = 0; i < count; ++i) array_push(out, RELIC_IDS.at(i));
  return out;
}

// Runs this program's phase in a process of its own; its output.
std::string run_phase(const std::string& phase, const fs::path& files, int* status) {
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string command = std::string(kPhase) + "=" + phase + " " + kFiles + "='" +
                              files.string() + "' '" + self +
                              "' --gtest_filter=BestRunsRoadPhase.* 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string out;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  *status = pclose(pipe);
  return out;
}

}  // namespace

TEST(BestRunsRoadPhase, RunsThePhaseItIsGiven) {
  const char* phase_env = std::getenv(kPhase);
  if (!phase_env) GTEST_SKIP() << "run by the road test";
  const std::string phase = phase_env;
  OffscreenPlatform platform;
  ASSERT_NO_FATAL_FAILURE(road_open(platform));
  if (phase == "lay") {
    // A run at round 5 and the best runs, written by the game's own save.
    new_run_start("classic", 1);
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 30));
    WEEK = 5;
    best_runs_store_only(
        {{.id = "ROADA", .tier = 1, .round = 20, .minor = 1, .items = relics(14)},
         {.id = "ROADB", .tier = 1, .round = 12, .minor = 1},
         {.id = "ROADC", .tier = 1, .round = 15, .items = relics(3), .pinned = true},
         {.id = "ROADD", .tier = 3, .round = 8, .items = relics(2)}});
    save_progress();
    ASSERT_NO_FATAL_FAILURE(road_hand_on());
    std::printf("road laid: best round %s\n", engine::string(BEST_RUN).c_str());
  } else if (phase == "browse") {
    std::printf("road menu: best round %s, round %s\n", engine::string(BEST_RUN).c_str(),
                engine::string(WEEK).c_str());
    ASSERT_NO_FATAL_FAILURE(click("button_best_runs"));
    ASSERT_TRUE(game_run_until([] { return tl_exists("best_runs"); }, 10));
    game_frames(31);  // past the fade in from black
    std::printf("road tabs: %d %d %d\n", tl_exists("best_runs_tier_button_1") ? 1 : 0,
                tl_exists("best_runs_tier_button_2") ? 1 : 0,
                tl_exists("best_runs_tier_button_3") ? 1 : 0);
    const Value body = tl_get_cells("best_runs_body");
    std::printf("road body: %d cells\n", static_cast<int>(array_length(body)));
    ASSERT_TRUE(started_screen_save("skirmada_best_runs_road", "best_runs_screen.png"));
    const Value slug = slug_of("ROADA");
    ASSERT_FALSE(slug.is_undefined());
    ASSERT_NO_FATAL_FAILURE(click(slug));
    std::printf("road opened: %d, %d item cells\n", tl_is_active("ROADA_items") ? 1 : 0,
                static_cast<int>(array_length(tl_get_cells("ROADA_items"))));
    ASSERT_TRUE(started_screen_save("skirmada_best_runs_road", "best_runs_slug_open.png"));
    ASSERT_NO_FATAL_FAILURE(click("button_lock_ROADA"));
    ASSERT_TRUE(skd_confirmation_exists());
    ASSERT_TRUE(started_screen_save("skirmada_best_runs_road", "best_runs_lock_dialog.png"));
    game_frames(30);                                             // the dialog has opened
    ASSERT_NO_FATAL_FAILURE(click(Value(dialog_button_id(1))));  // "Lock it!"
    std::printf("road locked: %d\n", best_run_is_pinned("ROADA") ? 1 : 0);
    press_back();
    ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 10));
    game_frames(31);
    ASSERT_NO_FATAL_FAILURE(click("button_play"));  // CONTINUE RUN
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 30));
    game_frames(2);
    std::printf("road ranch: round %s\n", engine::string(WEEK).c_str());
    ASSERT_NO_FATAL_FAILURE(road_hand_on());
  } else if (phase == "check") {
    std::printf("road pins: %d %d %d\n", best_run_is_pinned("ROADA") ? 1 : 0,
                best_run_is_pinned("ROADB") ? 1 : 0, best_run_is_pinned("ROADC") ? 1 : 0);
  }
  started_screen_close();
}

TEST(BestRunsRoad, ALockMadeOnTheScreenIsFoundByTheNextStart) {
  char dir[] = "/tmp/skirmada_best_runs_road_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const fs::path files = dir;
  const auto expect_lines = [](const std::string& out, std::initializer_list<const char*> lines) {
    for (const char* line : lines)
      EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  };
  int status = -1;
  std::string out = run_phase("lay", files, &status);
  ASSERT_EQ(status, 0) << out;
  expect_lines(out, {"road laid: best round 20"});
  out = run_phase("browse", files, &status);
  EXPECT_EQ(status, 0) << out;
  // Tier 1's body: two runs of v1.1, the version line, the pinned run of v1.0, 27 empty places.
  expect_lines(out, {"road menu: best round 20, round 5", "road tabs: 1 1 1", "road body: 31 cells",
                     "road opened: 1, 3 item cells", "road locked: 1", "road ranch: round 5"});
  out = run_phase("check", files, &status);
  EXPECT_EQ(status, 0) << out;
  expect_lines(out, {"road pins: 1 0 1"});
  fs::remove_all(files);
}

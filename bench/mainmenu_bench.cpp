// One frame of the main menu, drawn into the offscreen renderer after the program's real
// start-up at 1920 x 1080: the tree's layout worked out again and drawn (the left panel's fill
// and its 56 red discs, the backdrop's 100 discs, the brawl's 13 shadows, 13 fighters and their
// impacts through the depth queue, the title, column and buttons), against the same fills and
// sprites drawn straight from a plain array of positions and scales. "ratio" is ours over the
// baseline's. The run has a game folder of its own.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/screens/mainmenu_fighters.h"
#include "src/startup/o_init.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "tests/graphics/exact_screen.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

OffscreenPlatform& platform() {
  static OffscreenPlatform p;
  return p;
}

void start_menu() {
  static bool started = false;
  if (started) return;
  started = true;
  const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                     ("skirmada_mainmenu_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  setenv("SKIRMADA_HOME", home.c_str(), 1);
  skirmada::testing::fresh_launch();
  platform().open(1920, 1080);
  game_set_platform(&platform());
  game_start();
  game_run_until([] { return room() == room_user_transition(); }, 10);
  skirmada::testing::exact_screen(1920, 1080);
  room_goto(room_get_index("rm_mainmenu"));
  game_run_until([] { return tl_exists("mainmenu_ui"); }, 10);
  game_frames(60);
}

struct PlainSprite {
  Value sprite;
  double x, y, scale, colour;
};

void BM_MainMenuFrame(benchmark::State& state) {
  start_menu();
  // The baseline: as many disc sprites at the discs' sizes, a shadow and a body per fighter.
  const Value disc = asset_get_index("sp_circle");
  const Value shadow = asset_get_index("sp_shadow");
  std::vector<PlainSprite> plain;
  for (int i = 0; i < 100; ++i) {
    plain.push_back(
        {disc, 960.0 + (i * 37) % 960, (i * 53) % 1080 * 1.0, (200 + i * 2) / 256.0, 0});
  }
  for (int i = 0; i < 56; ++i) {
    plain.push_back({disc, 960, i * 20.0, 230 / 256.0, 2883781});
  }
  with<o_mainmenu_combatant>(o_mainmenu_combatant_object(), [&](o_mainmenu_combatant& c) {
    plain.push_back({shadow, real(c.xdraw), real(c.ydraw), 2 * real(c.radius) / 240, 3289650});
  });
  with<o_mainmenu_combatant>(o_mainmenu_combatant_object(), [&](o_mainmenu_combatant& c) {
    plain.push_back(
        {c.sprite_index, real(c.xdraw), real(c.ydraw) + real(c.y_offset), real(c.scale), 16777215});
  });
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    tl_update("mainmenu_ui");
    tl_draw("mainmenu_ui");
    const auto t1 = Clock::now();
    draw_rectangle_color(-10, -10, 960, 1090, 2883781, 2883781, 2883781, 2883781, false);
    draw_rectangle_color(960, -10, 1930, 1090, 0, 0, 0, 0, false);
    for (const PlainSprite& s : plain) {
      draw_sprite_ext(s.sprite, 0, s.x, s.y, s.scale, s.scale, 0, s.colour, 1);
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.counters["sprites"] = static_cast<double>(plain.size());
  report(state, ours, base);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The start-up in a window, phase by phase, as a player meets it on a fresh game folder: from the
// program's own start-up work (the registration table) to the first frame of the main menu, the
// window opened on the game's own choice of renderer and every frame run at the game's pace, as
// the program's loop runs them. The waits that the design fixes are named apart: the studio
// splash (5.2 s of UI-clock time that no input shortens) and the account service's transition
// object, which is destroyed 0.25 s after its work has ended. Baseline in the same run: a plain
// SDL window of the same size, opened with the same choice of renderer, one cleared frame shown.
// Registered only where there is a display: run under `xvfb-run -s "-screen 0 1280x720x24"`.
//
// Counters, in ms: registration (the table and the engine's reset for a launch), open (the
// window and its renderer), startup_frame (the first frame, which
// builds every registry), transition (the user-transition room, `transition_frames` frames of
// it), splash (the studio splash room), menu_frame (the main menu's first frame) and total, from
// the registration table to the end of the main menu's first frame. beyond_fixed is the total less
// the fixed waits, with its target of 2 s (to_target); ratio is beyond_fixed over the plain window.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/graphics/surface.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kSplashMs = 5200;
constexpr double kTransitionTimerMs = 250;
constexpr double kBeyondFixedTargetMs = 2000;
constexpr int kFrameLimit = 2000;

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// A plain SDL window: opened on the first renderer of the engine's order that opens, one cleared
// frame shown, closed.
double plain_window_ms() {
  const auto t0 = Clock::now();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1;
  SDL_Window* w = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                   720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) return -1;
  SDL_Renderer* r = nullptr;
  constexpr Uint32 kAccelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  for (const Uint32 flags :
       {kAccelerated | SDL_RENDERER_PRESENTVSYNC, kAccelerated,
        Uint32{SDL_RENDERER_SOFTWARE} | SDL_RENDERER_PRESENTVSYNC, Uint32{SDL_RENDERER_SOFTWARE}}) {
    r = SDL_CreateRenderer(w, -1, flags);
    if (r) break;
  }
  if (r) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  }
  const double ms = ms_between(t0, Clock::now());
  if (r) SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  return r ? ms : -1;
}

void BM_WindowStartup(benchmark::State& state) {
  double registration = 0, open = 0, first = 0, transition = 0, splash = 0, menu_frame = 0,
         total = 0;
  double transition_frames = 0, plain = 0;
  bool reached = false;
  // The first window of the process loads the video and renderer libraries, which the game's
  // window after it would not load again: this one is not counted.
  plain_window_ms();
  for (auto _ : state) {
    plain = plain_window_ms();
    const auto t0 = Clock::now();
    skirmada::echo_unit_start();
    skirmada::vantor_internal_unit_start();
    skirmada::assertions_unit_start();
    skirmada::trellaneframes_unit_start();
    skirmada::testing::fresh_launch();
    const auto registered = Clock::now();
    registration = ms_between(t0, registered);
    SdlPlatform window;
    if (!window.open(1280, 720, "Skirmada")) break;
    open = ms_between(registered, Clock::now());
    game_set_platform(&window);
    const Value transition_room = room_get_index("rm_user_transition");
    const Value splash_room = room_get_index("rm_qlory_splash");
    const Value menu_room = room_get_index("rm_mainmenu");
    Clock::time_point in_transition{}, in_splash{}, in_menu{};
    for (int frame = 0; frame < kFrameLimit; ++frame) {
      const int64_t start = window.now_us();
      const auto before = Clock::now();
      const bool in_menu_already = room() == menu_room && frame > 0;
      if (!game_frame()) break;
      const auto after = Clock::now();
      if (frame == 0) first = ms_between(before, after);
      if (in_menu_already) {
        menu_frame = ms_between(before, after);
        total = ms_between(t0, after);
        reached = true;
        break;
      }
      // A room is entered at the end of the frame that went to it.
      if (room() == transition_room && in_transition == Clock::time_point{}) in_transition = after;
      if (room() == transition_room) ++transition_frames;
      if (room() == splash_room && in_splash == Clock::time_point{}) in_splash = after;
      if (room() == menu_room && in_menu == Clock::time_point{}) in_menu = after;
      window.wait_until(start + static_cast<int64_t>(std::llround(1e6 / room_speed())));
    }
    if (in_splash != Clock::time_point{}) {
      transition = ms_between(in_transition, in_splash);
      splash = ms_between(in_splash, in_menu);
    } else {
      transition = ms_between(in_transition, in_menu);
    }
    state.SetIterationTime(total / 1e3);
    game_set_platform(nullptr);
    engine_reset();
    engine::detail::surfaces_reset();
  }
  if (!reached || plain <= 0) {
    state.SkipWithError("the main menu was not reached in a window (is there a display?)");
    return;
  }
  const double fixed = kTransitionTimerMs + (splash > 0 ? kSplashMs : 0);
  state.counters["registration"] = registration;
  state.counters["open"] = open;
  state.counters["startup_frame"] = first;
  state.counters["transition"] = transition;
  state.counters["transition_frames"] = transition_frames;
  state.counters["splash"] = splash;
  state.counters["menu_frame"] = menu_frame;
  state.counters["total"] = total;
  state.counters["fixed"] = fixed;
  state.counters["beyond_fixed"] = total - fixed;
  state.counters["to_target"] = (total - fixed) / kBeyondFixedTargetMs;
  state.counters["plain_window"] = plain;
  state.counters["ratio"] = (total - fixed) / plain;
}

[[maybe_unused]] const bool g_registered = [] {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  benchmark::RegisterBenchmark("BM_WindowStartup", BM_WindowStartup)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

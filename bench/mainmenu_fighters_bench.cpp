// The step of the main menu's thirteen fighters, every frame behind the menu, after the
// program's real start-up: each looks for the nearest enemy, runs at it with hops, falls and
// strikes (the dudes whenever ready, the gorilla on every 36th step as on a beat, throwing and
// sweeping the dudes nearby). The baseline does the same work on a plain array of C++ records
// with the same rules and no engine values. "ratio" is ours over the baseline's. The run has a
// game folder of its own.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/core/math.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/time/ql_delta_time.h"
#include "src/screens/mainmenu.h"
#include "src/screens/mainmenu_fighters.h"
#include "src/startup/o_init.h"
#include "src/ui/interface/tl_lookup.h"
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
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() /
      ("skirmada_mainmenu_fighters_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  setenv("SKIRMADA_HOME", home.c_str(), 1);
  skirmada::testing::fresh_launch();
  platform().open(640, 360);
  game_set_platform(&platform());
  game_start();
  game_run_until([] { return room() == room_user_transition(); }, 10);
  room_goto(room_get_index("rm_mainmenu"));
  game_run_until([] { return tl_exists("mainmenu_ui"); }, 10);
}

// The plain record and step: the same rules on doubles.
struct Plain {
  double x, y, z = 0, z_speed = 0, radius, attack_timer = 0, swing_timer = 0, knock_speed = 0,
               knock_direction = 0, stun_timer = 0, xscale = 1, xscale_cooldown = 0;
  int team;
  bool leg = false;
};

double gap(const Plain& a, const Plain& b) {
  return std::hypot(a.x - b.x, a.y - b.y) - (a.radius + b.radius);
}

void plain_step(std::vector<Plain>& all, Plain& self, double dt, bool beat, std::mt19937& rng) {
  std::uniform_real_distribution<double> vary(0.8, 1.2);
  self.attack_timer -= dt;
  self.xscale_cooldown = std::max(0.0, self.xscale_cooldown - dt);
  double tx = self.x, ty = self.y;
  self.z_speed -= 15000 * dt;
  self.z = std::max(0.0, self.z + self.z_speed * dt);
  if (self.knock_speed > 0) {
    if (self.z <= 0) self.knock_speed = std::max(0.0, self.knock_speed - 7000 * dt);
    self.x += std::cos(self.knock_direction) * self.knock_speed * dt;
    self.y -= std::sin(self.knock_direction) * self.knock_speed * dt;
  }
  if (self.stun_timer > 0) {
    if (self.z <= 0) {
      self.stun_timer -= dt;
      self.attack_timer = std::max(self.attack_timer, 0.25);
      if (self.stun_timer <= 0) self.z_speed = 2250;
    }
    return;
  }
  Plain* target = nullptr;
  if (self.attack_timer <= 0) {
    double best = 1000000;
    for (Plain& o : all) {
      if (o.team == self.team) continue;
      const double g = gap(self, o);
      if (g < best) best = g, target = &o;
    }
  }
  if (target) {
    const double g = gap(self, *target);
    const double d = std::atan2(-(target->y - self.y), target->x - self.x);
    if (self.swing_timer <= 0) tx += 2 * std::cos(d) * g, ty -= 2 * std::sin(d) * g;
    const double s = target->x > self.x ? 1 : (target->x < self.x ? -1 : 0);
    if (self.xscale_cooldown <= 0 && s != 0 && s != self.xscale) {
      self.xscale_cooldown = 0.5 * vary(rng), self.xscale = s;
    }
    if (self.attack_timer <= 0 && g < 80 && (self.team == 0 || beat)) {
      self.attack_timer = 0.5 * vary(rng);
      self.swing_timer = 0.15;
      if (self.team != 0) {
        target->knock_speed = 1400 * vary(rng), target->knock_direction = d;
        target->stun_timer = 3 * vary(rng), target->z_speed = 3750 * vary(rng);
        for (Plain& o : all) {
          if (&o != target && o.team != self.team && gap(self, o) < 140) {
            o.knock_speed = 1400 * vary(rng), o.stun_timer = 3 * vary(rng);
          }
        }
      }
    }
  }
  if (self.knock_speed <= 0) {
    const double dist = std::hypot(tx - self.x, ty - self.y);
    const double step = std::min(2 * dist, 1000.0) * dt;
    if (step > 0) {
      self.x += (tx - self.x) / dist * step, self.y += (ty - self.y) / dist * step;
      if (step > 600 * dt && self.swing_timer <= 0 && self.z <= 0) {
        self.leg = !self.leg, self.z_speed = 1545 * vary(rng);
      }
    }
  }
  self.swing_timer = std::max(0.0, self.swing_timer - dt);
}

void BM_MainMenuFighterStep(benchmark::State& state) {
  start_menu();
  SLOMO_SECONDS = 1.0 / 60;
  std::vector<Plain> plain;
  with<o_mainmenu_combatant>(o_mainmenu_combatant_object(), [&](o_mainmenu_combatant& c) {
    plain.push_back(Plain{.x = c.x, .y = c.y, .radius = real(c.radius), .team = int(real(c.team))});
  });
  std::mt19937 rng(7);
  double ours = 0, base = 0;
  int k = 0;
  for (auto _ : state) {
    const bool beat = ++k % 36 == 0;
    MAINMENU_PULSED_THIS_FRAME = beat;
    const auto t0 = Clock::now();
    with<o_mainmenu_combatant>(o_mainmenu_combatant_object(), [](o_mainmenu_combatant& c) {
      c.on_step();
      c.swing_timer = std::max(0.0, real(c.swing_timer) - 1.0 / 60);  // as its drawing does
    });
    const auto t1 = Clock::now();
    for (Plain& p : plain) plain_step(plain, p, 1.0 / 60, beat, rng);
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(plain.data());
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
    // The bursts are aged and removed by the drawing, which is not measured here.
    with(eff_mainmenu_impact_object(), [] { instance_destroy(); });
  }
  MAINMENU_PULSED_THIS_FRAME = false;
  state.counters["fighters"] = static_cast<double>(plain.size());
  report(state, ours, base);
}
BENCHMARK(BM_MainMenuFighterStep)->Unit(benchmark::kMicrosecond);

}  // namespace

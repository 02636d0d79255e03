// The ranch room's own costs after the program's real start-up, each beside a plain baseline
// timed in the same iterations:
// - the ranch controller's framing of 45 figures (ranch_view_update, once a frame), against the
//   same box, zoom and view worked out from a plain array of the figures;
// - building the matchup list of a boss round (the arena modifier panel with its skulls, then
//   the card) and laying it out, against a plain tree of as many nodes sized bottom up and
//   placed top down.
// "ratio" is ours over the baseline's. Each run has a game folder of its own.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/arena.h"
#include "src/battle/matchup.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view.h"
#include "src/ranch/matchup_frame.h"
#include "src/ranch/o_ranch.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/new_run_start.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/zuvov/o_ranch_dude.h"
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

// The program started once, headless, into the ranch of a new run at the round.
void start_ranch(double round) {
  static bool started = false;
  if (!started) {
    started = true;
    const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                       ("skirmada_ranch_room_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    setenv("SKIRMADA_HOME", home.c_str(), 1);
    skirmada::testing::fresh_launch();
    platform().open(1280, 720);
    game_set_platform(&platform());
    game_start();
    game_run_until([] { return room() == room_user_transition(); }, 10);
  }
  if (room() == room_ranch() && WEEK == Value(round)) return;
  room_goto(room_user_transition());
  game_frames(2);
  new_run_start("classic", 1);
  WEEK = round;
  RANCH_POPUP_SHOWING = false;
  game_run_until([] { return room() == room_ranch(); }, 5);
  game_frames(40);
}

struct PlainFigure {
  double x, y, radius, height;
};

void BM_RanchViewUpdate45Figures(benchmark::State& state) {
  start_ranch(2);
  random_set_seed(3);
  while (instance_number(o_ranch_dude_object()) < 45) {
    const Value f =
        instance_create(real(ARENA_CENTER_X) + random_range(-1500, 1500),
                        real(ARENA_CENTER_Y) + random_range(-600, 600), o_ranch_dude_object());
    if (o_ranch_dude* d = instance_get<o_ranch_dude>(f)) {
      d->radius = 60;
      d->height = 200;
    }
  }
  std::vector<PlainFigure> plain;
  with(o_ranch_dude_object(), [&](Instance& i) {
    auto& d = static_cast<o_ranch_dude&>(i);
    plain.push_back({d.x, d.y, real(d.radius), real(d.height)});
  });
  o_ranch* ranch = instance_get<o_ranch>(instance_find(o_ranch_object(), 0));
  const double ratio = real(ARENA_RATIO), gw = GUIWIDTH, gh = GUIHEIGHT;
  double ours = 0, base = 0, sink = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ranch->ranch_view_update();
    const auto t1 = Clock::now();
    double l = 1e5, r = -1e5, t = 1e5, b = -1e5;
    for (const PlainFigure& f : plain) {
      l = std::min(l, f.x - f.radius);
      r = std::max(r, f.x + f.radius);
      t = std::min(t, f.y - f.height);
      b = std::max(b, f.y + f.radius * ratio);
    }
    const double free_w = gw * 0.6, free_h = gh * 0.6;
    const double z = std::max({1.0, (r - l) / free_w, (b - t - 270) / free_h});
    sink += z * gw + (l + r) / 2 - z * gw / 2 + (t + b) / 2;
    benchmark::DoNotOptimize(sink);
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.counters["figures"] = static_cast<double>(plain.size());
  report(state, ours, base);
}
BENCHMARK(BM_RanchViewUpdate45Figures)->Unit(benchmark::kMicrosecond);

struct PlainNode {
  double w = 0, h = 0, x = 0, y = 0;
  bool column = false;
  std::vector<std::unique_ptr<PlainNode>> cells;
};

int count_frames(const Value& def) {
  if (!def.is_struct_value()) return 0;
  int n = 1;
  const Value cells = def["cells"];
  if (cells.is_array()) {
    for (const Value& c : array_items(cells)) n += count_frames(c);
  }
  const Value attachments = def["attachments"];
  if (attachments.is_array()) {
    for (const Value& a : array_items(attachments)) n += count_frames(a);
  }
  return n;
}

// A tree of n nodes, four children a node, alternating rows and columns.
std::unique_ptr<PlainNode> plain_tree(int& left, bool column) {
  auto node = std::make_unique<PlainNode>();
  node->column = column;
  --left;
  for (int i = 0; i < 4 && left > 0; ++i) node->cells.push_back(plain_tree(left, !column));
  return node;
}
void plain_measure(PlainNode& n) {
  if (n.cells.empty()) {
    n.w = 70;
    n.h = 70;
    return;
  }
  n.w = n.h = 0;
  for (auto& c : n.cells) {
    plain_measure(*c);
    n.w = n.column ? std::max(n.w, c->w) : n.w + c->w + 10;
    n.h = n.column ? n.h + c->h + 10 : std::max(n.h, c->h);
  }
  n.w += 20;
  n.h += 20;
}
void plain_place(PlainNode& n, double x, double y) {
  n.x = x;
  n.y = y;
  double at = n.column ? y + 10 : x + 10;
  for (auto& c : n.cells) {
    plain_place(*c, n.column ? x + 10 : at, n.column ? at : y + 10);
    at += (n.column ? c->h : c->w) + 10;
  }
}

void BM_BossRoundMatchupList(benchmark::State& state) {
  start_ranch(20);
  ranch_ui_despawn();  // the list's id is the screen's own
  const int frames = count_frames(matchups_frame());
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const Value id = tl_parse(struct_create({{"id", "bench_matchup_list"},
                                             {"size", array_of({GUIWIDTH, GUIHEIGHT})},
                                             {"position", array_of({GUIWIDTH / 2, GUIHEIGHT / 2})},
                                             {"cells_alignment", array_of({1, 1})},
                                             {"cells", array_of({matchups_frame()})}}));
    tl_update(id);
    const auto t1 = Clock::now();
    int left = frames;
    std::unique_ptr<PlainNode> root = plain_tree(left, false);
    plain_measure(*root);
    plain_place(*root, 0, 0);
    benchmark::DoNotOptimize(root->w);
    root.reset();
    const auto t2 = Clock::now();
    tl_destroy(id);
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.counters["frames"] = frames;
  report(state, ours, base);
}
BENCHMARK(BM_BossRoundMatchupList)->Unit(benchmark::kMicrosecond);

}  // namespace

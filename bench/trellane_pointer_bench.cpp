// The costs of pointing at the UI beside plain C++ doing the same work: the exact hit test and
// the padded nearest-frame search over a screen of 1,000 interactive frames, and, with four
// cursors over 20 scrolling lists, the driver's pointer stages alone and a whole driver frame. Each
// framework benchmark is followed by its baseline, and the run ends with the ratios.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/tracelet.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/input_handler.h"
#include "src/input/gamepad/gamepads.h"
#include "src/startup/registration_table.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/trellane_cursor.h"

using namespace engine;
using namespace skirmada;

namespace {

Value pair(double a, double b) { return array_of({a, b}); }

void fresh_registry() {
  engine_reset();
  registration_table_run();
  trellaneframes_unit_start();
  tracelet_init();  // the framework's start-up sets its log tag
  random_set_seed(1);
  GUIWIDTH = 3840;
  GUIHEIGHT = 2160;
}

// Ten panels side by side, each a column of ten rows, each row ten interactive buttons: 1,111
// frames of which 1,000 are interactive, laid out over (0, 0) .. (3000, 2000).
void hit_test_screen() {
  Value panels = array_of({});
  for (int p = 0; p < 10; ++p) {
    Value rows = array_of({});
    for (int r = 0; r < 10; ++r) {
      Value buttons = array_of({});
      for (int b = 0; b < 10; ++b) {
        array_push(buttons, struct_create({{"size", pair(0, 0)}, {"interactive", true}}));
      }
      array_push(rows, struct_create({{"size", pair(0, 0)}, {"cells_gap", 4}, {"cells", buttons}}));
    }
    array_push(
        panels,
        struct_create(
            {{"size", pair(0, 0)}, {"cells_type", "column"}, {"cells_gap", 4}, {"cells", rows}}));
  }
  tl_parse(struct_create({{"size", pair(3000, 2000)},
                          {"position", pair(0, 0)},
                          {"origin", pair(0, 0)},
                          {"cells_gap", 10},
                          {"cells", panels}}));
}

// The query points: 256 points over the screen and a margin around it.
std::vector<std::pair<double, double>> query_points() {
  std::vector<std::pair<double, double>> points;
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
  };
  for (int i = 0; i < 256; ++i) points.emplace_back(next() * 3100 - 50, next() * 2100 - 50);
  return points;
}

void BM_HitTest_1000(benchmark::State& state) {
  fresh_registry();
  hit_test_screen();
  const auto points = query_points();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    const auto& p = points[i++ & 255];
    found += !tl_get_at_position(p.first, p.second).is_undefined();
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_HitTest_1000);

// The same screen as plain C++ boxes, searched with the same rules: the last child first, the
// children of a box only when it holds the point, the deepest interactive box wins.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool interactive = false, active = true, in_region = true;
  std::vector<std::unique_ptr<Box>> children;
  bool inside(double x, double y) const {
    return left <= x && x <= right && top <= y && y <= bottom;
  }
};

// Splits the box's span on the axis among n children with gaps between them.
std::unique_ptr<Box> plain_screen() {
  auto split = [](Box& parent, int n, double gap, bool across) {
    const double len = across ? parent.right - parent.left : parent.bottom - parent.top;
    const double share = (len - gap * (n - 1)) / n;
    for (int i = 0; i < n; ++i) {
      auto c = std::make_unique<Box>();
      const double start = (across ? parent.left : parent.top) + i * (share + gap);
      if (across) {
        c->left = start, c->right = start + share, c->top = parent.top, c->bottom = parent.bottom;
      } else {
        c->top = start, c->bottom = start + share, c->left = parent.left, c->right = parent.right;
      }
      parent.children.push_back(std::move(c));
    }
  };
  auto root = std::make_unique<Box>();
  root->right = 3000;
  root->bottom = 2000;
  split(*root, 10, 10, true);
  for (auto& panel : root->children) {
    split(*panel, 10, 4, false);
    for (auto& row : panel->children) {
      split(*row, 10, 4, true);
      for (auto& b : row->children) b->interactive = true;
    }
  }
  return root;
}

const Box* plain_hit(const Box& b, double x, double y) {
  if (!b.active || !b.in_region) return nullptr;
  const bool inside = b.inside(x, y);
  if (inside) {
    for (size_t i = b.children.size(); i-- > 0;) {
      if (const Box* f = plain_hit(*b.children[i], x, y)) return f;
    }
  }
  return inside && b.interactive ? &b : nullptr;
}

void BM_HitTest_1000_Baseline(benchmark::State& state) {
  const auto root = plain_screen();
  const auto points = query_points();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    const auto& p = points[i++ & 255];
    found += plain_hit(*root, p.first, p.second) != nullptr;
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_HitTest_1000_Baseline);

void BM_PaddedSearch_1000(benchmark::State& state) {
  fresh_registry();
  hit_test_screen();
  const auto points = query_points();
  const Value padding = 30;
  size_t i = 0, found = 0;
  for (auto _ : state) {
    const auto& p = points[i++ & 255];
    found += !tl_get_nearest_interactive_with_padding(p.first, p.second, padding).is_undefined();
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_PaddedSearch_1000);

void plain_collect(const Box& b, double x, double y, double pad, std::vector<const Box*>& out) {
  if (!b.active || !b.in_region) return;
  const bool near =
      x >= b.left - pad && x <= b.right + pad && y >= b.top - pad && y <= b.bottom + pad;
  if (near && b.interactive) out.push_back(&b);
  if (!near) return;
  for (size_t i = b.children.size(); i-- > 0;) plain_collect(*b.children[i], x, y, pad, out);
}

void BM_PaddedSearch_1000_Baseline(benchmark::State& state) {
  const auto root = plain_screen();
  const auto points = query_points();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    const auto& p = points[i++ & 255];
    std::vector<const Box*> list;
    plain_collect(*root, p.first, p.second, 30, list);
    const Box* best = nullptr;
    double best_d = 1000000;
    for (const Box* b : list) {
      const double d = std::max(
          {0.0, b->left - p.first, p.first - b->right, b->top - p.second, p.second - b->bottom});
      if (d < best_d - 0.00001) best = b, best_d = d;
    }
    found += best != nullptr;
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_PaddedSearch_1000_Baseline);

// Twenty lists of 150 x 400 in two rows of ten, each with a scroller and 16 rows of 50: 340
// frames, and four input channels.
o_trellaneframes& scrolling_screen() {
  fresh_registry();
  game_start(room_register("rm_bench_pointer", 3840, 2160));  // not the game's first room
  init_inputs(4);
  init_gamepad();
  for (double p = 0; p < 4; ++p) ds_list_add(ACTIVE_GAMEPADS, p);
  trellaneframes_init();
  for (int l = 0; l < 20; ++l) {
    Value rows = array_of({});
    for (int r = 0; r < 16; ++r) {
      array_push(rows, struct_create({{"size", pair(150, 50)}, {"interactive", true}}));
    }
    tl_parse(struct_create({{"size", pair(150, 400)},
                            {"position", pair(100 + 200 * (l % 10), 100 + 500 * (l / 10))},
                            {"origin", pair(0, 0)},
                            {"scroller", struct_create({{"mousewheel_distance", 50}})},
                            {"cells_type", "column"},
                            {"cells", rows}}));
  }
  TRELLANEFRAMES->seconds_delta = 1.0 / 60;
  return *instance_get<o_trellaneframes>(instance_find(o_trellaneframes_object(), 0));
}

// The four players' game cursors in frame n: they sweep over the lists, player 0 dragging the
// first list up and down.
void move_cursors(int n) {
  for (int p = 0; p < 4; ++p) {
    Cursor& c = *struct_cast<Cursor>(cursor_get(p));
    if (p == 0) {
      c.set_position(175, 300 + 100 * std::sin(n * 0.1));
      c.set_state(n == 1 ? 1 : 2);
    } else {
      c.set_position(100 + std::fmod(n * 7.0 + p * 500, 2000), 200 + 500 * (p % 2));
      c.set_state(0);
    }
  }
}

// The driver's pointer stages alone: every cursor's update, then every active scroller's step
// with the shift of its content.
void BM_PointerStages_4Cursors_20Scrollers(benchmark::State& state) {
  scrolling_screen();
  TrellaneFrames& reg = *TRELLANEFRAMES;
  int n = 0;
  for (auto _ : state) {
    move_cursors(++n);
    reg.validate_cursors();
    for (double i = 0; i < array_length(reg.cursors); ++i) {
      struct_cast<TrellaneCursor>(reg.cursors.at(static_cast<int64_t>(i)))->update();
    }
    for (double i = 0; i < array_length(reg.active_scrollers); ++i) {
      struct_cast<Trellane>(reg.active_scrollers.at(static_cast<int64_t>(i)))
          ->_tl_update_scroller();
    }
  }
  state.counters["scrollers"] = array_length(reg.active_scrollers);
}
BENCHMARK(BM_PointerStages_4Cursors_20Scrollers);

// A whole driver frame over the same screen: clock, cursors, events, delayed methods,
// scrollers, renderer and change passes and the drawing walk.
void BM_DriverFrame_4Cursors_20Scrollers(benchmark::State& state) {
  o_trellaneframes& d = scrolling_screen();
  int n = 0;
  for (auto _ : state) {
    move_cursors(++n);
    d.on_draw_gui();
  }
  state.counters["cursors"] = 4 * 4;  // with player 0's touch cursors
  state.counters["scrollers"] = array_length(TRELLANEFRAMES->active_scrollers);
}
BENCHMARK(BM_DriverFrame_4Cursors_20Scrollers);

// The pointer stages' work in plain C++: seven pointers (four players and player 0's three
// touch points) each hit-testing the lists and their rows, then 20 scrollers easing their offset
// toward the target and shifting their 16 rows, one of them following a drag. With walk true,
// also the drawing walk over the 340 nodes, each visibility-tested.
struct PlainScreen {
  struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool visible = true;
    bool inside(double x, double y) const {
      return left <= x && x <= right && top <= y && y <= bottom;
    }
  };
  struct List {
    Rect box;
    std::vector<Rect> rows;
    double offset = 0, target = 0, speed = 0, pan = 0, wheel = 50, pan_speed = 0;
    double stick_factor[2] = {0, 0};
    int holder = -1;
    double anchor = 0, start = 0;
  };
  // What the input layer would hold: per channel the cursor's press and position, the sticks'
  // deflection, the pan actions; per device its press; the wheel.
  bool cursor_pressed[4] = {}, cursor_held[4] = {}, device_pressed[3] = {}, wheel_up = false;
  double stick[4][2] = {}, action_held[4][2] = {};
  std::vector<List> lists{20};
  const Rect* hovered[7] = {};
  int frame = 0, drawn = 0;
  PlainScreen() {
    for (int l = 0; l < 20; ++l) {
      List& list = lists[l];
      list.box.left = 100 + 200 * (l % 10);
      list.box.top = 100 + 500 * (l / 10);
      list.box.right = list.box.left + 150;
      list.box.bottom = list.box.top + 400;
      for (int r = 0; r < 16; ++r) {
        Rect row;
        row.left = list.box.left, row.right = list.box.right;
        row.top = list.box.top + 50 * r, row.bottom = row.top + 50;
        list.rows.push_back(row);
      }
    }
  }
  void step(bool walk) {
    const double dt = 1.0 / 60, ease = 60 * (1 - std::pow(0.8, dt));
    ++frame;
    double px[7], py[7];
    px[0] = 175, py[0] = 300 + 100 * std::sin(frame * 0.1);
    for (int p = 1; p < 4; ++p) {
      px[p] = 100 + std::fmod(frame * 7.0 + p * 500, 2000), py[p] = 200 + 500 * (p % 2);
    }
    for (int t = 4; t < 7; ++t) px[t] = py[t] = 0;
    for (int p = 0; p < 7; ++p) {
      hovered[p] = nullptr;
      for (size_t l = lists.size(); l-- > 0 && !hovered[p];) {
        if (!lists[l].box.inside(px[p], py[p])) continue;
        for (size_t r = lists[l].rows.size(); r-- > 0;) {
          if (lists[l].rows[r].inside(px[p], py[p])) {
            hovered[p] = &lists[l].rows[r];
            break;
          }
        }
      }
    }
    for (int c = 0; c < 4; ++c) cursor_pressed[c] = c == 0 && frame == 1, cursor_held[c] = c == 0;
    for (List& list : lists) {
      // Input: the wheel, each channel's actions, sticks and press, the devices, the hold.
      list.pan = 0;
      if (wheel_up && list.box.inside(px[0], py[0])) list.target += list.wheel;
      for (int c = 0; c < 4; ++c) {
        if (list.pan_speed != 0) {
          for (int k = 0; k < 2; ++k) {
            if (action_held[c][k] != 0) list.pan = dt * list.pan_speed * (2 * k - 1);
          }
        }
        for (int k = 0; k < 2; ++k) {
          if (list.stick_factor[k] != 0 && stick[c][k] > 0) list.pan = -stick[c][k] * dt;
        }
        if (cursor_pressed[c] && list.holder < 0 && list.box.inside(px[c], py[c])) {
          list.holder = c, list.anchor = list.offset, list.start = py[c], list.speed = 0;
        }
      }
      if (list.holder < 0) {
        for (int d = 0; d < 3; ++d) {
          if (device_pressed[d]) break;
        }
      }
      if (list.holder >= 0) {
        if (cursor_held[list.holder]) {
          list.target = list.anchor + (py[list.holder] - list.start);
        } else {
          list.holder = -1;
        }
      }
      list.target = std::clamp(list.target + list.pan, -400.0, 0.0);
      list.target = std::clamp(list.target + list.speed * dt, -400.0, 0.0);
      const double before = list.offset;
      list.offset = std::fabs(list.target - list.offset) <= 1
                        ? list.target
                        : list.offset + (list.target - list.offset) * ease;
      const double change = list.offset - before;
      if (change != 0) {
        for (Rect& row : list.rows) row.top += change, row.bottom += change;
      }
    }
    if (!walk) return;
    for (const List& list : lists) {
      if (!list.box.visible || list.box.right < 0) continue;
      ++drawn;
      for (const Rect& row : list.rows) drawn += row.visible && row.bottom >= 0;
    }
  }
};

void BM_PointerStages_4Cursors_20Scrollers_Baseline(benchmark::State& state) {
  PlainScreen screen;
  for (auto _ : state) {
    screen.step(false);
    benchmark::DoNotOptimize(screen.hovered);
  }
}
BENCHMARK(BM_PointerStages_4Cursors_20Scrollers_Baseline);

void BM_DriverFrame_4Cursors_20Scrollers_Baseline(benchmark::State& state) {
  PlainScreen screen;
  for (auto _ : state) {
    screen.step(true);
    benchmark::DoNotOptimize(screen.hovered);
    benchmark::DoNotOptimize(screen.drawn);
  }
}
BENCHMARK(BM_DriverFrame_4Cursors_20Scrollers_Baseline);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }

// The UI framework's costs beside plain C++ doing the same work: the change pass after resizing
// the root of a 1,000-frame tree, a steady driver frame over 500 frames, and an emission to
// 1,000 listeners. Each framework benchmark is followed by its baseline, and the run ends with
// the ratios.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

Value pair(double a, double b) { return array_of({a, b}); }

// A launch afresh for each benchmark: the start-up refuses to create an input twice.
void fresh_registry() {
  skirmada::testing::fresh_launch();
  trellaneframes_unit_start();
  random_set_seed(1);
}

// A root column of 10 rows, each row of 10 cells, each cell a column of 8 items with an
// attachment: 1,011 frames, all of them Fill-sized except the attachments.
Value tree_definition(int* count) {
  *count = 1;
  Value rows = array_of({});
  for (int r = 0; r < 10; ++r) {
    Value cells = array_of({});
    for (int c = 0; c < 10; ++c) {
      Value items = array_of({});
      for (int i = 0; i < 8; ++i) {
        array_push(items, struct_create({{"size", pair(0, 0)}}));
      }
      array_push(cells, struct_create({{"size", pair(0, 0)},
                                       {"cells_type", "column"},
                                       {"attachments", struct_create({{"size", 8}})},
                                       {"cells", items}}));
      *count += 10;
    }
    array_push(rows, struct_create({{"size", pair(0, 0)}, {"cells", cells}}));
    *count += 1;
  }
  return struct_create({{"id", "root"},
                        {"size", pair(1000, 1000)},
                        {"position", pair(500, 500)},
                        {"cells_type", "column"},
                        {"cells_gap", 2},
                        {"cells", rows}});
}

void BM_ChangePassAfterResize_1000(benchmark::State& state) {
  fresh_registry();
  int count = 0;
  tl_parse(tree_definition(&count));
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    tl_set_size("root", wide ? 1200 : 1000, 1000);
    _tl_process_changes();
  }
  state.counters["frames"] = count;
}
BENCHMARK(BM_ChangePassAfterResize_1000);

// The same tree as plain C++ nodes, laid out with the same rules (Fill cells sharing the line
// equally, gaps, centred cross axis, attachments anchored at the centre).
struct Node {
  bool column = false;
  double gap = 0;
  double fixed = -1;  // pixels on both axes, else Fill
  double pos[2] = {0, 0}, len[2] = {0, 0}, start[2] = {0, 0};
  std::vector<std::unique_ptr<Node>> cells, attachments;
};

void layout(Node& n, int axis) {
  n.start[axis] = n.pos[axis] - n.len[axis] * 0.5;
  for (auto& a : n.attachments) {
    a->len[axis] = a->fixed;
    a->pos[axis] = n.start[axis] + n.len[axis] * 0.5;
    layout(*a, axis);
  }
  if (n.cells.empty()) return;
  const bool main = (n.column ? 1 : 0) == axis;
  if (main) {
    const double share =
        (n.len[axis] - n.gap * static_cast<double>(n.cells.size() - 1)) / n.cells.size();
    double cursor = n.start[axis];
    for (auto& c : n.cells) {
      c->len[axis] = share;
      c->pos[axis] = cursor + share * 0.5;
      cursor += share + n.gap;
    }
  } else {
    for (auto& c : n.cells) {
      c->len[axis] = n.len[axis];
      c->pos[axis] = n.pos[axis];
    }
  }
  for (auto& c : n.cells) layout(*c, axis);
}

void BM_ChangePassAfterResize_1000_Baseline(benchmark::State& state) {
  Node root;
  root.column = true;
  root.gap = 2;
  root.pos[0] = root.pos[1] = 500;
  root.len[0] = root.len[1] = 1000;
  for (int r = 0; r < 10; ++r) {
    auto row = std::make_unique<Node>();
    for (int c = 0; c < 10; ++c) {
      auto cell = std::make_unique<Node>();
      cell->column = true;
      auto badge = std::make_unique<Node>();
      badge->fixed = 8;
      cell->attachments.push_back(std::move(badge));
      for (int i = 0; i < 8; ++i) cell->cells.push_back(std::make_unique<Node>());
      row->cells.push_back(std::move(cell));
    }
    root.cells.push_back(std::move(row));
  }
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    root.len[0] = wide ? 1200 : 1000;
    layout(root, 0);
    layout(root, 1);
    benchmark::DoNotOptimize(root.cells[3]->cells[4]->cells[5]->pos[0]);
  }
}
BENCHMARK(BM_ChangePassAfterResize_1000_Baseline);

// A steady screen of 500 frames, each with one renderer whose draw does nothing, run through
// the driver's whole pipeline.
void BM_SteadyDriverFrame_500(benchmark::State& state) {
  fresh_registry();
  game_start();
  const Value draw = function_value([](const Value&, Args) { return Value(); });
  Value rows = array_of({});
  for (int r = 0; r < 20; ++r) {
    Value cells = array_of({});
    for (int c = 0; c < 23; ++c) {
      array_push(cells, struct_create({{"size", pair(0, 0)},
                                       {"renderers", struct_create({{"draw", draw}})}}));
    }
    array_push(rows, struct_create({{"size", pair(0, 0)},
                                    {"renderers", struct_create({{"draw", draw}})},
                                    {"cells", cells}}));
  }
  tl_parse(struct_create({{"size", pair(1800, 1800)},
                          {"position", pair(1000, 1000)},
                          {"cells_type", "column"},
                          {"renderers", struct_create({{"draw", draw}})},
                          {"cells", rows}}));
  const Value driver = instance_create_depth(0, 0, 0, o_trellaneframes_object());
  o_trellaneframes& d = *instance_get<o_trellaneframes>(driver);
  for (auto _ : state) d.on_draw_gui();
  state.counters["frames"] = static_cast<double>(struct_names_count(TRELLANEFRAMES->frames));
}
BENCHMARK(BM_SteadyDriverFrame_500);

// The same walk in plain C++: 500 nodes, each visibility-tested and its draw function called.
void BM_SteadyDriverFrame_500_Baseline(benchmark::State& state) {
  struct Plain {
    bool visible = true, active = true;
    double left = 0, right = 10;
    std::function<void(Plain&)> draw;
    std::vector<Plain*> children;
  };
  std::vector<Plain> nodes(500);
  for (size_t i = 1; i < nodes.size(); ++i) nodes[(i - 1) / 23].children.push_back(&nodes[i]);
  int drawn = 0;
  for (auto& n : nodes) n.draw = [&drawn](Plain&) { ++drawn; };
  std::function<void(Plain&)> walk = [&](Plain& n) {
    if (!n.visible || !n.active || n.right < 0) return;
    n.draw(n);
    for (Plain* c : n.children) walk(*c);
  };
  for (auto _ : state) {
    walk(nodes[0]);
    benchmark::DoNotOptimize(drawn);
  }
}
BENCHMARK(BM_SteadyDriverFrame_500_Baseline);

// One emission reaching 1,000 registrations of 1,000 frames.
void BM_Emit_1000(benchmark::State& state) {
  fresh_registry();
  int calls = 0;
  const Value callback = function_value([&calls](const Value&, Args) {
    ++calls;
    return Value();
  });
  for (int i = 0; i < 1000; ++i) {
    const Value id = tl_parse(struct_create({}));
    tl_callback_register(id, "language_change", string(id) + "_cb", callback);
  }
  const Value data = 1;
  for (auto _ : state) tl_event_emit("language_change", data);
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_Emit_1000);

void BM_Emit_1000_Baseline(benchmark::State& state) {
  struct Listener {
    bool* active;
    std::function<void(double)> fn;
  };
  int calls = 0;
  bool active = true;
  std::vector<Listener> listeners;
  for (int i = 0; i < 1000; ++i) listeners.push_back({&active, [&calls](double) { ++calls; }});
  for (auto _ : state) {
    const std::vector<Listener> snapshot = listeners;
    for (const Listener& l : snapshot) {
      if (*l.active) l.fn(1);
    }
  }
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_Emit_1000_Baseline);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }

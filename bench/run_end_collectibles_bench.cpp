// One frame of the run-end collectibles screen after the program's real start-up, drawn into
// the offscreen renderer: 40 changed collectibles in 12 rows, the UI step (the reveal and the
// unlock pump among the frame's step handlers) and the draw of the whole panel at 60 frames a
// second of UI clock, once every row has dropped in. When the reveal has emptied the change record
// the changes are set again and the screen is rebuilt, untimed. The baseline, timed in the same
// iterations, draws the same panel, bars, rows and cells (rounded rectangles and sprites) from
// plain arrays and runs the same reveal over std::vector queues. "ratio" is ours over the
// baseline's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/ratio_reporter.h"
#include "bench/started_game.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/run_end_rows.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

constexpr int kRows = 12;
constexpr int kChanges = 40;

// 12 rows of the change rows, the longer group rows first; 40 changed ids spread over them, a
// row at a time.
std::vector<std::vector<std::string>> pick_rows() {
  std::vector<std::vector<std::string>> rows;
  for (bool longer : {true, false}) {
    for (const std::string& key : struct_get_names_list(COLLECTIBLE_CHANGE_ROWS)) {
      for (const Value& row : array_items(struct_get(COLLECTIBLE_CHANGE_ROWS, key))) {
        if (static_cast<int>(rows.size()) == kRows || (array_length(row) > 1) != longer) continue;
        std::vector<std::string> ids;
        for (const Value& id : array_items(row)) ids.push_back(engine::string(id));
        rows.push_back(ids);
      }
    }
  }
  return rows;
}

std::vector<std::string> mark_changes_plain(const std::vector<std::vector<std::string>>& rows);

void mark_changes(const std::vector<std::vector<std::string>>& rows) {
  const std::vector<std::string> changed = mark_changes_plain(rows);
  collectible_changes_reset();
  for (const std::string& id : changed) {
    struct_set(COLLECTIBLE_CHANGES_BY_TIER.at(1), id, struct_create({{"discovered", true}}));
  }
}

std::vector<std::string> mark_changes_plain(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> changed;
  for (size_t k = 0; static_cast<int>(changed.size()) < kChanges && k < 8; ++k) {
    for (const auto& row : rows) {
      if (k < row.size() && static_cast<int>(changed.size()) < kChanges) {
        changed.push_back(row[k]);
      }
    }
  }
  return changed;
}

void BM_RunEndCollectiblesFrame(benchmark::State& state) {
  bench::start_game_once("run_end_collectibles");
  const auto rows = pick_rows();
  const Value icon = sprite_register("sp_bench_cell_icon", 104, 104, 52, 52);
  const auto spawn = [&] {
    tl_destroy("run_end_collectibles_ui");
    mark_changes(rows);
    run_end_collectibles_ui_spawn(false);
    // Until the last row has dropped in, through whole game frames (the rows' delayed methods).
    engine::game_frames(110);
  };
  spawn();
  std::vector<std::string> queue;
  double ours = 0, base = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    if (!run_has_collectible_changes()) {
      spawn();
      queue.clear();
    }
    TRELLANEFRAMES->seconds_delta = 1.0 / 60;
    const auto t0 = Clock::now();
    tl_event_emit("step");
    tl_draw("run_end_collectibles_ui");
    const auto t1 = Clock::now();
    // The baseline: panel, header backing, three bars, 12 rows of 8 cells with their icons, and
    // the reveal's queue work on plain containers.
    if (queue.empty()) queue = mark_changes_plain(rows);
    if (frames % 5 == 0 && !queue.empty()) queue.erase(queue.begin());
    draw_roundrect_colour_ext(900, 200, 2940, 1960, 30, 30, 2203876, 2203876, false);
    draw_roundrect_colour_ext(905, 205, 2935, 1955, 26, 26, 2883781, 2883781, false);
    draw_roundrect_colour_ext(970, 240, 2870, 340, 20, 20, 2883781, 2883781, false);
    for (int b = 0; b < 3; ++b) {
      const double y = 400 + b * 100;
      draw_roundrect_colour_ext(1340, y, 2500, y + 70, 30, 30, 2203876, 2203876, false);
      draw_roundrect_colour_ext(1344, y + 4, 2496, y + 66, 26, 26, 263172, 263172, false);
      draw_roundrect_colour_ext(1348, y + 8, 1800, y + 62, 22, 22, 2203876, 2203876, false);
    }
    for (int r = 0; r < kRows; ++r) {
      const double x = r % 2 == 0 ? 960 : 1960, y = 760 + (r / 2) * 170;
      draw_roundrect_colour_ext(x, y, x + 1140, y + 160, 30, 30, 458873, 458873, false);
      for (size_t c = 0; c < rows[r].size(); ++c) {
        const double cx = x + 15 + c * 140;
        draw_roundrect_colour_ext(cx, y + 15, cx + 130, y + 145, 30, 30, 2203876, 2203876, false);
        draw_roundrect_colour_ext(cx + 4, y + 19, cx + 126, y + 141, 26, 26, 74, 74, false);
        draw_sprite_ext(icon, 0, cx + 65, y + 80, 1, 1, 0, 0xFFFFFF, 1);
      }
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
    ++frames;
  }
  report(state, ours, base);
  tl_destroy("run_end_collectibles_ui");
  collectible_changes_reset();
}
BENCHMARK(BM_RunEndCollectiblesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }

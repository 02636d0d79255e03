// The battle HUD's health bars beside plain code doing the same drawing, drawn into the
// offscreen renderer: one GUI frame of the bars of 45 dude types of 25 fighters and 200 enemies
// (ten types of 20), and the frame after a hit on every fighter, which re-sorts every type. Each
// benchmark is followed by its baseline (the same rectangles and lines drawn from plain arrays,
// and for the re-sort the same sorts of plain keys), and the run ends with the ratios.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_healthbars.h"
#include "src/core/instances/asset_lookup.h"
#include "src/settings/skd_settings.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr int kDudeTypes = 45, kDudesPerType = 25, kEnemyTypes = 10, kEnemiesPerType = 20;

OffscreenPlatform& platform() {
  static OffscreenPlatform p;
  return p;
}

Value record(const std::string& id, double p) {
  return struct_create({{"id", id},
                        {"type", "t"},
                        {"hp_percent", p},
                        {"healthbar_sort_value", p},
                        {"knockout_rounds", 0},
                        {"instance", -4},
                        {"stats", struct_create({{"hpmax", 100}})}});
}

void draw_bars();

struct Hud {
  std::vector<Value> bars;     // the bars cells, each with its renderer
  std::vector<Value> records;  // every fighter
  std::vector<std::string> types;
};

// A fresh program with an offscreen 1280 x 720 GUI and a column of the blocks.
Hud& hud() {
  static Hud h;
  static bool built = false;
  if (built) return h;
  built = true;
  skirmada::testing::fresh_launch();
  trellaneframes_unit_start();
  platform().open(1280, 720);
  game_set_platform(&platform());
  display_set_gui_size(1280, 720);
  asset_lookup_init();
  game_start(room_register("rm_bench_hud", 1280, 720));
  COMBAT_HEALTHBARS_HEIGHT = 100;
  COMBAT_HEALTHBAR_VERTICAL_WIDTH = 20;
  COMBAT_HEALTHBAR_VERTICAL_GAP = 4;
  HEALTHBAR_SORTING = true;
  const Value icon = asset_get_index("sp_healthbar_temp_hp");
  const Value cells = array_create(0);
  auto block = [&](const std::string& type, int n, bool friendly) {
    const Value list = array_create(0);
    for (int i = 0; i < n; ++i) {
      const Value r = record(type + "_" + std::to_string(i), 0.3 + 0.7 * ((i * 7) % n) / n);
      array_push(list, r);
      h.records.push_back(r);
    }
    h.types.push_back(type);
    array_push(cells, _vertical_healthbars_frame(type, icon, list, friendly));
  };
  for (int t = 0; t < kDudeTypes; ++t) block("dude" + std::to_string(t), kDudesPerType, true);
  for (int t = 0; t < kEnemyTypes; ++t) block("enemy" + std::to_string(t), kEnemiesPerType, false);
  tl_parse(struct_create({{"id", "bench_column"},
                          {"size", array_of({-1, -1})},
                          {"position", array_of({0, 0})},
                          {"origin", array_of({0, 0})},
                          {"cells_type", "column"},
                          {"cells_gap", 4},
                          {"cells", cells}}));
  for (const std::string& type : h.types) {
    h.bars.push_back(tl_frame("dude_type_healthbars_" + type)->cells.at(1));
  }
  draw_bars();  // the first sort
  return h;
}

void draw_bars() {
  for (const Value& frame : hud().bars) {
    const Value draw = struct_cast<Trellane>(frame)->renderers.at(0)["draw"];
    method_call(draw, Args(&frame, 1));
  }
}

// The same rectangles and lines from plain arrays: per bar the bar, the top line and the strip.
struct PlainBar {
  double x, top, bottom;
};
std::vector<PlainBar>& plain_bars() {
  static std::vector<PlainBar> bars = [] {
    std::vector<PlainBar> out;
    double y = 0;
    for (int t = 0; t < kDudeTypes + kEnemyTypes; ++t) {
      const int n = t < kDudeTypes ? kDudesPerType : kEnemiesPerType;
      for (int i = 0; i < n; ++i) out.push_back({120.0 + i * 24, y + 10, y + 96});
      y += 104;
    }
    return out;
  }();
  return bars;
}
void draw_plain() {
  for (const PlainBar& b : plain_bars()) {
    draw_rectangle_colour(b.x, b.top, b.x + 20, b.bottom, 4886546, 4886546, 4886546, 4886546,
                          false);
    draw_line_width_colour(b.x - 1, b.top, b.x + 20, b.top, 3, 65535, 65535);
    draw_rectangle_colour(b.x, b.bottom, b.x + 20, b.bottom + 4, 74, 74, 74, 74, false);
    draw_set_alpha(1);
  }
}

void BM_HudBarsFrame(benchmark::State& state) {
  hud();
  for (auto _ : state) {
    MATCH_TIMER += 1.0 / 60;
    draw_bars();
  }
}
BENCHMARK(BM_HudBarsFrame)->Unit(benchmark::kMicrosecond);

void BM_HudBarsFrame_Baseline(benchmark::State& state) {
  hud();
  for (auto _ : state) draw_plain();
}
BENCHMARK(BM_HudBarsFrame_Baseline)->Unit(benchmark::kMicrosecond);

void BM_HudResortAfterHit(benchmark::State& state) {
  Hud& h = hud();
  double shift = 0;
  for (auto _ : state) {
    shift += 0.013;
    for (size_t i = 0; i < h.records.size(); ++i) {
      const double p = std::fmod(0.1 + shift + 0.37 * static_cast<double>(i), 1.0);
      struct_set(h.records[i], "hp_percent", p);
      struct_set(h.records[i], "healthbar_sort_value", p);
    }
    for (const std::string& type : h.types) struct_set(COMBATANT_TYPE_HP_CHANGED, type, true);
    MATCH_TIMER += 1.0 / 60;
    draw_bars();
  }
}
BENCHMARK(BM_HudResortAfterHit)->Unit(benchmark::kMicrosecond);

void BM_HudResortAfterHit_Baseline(benchmark::State& state) {
  hud();
  std::vector<std::vector<double>> keys(kDudeTypes + kEnemyTypes);
  double shift = 0;
  for (auto _ : state) {
    shift += 0.013;
    size_t i = 0;
    for (size_t t = 0; t < keys.size(); ++t) {
      const int n = t < kDudeTypes ? kDudesPerType : kEnemiesPerType;
      keys[t].resize(n);
      for (int k = 0; k < n; ++k, ++i) {
        keys[t][k] =
            std::ceil(100 * std::fmod(0.1 + shift + 0.37 * static_cast<double>(i), 1.0)) + 0.01 * k;
      }
      std::stable_sort(keys[t].begin(), keys[t].end(), std::greater<double>());
    }
    benchmark::DoNotOptimize(keys);
    draw_plain();
  }
}
BENCHMARK(BM_HudResortAfterHit_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::run_with_ratios(argc, argv, true, "vs plain drawing (and plain sorting)");
}

// The renderers' costs beside plain code doing the same drawing and measuring, drawn into the
// offscreen renderer: a steady driver frame of 300 text labels and 100 fitted sprites, the frame
// in which one label's text changes (measured, laid out and drawn again), and laying out a
// 1,000-character wrapped paragraph. Each framework benchmark is followed by its baseline, and
// the run ends with the ratios.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/instances/asset_lookup.h"
#include "src/core/log/tracelet.h"
#include "src/graphics/sprite_drawing.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/renderers/trellane_sprite_renderer.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr int kLabels = 300, kSprites = 100;

Value pair(double a, double b) { return array_of({a, b}); }

OffscreenPlatform& platform() {
  static OffscreenPlatform p;
  return p;
}

// A fresh program with the fonts and an offscreen back buffer of 1280 x 720 as its GUI, in a
// room of its own; the badge sprite every sprite renderer draws.
Value fresh_program() {
  skirmada::testing::fresh_launch();
  trellaneframes_unit_start();
  const Value badge = sprite_register(
      SpriteDef{.name = "sp_bench_badge", .width = 32, .height = 32, .shape = SpriteShape::Icon});
  platform().open(1280, 720);
  game_set_platform(&platform());
  display_set_gui_size(1280, 720);
  asset_lookup_init();
  init_qlory_fonts();
  tracelet_init();
  random_set_seed(1);
  game_start(room_register("rm_bench_ui", 1280, 720));  // a room of its own, not the start-up's
  return badge;
}

std::string label_text(int i) { return "Label " + std::to_string(i); }

// A column of 20 rows; each row holds 15 content-sized labels and 5 fitted 40 x 30 sprites.
Value screen_definition(const Value& badge) {
  Value rows = array_of({});
  for (int r = 0; r < 20; ++r) {
    Value cells = array_of({});
    for (int c = 0; c < 15; ++c) {
      const int i = r * 15 + c;
      array_push(
          cells,
          struct_create({{"id", "label_" + std::to_string(i)},
                         {"size", -1},
                         {"renderers", struct_create({{"text", label_text(i)}, {"scale", 0.5}})}}));
    }
    for (int c = 0; c < 5; ++c) {
      array_push(cells, struct_create({{"id", "sprite_" + std::to_string(r * 5 + c)},
                                       {"size", pair(40, 30)},
                                       {"renderers", struct_create({{"sprite", badge}})}}));
    }
    array_push(rows, struct_create({{"size", pair(0, 0)}, {"cells", cells}}));
  }
  return struct_create({{"size", pair(1280, 720)},
                        {"position", pair(640, 360)},
                        {"cells_type", "column"},
                        {"cells", rows}});
}

o_trellaneframes& driver() {
  return *instance_get<o_trellaneframes>(instance_find(o_trellaneframes_object(), 0));
}

// The framework's screen, its first frame run.
void screen_up() {
  const Value badge = fresh_program();
  tl_parse(screen_definition(badge));
  trellaneframes_init();
  driver().on_draw_gui();
}

void BM_SteadyLabelsAndSprites(benchmark::State& state) {
  screen_up();
  o_trellaneframes& d = driver();
  for (auto _ : state) d.on_draw_gui();
  state.counters["frames"] = static_cast<double>(struct_names_count(TRELLANEFRAMES->frames));
}
BENCHMARK(BM_SteadyLabelsAndSprites);

// The same 300 texts and 100 sprites drawn straight with the engine's calls, at the places and
// scales the framework worked out (taken from its renderers once), as a screen without the
// framework would draw them: the same pixels, without the framework's bookkeeping.
struct PlainScreen {
  struct Item {
    std::string text;
    double x, y, xscale, yscale;
  };
  std::vector<Item> labels, sprites;
  Value badge;
  void build() {
    screen_up();
    badge = tl_frame("sprite_0")->renderers.at(0)["sprite"];
    for (int i = 0; i < kLabels; ++i) {
      const TrellaneTextRenderer& t = *struct_cast<TrellaneTextRenderer>(
          tl_frame("label_" + std::to_string(i))->renderers.at(0));
      labels.push_back({label_text(i), t.draw_position.at(0).number(),
                        t.draw_position.at(1).number(), t.draw_scale.at(0).number(),
                        t.draw_scale.at(1).number()});
    }
    for (int i = 0; i < kSprites; ++i) {
      const TrellaneSpriteRenderer& r = *struct_cast<TrellaneSpriteRenderer>(
          tl_frame("sprite_" + std::to_string(i))->renderers.at(0));
      sprites.push_back({"", r.position.at(0).number(), r.position.at(1).number(),
                         r.draw_scale.at(0).number(), r.draw_scale.at(1).number()});
    }
    draw_set_font(FONT_REGULAR);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
  }
  void draw() const {
    for (const Item& l : labels) {
      draw_text_transformed_colour(l.x, l.y, l.text, l.xscale, l.yscale, 0, c_white, c_white,
                                   c_white, c_white, 1);
    }
    for (const Item& s : sprites) {
      draw_sprite_centered_ext(badge, 0, s.x, s.y, s.xscale, s.yscale, 0, c_white, 1, false);
    }
  }
};

void BM_SteadyLabelsAndSprites_Baseline(benchmark::State& state) {
  PlainScreen plain;
  plain.build();
  for (auto _ : state) plain.draw();
}
BENCHMARK(BM_SteadyLabelsAndSprites_Baseline);

// One label's text alternates between two strings of different widths: the frame measures it,
// lays the label's row out again and draws everything.
void BM_FrameAfterOneLabelChanges(benchmark::State& state) {
  screen_up();
  o_trellaneframes& d = driver();
  TrellaneTextRenderer& text =
      *struct_cast<TrellaneTextRenderer>(tl_frame("label_150")->renderers.at(0));
  const Value texts[2] = {"Label 150", "A longer label 150"};
  int flip = 0;
  for (auto _ : state) {
    flip ^= 1;
    text.text = texts[flip];
    d.on_draw_gui();
  }
}
BENCHMARK(BM_FrameAfterOneLabelChanges);

// Plain: the same drawing, plus measuring the changed string and moving the labels after it in
// its row by their measured widths.
void BM_FrameAfterOneLabelChanges_Baseline(benchmark::State& state) {
  PlainScreen plain;
  plain.build();
  const std::string texts[2] = {"Label 150", "A longer label 150"};
  int flip = 0;
  for (auto _ : state) {
    flip ^= 1;
    PlainScreen::Item& changed = plain.labels[150];
    changed.text = texts[flip];
    double x = changed.x + string_width(changed.text) * changed.xscale / 2;
    for (int i = 151; i < 165; ++i) {
      PlainScreen::Item& next = plain.labels[i];
      const double half = string_width(next.text) * next.xscale / 2;
      next.x = x + half;
      x += 2 * half;
    }
    plain.draw();
  }
}
BENCHMARK(BM_FrameAfterOneLabelChanges_Baseline);

// About 1,000 characters of words of varied length.
std::string paragraph(const char* tail) {
  static const char* words[] = {"the",  "quick",    "ranch", "fighters", "gather",  "at",
                                "dawn", "carrying", "old",   "relics",   "through", "mud"};
  std::string text;
  for (int i = 0; text.size() < 1000; ++i) {
    if (!text.empty()) text += ' ';
    text += words[(i * 7) % 12];
  }
  return text + tail;
}

// The text renderer of a 400-pixel-wide, content-tall frame laid out again each time (the text
// alternates between two endings, so every call is a full layout).
void BM_WrapParagraph_1000(benchmark::State& state) {
  fresh_program();
  const Value id =
      tl_parse(struct_create({{"size", pair(400, -1)},
                              {"position", pair(640, 360)},
                              {"renderers", struct_create({{"text", ""}, {"multi_line", true}})}}));
  Trellane& frame = *tl_frame(id);
  TrellaneTextRenderer& text = *struct_cast<TrellaneTextRenderer>(frame.renderers.at(0));
  const Value texts[2] = {paragraph(" end"), paragraph(" stop")};
  const Value self = frame.self();
  int flip = 0;
  for (auto _ : state) {
    flip ^= 1;
    text.text = texts[flip];
    text.recalculate(self);
  }
  state.counters["lines"] = text.num_lines.number();
}
BENCHMARK(BM_WrapParagraph_1000);

// Plain greedy word wrapping of the same text to the same width, measuring each candidate line
// with the engine's string width in the same font.
void BM_WrapParagraph_1000_Baseline(benchmark::State& state) {
  fresh_program();
  draw_set_font(FONT_REGULAR);
  const std::string texts[2] = {paragraph(" end"), paragraph(" stop")};
  int flip = 0;
  size_t lines = 0;
  for (auto _ : state) {
    flip ^= 1;
    std::vector<std::string> out;
    std::string line;
    const std::string& t = texts[flip];
    size_t start = 0;
    while (start <= t.size()) {
      size_t end = t.find(' ', start);
      if (end == std::string::npos) end = t.size();
      const std::string word = t.substr(start, end - start);
      const std::string candidate = line.empty() ? word : line + " " + word;
      if (!line.empty() && string_width(candidate) > 400) {
        out.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      start = end + 1;
    }
    out.push_back(line);
    lines = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_WrapParagraph_1000_Baseline);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, true, "plain"); }

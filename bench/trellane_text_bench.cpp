// The costs of the public frame interface and the text renderer beside plain C++ doing the same
// work: parsing and destroying a 300-frame screen (with the collector freeing it), a steady
// driver frame over 300 labels drawn offscreen (100 with colour markup, 50 wrapped), and
// breaking the 1,059-character sample paragraph. Each benchmark is followed by its baseline,
// and the run ends with the ratios.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/text.h"
#include "engine/io/debug.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/graphics/resolution.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/renderers/trellane_multiline.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "src/ui/renderers/trellane_utf8.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

Value pair(double a, double b) { return array_of({a, b}); }

// A launch afresh for each benchmark: the start-up room refuses to create an input twice.
void fresh_registry() {
  skirmada::testing::fresh_launch();
  trellaneframes_unit_start();
  random_set_seed(1);
}

void fonts_ready() {
  if (!font_exists(FONT_REGULAR)) init_qlory_fonts();
}

// --- Parsing and destroying a screen ---------------------------------------------------------

// A root column of 23 rows of 12 labels each: 300 frames, every cell with a text renderer.
Value screen_definition() {
  Value rows = array_of({});
  for (int r = 0; r < 23; ++r) {
    Value cells = array_of({});
    for (int c = 0; c < 12; ++c) {
      array_push(cells, struct_create({{"size", pair(0, 0)},
                                       {"tags", "label"},
                                       {"renderers", struct_create({{"text", "Label"}})}}));
    }
    array_push(rows, struct_create({{"size", pair(0, 0)}, {"cells", cells}}));
  }
  return struct_create({{"id", "screen"},
                        {"size", pair(1200, 1000)},
                        {"position", pair(600, 500)},
                        {"cells_type", "column"},
                        {"cells", rows}});
}

void BM_ParseAndDestroyScreen_300(benchmark::State& state) {
  fresh_registry();
  fonts_ready();
  for (auto _ : state) {
    tl_parse(screen_definition());
    tl_destroy("screen");
    gc_collect();
  }
  state.counters["frames"] = 300;
}
BENCHMARK(BM_ParseAndDestroyScreen_300)->Unit(benchmark::kMicrosecond);

// The same screen as plain C++ records: nodes with an id, a few numbers, a label text, their
// children and a registry by id; built, laid out by share and thrown away.
void BM_ParseAndDestroyScreen_300_Baseline(benchmark::State& state) {
  struct Node {
    std::string id, text;
    double size[2] = {0, 0}, pos[2] = {0, 0}, len[2] = {0, 0};
    std::vector<std::string> tags;
    std::vector<std::unique_ptr<Node>> cells;
  };
  for (auto _ : state) {
    std::unordered_map<std::string, Node*> registry;
    int next = 0;
    auto make = [&](Node* n) {
      n->id = "f" + std::to_string(next++);
      registry[n->id] = n;
    };
    Node root;
    make(&root);
    root.len[0] = 1200;
    root.len[1] = 1000;
    for (int r = 0; r < 23; ++r) {
      auto row = std::make_unique<Node>();
      make(row.get());
      row->len[0] = 1200;
      row->len[1] = 1000.0 / 23;
      for (int c = 0; c < 12; ++c) {
        auto cell = std::make_unique<Node>();
        make(cell.get());
        cell->text = "Label";
        cell->tags.push_back("label");
        cell->len[0] = 100;
        cell->len[1] = row->len[1];
        cell->pos[0] = 50 + 100 * c;
        row->cells.push_back(std::move(cell));
      }
      root.cells.push_back(std::move(row));
    }
    benchmark::DoNotOptimize(registry.size());
  }
}
BENCHMARK(BM_ParseAndDestroyScreen_300_Baseline)->Unit(benchmark::kMicrosecond);

// --- A steady frame of labels ------------------------------------------------------------------

const char* kWrapped =
    "A short paragraph that breaks into a few lines inside its narrow box of text.";

// 300 labels in a 1920 x 1080 GUI: 150 plain, 100 with colour markup, 50 wrapped.
Value labels_definition() {
  Value cells = array_of({});
  for (int i = 0; i < 300; ++i) {
    Value text;
    if (i % 6 == 0) {
      text = struct_create({{"text", kWrapped}, {"multi_line", true}, {"scale", 0.15}});
    } else if (i % 3 == 0) {
      text = struct_create({{"text", "[c:ff4040]Red[/c] and [c:40ff40]green[/c]"},
                            {"colorstring", true},
                            {"scale", 0.2}});
    } else {
      text = struct_create({{"text", "Label " + std::to_string(i)}, {"scale", 0.2}});
    }
    array_push(cells, struct_create({{"size", pair(100, i % 6 == 0 ? 90 : 40)},
                                     {"origin", pair(0, 0)},
                                     {"renderers", text}}));
  }
  // Attachments placed on a grid of 15 columns by 20 rows.
  for (double i = 0; i < array_length(cells); ++i) {
    Value c = array_get(cells, i);
    const int k = static_cast<int>(i);
    c.set("anchor", pair(0, 0));
    c.set("offset", pair(10 + (k % 15) * 125, 10 + (k / 15) * 52));
  }
  return struct_create({{"id", "labels"},
                        {"size", pair(1920, 1080)},
                        {"position", pair(960, 540)},
                        {"attachments", cells}});
}

struct Offscreen {
  Offscreen() {
    render_open_offscreen(1920, 1080);
    display_set_gui_size(1920, 1080);
    GUIWIDTH = 1920;
    GUIHEIGHT = 1080;
  }
  ~Offscreen() { render_close(); }
};

void BM_SteadyTextFrame_300(benchmark::State& state) {
  fresh_registry();
  Offscreen screen;
  fonts_ready();
  game_start();
  tl_parse(labels_definition());
  const Value driver = instance_create_depth(0, 0, 0, o_trellaneframes_object());
  o_trellaneframes& d = *instance_get<o_trellaneframes>(driver);
  d.on_draw_gui();  // the first frame lays the labels out
  for (auto _ : state) d.on_draw_gui();
  state.counters["labels"] = 300;
  tl_destroy("labels");
  gc_collect();
}
BENCHMARK(BM_SteadyTextFrame_300)->Unit(benchmark::kMicrosecond);

// The same text drawn straight from plain C++ records of the laid-out lines: font and
// alignment, then one draw per line (per piece for colour lines).
void BM_SteadyTextFrame_300_Baseline(benchmark::State& state) {
  fresh_registry();
  Offscreen screen;
  fonts_ready();
  game_start();
  tl_parse(labels_definition());
  const Value driver = instance_create_depth(0, 0, 0, o_trellaneframes_object());
  instance_get<o_trellaneframes>(driver)->on_draw_gui();
  struct Piece {
    double x, colour;
    std::string text;
  };
  struct Line {
    double y;
    std::vector<Piece> pieces;
  };
  struct Label {
    double scale;
    bool left;
    std::vector<Line> lines;
  };
  std::vector<Label> labels;
  const Value cells = tl_frame("labels")->attachments;
  for (double i = 0; i < array_length(cells); ++i) {
    Trellane& f = *struct_cast<Trellane>(array_get(cells, i));
    const TrellaneTextRenderer& r = *struct_cast<TrellaneTextRenderer>(f.renderers.at(0));
    const bool colour = static_cast<bool>(r.colorstring);
    Label l{r.draw_scale.at(0).number(), colour, {}};
    const double x = r.draw_position.at(0).number();
    double y = r.draw_position.at(1).number();
    for (double k = 0; k < array_length(r.cached_text_lines); ++k) {
      const Value line = array_get(r.cached_text_lines, k);
      Line out{y, {}};
      if (!colour) {
        out.pieces.push_back({x, 16777215, line.str()});
      } else {
        double lx = x, current = 16777215;
        for (const Value& p : line.array_obj()->items) {
          if (!p.is_string()) {
            current = p.number() == -1 ? 16777215 : p.number();
            continue;
          }
          out.pieces.push_back({lx, current, p.str()});
          lx += string_width(p.str()) * l.scale;
        }
      }
      l.lines.push_back(std::move(out));
      y += r.draw_spacing.number();
    }
    labels.push_back(std::move(l));
  }
  tl_destroy("labels");
  gc_collect();
  for (auto _ : state) {
    for (const Label& l : labels) {
      font_set(FONT_REGULAR, 1, 1);
      if (l.left) draw_set_halign(fa_left);
      for (const Line& line : l.lines) {
        for (const Piece& p : line.pieces) {
          draw_text_transformed_colour(p.x, line.y, p.text, l.scale, l.scale, 0, p.colour, p.colour,
                                       p.colour, p.colour, 1);
        }
      }
    }
  }
}
BENCHMARK(BM_SteadyTextFrame_300_Baseline)->Unit(benchmark::kMicrosecond);

// --- Breaking a paragraph ----------------------------------------------------------------------

void BM_BreakParagraph_1059(benchmark::State& state) {
  engine::detail::fonts_reset();
  FONT_REGULAR = undefined;
  fonts_ready();
  font_set(FONT_REGULAR);
  const Value& text = _multiline_sample_text();
  double lines = 0;
  for (auto _ : state) {
    const Value broken = _string_to_multiline_array(text, 1, 800);
    lines = array_length(broken);
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = lines;
}
BENCHMARK(BM_BreakParagraph_1059)->Unit(benchmark::kMicrosecond);

// Plain C++ greedy wrapping of the same text at spaces, hyphens and the newline, measuring each
// candidate line with the same font.
void BM_BreakParagraph_1059_Baseline(benchmark::State& state) {
  fonts_ready();
  font_set(FONT_REGULAR);
  const std::string text = _multiline_sample_text().str();
  double count = 0;
  for (auto _ : state) {
    std::vector<std::string> lines(1);
    std::string word, candidate;
    char previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      const bool last = i + 1 == text.size();
      const bool breaks = c == ' ' || c == '\n' || (c == '-' && previous != ' ');
      if (!breaks && !last) {
        word += c;
        previous = c;
        continue;
      }
      if (c != '\n') word += c;
      candidate = lines.back() + word;
      if (string_width(candidate) > 800 && !lines.back().empty()) {
        lines.push_back(word);
      } else {
        lines.back().swap(candidate);
      }
      word.clear();
      if (c == '\n') {
        lines.back() += ' ';
        lines.emplace_back();
        lines.emplace_back();
      }
      previous = c;
    }
    count = static_cast<double>(lines.size());
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["lines"] = count;
}
BENCHMARK(BM_BreakParagraph_1059_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }

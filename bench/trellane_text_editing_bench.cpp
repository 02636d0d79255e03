// The cost of an editable text field in edit mode beside plain C++ drawing the same picture: a
// steady driver frame with one field of a 240-character text over several lines, a selection
// across two of them and the caret, against the same text as a label plus the highlight
// rectangles and the caret line drawn directly. The run ends with the ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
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
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

Value pair(double a, double b) { return array_of({a, b}); }

struct Offscreen {
  Offscreen() {
    skirmada::testing::fresh_launch();
    trellaneframes_unit_start();
    random_set_seed(1);
    render_open_offscreen(1920, 1080);
    display_set_gui_size(1920, 1080);
    GUIWIDTH = 1920;
    GUIHEIGHT = 1080;
    if (!font_exists(FONT_REGULAR)) init_qlory_fonts();
    game_start();
  }
  ~Offscreen() {
    tl_destroy("field");
    gc_collect();
    render_close();
  }
};

std::string sample_text() {
  std::string s;
  while (s.size() < 240) s += "edit the quick brown fox ";
  return s.substr(0, 240);
}

Value field_definition(bool editable) {
  Value text = struct_create({{"text", sample_text()},
                              {"multi_line", true},
                              {"alignment", pair(0, 0)},
                              {"overflow", true}});
  if (editable) {
    text.set("set_text", function_value([](const Value&, Args) { return Value(); }));
  }
  return struct_create({{"id", "field"},
                        {"size", pair(800, 300)},
                        {"position", pair(960, 540)},
                        {"focusable", true},
                        {"renderers", text}});
}

// The x of the boundary before position p within the line.
double num_x(const TrellaneTextBounds& lb, double p) {
  return lb.left.number() + string_width(string_copy(lb.text, 1, p - 1)) * lb.xscale.number();
}

TrellaneTextRenderer& field() {
  return *struct_cast<TrellaneTextRenderer>(tl_frame("field")->renderers.at(0));
}

// The driver with the field focused, laid out, in edit mode and positions 30 to 120 selected.
o_trellaneframes& field_in_edit_mode() {
  tl_parse(field_definition(true));
  const Value driver = instance_create_depth(0, 0, 0, o_trellaneframes_object());
  o_trellaneframes& d = *instance_get<o_trellaneframes>(driver);
  tl_set_focus("field");
  d.on_draw_gui();  // lays the field out and enters edit mode
  d.on_draw_gui();
  draw_set_font(field().cached_font);
  field()._editing_set_cursor_pos(30);
  field()._editing_set_cursor_pos(120, true);
  return d;
}

void BM_EditingFieldFrame(benchmark::State& state) {
  Offscreen screen;
  o_trellaneframes& d = field_in_edit_mode();
  for (auto _ : state) d.on_draw_gui();
  state.counters["selected"] = field().editing_selection["length"].number();
}
BENCHMARK(BM_EditingFieldFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the text as a label, and the highlight and caret drawn from plain numbers
// taken from the field's own lines once.
void BM_EditingFieldFrame_Baseline(benchmark::State& state) {
  Offscreen screen;
  o_trellaneframes& d = field_in_edit_mode();
  TrellaneTextRenderer& f = field();
  struct Rect {
    double x1, y1, x2, y2;
  };
  std::vector<Rect> rects;
  const double a = 30, b = 120;
  for (double i = 0; i < array_length(f.line_bounds); ++i) {
    const auto& lb = *struct_cast<TrellaneTextBounds>(array_get(f.line_bounds, i));
    if (!(lb.start_pos.number() <= b && lb.end_pos.number() >= a)) continue;
    const double s = std::max(1.0, a - lb.start_pos.number() + 1);
    const double e = std::min(b, lb.end_pos.number() + 1) - lb.start_pos.number() + 1;
    rects.push_back({num_x(lb, s), lb.top.number(), num_x(lb, e), lb.bottom.number()});
  }
  tl_destroy("field");
  tl_parse(field_definition(false));
  d.on_draw_gui();
  for (auto _ : state) {
    for (const Rect& r : rects) draw_rectangle_colour(r.x1, r.y1, r.x2, r.y2, 0, 0, 0, 0, false);
    d.on_draw_gui();
    draw_line_width_colour(rects.back().x2, rects.back().y1, rects.back().x2, rects.back().y2, 4,
                           16777215, 16777215);
  }
}
BENCHMARK(BM_EditingFieldFrame_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }

// One frame of the sign-in menu's e-mail screen after the program's real start-up: the panel's
// keyboard lift (its per-step handler) and the drawing of the whole menu (title logo, help links,
// back and quit, the instructions, the text box and the submit button, the bottom notice). The
// baseline, timed in the same iterations, works out the same lift from plain numbers and draws
// the same sprites, bordered boxes and texts straight from plain arrays of the frames' boxes.
// "ratio" is ours over the baseline's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/ratio_reporter.h"
#include "bench/started_game.h"
#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/text.h"
#include "engine/world/instance.h"
#include "src/graphics/resolution.h"
#include "src/graphics/sprite_drawing.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/tandry_login_menu.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_sprite_renderer.h"
#include "src/ui/renderers/trellane_text_renderer.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

// Plain doubles, read out of the engine's values once, so that the baseline's loop converts
// nothing.
struct Box {
  double l, t, r, b;
};
struct Sprite {
  Box box;
  Value sprite;
};
struct Text {
  Box box;
  std::string text;
  Value font;
  double scale;
};

// What the baseline draws, sorted by kind: the order within a kind is that of the walk in collect,
// but the order between kinds is not kept.
struct Plain {
  std::vector<Box> boxes;
  std::vector<Sprite> sprites;
  std::vector<Text> texts;
};

// Checks nothing for null: the frame must exist and its edge must hold a TrellaneBox.
Box box_of(const Trellane* f) {
  const TrellaneBox& e = *struct_cast<TrellaneBox>(f->edge);
  return {real(e.left), real(e.top), real(e.right), real(e.bottom)};
}

// Walks the tree depth first, a frame before its children. Each renderer adds one entry, so a
// frame with two renderers gives two entries with the same box. An id with no frame ends its
// branch.
void collect(const Value& id, Plain& out) {
  const Trellane* f = tl_frame(id);
  if (!f) return;
  const Value renderers = f->renderers;
  // The array test comes first in the condition, so a frame without a renderer array skips the
  // loop and its children are still visited.
  for (size_t i = 0; renderers.is_array() && i < array_length(renderers); ++i) {
    const Value r = renderers.at(static_cast<int64_t>(i));
    if (const auto* t = struct_cast<TrellaneTextRenderer>(r)) {
      out.texts.push_back(
          {box_of(f), string(t->cached_text), t->cached_font, real(t->cached_draw_scale)});
    } else if (const auto* s = struct_cast<TrellaneSpriteRenderer>(r)) {
      out.sprites.push_back({box_of(f), s->cached_sprite});
    } else {
      // Any renderer that is neither text nor sprite counts as a bordered box.
      out.boxes.push_back(box_of(f));
    }
  }
  const Value children = tl_get_children(id);
  for (size_t i = 0; i < array_length(children); ++i) {
    collect(children.at(static_cast<int64_t>(i))["id"], out);
  }
}

void BM_SignInEmailScreenFrame(benchmark::State& state) {
  bench::start_game_once("tandry_login_menu");
  const Value menu = instance_create_depth(0, 0, 0, o_tandry_login_menu_object());
  tandry_login_menu_set_ui_state(static_cast<double>(TandryLoginUiState::email));
  // Must come before collect and box_of below, which copy the boxes and cached texts once, as they
  // stand after this update.
  tl_update(Value("tandry_login_menu"));
  const Value root = tl_get_cells("tandry_login_menu_body").at(0);
  const Value panel = tl_get_children(root["id"]).at(0);
  // Fetched once and called directly in the loop, so that the timed part holds this one handler
  // and no search for it.
  const Value lift = panel["on_step"];
  Plain plain;
  collect(Value("tandry_login_menu"), plain);
  const Box panel_box = box_of(tl_frame(panel["id"]));
  const Box root_box = box_of(tl_frame(root["id"]));
  double ours = 0, base = 0, offset = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    method_call(lift, {&panel, 1});
    tl_draw(Value("tandry_login_menu"));
    const auto t1 = Clock::now();
    const double keyboard_top = GUIHEIGHT;
    // Centre of a panel whose bottom edge sits 100 above the keyboard's top. With a GUI height of
    // 720, a panel 400 high and a root from 0 to 720, it is 720 - 200 - 100 = 420. The offset is
    // then min(420 - 360, -200) = -200; a panel 1000 high gives 120 - 360 = -240.
    const double centre = keyboard_top - (panel_box.b - panel_box.t) * 0.5 - 100;
    offset += std::min(centre - (root_box.t + root_box.b) / 2, -200.0);
    for (const Sprite& s : plain.sprites) {
      draw_sprite_pixels(s.sprite, 0, (s.box.l + s.box.r) / 2, (s.box.t + s.box.b) / 2,
                         s.box.b - s.box.t, 0, c_white, 1);
    }
    for (const Box& b : plain.boxes) {
      // The border is what the second, smaller box leaves uncovered, so this one has to be drawn
      // first. A box from 100 to 300 gets an inner one from 106 to 294, its corner value smaller
      // by the same 6.
      draw_roundrect_colour_ext(b.l, b.t, b.r, b.b, 30, 30, 2203876, 2203876, false);
      draw_roundrect_colour_ext(b.l + 6, b.t + 6, b.r - 6, b.b - 6, 24, 24, 0, 0, false);
    }
    for (const Text& t : plain.texts) {
      draw_set_font(t.font);
      draw_text_transformed((t.box.l + t.box.r) / 2, (t.box.t + t.box.b) / 2, t.text, t.scale,
                            t.scale, 0);
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  // Nothing else reads the sum, so without this the compiler could drop the baseline's lift
  // arithmetic.
  benchmark::DoNotOptimize(offset);
  report(state, ours, base);
  state.counters["texts"] = static_cast<double>(plain.texts.size());
  // The library may run this function more than once, and each run creates a menu of its own,
  // while the game itself starts only the first time.
  instance_destroy(menu);
}
BENCHMARK(BM_SignInEmailScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }

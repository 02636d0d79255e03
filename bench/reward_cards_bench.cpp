// One frame's draw of the reward screens whose cards move on every frame, each beside a plain
// baseline timed in the same iterations:
// - the trinket stash with three trinket cards, each icon wobbling (its offset and rotation
//   worked out from the UI clock as the card is drawn), and the roster preview under it;
// - the recruitment screen with two dude cards, each dude bobbing in its disc.
// The program is started once, headless, into the offscreen renderer; the screens are opened as
// the reward chain opens them. The baseline draws the same panels, circles, sprites and texts
// straight from plain arrays of the frames' boxes, working out the same wobbles and bobs itself.
// "ratio" is ours over the baseline's. Each run has a game folder of its own.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/round_end_rewards.h"
#include "src/ranch/flyers.h"
#include "src/screens/round_end_screens.h"
#include "src/screens/trinket_chooser.h"
#include "src/screens/victory_recruitment.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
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

// The program started once, headless, on to the main menu, with a roster of three dude types.
void start_program() {
  static bool started = false;
  if (started) return;
  started = true;
  const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                     ("skirmada_reward_cards_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  setenv("SKIRMADA_HOME", home.c_str(), 1);
  skirmada::testing::fresh_launch();
  platform().open(1280, 720);
  game_set_platform(&platform());
  game_start();
  // On to the main menu, where the start-up leaves the run state alone from then on.
  game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 60);
  game_frames(10);
  random_set_seed(5);
  zuvov_clear();
  for (const char* type : {"basic", "chef", "samurai"}) dude_generate(type);
}

void collect(Trellane& f, std::vector<Trellane*>& out) {
  out.push_back(&f);
  for (const Value& c : array_items(f.children)) {
    if (Trellane* t = struct_cast<Trellane>(c)) collect(*t, out);
  }
}

struct PlainDraw {
  enum Kind { Panel, Circle, Sprite, Wobble, Dude, Text } kind;
  double l, t, r, b;
  Value sprite;
  std::string text;
  double phase;
};

// The draws of the screen's frames, as plain records.
std::vector<PlainDraw> plain_draws(const std::vector<Trellane*>& frames) {
  std::vector<PlainDraw> plain;
  for (Trellane* f : frames) {
    const TrellaneBox& e = *struct_cast<TrellaneBox>(f->edge);
    const double l = real(e.left), t = real(e.top), r = real(e.right), b = real(e.bottom);
    const Value props = f->properties;
    const double phase = props.is_struct_value() && props["timer_offset"].is_numeric()
                             ? real(props["timer_offset"])
                             : 0;
    for (const Value& rd : array_items(f->renderers)) {
      const Value type = rd["type"];
      if (type == Value("text")) {
        plain.push_back({PlainDraw::Text, l, t, r, b, Value(), string(rd["cached_text"]), 0});
      } else if (type == Value("sprite")) {
        const bool wobbles = props.is_struct_value() && props["timer_offset"].is_numeric();
        plain.push_back(
            {wobbles ? PlainDraw::Wobble : PlainDraw::Sprite, l, t, r, b, rd["sprite"], "", phase});
      } else if (type == Value("circle")) {
        plain.push_back({PlainDraw::Circle, l, t, r, b, Value(), "", 0});
      } else if (type == Value("custom") && rd["dude_type"].is_string()) {
        const Value dude_type = dude_type_get(rd["dude_type"]);
        plain.push_back({PlainDraw::Dude, l, t, r, b,
                         dude_type.is_struct_value() ? dude_type["sprite"] : Value(), "",
                         real(rd["timer_offset"])});
      } else {
        plain.push_back({PlainDraw::Panel, l, t, r, b, Value(), "", 0});
      }
    }
  }
  return plain;
}

[[gnu::noinline]] void plain_draw(const std::vector<PlainDraw>& plain, double clock) {
  draw_set_font(FONT_HEADER);
  for (const PlainDraw& d : plain) {
    const double cx = (d.l + d.r) / 2, cy = (d.t + d.b) / 2;
    switch (d.kind) {
      case PlainDraw::Text:
        draw_text_transformed_colour(cx, cy, d.text, 1, 1, 0, 13887992, 13887992, 13887992,
                                     13887992, 1);
        break;
      case PlainDraw::Sprite:
        if (sprite_exists(d.sprite)) draw_sprite_ext(d.sprite, 0, cx, cy, 1, 1, 0, 16777215, 1);
        break;
      case PlainDraw::Wobble:
        if (sprite_exists(d.sprite)) {
          draw_sprite_ext(d.sprite, 0, cx + 5 * std::sin(0.7 * clock + d.phase),
                          cy + 5 * std::sin(0.9 * clock + d.phase + 20), 1, 1,
                          5 * std::sin(clock + d.phase), 16777215, 1);
        }
        break;
      case PlainDraw::Dude:
        draw_circle_colour(cx, cy, 0.35 * (d.b - d.t), 74, 74, false);
        if (sprite_exists(d.sprite)) {
          draw_sprite_ext(d.sprite, 0, cx + 10 * std::sin(0.7 * clock + d.phase),
                          cy + 10 * std::sin(0.9 * clock + d.phase + 20), 1, 1,
                          5 * std::sin(0.3 * clock + d.phase), 16777215, 1);
        }
        break;
      case PlainDraw::Circle:
        draw_circle_colour(cx, cy, (d.r - d.l) / 2, 74, 74, false);
        break;
      case PlainDraw::Panel:
        draw_roundrect_colour_ext(d.l, d.t, d.r, d.b, 30, 30, 2203876, 2203876, false);
        draw_roundrect_colour_ext(d.l + 5, d.t + 5, d.r - 5, d.b - 5, 25, 25, 2883781, 2883781,
                                  false);
        break;
    }
  }
}

// Times the screen's draw against the plain one, the UI clock moving on between frames so that
// every frame works its wobbles out anew.
void time_screen_draw(benchmark::State& state, const char* id) {
  if (!tl_exists(id)) {
    state.SkipWithError("the screen did not open");
    return;
  }
  std::vector<Trellane*> frames;
  collect(*tl_frame(Value(id)), frames);
  const std::vector<PlainDraw> plain = plain_draws(frames);
  double ours = 0, base = 0;
  double clock = real(TRELLANEFRAMES->total_seconds);
  for (auto _ : state) {
    clock += 1.0 / 60;
    TRELLANEFRAMES->total_seconds = clock;
    const auto t0 = Clock::now();
    tl_draw(id);
    const auto t1 = Clock::now();
    plain_draw(plain, clock);
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["draws"] = static_cast<double>(plain.size());
  double moving = 0;
  for (const PlainDraw& d : plain)
    moving += d.kind == PlainDraw::Wobble || d.kind == PlainDraw::Dude;
  state.counters["moving"] = moving;
  report(state, ours, base);
}

void BM_TrinketStashFrameDraw(benchmark::State& state) {
  start_program();
  if (!tl_exists("trinket_chooser_ui")) {
    WEEK = 4;
    ROUND_END_REWARDS = struct_create();
    VICTORY_UI_TLID_CURRENT = "trinket_chooser_ui";
    trinket_chooser_ui_spawn();
    game_frames(60);
  }
  time_screen_draw(state, "trinket_chooser_ui");
  if (state.counters["frames"] > 0 &&
      array_length(tl_get_cells("trinket_chooser_trinkets_row")) < 3) {
    state.SkipWithError("fewer than three trinkets offered");
  }
}
BENCHMARK(BM_TrinketStashFrameDraw)->Unit(benchmark::kMicrosecond);

void BM_RecruitmentFrameDraw(benchmark::State& state) {
  start_program();
  if (tl_exists("trinket_chooser_ui")) tl_destroy("trinket_chooser_ui");
  if (!tl_exists("victory_recruitment_ui")) {
    WEEK = 4;  // no flyer round: both pre-rolled recruits are offered
    FLYERS_POSTED = array_of({"chef", "samurai"});
    ROUND_END_REWARDS = struct_create({{"zuvov", array_of({"chef", "samurai"})}});
    VICTORY_UI_TLID_CURRENT = "victory_recruitment_ui";
    victory_recruitment_ui_spawn();
    game_frames(60);
  }
  time_screen_draw(state, "victory_recruitment_ui");
  if (state.counters["moving"] < 2) state.SkipWithError("fewer than two recruits offered");
}
BENCHMARK(BM_RecruitmentFrameDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

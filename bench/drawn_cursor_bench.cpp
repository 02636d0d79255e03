// The drawn game cursor, each beside plain C++ in the same run:
//  - its begin step with 200 buttons on screen, player 0 on the mouse and four gamepad players
//    whose sticks are deflected: the highlight reset over every button, the speed ramp and move
//    of each stick pointer, one interface-item hit test per pad player and one button hit test
//    for the mouse. The plain baseline keeps the buttons in a vector of plain records and runs
//    the same arithmetic and the same lowest-depth box test;
//  - its Draw GUI End with ten images a player (five players): each image eased toward the point
//    and drawn offscreen. The plain baseline draws the same sprites at the same places with
//    draw_sprite_ext straight from a vector, so the ratio is the cost of the image records, the
//    per-player arrays and the easing over the engine's own drawing.
// The counter ratio_to_plain is the cursor's time over the baseline's; step_ns / draw_ns and
// plain_ns are the times of one call (an iteration runs 200).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/core/log/echo.h"
#include "src/graphics/easing.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/joystick.h"
#include "src/input/actions/skd_inputs.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/onscreen/o_ql_cursor.h"
#include "src/input/onscreen/ql_cursor.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/startup/init_qlory.h"
#include "src/startup/registration_table.h"
#include "src/ui/buttons/o_button.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/input/input_tables_clear.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr int kRounds = 200;
constexpr double kPlayers = 5;  // player 0 on the mouse, four on pads
constexpr double kDt = 1.0 / 60;

struct PlainButton {
  double x, y, w, h, depth;
  bool active = true, highlighted = false;
};

struct PlainPointer {
  double x = 0, y = 0, speed = 0, jx = 0, jy = 0;
};

// The same begin step over plain records.
struct PlainCursor {
  std::vector<PlainButton> buttons;
  std::vector<PlainPointer> pointers;
  double min_speed, max_speed, accel, mouse_x = 0, mouse_y = 0;

  int hit(double px, double py) const {
    int best = -1;
    for (size_t i = 0; i < buttons.size(); ++i) {
      const PlainButton& b = buttons[i];
      if (!b.active || (best >= 0 && !(b.depth < buttons[static_cast<size_t>(best)].depth))) {
        continue;
      }
      // A box, or a disc of the item's radius (0 here), as the interface items are hit.
      if ((std::fabs(b.x - px) <= b.w * 0.5 && std::fabs(b.y - py) <= b.h * 0.5) ||
          point_distance(b.x, b.y, px, py) <= 0) {
        best = static_cast<int>(i);
      }
    }
    return best;
  }

  void step() {
    for (PlainButton& b : buttons) b.highlighted = false;
    for (size_t i = 1; i < pointers.size(); ++i) {
      PlainPointer& p = pointers[i];
      const double amount = (std::hypot(p.jx, p.jy) - 0.2) / 0.8;
      p.speed = amount > 0 ? std::min(max_speed, p.speed + amount * accel * kDt) : min_speed;
      const double dist = p.speed * amount * kDt;
      if (dist > 0) {
        const double dir = point_direction(0, 0, p.jx, p.jy);
        p.x = std::clamp(p.x + lengthdir_x(dist, dir), 0.0, 3840.0);
        p.y = std::clamp(p.y + lengthdir_y(dist, dir), 0.0, 2160.0);
      }
      if (const int b = hit(p.x, p.y); b >= 0) buttons[static_cast<size_t>(b)].highlighted = true;
    }
    pointers[0].x = mouse_x;
    pointers[0].y = mouse_y;
    if (const int b = hit(mouse_x, mouse_y); b >= 0) {
      buttons[static_cast<size_t>(b)].highlighted = true;
    }
  }
};

// The tables, a room, the input object's globals, the drawn cursor and 200 buttons in a grid.
o_ql_cursor& make_world(PlainCursor& plain) {
  skirmada::testing::fresh_launch();
  ECHO_ENABLED = false;
  skirmada::testing::input_tables_clear();
  init_inputs(kPlayers);
  init_gamepad();
  init_skd_inputs();  // the game's actions, "cursor_press" among them
  trellaneframes_unit_start();
  TRELLANEFRAMES->input_mode = 0;
  TRELLANEFRAMES->seconds_delta = kDt;
  engine::detail::display_window_focus(true);
  ds_list_add(ACTIVE_GAMEPADS, -1);
  for (int i = 0; i < 4; ++i) ds_list_add(ACTIVE_GAMEPADS, input_inject_gamepad_connect("Pad"));
  game_start(room_register("rm_cursor_bench", 3840, 2160));  // not the game's first room
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 20; ++col) {
      const double x = 96 + col * 192, y = 108 + row * 216;
      const Value id = instance_create_depth(x, y, -(row * 20 + col) % 7, o_button_object());
      o_button& b = *instance_get<o_button>(id);
      b.width = 150;
      b.height = 120;
      plain.buttons.push_back(PlainButton{x, y, 150, 120, b.depth});
    }
  }
  skd_cursor_spawn();
  o_ql_cursor& c = *instance_get<o_ql_cursor>(instance_find(o_ql_cursor_object(), 0));
  plain.min_speed = real(c.cursor_minspeed);
  plain.max_speed = real(c.cursor_maxspeed);
  plain.accel = real(c.cursor_accel);
  plain.pointers.resize(static_cast<size_t>(kPlayers));
  // Stick deflections of the four pad players, and their pointers spread over the screen.
  for (double p = 1; p < kPlayers; ++p) {
    Joystick& j = *skirmada::detail::joystick_at(p, 0);
    j.x = std::cos(p) * 0.7;
    j.y = std::sin(p) * 0.7;
    struct_cast<Cursor>(cursor_get(p))->set_position(400 * p, 300 * p);
    PlainPointer& q = plain.pointers[static_cast<size_t>(p)];
    q.jx = real(j.x);
    q.jy = real(j.y);
    q.x = 400 * p;
    q.y = 300 * p;
    q.speed = plain.min_speed;
  }
  input_inject_mouse_move_gui(0, 1000, 700);
  input_frame_begin();
  plain.mouse_x = device_mouse_x_to_gui(0);
  plain.mouse_y = device_mouse_y_to_gui(0);
  return c;
}

void BM_DrawnCursorBeginStep200ButtonsFourPads(benchmark::State& state) {
  PlainCursor plain;
  o_ql_cursor& c = make_world(plain);
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = bench::Clock::now();
    for (int i = 0; i < kRounds; ++i) c.on_begin_step();
    const double ours_time = bench::seconds_since(t0);
    const auto t1 = bench::Clock::now();
    for (int i = 0; i < kRounds; ++i) plain.step();
    base += bench::seconds_since(t1);
    ours += ours_time;
    state.SetIterationTime(ours_time);
  }
  // Both walked the same pointers over the same buttons: the highlights must agree.
  size_t k = 0;
  bool agree = true;
  with<o_button>(o_button_object(), [&](o_button& b) {
    agree = agree && static_cast<bool>(b.highlighted) == plain.buttons[k++].highlighted;
  });
  for (double p = 1; p < kPlayers; ++p) {
    agree = agree && std::fabs(real(cursor_x(p)) - plain.pointers[static_cast<size_t>(p)].x) < 1e-6;
  }
  if (!agree) state.SkipWithError("the begin step and the plain loop disagree");
  const double n = static_cast<double>(state.iterations()) * kRounds;
  state.counters["buttons"] = static_cast<double>(plain.buttons.size());
  state.counters["step_ns"] = ours / n * 1e9;
  state.counters["plain_ns"] = base / n * 1e9;
  state.counters["ratio_to_plain"] = base > 0 ? ours / base : 0;
  engine_reset();
}
BENCHMARK(BM_DrawnCursorBeginStep200ButtonsFourPads)->UseManualTime();

void BM_DrawnCursorDrawTenImagesAPlayer(benchmark::State& state) {
  PlainCursor plain;
  o_ql_cursor& c = make_world(plain);
  if (!render_open_offscreen(1280, 720)) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  const Value sprite = assets_sprite_find("sp_ui_cursor");
  struct PlainImage {
    double x, y, xoffset, yoffset;
  };
  std::vector<PlainImage> images;
  for (double p = 0; p < kPlayers; ++p) {
    ql_cursor_clear_all_sprites(p);
    for (int k = 0; k < 10; ++k) {
      ql_cursor_attach_image(p, sprite, 0, k * 4, k * 2, 1, 0.5);
      images.push_back(PlainImage{real(cursor_x(p)), real(cursor_y(p)), k * 4.0, k * 2.0});
    }
  }
  // Shown through every round (each draw lowers the timers), so that both draw opaque.
  const auto keep_shown = [&c] {
    for (double p = 0; p < kPlayers; ++p) array_set(c.cursor_show_timer, p, 1e9);
  };
  keep_shown();
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = bench::Clock::now();
    for (int i = 0; i < kRounds; ++i) c.on_draw_gui_end();
    const double ours_time = bench::seconds_since(t0);
    const auto t1 = bench::Clock::now();
    for (int i = 0; i < kRounds; ++i) {
      for (size_t k = 0; k < images.size(); ++k) {
        PlainImage& im = images[k];
        const double p = static_cast<double>(k / 10);
        const double px = real(cursor_x(p)), py = real(cursor_y(p));
        im.x = lerp_realtime(im.x, px + im.xoffset, 0.5);
        im.y = lerp_realtime(im.y, py + im.yoffset, 0.5);
        draw_sprite_ext(sprite, 0, im.x, im.y, 1, 1, 0, c_white, 1);
      }
    }
    base += bench::seconds_since(t1);
    ours += ours_time;
    state.SetIterationTime(ours_time);
    keep_shown();
  }
  const double n = static_cast<double>(state.iterations()) * kRounds;
  state.counters["images"] = static_cast<double>(images.size());
  state.counters["draw_ns"] = ours / n * 1e9;
  state.counters["plain_ns"] = base / n * 1e9;
  state.counters["ratio_to_plain"] = base > 0 ? ours / base : 0;
  render_close();
  engine_reset();
}
BENCHMARK(BM_DrawnCursorDrawTenImagesAPlayer)->UseManualTime();

}  // namespace

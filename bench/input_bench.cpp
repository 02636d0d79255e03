// The input object's begin step: the game's sixteen actions on one channel, and 200 actions on
// four channels (four player slots, four gamepads). Each is timed (manual time) against a plain
// C++ poll in the same run: a vector of plain records with integer bindings, walked with the
// same rules, the same engine device queries, a look-up of each action's on-screen virtual input
// in a plain map and the stick readings of the gamepads, so that the ratio is the cost of the
// game's records, registry lookups and engine values over the queries themselves. Some keys and
// buttons are held down, so that every rule is reached. The plain records hold each pad binding
// already passed through the pad's button configuration, as a baked table would. The counter
// ratio_to_plain is the begin step's time over the plain poll's; step_ns and plain_ns are the times
// of one begin step (an iteration runs 200 of them).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/graphics/display.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/input/actions/input_group.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_state.h"
#include "src/input/actions/o_input.h"
#include "src/input/actions/skd_inputs.h"
#include "src/input/gamepad/gamepad_styles.h"
#include "src/input/gamepad/gamepads.h"
#include "src/startup/registration_table.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

using Clock = std::chrono::steady_clock;

// The plain poll: the same rules over plain records.
struct PlainAction {
  std::string id;
  int keyboard, fallback, gamepad, mouse;
  std::vector<double> timer;
  std::vector<int> state;
};

struct PlainStick {
  double direction = 0, distance = 0, x = 0, y = 0;
};

struct PlainPoll {
  std::vector<PlainAction> actions;
  std::vector<int> slots;          // the gamepad slot of each channel
  std::vector<PlainStick> sticks;  // two per channel
  std::unordered_map<std::string, int> virtual_inputs;
  double idle = 0;

  void stick(int slot, double ax, double ay, PlainStick& s) {
    const double x = std::clamp(gamepad_axis_value(slot, ax), -1.0, 1.0);
    const double y = std::clamp(gamepad_axis_value(slot, ay), -1.0, 1.0);
    const double d = std::hypot(x, y);
    if (d < 0.2) return;
    s.direction = std::atan2(-y, x) * 180 / M_PI;
    s.distance = std::min(d, 1.0);
    s.x = x;
    s.y = y;
  }

  void run(double seconds) {
    idle += seconds;
    const int channels = static_cast<int>(slots.size());
    sticks.assign(2 * slots.size(), PlainStick());
    for (size_t p = 0; p < slots.size(); ++p) {
      if (slots[p] < 0) continue;
      stick(slots[p], gp_axislh, gp_axislv, sticks[2 * p]);
      stick(slots[p], gp_axisrh, gp_axisrv, sticks[2 * p + 1]);
    }
    for (PlainAction& a : actions) {
      const auto v = virtual_inputs.find(a.id);
      const int virtual_state = v == virtual_inputs.end() ? 0 : v->second;
      for (int p = 0; p < channels; ++p) {
        double& t = a.timer[static_cast<size_t>(p)];
        if (t > 0) t = std::max(0.0, t - seconds);
        const bool first = p == 0;
        const int slot = slots[static_cast<size_t>(p)];
        const bool mouse = first && a.mouse >= 0;
        int& s = a.state[static_cast<size_t>(p)];
        if (first && virtual_state != 0) {
          idle = 0;
          s = virtual_state;
        } else if ((first &&
                    (keyboard_check_pressed(a.keyboard) || keyboard_check_pressed(a.fallback))) ||
                   gamepad_button_check_pressed(slot, a.gamepad) ||
                   (mouse && mouse_check_button_pressed(a.mouse))) {
          idle = 0;
          s = 1;
          t = 0.2;
        } else if ((first && (keyboard_check(a.keyboard) || keyboard_check(a.fallback))) ||
                   gamepad_button_check(slot, a.gamepad) ||
                   (mouse && mouse_check_button(a.mouse))) {
          idle = 0;
          s = 2;
        } else if ((first &&
                    (keyboard_check_released(a.keyboard) || keyboard_check_released(a.fallback))) ||
                   gamepad_button_check_released(slot, a.gamepad) ||
                   (mouse && mouse_check_button_released(a.mouse))) {
          idle = 0;
          s = 3;
          t = 0;
        } else {
          s = 0;
        }
      }
    }
  }
};

// The world: the tables made afresh with the player slots, a room and the input object; the
// plain poll mirrors the registered actions.
struct World {
  o_input* input = nullptr;
  PlainPoll plain;
};

World make_world(double players, int pads, bool game_table, int actions) {
  skirmada::testing::fresh_launch();
  ECHO_ENABLED = false;
  INPUTS = struct_create();
  INPUT_GROUPS = struct_create();
  INPUTS_ACTIVE = array_create(0);
  INPUT_ORDER = array_create(0);
  SKD_INPUT_GROUP_CURRENT = "";
  init_inputs(players);
  init_gamepad();
  trellaneframes_unit_start();
  TRELLANEFRAMES->input_mode = 0;
  engine::detail::display_window_focus(true);
  if (game_table) {
    init_skd_inputs();
  } else {
    input_group_create("bench", "bench");
    for (int i = 0; i < actions; ++i) {
      const Value mouse = i % 10 == 0 ? Value(mb_left) : Value();
      input_create("bench_" + std::to_string(i), "bench", "bench", 48 + i % 40, gp_face1 + i % 16,
                   mouse, undefined, undefined, i % 3 == 0 ? Value(100 + i % 50) : Value(-1));
    }
    input_group_set_active_state("bench");
  }
  World w;
  for (int i = 0; i < pads; ++i) {
    const double slot = input_inject_gamepad_connect("Xbox Controller");
    ds_list_add(ACTIVE_GAMEPADS, slot);
    w.plain.slots.push_back(static_cast<int>(slot));
  }
  if (w.plain.slots.empty()) w.plain.slots.push_back(-1);
  w.plain.slots.resize(static_cast<size_t>(num_input_channels()));
  // The bench's own room: room 0 would run the start-up, which makes the game's inputs again.
  game_start(room_register("rm_input_bench", 640, 480));
  w.input = instance_get<o_input>(instance_create_depth(0, 0, 0, o_input_object()));
  // Some keys and buttons down.
  for (double k : {vk_escape, vk_left, vk_space, 50.0, 60.0, 70.0}) input_inject_key_down(k);
  for (int i = 0; i < pads; ++i) input_inject_gamepad_button(i, gp_face1 + i, true);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  // The first frame settles which pad feeds which channel (a slot can be handed back as -1):
  // the plain poll takes the list as the frame left it.
  for (size_t p = 0; p < w.plain.slots.size(); ++p) {
    w.plain.slots[p] =
        static_cast<int>(skirmada::detail::active_gamepad_slot(static_cast<double>(p)));
  }
  for (const Value& id : array_items(INPUTS_ACTIVE)) {
    const Value h = input_get(id);
    const auto num = [](const Value& v) {
      return v.is_numeric() ? static_cast<int>(v.number()) : -1;
    };
    w.plain.actions.push_back(PlainAction{
        string(id), num(h["keyboard"]), num(h["keyboard_fallback"]),
        num(get_gpconfig_button(h["gamepad"])), num(h["mouse"]),
        std::vector<double>(w.plain.slots.size(), 0), std::vector<int>(w.plain.slots.size(), 0)});
  }
  return w;
}

void begin_step(benchmark::State& state, World w) {
  const double seconds = delta_time() / 1000000;
  constexpr int kRounds = 200;
  double ours = 0, plain = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kRounds; ++i) w.input->on_begin_step();
    const auto t1 = Clock::now();
    for (int i = 0; i < kRounds; ++i) w.plain.run(seconds);
    const auto t2 = Clock::now();
    const double ours_time = std::chrono::duration<double>(t1 - t0).count();
    ours += ours_time;
    plain += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(ours_time);
  }
  // Both polls read the same devices: their states must agree.
  size_t k = 0;
  for (const Value& id : array_items(INPUTS_ACTIVE)) {
    const auto& h = static_cast<InputHandler&>(input_get(id).struct_ref());
    for (size_t p = 0; p < w.plain.slots.size(); ++p) {
      if (real(h.state.array_obj()->items[p]) != w.plain.actions[k].state[p]) {
        state.SkipWithError("the begin step and the plain poll disagree");
        return;
      }
    }
    ++k;
  }
  const double n = static_cast<double>(state.iterations()) * kRounds;
  state.counters["actions"] = static_cast<double>(k);
  state.counters["channels"] = static_cast<double>(w.plain.slots.size());
  state.counters["step_ns"] = ours / n * 1e9;
  state.counters["plain_ns"] = plain / n * 1e9;
  state.counters["ratio_to_plain"] = plain > 0 ? ours / plain : 0;
}

void BM_InputBeginStepGameTable(benchmark::State& state) {
  begin_step(state, make_world(1, 0, true, 0));
  engine_reset();
}
BENCHMARK(BM_InputBeginStepGameTable)->UseManualTime();

void BM_InputBeginStep200ActionsFourChannels(benchmark::State& state) {
  begin_step(state, make_world(4, 4, false, 200));
  engine_reset();
}
BENCHMARK(BM_InputBeginStep200ActionsFourChannels)->UseManualTime();

}  // namespace

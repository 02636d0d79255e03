// The button format's costs beside plain frames doing without it: parsing and destroying a
// column of 200 button frames, and a steady driver frame over 200 buttons of which one is held
// and repeating. Each baseline is the same screen of interactive frames with a click handler
// and no format; the run ends with the ratios.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/ratio_reporter.h"
#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/io/debug.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/input/actions/input_state.h"
#include "src/startup/init_qlory.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr int kButtons = 200;

Value pair(double a, double b) { return array_of({a, b}); }

void fresh_registry() {
  skirmada::testing::fresh_launch();
  trellaneframes_unit_start();
  init_inputs();
  random_set_seed(1);
}

const Value& do_nothing() {
  static const Value f = function_value([](const Value&, Args) { return Value(); });
  return f;
}

// A root of 20 rows of 10 cells; each cell a button (with a usable test) or, for the baseline,
// an interactive frame with a click handler. Cell 0 of row 0 is a repeating hold button pressed
// by "back".
Value screen(bool buttons) {
  const Value usable = function_value([](const Value&, Args) { return Value(true); });
  Value rows = array_of({});
  for (int r = 0; r < 20; ++r) {
    Value cells = array_of({});
    for (int c = 0; c < 10; ++c) {
      const std::string id = "cell_" + std::to_string(r) + "_" + std::to_string(c);
      Value cell = struct_create({{"id", id}, {"size", pair(0, 0)}});
      if (buttons) {
        Value format =
            struct_create({{"type", "button"}, {"action", do_nothing()}, {"usable", usable}});
        if (r == 0 && c == 0) {
          format.set("repeating", true);
          format.set("input_action", "back");
        }
        cell.set("format", format);
      } else {
        cell.set("interactive", true);
        cell.set("on_click", do_nothing());
      }
      array_push(cells, cell);
    }
    array_push(rows, struct_create({{"size", pair(0, 0)}, {"cells", cells}}));
  }
  return struct_create({{"id", "root"},
                        {"size", pair(1800, 1800)},
                        {"position", pair(1000, 1000)},
                        {"cells_type", "column"},
                        {"cells", rows}});
}

void parse_and_destroy(benchmark::State& state, bool buttons) {
  fresh_registry();
  for (auto _ : state) {
    tl_parse(screen(buttons));
    tl_destroy("root");
    _tl_callbacks_drain();
    gc_collect();
  }
  state.counters["frames"] = kButtons;
}

void BM_ParseAndDestroy200Buttons(benchmark::State& state) { parse_and_destroy(state, true); }
BENCHMARK(BM_ParseAndDestroy200Buttons);

void BM_ParseAndDestroy200Buttons_Baseline(benchmark::State& state) {
  parse_and_destroy(state, false);
}
BENCHMARK(BM_ParseAndDestroy200Buttons_Baseline);

void steady_frame(benchmark::State& state, bool buttons) {
  fresh_registry();
  game_start();
  tl_parse(screen(buttons));
  const Value driver = instance_create_depth(0, 0, 0, o_trellaneframes_object());
  o_trellaneframes& d = *instance_get<o_trellaneframes>(driver);
  if (buttons) {
    input_set_state("back", 0, InputState::held);
    _trellane_button_on_input_press(tl_get_frame("cell_0_0"),
                                    struct_create({{"input_action", "back"}, {"player_id", 0}}));
  }
  for (auto _ : state) d.on_draw_gui();
  if (buttons && !static_cast<bool>(tl_get_frame("cell_0_0")["properties"]["button_holding"])) {
    state.SkipWithError("the held button let go");
  }
  state.counters["frames"] = static_cast<double>(struct_names_count(TRELLANEFRAMES->frames));
}

void BM_SteadyDriverFrame200ButtonsOneHeld(benchmark::State& state) { steady_frame(state, true); }
BENCHMARK(BM_SteadyDriverFrame200ButtonsOneHeld);

void BM_SteadyDriverFrame200ButtonsOneHeld_Baseline(benchmark::State& state) {
  steady_frame(state, false);
}
BENCHMARK(BM_SteadyDriverFrame200ButtonsOneHeld_Baseline);

}  // namespace

int main(int argc, char** argv) {
  return bench::run_with_ratios(argc, argv, false, "plain interactive frames, no format");
}

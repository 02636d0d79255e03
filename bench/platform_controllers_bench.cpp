// What the console controllers cost in the frame, where they step once each frame: the Xbox
// controller with the identity established (the main user known, signed in and on its pad: four
// checks through the Xbox layer, and the suspension asked), and the Switch controller while the
// game runs (the exit request asked). Each against plain C++ that makes the same checks on plain
// values.
#include <benchmark/benchmark.h>

#include <map>

#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "ratio_reporter.h"
#include "src/platform/o_switch_controller.h"
#include "src/platform/o_xbox_controller.h"
#include "src/platform/switch_layer.h"
#include "src/platform/xbox_layer.h"
#include "src/startup/init_qlory.h"
#include "src/startup/registration_table.h"

using namespace engine;
using namespace skirmada;

namespace {

void start() {
  engine_reset();
  registration_table_run();
  game_start(room_register("rm_platform_bench", 64, 64));
}

// The yardstick: the main user's four checks and the suspension, on plain numbers.
void plain_xbox_checks(benchmark::State& state) {
  volatile double main_id = 5, main_pad = 0;
  std::map<double, double> pad_users = {{0, 5}};
  volatile bool signed_in = true, suspending = false;
  for (auto _ : state) {
    bool request = main_id == 0 || main_pad == -1 || !signed_in;
    if (!request) request = pad_users[double(main_pad)] != main_id;
    benchmark::DoNotOptimize(request);
    benchmark::DoNotOptimize(static_cast<bool>(suspending));
  }
}

void BM_XboxControllerStep(benchmark::State& state) {
  start();
  XboxStandIn xbox;
  xbox.signed_in = {"5"};
  xbox.pad_users = {{0, Value(5)}};
  xbox_layer_stand_in(xbox);
  const Value id = instance_create_depth(0, 0, 0, o_xbox_controller_object());
  auto* c = instance_get<o_xbox_controller>(id);
  c->state = 1;
  XBOX_MAIN_ID = 5;
  XBOX_MAIN_PAD = 0;
  for (auto _ : state) c->on_step();
  if (!xbox_layer_stand_in_get()->calls.empty() || c->state != Value(1)) {
    state.SkipWithError("the identity check asked for an account");
  }
  xbox_layer_stand_in(std::nullopt);
  engine_reset();
}

void plain_exit_check(benchmark::State& state) {
  volatile bool requested = false, exiting = false;
  for (auto _ : state) {
    if (!exiting && requested) exiting = true;
    benchmark::DoNotOptimize(static_cast<bool>(exiting));
  }
}

void BM_SwitchControllerStep(benchmark::State& state) {
  start();
  switch_layer_stand_in(SwitchStandIn{});
  const Value id = instance_create_depth(0, 0, 0, o_switch_controller_object());
  auto* c = instance_get<o_switch_controller>(id);
  for (auto _ : state) c->on_step();
  if (c->switch_is_exiting != Value(false)) state.SkipWithError("the game began to exit");
  switch_layer_stand_in(std::nullopt);
  SWITCH_MAINID = -1;
  engine_reset();
}

BENCHMARK(BM_XboxControllerStep);
BENCHMARK(plain_xbox_checks)->Name("BM_XboxControllerStep_Baseline");
BENCHMARK(BM_SwitchControllerStep);
BENCHMARK(plain_exit_check)->Name("BM_SwitchControllerStep_Baseline");

}  // namespace

int main(int argc, char** argv) {
  return bench::run_with_ratios(argc, argv, true, "the same checks on plain values");
}

// The per-frame work of the account room while the user manager is shown, after the program's
// real start-up with two accounts on the device: the login manager's step (which looks for the
// four account screens and the service dialog) and the screen's "step" callbacks (the add-e-mail
// invitation's visibility among them), beside a plain baseline timed in the same iterations: the
// same decisions taken over plain flags. "ratio" is ours over the baseline's.

#include <benchmark/benchmark.h>

#include <array>

#include "bench/bench_clock.h"
#include "bench/ratio_reporter.h"
#include "bench/started_game.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/online/o_tandry_login_manager.h"
#include "src/online/o_tandry_user_manager.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_lookup.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

// What the plain baseline decides each frame: whether any screen is left, and whether the
// invitation shows.
struct PlainRoom {
  std::array<bool, 4> screens = {false, true, false, false};
  bool dialog = false, needs_email = true, count_pending = false, invitation = false;
};

void BM_AccountRoomFrame(benchmark::State& state) {
  bench::start_game_once("account_room");
  for (const char* id : {"u5", "u123"}) {
    struct_set(TANDRY_USERS, id, struct_create({{"token", "x-y"}, {"usertype", "player"}}));
  }
  TANDRY_CURRENT_USER = "u123";
  TANDRY_TARGET_USER = "u123";
  room_goto(room_get_index("rm_tandry_login"));
  game_run_until([] { return tl_exists("tandry_user_manager"); }, 120);
  o_tandry_login_manager* manager =
      instance_get<o_tandry_login_manager>(instance_find(o_tandry_login_manager_object(), 0));
  if (!manager) {
    state.SkipWithError("the account room did not open");
    return;
  }
  PlainRoom plain;
  volatile bool sink = false;
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    manager->on_step();
    tl_event_emit("step");
    const auto t1 = Clock::now();
    bool any = plain.dialog;
    for (const bool s : plain.screens) any = any || s;
    plain.invitation = plain.needs_email && !plain.count_pending;
    sink = any && plain.invitation;
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  (void)sink;
  report(state, ours, base);
}
BENCHMARK(BM_AccountRoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }

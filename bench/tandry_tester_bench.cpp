// One frame of the Tandry tester's step while its status-code test waits for all 79 answers
// (the heaviest frame of the plan: both passes over the codes, each asking the HTTP controller
// about its request), after the real start-up. The baseline, timed in the same iterations, does
// the same work in plain C++: for each code it finds its pending request id in a hash map, the
// request's record by id text in another, and tests the answer code and the time-out. "ratio" is
// ours over the baseline's.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/ratio_reporter.h"
#include "bench/started_game.h"
#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/core/instances/instance_create.h"
#include "src/online/http_records.h"
#include "src/online/o_http_controller.h"
#include "src/tools/o_tandry_tester.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

constexpr double kFirstId = 900000;  // above any id the start-up's own requests took

// A request of the controller that waits for its answer and never times out while measured.
void register_waiting_request(o_http_controller& c, double id) {
  auto r = struct_new<HttpRequest>();
  r->request_id = id;
  r->url = "https://api.service.example/api/dummy/status/" + std::to_string(id);
  r->timer = 1e12;
  r->buffer = -1;
  const std::string key = string(Value(id));
  struct_set(c.requests, key, Value(r));
  array_push(c.request_id_strings, key);
}

struct PlainRequest {
  double http_code = 0;
  double timer = 1e12;
};

void BM_TesterStepWhileTheStatusCodesWait(benchmark::State& state) {
  bench::start_game_once("tandry_tester");
  o_http_controller* c = http_controller();
  if (!c) {
    state.SkipWithError("no HTTP controller after the start-up");
    return;
  }
  const Value inst = instance_create(o_tandry_tester_object());
  auto& t = *instance_get<o_tandry_tester>(inst);
  t.state = 17;
  t.http_status_cooldown = 1e9;  // nothing more is sent while measured
  const double codes = real(t.http_statuses);
  std::vector<int> plain_codes;
  std::unordered_map<int, double> plain_ids;
  std::unordered_map<int, int> plain_outcomes;
  std::unordered_map<std::string, PlainRequest> plain_requests;
  for (double i = 0; i < ds_list_size(codes); ++i) {
    const Value code = ds_list_find_value(codes, i);
    const double id = kFirstId + i;
    register_waiting_request(*c, id);
    ds_map_set(real(t.http_status_http_ids), code, id);
    ds_map_set(real(t.http_status_outcomes), code, t.test_status_testing);
    plain_codes.push_back(static_cast<int>(real(code)));
    plain_ids[plain_codes.back()] = id;
    plain_outcomes[plain_codes.back()] = 1;
    plain_requests[string(Value(id))] = PlainRequest{};
  }
  double ours = 0, base = 0, plain_cooldown = 1e9;
  size_t sink = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    t.on_step();
    const auto t1 = Clock::now();
    plain_cooldown -= 1.0 / 60;
    for (int code : plain_codes) {
      auto id = plain_ids.find(code);
      if (id == plain_ids.end()) continue;
      auto r = plain_requests.find(string(Value(id->second)));
      if (r == plain_requests.end() || r->second.timer < 0) {
        plain_outcomes[code] = 2;
      } else if (r->second.http_code > 0) {
        plain_outcomes[code] = r->second.http_code == code ? 3 : 1;
      }
    }
    if (plain_ids.empty() && plain_cooldown <= 0) ++sink;
    sink += plain_outcomes.size();
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  benchmark::DoNotOptimize(sink);
  // Every code must still be waiting: an answered one would measure another path.
  const double waiting = ds_map_size(real(t.http_status_http_ids));
  if (t.state != Value(17) || waiting != ds_list_size(codes)) {
    state.SkipWithError("the status codes stopped waiting");
  }
  state.counters["waiting"] = waiting;
  const double count = ds_list_size(codes);
  instance_destroy(inst);  // its maps and list go with it
  for (double i = 0; i < count; ++i) c->http_purge_request(Value(kFirstId + i));
  report(state, ours, base);
}
BENCHMARK(BM_TesterStepWhileTheStatusCodesWait)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }

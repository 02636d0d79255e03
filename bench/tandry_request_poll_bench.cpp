// One frame's step of 1,000 storage request objects whose requests are still waiting in the HTTP
// controller (a mix of creators, updaters, downloaders, deleters and single-stat senders, each
// polling its own request), after the real start-up. The baseline, timed in the same iterations,
// does the same polling in plain C++: for each object it finds its request's record by id text
// in a hash map and tests the answer code and the time-out. "ratio" is ours over the baseline's.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/ratio_reporter.h"
#include "bench/started_game.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/online/http_records.h"
#include "src/online/o_http_controller.h"
#include "src/online/tandry_failures.h"
#include "src/online/tandry_item_requests.h"
#include "src/online/tandry_stat_senders.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

constexpr int kObjects = 1000;
constexpr double kFirstId = 900000;  // above any id the start-up's own requests took

// A request of the controller that waits for its answer and never times out while measured.
void register_waiting_request(o_http_controller& c, double id) {
  auto r = struct_new<HttpRequest>();
  r->request_id = id;
  r->url = "https://api.service.example/api/storage/crates/c/items/" + std::to_string(id);
  r->timer = 1e12;
  r->buffer = -1;
  const std::string key = string(Value(id));
  struct_set(c.requests, key, Value(r));
  array_push(c.request_id_strings, key);
}

// One request object of the kind chosen by i, polling the request id; its instance.
Value create_waiting_object(int i, double id) {
  Value inst;
  switch (i % 5) {
    case 0:
      inst = instance_create_depth(0, 0, 0, o_tandry_item_creator_object());
      instance_get<o_tandry_item_creator>(inst)->http_id = id;
      break;
    case 1:
      inst = instance_create_depth(0, 0, 0, o_tandry_item_updater_object());
      instance_get<o_tandry_item_updater>(inst)->update_http_id = id;
      break;
    case 2:
      inst = instance_create_depth(0, 0, 0, o_tandry_item_downloader_object());
      instance_get<o_tandry_item_downloader>(inst)->http_id = id;
      break;
    case 3:
      inst = instance_create_depth(0, 0, 0, o_tandry_item_deleter_object());
      instance_get<o_tandry_item_deleter>(inst)->http_id = id;
      break;
    default:
      inst = instance_create_depth(0, 0, 0, o_tandry_single_stat_sender_object());
      instance_get<o_tandry_single_stat_sender>(inst)->stat_send_http_id = id;
      break;
  }
  return inst;
}

struct PlainRequest {
  double http_code = 0;
  double timer = 1e12;
};
struct PlainObject {
  std::string request_key;
  int status = 13;
};

void BM_StepThousandWaitingRequestObjects(benchmark::State& state) {
  bench::start_game_once("tandry_request_poll");
  o_http_controller* c = http_controller();
  if (!c) {
    state.SkipWithError("no HTTP controller after the start-up");
    return;
  }
  std::unordered_map<std::string, PlainRequest> plain_requests;
  std::vector<PlainObject> plain_objects;
  std::vector<Value> instances;
  for (int i = 0; i < kObjects; ++i) {
    const double id = kFirstId + i;
    register_waiting_request(*c, id);
    instances.push_back(create_waiting_object(i, id));
    const std::string key = string(Value(id));
    plain_requests[key] = PlainRequest{};
    plain_objects.push_back({key});
  }
  double ours = 0, base = 0;
  size_t sink = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    with<o_tandry_http_object>(o_tandry_http_object_object(), [](o_tandry_http_object& o) {
      o.on_step();
      return true;
    });
    const auto t1 = Clock::now();
    for (PlainObject& o : plain_objects) {
      auto it = plain_requests.find(o.request_key);
      if (it == plain_requests.end()) {
        o.status = 8;
      } else if (it->second.http_code > 0) {
        o.status = 7;
      } else if (it->second.timer < 0) {
        o.status = 8;
      }
      sink += static_cast<size_t>(o.status);
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  benchmark::DoNotOptimize(sink);
  // Every object must still be waiting: a finished one would measure another path. The next
  // run (the library runs the function more than once) starts from none of them again.
  int waiting = 0;
  for (const Value& inst : instances) {
    const double s = real(instance_get<o_tandry_http_object>(inst)->status);
    waiting += s == 2 || s == 3 || s == 9 || s == 13;
    instance_destroy(inst);
  }
  for (int i = 0; i < kObjects; ++i) c->http_purge_request(Value(kFirstId + i));
  if (waiting < kObjects) state.SkipWithError("request objects left their waiting state");
  state.counters["waiting"] = waiting;
  report(state, ours, base);
}
BENCHMARK(BM_StepThousandWaitingRequestObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }

// The HTTP controller's step over 1,000 registered requests that wait for their answers (the
// time-out count-down, the slow and expiry tests with the service test of each address), against
// a plain C++ loop doing the same work on a hash map of records and a vector of id texts.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/core/log/tracelet.h"
#include "src/online/http_records.h"
#include "src/online/o_http_controller.h"
#include "src/online/tandry_config.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr int kRequests = 1000;
constexpr double kFrame = 1.0 / 60;

// The library may call a benchmark function several times while it looks for an iteration count.
// The static initialiser runs on the first call only, so later calls get the same controller
// instance and nothing is registered twice.
o_http_controller* controller() {
  static o_http_controller* c = [] {
    tracelet_init();
    tandry_config().domain = "service.example";
    o_http_controller_register();
    const Value inst = instance_create_depth(0, 0, -100000, o_http_controller_object());
    return instance_get<o_http_controller>(inst);
  }();
  return c;
}

void BM_ControllerStep1000(benchmark::State& state) {
  o_http_controller* c = controller();
  // Both containers are replaced on every call, so a repeated run starts again from exactly
  // kRequests records. The same decimal key goes into the struct and the id list, which keeps the
  // two in step.
  c->requests = struct_create();
  c->request_id_strings = array_create(0);
  for (int i = 0; i < kRequests; ++i) {
    auto r = struct_new<HttpRequest>();
    r->request_id = i;
    r->url = "https://api.service.example/api/storage/items/" + std::to_string(i);
    r->timer = 1e12;  // never crosses a mark while measured
    r->buffer = -1;
    const std::string key = std::to_string(i);
    struct_set(c->requests, key, Value(r));
    array_push(c->request_id_strings, key);
  }
  for (auto _ : state) c->on_step();
  // An unchanged count shows that no step dropped an id; otherwise later iterations would have
  // measured a shorter list.
  if (array_length(c->request_id_strings) != kRequests) state.SkipWithError("records lost");
}
BENCHMARK(BM_ControllerStep1000)->Unit(benchmark::kMicrosecond);

struct PlainRecord {
  std::string url;
  // Far above the marks at 15 and 0, yet small enough for the count-down to be real work: doubles
  // near 1e12 lie about 0.0001 apart, so taking off 1/60 still changes the value.
  double timer = 1e12;
  double http_code = 0;
};

void BM_ControllerStep1000_Baseline(benchmark::State& state) {
  std::unordered_map<std::string, PlainRecord> records;
  std::vector<std::string> ids;
  for (int i = 0; i < kRequests; ++i) {
    const std::string key = std::to_string(i);
    // Only url is given; timer and http_code take their defaults, so the record counts as
    // unanswered.
    records[key] = {"https://api.service.example/api/storage/items/" + std::to_string(i)};
    ids.push_back(key);
  }
  const std::string domain = "service.example";
  int notices = 0;
  for (auto _ : state) {
    // The index is signed because the backward walk ends when it reaches -1; an unsigned one would
    // wrap round and never fail the test.
    for (int64_t i = static_cast<int64_t>(ids.size()) - 1; i >= 0; --i) {
      auto it = records.find(ids[i]);
      if (it == records.end()) continue;
      PlainRecord& r = it->second;
      const double before = r.timer, after = before - kFrame;
      if (r.http_code <= 0) {
        // Comparing the values before and after makes each mark fire on a single frame. From 15.01
        // the timer drops to about 14.993 and slow is true; on the next frame before is already
        // under 15, so it is false.
        const bool slow = after < 15 && before >= 15;
        const bool expired = after < 0 && before >= 0;
        if ((slow || expired) && r.url.find(domain) != std::string::npos) ++notices;
      }
      // The timer runs down for answered records too; only the mark tests depend on http_code.
      r.timer = after;
    }
    benchmark::DoNotOptimize(notices);
  }
}
BENCHMARK(BM_ControllerStep1000_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // An empty game folder of its own.
  const auto home = std::filesystem::temp_directory_path() / "skirmada_bench_http_controller";
  // Leftovers of an earlier run that ended early are removed first. The controller is created
  // inside the first benchmark that asks for it, so the folder and the variable are in place by
  // then.
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  ::setenv("SKIRMADA_HOME", home.c_str(), 1);
  // The result is held so that the folder can be deleted before the exit code is passed on.
  const int rc = bench::run_with_ratios(argc, argv, true, "x plain C++ map and id list");
  std::filesystem::remove_all(home);
  return rc;
}

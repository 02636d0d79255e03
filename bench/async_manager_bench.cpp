// The file manager: saving a 1 MB JSON text through the RAM cache (an MD5 over the bytes, a copy
// and the text form), and one step of the manager over 200 cached files.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/array.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/files/async_manager_backend.h"
#include "src/files/async_manager_private.h"
#include "src/files/async_manager_save.h"
#include "src/files/o_async_manager.h"
#include "src/startup/registration_table.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

// A backend whose groups never complete and whose disk takes everything.
class QuietBackend : public AsyncManagerBackend {
 public:
  double frame_seconds() override { return 1.0 / 60; }
  void group_begin(const std::string&) override {}
  void group_save(double, const std::string&, double, double) override {}
  void group_load(double, const std::string&, double, double) override {}
  // Hands out 1, 2, 3 and so on, so no two groups of one backend share an id.
  double group_end() override { return ++id_; }
  bool write(double, const std::string&) override { return true; }
  double read(const std::string&) override { return -1; }
  bool exists(const std::string&) override { return false; }
  bool exists_in_save_area(const std::string&) override { return false; }
  bool remove(const std::string&) override { return false; }

 private:
  double id_ = 0;
};

// Gives each benchmark a newly launched game with one manager. The backend is passed on by
// address, so it must outlive its use: callers declare it first and set the backend back to
// nullptr before it goes out of scope.
o_async_manager& fresh_manager(QuietBackend& backend) {
  skirmada::testing::fresh_launch();
  async_manager_set_backend(&backend);
  // Several benchmarks run in one process, so the room is registered only when the lookup finds
  // none.
  if (room_get_index("rm_bench") == Value(-1)) room_register("rm_bench", 100, 100);
  game_start();
  instance_create_depth(0, 0, 0, o_async_manager_object());
  o_async_manager& m = *async_manager_get();
  // Far above what the timed loop can reach, so the per-minute limit stays out of the measurement.
  m.saves_per_minute_max = 1e9;
  return m;
}

// The filler changes the content but not the length. The text starts at 10 bytes and grows by 52 a
// pass, so the loop ends after 19,231 units at 1,000,022 bytes, and the last brace makes
// 1,000,023.
std::string json_text(char filler) {
  std::string s = "{\"units\":[";
  while (s.size() < 1000000) {
    s += "{\"name\":\"unit";
    s += filler;
    s += "\",\"hp\":120.5,\"tags\":[\"fast\",\"tough\"]},";
  }
  // Turns the comma after the last unit into the closing bracket, which keeps the JSON valid.
  s.back() = ']';
  return s + "}";
}

void BM_SaveMegabyteJsonThroughTheCache(benchmark::State& state) {
  QuietBackend backend;
  fresh_manager(backend);
  const Value texts[] = {json_text('a'), json_text('b')};
  int i = 0;
  for (auto _ : state) {
    // The index runs 0, 1, 0, 1, so each save brings content that differs from the one before it
    // under the same path.
    benchmark::DoNotOptimize(async_manager_save_string(texts[i++ & 1], "Game/run.json"));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1000000);
  engine_reset();
  async_manager_set_backend(nullptr);
}
BENCHMARK(BM_SaveMegabyteJsonThroughTheCache)->Unit(benchmark::kMillisecond);

void BM_SaveUnchangedMegabyteJson(benchmark::State& state) {
  QuietBackend backend;
  fresh_manager(backend);
  const Value text = json_text('a');
  // After the first iteration, the content always equals what was last saved to this path.
  for (auto _ : state) benchmark::DoNotOptimize(async_manager_save_string(text, "Game/run.json"));
  engine_reset();
  async_manager_set_backend(nullptr);
}
BENCHMARK(BM_SaveUnchangedMegabyteJson)->Unit(benchmark::kMillisecond);

// 200 files: half resting in the inactive list, half cooling down in the active list after a
// write, none due to be written.
void BM_StepOver200CachedFiles(benchmark::State& state) {
  QuietBackend backend;
  o_async_manager& m = fresh_manager(backend);
  m.file_cache_maxtime = 1e12;
  for (int i = 0; i < 200; ++i) {
    const std::string name = "Game/file_" + std::to_string(i) + ".json";
    async_manager_save_string("{\"n\":" + std::to_string(i) + "}", name, i % 2 ? 1e12 : 0, false,
                              true);
  }
  // Lets the new files settle into their lists before timing starts; the two counters below show
  // the split that was reached.
  for (int i = 0; i < 10; ++i) game_frame();
  for (auto _ : state) {
    // Runs the manager's step alone, with the manager as the current instance, so the rest of a
    // game frame is not timed.
    with(m.id.value(), [&] { m.on_step(); });
  }
  state.counters["active"] = array_length(m.active_files);
  state.counters["inactive"] = array_length(m.inactive_files);
  engine_reset();
  async_manager_set_backend(nullptr);
}
BENCHMARK(BM_StepOver200CachedFiles)->Unit(benchmark::kMicrosecond);

}  // namespace

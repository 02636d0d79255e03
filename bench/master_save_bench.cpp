// The service client's master save with 10 and with 4,000 signed-in accounts: the master file's
// JSON text, its secured form and its write, and the accounts' tokens written and synced to the
// secret store. Each round changes one token, so that the store is written every time. The
// baseline, timed in the same iterations, writes the store's text of the same accounts once to
// a file of its own with the same sync and rename. "ratio" is ours over the baseline's; the last
// lines put the two account counts side by side. The run has a game folder of its own.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "bench/bench_clock.h"
#include "bench/ratio_reporter.h"
#include "bench/started_game.h"
#include "engine/core/hash.h"
#include "engine/core/struct.h"
#include "engine/platform/credential_store.h"
#include "src/files/async_manager_save.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_users.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds;

std::map<int, double>& per_save() {
  static std::map<int, double> times;  // accounts -> seconds per save
  return times;
}

std::string token_of(int account, int round) {
  return "login" + std::to_string(account) + "-s3cr3t" + std::to_string(round) +
         "-0123456789abcdef0123456789abcdef";
}

// One write of the text as the store writes its file: owner-only temporary file, sync, rename.
void write_synced(const std::string& path, const std::string& text) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  std::rename(temp.c_str(), path.c_str());
}

void master_save(benchmark::State& state, int accounts) {
  bench::start_game_once("master_save");
  tandry_users_clear();
  for (int i = 0; i < accounts; ++i) {
    struct_set(TANDRY_USERS, "user" + std::to_string(i),
               struct_create({{"token", token_of(i, 0)}, {"usertype", "player"}}));
  }
  tandry_save_master(true);
  async_manager_force_save_all();
  const std::string baseline_path =
      (std::filesystem::path(credential_store_path()).parent_path() / "baseline_store").string();
  double ours = 0, base = 0;
  int round = 0;
  for (auto _ : state) {
    ++round;
    struct_set(struct_get(TANDRY_USERS, "user0"), "token", token_of(0, round));
    const auto t0 = Clock::now();
    tandry_save_master(true);
    async_manager_force_save_all();
    const auto t1 = Clock::now();
    std::string text;
    for (int i = 0; i < accounts; ++i) {
      const std::string token = token_of(i, i == 0 ? round : 0);
      text +=
          "tandry_master:token:user" + std::to_string(i) + "\t" +
          base64_encode_bytes(Bytes(reinterpret_cast<const uint8_t*>(token.data()), token.size())) +
          "\n";
    }
    write_synced(baseline_path, text);
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  bench::report(state, ours, base);
  state.counters["accounts"] = accounts;
  per_save()[accounts] = ours / static_cast<double>(state.iterations());
  tandry_users_clear();
}

const bool g_registered = [] {
  for (int accounts : {10, 4000}) {
    benchmark::RegisterBenchmark(("BM_MasterSave_" + std::to_string(accounts)).c_str(),
                                 [accounts](benchmark::State& s) { master_save(s, accounts); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
  }
  return true;
}();

}  // namespace

int main(int argc, char** argv) {
  const int code = bench::run_with_ratios(argc, argv, false, "one synced write of the store");
  const auto& t = per_save();
  if (t.contains(10) && t.contains(4000)) {
    std::printf(
        "master save: %8.3f ms at 10 accounts, %8.3f ms at 4,000 accounts (%.1fx for 400x "
        "the accounts)\n",
        t.at(10) * 1e3, t.at(4000) * 1e3, t.at(4000) / t.at(10));
  }
  return code;
}

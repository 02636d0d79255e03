// Start-up of the headless game, measured from the outside: the time from exec of
// `skirmada --vantor_headless` to the line that says its first frame is drawn (the frame in which
// the start-up object builds every registry), and the peak memory of the whole run (the start-up
// and a second in the user-transition room). Baselines in the same run: exec of
// /bin/true, and this program run again as a plain SDL program that opens the same software
// renderer, draws one frame and says so (the libraries loaded, the renderer opened, no engine).
// Targets: first frame within 60 ms, peak within 50 MiB.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kFirstFrameTargetMs = 60;
constexpr double kPeakTargetMiB = 50;
constexpr const char* kChildVariable = "SKIRMADA_BENCH_SDL_FRAME";
constexpr const char* kFrameLine = "Drew the first frame";

// The plain SDL program: what any program that draws one frame offscreen with SDL pays.
int sdl_frame() {
  SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = back ? SDL_CreateSoftwareRenderer(back) : nullptr;
  if (!r) return 1;
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawColor(r, 200, 100, 50, 255);
  SDL_Rect rect{100, 100, 400, 300};
  SDL_RenderFillRect(r, &rect);
  Uint32 px = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  std::printf("%s\n", kFrameLine);
  std::fflush(stdout);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(back);
  return 0;
}

// Run again as the plain SDL program, this program becomes it before anything else starts.
const bool kChild = [] {
  const char* v = std::getenv(kChildVariable);
  if (v && std::strcmp(v, "1") == 0) std::_Exit(sdl_frame());
  return false;
}();

struct Run {
  double first_frame_ms = -1;  // -1: the line never came
  double exit_ms = 0;
  double peak_mib = 0;
  bool ok = false;
};

using Clock = std::chrono::steady_clock;

Run spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env) {
  Run run;
  std::vector<std::string> env_store;
  for (char** e = environ; *e; ++e) env_store.emplace_back(*e);
  for (const std::string& e : extra_env) env_store.push_back(e);
  std::vector<char*> envp, argv;
  for (std::string& e : env_store) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> arg_store = args;
  for (std::string& a : arg_store) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return run;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  auto t0 = Clock::now();
  int err = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  close(out[1]);
  if (err != 0) {
    close(out[0]);
    return run;
  }
  std::string seen;
  char buf[4096];
  for (;;) {
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<size_t>(n));
    if (run.first_frame_ms < 0 && seen.find(kFrameLine) != std::string::npos) {
      run.first_frame_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
  }
  close(out[0]);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  run.exit_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  run.peak_mib = static_cast<double>(ru.ru_maxrss) / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_HeadlessStartup(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path home = fs::temp_directory_path() / ("skirmada_startup_" + std::to_string(getpid()));
  fs::create_directories(home);
  const std::string game = SKIRMADA_EXE;
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  std::vector<double> game_ms, game_peak, sdl_ms, sdl_peak, true_ms;
  bool ok = true;
  for (auto _ : state) {
    // Interleaved, so that a busy moment of the machine falls on all three alike.
    for (int round = 0; round < 7; ++round) {
      Run t = spawn({"/bin/true"}, {});
      Run s = spawn({self}, {std::string(kChildVariable) + "=1"});
      Run g = spawn({game, "--vantor_headless"}, {"SKIRMADA_HOME=" + home.string()});
      ok = ok && t.ok && s.ok && g.ok && s.first_frame_ms > 0 && g.first_frame_ms > 0;
      true_ms.push_back(t.exit_ms);
      sdl_ms.push_back(s.first_frame_ms);
      sdl_peak.push_back(s.peak_mib);
      game_ms.push_back(g.first_frame_ms);
      game_peak.push_back(g.peak_mib);
    }
    state.SetIterationTime(median(game_ms) / 1e3);
  }
  std::error_code ec;
  fs::remove_all(home, ec);
  if (!ok) {
    state.SkipWithError("a run failed or never said its first frame was drawn");
    return;
  }
  double ff = median(game_ms), peak = *std::max_element(game_peak.begin(), game_peak.end());
  double sdl = median(sdl_ms), sdl_p = *std::max_element(sdl_peak.begin(), sdl_peak.end());
  state.counters["first_frame_ms"] = ff;
  state.counters["first_frame_to_target"] = ff / kFirstFrameTargetMs;
  state.counters["sdl_frame_ms"] = sdl;
  state.counters["first_frame_to_sdl"] = ff / sdl;
  state.counters["true_ms"] = median(true_ms);
  state.counters["peak_MiB"] = peak;
  state.counters["peak_to_target"] = peak / kPeakTargetMiB;
  state.counters["sdl_peak_MiB"] = sdl_p;
  state.counters["peak_to_sdl"] = peak / sdl_p;
}
BENCHMARK(BM_HeadlessStartup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

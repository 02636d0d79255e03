/*
 * Builds memory and collector reports as engine structs, drives the garbage collector and shows
 * messages. Memory figures are read from /proc on each request. The collector settings and the
 * frame of the last run live in three atomics, which the manual and the between-frames collection
 * share; gc_get_stats joins that frame with the counters the collector keeps. Both the memory
 * report and a message that gets no box end up in show_debug_message.
 */
#include "engine/io/debug.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"

namespace engine {

namespace {

std::atomic<bool> g_gc_enabled{true};
std::atomic<double> g_gc_target{100};
// Stays -1 until a collection has been recorded.
std::atomic<int64_t> g_gc_frame{-1};

// Resident bytes from /proc/self/statm (its second figure, in pages); 0 when unreadable.
double resident_bytes() {
  std::ifstream in("/proc/self/statm");
  double size = 0, resident = 0;
  // A failed read of either figure gives 0. With figures "5000 1200" and 4096-byte pages the
  // result is 1200 * 4096 = 4915200.
  if (!(in >> size >> resident)) return 0;
  const long page = sysconf(_SC_PAGESIZE);
  return resident * static_cast<double>(page > 0 ? page : 4096);
}

// A "Name:   123 kB" figure of a /proc file, in bytes; 0 when missing.
double proc_kb_field(const char* path, const char* name) {
  std::ifstream in(path);
  std::string line;
  const size_t len = std::strlen(name);
  while (std::getline(in, line)) {
    // The colon must follow the name directly, so a longer field name with the same beginning does
    // not match. For "VmHWM: 2048 kB" len is 5, parsing starts at index 6 and the result is 2048 *
    // 1024 = 2097152.
    if (line.compare(0, len, name) == 0 && line.size() > len && line[len] == ':') {
      double kb = 0;
      if (std::sscanf(line.c_str() + len + 1, "%lf", &kb) == 1) return kb * 1024;
      return 0;
    }
  }
  return 0;
}

}  // namespace

Value debug_event(StrArg command, bool silent) {
  if (command.view() != "DumpMemory") return Value();
  const double used = resident_bytes();
  double peak = proc_kb_field("/proc/self/status", "VmHWM");
  // Keeps the peak from falling below the current figure, also when VmHWM could not be read and
  // came back as 0.
  if (peak < used) peak = used;
  Value report = struct_create({{"totalUsed", Value(used)},
                                {"free", Value(proc_kb_field("/proc/meminfo", "MemAvailable"))},
                                {"peakUsage", Value(peak)}});
  if (!silent) show_debug_message(report);
  return report;
}

void gc_collect() {
  // Runs whatever g_gc_enabled says, since that switch is tested only in
  // gc_maybe_collect_between_frames.
  gc_collect_all();
  g_gc_frame.store(game_frame_count());
}

void gc_enable(bool enable) { g_gc_enabled.store(enable); }
bool gc_is_enabled() { return g_gc_enabled.load(); }
void gc_target_frame_time(double microseconds) { g_gc_target.store(microseconds); }
double gc_get_target_frame_time() { return g_gc_target.load(); }

void gc_maybe_collect_between_frames() {
  if (!g_gc_enabled.load()) return;
  // The frame is recorded only when the increment reports true; otherwise the earlier value
  // stands.
  if (gc_collect_increment(g_gc_target.load())) g_gc_frame.store(game_frame_count());
}

Value gc_get_stats() {
  const GcRunStats& last = gc_last_run();
  const int64_t runs = gc_run_count();
  // Counted before the result struct and its array are built, so creating them cannot alter the
  // figure.
  const auto alive = static_cast<double>(gc_tracked_count());
  return struct_create(
      {{"objects_alive", Value(alive)},
       {"objects_touched", Value(static_cast<double>(last.examined))},
       {"objects_collected", Value(static_cast<double>(last.collected))},
       {"traversal_time", Value(last.traversal_us)},
       {"collection_time", Value(last.collection_us)},
       {"gc_frame", Value(static_cast<double>(g_gc_frame.load()))},
       {"generation_collected", Value(runs == 0 ? -1 : (last.full ? 1 : 0))},
       {"num_generations", Value(1)},
       {"num_objects_in_generation", array_of({alive})},
       {"objects_collected_total", Value(static_cast<double>(gc_collected_total()))},
       {"collections", Value(static_cast<double>(runs))}});
}

void show_message(const Value& message) {
  // Converted once, so the crash test, the box and the debug output all see the same text.
  std::string text = string(message);
  // The engine's crash test: the process ends before any message box is shown.
  if (text == "force_crash") std::abort();
  // SDL returns 0 once the box was shown; without video, or when the box fails, control falls
  // through to the debug output.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Skirmada", text.c_str(), nullptr) ==
          0) {
    return;
  }
  show_debug_message(Value(text));
}

}  // namespace engine

#include "engine/world/game.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/particles.h"
#include "engine/input/input.h"
#include "engine/io/buffer_async.h"
#include "engine/io/debug.h"
#include "engine/io/http.h"
#include "engine/io/resident.h"
#include "engine/platform/extension.h"
#include "engine/world/async.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"

namespace engine {

namespace {

struct DelayedCall {
  int64_t handle;
  double period;
  bool frames;
  Value callback;
  bool repeat;
  double elapsed = 0;
  bool done = false;
};

struct GameState {
  double speed = 60;  // frames per second
  double delta = 1e6 / 60;
  double fps = 0;
  double fps_real = 0;
  int64_t fps_frames = 0;
  double fps_time = 0;
  int64_t frames = 0;
  int64_t last_frame_start = -1;
  bool started = false;
  bool end_requested = false;
  bool ended = false;
  int busy = 0;  // inside a frame, the start of the game or the unhandled-error handler
  int exit_code = 0;
  Value handler;
  std::vector<DelayedCall> calls;
  int64_t next_handle = 1;
  Platform* platform = nullptr;
};

std::function<void(bool)>& room_change_hook() {
  static auto* h = new std::function<void(bool)>();  // lives as long as the program
  return *h;
}

GameState& state() {
  static GameState* g = new GameState();  // lives as long as the program
  return *g;
}

std::vector<void (*)()>& between_frames_hooks() {
  static auto* h = new std::vector<void (*)()>();  // lives as long as the program
  return *h;
}

// The frame clock: headless, the program's clocks read it (date.h). Written by the main thread
// only; read from any.
constinit std::atomic<bool> g_clock_headless{true};
constinit std::atomic<double> g_clock_us{0};
constinit std::atomic<double> g_clock_start{game_clock_start_default};

// The frames since the game speed last changed, counted from the clock's reading then, so that
// n frames at one speed advance the clock by n * 1e6 / speed without summing rounding errors.
struct ClockRun {
  double base_us = 0;
  int64_t frames = 0;
  double speed = 0;
};
ClockRun g_clock_run;

void advance_frame_clock(double speed) {
  ClockRun& r = g_clock_run;
  if (speed != r.speed) r = ClockRun{g_clock_us.load(std::memory_order_relaxed), 0, speed};
  ++r.frames;
  g_clock_us.store(r.base_us + static_cast<double>(r.frames) * 1e6 / r.speed,
                   std::memory_order_release);
}

double frame_clock_timer() {
  if (!g_clock_headless.load(std::memory_order_acquire)) return std::nan("");
  return g_clock_us.load(std::memory_order_acquire);
}

double frame_clock_unix() {
  if (!g_clock_headless.load(std::memory_order_acquire)) return std::nan("");
  return g_clock_start.load(std::memory_order_acquire) +
         g_clock_us.load(std::memory_order_acquire) / 1e6;
}

// The program's clocks follow the frame clock from each use of the game loop on (setting a
// platform, a reset, starting, a frame): a program that only links the engine and never runs a
// game keeps the machine's clocks, and so does one that handed them back to the machine
// (date_set_frame_clock with nullptr) until it uses the loop again.
void install_frame_clock() { date_set_frame_clock(&frame_clock_timer, &frame_clock_unix); }

// Marks the engine busy (game_end then waits for the end of the frame) for a scope.
struct Busy {
  Busy() { ++state().busy; }
  ~Busy() { --state().busy; }
  Busy(const Busy&) = delete;
};

void finish_game() {
  GameState& g = state();
  g.end_requested = false;
  g.ended = true;
  // The room ends with the game: Room End, then Game End, on every active instance; a room
  // change that either asks for is never carried out.
  detail::perform_all(EventCode{Event::room_end});
  detail::perform_all(EventCode{Event::game_end});
  for (Instance* i : detail::all_instances()) {
    if (i->alive()) detail::remove_with_clean_up(*i);
  }
  detail::collect();
}

// The engine's record of an error nothing caught. A thrown value that is not already such a
// record is named as the engine names it, with the calls that were active where it was thrown.
Value error_record(const Value& thrown, const Value& stacktrace) {
  if (thrown.is_struct_value()) return thrown;
  std::string text = "Unable to find a handler for exception " + string(thrown) + "\n";
  return struct_create({{"message", Value(text)},
                        {"longMessage", Value("ERROR in\n" + text + "\n")},
                        {"script", Value("")},
                        {"line", Value(-1)},
                        {"stacktrace", stacktrace}});
}

// Hands an error to the handler, which ends the game; false when there is no handler.
bool handle_unhandled(const Value& record) {
  GameState& g = state();
  if (!g.handler.is_method()) return false;
  Value handler = g.handler;
  g.exit_code = 1;
  bool code_given = false;
  g.end_requested = false;
  Value result;
  {
    Busy busy;
    result = handler(record);
  }
  if (g.end_requested) code_given = true;
  if (result.is_numeric() && !result.is_ref()) {
    g.exit_code = static_cast<int>(result.number());
  } else if (!code_given) {
    g.exit_code = 1;
  }
  g.end_requested = false;
  g.ended = true;
  return true;
}

// Runs engine work, routing errors that escape it to the unhandled-error handler.
template <class F>
void guarded(F&& f) {
  try {
    f();
  } catch (const EngineThrow& e) {
    if (!handle_unhandled(error_record(e.value(), e.stacktrace()))) throw;
  } catch (const std::exception& e) {
    if (!handle_unhandled(error_record(Value(e.what()), debug_get_callstack()))) throw;
  }
}

void run_delayed_calls() {
  GameState& g = state();
  size_t n = g.calls.size();
  for (size_t k = 0; k < n; ++k) {
    if (g.calls[k].done) continue;
    g.calls[k].elapsed += g.calls[k].frames ? 1.0 : g.delta / 1e6;
    if (g.calls[k].elapsed < g.calls[k].period - 1e-9) continue;
    Value cb = g.calls[k].callback;
    Value self = method_get_self(cb);
    Instance* inst = nullptr;
    if (self.is_ref() && self.ref_type() == RefType::Instance) {
      inst = instance_get(self);
      if (!inst) {
        g.calls[k].done = true;
        continue;
      }
      if (!inst->active()) continue;
    }
    DelayedCall& c = g.calls[k];
    if (c.repeat) {
      c.elapsed = c.period > 0 ? c.elapsed - c.period : 0;
    } else {
      c.done = true;
    }
    // The call makes the method's self current (and the caller's, none here, its other).
    method_call(cb, Args());
  }
  std::erase_if(g.calls, [](const DelayedCall& c) { return c.done; });
}

void run_frame() {
  GameState& g = state();
  Platform& p = game_platform();
  int64_t start = p.now_us();
  if (!p.poll_events()) {
    game_end(0);
    finish_game();
    return;
  }
  input_frame_begin();
  if (p.headless() || g.last_frame_start < 0) {
    g.delta = 1e6 / g.speed;
  } else {
    g.delta = static_cast<double>(start - g.last_frame_start);
  }
  g.last_frame_start = start;
  if (p.headless()) advance_frame_clock(g.speed);
  ++g.frames;
  ++g.fps_frames;
  g.fps_time += g.delta;
  if (g.fps_time >= 1e6 - 0.5) {
    g.fps = std::round(static_cast<double>(g.fps_frames) * 1e6 / g.fps_time);
    g.fps_frames = 0;
    g.fps_time = 0;
  }

  detail::update_previous_and_animation(g.speed);
  detail::buffer_async_dispatch();
  detail::http_dispatch();
  detail::extension_dispatch();
  detail::async_deliver();
  detail::perform_all(EventCode{Event::begin_step});
  run_delayed_calls();
  detail::update_alarms();
  detail::perform_all(EventCode{Event::step});
  detail::update_motion();
  detail::perform_all(EventCode{Event::end_step});
  detail::particles_update_automatic();
  // Without an open device, voices advance with the frame clock.
  audio_update(g.delta / 1e6);

  detail::draw_order_refresh();
  p.draw_begin();
  detail::draw_pass(Event::draw_begin);
  detail::draw_pass(Event::draw);
  detail::draw_pass(Event::draw_end);
  p.gui_begin();
  detail::draw_pass(Event::draw_gui_begin);
  detail::draw_pass(Event::draw_gui);
  detail::draw_pass(Event::draw_gui_end);
  p.present();

  detail::collect();
  if (g.end_requested) {
    finish_game();
  } else {
    bool changing = detail::room_pending() >= 0 && room_change_hook();
    if (changing) room_change_hook()(true);
    detail::room_change_pending();
    if (changing) room_change_hook()(false);
    detail::collect();
  }
  // Between frames: no event runs and destroyed instances are freed. Work that must never run
  // inside an event goes here: the cycle collector's increment first, then the added hooks.
  if (!g.ended) gc_maybe_collect_between_frames();
  for (void (*hook)() : between_frames_hooks()) hook();
  // The first frame runs the whole start-up, most of whose code never runs again: once it is
  // done, the pages it made resident are handed back (once in the process's life).
  static bool startup_released = false;
  if (!startup_released) {
    startup_released = true;
    resident_release_startup_pages();
  }
  input_frame_end();
  int64_t work = p.now_us() - start;
  g.fps_real = 1e6 / static_cast<double>(std::max<int64_t>(work, 1));
}

}  // namespace

int64_t Platform::now_us() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

Platform& null_platform() {
  static Platform* p = new Platform();
  return *p;
}

void game_set_platform(Platform* platform) {
  install_frame_clock();
  state().platform = platform;
  g_clock_headless.store(platform ? platform->headless() : true, std::memory_order_release);
}

void game_set_clock_start(double unix_seconds) {
  if (!std::isfinite(unix_seconds)) {
    runtime_error("game_set_clock_start :: the start is not a finite number");
  }
  install_frame_clock();
  g_clock_start.store(unix_seconds, std::memory_order_release);
}

namespace detail {
void add_between_frames_hook(void (*hook)()) {
  if (hook) between_frames_hooks().push_back(hook);
}
}  // namespace detail

Platform& game_platform() {
  Platform* p = state().platform;
  return p ? *p : null_platform();
}

double game_get_speed(double type) {
  double s = state().speed;
  return type == gamespeed_microseconds ? 1e6 / s : s;
}

void game_set_speed(double value, double type) {
  if (!(value > 0) || !std::isfinite(value)) {
    runtime_error("game_set_speed :: the speed must be above 0, not " + string_real(value));
  }
  state().speed = type == gamespeed_microseconds ? 1e6 / value : value;
}

double room_speed() { return state().speed; }
double delta_time() { return state().delta; }
double fps() { return state().fps; }
double fps_real() { return state().fps_real; }
int64_t game_frame_count() { return state().frames; }

void game_end(double code) {
  GameState& g = state();
  if (g.ended) return;
  g.end_requested = true;
  g.exit_code = static_cast<int>(code);
  // Outside a frame the game ends at once.
  if (g.busy == 0) {
    g.end_requested = false;
    finish_game();
  }
}

bool game_ended() { return state().ended; }
int game_exit_code() { return state().exit_code; }

Value call_later(double period, double units, const Value& callback, bool repeat) {
  if (!callback.is_method()) runtime_error("call_later :: argument 2 is not a method");
  if (units != time_source_units_frames && units != time_source_units_seconds) {
    runtime_error("call_later :: argument 1 is not a time source unit");
  }
  if (!std::isfinite(period)) runtime_error("call_later :: the period is not a finite number");
  GameState& g = state();
  int64_t h = g.next_handle++;
  g.calls.push_back(
      DelayedCall{h, period, units == time_source_units_frames, callback, repeat, 0, false});
  return Value(static_cast<double>(h));
}

void call_cancel(const Value& handle) {
  if (!handle.is_numeric()) return;
  for (DelayedCall& c : state().calls) {
    if (static_cast<double>(c.handle) == handle.number()) c.done = true;
  }
}

Value exception_unhandled_handler(const Value& handler) {
  if (!handler.is_undefined() && !handler.is_method()) {
    runtime_error("exception_unhandled_handler :: argument 0 is not a method");
  }
  Value previous = state().handler;
  state().handler = handler;
  return previous;
}

void game_start() { game_start(Value(0)); }

void game_start(const Value& first_room) {
  install_frame_clock();
  GameState& g = state();
  if (g.started || g.ended) return;
  g.started = true;
  Busy busy;
  const int64_t index = first_room.integer();
  guarded([index] { detail::room_enter_first(index); });
}

bool game_started() { return state().started; }

bool game_frame() {
  install_frame_clock();
  GameState& g = state();
  if (g.ended) return false;
  if (g.end_requested) {
    guarded([] { finish_game(); });
    return false;
  }
  if (!g.started) {
    game_start();
    if (g.ended) return false;
  }
  {
    Busy busy;
    guarded([] { run_frame(); });
  }
  return !g.ended;
}

int game_frames(int n) {
  int ran = 0;
  while (ran < n && !state().ended) {
    bool more = game_frame();
    ++ran;
    if (!more) break;
  }
  return ran;
}

bool game_run_until(const std::function<bool()>& predicate, int max_frames) {
  if (predicate()) return true;
  for (int k = 0; k < max_frames && !state().ended; ++k) {
    game_frame();
    if (predicate()) return true;
  }
  return false;
}

int game_run() {
  GameState& g = state();
  Platform& p = game_platform();
  while (!g.ended) {
    int64_t start = p.now_us();
    if (!game_frame()) break;
    p.wait_until(start + static_cast<int64_t>(std::llround(1e6 / g.speed)));
  }
  return g.exit_code;
}

void game_set_room_change_hook(std::function<void(bool before)> hook) {
  room_change_hook() = std::move(hook);
}

void engine_reset() {
  install_frame_clock();
  detail::buffer_async_reset();
  detail::http_reset();
  if (room_change_hook()) {
    room_change_hook()(true);
    room_change_hook()(false);
  }
  detail::instances_reset();
  detail::rooms_reset();
  detail::async_reset();
  detail::extension_reset();
  detail::input_reset();
  detail::particles_reset();
  GameState& g = state();
  g.calls.clear();
  g = GameState();
  g_clock_headless.store(true, std::memory_order_release);
  g_clock_us.store(0, std::memory_order_release);
  g_clock_run = ClockRun();
  g_clock_start.store(game_clock_start_default, std::memory_order_release);
}

}  // namespace engine

#pragma once
// The game: the frame, the game speed and clocks, delayed calls, the end of the game, the
// unhandled-error handler, the headless runner and the platform hook of the windowed loop.
//
// One frame, in this order:
//  1. the platform polls its events (a window that was closed ends the game), then the input
//     devices' events are applied (input.h);
//  2. xprevious/yprevious take x/y and sprites animate (image_index advances and wraps);
//  3. the asynchronous events posted since the last frame are delivered (async.h);
//  4. Begin Step;
//  5. delayed calls that are due (call_later);
//  6. alarms count down and fire;
//  7. Step;
//  8. motion: friction, gravity, then x += hspeed, y += vspeed;
//  9. End Step, then particle systems with automatic update step (particles.h);
// 10. Draw Begin, Draw, Draw End, then Draw GUI Begin, Draw GUI, Draw GUI End, each pass by
//     depth (larger first), visible instances only. The Draw pass is one pass by depth over the
//     instances, the layers' sprites and the automatically drawn particle systems (at an equal
//     depth: layers, then particles, then instances in creation order), each drawn once; the
//     platform brackets the passes;
// 11. destroyed instances are freed; then the end of the game, if game_end was called, or else
//     the room change, if one was asked for (room.h), after which destroyed instances are freed
//     again;
// 12. between frames: the hooks added with detail::add_between_frames_hook run (no event runs
//     here); after the process's first frame only, the start-up's resident pages are handed
//     back (resident.h); the input devices' one-frame flags (pressed, released, wheel) are
//     cleared.
// Every event pass visits the live, active instances that exist when the pass begins and whose
// object handles the event, in creation order.
//
// Time. Headless (the null platform) nothing sleeps and delta_time is exactly 1e6 / speed
// microseconds, so the same inputs give the same frames. The program's clocks then follow the
// frames too: get_timer and current_time start at 0 and date_current_datetime at the clock
// start (game_set_clock_start), and each frame, as it begins, advances them by exactly its
// delta_time, so that a seed decides a whole run. With a windowed platform delta_time is the
// measured time between the starts of two frames, uncapped, the loop sleeps out the rest of each
// frame, and the clocks are the machine's. fps is the number of frames in the last whole second of
// frame time (0 until a second has passed); fps_real is what the last frame's work would allow per
// second.
//
// Ending. game_end(code) ends the game at the end of the current frame (at once, outside a
// frame); a closed window ends it at the start of the next frame. Either way Room End runs on
// every active instance (persistent ones too), then Game End, then every instance is removed
// with its Clean-Up event; a room change asked for meanwhile is dropped, and no frame runs
// after that.
//
// Errors. An error (EngineThrow, or any std::exception) that escapes an event goes to the
// handler set with exception_unhandled_handler, with a struct of "message", "longMessage",
// "script", "line" and "stacktrace" (the engine error's own struct; a thrown struct as it is;
// any other thrown value wrapped in one). As in the engine, the game cannot go on after that:
// the rest of the frame is abandoned and the game has ended, its exit code the handler's result
// when that is a number, else the code the handler gave game_end, else 1. Without a handler the
// error propagates out of game_frame (the frame is abandoned; the engine's state stays
// consistent, so a caller may go on stepping).

#include <cstdint>
#include <functional>

#include "engine/core/value.h"

namespace engine {

inline constexpr double gamespeed_fps = 0;
inline constexpr double gamespeed_microseconds = 1;
inline constexpr double time_source_units_seconds = 0;
inline constexpr double time_source_units_frames = 1;

// The game speed, in frames per second (gamespeed_fps) or microseconds per frame
// (gamespeed_microseconds). 60 frames per second until set.
double game_get_speed(double type);
void game_set_speed(double value, double type);
// The target frames per second (the engine's room_speed).
double room_speed();
// Microseconds between the start of the last frame and the one before it.
double delta_time();
double fps();
double fps_real();
// Frames run since the game started.
int64_t game_frame_count();

void game_end(double code = 0);
bool game_ended();
int game_exit_code();

// Calls `callback` (a method; it runs with its own self) after `period` frames or seconds, and
// again every period when repeat is true. Returns a handle for call_cancel. Delayed calls are
// checked once a frame, after Begin Step; a period that has not yet passed at one check is
// looked at again at the next, so a call of 1 frame made in a frame runs in the next frame. A
// call whose method is bound to an instance is dropped once that instance is gone, and waits
// while it is deactivated.
Value call_later(double period, double units, const Value& callback, bool repeat = false);
void call_cancel(const Value& handle);

// Sets the handler of errors that no code catches (undefined removes it); returns the previous
// handler, or undefined.
Value exception_unhandled_handler(const Value& handler);

// What a windowed frame needs from the display layer. The default methods make the null
// platform that headless runs use: no events, no drawing, no sleeping.
class Platform {
 public:
  virtual ~Platform() = default;
  // Headless: delta_time is fixed rather than measured.
  virtual bool headless() const { return true; }
  // Microseconds on a monotonic clock.
  virtual int64_t now_us();
  // Handles the window's and devices' events; false when the user closed the game.
  virtual bool poll_events() { return true; }
  // Before the world draw events of a frame, and before its GUI draw events.
  virtual void draw_begin() {}
  virtual void gui_begin() {}
  // After the frame's last draw event.
  virtual void present() {}
  // Sleeps until the given time of now_us().
  virtual void wait_until(int64_t /*time_us*/) {}
};
Platform& null_platform();
// nullptr restores the null platform. The platform must outlive its use.
void game_set_platform(Platform* platform);
Platform& game_platform();

// The Unix time (seconds) at which the headless clocks start: 2025-01-01 00:00:00 UTC until set.
inline constexpr double game_clock_start_default = 1735689600;
void game_set_clock_start(double unix_seconds);

// Called around a room change at the end of a frame: with true before Room End runs, with false
// once the new room has started (engine_reset calls it too, as it forgets the room). Layers,
// which belong to their room, go through it.
void game_set_room_change_hook(std::function<void(bool before)> hook);

// Enters the first room (room 0): its placed instances are created, then Room Start runs. The
// first frame does this on its own when it has not been done.
void game_start();
// The same, entering the given room instead of room 0 (tests that bring rooms of their own).
void game_start(const Value& first_room);
bool game_started();
// Runs one frame; false once the game has ended.
bool game_frame();
// Runs up to n frames; returns how many ran.
int game_frames(int n);
// Runs frames until the predicate holds after a frame (true) or max_frames have run, or the
// game ends (false). The predicate is checked before the first frame too.
bool game_run_until(const std::function<bool()>& predicate, int max_frames);
// The main loop: frames at the game speed until the game ends; returns the exit code.
int game_run();

// Puts the engine back to its state at program start, for tests: every instance goes without
// events, every room is forgotten, the asynchronous queue, delayed calls, error handler and
// clocks are reset (the headless clocks to 0 and the default start), ids count from 100001
// again, registration is open again and the null platform is back; input device states and
// every particle system and type are forgotten. Registered objects, the sprite, draw and layer
// hooks, the particle draw hook, the between-frames hooks and the input coordinate mappings
// stay.
void engine_reset();

namespace detail {
// Adds work that runs between frames, at the end of every frame once destroyed instances are
// freed and a room change is done, and never inside an event (the cycle collector's place).
void add_between_frames_hook(void (*hook)());
}  // namespace detail

}  // namespace engine

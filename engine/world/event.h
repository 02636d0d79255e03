#pragma once
// The event table: every event an object can handle, its engine code (type and number, as
// event_perform, event_type and event_number use them) and its handler. The dispatch of the
// frame, event_perform_object and the registration's list of the events an object overrides are
// all made from this one table.

#include <cstdint>

namespace engine {

// Event types and numbers.
inline constexpr double ev_create = 0;
inline constexpr double ev_destroy = 1;
inline constexpr double ev_alarm = 2;
inline constexpr double ev_step = 3;
inline constexpr double ev_other = 7;
inline constexpr double ev_draw = 8;
inline constexpr double ev_cleanup = 12;
inline constexpr double ev_step_normal = 0;
inline constexpr double ev_step_begin = 1;
inline constexpr double ev_step_end = 2;
inline constexpr double ev_draw_normal = 0;
inline constexpr double ev_gui = 64;
inline constexpr double ev_draw_begin = 72;
inline constexpr double ev_draw_end = 73;
inline constexpr double ev_gui_begin = 74;
inline constexpr double ev_gui_end = 75;
inline constexpr double ev_game_end = 3;
inline constexpr double ev_room_start = 4;
inline constexpr double ev_room_end = 5;
inline constexpr double ev_user0 = 10;  // ev_user0 + n for user event n, 0 to 15
inline constexpr double ev_async_web = 62;
inline constexpr double ev_async_dialog = 63;
inline constexpr double ev_async_web_steam = 69;
inline constexpr double ev_async_social = 70;
inline constexpr double ev_async_save_load = 72;
inline constexpr double ev_async_system_event = 75;

inline constexpr int alarm_count = 12;
inline constexpr int user_event_count = 16;

// X(id, type, first number, last number, handler, arguments): an event whose numbers run from
// first to last passes `arg`, the number less the first, to its handler (the alarm or user
// event index).
#define ENGINE_EVENT_TABLE(X)                           \
  X(create, 0, 0, 0, on_create, ())                     \
  X(destroy, 1, 0, 0, on_destroy, ())                   \
  X(alarm, 2, 0, 11, on_alarm, (arg))                   \
  X(step, 3, 0, 0, on_step, ())                         \
  X(begin_step, 3, 1, 1, on_begin_step, ())             \
  X(end_step, 3, 2, 2, on_end_step, ())                 \
  X(game_end, 7, 3, 3, on_game_end, ())                 \
  X(room_start, 7, 4, 4, on_room_start, ())             \
  X(room_end, 7, 5, 5, on_room_end, ())                 \
  X(user, 7, 10, 25, on_user_event, (arg))              \
  X(async_http, 7, 62, 62, on_async_http, ())           \
  X(async_dialog, 7, 63, 63, on_async_dialog, ())       \
  X(async_steam, 7, 69, 69, on_async_steam, ())         \
  X(async_social, 7, 70, 70, on_async_social, ())       \
  X(async_save_load, 7, 72, 72, on_async_save_load, ()) \
  X(async_system, 7, 75, 75, on_async_system, ())       \
  X(draw, 8, 0, 0, on_draw, ())                         \
  X(draw_gui, 8, 64, 64, on_draw_gui, ())               \
  X(draw_begin, 8, 72, 72, on_draw_begin, ())           \
  X(draw_end, 8, 73, 73, on_draw_end, ())               \
  X(draw_gui_begin, 8, 74, 74, on_draw_gui_begin, ())   \
  X(draw_gui_end, 8, 75, 75, on_draw_gui_end, ())       \
  X(clean_up, 12, 0, 0, on_clean_up, ())

enum class Event : uint8_t {
#define ENGINE_EVENT_ID_(id, type, first, last, handler, args) id,
  ENGINE_EVENT_TABLE(ENGINE_EVENT_ID_)
#undef ENGINE_EVENT_ID_
      none,
};
inline constexpr int event_count = static_cast<int>(Event::none);

// One event with its argument (the alarm or user event index, else 0).
struct EventCode {
  Event event = Event::none;
  int arg = 0;
};

// The event of an engine code; Event::none for a code that names no event.
constexpr EventCode event_of(int type, int number) noexcept {
#define ENGINE_EVENT_OF_(id, t, first, last, handler, args) \
  if (type == (t) && number >= (first) && number <= (last)) return {Event::id, number - (first)};
  ENGINE_EVENT_TABLE(ENGINE_EVENT_OF_)
#undef ENGINE_EVENT_OF_
  return {};
}

// The engine code of an event.
constexpr int event_type_of(Event e) noexcept {
  switch (e) {
#define ENGINE_EVENT_TYPE_(id, t, first, last, handler, args) \
  case Event::id:                                             \
    return t;
    ENGINE_EVENT_TABLE(ENGINE_EVENT_TYPE_)
#undef ENGINE_EVENT_TYPE_
    default:
      return -1;
  }
}
constexpr int event_number_of(EventCode c) noexcept {
  switch (c.event) {
#define ENGINE_EVENT_NUMBER_(id, t, first, last, handler, args) \
  case Event::id:                                               \
    return (first) + c.arg;
    ENGINE_EVENT_TABLE(ENGINE_EVENT_NUMBER_)
#undef ENGINE_EVENT_NUMBER_
    default:
      return -1;
  }
}

// Sets of events, one bit each.
constexpr uint32_t event_bit(Event e) noexcept {
  return e == Event::none ? 0u : 1u << static_cast<unsigned>(e);
}
static_assert(event_count <= 32, "an event set is 32 bits");
inline constexpr uint32_t draw_events =
    event_bit(Event::draw_begin) | event_bit(Event::draw) | event_bit(Event::draw_end) |
    event_bit(Event::draw_gui_begin) | event_bit(Event::draw_gui) | event_bit(Event::draw_gui_end);

}  // namespace engine

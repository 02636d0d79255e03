// Touch-input listening: the touch window's procedure is replaced by one that tells touch and
// pen pointers from mouse and touchpad ones and posts, as social events, when the game should
// hide or show its mouse sprite and where a finger was lifted; and one injected synthetic tap.

#include <cmath>
#include <limits>

#include "deskhook/deskhook.h"
#include "deskhook/runner.h"

namespace deskhook {

namespace {

// The touch window's procedure before it was replaced; null until the listener is installed.
system::WindowProcedure g_previous_procedure = nullptr;
// On after "show" was posted, off after "hide" (and at load).
bool g_mouse_mode = false;

void post_event(const char* event_type) {
  const YYRunnerInterface* r = runner();
  if (!can_post_events(r)) return;
  const int map = r->CreateDsMap();
  r->DsMapAddString(map, "event_type", event_type);
  r->CreateAsyncEventWithDSMap(map, social_async_event);
}

void post_release(double x, double y) {
  const YYRunnerInterface* r = runner();
  if (!can_post_events(r)) return;
  const int map = r->CreateDsMap();
  r->DsMapAddString(map, "event_type", "windows_touch_release_coordinate");
  r->DsMapAddDouble(map, "x", x);
  r->DsMapAddDouble(map, "y", y);
  r->CreateAsyncEventWithDSMap(map, social_async_event);
}

// A real truncated toward zero to a 32-bit integer, held within the range where the contact
// rectangle around it still fits (NaN gives 0).
int32_t screen_pixel(double v) {
  constexpr double low = std::numeric_limits<int32_t>::min() + 5.0;
  constexpr double high = std::numeric_limits<int32_t>::max() - 5.0;
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::trunc(std::fmin(std::fmax(v, low), high)));
}

}  // namespace

void deskhook_start_listening_for_touch_input(RValue& result, CInstance*, CInstance*, int,
                                              RValue* args) {
  set_real(result, 0);
  // The procedure posts nothing without the map members, and a handle that cannot be read is
  // no window: neither stops the listener's own steps.
  const YYRunnerInterface* r = runner();
  const system::Window window = r && r->YYGetPtr ? r->YYGetPtr(args, 0) : nullptr;
  console("Starting touch input listener. \n");
  if (!system::is_window(window)) {
    console("Cannot listen for touch input: invalid window handle.\n");
    return;
  }
  if (!g_previous_procedure) {
    system::WindowProcedure previous =
        system::replace_window_procedure(window, touch_input_window_procedure);
    if (!previous) {
      console("Failed to install touch window procedure hook.\n");
      return;
    }
    g_previous_procedure = previous;
    console("Touch input listener installed.\n");
  }
  set_real(result, 1);
}

int64_t touch_input_window_procedure(system::Window window, uint32_t message, uint64_t wparam,
                                     int64_t lparam) {
  const uint32_t pointer_id = static_cast<uint32_t>(wparam & 0xFFFF);
  uint32_t type = 0;
  if (system::pointer_type(pointer_id, &type)) {
    if (type == system::PT_TOUCH || type == system::PT_PEN) {
      if (g_mouse_mode) {
        console("Touch input detected. Hiding mouse sprite.\n");
        g_mouse_mode = false;
        post_event("windows_should_hide_mouse_sprite");
      }
      if (type == system::PT_TOUCH && message == system::WM_POINTERUP) {
        const auto x = static_cast<int16_t>(static_cast<uint16_t>(lparam & 0xFFFF));
        const auto y = static_cast<int16_t>(static_cast<uint16_t>((lparam >> 16) & 0xFFFF));
        post_release(x, y);
      }
    } else if (type == system::PT_MOUSE || type == system::PT_TOUCHPAD) {
      if (!g_mouse_mode) {
        console("Non-touch input detected. Showing mouse sprite.\n");
        g_mouse_mode = true;
        post_event("windows_should_show_mouse_sprite");
      }
    }
  }
  if (g_previous_procedure) {
    return system::call_window_procedure(g_previous_procedure, window, message, wparam, lparam);
  }
  return system::default_window_procedure(window, message, wparam, lparam);
}

void SimulateTouch(RValue&, CInstance*, CInstance*, int, RValue* args) {
  const YYRunnerInterface* r = runner();
  if (!r || !r->YYGetReal) return;
  const int32_t x = screen_pixel(r->YYGetReal(args, 0));
  const int32_t y = screen_pixel(r->YYGetReal(args, 1));
  if (!system::initialize_touch_injection(1, system::TOUCH_FEEDBACK_DEFAULT)) return;
  system::PointerTouchInfo contact;
  contact.pointer_type = system::PT_TOUCH;
  contact.pointer_id = 0;
  contact.pixel_location = {x, y};
  contact.touch_flags = 0;
  contact.touch_mask =
      system::TOUCH_MASK_CONTACTAREA | system::TOUCH_MASK_ORIENTATION | system::TOUCH_MASK_PRESSURE;
  contact.contact = {x - 5, y - 5, x + 5, y + 5};
  contact.orientation = 90;
  contact.pressure = 32000;
  contact.pointer_flags =
      system::POINTER_FLAG_DOWN | system::POINTER_FLAG_INRANGE | system::POINTER_FLAG_INCONTACT;
  system::inject_touch_input(1, &contact);
  contact.pointer_flags = system::POINTER_FLAG_UP;
  system::inject_touch_input(1, &contact);
}

}  // namespace deskhook

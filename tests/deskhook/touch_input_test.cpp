// Touch-input listening: installing the window procedure, the events it posts for each kind of
// pointer, and the injected tap.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "deskhook/deskhook.h"
#include "tests/deskhook/deskhook_fixture.h"

using namespace engine;
using namespace deskhook;
using namespace deskhook::testing;

namespace {

using Lines = std::vector<std::string>;
using system::Window;

const char* const starting = "Starting touch input listener. \n";
const char* const invalid = "Cannot listen for touch input: invalid window handle.\n";
const char* const installed = "Touch input listener installed.\n";
const char* const hiding = "Touch input detected. Hiding mouse sprite.\n";
const char* const showing = "Non-touch input detected. Showing mouse sprite.\n";
const std::string hide = "event_type=windows_should_hide_mouse_sprite";
const std::string show = "event_type=windows_should_show_mouse_sprite";
std::string release(int x, int y) {
  return "event_type=windows_touch_release_coordinate x=real:" + std::to_string(x) +
         " y=real:" + std::to_string(y);
}

// The game window's own procedure: keeps what reaches it and answers from the message.
struct Received {
  uint32_t message;
  uint64_t wparam;
  int64_t lparam;
  bool operator==(const Received&) const = default;
};
std::vector<Received> g_received;
int64_t own_procedure(Window, uint32_t message, uint64_t wparam, int64_t lparam) {
  g_received.push_back({message, wparam, lparam});
  return 0x1000 + message;
}
int64_t other_procedure(Window, uint32_t, uint64_t, int64_t) { return -1; }

// The second message parameter of a pointer message at (x, y), with noise above its low 32 bits.
int64_t at(int x, int y) {
  const uint64_t words =
      (static_cast<uint64_t>(static_cast<uint16_t>(y)) << 16) | static_cast<uint16_t>(x);
  return static_cast<int64_t>(words | 0xABCD000000000000ULL);
}

// Pointer ids of the stand-in's live pointers.
constexpr uint64_t mouse = 1, touchpad = 2, touch = 3, pen = 4, other_kind = 5, gone = 9;

class TouchInput : public DeskhookTest {
 protected:
  void SetUp() override {
    DeskhookTest::SetUp();
    g_received.clear();
    stand_in::set_pointer_type(mouse, system::PT_MOUSE);
    stand_in::set_pointer_type(touchpad, system::PT_TOUCHPAD);
    stand_in::set_pointer_type(touch, system::PT_TOUCH);
    stand_in::set_pointer_type(pen, system::PT_PEN);
    stand_in::set_pointer_type(other_kind, system::PT_POINTER);
    extension();
    take_console();
  }
};

// From the module's load on: the listener's calls, then every kind of message through the
// installed procedure, in one order (the procedure is installed once per process and the mouse
// mode carries from message to message).
TEST_F(TouchInput, TheListenerInstallsOnceAndEachPointerPostsItsEvents) {
  int game_window = 0, second_window = 0, foreign_window = 0, unknown = 0;
  // Before it is installed, the procedure passes messages to the default one.
  EXPECT_EQ(touch_input_window_procedure(&game_window, system::WM_POINTERUPDATE, gone, 0), 0);

  EXPECT_EQ(deskhook_start_listening_for_touch_input(Value::pointer(nullptr)), 0);
  EXPECT_EQ(deskhook_start_listening_for_touch_input(Value::pointer(&unknown)), 0);
  EXPECT_EQ(take_console(), (Lines{starting, invalid, starting, invalid}));
  // A window whose procedure cannot be replaced: 0, and a later call may try again.
  stand_in::register_window(&foreign_window, nullptr);
  EXPECT_EQ(deskhook_start_listening_for_touch_input(Value::pointer(&foreign_window)), 0);
  EXPECT_EQ(take_console(), (Lines{starting, "Failed to install touch window procedure hook.\n"}));

  stand_in::register_window(&game_window, own_procedure);
  stand_in::register_window(&second_window, other_procedure);
  EXPECT_EQ(deskhook_start_listening_for_touch_input(Value::pointer(&game_window)), 1);
  EXPECT_EQ(take_console(), (Lines{starting, installed}));
  EXPECT_EQ(stand_in::window_procedure(&game_window), &touch_input_window_procedure);
  // Another window later is only tested: nothing more is installed.
  EXPECT_EQ(deskhook_start_listening_for_touch_input(Value::pointer(&second_window)), 1);
  EXPECT_EQ(deskhook_start_listening_for_touch_input(Value::pointer(&game_window)), 1);
  EXPECT_EQ(take_console(), (Lines{starting, starting}));
  EXPECT_EQ(stand_in::window_procedure(&second_window), &other_procedure);
  EXPECT_EQ(deskhook_start_listening_for_touch_input(Value::pointer(&unknown)), 0);
  EXPECT_EQ(take_console(), (Lines{starting, invalid}));
  EXPECT_TRUE(next_events().empty());

  struct Step {
    const char* what;
    uint32_t message;
    uint64_t wparam;
    int64_t lparam;
    Lines console;
    Lines events;
  };
  const uint32_t down = system::WM_POINTERDOWN, up = system::WM_POINTERUP,
                 update = system::WM_POINTERUPDATE, paint = 0x000F;
  const std::vector<Step> steps = {
      {"a touch before any mouse: its release only",
       up,
       touch,
       at(100, 200),
       {},
       {release(100, 200)}},
      {"a touch press posts nothing", down, touch, at(100, 200), {}, {}},
      {"the first mouse pointer", update, mouse, at(5, 5), {showing}, {show}},
      {"a touchpad in mouse mode", update, touchpad, at(5, 5), {}, {}},
      {"a mouse release", up, mouse, at(5, 5), {}, {}},
      {"a touch release in mouse mode, left of and above the primary monitor",
       up,
       touch,
       at(-1920, -40),
       {hiding},
       {hide, release(-1920, -40)}},
      {"a touchpad pointer", update, touchpad, at(0, 0), {showing}, {show}},
      {"a pen release: touch mode, no coordinates", up, pen, at(300, 400), {hiding}, {hide}},
      {"a pen again", up, pen, at(300, 400), {}, {}},
      {"a pointer of another kind", up, other_kind, at(1, 1), {}, {}},
      {"an id with no pointer", up, gone, at(1, 1), {}, {}},
      {"the id is the parameter's low 16 bits",
       update,
       0xABCD0000ULL | mouse,
       at(0, 0),
       {showing},
       {show}},
      {"any message is looked at", paint, touch, at(7, 8), {hiding}, {hide}},
      {"a touch release at the words' ends",
       up,
       touch,
       at(32767, -32768),
       {},
       {release(32767, -32768)}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    g_received.clear();
    EXPECT_EQ(stand_in::send_message(&game_window, s.message, s.wparam, s.lparam),
              0x1000 + s.message);
    EXPECT_EQ(g_received, (std::vector<Received>{{s.message, s.wparam, s.lparam}}));
    EXPECT_EQ(take_console(), s.console);
    EXPECT_EQ(next_events(), s.events);
  }
}

TEST_F(TouchInput, ASimulatedTouchInjectsAPressAndARelease) {
  // This system cannot inject touch: nothing happens.
  EXPECT_TRUE(call("SimulateTouch", {Value(100), Value(200)}).is_undefined());
  EXPECT_EQ(stand_in::touch_injection().initialisations, 0);

  struct Case {
    double x, y;
    int32_t px, py;
  };
  for (const Case& c :
       {Case{100, 200, 100, 200}, Case{100.9, 200.2, 100, 200}, Case{-3.7, -0.5, -3, 0}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    stand_in::reset();
    stand_in::record_touch_injection(true);
    EXPECT_TRUE(call("SimulateTouch", {Value(c.x), Value(c.y)}).is_undefined());
    const stand_in::TouchInjection t = stand_in::touch_injection();
    EXPECT_EQ(t.initialisations, 1);
    EXPECT_EQ(t.max_count, 1u);
    EXPECT_EQ(t.feedback, system::TOUCH_FEEDBACK_DEFAULT);
    system::PointerTouchInfo contact;
    contact.pointer_type = system::PT_TOUCH;
    contact.pixel_location = {c.px, c.py};
    contact.touch_mask = 7;
    contact.contact = {c.px - 5, c.py - 5, c.px + 5, c.py + 5};
    contact.orientation = 90;
    contact.pressure = 32000;
    system::PointerTouchInfo press = contact, lift = contact;
    press.pointer_flags = 0x10006;
    lift.pointer_flags = 0x40000;
    EXPECT_EQ(t.injections, (std::vector<std::vector<system::PointerTouchInfo>>{{press}, {lift}}));
  }
  EXPECT_TRUE(take_console().empty());
  EXPECT_TRUE(next_events().empty());
}

// A record without the map members: the pointers still switch the mode, and nothing is posted.
TEST_F(TouchInput, WithoutTheMapMembersAMessagePostsNothing) {
  YYExtensionInitialise(&detail::extension_runner_interface(), 20 * sizeof(void*));
  take_console();
  int window = 0;
  touch_input_window_procedure(&window, system::WM_POINTERUP, mouse, at(1, 2));
  touch_input_window_procedure(&window, system::WM_POINTERUP, touch, at(1, 2));
  EXPECT_EQ(take_console(), (Lines{showing, hiding}));
  EXPECT_TRUE(next_events().empty());
}

}  // namespace

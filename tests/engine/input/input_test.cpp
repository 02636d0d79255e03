/*
 * Feeds injected and SDL events to the input layer and checks what the keyboard, mouse, touch and
 * gamepad queries answer. Events are held until input_frame_begin applies them; the pressed and
 * released flags they cause last until input_frame_end or the next begin. Cases that depend on
 * game events run whole frames with game_frame and read what the probe instance recorded, while
 * others call input_frame_begin themselves and query straight after it. The fixture resets the
 * engine, the coordinate mappings and the double-click setting, so a case starts with nothing held
 * and no pad connected.
 */
#include "engine/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/struct.h"
#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"

using namespace engine;

namespace {

// Samples a query in every step, and records the System events it receives.
class o_it_probe : public Instance {
 public:
  // Left empty, it records nothing, which lets a case run preparatory frames before it starts
  // counting.
  std::function<std::string()> sample;
  std::vector<std::string> steps;
  std::vector<std::string> system_events;
  void on_step() override {
    if (sample) steps.push_back(sample());
  }
  void on_async_system() override {
    // Joined as type@slot, for example "gamepad lost@0".
    system_events.push_back(string(async_load()["event_type"]) + "@" +
                            string(async_load()["pad_index"]));
  }
};

// The static registers the object on the first call alone. Later cases reuse the same Value, so
// the registration has to outlast engine_reset.
Value probe_obj() {
  static const Value v = object_register<o_it_probe>("o_it_probe");
  return v;
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    // With empty mappings, room and GUI coordinates equal window coordinates, so a click at x = 50
    // reads as mouse_x() = 50.
    input_set_room_mapping({});
    input_set_gui_mapping({});
    device_mouse_dbclick_enable(true);
    probe_obj();
    room_register("rm_input", 640, 480);
    game_start();
    // The engine owns the instance. This pointer holds until TearDown resets the engine, so a case
    // must not use it after a reset of its own.
    probe = instance_get<o_it_probe>(instance_create_depth(0, 0, 0, probe_obj()));
  }
  void TearDown() override {
    input_set_room_mapping({});
    input_set_gui_mapping({});
    engine_reset();
  }
  o_it_probe* probe = nullptr;
};

// Packs the three answers into one short string: held and just pressed reads "CP-", just released
// "--R".
std::string flags(bool check, bool pressed, bool released) {
  return std::string(check ? "C" : "-") + (pressed ? "P" : "-") + (released ? "R" : "-");
}

// --- One frame of pressed and released, for every device -------------------------------------

struct DeviceCase {
  const char* name;
  // down and up inject one event each; sample is run by the probe inside the step, where game code
  // would ask.
  std::function<void()> down, up;
  std::function<std::string()> sample;
};

TEST_F(InputTest, PressedAndReleasedHoldForExactlyOneFrame) {
  const std::vector<DeviceCase> cases = {
      {"key", [] { input_inject_key_down(65); }, [] { input_inject_key_up(65); },
       [] {
         return flags(keyboard_check(65), keyboard_check_pressed(65), keyboard_check_released(65));
       }},
      {"mouse", [] { input_inject_mouse_button_down(0, mb_left); },
       [] { input_inject_mouse_button_up(0, mb_left); },
       [] {
         return flags(mouse_check_button(mb_left), mouse_check_button_pressed(mb_left),
                      mouse_check_button_released(mb_left));
       }},
      {"touch device", [] { input_inject_mouse_button_down(3, mb_left); },
       [] { input_inject_mouse_button_up(3, mb_left); },
       [] {
         return flags(device_mouse_check_button(3, mb_left),
                      device_mouse_check_button_pressed(3, mb_left),
                      device_mouse_check_button_released(3, mb_left));
       }},
      {"gamepad", [] { input_inject_gamepad_button(0, gp_face1, true); },
       [] { input_inject_gamepad_button(0, gp_face1, false); },
       [] {
         return flags(gamepad_button_check(0, gp_face1), gamepad_button_check_pressed(0, gp_face1),
                      gamepad_button_check_released(0, gp_face1));
       }},
      {"trigger", [] { input_inject_gamepad_axis(0, gp_shoulderlb, 0.8); },
       [] { input_inject_gamepad_axis(0, gp_shoulderlb, 0.1); },
       [] {
         // A trigger is an axis that is also read as a button: 0.8 and 0.1 lie on either side of
         // the default threshold of 0.5.
         return flags(gamepad_button_check(0, gp_shoulderlb),
                      gamepad_button_check_pressed(0, gp_shoulderlb),
                      gamepad_button_check_released(0, gp_shoulderlb));
       }},
  };
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(c.name);
    probe->steps.clear();
    input_inject_gamepad_connect("Test Pad", 5);
    // This frame applies the connection while sample is still empty, so the pad is ready before
    // the first recorded step.
    game_frame();
    probe->sample = c.sample;
    c.down();
    game_frames(3);
    c.up();
    game_frames(2);
    c.down();
    c.up();  // down and up before one frame
    game_frames(2);
    // 3 + 2 + 2 frames give seven samples. The press shows once and then stays held, and the
    // release shows once. The tap that falls between two frames is not lost: it reads "-PR",
    // pressed and released together though no longer held.
    EXPECT_EQ(probe->steps,
              (std::vector<std::string>{"CP-", "C--", "C--", "--R", "---", "-PR", "---"}));
    probe->sample = nullptr;
  }
}

TEST_F(InputTest, InjectedEventsWaitForTheNextFrame) {
  input_inject_key_down(vk_space);
  EXPECT_FALSE(keyboard_check(vk_space));
  input_frame_begin();
  EXPECT_TRUE(keyboard_check_pressed(vk_space));
  // Ending the frame clears the pressed flag but leaves the key held.
  input_frame_end();
  EXPECT_FALSE(keyboard_check_pressed(vk_space));
  EXPECT_TRUE(keyboard_check(vk_space));
}

// --- Keys -----------------------------------------------------------------------------------

TEST_F(InputTest, KeyboardStringTakesTypingAndBackspace) {
  struct Step {
    std::function<void()> act;
    const char* string;
    const char* lastchar;
  };
  const std::vector<Step> steps = {
      {[] { input_inject_text("ab"); }, "ab", "b"},
      {[] { input_inject_key_down(vk_backspace); }, "a", "b"},
      {[] {
         // Holding Backspace repeats: each repeat removes one more character.
         SDL_Event e{};
         // Auto-repeat arrives as another key-down with repeat set and no key-up between. It edits
         // the string even though it is no new press.
         e.type = SDL_KEYDOWN;
         e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
         e.key.keysym.sym = SDLK_BACKSPACE;
         e.key.repeat = 1;
         input_handle_sdl_event(e);
       },
       "", "b"},
      {[] {
         // The key is let go first, so the next key-down is a fresh press.
         input_inject_key_up(vk_backspace);
         input_inject_key_down(vk_backspace);  // nothing left to remove
       },
       "", "b"},
      {[] { input_inject_text("na\xC3\xAFve \xE2\x82\xAC"); }, "na\xC3\xAFve \xE2\x82\xAC",
       "\xE2\x82\xAC"},
      {[] {
         // The last character is the three bytes E2 82 AC. One Backspace removes them together,
         // while keyboard_lastchar goes on answering the last typed character.
         input_inject_key_up(vk_backspace);
         input_inject_key_down(vk_backspace);  // a multi-byte character goes whole
       },
       "na\xC3\xAFve ", "\xE2\x82\xAC"},
      {[] {
         // Tab, line breaks and 0x7F are control characters, and 0xFF cannot occur in UTF-8; "x"
         // alone is added.
         input_inject_text(
             "\t\r\n\x7F"
             "x\xFF");
       },
       "na\xC3\xAFve x", "x"},
      {[] { keyboard_string_set(" "); }, " ", "x"},
      {[] { input_inject_text("hi"); }, " hi", "i"},
  };
  // The rows build on one another: each starts from the string the previous row left, so their
  // order cannot be changed.
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    steps[i].act();
    input_frame_begin();
    EXPECT_EQ(keyboard_string(), steps[i].string);
    EXPECT_EQ(keyboard_lastchar(), steps[i].lastchar);
  }
}

TEST_F(InputTest, KeyboardStringKeepsItsLast1024Characters) {
  keyboard_string_set("");
  std::string typed;
  for (int i = 0; i < 1100; ++i) typed += static_cast<char>('a' + i % 26);
  input_inject_text(typed);
  input_inject_text("\xC3\xA9");
  input_frame_begin();
  std::string s = keyboard_string();
  // 1101 characters are typed and 1024 kept. The limit counts characters, not bytes: 1023 one-byte
  // letters and one two-byte character make 1025 bytes.
  EXPECT_EQ(s.size(), 1023u + 2u);
  // The first 1100 - 1023 = 77 letters have been dropped from the front.
  EXPECT_EQ(s.substr(0, 1023), typed.substr(1100 - 1023));
  EXPECT_EQ(s.substr(1023), "\xC3\xA9");
}

TEST_F(InputTest, ShiftControlAndAltAreDownWhileEitherSideIs) {
  input_inject_key_down(vk_lshift);
  input_frame_begin();
  EXPECT_TRUE(keyboard_check_pressed(vk_shift));
  EXPECT_TRUE(keyboard_check(vk_lshift));
  EXPECT_FALSE(keyboard_check(vk_rshift));
  // The side key went down, yet the key reported is the generic code.
  EXPECT_EQ(keyboard_key(), vk_shift);
  // Right goes down before left comes up, within one frame. Shift is held throughout, so the
  // generic code reports neither a release nor a new press.
  input_inject_key_down(vk_rshift);
  input_inject_key_up(vk_lshift);
  input_frame_begin();
  EXPECT_TRUE(keyboard_check(vk_shift));
  EXPECT_FALSE(keyboard_check_released(vk_shift));
  EXPECT_FALSE(keyboard_check_pressed(vk_shift));
  input_inject_key_up(vk_rshift);
  input_frame_begin();
  // The generic release comes with the last side let go.
  EXPECT_TRUE(keyboard_check_released(vk_shift));
  EXPECT_FALSE(keyboard_check(vk_shift));
  // The generic code let go lets both sides go.
  input_inject_key_down(vk_lcontrol);
  input_inject_key_up(vk_control);
  input_frame_begin();
  EXPECT_FALSE(keyboard_check(vk_lcontrol));
  EXPECT_FALSE(keyboard_check(vk_control));
}

TEST_F(InputTest, KeyboardKeyAnyKeyAndNoKey) {
  // vk_nokey is the opposite of vk_anykey: it is down while nothing is held.
  EXPECT_TRUE(keyboard_check(vk_nokey));
  EXPECT_FALSE(keyboard_check(vk_anykey));
  input_inject_key_down(65);
  input_inject_key_down(66);
  input_frame_begin();
  // Both keys went down in this frame; the later one wins.
  EXPECT_EQ(keyboard_key(), 66);
  EXPECT_EQ(keyboard_lastkey(), 66);
  EXPECT_TRUE(keyboard_check(vk_anykey));
  EXPECT_TRUE(keyboard_check_pressed(vk_anykey));
  EXPECT_FALSE(keyboard_check(vk_nokey));
  EXPECT_FALSE(keyboard_check_pressed(vk_nokey));
  input_inject_key_up(66);
  input_frame_begin();
  // Letting go of the current key gives 0 and does not fall back to A, which is still held.
  // keyboard_lastkey keeps the last pressed key.
  EXPECT_EQ(keyboard_key(), 0);
  EXPECT_EQ(keyboard_lastkey(), 66);
  // One key's release is enough for this flag, even with another key down; the held and released
  // answers for vk_anykey can both be true.
  EXPECT_TRUE(keyboard_check_released(vk_anykey));
  EXPECT_TRUE(keyboard_check(vk_anykey));  // A is still down
  // Key codes run from 0 to 255; anything outside must answer false instead of reaching past the
  // key table.
  for (double bad : {-1.0, 256.0, 1e9}) EXPECT_FALSE(keyboard_check(bad));
}

TEST_F(InputTest, BuiltInsThatChangeKeysActAtOnce) {
  // Unlike an injected event, this changes the state immediately: no input_frame_begin stands
  // between the call and the checks.
  keyboard_key_press(229);
  EXPECT_TRUE(keyboard_check_pressed(229));
  EXPECT_EQ(keyboard_key(), 229);
  keyboard_key_release(229);
  EXPECT_TRUE(keyboard_check_released(229));
  EXPECT_FALSE(keyboard_check(229));
  EXPECT_EQ(keyboard_key(), 0);
  keyboard_key_press(vk_rcontrol);
  EXPECT_TRUE(keyboard_check_pressed(vk_control));
  EXPECT_EQ(keyboard_key(), vk_control);
  // Pressing one side sets the generic code, and releasing the generic code lets that side go.
  keyboard_key_release(vk_control);
  EXPECT_FALSE(keyboard_check(vk_rcontrol));
  EXPECT_TRUE(keyboard_check_released(vk_control));

  input_inject_key_down(70);
  input_inject_mouse_button_down(0, mb_left);
  input_frame_begin();
  // Clears this one key without reporting a release; the mouse button pressed in the same frame
  // stays down.
  keyboard_clear(70);
  EXPECT_FALSE(keyboard_check(70));
  EXPECT_FALSE(keyboard_check_pressed(70));
  EXPECT_TRUE(mouse_check_button(mb_left));
  input_inject_key_up(70);  // the release of a cleared key is not reported
  input_frame_begin();
  EXPECT_FALSE(keyboard_check_released(70));

  input_inject_key_down(71);
  input_inject_mouse_wheel(1);
  input_frame_begin();
  // Clears keys, mouse buttons and wheel together, including the left button held since the
  // earlier block.
  io_clear();
  EXPECT_FALSE(keyboard_check(vk_anykey));
  EXPECT_FALSE(mouse_check_button(mb_any));
  EXPECT_FALSE(mouse_wheel_up());
}

TEST_F(InputTest, LosingTheWindowFocusLetsEverythingGo) {
  input_inject_key_down(65);
  input_inject_mouse_button_down(0, mb_right);
  input_frame_begin();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // The key-up of a key held while focus is lost goes to another window, so without this the key
  // would stay down. Like other events, it waits for the next frame.
  input_handle_sdl_event(e);
  input_frame_begin();
  EXPECT_FALSE(keyboard_check(65));
  // The keys are reported as released, not silently cleared, so game code waiting for a release
  // still sees one.
  EXPECT_TRUE(keyboard_check_released(65));
  EXPECT_TRUE(mouse_check_button_released(mb_right));
  EXPECT_EQ(keyboard_key(), 0);
}

// --- SDL translation
// ------------------------------------------------------------------------------

TEST_F(InputTest, SdlKeysBecomeWindowsVirtualKeyCodes) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    // The modifier state; here it matters for the keypad, whose keys mean digits with Num Lock and
    // navigation without it.
    uint16_t mod;
    int vk;
  };
  const std::vector<Case> cases = {
      {SDL_SCANCODE_A, SDLK_a, 0, 65},
      {SDL_SCANCODE_Q, SDLK_a, 0, 65},  // the layout decides letters (AZERTY's A)
      {SDL_SCANCODE_A, SDLK_q, 0, 81},
      {SDL_SCANCODE_Z, 0x0444, 0, 90},          // a non-Latin letter: its position
      {SDL_SCANCODE_1, SDLK_AMPERSAND, 0, 49},  // digits by position
      {SDL_SCANCODE_0, SDLK_0, 0, 48},
      {SDL_SCANCODE_F9, SDLK_F9, 0, 120},
      {SDL_SCANCODE_F24, SDLK_F24, 0, 135},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 13},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, 13},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, 8},
      {SDL_SCANCODE_TAB, SDLK_TAB, 0, 9},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 27},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, 0, 32},
      {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 0, 44},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, 0, 37},
      {SDL_SCANCODE_UP, SDLK_UP, 0, 38},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, 39},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, 0, 40},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0, 160},
      {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0, 163},
      {SDL_SCANCODE_LGUI, SDLK_LGUI, 0, 91},
      {SDL_SCANCODE_RGUI, SDLK_RGUI, 0, 92},
      {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0, 186},
      {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, 103},
      {SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, 96},
      {SDL_SCANCODE_KP_7, SDLK_KP_7, 0, 36},  // Num Lock off: Home
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, 110},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, 46},
      {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, 0, 106},
      {SDL_SCANCODE_MUTE, SDLK_MUTE, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    // A plain translation that needs no frame. Letters and digits give the ASCII code of the
    // character, so 65 is A and 81 is Q; keypad digits give 96 plus the digit, so 7 becomes 103. A
    // key outside the mapping, here Mute, gives 0.
    EXPECT_EQ(input_vk_from_sdl(c.scancode, c.keycode, c.mod), c.vk);
  }
}

TEST_F(InputTest, SdlEventsReachTheState) {
  // The scancode is the key's position and the keycode what the layout puts there; the translation
  // uses both, so both are filled in.
  auto key = [](Uint32 type, SDL_Scancode sc, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    input_handle_sdl_event(e);
  };
  key(SDL_KEYDOWN, SDL_SCANCODE_F9, SDLK_F9);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The event holds a fixed-size array rather than a pointer, hence the bounded copy, which also
  // ends the text with a null.
  SDL_strlcpy(text.text.text, "z", sizeof text.text.text);
  input_handle_sdl_event(text);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 12;
  motion.motion.y = 34;
  input_handle_sdl_event(motion);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // a flipped wheel turned up means down
  input_handle_sdl_event(wheel);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_MIDDLE;
  click.button.clicks = 1;
  // The click carries its own position, different from the motion's (12, 34). Events apply in the
  // order they came, so the pointer must end at (50, 60).
  click.button.x = 50;
  click.button.y = 60;
  input_handle_sdl_event(click);
  input_frame_begin();
  EXPECT_TRUE(keyboard_check_pressed(vk_f9));
  EXPECT_EQ(keyboard_string(), "z");
  EXPECT_TRUE(mouse_wheel_down());
  EXPECT_FALSE(mouse_wheel_up());
  EXPECT_TRUE(mouse_check_button_pressed(mb_middle));
  EXPECT_EQ(mouse_x(), 50);
  EXPECT_EQ(mouse_y(), 60);
  EXPECT_EQ(mouse_button(), mb_middle);
  EXPECT_EQ(mouse_lastbutton(), mb_middle);

  key(SDL_KEYDOWN, SDL_SCANCODE_F9, SDLK_F9, 1);  // auto-repeat: no new press
  input_frame_begin();
  EXPECT_TRUE(keyboard_check(vk_f9));
  EXPECT_FALSE(keyboard_check_pressed(vk_f9));
  key(SDL_KEYUP, SDL_SCANCODE_F9, SDLK_F9);
  input_frame_begin();
  EXPECT_TRUE(keyboard_check_released(vk_f9));
}

// --- Pointers
// -------------------------------------------------------------------------------------

TEST_F(InputTest, ClickUnderAScaledGuiReadsInGuiCoordinates) {
  // A 1280 x 720 window showing a 3840 x 2160 GUI, and a view scrolled to (100, 50) at 2x.
  input_set_gui_mapping(
      [](double& x, double& y) {
        // Window to GUI: 3840 / 1280 = 3.
        x *= 3;
        y *= 3;
      },
      [](double& x, double& y) {
        // The inverse, GUI to window. input_inject_mouse_move_gui needs it, so the two functions
        // must undo each other.
        x /= 3;
        y /= 3;
      });
  input_set_room_mapping([](double& x, double& y) {
    // At 2x zoom one window pixel is half a room unit: the window point (640, 360) becomes 100 +
    // 320 = 420 and 50 + 180 = 230.
    x = 100 + x / 2;
    y = 50 + y / 2;
  });
  struct Case {
    double window_x, window_y, gui_x, gui_y, room_x, room_y;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 0, 0, 100, 50},
                                         {640, 360, 1920, 1080, 420, 230},
                                         {1279, 719, 3837, 2157, 739.5, 409.5}}) {
    input_inject_mouse_move(0, c.window_x, c.window_y);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    EXPECT_EQ(device_mouse_x_to_gui(0), c.gui_x);
    EXPECT_EQ(device_mouse_y_to_gui(0), c.gui_y);
    EXPECT_EQ(device_mouse_x(0), c.room_x);
    EXPECT_EQ(mouse_y(), c.room_y);
    // The raw position stays in window pixels, untouched by both mappings.
    EXPECT_EQ(device_mouse_raw_x(0), c.window_x);
    input_inject_mouse_button_up(0, mb_left);
  }
  input_inject_mouse_move_gui(2, 900, 600);
  game_frame();
  // The GUI position is stored as a window position: 900 / 3 = 300. Reading it back through the
  // GUI mapping gives 900 again.
  EXPECT_EQ(device_mouse_raw_x(2), 300);
  EXPECT_EQ(device_mouse_x_to_gui(2), 900);
  EXPECT_EQ(device_mouse_y_to_gui(2), 600);
  // Devices run from 0 to 4, so these lie just outside at either end: a position answers 0 and a
  // button false.
  for (double bad : {-1.0, 5.0}) {
    EXPECT_EQ(device_mouse_x_to_gui(bad), 0);
    EXPECT_FALSE(device_mouse_check_button(bad, mb_any));
  }
}

TEST_F(InputTest, DoubleClickIsARightClickUnlessDisabled) {
  for (bool enabled : {true, false}) {
    SCOPED_TRACE(enabled);
    device_mouse_dbclick_enable(enabled);
    // The last argument is the click count, as SDL reports it; 1 is a single click.
    input_inject_mouse_button_down(0, mb_left, 1);
    input_inject_mouse_button_up(0, mb_left);
    input_frame_begin();
    EXPECT_FALSE(mouse_check_button_pressed(mb_right));
    // A count of 2 marks the second press of a double click, which also presses the right button
    // when the setting is on.
    input_inject_mouse_button_down(0, mb_left, 2);
    input_frame_begin();
    EXPECT_EQ(mouse_check_button_pressed(mb_right), enabled);
    EXPECT_EQ(mouse_check_button(mb_right), enabled);
    input_inject_mouse_button_up(0, mb_left);
    input_frame_begin();
    // The right button made by the double click has no release of its own; it goes up with the
    // left one.
    EXPECT_EQ(mouse_check_button_released(mb_right), enabled);
    EXPECT_FALSE(mouse_check_button(mb_any));
    // mb_none is true while no button is held, the counterpart of vk_nokey. It also shows that the
    // next pass starts with nothing down.
    EXPECT_TRUE(mouse_check_button(mb_none));
  }
}

TEST_F(InputTest, TouchFingersTakeDevicesZeroToFour) {
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    input_handle_sdl_event(e);
  };
  // No window: positions stay normalised. The first finger takes device 0, the mouse's.
  for (SDL_FingerID id = 10; id < 16; ++id) finger(SDL_FINGERDOWN, id, 0.1f * (id - 9), 0.5f);
  // Six fingers, ids 10 to 15, are down at x = 0.1 to 0.6. The first five take devices 0 to 4 in
  // order of arrival; the sixth finds none free.
  input_frame_begin();
  for (int d = 0; d <= 4; ++d) {
    SCOPED_TRACE(d);
    EXPECT_TRUE(device_mouse_check_button_pressed(d, mb_left));
    // Finger positions are floats, so 0.1f * (d + 1) differs slightly from the double; the
    // tolerance covers that.
    EXPECT_NEAR(device_mouse_raw_x(d), 0.1 * (d + 1), 1e-6);
  }
  EXPECT_TRUE(mouse_check_button(mb_left));
  // Finger 12 was the third to land, so it moves device 2; finger 11 holds device 1.
  finger(SDL_FINGERMOTION, 12, 0.9f, 0.25f);
  finger(SDL_FINGERUP, 11, 0.2f, 0.5f);
  input_frame_begin();
  EXPECT_NEAR(device_mouse_raw_x(2), 0.9, 1e-6);
  EXPECT_NEAR(device_mouse_raw_y(2), 0.25, 1e-6);
  EXPECT_TRUE(device_mouse_check_button_released(1, mb_left));
  // The sixth finger had no device; a new finger takes the one now free.
  finger(SDL_FINGERDOWN, 20, 0.7f, 0.7f);
  input_frame_begin();
  // The waiting finger 15 is still down but does not move up into the free device; finger 20,
  // which lands afterwards, gets it.
  EXPECT_TRUE(device_mouse_check_button_pressed(1, mb_left));
  EXPECT_NEAR(device_mouse_raw_x(1), 0.7, 1e-6);
  // Lifting the first finger frees device 0 for the next one.
  finger(SDL_FINGERUP, 10, 0.1f, 0.5f);
  input_frame_begin();
  // mouse_check_button reads device 0, so it follows the finger there just as it follows the
  // mouse.
  EXPECT_FALSE(mouse_check_button(mb_left));
  finger(SDL_FINGERDOWN, 30, 0.3f, 0.3f);
  input_frame_begin();
  EXPECT_TRUE(mouse_check_button_pressed(mb_left));
  EXPECT_NEAR(device_mouse_raw_x(0), 0.3, 1e-6);
}

// The mouse events that the system makes from a touch would press device 0 a second time (and
// move it where the finger is); they are dropped, while the real mouse still counts.
TEST_F(InputTest, MouseEventsMadeFromTouchesAreDropped) {
  auto mouse = [](Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    // SDL keeps the source id, which, in a different member for each kind of event, so the right
    // one has to be filled in.
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else if (type == SDL_MOUSEWHEEL) {
      e.wheel.which = which;
      e.wheel.y = 1;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    input_handle_sdl_event(e);
  };
  mouse(SDL_MOUSEMOTION, SDL_TOUCH_MOUSEID, 40, 50);
  mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 40, 50);
  mouse(SDL_MOUSEWHEEL, SDL_TOUCH_MOUSEID, 0, 0);
  input_frame_begin();
  EXPECT_FALSE(mouse_check_button(mb_left));
  EXPECT_FALSE(mouse_wheel_up());
  // Still at its starting 0, which shows that the motion was dropped and not just the press.
  EXPECT_EQ(device_mouse_raw_x(0), 0);
  // The same three events with an ordinary mouse id must pass, so the filter goes by the source
  // and not by the kind of event.
  mouse(SDL_MOUSEMOTION, 0, 40, 50);
  mouse(SDL_MOUSEBUTTONDOWN, 0, 40, 50);
  mouse(SDL_MOUSEWHEEL, 0, 0, 0);
  input_frame_begin();
  EXPECT_TRUE(mouse_check_button_pressed(mb_left));
  EXPECT_TRUE(mouse_wheel_up());
  EXPECT_EQ(device_mouse_raw_x(0), 40);
}

// --- Gamepads
// ---------------------------------------------------------------------------------------

TEST_F(InputTest, GamepadsArriveAndLeaveAsSystemEvents) {
  // The slot is chosen and returned at once, though the pad counts as connected from the next
  // frame. A second connect before that frame must therefore skip slot 0.
  EXPECT_EQ(input_inject_gamepad_connect("PS4 Controller", 7), 0);
  EXPECT_EQ(input_inject_gamepad_connect("Xbox 360 Controller"), 1);
  EXPECT_FALSE(gamepad_is_connected(0));  // applied by the next frame
  game_frame();
  EXPECT_EQ(probe->system_events,
            (std::vector<std::string>{"gamepad discovered@0", "gamepad discovered@1"}));
  EXPECT_TRUE(gamepad_is_connected(0));
  EXPECT_EQ(gamepad_get_description(0), "PS4 Controller");
  EXPECT_EQ(gamepad_get_description(1), "Xbox 360 Controller");
  // The number of slots, not of connected pads: two are connected here.
  EXPECT_EQ(gamepad_get_device_count(), 8);

  probe->system_events.clear();
  input_inject_gamepad_disconnect(0);
  game_frame();
  EXPECT_EQ(probe->system_events, (std::vector<std::string>{"gamepad lost@0"}));
  EXPECT_FALSE(gamepad_is_connected(0));
  EXPECT_EQ(input_inject_gamepad_connect("Pro Controller"), 0);  // the lowest free slot
  EXPECT_EQ(input_inject_gamepad_connect("Other", 7), 2);        // device 7 left: it is a new pad
  // Slots 0, 1 and 2 are taken, so five more pads fill 3 to 7. With all 8 in use, the next connect
  // answers -1.
  for (int i = 3; i < 8; ++i) EXPECT_EQ(input_inject_gamepad_connect("Pad"), i);
  EXPECT_EQ(input_inject_gamepad_connect("Ninth"), -1);
}

TEST_F(InputTest, EmptyAndInvalidSlotsAnswerNothing) {
  input_inject_gamepad_connect("Pad");
  input_frame_begin();
  // Slot 1 is valid but empty, -1 and 8 lie just outside the range, and 1e12 does not fit an int.
  for (double slot : {-1.0, 1.0, 8.0, 1e12}) {
    SCOPED_TRACE(slot);
    EXPECT_FALSE(gamepad_is_connected(slot));
    EXPECT_EQ(gamepad_get_description(slot), "");
    EXPECT_FALSE(gamepad_button_check(slot, gp_face1));
    EXPECT_FALSE(gamepad_button_check_pressed(slot, gp_face1));
    EXPECT_EQ(gamepad_button_value(slot, gp_face1), 0);
    EXPECT_EQ(gamepad_axis_value(slot, gp_axislh), 0);
  }
  EXPECT_FALSE(gamepad_button_check(0, 32768));
  // The pad in slot 0 is connected, so these check the code itself: an axis asked as a button is
  // up, and a button asked as an axis gives 0.
  EXPECT_FALSE(gamepad_button_check(0, gp_axislh));
  EXPECT_EQ(gamepad_axis_value(0, gp_face1), 0);
}

TEST_F(InputTest, AxesTriggersAndSdlControllerEvents) {
  const int64_t id = 42;  // as an SDL joystick instance id
  // SDL's controller events name a joystick instance id, not a slot. Connecting with id 42 is what
  // lets the events below find slot 0.
  ASSERT_EQ(input_inject_gamepad_connect("Pad", id), 0);
  input_frame_begin();
  auto axis = [&](Uint8 a, Sint16 v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = static_cast<SDL_JoystickID>(id);
    e.caxis.axis = a;
    e.caxis.value = v;
    input_handle_sdl_event(e);
  };
  auto button = [&](Uint32 type, Uint8 b) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = static_cast<SDL_JoystickID>(id);
    e.cbutton.button = b;
    input_handle_sdl_event(e);
  };
  // SDL's axis range is uneven, -32768 to 32767, yet both ends must read as exactly -1 and 1.
  axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  axis(SDL_CONTROLLER_AXIS_LEFTY, 1000);  // within the dead zone of 0.05
  axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16000);
  button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP);
  button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK);
  input_frame_begin();
  EXPECT_EQ(gamepad_axis_value(0, gp_axislh), -1);
  EXPECT_EQ(gamepad_axis_value(0, gp_axislv), 0);
  EXPECT_EQ(gamepad_axis_value(0, gp_axisrv), 1);
  // The value is reported as it is, 16000 / 32767 = 0.488; the threshold decides the button check
  // alone.
  EXPECT_NEAR(gamepad_button_value(0, gp_shoulderrb), 16000 / 32767.0, 1e-12);
  EXPECT_FALSE(gamepad_button_check(0, gp_shoulderrb));  // below the threshold of 0.5
  EXPECT_TRUE(gamepad_button_check_pressed(0, gp_padu));
  EXPECT_TRUE(gamepad_button_check(0, gp_select));
  EXPECT_EQ(gamepad_button_value(0, gp_select), 1);

  // The dead zone applies when the axis is read, so no new event or frame is needed: 1000 / 32767
  // = 0.031 was inside 0.05 and is outside 0.01. Past the dead zone the value comes back unscaled.
  gamepad_set_axis_deadzone(0, 0.01);
  EXPECT_NEAR(gamepad_axis_value(0, gp_axislv), 1000 / 32767.0, 1e-12);
  // The threshold acts at once too: the unchanged 0.488 is now above 0.4, and the trigger counts
  // as down.
  gamepad_set_button_threshold(0, 0.4);
  EXPECT_TRUE(gamepad_button_check(0, gp_shoulderrb));
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  input_frame_begin();
  EXPECT_FALSE(gamepad_button_check_pressed(0, gp_shoulderrb));  // it was already down
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP);
  input_frame_begin();
  EXPECT_TRUE(gamepad_button_check_released(0, gp_shoulderrb));
  EXPECT_TRUE(gamepad_button_check_released(0, gp_padu));

  // Events of a controller that holds no slot change nothing.
  SDL_Event stray{};
  stray.type = SDL_CONTROLLERBUTTONDOWN;
  stray.cbutton.which = 99;
  stray.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  input_handle_sdl_event(stray);
  input_frame_begin();
  EXPECT_FALSE(gamepad_button_check(0, gp_face1));

  // A lost pad forgets its state, its dead zone included.
  input_inject_gamepad_disconnect(0);
  // Leaving and returning fall in the same frame and with the same id, so the state must be
  // forgotten when the pad leaves, not when a different pad arrives.
  input_inject_gamepad_connect("Pad", id);
  input_frame_begin();
  // The select button was still held when the pad left, so a false here shows that its state was
  // dropped.
  EXPECT_FALSE(gamepad_button_check(0, gp_select));
  EXPECT_EQ(gamepad_get_axis_deadzone(0), 0.05);
}

// SDL's own game-controller path, with a virtual controller standing in for a real one.
TEST_F(InputTest, AnSdlControllerArrivesPressesAndLeaves) {
  ASSERT_TRUE(input_sdl_open());
  // SDL_JoystickUpdate turns the values set on the virtual stick into events; the loop then hands
  // them to the input layer, as the game's own event loop would. Nothing set on the stick is seen
  // before this runs.
  auto pump = [] {
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_handle_sdl_event(e);
  };
  // 6 axes, 15 buttons and no hats, which covers the axis and button numbers used below.
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  pump();
  game_frame();
  EXPECT_EQ(probe->system_events, (std::vector<std::string>{"gamepad discovered@0"}));
  ASSERT_TRUE(gamepad_is_connected(0));
  EXPECT_EQ(gamepad_get_description(0), "Virtual Controller");

  // The attach gives a device index, which is not the instance id, so it is converted. SDL finds
  // the stick by instance id only while it is open, so a result also shows that the input layer
  // opened it on arrival.
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  pump();
  probe->sample = [] {
    return flags(gamepad_button_check(0, gp_face1), gamepad_button_check_pressed(0, gp_face1),
                 false) +
           string(Value(gamepad_axis_value(0, gp_axislh)));
  };
  game_frame();
  // The flags "CP-" followed by the axis value "-1" read together as "CP--1".
  EXPECT_EQ(probe->steps, (std::vector<std::string>{"CP--1"}));

  // Sampling stops here, so the frame after the pad is gone records nothing.
  probe->sample = nullptr;
  SDL_JoystickDetachVirtual(index);
  pump();
  game_frame();
  // The list was not cleared, so it holds the arrival and the loss in order.
  EXPECT_EQ(probe->system_events,
            (std::vector<std::string>{"gamepad discovered@0", "gamepad lost@0"}));
  EXPECT_FALSE(gamepad_is_connected(0));
  input_sdl_close();
  // The input layer closes its devices first; shutting SDL down afterwards leaves no virtual
  // controller for later cases.
  SDL_Quit();
}

TEST_F(InputTest, EngineResetForgetsTheDevices) {
  input_inject_key_down(65);
  input_inject_gamepad_connect("Pad");
  keyboard_string_set("typed");
  input_frame_begin();
  // Injected but not yet applied when the reset comes. Waiting events must be dropped with the
  // state, or B would go down in the next frame.
  input_inject_key_down(66);
  engine_reset();
  input_frame_begin();
  EXPECT_FALSE(keyboard_check(vk_anykey));
  EXPECT_FALSE(gamepad_is_connected(0));
  EXPECT_EQ(keyboard_string(), "");
  // Slot 0 is given out again, so the reset freed the slots as well.
  EXPECT_EQ(input_inject_gamepad_connect("Pad"), 0);
}

TEST_F(InputTest, VirtualKeyboardAnswersAsOnADesktop) {
  keyboard_virtual_show(kbv_type_numbers, kbv_returnkey_default, kbv_autocapitalize_none, false);
  // Showing the keyboard has no effect here: it reports itself hidden and takes up no height, so a
  // layout that subtracts its height stays unchanged.
  EXPECT_FALSE(keyboard_virtual_status());
  EXPECT_EQ(keyboard_virtual_height(), 0);
  keyboard_virtual_hide();
  // Typed text reaches keyboard_string whether or not a virtual keyboard is shown.
  input_inject_text("still typed");
  input_frame_begin();
  EXPECT_EQ(keyboard_string(), "still typed");
}

}  // namespace

#pragma once
// Input devices as the engine reports them: the frame hooks, the coordinate mappings that the
// display layer provides, the translation of SDL events, and the injection of device events
// that tests (and the headless runner) use. The built-ins themselves are in keyboard.h,
// mouse.h and gamepad.h.
//
// Frames. Every device event is queued when it arrives (an SDL event while the platform polls,
// or an injection); input_frame_begin, which the frame calls right after the platform has
// polled, applies the queue in arrival order. So a key pressed before a frame is down, and
// pressed, for the whole of that frame; the pressed and released flags (and the wheel flags)
// are cleared again by the next input_frame_begin and by input_frame_end at the end of the
// frame: they hold for exactly one frame. A key that goes down and up before one frame is
// pressed and released in that frame and not held. Built-ins that change the state
// themselves (keyboard_key_press, keyboard_clear, io_clear, ...) act at once.
//
// Coordinates. Pointer positions are kept in window pixels. Room coordinates (mouse_x,
// device_mouse_x) and GUI coordinates (device_mouse_x_to_gui) go through the mappings the
// display layer sets, which depend on the view and the GUI scale; both are the identity until
// set.
//
// Gamepads take slots 0 to 7, the lowest free slot first; a connection and a loss are also
// reported as the System asynchronous event with "event_type" "gamepad discovered" or
// "gamepad lost" and "pad_index" the slot, posted when the frame applies them (so they are
// delivered in that same frame).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

union SDL_Event;

namespace engine {

// --- The frame ------------------------------------------------------------------------------

// Clears the flags of the last frame and applies the queued device events.
void input_frame_begin();
// Clears the pressed, released and wheel flags.
void input_frame_end();

// --- Coordinates --------------------------------------------------------------------------

// Maps a window position, in place.
using InputCoordMap = std::function<void(double& x, double& y)>;
// Window to room coordinates (through the view). An empty function is the identity.
void input_set_room_mapping(InputCoordMap window_to_room);
// Window to GUI coordinates, and back (used to inject positions given in GUI coordinates).
void input_set_gui_mapping(InputCoordMap window_to_gui, InputCoordMap gui_to_window = {});

// The window position of a pointer device (0 to 4); 0 for any other device.
double input_window_x(double device);
double input_window_y(double device);

// --- SDL ------------------------------------------------------------------------------------

// Starts SDL's game-controller subsystem (controllers already attached then arrive as added
// events) and SDL's text input; for the windowed platform, after SDL's video is up. False
// when the controller subsystem could not start (keyboard and mouse still work).
bool input_sdl_open();
// Closes every open controller and the controller subsystem.
void input_sdl_close();
// Translates one SDL event into the engine's input: keys to Windows virtual-key codes, text
// input to keyboard_string, mouse, wheel, touch fingers to devices 0 to 4 (the first finger on
// device 0, the mouse's; the mouse events the system makes from touches are dropped), game
// controllers added and removed, their buttons and axes, and a window that loses the keyboard
// focus (every key and button is let go). Events of other kinds are ignored. The windowed
// platform calls it for every event it polls.
void input_handle_sdl_event(const SDL_Event& event);
// The Windows virtual-key code of an SDL key (SDL_Scancode, SDL_Keycode and the SDL_Keymod
// state, as an SDL key event gives them): letters follow the keyboard layout, every other
// key its position; 0 for a key that has no code.
int input_vk_from_sdl(int scancode, int32_t keycode, uint16_t modifiers);

// --- Injection (tests, headless runs) -------------------------------------------------------
// Each call queues one event; the next input_frame_begin applies it.

void input_inject_key_down(double vk);
void input_inject_key_up(double vk);
// Typed text (UTF-8), appended to keyboard_string when applied.
void input_inject_text(std::string_view text);
// A pointer device (0 the mouse and the first touch, 1 to 4 further touches) moves to a window
// position.
void input_inject_mouse_move(double device, double window_x, double window_y);
// The same with a GUI position, turned into window coordinates by the GUI mapping's inverse.
void input_inject_mouse_move_gui(double device, double gui_x, double gui_y);
// A button (mb_left ...) goes down or up; clicks 2 is the second click of a double click.
void input_inject_mouse_button_down(double device, double button, int clicks = 1);
void input_inject_mouse_button_up(double device, double button);
// One notch of the wheel: up when positive, down when negative.
void input_inject_mouse_wheel(double direction);
// A gamepad arrives; returns the slot it takes (-1 when all 8 are taken). device_id names the
// device for a later disconnect; -1 picks a fresh one.
int input_inject_gamepad_connect(std::string_view description, int64_t device_id = -1);
void input_inject_gamepad_disconnect(double slot);
// A button (gp_face1 ... gp_padr) goes down or up; triggers (gp_shoulderlb, gp_shoulderrb)
// take a value with input_inject_gamepad_axis.
void input_inject_gamepad_button(double slot, double button, bool down);
// A stick axis (gp_axislh ... gp_axisrv, -1 to 1) or a trigger (0 to 1) takes a value.
void input_inject_gamepad_axis(double slot, double code, double value);

namespace detail {
// Forgets every device state, queued event and keyboard_string (engine_reset); the coordinate
// mappings stay, as the display layer's hooks do.
void input_reset();
}  // namespace detail

}  // namespace engine

#pragma once
// The platforms that draw: the windowed one (an SDL window, its events and the frame pacing)
// and the offscreen one (headless, drawing into the offscreen renderer's back buffer).
//
// Events. The windowed platform polls SDL's events once a frame, before anything else runs. It
// hands every event to the listeners (the input layer subscribes here), in the order they were
// added, and itself handles only the window's: a close request ends the game, a resize and a
// change of focus are recorded (display.h), and a lost render device loses the surfaces.
//
// Pacing. headless() is false for the windowed platform, so delta_time is measured; the loop
// sleeps out the rest of each frame. The offscreen platform is headless: frames run as fast as
// asked and delta_time is fixed.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/world/game.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

using SdlEventListener = std::function<void(const SDL_Event&)>;
// Adds a listener of SDL events; returns its handle.
int platform_add_event_listener(SdlEventListener listener);
void platform_remove_event_listener(int handle);

// Headless frames drawn offscreen: the world into the application surface, the GUI over it in
// the back buffer, which screen_save then writes.
class OffscreenPlatform : public Platform {
 public:
  // Opens the offscreen renderer with a back buffer of that size.
  bool open(int width, int height);
  void draw_begin() override;
  void gui_begin() override;
  void present() override;
};

class SdlPlatform : public Platform {
 public:
  ~SdlPlatform() override;
  // Opens a window of that size with its renderer; false when there is no display.
  bool open(int width, int height, const std::string& caption);
  void close();
  bool is_open() const noexcept { return window_ != nullptr; }
  bool headless() const override { return false; }
  bool poll_events() override;
  void draw_begin() override;
  void gui_begin() override;
  void present() override;
  void wait_until(int64_t time_us) override;

 private:
  ::SDL_Window* window_ = nullptr;
};

// True when a display can be opened (a video driver that is not the dummy one).
bool platform_display_available();

// Registers the drawing test scene's object (it draws sprites, primitives, text, a surface,
// shader looks and a layer sprite in its Draw and Draw GUI events) and the room that places it;
// answers the room. Part of the start-up registration table; running it again changes nothing.
Value draw_demo_register();
// Makes the test scene's sprites and fonts; returns its room (draw_demo_register must have run).
Value draw_demo_scene();
// Shows the test scene: in a window where a display exists (until it is closed), else headless
// (or with --vantor_headless) 30 frames offscreen and the last saved as a PNG in the save
// area ("draw_demo.png", or the name given with --vantor_screenshot=NAME), saying on standard
// output when the first frame is drawn and where the picture went. Returns the exit code.
int draw_demo_run(int argc, char** argv);

}  // namespace engine

#pragma once
// The engine's drawn text prompt: what get_string and get_string_async show in a window.
//
// A modal box over the current picture: the message (wrapped), a text field that starts with
// the default text, and OK / Cancel. Typing goes in through SDL's text input (any UTF-8 text);
// Backspace removes the last character (a whole code point), Ctrl+V pastes the clipboard's text
// (line breaks and other control characters become spaces), Enter or OK confirms, Escape or
// Cancel dismisses. A request to quit the window dismisses the prompt too, and is put back in
// SDL's queue so that the game sees it on its next poll.
//
// text_prompt_run waits in a small loop of its own, redrawing the picture and the box, until
// the prompt is answered; the game's frames do not run meanwhile. Key and button releases are
// passed on to the input layer, so that a key held when the prompt opened is not left down.
// Once answered, the back buffer holds the picture as it was when the prompt opened.

#include <string>

#include "engine/io/dialog.h"

union SDL_Event;

namespace engine {

class TextPrompt {
 public:
  enum class State { Open, Confirmed, Cancelled };
  TextPrompt(std::string message, std::string text);

  // Takes one SDL event.
  void handle(const SDL_Event& e);
  // Draws the box onto the back buffer over whatever is there (pixel coordinates).
  void draw();

  State state() const noexcept { return state_; }
  const std::string& text() const noexcept { return text_; }
  const std::string& message() const noexcept { return message_; }
  // Whether a request to quit arrived while the prompt was open.
  bool quit_requested() const noexcept { return quit_; }

  // The buttons where the last draw put them, in back-buffer pixels.
  struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const {
      return px >= x && py >= y && px < x + w && py < y + h;
    }
  };
  Rect ok_button() const noexcept { return ok_; }
  Rect cancel_button() const noexcept { return cancel_; }

 private:
  void insert(const std::string& typed);
  void erase_last();
  void click(double window_x, double window_y);

  std::string message_;
  std::string text_;
  State state_ = State::Open;
  bool quit_ = false;
  Rect ok_, cancel_;
};

// Whether prompts can be drawn: a windowed run (a platform that is not headless) with a
// renderer and SDL's video subsystem.
bool text_prompt_available();
// Shows the prompt and waits for its answer: confirmed with the text, or dismissed with "".
DialogAnswer text_prompt_run(const std::string& message, const std::string& text);

}  // namespace engine

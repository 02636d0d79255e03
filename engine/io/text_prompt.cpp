/*
 * Asks the player for a line of text inside the game's own window, blocking the caller until the
 * prompt is confirmed or cancelled. text_prompt_run captures the current picture, then repeats a
 * cycle of redraw, present and at most one SDL event until the TextPrompt leaves its Open state.
 * Drawing and input are coupled: draw() lays out the buttons and stores their rectangles, and
 * click() tests against them. Both draw() and the loop borrow the game's drawing settings, so each
 * saves what it changes and puts it back.
 */
#include "engine/io/text_prompt.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/text.h"
#include "engine/input/input.h"
#include "engine/io/clipboard.h"
#include "engine/world/game.h"

namespace engine {

namespace {

// Control characters (line breaks, tabs) would break the one-line field: they become spaces.
std::string one_line(const std::string& s) {
  // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
  // turn into spaces. Each byte yields one byte, so the length stays the same.
  std::string out;
  out.reserve(s.size());
  for (char c : s) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
  return out;
}

// The text font at a pixel size (DejaVu Sans, made once per size), or the built-in one.
Value prompt_font(int pixels) {
  // A cached font is checked with font_exists before reuse, so one deleted in the meantime is made
  // again. The size passed on is three quarters of the pixels: 16 becomes 12.
  static std::map<int, Value> fonts;
  auto it = fonts.find(pixels);
  if (it != fonts.end() && font_exists(it->second)) return it->second;
  Value f = font_add("DejaVuSans.ttf", pixels * 0.75, false, false, 32, 127);
  fonts[pixels] = f;
  return f;
}

double rgb(int r, int g, int b) { return make_colour_rgb(r, g, b); }

// Leaves its colour and alpha set, so text drawn afterwards must choose its own.
void fill(double x1, double y1, double x2, double y2, double colour, double alpha) {
  draw_set_colour(colour);
  draw_set_alpha(alpha);
  draw_rectangle(x1, y1, x2, y2, false);
}

void frame(double x1, double y1, double x2, double y2, double colour) {
  draw_set_colour(colour);
  draw_set_alpha(1);
  draw_rectangle(x1, y1, x2, y2, true);
}

}  // namespace

// The initial text is flattened to one line, while the message keeps its line breaks.
TextPrompt::TextPrompt(std::string message, std::string text)
    : message_(std::move(message)), text_(one_line(text)) {}

// Typed and pasted text goes in at the end; the caret has no position of its own.
void TextPrompt::insert(const std::string& typed) { text_ += one_line(typed); }

void TextPrompt::erase_last() {
  if (text_.empty()) return;
  // Back over the continuation bytes (10xxxxxx) to the first byte of the last code point.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  // For a text ending in "é" (C3 A9) the loop steps back from A9 to C3, and both bytes go. Erasing
  // one byte would leave broken UTF-8.
  text_.erase(i);
}

// The button rectangles are in back-buffer pixels, as draw() stored them. With a 960-wide window
// over a 1920-wide back buffer sx is 2, so a click at x 100 is tested at 200. Without a usable
// window size the scale stays 1.
void TextPrompt::click(double window_x, double window_y) {
  // Window coordinates to back-buffer pixels (they differ on high-density displays).
  double sx = 1, sy = 1;
  if (SDL_Window* w = detail::display_window()) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0) {
      sx = render_backbuffer_width() / static_cast<double>(ww);
      sy = render_backbuffer_height() / static_cast<double>(wh);
    }
  }
  const double x = window_x * sx, y = window_y * sy;
  if (ok_.contains(x, y)) {
    state_ = State::Confirmed;
  } else if (cancel_.contains(x, y)) {
    state_ = State::Cancelled;
  }
}

void TextPrompt::handle(const SDL_Event& e) {
  // The first decision stands: events after it change neither the state nor the text.
  if (state_ != State::Open) return;
  switch (e.type) {
    case SDL_TEXTINPUT:
      insert(e.text.text);
      return;
    case SDL_KEYDOWN: {
      const SDL_Keycode k = e.key.keysym.sym;
      if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
        state_ = State::Confirmed;
      } else if (k == SDLK_ESCAPE) {
        state_ = State::Cancelled;
      } else if (k == SDLK_BACKSPACE) {
        erase_last();
      } else if (k == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) {
        // insert() turns line breaks in the pasted text into spaces.
        insert(clipboard_get_text());
      }
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) click(e.button.x, e.button.y);
      return;
    case SDL_QUIT:
      // Remembered apart from the cancellation, so that text_prompt_run can pass the quit on to
      // the game once the prompt is gone.
      quit_ = true;
      state_ = State::Cancelled;
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        quit_ = true;
        state_ = State::Cancelled;
      }
      return;
    default:
      return;
  }
}

void TextPrompt::draw() {
  const double w = render_backbuffer_width(), h = render_backbuffer_height();
  if (w <= 0 || h <= 0) return;
  // Sized for a 960 x 540 picture and scaled with the picture's height.
  const double s = std::max(1.0, h / 540.0);
  // At a height of 1080, s is 2, giving 32-pixel text and padding; below 540 it stays 1, so the
  // text never shrinks under 16 pixels. The box narrows instead when the window is too slim for
  // it.
  const int px = static_cast<int>(std::lround(16 * s));
  const double pad = 16 * s;
  const double box_w = std::min(w - 2 * pad, 520 * s);
  const double inner_w = box_w - 2 * pad;

  // The game's own text and colour settings, put back at the end; a return between here and there
  // would leak the prompt's settings into the game.
  const Value old_font = draw_get_font();
  const double old_colour = draw_get_colour(), old_alpha = draw_get_alpha();
  const double old_halign = draw_get_halign(), old_valign = draw_get_valign();
  draw_set_font(prompt_font(px));
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);

  // Measured after the prompt's font is set, since the heights below depend on it.
  const double line = string_height("M");
  // An empty message still takes up one line.
  const double msg_h = std::max(line, string_height_ext(message_, -1, inner_w));
  const double field_h = line + 12 * s;
  const double button_h = line + 12 * s;
  const double box_h = pad + msg_h + pad * 0.75 + field_h + pad + button_h + pad;
  const double bx = std::floor((w - box_w) / 2), by = std::floor((h - box_h) / 2);

  // The picture dimmed, the box with its border.
  fill(0, 0, w, h, rgb(0, 0, 0), 0.55);
  fill(bx, by, bx + box_w, by + box_h, rgb(38, 42, 54), 1);
  frame(bx, by, bx + box_w, by + box_h, rgb(150, 160, 190));

  double y = by + pad;
  draw_set_colour(rgb(235, 235, 240));
  draw_set_alpha(1);
  draw_text_ext(bx + pad, y, message_, -1, inner_w);
  y += msg_h + pad * 0.75;

  // The field: its text clipped to it, the end (and the caret) kept in view.
  const double fx = bx + pad, fw = inner_w;
  fill(fx, y, fx + fw, y + field_h, rgb(16, 18, 24), 1);
  frame(fx, y, fx + fw, y + field_h, rgb(110, 170, 255));
  const double text_w = string_width(text_);
  const double room = fw - 12 * s;
  // Text that fits starts 6 * s inside the field. With s 1, a field of 488 has room for 476, so a
  // text 500 wide moves left by 24 and its end stays 6 short of the right edge.
  const double tx = fx + 6 * s - std::max(0.0, text_w - room);
  render_set_clip(static_cast<int>(fx + 1), static_cast<int>(y + 1), static_cast<int>(fw - 2),
                  static_cast<int>(field_h - 2));
  draw_set_colour(rgb(255, 255, 255));
  draw_text(tx, y + 6 * s, text_);
  const double caret_x = tx + text_w + 1;
  fill(caret_x, y + 5 * s, caret_x + std::max(1.0, std::round(s)), y + field_h - 5 * s,
       rgb(255, 255, 255), 1);
  // Lifts the clip again; the buttons lie below the field and would be cut away by it.
  render_set_clip(0, 0, -1, -1);
  y += field_h + pad;

  // OK and Cancel at the right.
  const double bw = std::max(string_width("Cancel"), string_width("OK")) + 28 * s;
  // Laid out from the right edge: Cancel first, then OK to its left, both as wide as the wider
  // label needs. Stored in the members so that click() hits what was last drawn.
  cancel_ = Rect{bx + box_w - pad - bw, y, bw, button_h};
  ok_ = Rect{cancel_.x - 10 * s - bw, y, bw, button_h};
  draw_set_halign(fa_center);
  for (const auto& [r, label, colour] :
       {std::tuple{ok_, "OK", rgb(60, 110, 200)}, std::tuple{cancel_, "Cancel", rgb(70, 74, 88)}}) {
    fill(r.x, r.y, r.x + r.w, r.y + r.h, colour, 1);
    frame(r.x, r.y, r.x + r.w, r.y + r.h, rgb(170, 180, 205));
    draw_set_colour(rgb(255, 255, 255));
    draw_set_alpha(1);
    draw_text(r.x + r.w / 2, r.y + 6 * s, label);
  }

  draw_set_font(old_font);
  draw_set_colour(old_colour);
  draw_set_alpha(old_alpha);
  draw_set_halign(old_halign);
  draw_set_valign(old_valign);
}

bool text_prompt_available() {
  return !game_platform().headless() && render_active() && SDL_WasInit(SDL_INIT_VIDEO);
}

DialogAnswer text_prompt_run(const std::string& message, const std::string& text) {
  TextPrompt prompt(message, text);
  // The picture as it is now, shown under the box on every redraw.
  std::shared_ptr<SDL_Surface> picture(render_read_backbuffer(), SDL_FreeSurface);
  std::unique_ptr<Texture> under;
  if (picture) {
    // The callback holds its own share of the picture, which therefore lives as long as the
    // callback does. Each call hands out a duplicate and leaves the captured surface intact.
    under = std::make_unique<Texture>(picture->w, picture->h,
                                      [picture] { return SDL_DuplicateSurface(picture.get()); });
  }
  Texture* old_target = render_target();
  const Affine old_transform = render_transform();
  int old_src = 0, old_dst = 0;
  render_get_blend(old_src, old_dst);
  const bool old_blend = render_blend_enabled();
  // If the game was already taking text input, it is left running afterwards instead of being
  // stopped with the prompt.
  const bool typing = SDL_IsTextInputActive();
  if (!typing) SDL_StartTextInput();

  while (prompt.state() == TextPrompt::State::Open) {
    // The window may have changed since the last turn, so the size, target, transform, clip and
    // blending are set anew before each redraw.
    render_fit_window();
    render_set_target(nullptr);
    render_set_transform(Affine{});
    render_set_clip(0, 0, -1, -1);
    // After a resize the captured picture no longer fits, and a plain cleared background takes its
    // place.
    if (under && under->width() == render_backbuffer_width() &&
        under->height() == render_backbuffer_height()) {
      render_copy_stretched(under.get(), 0, 0, under->width(), under->height());
    } else {
      render_clear(0, 1);
    }
    render_set_blend_enabled(true);
    render_set_blend(bm_src_alpha, bm_inv_src_alpha);
    prompt.draw();
    render_present();

    // One event per redraw, so that each change shows at once.
    SDL_Event e;
    // Without events the prompt is still redrawn about every 250 milliseconds.
    if (!SDL_WaitEventTimeout(&e, 250)) continue;
    prompt.handle(e);
    switch (e.type) {
      // Releases reach the input layer, so that nothing stays held.
      case SDL_KEYUP:
      case SDL_MOUSEBUTTONUP:
        // A key held down when the prompt opened may be released while it is up; the game would
        // otherwise go on seeing it as pressed.
        input_handle_sdl_event(e);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          detail::display_window_resized(e.window.data1, e.window.data2);
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        render_device_lost();
        break;
      default:
        break;
    }
  }

  if (!typing) SDL_StopTextInput();
  // The picture as it was, for whatever reads the back buffer before the next frame draws it
  // (another prompt asked in the same frame, a screenshot).
  if (under && under->width() == render_backbuffer_width() &&
      under->height() == render_backbuffer_height()) {
    // The last redraw left the dimmed box in the back buffer. This copy has to come before the
    // game's target and transform are restored below.
    render_set_target(nullptr);
    render_set_transform(Affine{});
    render_copy_stretched(under.get(), 0, 0, under->width(), under->height());
  }
  render_set_blend_enabled(old_blend);
  render_set_blend(old_src, old_dst);
  render_set_target(old_target);
  render_set_transform(old_transform);
  if (prompt.quit_requested()) {
    // The loop took the quit event off the queue, so a new one is pushed for the game's own event
    // handling. Closing the window arrives there as SDL_QUIT as well.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  // Cancelling discards what was typed, whereas confirming an empty field gives true with an empty
  // text.
  if (prompt.state() == TextPrompt::State::Confirmed) return DialogAnswer{true, prompt.text()};
  return DialogAnswer{false, ""};
}

}  // namespace engine

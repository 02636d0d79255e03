/*
 * Feeds scripted SDL events to the text prompt on the dummy video driver, then checks the answer,
 * what is left in the queue and the pixels on the offscreen target. The blocking call reads the
 * queue itself, so a test pushes its whole script first, and the script has to end in an event
 * that answers or dismisses the prompt. The fixture sets up video, the platform and the offscreen
 * target before the game starts, and empties the queue so that a script begins clean. Tests of the
 * drawing build a prompt directly and call its methods without the queue.
 */
#include "engine/io/text_prompt.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/clipboard.h"
#include "engine/io/dialog.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"

using namespace engine;

namespace {

// A windowed run as far as the dialogs can tell: not headless, drawing offscreen, SDL's video
// up on the dummy driver (which gives the event queue and a clipboard of its own).
class WindowedStandIn : public Platform {
 public:
  bool headless() const override { return false; }
};

// Keeps each dialog event as one string of id, status and result, so a test can compare a whole
// delivery at once: an accepted 14 reads as the id followed by "|true|14".
class o_tp_listener : public Instance {
 public:
  std::vector<std::string> got;
  void on_async_dialog() override {
    Value m = async_load();
    got.push_back(string(m["id"]) + "|" + string(m["status"]) + "|" + string(m["result"]));
  }
};

// The object is registered once and the value is reused by every later test of the process, even
// though the set-up resets the engine each time.
Value tp_listener_obj() {
  static const Value v = object_register<o_tp_listener>("o_tp_listener");
  return v;
}

constexpr int kW = 960, kH = 540;

SDL_Event text_event(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // SDL's text field is a small fixed array. The copy is cut to its size and always terminated, so
  // scripts send longer text in several events.
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  return e;
}

// Builds a press without modifiers by default. The type and the state field are set to agree, and
// the scancode is derived from the key, so code that reads any of them sees the same key.
SDL_Event key_event(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool down = true) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event click_event(double x, double y) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = static_cast<int>(x);
  e.button.y = static_cast<int>(y);
  return e;
}

SDL_Event quit_event() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

// A close of the window, which is a different event from SDL_QUIT; the prompt has to end on
// either.
SDL_Event close_event() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  return e;
}

void push_all(const std::vector<SDL_Event>& events) {
  // SDL_PushEvent wants a pointer to a non-const event, hence the copy. It returns 1 only when the
  // event was queued; 0 means that a filter dropped it.
  for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// What is left in SDL's queue, by type. Read straight from the queue: a poll stops at the
// marker that SDL's last wait left in it.
std::vector<Uint32> drain() {
  constexpr Uint32 kPollSentinel = 0x7F00;
  std::vector<Uint32> left;
  SDL_Event e;
  // SDL_GETEVENT removes what it reads, so this also serves to empty the queue between steps.
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    if (e.type != kPollSentinel) left.push_back(e.type);
  }
  return left;
}

class TextPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The driver name is in the environment before this call, since SDL picks its video driver
    // during initialisation.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    engine_reset();
    tp_listener_obj();
    room_register("rm_text_prompt", kW, kH);
    game_set_platform(&platform_);
    ASSERT_TRUE(render_open_offscreen(kW, kH));
    game_start();
    listener = instance_get<o_tp_listener>(instance_create_depth(0, 0, 0, tp_listener_obj()));
    // Starting video may have queued events of its own, which would otherwise be read by the first
    // prompt or counted as leftovers.
    drain();
  }
  void TearDown() override {
    dialog_set_answer_hook({});
    drain();
    render_close();
    // The engine holds a pointer to `platform_`, a member of this fixture, so it is taken back
    // before the fixture is destroyed.
    game_set_platform(nullptr);
    engine_reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  WindowedStandIn platform_;
  o_tp_listener* listener = nullptr;
};

// Where the box puts its buttons for a message at this size.
TextPrompt::Rect button_of(const char* message, bool ok) {
  // A throwaway prompt, drawn once before its rectangles are read. The place of the buttons goes
  // with the message, so callers pass the same text that they later prompt with.
  TextPrompt p(message, "");
  p.draw();
  return ok ? p.ok_button() : p.cancel_button();
}

TEST_F(TextPromptTest, TheBlockingPromptAnswersWhatThePlayerDid) {
  ASSERT_TRUE(text_prompt_available());
  const TextPrompt::Rect ok = button_of("Screenshot Name", true);
  const TextPrompt::Rect cancel = button_of("Screenshot Name", false);
  struct Case {
    const char* name;
    const char* fallback;
    std::vector<SDL_Event> events;
    const char* answer;
  };
  // In the case of the multi-byte characters the field holds 1 + 2 + 3 + 4 = 10 bytes after
  // typing. Three presses of Backspace take off 4, 3 and 2 of them and leave "a"; a Backspace that
  // worked on bytes would leave broken UTF-8.
  const std::vector<Case> cases = {
      {"typed after the default, Enter",
       "shot",
       {text_event("_"), text_event("02"), key_event(SDLK_RETURN)},
       "shot_02"},
      {"the default alone, the keypad's Enter", "menu", {key_event(SDLK_KP_ENTER)}, "menu"},
      {"UTF-8 typed, kept whole",
       "",
       {text_event("Über "), text_event("日本"), key_event(SDLK_RETURN)},
       "Über 日本"},
      {"Backspace takes whole characters of 2, 3 and 4 bytes",
       "aé€",
       {text_event("😀"), key_event(SDLK_BACKSPACE), key_event(SDLK_BACKSPACE),
        key_event(SDLK_BACKSPACE), key_event(SDLK_RETURN)},
       "a"},
      {"Backspace on an empty field does nothing",
       "",
       {key_event(SDLK_BACKSPACE), text_event("x"), key_event(SDLK_RETURN)},
       "x"},
      {"Escape dismisses, the default and the typing dropped",
       "kept?",
       {text_event("typed"), key_event(SDLK_ESCAPE)},
       ""},
      {"OK clicked", "title", {click_event(ok.x + ok.w / 2, ok.y + ok.h / 2)}, "title"},
      {"Cancel clicked", "title", {click_event(cancel.x + 2, cancel.y + 2)}, ""},
      {"a click beside the buttons does nothing",
       "t",
       {click_event(ok.x - 3, ok.y + ok.h / 2), key_event(SDLK_RETURN)},
       "t"},
      {"a line break in the default becomes a space",
       "two\nlines",
       {key_event(SDLK_RETURN)},
       "two lines"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    push_all(c.events);
    EXPECT_EQ(get_string("Screenshot Name", c.fallback), c.answer);
    // The prompt must have taken its script up to and including the event that answered it.
    EXPECT_TRUE(drain().empty());
  }
}

TEST_F(TextPromptTest, CtrlVPastesTheClipboardOnOneLine) {
  // The carriage return, the line feed and the tab each become one space, which is why the
  // expected title has two spaces after "when".
  clipboard_set_text("Crash when\r\nselling\ta relic");
  push_all({text_event("Bug: "), key_event(SDLK_v, KMOD_LCTRL), key_event(SDLK_RETURN)});
  EXPECT_EQ(get_string("Bug report title", ""), "Bug: Crash when  selling a relic");
  // V without Ctrl is not a paste (its text arrives as text input).
  push_all({key_event(SDLK_v), key_event(SDLK_RETURN)});
  EXPECT_EQ(get_string("Bug report title", "x"), "x");
}

TEST_F(TextPromptTest, QuittingTheWindowDismissesAndTheGameStillSeesTheQuit) {
  for (const SDL_Event& ending : {quit_event(), close_event()}) {
    SCOPED_TRACE(ending.type);
    push_all({text_event("half"), ending});
    EXPECT_EQ(get_string("Screenshot Name", "x"), "");
    // Both endings leave the same thing behind, a single SDL_QUIT: the window's close is turned
    // into a quit, and the one the prompt read is put back for the game.
    EXPECT_EQ(drain(), std::vector<Uint32>{SDL_QUIT});
  }
}

TEST_F(TextPromptTest, WhatComesAfterTheAnswerIsLeftForTheGame) {
  // One push serves two prompts. The first must stop reading at its Return, or it would swallow
  // the second one's "b".
  push_all({text_event("a"), key_event(SDLK_RETURN), text_event("b"), key_event(SDLK_RETURN)});
  EXPECT_EQ(get_string("Screenshot Name", ""), "a");
  EXPECT_EQ(get_string("Screenshot Name", ""), "b");
}

TEST_F(TextPromptTest, AKeyReleasedWhileThePromptIsOpenIsReleasedInTheGame) {
  // The press goes through the game's input before the prompt opens, and the frame makes the key
  // count as held.
  input_handle_sdl_event(key_event(SDLK_F9));
  game_frame();
  ASSERT_TRUE(keyboard_check(vk_f9));
  // The release is read by the prompt and not by the game loop. If the prompt did not pass it on,
  // the key would stay held in the game after the prompt closed.
  push_all({key_event(SDLK_F9, KMOD_NONE, false), key_event(SDLK_RETURN)});
  get_string("Screenshot Name", "");
  game_frame();
  EXPECT_FALSE(keyboard_check(vk_f9));
}

TEST_F(TextPromptTest, TheAsynchronousPromptPostsItsAnswerAsTheDialogEvent) {
  struct Case {
    std::vector<SDL_Event> events;
    const char* status_result;
  };
  const std::vector<Case> cases = {
      {{text_event("4"), key_event(SDLK_RETURN)}, "true|14"},
      {{text_event("4"), key_event(SDLK_ESCAPE)}, "false|"},
      {{quit_event()}, "false|"},
  };
  for (const Case& c : cases) {
    listener->got.clear();
    push_all(c.events);
    // The default is the number 1 and appears in the field as text, so typing 4 after it gives
    // "14" and not 5.
    const double id = get_string_async("Input round number to jump to.", 1);
    EXPECT_TRUE(listener->got.empty());  // delivered between frames
    drain();                             // the quit put back, in the last case
    game_frame();
    // The id ties the event to this call, and comparing the whole list shows that one event was
    // posted, not several.
    EXPECT_EQ(listener->got, std::vector<std::string>{string(Value(id)) + "|" + c.status_result});
  }
}

TEST_F(TextPromptTest, TheHookAndHeadlessRunsStillComeFirst) {
  // A hook's answer: no prompt, the events stay queued.
  dialog_set_answer_hook([](const DialogRequest&) -> std::optional<DialogAnswer> {
    return DialogAnswer{true, "from the hook"};
  });
  push_all({text_event("typed"), key_event(SDLK_RETURN)});
  EXPECT_EQ(get_string("Screenshot Name", ""), "from the hook");
  // Both pushed events are still there, so no prompt opened and read them. Draining them also
  // leaves the queue empty for the headless half.
  EXPECT_EQ(drain().size(), 2u);
  dialog_set_answer_hook({});
  // Headless: dismissed at once, nothing read.
  game_set_platform(nullptr);
  EXPECT_FALSE(text_prompt_available());
  push_all({text_event("typed"), key_event(SDLK_RETURN)});
  EXPECT_EQ(get_string("Screenshot Name", "x"), "");
  EXPECT_EQ(drain().size(), 2u);
}

// A picture of two halves, red and green.
void draw_two_halves() {
  draw_set_alpha(1);
  draw_set_colour(make_colour_rgb(200, 40, 40));
  draw_rectangle(0, 0, kW / 2.0, kH, false);
  draw_set_colour(make_colour_rgb(40, 200, 40));
  draw_rectangle(kW / 2.0, 0, kW, kH, false);
}

TEST_F(TextPromptTest, AnAnsweredPromptLeavesThePictureAsItWas) {
  draw_two_halves();
  // Twice in one frame (the bug report's title, then F9's name): the second opens over the
  // picture itself, not over the first one's dimmed picture.
  for (int i = 0; i < 2; ++i) {
    push_all({text_event("x"), key_event(SDLK_RETURN)});
    ASSERT_EQ(get_string("Screenshot Name", ""), "x");
  }
  for (const auto& [x, y, colour] :
       {std::tuple{5, 5, 0xC82828u}, std::tuple{kW / 2 - 2, kH / 2, 0xC82828u},
        std::tuple{kW / 2 + 2, kH / 2, 0x28C828u}, std::tuple{kW - 5, kH - 5, 0x28C828u}}) {
    // The mask removes the top byte, alpha, and leaves red, green and blue: 200, 40, 40 is C8 28
    // 28 in hexadecimal. The points lie near two corners and just left and right of the seam at x
    // = 480.
    EXPECT_EQ(render_read_pixel(x, y) & 0xFFFFFF, colour) << x << "," << y;
  }
}

TEST_F(TextPromptTest, TheBoxIsDrawnOverTheDimmedPicture) {
  draw_two_halves();
  TextPrompt prompt("Screenshot Name (the files go under AutoScreenshots)", "F9_");
  prompt.handle(text_event("Ranch_shop_ç"));
  prompt.draw();
  SDL_Surface* shot = render_read_backbuffer();
  ASSERT_NE(shot, nullptr);
  auto at = [&](int x, int y) {
    // The pitch is in bytes and a pixel takes four, so pitch / 4 is the step from one row to the
    // next. It may exceed the width, which is why kW is not used.
    return static_cast<const uint32_t*>(shot->pixels)[y * (shot->pitch / 4) + x] & 0xFFFFFF;
  };
  // Dimmed to 45 %: 200 * 0.45 = 90, 40 * 0.45 = 18.
  auto near = [](uint32_t px, int r, int g, int b) {
    // Each channel may be off by 3, which allows for rounding in the blend.
    return std::abs(static_cast<int>((px >> 16) & 255) - r) <= 3 &&
           std::abs(static_cast<int>((px >> 8) & 255) - g) <= 3 &&
           std::abs(static_cast<int>(px & 255) - b) <= 3;
  };
  EXPECT_TRUE(near(at(5, 5), 90, 18, 18)) << std::hex << at(5, 5);
  EXPECT_TRUE(near(at(kW - 5, kH - 5), 18, 90, 18)) << std::hex << at(kW - 5, kH - 5);
  // The box, the field and the OK button at their places.
  const TextPrompt::Rect ok =
      button_of("Screenshot Name (the files go under AutoScreenshots)", true);
  EXPECT_TRUE(near(at(static_cast<int>(ok.x + 3), static_cast<int>(ok.y + 3)), 60, 110, 200));
  // Four pixels left of the button lies the box's own colour, so the button's edge is where its
  // rectangle says.
  EXPECT_TRUE(near(at(static_cast<int>(ok.x - 4), static_cast<int>(ok.y + 3)), 38, 42, 54));
  // Text was drawn in the field: some white pixels above the buttons inside the box.
  int white = 0;
  // The region covers the 36 rows from 40 to 5 pixels above the OK button and the 240 columns left
  // of the middle.
  for (int y = static_cast<int>(ok.y) - 40; y < static_cast<int>(ok.y) - 4; ++y) {
    for (int x = kW / 2 - 240; x < kW / 2; ++x) white += at(x, y) == 0xFFFFFF;
  }
  EXPECT_GT(white, 20);
  std::vector<uint8_t> png = render_encode_png(shot);
  SDL_FreeSurface(shot);
  const std::string path = ::testing::TempDir() + "text_prompt.png";
  // The picture is written for a person to look at; a file that cannot be opened does not fail the
  // test.
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
    std::printf("the prompt's picture: %s\n", path.c_str());
  }
}

}  // namespace

namespace {

TEST_F(TextPromptTest, ALongTextKeepsItsEndAndTheCaretInTheField) {
  // Starts from black, so that a white pixel can only come from the prompt.
  render_clear(0, 1);
  // The spaces paint nothing and are far wider than the field. The four letters become visible
  // only if the field shows the end of its text.
  TextPrompt p("Bug report title", std::string(300, ' ') + "WWWW");
  p.draw();
  SDL_Surface* shot = render_read_backbuffer();
  ASSERT_NE(shot, nullptr);
  auto white = [&](int x, int y) {
    return (static_cast<const uint32_t*>(shot->pixels)[y * (shot->pitch / 4) + x] & 0xFFFFFF) ==
           0xFFFFFF;
  };
  // The field's row: between the message and the buttons, across the box.
  const TextPrompt::Rect ok = p.ok_button(), cancel = p.cancel_button();
  const int box_right = static_cast<int>(cancel.x + cancel.w);  // the field ends there too
  int inside = 0, outside = 0, near_end = 0;
  for (int y = static_cast<int>(ok.y) - 40; y < static_cast<int>(ok.y) - 4; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (!white(x, y)) continue;
      if (x <= box_right)
        ++inside;
      else
        ++outside;
      // The last 60 columns of the field are counted apart: text that was merely clipped, without
      // scrolling to its end, would leave them almost empty.
      if (x > box_right - 60 && x <= box_right) ++near_end;
    }
  }
  SDL_FreeSurface(shot);
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);    // clipped to the field
  EXPECT_GT(near_end, 20);  // the end of the text and the caret are in view
}

}  // namespace

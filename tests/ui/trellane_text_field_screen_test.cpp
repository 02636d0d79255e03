// An editable text field after the program's real start-up, headless, drawn offscreen, used by
// injected mouse, keys and typed text as a player would: typing, caret moves, the character
// limit and commits; presses that place the caret, Shift presses, double and triple presses and
// drags that select; Shift-arrow selection, the clipboard, undo and redo. The picture of a
// selection is saved as a PNG.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/strings.h"
#include "engine/graphics/display.h"
#include "engine/graphics/text.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/io/clipboard.h"
#include "engine/io/environment.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/platform/on_mobile.h"
#include "src/platform/platform_checks.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "src/ui/trellane_virtual_keyboard.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class TextFieldScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
    ASSERT_TRUE(studio_splash_room_emptied());
  }
  void TearDown() override {
    platform_set_os_type(Value());  // a test may stand a phone in
    started_screen_close();
  }

  // The field: a dark panel whose text is the stored text, committed back into it.
  void build(const std::string& text, Value max_characters = undefined) {
    stored = text;
    const Value shown = fn([this](const Value&, Args) { return Value(stored); });
    const Value commit = fn([this](const Value&, Args args) {
      stored = string(arg(args, 0));
      commits.push_back(stored);
      return Value();
    });
    tl_parse(def(
        {{"id", "field"},
         {"size", pair(700, 160)},
         {"position", pair(num(display_get_gui_width()) / 2, num(display_get_gui_height()) / 2)},
         {"padding", 20},
         {"interactive", true},
         {"focusable", true},
         {"renderers", arr({def({{"color", 0x302820}}), def({{"text", shown},
                                                             {"set_text", commit},
                                                             {"max_characters", max_characters},
                                                             {"alignment", pair(0, 0)},
                                                             {"color", 0xF0F0F0},
                                                             {"multi_line", true}})})}}));
    game_frames(2);
  }
  TrellaneTextRenderer& field() {
    return *struct_cast<TrellaneTextRenderer>(tl_frame("field")->renderers.at(1));
  }
  double caret() { return num(field().editing_cursor_pos); }
  std::string text() { return string(field().editing_text); }
  std::string selected() {
    const Value s = field().editing_selection;
    return s.is_undefined() ? "<none>" : string(s["text"]);
  }
  // The GUI point just right of the boundary before position p of the (single-line) text, a
  // little below the line's top: the line bounds as the field lays them out.
  std::pair<double, double> point_of(double p) {
    TrellaneTextRenderer& f = field();
    draw_set_font(f.cached_font);
    f._line_bounds_refresh(f.draw_position.at(0), f.draw_position.at(1), f.draw_scale.at(0),
                           f.draw_scale.at(1));
    const Value c = f._editing_get_pos_coords(p, 0);
    const auto* lb = struct_cast<TrellaneTextBounds>(f.line_bounds.at(0));
    return {num(c["x"]) + 1, num(lb->top) + 4};
  }
  void move_to(double p) {
    const auto [x, y] = point_of(p);
    input_inject_mouse_move_gui(0, x, y);
    game_frame();
  }
  void press_at(double p) {
    move_to(p);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frame();
  }
  // A click to the right of the field's text, pressed and let go over three frames.
  static void click_right_of_text() {
    input_inject_mouse_move_gui(0, num(display_get_gui_width()) / 2 + 300,
                                num(display_get_gui_height()) / 2 - 50);
    game_frame();
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frame();
  }
  void type(const std::string& s) {
    input_inject_text(s);
    game_frame();
  }
  void tap(double vk, std::initializer_list<double> held = {}) {
    for (double h : held) input_inject_key_down(h);
    input_inject_key_down(vk);
    game_frame();
    // The key goes up before the keys held with it, as a player lets go of a combination.
    input_inject_key_up(vk);
    game_frame();
    for (double h : held) input_inject_key_up(h);
    if (held.size() > 0) game_frame();
  }
  // A chord struck as one: every key goes down in one frame and up together in the next.
  void chord(std::initializer_list<double> keys) {
    for (double k : keys) input_inject_key_down(k);
    game_frame();
    for (double k : keys) input_inject_key_up(k);
    game_frame();
  }
  // A repeat of the held Backspace as the system sends it.
  static void os_repeat_backspace() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.repeat = 1;
    e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    e.key.keysym.sym = SDLK_BACKSPACE;
    input_handle_sdl_event(e);
  }
  OffscreenPlatform platform_;
  std::string stored;
  std::vector<std::string> commits;
};

TEST_F(TextFieldScreen, TypingMovesTheCaretKeepsTheLimitAndCommits) {
  build("hello", 12.0);
  EXPECT_EQ(caret(), -1);
  // A press to the right of the text puts the caret at its end and gives the field the focus.
  click_right_of_text();
  EXPECT_EQ(caret(), 6);
  EXPECT_TRUE(tl_has_focus("field"));
  type(" world");
  type("!!!");
  EXPECT_EQ(text(), "hello world!");  // cut to 12 characters
  EXPECT_EQ(caret(), 13);
  tap(vk_backspace);
  EXPECT_EQ(text(), "hello world");
  for (int i = 0; i < 5; ++i) tap(vk_left);
  EXPECT_EQ(caret(), 7);
  type("big ");  // the whole text is cut to the limit, from its end
  EXPECT_EQ(text(), "hello big wo");
  EXPECT_EQ(caret(), 11);
  tap(vk_delete);
  EXPECT_EQ(text(), "hello big o");
  tap(vk_home);
  EXPECT_EQ(caret(), 1);
  tap(vk_end);
  EXPECT_EQ(caret(), 12);
  // Enter commits and editing goes on with the committed text; Escape commits and ends it.
  tap(vk_enter);
  EXPECT_EQ(commits, (std::vector<std::string>{"hello big o"}));
  EXPECT_GE(caret(), 1);
  type("x");
  EXPECT_EQ(text(), "hello big ox");
  tap(vk_escape);
  EXPECT_EQ(commits, (std::vector<std::string>{"hello big o", "hello big ox"}));
  EXPECT_EQ(caret(), -1);
  EXPECT_FALSE(tl_has_focus("field"));
  EXPECT_EQ(stored, "hello big ox");
  // Typing now reaches nothing.
  type("zzz");
  EXPECT_EQ(stored, "hello big ox");
  EXPECT_TRUE(field().editing_text.is_undefined());
}

TEST_F(TextFieldScreen, PressesPlaceTheCaretAndSelectRangesWordsAndLines) {
  build("alpha beta gamma");
  press_at(3);
  EXPECT_EQ(caret(), 3);
  EXPECT_EQ(selected(), "<none>");
  // Shift and a press: from the caret to the pressed place.
  move_to(9);
  input_inject_key_down(vk_shift);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  input_inject_key_up(vk_shift);
  game_frame();
  EXPECT_EQ(selected(), "pha be");
  game_frames(20);
  // Two quick presses on one place: the word; a third: the line.
  press_at(8);
  EXPECT_EQ(selected(), "<none>");
  press_at(8);
  EXPECT_EQ(selected(), "beta");
  press_at(8);
  EXPECT_EQ(selected(), "alpha beta gamma");
  // A press after a quarter of a second is a single press again.
  game_frames(20);
  press_at(8);
  EXPECT_EQ(selected(), "<none>");
  EXPECT_EQ(caret(), 8);
  game_frames(20);
  // A drag from the start over "alpha" selects it.
  move_to(1);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  move_to(4);
  move_to(6);
  EXPECT_EQ(selected(), "alpha");
  ASSERT_TRUE(started_screen_save("skirmada_ui_text_field", "text_field_selection.png"));
  input_inject_mouse_button_up(0, mb_left);
  game_frame();
  EXPECT_EQ(selected(), "alpha");
  EXPECT_EQ(caret(), 6);
}

TEST_F(TextFieldScreen, ShiftArrowsSelectAndTheClipboardAndUndoWork) {
  build("one two");
  press_at(8);
  EXPECT_EQ(caret(), 8);
  for (int i = 0; i < 3; ++i) tap(vk_left, {vk_shift});
  EXPECT_EQ(selected(), "two");
  tap(ord("C"), {vk_control});
  EXPECT_EQ(clipboard_get_text(), "two");
  EXPECT_EQ(text(), "one two");
  tap(ord("X"), {vk_control});
  EXPECT_EQ(text(), "one ");
  tap(ord("V"), {vk_control});
  tap(ord("V"), {vk_control});
  EXPECT_EQ(text(), "one twotwo");
  // Undo steps back through the pastes to the text before the cut, its selection restored.
  tap(ord("Z"), {vk_control});
  EXPECT_EQ(text(), "one two");
  tap(ord("Z"), {vk_control});
  EXPECT_EQ(text(), "one ");
  tap(ord("Z"), {vk_control});
  EXPECT_EQ(text(), "one two");
  EXPECT_EQ(selected(), "two");
  tap(ord("Z"), {vk_control});  // nothing further back
  EXPECT_EQ(text(), "one two");
  tap(ord("Z"), {vk_control, vk_shift});
  EXPECT_EQ(text(), "one ");
  tap(ord("Z"), {vk_control, vk_shift});
  tap(ord("Z"), {vk_control, vk_shift});
  EXPECT_EQ(text(), "one twotwo");
  // Select all and delete; typing over a selection replaces it.
  tap(ord("A"), {vk_control});
  EXPECT_EQ(selected(), "one twotwo");
  type("new");
  EXPECT_EQ(text(), "new");
  tap(ord("A"), {vk_control});
  tap(vk_delete);
  EXPECT_EQ(text(), "");
  EXPECT_EQ(caret(), 1);
}

TEST_F(TextFieldScreen, TextArrivingWithASpaceInItIsOneUndoStep) {
  build("x");
  press_at(2);
  // The first typing takes an undo point of the text before it; more typing right after takes
  // none, unless what arrives in one frame holds a space: a word boundary.
  type("y");
  type("z");
  type("a b");
  type("c");
  EXPECT_EQ(text(), "xyza bc");
  tap(ord("Z"), {vk_control});
  EXPECT_EQ(text(), "xyz");
  tap(ord("Z"), {vk_control});
  EXPECT_EQ(text(), "x");
  tap(ord("Z"), {vk_control, vk_shift});
  EXPECT_EQ(text(), "xyz");
}

// Each start of editing keeps the history, and its first typing takes an undo point, whether
// the field is opened again by a press or by the focus: undo stops at the text it opened with.
TEST_F(TextFieldScreen, TheFirstTypingOfEachStartOfEditingTakesAnUndoPoint) {
  build("hello");
  press_at(6);
  type("ab");
  tap(vk_escape);
  EXPECT_EQ(stored, "helloab");
  EXPECT_LT(caret(), 0);
  tl_set_focus("field");
  game_frame();
  EXPECT_EQ(caret(), 8);
  type("cd");
  tap(vk_escape);
  press_at(10);
  type("ef");
  EXPECT_EQ(text(), "helloabcdef");
  tap(ord("Z"), {vk_control});
  EXPECT_EQ(text(), "helloabcd");
  tap(ord("Z"), {vk_control});
  EXPECT_EQ(text(), "helloab");
  tap(ord("Z"), {vk_control});
  EXPECT_EQ(text(), "hello");
  tap(ord("Z"), {vk_control, vk_shift});
  EXPECT_EQ(text(), "helloab");
}

// Ctrl and Z struck together and let go together, twice: the released Z forgot its countdown,
// so the second chord undoes at once instead of waiting for the key's repeat.
TEST_F(TextFieldScreen, EveryUndoChordStruckAsOneTakesEffectAtOnce) {
  build("x");
  press_at(2);
  type("y");
  type("a b");
  EXPECT_EQ(text(), "xya b");
  chord({vk_control, ord("Z")});
  EXPECT_EQ(text(), "xy");
  chord({vk_control, ord("Z")});
  EXPECT_EQ(text(), "x");
  chord({vk_control, vk_shift, ord("Z")});
  EXPECT_EQ(text(), "xy");
  EXPECT_TRUE(field().editing_key_hold_timers.is_undefined());
}

TEST_F(TextFieldScreen, TypingIntoAnEmptyFieldAfterLeftKeepsTheOrderOfTheCharacters) {
  build("");
  input_inject_mouse_move_gui(0, num(display_get_gui_width()) / 2,
                              num(display_get_gui_height()) / 2);
  game_frame();
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  game_frame();
  ASSERT_TRUE(tl_has_focus("field"));
  EXPECT_EQ(caret(), 1);
  // An empty text has the caret positions 0 and 1: Left goes to 0.
  tap(vk_left);
  EXPECT_EQ(caret(), 0);
  type("a");
  type("b");
  type("c");
  EXPECT_EQ(text(), "abc");
  EXPECT_EQ(caret(), 4);
}

// A held Backspace, with the system's own auto-repeat beside the field's repeat: the letter typed
// right after the key is let go reaches the text, whichever frame the key goes up in and even
// when the system's last repeat comes in that very frame.
TEST_F(TextFieldScreen, TextTypedAfterAHeldBackspaceArrivesWhole) {
  build(std::string(80, 'x'));
  click_right_of_text();
  tap(vk_end);
  ASSERT_EQ(caret(), 81);
  struct Case {
    int held_frames;
    bool repeat_as_it_goes_up;
  } cases[] = {{38, false}, {39, false}, {40, false}, {41, false}, {39, true}};
  for (const Case& c : cases) {
    input_inject_key_down(vk_backspace);
    game_frame();
    // After half a second the system repeats the key every other frame.
    for (int f = 1; f < c.held_frames; ++f) {
      if (f >= 30 && f % 2 == 0) os_repeat_backspace();
      game_frame();
    }
    if (c.repeat_as_it_goes_up) os_repeat_backspace();
    input_inject_key_up(vk_backspace);
    game_frame();
    const std::string before = text();
    type("a");
    EXPECT_EQ(text(), before + "a") << c.held_frames << " frames, " << c.repeat_as_it_goes_up;
    tap(vk_backspace);
  }
}

// On a phone the tap that opens the field leaves the caret after the last character, wherever the
// finger lands and however long it stays down.
TEST_F(TextFieldScreen, OnAPhoneATapOpensTheFieldWithTheCaretAfterTheLastCharacter) {
  platform_set_os_type(os_android);
  ASSERT_TRUE(on_mobile());
  build("hello world");
  struct Case {
    double p;  // the position tapped
    int frames_down;
  } cases[] = {{1, 1}, {4, 1}, {4, 6}, {12, 6}};
  for (const Case& c : cases) {
    const auto [x, y] = point_of(c.p);
    input_inject_mouse_move_gui(0, x, y);
    input_inject_mouse_button_down(0, mb_left);
    game_frames(c.frames_down);
    input_inject_mouse_button_up(0, mb_left);
    game_frames(2);
    EXPECT_TRUE(tl_has_focus("field"));
    EXPECT_EQ(caret(), 12) << "at " << c.p << ", down for " << c.frames_down << " frames";
    tl_unset_focus("field");
    game_frames(2);
    ASSERT_EQ(caret(), -1);
  }
}

// On a phone, however editing ends, the on-screen keyboard and the IME go with it; a
// focus-locked field that Escape leaves takes editing up again with the keyboard still shown.
TEST_F(TextFieldScreen, OnAPhoneTheKeyboardGoesWhenEditingEnds) {
  platform_set_os_type(os_android);
  ASSERT_TRUE(on_mobile());
  build("hello world");
  struct Case {
    const char* how;
    bool locked;
    bool editing_after;
  } cases[] = {{"escape", false, false},
               {"enter", false, false},
               {"press outside", false, false},
               {"escape", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + (c.locked ? ", locked" : ""));
    tl_frame("field")->focus_locked = c.locked;
    press_at(4);
    game_frame();
    ASSERT_EQ(caret(), 12);
    ASSERT_TRUE(tl_virtual_keyboard_showing());
    ASSERT_TRUE(tl_ime_is_enabled());
    const std::string how = c.how;
    if (how == "escape") {
      tap(vk_escape);
    } else if (how == "enter") {
      tap(vk_enter);
    } else {
      input_inject_mouse_move_gui(0, 50, 50);
      input_inject_mouse_button_down(0, mb_left);
      game_frame();
      input_inject_mouse_button_up(0, mb_left);
      game_frame();
    }
    game_frames(2);
    EXPECT_EQ(tl_has_focus("field"), c.editing_after);
    EXPECT_EQ(caret(), c.editing_after ? 12 : -1);
    EXPECT_EQ(tl_virtual_keyboard_showing(), c.editing_after);
    EXPECT_EQ(tl_ime_is_enabled(), c.editing_after);
    tl_frame("field")->focus_locked = false;
    tl_unset_focus("field");
    game_frames(2);
    ASSERT_EQ(caret(), -1);
    ASSERT_FALSE(tl_virtual_keyboard_showing());
  }
}

// On a phone, a field that goes out of sight while it edits, destroyed with its screen or
// deactivated, takes the on-screen keyboard and the IME with it: no drawing of it is left to.
TEST_F(TextFieldScreen, OnAPhoneAFieldThatGoesOutOfSightTakesTheKeyboardWithIt) {
  platform_set_os_type(os_android);
  for (const bool destroyed : {true, false}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "deactivated");
    build("hello world");
    press_at(4);
    game_frame();
    ASSERT_TRUE(tl_virtual_keyboard_showing());
    ASSERT_TRUE(tl_ime_is_enabled());
    if (destroyed) {
      tl_destroy("field");
    } else {
      tl_set_active("field", false);
    }
    game_frames(2);
    EXPECT_FALSE(tl_has_focus("field"));
    EXPECT_FALSE(tl_virtual_keyboard_showing());
    EXPECT_FALSE(tl_ime_is_enabled());
    if (!destroyed) tl_destroy("field");
    game_frames(1);
  }
}

}  // namespace

// The on-screen keyboard: its key grid from the caller's key sets, typing with the mouse, the
// gamepad and the physical keyboard (modifiers, text checks), the keys' layers and looks, the
// gamepad highlight's moves and repeat, and the blend between the two presentations.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "src/core/text/ql_clipboard.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/resolution.h"
#include "src/graphics/set_depth_to_top.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/onscreen/o_generic_keyboard.h"
#include "src/input/onscreen/o_generic_keyboard_key.h"
#include "tests/core/log/debug_capture.h"
#include "tests/input/input_fixture.h"

namespace skirmada::testing {
namespace {

using namespace engine;

class OnscreenKeyboard : public InputWorld {
 protected:
  void SetUp() override {
    InputWorld::SetUp();
    SECONDS_SINCE_UPDATE = 1.0 / 60;
    GAMEPAD_ACTIVE = false;
    ALWAYS_ON_TOP = ds_list_create();  // as the common start-up makes it
    // A view as wide as the GUI, as the game's rooms have.
    const double camera = camera_create();
    camera_set_view_size(camera, GUIWIDTH, GUIHEIGHT);
    view_camera[0] = camera;
  }
  void TearDown() override {
    GAMEPAD_ACTIVE = false;
    SECONDS_SINCE_UPDATE = 1;
    InputWorld::TearDown();
  }
  // A keyboard of the key sets (rows per set), 1400 x 400, only the first arguments given.
  o_generic_keyboard& open(const Value& sets, std::vector<Value> more = {}) {
    std::vector<Value> args = {sets, "", 400, 1400};
    for (const Value& v : more) args.push_back(v);
    board_id = spawn_generic_keyboard(Args(args.data(), args.size()));
    return board();
  }
  o_generic_keyboard& board() { return *instance_get<o_generic_keyboard>(board_id); }
  o_generic_keyboard_key& key(double row, double column) {
    return *instance_get<o_generic_keyboard_key>(board().key_instances.at(row).at(column));
  }
  // The key whose layer 0 entry is the code.
  o_generic_keyboard_key* find(const std::string& code) {
    o_generic_keyboard_key* found = nullptr;
    with<o_generic_keyboard_key>(o_generic_keyboard_key_object(), [&](o_generic_keyboard_key& k) {
      if (string(k.mychar.at(0)) == code) found = &k;
    });
    return found;
  }
  // One left click on the key where the last frame placed it.
  void click(const std::string& code) {
    o_generic_keyboard_key* k = find(code);
    ASSERT_NE(k, nullptr) << code;
    input_inject_mouse_move_gui(0, k->x, k->y);
    input_inject_mouse_button_down(0, mb_left);
    step();
    input_inject_mouse_button_up(0, mb_left);
    step();
  }
  void type(const std::vector<std::string>& codes) {
    for (const std::string& c : codes) click(c);
  }
  std::string text() { return string(board().input); }
  static Value sets(std::initializer_list<std::initializer_list<const char*>> rows) {
    const Value out = array_create(0);
    for (const auto& set : rows) {
      const Value s = array_create(0);
      for (const char* r : set) array_push(s, r);
      array_push(out, s);
    }
    return out;
  }
  static int highlighted_count() {
    int n = 0;
    with<o_generic_keyboard_key>(o_generic_keyboard_key_object(),
                                 [&n](o_generic_keyboard_key& k) { n += bool(k.highlighted); });
    return n;
  }
  Value board_id;
};

TEST_F(OnscreenKeyboard, TheGridComesFromTheKeySetsWithColumnsAsWideAsTheirWidestCode) {
  o_generic_keyboard& kb = open(sets({{"1234567890-=~b", "~szxcvbnm,./~s", "~~ab~"},
                                      {"!@#$%^&*()_+~b", "~SZXCVBNM<>?~s", "~~A"}}));
  EXPECT_EQ(kb.widest_row, Value(14));
  EXPECT_EQ(kb.num_rows, Value(3));
  EXPECT_EQ(kb.key_width, Value(100));
  EXPECT_EQ(kb.key_height, Value(133));
  EXPECT_EQ(array_length(kb.key_instances.at(0)), 13);
  EXPECT_EQ(key(0, 12).base_width, Value(150));  // "~b"
  EXPECT_EQ(key(1, 0).width, Value(200));        // "~s"
  EXPECT_EQ(key(1, 1).width, Value(100));
  EXPECT_EQ(string(key(1, 1).mychar.at(1)), "Z");
  // "~~" is one key; a "~" at the row's end is a key of its own; the shorter layer gives "".
  EXPECT_EQ(array_length(kb.key_instances.at(2)), 4);
  EXPECT_EQ(string(key(2, 0).mychar.at(0)), "~~");
  EXPECT_EQ(string(key(2, 3).mychar.at(0)), "~");
  EXPECT_EQ(string(key(2, 3).mychar.at(1)), "");
  EXPECT_EQ(highlighted_count(), 1);
  EXPECT_TRUE(bool(key(0, 0).highlighted));
  EXPECT_TRUE(bool(kb.only_allow_current_keys));
  EXPECT_EQ(kb.max_length, Value(64));

  // Opening another replaces it whole.
  const Value first = board_id;
  board().input = "abc";
  open(sets({{"qwe", "asd"}}));
  EXPECT_FALSE(instance_exists(first));
  EXPECT_EQ(instance_number(o_generic_keyboard_key_object()), 6);
  EXPECT_EQ(text(), "");
  EXPECT_EQ(highlighted_count(), 1);

  // A column with a 2-unit code in one layer and a plain key in the other is 2 units in both;
  // a key's pixel width need not be whole.
  open(sets({{"~sab"}, {"xab"}}), {});
  EXPECT_EQ(key(0, 0).width, Value(2 * real(board().key_width)));
}

// The keyboard stays in front of every other instance: of a window kept on top that was open
// before it, and of a fade that puts itself on top after it, its keys with it.
// Without a height from the caller the keyboard is as tall as the GUI's vertical centre, to the
// nearest whole number (an exact half to the even one: a GUI of odd height).
TEST_F(OnscreenKeyboard, LeftWithoutAHeightItIsTheGuiCentreToTheNearestWhole) {
  const double centre = GUI_YCENTER;
  struct Case {
    double centre, height;
  } cases[] = {{1080, 1080}, {1080.5, 1080}, {1081.5, 1082}, {1080.4, 1080}};
  for (const Case& c : cases) {
    GUI_YCENTER = c.centre;
    const Value keys = sets({{"1234567890"}});
    board_id = spawn_generic_keyboard(Args(&keys, 1));
    EXPECT_EQ(board().height, Value(c.height)) << c.centre;
  }
  GUI_YCENTER = centre;
}

TEST_F(OnscreenKeyboard, StaysInFrontOfWindowsKeptOnTopAndOfLaterInstances) {
  const Value window = instance_create_depth(0, 0, 0, o_colorfade_object());
  with(window, [] { set_depth_to_top(true); });  // as a confirmation window opens
  open(sets({{"qwe"}}));
  EXPECT_LT(board().depth, instance_get(window)->depth);
  const Value fade = spawn_colorfade(0, 1, 0, 1);
  EXPECT_LT(board().depth, instance_get(fade)->depth);
  step();
  EXPECT_LT(key(0, 0).depth, instance_get(fade)->depth);
  EXPECT_LT(key(0, 0).depth, instance_get(window)->depth);
}

TEST_F(OnscreenKeyboard, MouseTypingWithShiftCapsFnAndTheTextChecks) {
  const Value invalid = "x";
  std::vector<Value> args = {sets({{"abx~b", "~s~c~f~r~t~d", "~~ "},
                                   {"ABX~b", "~s~c~f~r~t~d", "~~ "},
                                   {"123~b", "~s~c~f~r~t~d", "~~ "}}),
                             "xx", 400, 1400};
  board_id = spawn_generic_keyboard(Args(args.data(), args.size()));
  EXPECT_EQ(ds_list_size(board().invalid_chars), 2);
  step();
  // Clicks in the first 0.1 s do nothing.
  click("a");
  EXPECT_EQ(text(), "");
  step(6);
  type({"a", "~s", "a", "a"});  // Shift is one-shot
  EXPECT_EQ(text(), "aAa");
  type({"~c", "b", "b", "~s", "b"});  // Shift under Caps turns Caps off but still shifts once
  EXPECT_EQ(text(), "aAaBBB");
  type({"b"});
  EXPECT_EQ(text(), "aAaBBBb");
  type({"~f", "a", "~f", "~f"});  // Fn types the Fn layer's entry once; twice turns it off
  EXPECT_EQ(text(), "aAaBBBb1");
  EXPECT_EQ(board().alt, Value(0));
  type({"~~", "~d"});
  EXPECT_EQ(text(), "aAaBBBb1~");  // ".com": "." "c" "o" "m" are not among the keys
  DebugCapture capture;
  type({"x", "~r", "~t"});  // invalid; Enter and Tab are offered by no key
  EXPECT_EQ(text(), "aAaBBBb1~");
  bool logged_invalid = false, logged_foreign = false;
  for (const std::string& l : capture.lines) {
    logged_invalid |= l.find("x is not a valid character. REMOVING!") != std::string::npos;
    logged_foreign |= l.find("is not included in the key set. REMOVING!") != std::string::npos;
  }
  EXPECT_TRUE(logged_invalid);
  EXPECT_TRUE(logged_foreign);
  for (int i = 0; i < 12; ++i) click("~b");
  EXPECT_EQ(text(), "");  // Del on an empty text leaves it empty
  EXPECT_EQ(keyboard_string(), "");
}

// A key's sound plays at priority 10, over a sound of lower priority when every voice is busy,
// both for a click and for a physical key that the keyboard echoes.
TEST_F(OnscreenKeyboard, KeySoundsTakeAVoiceFromALowerPrioritySound) {
  const Value click_sound = Value::ref(RefType::Sound, audio_asset_register("sfx_test_key"));
  const Value busy = Value::ref(RefType::Sound, audio_asset_register("sfx_test_busy"));
  std::vector<Value> args = {sets({{"ab"}}), "", 400, 1400, click_sound};
  board_id = spawn_generic_keyboard(Args(args.data(), args.size()));
  step(8);
  audio_stop_all();
  audio_channel_num(1);
  audio_play_sound(busy, 5, true);
  input_inject_mouse_move_gui(0, find("a")->x, find("a")->y);
  input_inject_mouse_button_down(0, mb_left);
  step();
  EXPECT_EQ(text(), "a");
  EXPECT_TRUE(audio_is_playing(click_sound));
  EXPECT_FALSE(audio_is_playing(busy));
  input_inject_mouse_button_up(0, mb_left);
  step();

  audio_stop_all();
  audio_play_sound(busy, 5, true);
  input_inject_text("b");
  input_inject_key_down('B');
  step();
  input_inject_key_up('B');
  EXPECT_TRUE(audio_is_playing(click_sound));
  audio_channel_num(128);
}

TEST_F(OnscreenKeyboard, PhysicalTypingPastingAndTheLengthLimit) {
  std::vector<Value> args = {sets({{"abc", "de "}, {"ABC", "DE "}}),
                             "",
                             400,
                             1400,
                             undefined,
                             undefined,
                             16777215,
                             0,
                             0,
                             -1,
                             0,
                             0.7,
                             16777215,
                             -1,
                             5};
  board_id = spawn_generic_keyboard(Args(args.data(), args.size()));
  step(8);
  input_inject_text("aBzcd e");  // z is no key; upper case stays
  step(2);
  EXPECT_EQ(text(), "aBcd");  // cut to 5 first, then z removed
  EXPECT_EQ(keyboard_string(), "aBcd");
  // Something else clears keyboard_string: the keyboard puts its text back.
  keyboard_string_set("");
  step();
  EXPECT_EQ(keyboard_string(), "aBcd");

  // A held physical key keeps its on-screen key pressed.
  input_inject_key_down('D');
  step();
  EXPECT_LT(real(find("d")->scale), 1);
  input_inject_key_up('D');

  // A paste replaces the whole text and is checked, also when it equals the text.
  if (ql_clipboard_os_has_clipboard()) {
    ql_clipboard_set_text("bad cab!");
    input_inject_key_down(vk_control);
    input_inject_key_down('V');
    step();
    input_inject_key_up('V');
    input_inject_key_up(vk_control);
    step();
    EXPECT_EQ(text(), "bad c");  // "!" removed, then cut to 5
  }
}

TEST_F(OnscreenKeyboard, KeysShowTheirLayerAndLightTheModifiersThatAreOn) {
  o_generic_keyboard& kb = open(sets({{"a~s~c~fb"}, {"A~s~c~f"}, {"1~s~c~f"}, {"!~s~c~f"}}));
  step();
  struct Case {
    double shift, alt;
    bool caps;
    const char* label;
    bool shift_lit, caps_lit, fn_lit;
  };
  const Case cases[] = {
      {0, 0, false, "a", false, false, false}, {1, 0, false, "A", true, false, false},
      {0, 2, false, "1", false, false, true},  {1, 2, false, "!", true, false, true},
      {1, 0, true, "A", false, true, false},
  };
  o_generic_keyboard_key& a = key(0, 0);
  kb.gamepad_key_brightness = 1;  // keys at rest at full brightness and size
  kb.gamepad_key_scale = 1;
  step(60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    kb.shift = c.shift;
    kb.alt = c.alt;
    kb.caps = c.caps;
    step();
    EXPECT_EQ(string(a.key_display), c.label);
    EXPECT_EQ(key(0, 1).drawn_body == real(key(0, 1).bg_flashcolor), c.shift_lit);
    EXPECT_EQ(key(0, 2).drawn_body == real(key(0, 2).bg_flashcolor), c.caps_lit);
    EXPECT_EQ(key(0, 3).drawn_body == real(key(0, 3).bg_flashcolor), c.fn_lit);
  }
  // Special keys show their labels and keep their codes; a layer without the key shows "".
  EXPECT_EQ(string(key(0, 1).key_display), "Shift");
  EXPECT_EQ(string(key(0, 1).current_char), "~s");
  EXPECT_EQ(string(key(0, 4).key_display), "");
  EXPECT_EQ(string(key(0, 4).current_char), "");
  kb.shift = 0;
  kb.alt = 0;
  kb.caps = false;
  step();

  // A press flashes fully in its frame and eases back to rest in 18 frames at 60 per second.
  a.scale = a.scale_poke;
  step();
  EXPECT_EQ(a.drawn_body, real(a.bg_flashcolor));
  EXPECT_EQ(a.drawn_label, real(a.text_flashcolor));
  int frames = 1;
  while (a.scale != Value(1) && frames < 60) {
    step();
    ++frames;
  }
  EXPECT_EQ(frames, 18);
  step();
  EXPECT_EQ(a.drawn_body, real(a.bg_color));
  // Without a gamepad and not highlighted, a key eases to 0.7 brightness: colours scale by it,
  // an outline of -1 stays -1.
  kb.gamepad_key_brightness = 0.7;
  kb.gamepad_key_scale = 0.8;
  a.bordercolor = -1;
  a.bg_color = make_colour_rgb(200, 100, 10);
  step(120);
  EXPECT_EQ(a.brightness, Value(0.7));
  EXPECT_EQ(a.scalemod, Value(0.8));
  EXPECT_EQ(a.drawn_body, make_colour_rgb(140, 70, 7));
  EXPECT_EQ(a.drawn_outline, -1);

  // A key whose keyboard is gone destroys itself at its next draw.
  const Value key_id = a.id.value();
  instance_destroy(board_id);  // its Destroy takes every key along
  EXPECT_FALSE(instance_exists(key_id));
}

TEST_F(OnscreenKeyboard, TheStickMovesTheHighlightWithWrapsAndAnAcceleratingRepeat) {
  const double pad = add_pad();
  GAMEPAD_ACTIVE = true;
  open(sets({{"qwertyuiop", "asdfghjkl", "zxcvbnm"}}));
  step(30);  // the gamepad presentation: equal widths, rows on the grid
  EXPECT_EQ(board().gamepad_mode, Value(1));
  EXPECT_EQ(board().gamepad_alignment, Value(1));
  const auto at = [this]() {
    o_generic_keyboard_key* found = nullptr;
    with<o_generic_keyboard_key>(o_generic_keyboard_key_object(), [&](o_generic_keyboard_key& k) {
      if (bool(k.highlighted)) found = &k;
    });
    return found ? string(found->mychar.at(0)) : std::string("none");
  };
  const auto push = [&](double button) {
    input_inject_gamepad_button(pad, button, true);
    step();
    input_inject_gamepad_button(pad, button, false);
    step();
  };
  struct Move {
    double button;
    const char* to;
  };
  const Move moves[] = {{gp_padl, "p"},  // left from the first key wraps to the row's last
                        {gp_padr, "q"},  // right from the last wraps to the first
                        {gp_padu, "z"},  // up from the top row wraps to the last, nearest key
                        {gp_padd, "e"},  // down from the last wraps to the top, nearest key
                        {gp_padd, "d"}, {gp_padr, "f"}, {gp_padd, "x"}};
  for (const Move& m : moves) {
    push(m.button);
    EXPECT_EQ(at(), m.to);
  }
  // Held: at once, then after 0.25, 0.15 and 0.05 s, then every 0.04 s.
  std::vector<int> move_frames;
  std::string last = at();
  input_inject_gamepad_button(pad, gp_padr, true);
  for (int f = 1; f <= 40; ++f) {
    step();
    if (at() != last) move_frames.push_back(f);
    last = at();
  }
  input_inject_gamepad_button(pad, gp_padr, false);
  ASSERT_GE(move_frames.size(), 6u);
  EXPECT_EQ(move_frames[0], 1);
  EXPECT_EQ(move_frames[1] - move_frames[0], 15);
  EXPECT_EQ(move_frames[2] - move_frames[1], 9);
  EXPECT_EQ(move_frames[3] - move_frames[2], 3);
  EXPECT_EQ(move_frames[4] - move_frames[3], 3);  // 0.04 s is 2.4 frames: the third frame

  // Held confirm types the highlighted key at once, after 0.35 s, 0.2 s more, then every 0.05 s.
  step(5);
  board().input = "";
  std::vector<int> typed;
  input_inject_gamepad_button(pad, gp_face1, true);
  for (int f = 1; f <= 45; ++f) {
    const size_t before = text().size();
    step();
    if (text().size() > before) typed.push_back(f);
  }
  input_inject_gamepad_button(pad, gp_face1, false);
  step();
  ASSERT_GE(typed.size(), 5u);
  EXPECT_EQ(typed[1] - typed[0], 21);  // 0.35 s at 60 frames a second
  EXPECT_EQ(typed[2] - typed[1], 12);
  EXPECT_EQ(typed[3] - typed[2], 3);
  EXPECT_EQ(typed[4] - typed[3], 3);

  // The pad gone from use: no key stays highlighted and the rows centre again before the widths
  // return.
  input_inject_gamepad_disconnect(pad);
  step();
  GAMEPAD_ACTIVE = false;
  step();
  EXPECT_EQ(highlighted_count(), 0);
  EXPECT_LT(real(board().gamepad_alignment), 1);
  EXPECT_EQ(board().gamepad_mode, Value(1));
  step(40);
  EXPECT_EQ(board().gamepad_mode, Value(0));
}

TEST_F(OnscreenKeyboard, RowsAreCentredForTheMouseAndOnTheGridForTheGamepad) {
  o_generic_keyboard& kb = open(sets({{"qwertyuiop", "~sasd", "~b ~r"}}));
  step(3);
  const double unit = real(kb.key_width);
  // Mouse: each row centred on the GUI's middle; the space bar keeps its width always.
  for (double r = 0; r < 3; ++r) {
    const Value row = kb.key_instances.at(r);
    auto* first = instance_get<o_generic_keyboard_key>(row.at(0));
    auto* last = instance_get<o_generic_keyboard_key>(row.at(array_length(row) - 1));
    const double left = first->x - real(first->width) / 2, right = last->x + real(last->width) / 2;
    EXPECT_NEAR((left + right) / 2, GUI_XCENTER, 1e-9) << r;
  }
  EXPECT_EQ(find("~s")->width, Value(2 * unit));
  EXPECT_EQ(find(" ")->width, Value(5 * unit));
  EXPECT_EQ(find("q")->y, GUIHEIGHT - 400 - 1 + real(kb.key_height) * 0.5);

  GAMEPAD_ACTIVE = true;
  add_pad();
  step(40);
  EXPECT_EQ(find("~s")->width, Value(unit));
  EXPECT_EQ(find(" ")->width, Value(5 * unit));
  // The short row starts a whole number of key units from the widest row's start.
  const double grid_start = find("q")->x - unit / 2;
  const double offset = (find("~s")->x - unit / 2 - grid_start) / unit;
  EXPECT_NEAR(offset, std::round(offset), 1e-9);
}

}  // namespace
}  // namespace skirmada::testing

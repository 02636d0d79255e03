/*
 * Builds one settings row per input action and runs the capture that waits for a new key or pad
 * button. A click on a cell, or a pad's confirm on the selected row, leads to open_capture, which
 * attaches a small takeover frame to that cell. The frame registers a press watch and a step watch
 * on itself; these either rebind the action or give up, and destroy the frame in both cases. One
 * file-wide id keeps captures from overlapping. Glyphs and key names are functions that look the
 * binding up when called, so rows show a new binding without being rebuilt.
 */
#include "src/settings/ui/input_rebinding_rows.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/input/keyboard.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/text/string_utils.h"
#include "src/graphics/color_functions.h"
#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_rebind.h"
#include "src/input/actions/skd_inputs.h"
#include "src/input/gamepad/gamepad_activation.h"
#include "src/input/gamepad/gamepad_hotkeys.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/keyboard/keyboard_layouts.h"
#include "src/platform/platform_checks.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_event_names.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/ql_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kWhite = 16777215;
constexpr double kHoverTint = 16776960;
constexpr double kCream = 13887992;
constexpr double kCaptureOutline = 839167;
constexpr double kImeErrorColor = 3229183;
constexpr double kKeyEscape = 27, kKeyBackspace = 8, kKeyIme = 229;
constexpr double kKeyWindowsLeft = 91, kKeyWindowsRight = 92;

// Renderer and button functions may get their frame as the first argument or only as self; this
// accepts both, with the argument taking precedence.
Value frame_arg(const Value& self, Args a) { return a.empty() ? self : a[0]; }

// The action of a row or a cell. A button cell's properties are the button format's own record,
// which a definition's `properties` would replace, so a cell carries its action in the format's
// `variables`.
Value action_of(const Value& cell) {
  if (!cell.is_struct_value()) return Value();
  const Value properties = cell["properties"];
  if (!properties.is_struct_value()) return Value();
  // Rows and captures hold the action directly and return here; button cells fall through to
  // `variables`. A frame with neither gives undefined.
  const Value direct = properties["input_action"];
  if (!direct.is_undefined()) return direct;
  const Value variables = properties["variables"];
  return variables.is_struct_value() ? variables["input_action"] : Value();
}

// The suffix must match the id built in open_capture: a cell "a" is covered exactly while a frame
// "a_rebind_takeover" exists.
bool has_capture(const Value& cell) {
  return cell.is_struct_value() && tl_exists(Value(string(cell["id"]) + "_rebind_takeover"));
}

// Id of the capture now open, or empty for none. The capture's on_create sets it and its
// on_destroy clears it.
std::string open_capture_id;

// Hides a cell's glyph or key while its capture is open, so that it does not show through behind
// the "..." text.
Value capture_alpha() {
  return function_value(
      [](const Value& self, Args a) -> Value { return has_capture(frame_arg(self, a)) ? 0 : 1; });
}

// Hovered cells tint their glyph or key; a column that cannot be rebound stays grey.
Value column_color(bool rebindable, double grey) {
  if (!rebindable) return gray(grey);
  return function_value([](const Value& self, Args a) -> Value {
    const Value cell = frame_arg(self, a);
    return cell.is_struct_value() && static_cast<bool>(cell["hover"]) ? kHoverTint : kWhite;
  });
}

// Gives either a string to write or something to draw as a sprite; the keyboard cell picks its
// renderer by testing is_string on this result.
Value key_display(const Value& cell) {
  return get_key_display(input_get(action_of(cell))["keyboard"]);
}

Value key_font(const Value& cell) {
  return get_key_display_font(input_get(action_of(cell))["keyboard"]);
}

// Runs on a cursor press, with the cursor as first argument and the callback's registration as
// second. The registration's "trellane" is the capture; a press anywhere else destroys it and
// leaves the binding as it was.
Value click_out_watch(const Value&, Args a) {
  const Value cursor = a.size() > 0 ? a[0] : Value();
  const Value registration = a.size() > 1 ? a[1] : Value();
  const Value capture = registration.is_struct_value() ? registration["trellane"] : Value();
  if (!capture.is_struct_value()) return Value();
  const Value under = cursor.is_struct_value() ? cursor["trellane"] : Value();
  bool same = under.is_struct_value() && under["id"] == capture["id"];
  // The capture's cell and its row are overtaken by the capture itself, so the frame search
  // never reaches down to it: a press on it is told by its box.
  if (!same && cursor.is_struct_value()) {
    // The edges count as inside. A capture without a box leaves `same` false, so the press closes
    // it.
    const auto* box = struct_cast<TrellaneBox>(capture["edge"]);
    const double x = real(cursor["x"]), y = real(cursor["y"]);
    same = box && x >= real(box->left) && x <= real(box->right) && y >= real(box->top) &&
           y <= real(box->bottom);
  }
  if (!same) tl_destroy(capture["id"]);
  return Value();
}

// Shared by both watches, so a keyboard can also abandon a pad capture. Each watch tests this
// before it looks at the new input, so that pressing Escape or Backspace closes the capture
// instead of being bound.
bool cancel_pressed() {
  return keyboard_check_pressed(kKeyEscape) || keyboard_check_pressed(kKeyBackspace);
}

// Runs every step while a keyboard capture is open. It returns without closing as long as there is
// no usable key; the first usable one is tried once and ends the capture, whether or not the
// rebind succeeds.
Value keyboard_watch(const Value&, Args a) {
  const Value registration = a.size() > 1 ? a[1] : Value();
  const Value capture = registration.is_struct_value() ? registration["trellane"] : Value();
  if (!capture.is_struct_value()) return Value();
  const Value id = capture["id"];
  if (cancel_pressed()) {
    tl_destroy(id);
    return Value();
  }
  const double key = keyboard_key();
  // Code 229 is what Windows reports when an input method editor has taken the key, so the real
  // key is unknown and must not be bound. The message appears only on the step of the press, and
  // the capture stays open for another try.
  if (std::abs(key - kKeyIme) < 0.00001) {
    if (keyboard_check_pressed(kKeyIme)) {
      spawn_ql_infostream(Value(loctext("keyboard_ime_error")), kImeErrorColor);
      keyboard_key_release(kKeyIme);
    }
    return Value();
  }
  // Code 0 must be skipped or the capture would close on its first step with no key down. The two
  // Windows keys are passed over as well, and the capture goes on waiting.
  for (double ignored : {0.0, kKeyWindowsLeft, kKeyWindowsRight}) {
    if (std::abs(key - ignored) < 0.00001) return Value();
  }
  if (input_rebind_keyboard(capture["properties"]["input_action"], key, true)) {
    sonavel_play("snd_rebind_success");
    // Sent only after a successful rebind, so listeners are not woken by a refused key.
    tl_event_emit("input_rebind");
  } else {
    sonavel_play("sfx_ui_click");
  }
  tl_destroy(id);
  return Value();
}

// Works in two phases over several steps, with `gamepad_key` in the capture's properties as the
// memory between them: -1 means no button has been picked yet, any other value is the button whose
// release is awaited.
Value gamepad_watch(const Value&, Args a) {
  const Value registration = a.size() > 1 ? a[1] : Value();
  const Value capture = registration.is_struct_value() ? registration["trellane"] : Value();
  if (!capture.is_struct_value()) return Value();
  const Value id = capture["id"];
  if (cancel_pressed()) {
    tl_destroy(id);
    return Value();
  }
  const Value properties = capture["properties"];
  const Value button = properties["gamepad_key"];
  if (std::abs(real(button) + 1) < 0.00001) {
    // Stores the result for the next step. If it is still -1, that step simply polls again.
    properties.set("gamepad_key", get_gamepad_button_press());
    return Value();
  }
  // Binding waits for the release, so the capture is still open when the chosen button goes down.
  // If that button is also the confirm button, its press runs into the capture_open check in
  // open_capture and cannot start a second capture.
  if (!static_cast<bool>(gamepad_button_released(button))) return Value();
  if (input_rebind_gamepad(properties["input_action"], button, true)) {
    tl_event_emit("input_rebind");
    sonavel_play("snd_rebind_success");
  } else {
    sonavel_play("sfx_ui_click");
  }
  tl_destroy(id);
  return Value();
}

bool capture_open();

// Covers the cell with a frame that listens for one new input. The flag chooses the step watch,
// and the action is copied into the frame's properties because the watches see the capture and not
// the cell.
void open_capture(const Value& cell, bool gamepad) {
  // A pad's confirm on the selected row and its press on the glyph itself both ask for it.
  if (capture_open()) return;
  const Value action = action_of(cell);
  const Value properties = struct_create({{"input_action", action}});
  // Puts gamepad_watch into its first phase; without this field it would have no -1 to start from.
  if (gamepad) properties.set("gamepad_key", -1);
  const Value dots_alpha = function_value([](const Value&, Args) -> Value {
    // The dots pulse between 0.7 - 0.3 = 0.4 and 0.7 + 0.3 = 1 in opacity, one cycle taking 2 * pi
    // / 5, about 1.26 seconds.
    return 0.7 + 0.3 * std::sin(5 * real(TRELLANEFRAMES->total_seconds));
  });
  const Value capture = struct_create(
      {{"id", string(cell["id"]) + "_rebind_takeover"},
       {"takeover", true},
       {"interactive", true},
       {"padding", 5},
       {"properties", properties},
       {"on_destroy", function_value([](const Value& self, Args) {
          // Clears the id only if it still names this frame, so a capture destroyed late cannot
          // erase the id of a newer one.
          if (open_capture_id == string(self["id"])) open_capture_id.clear();
          return Value();
        })},
       {"on_create", function_value([gamepad](const Value& self, Args) {
          open_capture_id = string(self["id"]);
          tl_callback_register(self["id"], tl_event_cursor_press(), "key_rebind_clickout_watch",
                               function_value(click_out_watch));
          tl_callback_register(self["id"], "step", "key_rebind_input_watch",
                               function_value(gamepad ? gamepad_watch : keyboard_watch));
          return Value();
        })},
       {"renderers",
        array_of({struct_create({{"color", kWhite}, {"corners", 0.25}, {"alpha", 0.05}}),
                  struct_create({{"color", kCaptureOutline}, {"outline", true}, {"corners", 0.25}}),
                  struct_create({{"text", "..."}, {"scale", 0.8}, {"alpha", dots_alpha}})})}});
  tl_attach(cell["id"], capture, array_of({0.5, 0.5}), array_of({0, 0}), "edge");
}

// Checks the frame as well as the id, so an id left behind by a vanished frame does not block
// later captures.
bool capture_open() { return !open_capture_id.empty() && tl_exists(Value(open_capture_id)); }

}  // namespace

// Returns a row definition and attaches nothing. The name and the rebindable flags are read once
// here, while colours, glyphs and keys are functions of the live frame.
Value wj_settings_input_rebinder(const Value& input_action) {
  const Value name = Value(input_get_name(input_action));
  const Value hover_background =
      struct_create({{"color", kWhite},
                     {"alpha", function_value([](const Value& self, Args a) -> Value {
                        const Value cell = frame_arg(self, a);
                        return cell.is_struct_value() && static_cast<bool>(cell["hover"]) ? 0.1 : 0;
                      })},
                     {"box", "edge"}});

  const Value name_cell = struct_create(
      {{"name", "Input " + string(name) + " Name"},
       {"size", array_of({0, 1})},
       {"renderers",
        array_of({struct_create({{"text", name},
                                 {"font", FONT_REGULAR},
                                 {"alignment", array_of({0, 1})},
                                 {"color", function_value([](const Value& self, Args a) -> Value {
                                    // With a pad in use, the selected row's name stays white and
                                    // the others turn grey, which marks the selection. The
                                    // renderer sees the name cell, so the selection is read from
                                    // its parent row.
                                    if (!static_cast<bool>(GAMEPAD_ACTIVE)) return kWhite;
                                    const Value cell = frame_arg(self, a);
                                    const Value row =
                                        cell.is_struct_value() ? cell["parent"] : Value();
                                    return row.is_struct_value() &&
                                                   static_cast<bool>(row["selected"])
                                               ? kWhite
                                               : gray(180);
                                  })}})})}});

  // Decides three things together: whether the cell is interactive, whether it listens for
  // confirm, and whether its glyph tints on hover or stays grey.
  const bool gamepad_rebindable = input_is_gamepad_rebindable(input_action);
  const Value confirm =
      gamepad_rebindable
          ? struct_create({{"event", tl_event_input_press("cursor_press")},
                           {"callback", function_value([](const Value& self, Args) {
                              const Value row = self["parent"];
                              // Every rebindable row registers this callback, so the check lets
                              // only the selected row answer. The simulated click then goes
                              // through the same button action as a direct press on the glyph.
                              if (row.is_struct_value() && static_cast<bool>(row["selected"])) {
                                tl_button_click(self["id"]);
                              }
                              return Value();
                            })}})
          : Value();
  const Value glyph =
      struct_create({{"alpha", capture_alpha()},
                     {"sprite", function_value([](const Value& self, Args a) -> Value {
                        const Value cell = frame_arg(self, a);
                        return skd_get_gamepad_sprite(action_of(cell));
                      })},
                     {"alignment", array_of({1, 1})},
                     {"color", column_color(gamepad_rebindable, 125)}});
  const Value gamepad_cell = struct_create(
      {{"name", "Input " + string(name) + " Gamepad Button"},
       {"interactive", gamepad_rebindable},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"input_action", input_action}})},
                                 {"action", function_value([](const Value& self, Args a) {
                                    open_capture(frame_arg(self, a), true);
                                    return Value();
                                  })}})},
       {"callbacks", array_of({confirm})},
       {"size", array_of({150, 1})},
       {"padding", array_of({0, 6})},
       {"renderers", array_of({hover_background, glyph})}});

  // Stays undefined on platforms other than desktop and Android, and the row's cell list then ends
  // with that undefined entry.
  Value keyboard_cell;
  if (on_desktop(false) || on_android()) {
    const bool keyboard_rebindable = input_is_keyboard_rebindable(input_action);
    const Value color = column_color(keyboard_rebindable, 70);
    // This renderer and key_sprite test the same result in opposite ways, so exactly one is active
    // for a binding. The string "--" falls to this one and is drawn as empty text.
    const Value key_text =
        struct_create({{"active", function_value([](const Value& self, Args a) -> Value {
                          return key_display(frame_arg(self, a)).is_string();
                        })},
                       {"text", function_value([](const Value& self, Args a) -> Value {
                          const Value d = key_display(frame_arg(self, a));
                          return d == Value("--") ? Value("") : d;
                        })},
                       {"font", function_value([](const Value& self, Args a) -> Value {
                          return key_font(frame_arg(self, a));
                        })},
                       {"scale", 2},
                       {"alpha", capture_alpha()},
                       {"color", color}});
    const Value key_sprite =
        struct_create({{"active", function_value([](const Value& self, Args a) -> Value {
                          return !key_display(frame_arg(self, a)).is_string();
                        })},
                       {"sprite", function_value([](const Value& self, Args a) -> Value {
                          const Value d = key_display(frame_arg(self, a));
                          return d == Value("--") ? Value("") : d;
                        })},
                       {"font", function_value([](const Value& self, Args a) -> Value {
                          return key_font(frame_arg(self, a));
                        })},
                       {"alpha", capture_alpha()},
                       {"color", color}});
    keyboard_cell = struct_create(
        {{"name", to_sentence("Input", name, "Keyboard Icon")},
         {"size", array_of({150, 1})},
         {"interactive", keyboard_rebindable},
         {"format", struct_create({{"type", "button"},
                                   {"sound", "sfx_ui_click"},
                                   {"variables", struct_create({{"input_action", input_action}})},
                                   {"action", function_value([](const Value& self, Args a) {
                                      // A pad user cannot open this capture, since it waits for a
                                      // keyboard key and ignores pad buttons.
                                      if (player_using_gamepad(0)) return Value(false);
                                      open_capture(frame_arg(self, a), false);
                                      return Value();
                                    })}})},
         {"renderers", array_of({hover_background, key_text, key_sprite})}});
  }

  return struct_create(
      {{"id", "input_rebind_housing_" + string(input_action)},
       {"size", array_of({1, 130})},
       {"padding", array_of({30, 15})},
       {"selectable", true},
       {"on_select_start", function_value([](const Value& self, Args) {
          // Plays the row's small scale bounce, from 0.98 to 1 in 0.65 seconds, only when the
          // selection moves by pad.
          if (static_cast<bool>(GAMEPAD_ACTIVE)) tl_play_animator(self["id"]);
          return Value();
        })},
       {"animators", array_of({struct_create({{"id", "click"},
                                              {"type", "ease_out_elastic"},
                                              {"start_value", 0.98},
                                              {"end_value", 1},
                                              {"seconds", 0.65},
                                              {"fields", "scale"}})})},
       {"properties", struct_create({{"input_action", input_action}})},
       {"renderers",
        array_of({struct_create({{"corners", 50}, {"color", 0}, {"alpha", 0.5}, {"box", "edge"}}),
                  struct_create({{"corners", 50},
                                 {"color", kCream},
                                 {"alpha", function_value([](const Value& self, Args a) -> Value {
                                    // The outline needs both conditions: a row that stays selected
                                    // after the player leaves the pad loses it.
                                    const Value row = frame_arg(self, a);
                                    return row.is_struct_value() &&
                                                   static_cast<bool>(row["selected"]) &&
                                                   static_cast<bool>(GAMEPAD_ACTIVE)
                                               ? 1
                                               : 0;
                                  })},
                                 {"outline", true},
                                 {"box", "edge"}})})},
       {"cells", array_of({name_cell, gamepad_cell, keyboard_cell})}});
}

// Builds a fresh list on each call, in the order of INPUT_ORDER. Hidden actions and those marked
// as developer get no row at all.
Value settings_input_rebind_rows() {
  const Value rows = array_create(0);
  for (size_t i = 0; i < array_length(INPUT_ORDER); ++i) {
    const Value id = INPUT_ORDER.at(i);
    if (input_is_hidden(id) || static_cast<bool>(input_get(id)["developer"])) continue;
    array_push(rows, wj_settings_input_rebinder(id));
  }
  return rows;
}

// Makes the private check available to other code; it reports keyboard and pad captures alike.
bool input_rebind_capture_open() { return capture_open(); }

}  // namespace skirmada

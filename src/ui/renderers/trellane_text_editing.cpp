// The editing operations of the text renderer and the editing pass that its draw runs for an
// editable field (one with set_text): the edited text and its caret limits, the caret and the
// selection, positions and layout coordinates over the line bounds, key repeat, the
// keyboard-input string, the undo history, and the per-frame handling of presses, keys and
// typed text.
//
// Positions count characters from 1; the caret stands before the character at its position,
// and the text's length plus 1 is after the last character.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/text.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/io/clipboard.h"
#include "engine/platform/steam.h"
#include "src/graphics/color_functions.h"
#include "src/input/gamepad/gamepads.h"
#include "src/platform/on_mobile.h"
#include "src/platform/platform_checks.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui/trellane_virtual_keyboard.h"

namespace skirmada {

using namespace engine;
using tl_detail::feq;
using tl_detail::flt;

namespace {

// Keeps a text field's editing state in the renderer: an editing_cursor_pos of -1 means not
// editing, and editing_text is a working copy that editing_text_lock_in hands to set_text.
// _editing_pass drives it: it rebuilds the line bounds, maps the cursor onto them, then applies
// keys and typed text. New text goes through _set_editing_text, which renews the caret limits, and
// caret moves go through _editing_set_cursor_pos, which clamps to those limits and grows or drops
// the selection. A caret that must go past the old end therefore needs the text set first, and an
// undo snapshot has to be taken before its edit.
const TrellaneTextBounds* line_at(const Value& line_bounds, double i) {
  const auto* lines = tl_detail::items_of(line_bounds);
  if (!lines || i < 0 || i >= static_cast<double>(lines->size())) return nullptr;
  return struct_cast<TrellaneTextBounds>((*lines)[static_cast<size_t>(i)]);
}

// The bounds of a line that a caller names by its index: read as the engine reads an array,
// which raises its index error for a line that was not laid out.
const TrellaneTextBounds* named_line(const Value& line_bounds, const Value& index) {
  return struct_cast<TrellaneTextBounds>(array_get(line_bounds, index.number()));
}

// The laid-out lines the editing operations walk: num_lines, but never more than line_bounds
// holds.
double lines_of(const Value& line_bounds, const Value& num_lines) {
  const auto* lines = tl_detail::items_of(line_bounds);
  const double held = lines ? static_cast<double>(lines->size()) : 0;
  // A num_lines that is not a number yet falls back to the held count. Taking the smaller keeps
  // the walked indexes inside the array, which matters because callers dereference line_at without
  // a test.
  return std::min(held, num_lines.is_numeric() ? num_lines.number() : held);
}

// The x of the boundary after the first k characters of a line.
double boundary_x(const TrellaneTextBounds& line, double k) {
  // The width is measured in the font that is current, so the font of the layout must be set when
  // this runs. With k of 0 the result is the line's left edge.
  return line.left.number() + string_width(string_copy(line.text, 1, k)) * line.xscale.number();
}

Value record(std::initializer_list<std::pair<std::string_view, Value>> fields) {
  return struct_create(fields);
}

// Drops the hold record of every key that is up, tested this frame or not. A letter of a Ctrl
// chord is tested only while Ctrl is held; when the chord's keys go up together its record
// would outlive the release, and the next chord would wait for the repeat delay.
void forget_released_keys(Value& timers) {
  if (!timers.is_struct_value()) return;
  for (const std::string& name : struct_get_names_list(timers)) {
    // The names are key codes that _editing_key_check wrote as text, so they read back as numbers.
    const double key = std::stod(name);
    if (!keyboard_check(key) && !keyboard_check_pressed(key)) struct_remove(timers, name);
  }
  if (struct_names_count(timers) == 0) timers = Value();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Text, caret and keys

void TrellaneTextRenderer::_clear_keyboard_string() {
  // Both strings must be reset together. The typed-text step compares them, and a difference left
  // here would be inserted into the field as if it had been typed.
  keyboard_string_set(base_keyboard_string());
  keyboard_string_prior = base_keyboard_string();
}

// Sets the working text, cut to max_characters, and derives the caret limits from it. "abc" gives
// a first position of 1 and a last of 4, so a caret at 9 comes back to 4. An empty text gives 0
// and 1. The clamp also lifts a caret of -1 into the text, which by itself puts the field in edit
// mode; a caller that does not want that has to put -1 back.
void TrellaneTextRenderer::_set_editing_text(const Value& new_text) {
  Value t = new_text;
  if (!t.is_undefined() && !max_characters.is_undefined() &&
      string_length(t) > max_characters.number()) {
    t = Value(string_copy(t, 1, max_characters.number()));
  }
  editing_text = t;
  // Undefined text means no working copy. The limits go to 0, but the caret is left alone, so
  // whether the field is being edited does not change here.
  if (t.is_undefined()) {
    editing_text_length = 0.0;
    editing_text_first_cursor_pos = 0.0;
    editing_text_last_cursor_pos = 0.0;
    return;
  }
  const double length = string_length(t);
  editing_text_length = length;
  editing_text_first_cursor_pos = length == 0 ? 0.0 : 1.0;
  editing_text_last_cursor_pos = length + 1;
  editing_cursor_pos =
      std::clamp(editing_cursor_pos.number(), editing_text_first_cursor_pos.number(),
                 editing_text_last_cursor_pos.number());
}

// Starts editing without a press, with the caret after the last character. The text is taken
// before the caret is set because editing_text_last_cursor_pos comes from it. A working copy that
// already exists is kept, not reloaded from cached_text.
void TrellaneTextRenderer::editing_begin_at_end() {
  editing_cursor_timer = 0.0;
  _clear_keyboard_string();
  tl_virtual_keyboard_show(keyboard_type);
  if (editing_text.is_undefined()) _set_editing_text(cached_text);
  _editing_set_cursor_pos(editing_text_last_cursor_pos, false);
}

// Hands the working copy to set_text and drops it, after which recalculate reads the field's own
// text again. Caret and focus are untouched: a caller that ends editing must also set the caret to
// -1. A second call in a row does nothing, as the copy is already undefined.
void TrellaneTextRenderer::editing_text_lock_in(const Value& frame) {
  if (editing_text.is_undefined()) return;
  if (set_text.is_method()) {
    const Value args[] = {editing_text, frame};
    method_call(set_text, Args(args, 2));
  }
  editing_text = Value();
}

// Moves the caret, clamped to the text. With select true the selection is stretched to the new
// place, otherwise it is dropped; on mobile it is always dropped.
void TrellaneTextRenderer::_editing_set_cursor_pos(const Value& position, const Value& select) {
  const bool extend = !select.is_undefined() && static_cast<bool>(select) && !on_mobile();
  const double p = std::clamp(position.number(), editing_text_first_cursor_pos.number(),
                              editing_text_last_cursor_pos.number());
  // The selection is updated before the caret moves, since a new selection takes the old caret
  // position as its anchor. A caret of -1 offers no anchor, so nothing is selected then.
  if (extend && !feq(editing_cursor_pos.number(), -1)) {
    _editing_selection_set(p);
  } else {
    editing_selection = Value();
  }
  editing_cursor_pos = p;
  // A timer of 0 is in the visible half of the blink, so a caret that has just moved is drawn at
  // once.
  editing_cursor_timer = 0.0;
}

// Moves the caret by whole lines: it takes the caret's x and looks up the nearest boundary at the
// middle height of the target line. The x is read afresh on each move, so passing through a short
// line loses the earlier column. On the first or last line a move further out changes nothing.
Value TrellaneTextRenderer::_editing_cursor_move_vertical(const Value& direction) {
  const double move = direction.number();
  if (move == 0) return false;
  const Value here = _editing_get_pos_coords(editing_cursor_pos);
  // No line holds the caret (the bounds are not laid out yet): the caret stays.
  if (!here.is_struct_value()) return Value();
  const double from = here["line"].number();
  const double last = static_cast<double>(array_length(cached_text_lines)) - 1;
  const double to = std::clamp(from + move, 0.0, std::max(0.0, last));
  if (to == from) return Value();
  const TrellaneTextBounds* line = line_at(line_bounds, to);
  if (!line) return Value();
  const double y = (line->top.number() + line->bottom.number()) * 0.5;
  const Value there = _editing_get_coords_pos(here["x"], y);
  _editing_set_cursor_pos(there["pos"], keyboard_check(vk_shift));
  return Value();
}

// Tells whether a key acts on this frame: at once when pressed, then after 0.2 seconds, then about
// every 0.02. Each call also counts the key's timer down, so a key should be tested once per
// frame; a second call would speed up its repeat.
bool TrellaneTextRenderer::_editing_key_check(const Value& key) {
  const std::string name = string(key);
  if (!keyboard_check(key.number()) && !keyboard_check_pressed(key.number())) {
    if (editing_key_hold_timers.is_struct_value()) {
      struct_remove(editing_key_hold_timers, name);
      if (struct_names_count(editing_key_hold_timers) == 0) editing_key_hold_timers = Value();
    }
    return false;
  }
  if (!editing_key_hold_timers.is_struct_value()) editing_key_hold_timers = struct_create();
  Value timer = struct_get(editing_key_hold_timers, name);
  if (!timer.is_struct_value()) {
    timer = record({{"timer", 0.0}, {"maxtime", 0.2}});
    struct_set(editing_key_hold_timers, name, timer);
  }
  // The timer is tested before it is reduced. With frames of 0.016 seconds, 0.2 drops below 0 on
  // the 13th call after the press and the key fires on the 14th; from then on 0.02 lasts two calls
  // and it fires on every third.
  if (tl_detail::fle(timer["timer"].number(), 0)) {
    timer.set("timer", timer["maxtime"]);
    timer.set("maxtime", 0.02);
    return true;
  }
  // Without TRELLANEFRAMES no time passes, so a held key fires once and does not repeat.
  const double delta = TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0;
  timer.set("timer", timer["timer"].number() - delta);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Positions and coordinates

Value TrellaneTextRenderer::_editing_get_coords_pos(const Value& x_value, const Value& y_value,
                                                    const Value& line_arg) {
  Value result = record({{"pos", 1.0}, {"pos_in_line", 1.0}, {"line", 0.0}});
  const double x = x_value.number(), y = y_value.number();
  const double count = lines_of(line_bounds, num_lines);
  const double last = count - 1;
  bool have_best = false;
  double best = 0;
  for (double i = 0; i < count; ++i) {
    const TrellaneTextBounds& lb = *line_at(line_bounds, i);
    bool matches;
    // A given line is taken whatever y is. Otherwise y picks the line, from its top up to but not
    // including its bottom, and the first and last lines also take anything above and below the
    // text.
    if (!line_arg.is_undefined()) {
      matches = feq(i, line_arg.number());
    } else {
      const double top = lb.top.number(), bottom = lb.bottom.number();
      matches = (tl_detail::fge(y, top) && flt(y, bottom)) || (i == 0 && flt(y, top)) ||
                (i == last && tl_detail::fge(y, bottom));
    }
    if (!matches) continue;
    result.set("line", i);
    result.set("pos_in_line", 1.0);
    result.set("pos", lb.start_pos);
    const double length = lb.length.number();
    // Walks the boundaries from left to right and stops as soon as the distance to x no longer
    // shrinks. With boundaries at 0, 10 and 20 and x at 12 the distances are 12, 2 and 8, so the
    // second boundary wins: pos_in_line 2, pos one past the line's start. On an equal distance the
    // left one stays.
    for (double j = 0; j <= length; ++j) {
      const double d = std::fabs(x - boundary_x(lb, j));
      // The place after a line's trailing space is never chosen.
      if (j == length && j > 0 && string_char_at(lb.text, j) == " ") return result;
      if (have_best && tl_detail::fge(d, best)) return result;
      have_best = true;
      best = d;
      result.set("pos_in_line", j + 1);
      result.set("pos", lb.start_pos.number() + j);
    }
  }
  return result;
}

// Finds where a position is drawn. With a line given, the position counts inside that line, from 1
// to its length plus 1; without one it counts in the whole text. Mixing the two gives a wrong x on
// lines after the first.
Value TrellaneTextRenderer::_editing_get_pos_coords(const Value& position, const Value& line_arg) {
  if (!line_arg.is_undefined()) {
    const TrellaneTextBounds* lb = named_line(line_bounds, line_arg);
    if (!lb) return Value();
    const double p = std::clamp(position.number(), 1.0, lb->length.number() + 1);
    // For a line that starts at 5, place 3 has two characters before it: x is the boundary after
    // those two and pos is 5 + 3 - 1 = 7.
    return record({{"x", boundary_x(*lb, p - 1)},
                   {"line", line_arg.number()},
                   {"pos_in_line", p},
                   {"pos", lb->start_pos.number() + p - 1}});
  }
  const double text_length = editing_text.is_undefined() ? 0 : string_length(editing_text);
  const double pos = std::clamp(position.number(), 1.0, text_length + 1);
  const double count = lines_of(line_bounds, num_lines);
  for (double i = 0; i < count; ++i) {
    const TrellaneTextBounds& lb = *line_at(line_bounds, i);
    // Both ends count as inside. Lines do not overlap, because a line's end_pos is one less than
    // the next line's start_pos, so a position has at most one line.
    if (lb.start_pos.number() <= pos && pos <= lb.end_pos.number()) {
      const double k = pos - lb.start_pos.number();
      return record({{"x", boundary_x(lb, k)}, {"line", i}, {"pos_in_line", k + 1}, {"pos", pos}});
    }
  }
  return Value();
}

// ---------------------------------------------------------------------------------------------
// Selection

void TrellaneTextRenderer::_editing_selection_set(const Value& position) {
  // Stretches the selection to a position, starting one at the caret if there is none. start_pos
  // is the anchor and stays put, while end_pos moves and may lie before it. The caret is not moved
  // here; that is left to the caller.
  if (editing_selection.is_undefined()) {
    editing_selection =
        record({{"start_pos", editing_cursor_pos},
                {"end_pos", editing_cursor_pos},
                {"length", 0.0},
                {"bounds", tl_detail::new_pair(editing_cursor_pos, editing_cursor_pos)},
                {"text", ""}});
  }
  const double start = editing_selection["start_pos"].number();
  const double end = std::clamp(position.number(), 1.0, editing_text_last_cursor_pos.number());
  // With the anchor at 5 and the end at 2, bounds are 2 and 5, length is 3 and the text is
  // characters 2 to 4. Users of the range read bounds, which is ordered, and not start_pos and
  // end_pos.
  const double low = std::min(start, end), high = std::max(start, end);
  editing_selection.set("end_pos", end);
  editing_selection.set("bounds", tl_detail::new_pair(low, high));
  editing_selection.set("length", std::fabs(end - start));
  editing_selection.set("text", string_copy(editing_text, low, std::fabs(end - start)));
  // A selection that has shrunk back to its anchor is dropped, so a selection that exists can be
  // taken as not empty.
  if (feq(end, start)) editing_selection = Value();
}

// Removes the selected characters and puts the caret where they began. False means there was no
// selection, which lets Delete and Backspace fall back to a single character.
bool TrellaneTextRenderer::_editing_selection_delete() {
  if (editing_selection.is_undefined()) return false;
  const Value bounds = editing_selection["bounds"];
  const double start = tl_detail::pair_get(bounds, 0);
  const double length = editing_selection["length"].number();
  _clear_keyboard_string();
  // Comes before the text changes, so that the snapshot it may take still holds the selected text
  // and the selection.
  _editing_history_set_action(1.0);
  _set_editing_text(Value(string_delete(editing_text, start, length)));
  _editing_set_cursor_pos(start, false);
  return true;
}

// Sorts characters for word selection: 0 for ASCII letters and digits, 1 for a space, 2 for the
// rest. An accented letter takes more than one byte in UTF-8 and so counts as 2, together with
// punctuation and the underscore.
double TrellaneTextRenderer::_editing_get_character_type(const Value& character) {
  const std::string c = character.is_string() ? string(character) : std::string();
  if (c == " ") return 1;
  if (c.size() == 1 && std::isalnum(static_cast<unsigned char>(c[0])) &&
      static_cast<unsigned char>(c[0]) < 128) {
    return 0;
  }
  return 2;
}

// Selects the run of characters of one kind around a position. In "go to it" with position 5, the
// start walks back to 4 and the end stays at 5, as 3 and 6 are spaces; the selection runs from 4
// to 6 and holds "to".
void TrellaneTextRenderer::_editing_select_word_at_pos(const Value& position) {
  const double p = position.number();
  const double length = string_length(editing_text);
  const double kind = _editing_get_character_type(Value(string_char_at(editing_text, p)));
  double start = p;
  while (start - 1 >= 1 &&
         _editing_get_character_type(Value(string_char_at(editing_text, start - 1))) == kind) {
    --start;
  }
  // Setting the caret without select drops any earlier selection and makes this place the anchor
  // for the selecting move below.
  _editing_set_cursor_pos(start);
  double end = p;
  while (end + 1 <= length &&
         _editing_get_character_type(Value(string_char_at(editing_text, end + 1))) == kind) {
    ++end;
  }
  _editing_set_cursor_pos(end + 1, true);
}

void TrellaneTextRenderer::_editing_select_line(const Value& index) {
  const TrellaneTextBounds* line = named_line(line_bounds, index);
  if (!line) return;
  // On a line other than the last, end_pos stands before its last character, so that character is
  // left out: "hello " at the start of a wrapped text selects "hello". The last line is selected
  // whole.
  const Value end = line->end_pos;
  _editing_set_cursor_pos(line->start_pos);
  _editing_set_cursor_pos(end, true);
}

void TrellaneTextRenderer::_editing_set_click_timestamp() {
  const double now = TRELLANEFRAMES ? TRELLANEFRAMES->total_seconds.number() : 0;
  if (flt(now - editing_click_timestamp.number(), 0.25)) {
    editing_clicks = editing_clicks.number() + 1;
  } else {
    editing_clicks = 0.0;
  }
  editing_click_timestamp = now;
}

// Paints one rectangle for each line the selection touches. It uses the current line_bounds, so
// those must have been refreshed for this frame.
void TrellaneTextRenderer::_editing_selection_draw(const Value& colour) {
  if (editing_selection.is_undefined()) return;
  const Value bounds = editing_selection["bounds"];
  const double a = tl_detail::pair_get(bounds, 0);
  const double b = tl_detail::pair_get(bounds, 1);
  const double c = colour.number();
  const double count = lines_of(line_bounds, num_lines);
  for (double i = 0; i < count; ++i) {
    const TrellaneTextBounds& lb = *line_at(line_bounds, i);
    const double start = lb.start_pos.number();
    if (!(start <= b && lb.end_pos.number() >= a)) continue;
    // Turns the text range into places within the line. For a line from 7 to 11 and a selection
    // from 3 to 9, s is raised from -3 to 1 and e is 9 - 7 + 1 = 3, which paints the first two
    // characters. The added 1 on end_pos lets a selection that runs on cover the line's last
    // character too.
    const double s = std::max(1.0, a - start + 1);
    const double e = std::min(b, lb.end_pos.number() + 1) - start + 1;
    const double x1 = _editing_get_pos_coords(s, i)["x"].number();
    const double x2 = _editing_get_pos_coords(e, i)["x"].number();
    draw_rectangle_color(x1, lb.top.number(), x2, lb.bottom.number(), c, c, c, c, false);
  }
}

// ---------------------------------------------------------------------------------------------
// Undo history

void TrellaneTextRenderer::_editing_history_set_action(const Value& kind) {
  // Edits of the same kind in a row share one undo point, taken before the first of them. The pass
  // uses 0 for typing, 1 for deleting and -1 for a new start; 2 marks a walk through the history.
  if (kind == editing_text_action) return;
  editing_text_action = kind;
  _editing_history_save();
}

// Stores the present text, caret and selection as an undo point, then sets the position to the
// history's length, which stands for live text that is past the stored entries.
void TrellaneTextRenderer::_editing_history_save() {
  if (editing_text.is_undefined()) return;
  // The selection record changes in place as it grows: the snapshot keeps a copy.
  const Value snapshot = record({{"editing_text", editing_text},
                                 {"editing_cursor_pos", editing_cursor_pos},
                                 {"editing_selection", variable_clone(editing_selection)}});
  if (editing_history.is_undefined()) {
    editing_history = array_of({snapshot});
  } else {
    const double position = editing_history_position.number();
    const double length = array_length(editing_history);
    // Saving after an undo discards the entries from the current position on. With three entries
    // and position 1, the second and third go, and the present text is then added after the first.
    if (position < length) array_delete(editing_history, position, length - position);
    const double n = array_length(editing_history);
    // Text equal to the last entry is not stored twice, so a save that follows another without an
    // edit adds no empty undo step.
    if (n == 0 || !(array_get(editing_history, n - 1)["editing_text"] == editing_text)) {
      array_push(editing_history, snapshot);
    }
  }
  editing_history_position = array_length(editing_history);
}

// Steps through the history, back by default and forward for a positive direction. It does nothing
// at either end.
Value TrellaneTextRenderer::_editing_history_navigate(const Value& direction_arg) {
  if (editing_history.is_undefined()) return Value();
  const double direction = direction_arg.is_undefined() ? -1 : direction_arg.number();
  const double length = array_length(editing_history);
  const double position = editing_history_position.number();
  if (feq(position, length) && direction > 0) return false;
  // The target is worked out before the save below, which moves the position to the end. With one
  // entry "" and live text "abc" at position 1, the target is 0; the save then stores "abc" as
  // entry 1, and a later redo can return to it.
  const double target = std::clamp(position + direction, 0.0, std::max(0.0, length - 1));
  if (feq(target, position)) return Value();
  _editing_history_set_action(2.0);
  editing_history_position = target;
  // The save may have cut off the entries after the old position, so a redo target can lie past
  // the end by now; there is nothing to restore then.
  if (target >= array_length(editing_history)) return Value();
  const Value entry = array_get(editing_history, target);
  _set_editing_text(entry["editing_text"]);
  const Value selection = entry["editing_selection"];
  if (selection.is_struct_value()) {
    // The caret goes to the stored anchor first, because _editing_selection_set starts a new
    // selection from the caret.
    _editing_set_cursor_pos(selection["start_pos"]);
    _editing_selection_set(selection["end_pos"]);
  } else {
    _editing_set_cursor_pos(entry["editing_cursor_pos"]);
  }
  return Value();
}

// ---------------------------------------------------------------------------------------------
// The editing pass, once per drawn frame of an editable field

void TrellaneTextRenderer::_editing_pass(const Value& frame, double x, double y0, double xscale,
                                         double yscale, double colour) {
  const Value frame_id = frame["id"];
  const bool focus_locked = static_cast<bool>(frame["focus_locked"]);
  const auto refresh = [&] { _line_bounds_refresh(x, y0, xscale, yscale); };
  // The line bounds are relative to the surface offset, so the cursor has to be brought into the
  // same coordinates before it is compared with them.
  const auto hit_x = [&] { return tl_cursor_x().number() - line_bounds_surface_offset.get(0); };
  const auto hit_y = [&] { return tl_cursor_y().number() - line_bounds_surface_offset.get(1); };
  const auto caret = [&] { return editing_cursor_pos.number(); };
  // Ends editing and keeps the text: the working copy is handed to set_text, not thrown away.
  const auto leave = [&] {
    editing_cursor_pos = -1.0;
    editing_text_lock_in(frame);
    tl_virtual_keyboard_dismiss();
  };

  // 1. Entering edit mode, and presses.
  const bool was_editing = caret() >= 0;
  // While a gamepad is active presses are ignored here, and the field opens through focus alone.
  const bool gamepad = static_cast<bool>(GAMEPAD_ACTIVE);
  if (!gamepad && tl_cursor_pressed()) {
    editing_click_began_in_frame = false;
    if (on_mobile()) {
      const Value at = tl_get_at_position(device_mouse_x_to_gui(0), device_mouse_y_to_gui(0));
      editing_click_began_in_frame = at.same(frame);
    } else {
      editing_click_began_in_frame = static_cast<bool>(frame["hover"]);
    }
    if (static_cast<bool>(editing_click_began_in_frame)) {
      const bool opening_on_mobile = on_mobile() && feq(caret(), -1);
      // The bounds must be current before the press is mapped to a position below.
      refresh();
      editing_cursor_timer = 0.0;
      _clear_keyboard_string();
      tl_virtual_keyboard_show(keyboard_type);
      if (editing_text.is_undefined()) _set_editing_text(cached_text);
      if (opening_on_mobile) {
        // On a phone the tap that opens the field neither places the caret nor drags it (taking
        // the text lifted it from -1): it goes after the last character once the field holds
        // the focus.
        editing_cursor_pos = -1.0;
        editing_click_began_in_frame = false;
      }
      const Value hit = _editing_get_coords_pos(hit_x(), hit_y());
      // Dropping the selection first means a press with Shift held selects from the present caret,
      // not from the old anchor.
      editing_selection = Value();
      if (!on_mobile()) {
        const double now = TRELLANEFRAMES ? TRELLANEFRAMES->total_seconds.number() : 0;
        const double dt = now - editing_click_timestamp.number();
        // A press counts as a repeat when it hits the same position within 0.25 seconds of the
        // last one. The first press places the caret, the second selects the word, and the third
        // and later ones select the line.
        if (!feq(editing_click_pos.number(), hit["pos"].number()) || tl_detail::fgt(dt, 0.25)) {
          editing_click_pos = hit["pos"];
          editing_clicks = 0.0;
          _editing_set_cursor_pos(hit["pos"], keyboard_check(vk_shift));
        } else {
          editing_clicks = editing_clicks.number() + 1;
          if (feq(editing_clicks.number(), 1)) {
            _editing_select_word_at_pos(hit["pos"]);
          } else {
            _editing_select_line(hit["line"]);
          }
        }
      }
      editing_click_timestamp = TRELLANEFRAMES ? TRELLANEFRAMES->total_seconds : Value(0.0);
    } else if (!focus_locked) {
      tl_unset_focus(frame_id, false);
      leave();
    }
  } else if (tl_has_focus(frame_id) && feq(caret(), -1)) {
    refresh();
    editing_begin_at_end();
  }

  if (caret() < 0) return;
  // A new start of editing keeps the history but records no edit yet, so the first edit of this
  // start takes an undo point: undo comes back to the text the field opened with.
  if (!was_editing) editing_text_action = -1.0;

  // 2. The on-screen keyboard, and focus.
  const auto keyboard_closed = [&] {
    if (focus_locked && on_mobile()) {
      _clear_keyboard_string();
      tl_virtual_keyboard_show(keyboard_type);
    } else {
      tl_unset_focus(frame_id, false);
    }
  };
  if (on_steam(false)) {
    const bool deck = on_steam_deck();
    if (!deck && !gamepad && tl_virtual_keyboard_showing()) tl_virtual_keyboard_dismiss();
    // The keyboard was asked for when editing began, so finding it gone here is taken as the
    // player having closed it.
    if (((gamepad && steam_utils_is_steam_in_big_picture_mode()) || deck) &&
        !tl_virtual_keyboard_showing()) {
      keyboard_closed();
    }
  } else if (on_mobile() && !tl_virtual_keyboard_showing()) {
    keyboard_closed();
  }
  // Nothing above requests the focus directly. If the frame does not hold it by now, because it
  // was given up just above or went elsewhere, editing ends and the text is handed over.
  if (!tl_has_focus(frame_id)) {
    leave();
    return;
  }

  // 3. Editing.
  refresh();
  // Keeps a reference to this frame's bounds, because b below is a bare pointer into them and
  // line_bounds may be replaced by a refresh.
  const Value bounds_hold = line_bounds;
  // Dragging extends the selection from the place of the press. It is limited to a single click,
  // as otherwise holding the button after a double click would replace the selected word.
  if (feq(editing_clicks.number(), 0) && tl_cursor_held() &&
      static_cast<bool>(editing_click_began_in_frame)) {
    const Value hit = _editing_get_coords_pos(hit_x(), hit_y());
    _editing_set_cursor_pos(hit["pos"], true);
  }
  _editing_selection_draw(color_change(colour, 0.3));
  // Enter hands the text over while the caret stays in the field, so a pass can get here without a
  // working copy; it starts again from the laid-out text.
  if (editing_text.is_undefined()) _set_editing_text(cached_text);

  // Has to run before the key checks, so that a key pressed again starts with a new record and
  // acts at once.
  forget_released_keys(editing_key_hold_timers);
  const bool shift = keyboard_check(vk_shift);
  const double left = _editing_key_check(vk_left) ? 1 : 0;
  const double right = _editing_key_check(vk_right) ? 1 : 0;
  // Left and Right held together cancel out. The clamp in _editing_set_cursor_pos stops the caret
  // at both ends of the text.
  if (right - left != 0) _editing_set_cursor_pos(caret() + right - left, shift);
  const double up = _editing_key_check(vk_up) ? 1 : 0;
  const double down = _editing_key_check(vk_down) ? 1 : 0;
  _editing_cursor_move_vertical(down - up);

  const double count = lines_of(line_bounds, num_lines);
  // Looks for the line that holds the caret. An empty text takes the first line, and the last line
  // also takes a caret at the end of the text when its own end_pos falls short. Without a line,
  // typing and the editing keys are skipped for this frame, while Escape and Enter still work.
  const TrellaneTextBounds* b = nullptr;
  for (double i = 0; i < count && !b; ++i) {
    const TrellaneTextBounds* lb = line_at(line_bounds, i);
    if ((lb->start_pos.number() <= caret() && caret() <= lb->end_pos.number()) ||
        editing_text_length.number() == 0 ||
        (i == count - 1 && feq(caret(), editing_text_last_cursor_pos.number()))) {
      b = lb;
    }
  }
  if (b) {
    const bool on_last = b == line_at(line_bounds, count - 1);
    if (keyboard_check_pressed(vk_home)) _editing_set_cursor_pos(b->start_pos, shift);
    if (keyboard_check_pressed(vk_end)) {
      // On a line that wraps, End stops before the last character: for "hello " at the start of
      // the text that is 6, since 7 is already the start of the next line.
      _editing_set_cursor_pos(on_last ? editing_text_last_cursor_pos : b->end_pos, shift);
    }
    if (_editing_key_check(vk_delete)) {
      if (!_editing_selection_delete()) {
        _editing_history_set_action(1.0);
        _set_editing_text(Value(string_delete(editing_text, caret(), 1)));
      }
      _clear_keyboard_string();
      editing_cursor_timer = 0.0;
    }
    if (_editing_key_check(vk_backspace)) {
      if (!_editing_selection_delete() && caret() > 1) {
        _editing_history_set_action(1.0);
        // The caret steps back first and then the character it stands before is deleted: "abc"
        // with the caret at 3 moves to 2 and becomes "ac".
        _editing_set_cursor_pos(caret() - 1);
        _set_editing_text(Value(string_delete(editing_text, caret(), 1)));
      }
      _clear_keyboard_string();
      editing_cursor_timer = 0.0;
    } else if (keyboard_check(vk_backspace) || keyboard_check_released(vk_backspace)) {
      // The system's own repeat of the held key takes a character from the keyboard string on
      // frames when the field's repeat does not fire, up to the frame the key goes up in.
      _clear_keyboard_string();
    }
    if (keyboard_check(vk_control)) {
      // The chords form one chain, so at most one of them acts per frame. They clear the keyboard
      // string so that the letter of the chord is not typed into the text.
      if (_editing_key_check(ord("A"))) {
        _clear_keyboard_string();
        editing_selection = Value();
        _editing_set_cursor_pos(1.0);
        _editing_set_cursor_pos(editing_text_last_cursor_pos, true);
      } else if (_editing_key_check(ord("C"))) {
        _clear_keyboard_string();
        if (!editing_selection.is_undefined())
          clipboard_set_text(string(editing_selection["text"]));
      } else if (_editing_key_check(ord("X"))) {
        _clear_keyboard_string();
        if (!editing_selection.is_undefined()) {
          clipboard_set_text(string(editing_selection["text"]));
          _editing_selection_delete();
        }
      } else if (_editing_key_check(ord("V"))) {
        // An explicit save gives the paste its own undo point even in the middle of a run of
        // typing.
        _editing_history_save();
        _clear_keyboard_string();
        // The paste is not inserted here. It is put after the base string as if typed, so the
        // typed-text step below inserts it in this same pass, replaces the selection and applies
        // max_characters. An empty clipboard leaves the base string, which that step ignores.
        keyboard_string_set(string(base_keyboard_string()) +
                            (clipboard_has_text() ? clipboard_get_text() : std::string()));
      } else if (_editing_key_check(ord("Z"))) {
        _clear_keyboard_string();
        _editing_history_navigate(shift ? 1.0 : -1.0);
      }
    }

    // Typed text: what the keyboard string gained beyond what was last consumed.
    const std::string typed_all = keyboard_string();
    const std::string prior = string(keyboard_string_prior);
    if (typed_all != prior && typed_all != string(base_keyboard_string()) &&
        string_length(typed_all) > 1) {
      // Takes what follows the part already consumed: with a prior of 3 characters and 4 now, the
      // copy starts at 4 and yields the new one. The count passed is larger than needed and simply
      // reaches the end.
      const std::string typed =
          string_copy(typed_all, string_length(prior) + 1, string_length(typed_all));
      _editing_history_set_action(0.0);
      // A space takes a further undo point before it goes in, so undo steps back through typing
      // roughly word by word.
      if (string_count(" ", typed) > 0) _editing_history_save();
      std::string text_now = string(editing_text);
      // The caret of an empty text may stand at 0, before where the first character goes: text
      // typed there is inserted at 1, so the caret lands after it.
      double pos = std::max(1.0, caret());
      if (!editing_selection.is_undefined()) {
        // The selection is cut from a local copy, so removing it and inserting the new text are
        // one change with one undo point.
        pos = tl_detail::pair_get(editing_selection["bounds"], 0);
        text_now = string_delete(text_now, pos, editing_selection["length"].number());
      }
      // The limit cuts the end of the combined text: with a maximum of 5, typing "X" at 2 in
      // "abcde" gives "aXbcd". The text is set before the caret, whose upper limit would otherwise
      // still be that of the shorter text.
      _set_editing_text(Value(string_insert(typed, text_now, pos)));
      _editing_set_cursor_pos(pos + string_length(typed));
      // Marks the whole keyboard string as consumed; without this the same characters would be
      // inserted again on the next frame.
      keyboard_string_prior = typed_all;
      editing_selection = Value();
    }

    // The caret, over the line's full height, from the bounds of this frame's start.
    const double col = std::max(0.0, caret() - b->start_pos.number());
    const std::string before =
        editing_text_length.number() == 0 ? std::string() : string_copy(b->text, 1, col);
    const double cx = engine::round(b->left.number() + string_width(before) * xscale);
    // The timer grows by 5 a second and the sine changes sign every 3.14, so the caret shows for
    // about 0.63 seconds and hides for as long.
    if (std::sin(editing_cursor_timer.number()) >= 0) {
      draw_line_width_color(cx, b->top.number(), cx, b->bottom.number(), 4, colour, colour);
    }
  }

  // Escape keeps the edits as well: the text is handed over before the focus is given up.
  if (keyboard_check_pressed(vk_escape)) {
    editing_cursor_pos = -1.0;
    editing_text_lock_in(frame);
    tl_unset_focus(frame_id, false);
    // Editing ends here unless the focus is locked (then it resumes with the next pass, keyboard
    // and all): the on-screen keyboard and the IME go with it.
    if (!tl_has_focus(frame_id)) tl_virtual_keyboard_dismiss();
  } else if (keyboard_check_pressed(vk_enter)) {
    // Enter hands the text over but leaves caret and focus in place, so editing goes on with the
    // next pass; it ends when an on-screen keyboard is showing and the focus is not locked.
    editing_text_lock_in(frame);
    if (tl_virtual_keyboard_showing() && !focus_locked) {
      tl_virtual_keyboard_dismiss();
      tl_unset_focus(frame_id, false);
    }
  }
  const double delta = TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0;
  editing_cursor_timer = editing_cursor_timer.number() + 5 * delta;
}

}  // namespace skirmada

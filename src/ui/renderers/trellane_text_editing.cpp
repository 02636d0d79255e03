// The editing operations of the text renderer: the edited text and its caret limits, the caret
// and the selection, positions and screen coordinates over the line bounds, key repeat, the
// keyboard-input string and the undo history. The editing pass that drives them from the
// renderer's draw is not built yet: a renderer with set_text draws as a label.
//
// Positions count characters from 1; the caret stands before the character at its position,
// and the text's length plus 1 is after the last character.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/text.h"
#include "engine/input/keyboard.h"
#include "src/core/lists/exists.h"
#include "src/platform/on_mobile.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "src/ui/trellane_virtual_keyboard.h"

namespace skirmada {

using namespace engine;

namespace {

const TrellaneTextBounds* line_at(const Value& line_bounds, double i) {
  const auto* lines = tl_detail::items_of(line_bounds);
  if (!lines || i < 0 || i >= static_cast<double>(lines->size())) return nullptr;
  return struct_cast<TrellaneTextBounds>((*lines)[static_cast<size_t>(i)]);
}

double line_count(const Value& line_bounds) {
  const auto* lines = tl_detail::items_of(line_bounds);
  return lines ? static_cast<double>(lines->size()) : 0;
}

// The x of the boundary after the first k characters of a line.
double boundary_x(const TrellaneTextBounds& line, double k) {
  return line.left.number() + string_width(string_copy(line.text, 1, k)) * line.xscale.number();
}

Value record(std::initializer_list<std::pair<std::string_view, Value>> fields) {
  return struct_create(fields);
}

}  // namespace

void TrellaneTextRenderer::_clear_keyboard_string() {
  keyboard_string_set(base_keyboard_string());
  keyboard_string_prior = base_keyboard_string();
}

void TrellaneTextRenderer::_set_editing_text(const Value& new_text) {
  Value t = new_text;
  if (!t.is_undefined() && !max_characters.is_undefined() &&
      string_length(t) > max_characters.number()) {
    t = Value(string_copy(t, 1, max_characters.number()));
  }
  editing_text = t;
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

void TrellaneTextRenderer::editing_begin_at_end() {
  editing_cursor_timer = 0.0;
  _clear_keyboard_string();
  tl_virtual_keyboard_show(keyboard_type);
  if (editing_text.is_undefined()) _set_editing_text(cached_text);
  _editing_set_cursor_pos(editing_text_last_cursor_pos, false);
}

void TrellaneTextRenderer::editing_text_lock_in(const Value& frame) {
  if (editing_text.is_undefined()) return;
  if (set_text.is_method()) {
    const Value args[] = {editing_text, frame};
    method_call(set_text, Args(args, 2));
  }
  editing_text = Value();
}

void TrellaneTextRenderer::_editing_set_cursor_pos(const Value& position, const Value& select) {
  const double p = std::clamp(position.number(), editing_text_first_cursor_pos.number(),
                              editing_text_last_cursor_pos.number());
  const bool extend = !select.is_undefined() && static_cast<bool>(select) && !on_mobile();
  if (extend && !(editing_cursor_pos == Value(-1))) {
    _editing_selection_set(p);
  } else {
    editing_selection = Value();
  }
  editing_cursor_pos = p;
  editing_cursor_timer = 0.0;
}

void TrellaneTextRenderer::_editing_selection_set(const Value& position) {
  if (editing_selection.is_undefined()) {
    editing_selection =
        record({{"start_pos", editing_cursor_pos},
                {"end_pos", editing_cursor_pos},
                {"bounds", tl_detail::new_pair(editing_cursor_pos, editing_cursor_pos)},
                {"length", 0.0},
                {"text", ""}});
  }
  const double start = editing_selection["start_pos"].number();
  const double end = std::clamp(position.number(), 0.0, editing_text_last_cursor_pos.number());
  const double low = std::min(start, end), high = std::max(start, end);
  editing_selection.set("end_pos", end);
  editing_selection.set("bounds", tl_detail::new_pair(low, high));
  editing_selection.set("length", high - low);
  editing_selection.set("text", string_copy(editing_text, low, high - low));
  if (high - low == 0) editing_selection = Value();
}

bool TrellaneTextRenderer::_editing_selection_delete() {
  if (editing_selection.is_undefined()) return false;
  const Value bounds = editing_selection["bounds"];
  const double start = tl_detail::pair_get(bounds, 0);
  const double length = editing_selection["length"].number();
  _clear_keyboard_string();
  _editing_history_set_action(1.0);
  _set_editing_text(Value(string_delete(editing_text, start, length)));
  _editing_set_cursor_pos(start, false);
  return true;
}

double TrellaneTextRenderer::_editing_get_character_type(const Value& character) {
  const std::string c = string(character);
  if (c == " ") return 1;
  if (c.size() == 1 && std::isalnum(static_cast<unsigned char>(c[0]))) return 0;
  return 2;
}

void TrellaneTextRenderer::_editing_select_word_at_pos(const Value& position) {
  const double length = editing_text_length.number();
  const double p = position.number();
  const double kind = _editing_get_character_type(Value(string_char_at(editing_text, p)));
  double left = p;
  while (left - 1 >= 1 &&
         _editing_get_character_type(Value(string_char_at(editing_text, left - 1))) == kind) {
    --left;
  }
  _editing_set_cursor_pos(left, false);
  double right = p;
  while (right + 1 <= length &&
         _editing_get_character_type(Value(string_char_at(editing_text, right + 1))) == kind) {
    ++right;
  }
  _editing_set_cursor_pos(right + 1, true);
}

void TrellaneTextRenderer::_editing_select_line(const Value& index) {
  const TrellaneTextBounds* line = line_at(line_bounds, index.number());
  if (!line) return;
  const Value end = line->end_pos;
  _editing_set_cursor_pos(line->start_pos, false);
  _editing_set_cursor_pos(end, true);
}

Value TrellaneTextRenderer::_editing_get_coords_pos(const Value& x, const Value& y,
                                                    const Value& line_arg) {
  const double count = line_count(line_bounds);
  double index = line_arg.is_undefined() ? -1 : line_arg.number();
  if (index < 0) {
    // The line under the point; the first line also takes the points above it, the last line
    // those below it.
    index = count - 1;
    for (double i = 0; i < count; ++i) {
      const TrellaneTextBounds* l = line_at(line_bounds, i);
      if (y.number() < l->bottom.number() && (i == 0 || y.number() >= l->top.number())) {
        index = i;
        break;
      }
    }
  }
  const TrellaneTextBounds* line = line_at(line_bounds, index);
  if (!line) return record({{"pos", 1.0}, {"pos_in_line", 0.0}, {"line", 0.0}});
  double length = line->length.number();
  // The boundary after a trailing space does not count.
  if (length > 0 && string_char_at(line->text, length) == " ") length -= 1;
  double best = 0, best_distance = infinity;
  for (double k = 0; k <= length; ++k) {
    const double d = std::fabs(boundary_x(*line, k) - x.number());
    if (d < best_distance) {
      best_distance = d;
      best = k;
    }
  }
  return record({{"pos", line->start_pos.number() + best}, {"pos_in_line", best}, {"line", index}});
}

Value TrellaneTextRenderer::_editing_get_pos_coords(const Value& position) {
  const double count = line_count(line_bounds);
  const double p = position.number();
  double index = count - 1;
  for (double i = 0; i < count; ++i) {
    const TrellaneTextBounds* l = line_at(line_bounds, i);
    if (p <= l->end_pos.number()) {
      index = i;
      break;
    }
  }
  const TrellaneTextBounds* line = line_at(line_bounds, index);
  if (!line) return record({{"x", 0.0}, {"line", 0.0}, {"pos_in_line", 0.0}, {"pos", p}});
  const double in_line = std::max(0.0, p - line->start_pos.number());
  return record(
      {{"x", boundary_x(*line, in_line)}, {"line", index}, {"pos_in_line", in_line}, {"pos", p}});
}

void TrellaneTextRenderer::_editing_cursor_move_vertical(const Value& lines, const Value& select) {
  const double move = lines.number();
  if (move == 0) return;
  const Value here = _editing_get_pos_coords(editing_cursor_pos);
  const double from = here["line"].number();
  const double to = std::clamp(from + move, 0.0, std::max(0.0, line_count(line_bounds) - 1));
  if (to == from) return;
  const TrellaneTextBounds* line = line_at(line_bounds, to);
  if (!line) return;
  const double y = (line->top.number() + line->bottom.number()) * 0.5;
  const Value there = _editing_get_coords_pos(here["x"], y);
  _editing_set_cursor_pos(there["pos"], select);
}

void TrellaneTextRenderer::_editing_selection_draw(const Value& colour) {
  if (editing_selection.is_undefined()) return;
  const Value bounds = editing_selection["bounds"];
  const double first = tl_detail::pair_get(bounds, 0);
  const double last = tl_detail::pair_get(bounds, 1) - 1;  // the last selected character
  const double count = line_count(line_bounds);
  draw_set_colour(colour.number());
  for (double i = 0; i < count; ++i) {
    const TrellaneTextBounds* line = line_at(line_bounds, i);
    const double start = line->start_pos.number();
    const double end = line->end_pos.number() - (i == count - 1 ? 1 : 0);
    const double a = std::max(first, start), b = std::min(last, end);
    if (a > b) continue;
    draw_rectangle(boundary_x(*line, a - start), line->top.number(),
                   boundary_x(*line, b + 1 - start), line->bottom.number(), false);
  }
}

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
  if (timer["timer"].number() <= 0) {
    timer.set("timer", timer["maxtime"]);
    timer.set("maxtime", 0.02);
    return true;
  }
  const double delta = TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0;
  timer.set("timer", timer["timer"].number() - delta);
  return false;
}

void TrellaneTextRenderer::_editing_history_set_action(const Value& kind) {
  if (kind == editing_text_action) return;
  editing_text_action = kind;
  _editing_history_save();
}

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
    if (position < length) array_delete(editing_history, position, length - position);
    const double n = array_length(editing_history);
    if (n == 0 || !(array_get(editing_history, n - 1)["editing_text"] == editing_text)) {
      array_push(editing_history, snapshot);
    }
  }
  editing_history_position = array_length(editing_history);
}

void TrellaneTextRenderer::_editing_history_navigate(const Value& direction_arg) {
  if (editing_history.is_undefined()) return;
  const double direction = direction_arg.is_undefined() ? -1 : direction_arg.number();
  const double length = array_length(editing_history);
  const double position = editing_history_position.number();
  if (direction > 0 && position == length) return;
  const double target = std::clamp(position + direction, 0.0, std::max(0.0, length - 1));
  if (target == position) return;
  _editing_history_set_action(2.0);
  editing_history_position = target;
  if (target >= array_length(editing_history)) return;
  const Value entry = array_get(editing_history, target);
  _set_editing_text(entry["editing_text"]);
  const Value selection = entry["editing_selection"];
  if (selection.is_struct_value()) {
    _editing_set_cursor_pos(selection["start_pos"], false);
    _editing_set_cursor_pos(selection["end_pos"], true);
  } else {
    _editing_set_cursor_pos(entry["editing_cursor_pos"], false);
  }
}

}  // namespace skirmada

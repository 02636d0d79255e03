// The editing operations of the text renderer on hand-made line bounds: points to positions and
// back, the selection and its word and line forms, the caret's limits, key repeat on the UI
// clock and the undo history.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/text.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/world/game.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class TextEditing : public TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    r = make_ref<TrellaneTextRenderer>(
        def({{"set_text", fn([](const Value&, Args) { return Value(); })}}));
  }
  // Lays the text out as the given lines (their concatenation is the text), each 20 high,
  // starting at x 100, at the scale.
  void lay_out(const std::vector<std::string>& lines, double xscale = 1) {
    std::string text;
    Value bounds = array_create(0);
    double start = 1;
    for (size_t i = 0; i < lines.size(); ++i) {
      const double length = string_length(lines[i]);
      const bool last = i + 1 == lines.size();
      const double width = string_width(lines[i]) * xscale;
      array_push(bounds, Value(make_ref<TrellaneTextBounds>(
                             start, start + length - (last ? 0 : 1), lines[i], length, width, 20,
                             xscale, xscale, 100, 20.0 * static_cast<double>(i), 0, 0)));
      start += length;
      text += lines[i];
    }
    r->line_bounds = bounds;
    r->num_lines = static_cast<double>(lines.size());
    Value ls = array_create(0);
    for (const std::string& l : lines) array_push(ls, l);
    r->cached_text_lines = ls;
    r->cached_text = text;
    r->_set_editing_text(text);
  }
  // The x of the boundary after k characters of line i.
  double bx(int i, double k) {
    const auto& lb = *struct_cast<TrellaneTextBounds>(r->line_bounds.at(i));
    return num(lb.left) + string_width(string_copy(lb.text, 1, k)) * num(lb.xscale);
  }
  double pos_at(double x, double y) { return num(r->_editing_get_coords_pos(x, y)["pos"]); }
  Value sel(const char* key) { return r->editing_selection[key]; }
  Ref<TrellaneTextRenderer> r;
};

TEST_F(TextEditing, PointsGoToTheNearestBoundaryOfTheirLine) {
  lay_out({"abc ", "defgh ", "ij"});
  const double mid_b = (bx(0, 1) + bx(0, 2)) / 2;
  struct Case {
    const char* what;
    double x, y, pos;
  } cases[] = {
      {"left of the line", 50, 10, 1},
      {"over the left half of b", bx(0, 1) + 0.3 * (bx(0, 2) - bx(0, 1)), 10, 2},
      {"over the right half of b", bx(0, 1) + 0.7 * (bx(0, 2) - bx(0, 1)), 10, 3},
      {"exactly between two boundaries keeps the left one", mid_b, 10, 2},
      {"far right of a line ending in a space: before the space", 2000, 10, 4},
      {"far right of the wrapped second line: before its space", 2000, 30, 10},
      {"the last line's end", 2000, 50, 13},
      {"above the first line counts on the first", bx(0, 2), -40, 3},
      {"below the last line counts on the last", bx(2, 1), 400, 12},
      {"a band includes its top", bx(1, 0), 20, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(pos_at(c.x, c.y), c.pos) << c.what;
  // A given line is searched alone, whatever y says.
  const Value p = r->_editing_get_coords_pos(bx(1, 2), 9999, 1);
  EXPECT_EQ(p["pos"], Value(7));
  EXPECT_EQ(p["pos_in_line"], Value(3));
  EXPECT_EQ(p["line"], Value(1));
}

TEST_F(TextEditing, NoLinesGivePositionOneAndPositionsMapBackToPoints) {
  r->line_bounds = array_create(0);
  r->num_lines = 0.0;
  const Value none = r->_editing_get_coords_pos(10, 10);
  EXPECT_EQ(json_stringify(none), R"({"pos":1,"pos_in_line":1,"line":0})");
  EXPECT_TRUE(r->_editing_get_pos_coords(1).is_undefined());

  lay_out({"abc ", "de"});
  // The position at the line break belongs to the next line, at its left edge.
  Value c = r->_editing_get_pos_coords(5);
  EXPECT_EQ(c["line"], Value(1));
  EXPECT_EQ(c["x"], Value(100));
  EXPECT_EQ(c["pos_in_line"], Value(1));
  // Out-of-range positions are measured as 1 or length + 1.
  EXPECT_EQ(r->_editing_get_pos_coords(-4)["x"], Value(100));
  EXPECT_EQ(r->_editing_get_pos_coords(99)["x"], Value(bx(1, 2)));
  EXPECT_EQ(r->_editing_get_pos_coords(99)["pos"], Value(7));
  // Within a line: beyond its length + 1 is its right end.
  EXPECT_EQ(r->_editing_get_pos_coords(40, 0)["x"], Value(bx(0, 4)));
  EXPECT_EQ(r->_editing_get_pos_coords(40, 0)["pos"], Value(5));
}

TEST_F(TextEditing, TheCaretStaysWithinTheTextAndTheLimitCutsIt) {
  r->max_characters = 5.0;
  r->editing_cursor_pos = 9.0;
  r->_set_editing_text("abcdefgh");
  EXPECT_EQ(r->editing_text, Value("abcde"));
  EXPECT_EQ(r->editing_cursor_pos, Value(6));
  EXPECT_EQ(r->editing_text_last_cursor_pos, Value(6));
  // An empty text allows 0 and 1; undefined keeps the caret and zeroes the limits.
  r->_set_editing_text("");
  EXPECT_EQ(r->editing_text_first_cursor_pos, Value(0));
  EXPECT_EQ(r->editing_cursor_pos, Value(1));
  r->_editing_set_cursor_pos(-3);
  EXPECT_EQ(r->editing_cursor_pos, Value(0));
  r->editing_cursor_pos = 4.0;
  r->_set_editing_text(undefined);
  EXPECT_EQ(r->editing_cursor_pos, Value(4));
  EXPECT_EQ(r->editing_text_last_cursor_pos, Value(0));
  EXPECT_EQ(r->editing_text_length, Value(0));
}

TEST_F(TextEditing, SelectionsAnchorAtTheOldCaretAndNeverStayEmpty) {
  lay_out({"abcdefg"});
  r->editing_cursor_pos = -1.0;
  r->_editing_set_cursor_pos(3, true);  // not editing yet: no selection
  EXPECT_TRUE(r->editing_selection.is_undefined());
  r->_editing_set_cursor_pos(5);
  r->_editing_set_cursor_pos(2, true);
  EXPECT_EQ(json_stringify(r->editing_selection),
            R"({"start_pos":5,"end_pos":2,"length":3,"bounds":[2,5],"text":"bcd"})");
  r->_editing_set_cursor_pos(50, true);  // the end is clamped, the anchor stays
  EXPECT_EQ(sel("end_pos"), Value(8));
  EXPECT_EQ(sel("text"), Value("efg"));
  r->_editing_set_cursor_pos(5, true);  // back onto the anchor
  EXPECT_TRUE(r->editing_selection.is_undefined());
  r->_editing_set_cursor_pos(2, true);
  EXPECT_TRUE(r->_editing_selection_delete());
  EXPECT_EQ(r->editing_text, Value("aefg"));
  EXPECT_EQ(r->editing_cursor_pos, Value(2));
  EXPECT_TRUE(r->editing_selection.is_undefined());
  EXPECT_FALSE(r->_editing_selection_delete());
  EXPECT_EQ(r->editing_text, Value("aefg"));
}

TEST_F(TextEditing, WordsAreRunsOfOneCharacterClass) {
  struct Case {
    const char* text;
    double pos;
    const char* selected;  // nullptr: nothing, the caret at the end
  } cases[] = {
      {"say hello there", 6, "hello"}, {"say   hello", 5, "   "}, {"wow!! ok", 4, "!!"},
      {"cafe\xC3\xA9s", 2, "cafe"},    {"end", 4, nullptr},       {"stop.", 6, "."},
      {"a1b2 c", 3, "a1b2"},
  };
  for (const Case& c : cases) {
    lay_out({c.text});
    r->editing_cursor_pos = 1.0;
    r->_editing_select_word_at_pos(c.pos);
    if (c.selected) {
      ASSERT_FALSE(r->editing_selection.is_undefined()) << c.text;
      EXPECT_EQ(sel("text"), Value(c.selected)) << c.text;
    } else {
      EXPECT_TRUE(r->editing_selection.is_undefined()) << c.text;
    }
  }
  // A text ending in punctuation: the position after it selects the whole trailing run.
  lay_out({"go!?"});
  r->_editing_select_word_at_pos(5);
  EXPECT_EQ(sel("text"), Value("!?"));
}

TEST_F(TextEditing, LinesSelectToTheirEndPositionAndTheLastToTheTextsEnd) {
  lay_out({"one ", "two ", "x", "end"});
  r->_editing_select_line(1);
  EXPECT_EQ(sel("text"), Value("two"));
  EXPECT_EQ(r->editing_cursor_pos, Value(8));
  r->_editing_select_line(3);
  EXPECT_EQ(sel("text"), Value("end"));
  r->_editing_select_line(2);  // a one-character line that is not the last: nothing
  EXPECT_TRUE(r->editing_selection.is_undefined());
}

// A line index is read from the laid-out lines as the engine reads an array: one that was not
// laid out is the engine's index error, never a quiet answer.
TEST_F(TextEditing, ALineThatWasNotLaidOutIsTheEnginesIndexError) {
  lay_out({"one ", "two"});
  struct Case {
    const char* what;
    std::function<void()> run;
    const char* error;
  };
  const Case cases[] = {
      {"coordinates within line 2", [&] { r->_editing_get_pos_coords(1, 2); },
       "array_get :: index out of bounds (index 2, length 2)"},
      {"coordinates within line -1", [&] { r->_editing_get_pos_coords(1, -1); },
       "array_get :: index out of bounds (index -1, length 2)"},
      {"selecting line 2", [&] { r->_editing_select_line(2); },
       "array_get :: index out of bounds (index 2, length 2)"},
      {"selecting line 5", [&] { r->_editing_select_line(5); },
       "array_get :: index out of bounds (index 5, length 2)"},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of(c.run), c.error) << c.what;
  EXPECT_TRUE(r->editing_selection.is_undefined());
  // The point search never indexes by the line: one that has no bounds matches nothing.
  EXPECT_EQ(json_stringify(r->_editing_get_coords_pos(0, 0, 7)),
            R"({"pos":1,"pos_in_line":1,"line":0})");
}

TEST_F(TextEditing, TheCaretMovesBetweenLinesAtItsCurrentX) {
  lay_out({"abcdefghij ", "ab ", "abcdefghij"});
  r->_editing_set_cursor_pos(9);
  EXPECT_EQ(r->_editing_cursor_move_vertical(0), Value(false));
  r->_editing_cursor_move_vertical(-1);  // Up on the first line
  EXPECT_EQ(r->editing_cursor_pos, Value(9));
  r->_editing_cursor_move_vertical(1);  // into the short line: before its space
  EXPECT_EQ(r->editing_cursor_pos, Value(14));
  r->_editing_cursor_move_vertical(1);  // no remembered column: under the short line's end
  EXPECT_EQ(r->editing_cursor_pos, Value(17));
  r->_editing_cursor_move_vertical(5);  // Down on the last line
  EXPECT_EQ(r->editing_cursor_pos, Value(17));
}

TEST_F(TextEditing, AHeldKeyFiresAtOnceThenAfterAFifthAndEveryFiftiethOfASecond) {
  reg().seconds_delta = 1.0 / 60;
  std::vector<int> fired;
  input_inject_key_down(vk_left);
  for (int f = 0; f < 26; ++f) {
    game_frame();
    reg().seconds_delta = 1.0 / 60;
    if (r->_editing_key_check(vk_left)) fired.push_back(f);
  }
  EXPECT_EQ(fired, (std::vector<int>{0, 13, 16, 19, 22, 25}));
  input_inject_key_up(vk_left);
  game_frame();
  EXPECT_FALSE(r->_editing_key_check(vk_left));
  EXPECT_TRUE(r->editing_key_hold_timers.is_undefined());
}

TEST_F(TextEditing, UndoAndRedoStepThroughTheWorkedSequence) {
  lay_out({""});
  const auto type = [&](const char* s) {
    r->_editing_history_set_action(0);
    r->_set_editing_text(std::string(string(r->editing_text)) + s);
    r->_editing_set_cursor_pos(r->editing_text_last_cursor_pos);
  };
  type("h");
  type("i");
  EXPECT_EQ(array_length(r->editing_history), 1);
  EXPECT_EQ(r->editing_history_position, Value(1));
  r->_editing_history_navigate(-1);
  EXPECT_EQ(r->editing_text, Value(""));
  EXPECT_EQ(array_length(r->editing_history), 2);
  EXPECT_EQ(r->editing_history_position, Value(0));
  r->_editing_history_navigate(1);
  EXPECT_EQ(r->editing_text, Value("hi"));
  EXPECT_EQ(r->editing_cursor_pos, Value(3));
  r->_editing_history_navigate(1);  // clamped onto the position: nothing
  EXPECT_EQ(r->editing_history_position, Value(1));
  r->_editing_history_navigate(-1);
  type("x");  // cuts the branch, restored entry included, then keeps the empty text
  EXPECT_EQ(r->editing_text, Value("x"));
  EXPECT_EQ(array_length(r->editing_history), 1);
  EXPECT_EQ(r->editing_history_position, Value(1));
  // Redo at the end answers false; undo at position 0 does nothing.
  EXPECT_EQ(r->_editing_history_navigate(1), Value(false));
  r->_editing_history_navigate(-1);
  EXPECT_EQ(r->editing_history_position, Value(0));
  r->_editing_history_navigate(-1);
  EXPECT_EQ(r->editing_history_position, Value(0));
  EXPECT_EQ(r->editing_text, Value(""));
}

TEST_F(TextEditing, UndoRestoresASelectionFromItsAnchorAndSavesOnlyDefinedTexts) {
  r->_editing_history_save();
  EXPECT_TRUE(r->editing_history.is_undefined());
  lay_out({"hello world"});
  r->_editing_set_cursor_pos(7);
  r->_editing_set_cursor_pos(12, true);  // "world" selected from its anchor 7
  EXPECT_TRUE(r->_editing_selection_delete());
  EXPECT_EQ(r->editing_text, Value("hello "));
  EXPECT_EQ(array_length(r->editing_history), 1);
  // A snapshot of the same text as the last entry adds nothing but moves the position.
  r->_editing_history_save();
  r->_editing_history_save();
  EXPECT_EQ(array_length(r->editing_history), 2);
  EXPECT_EQ(r->editing_history_position, Value(2));
  r->_editing_set_cursor_pos(2);
  r->_editing_history_navigate(-1);
  r->_editing_history_navigate(-1);
  EXPECT_EQ(r->editing_text, Value("hello world"));
  EXPECT_EQ(r->editing_cursor_pos, Value(7));
  ASSERT_FALSE(r->editing_selection.is_undefined());
  EXPECT_EQ(sel("text"), Value("world"));
  // An entry without a selection puts the caret back and drops the selection; a text longer than
  // the present limit comes back cut.
  r->max_characters = 3.0;
  r->_editing_history_navigate(1);
  EXPECT_EQ(r->editing_text, Value("hel"));
  EXPECT_TRUE(r->editing_selection.is_undefined());
  EXPECT_EQ(r->editing_cursor_pos, Value(4));
}

TEST_F(TextEditing, RepeatedPressesWithinAQuarterSecondCount) {
  const double times[] = {1.0, 1.2, 1.4, 1.8, 1.9};
  const double clicks[] = {0, 1, 2, 0, 1};
  for (size_t i = 0; i < 5; ++i) {
    reg().total_seconds = times[i];
    r->_editing_set_click_timestamp();
    EXPECT_EQ(r->editing_clicks, Value(clicks[i])) << i;
  }
}

}  // namespace

// Text layout: one line fitted to its box, wrapped lines with their rebreaking and squeezing,
// sizes asked of content-sized frames, change detection, colour markup and line bounds.
//
// Texts are measured in the engine's own font, the regular font here; expectations come from
// the same measurements (string_width), so they hold for any font the system provides.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/ds.h"
#include "engine/graphics/text.h"
#include "src/text/ql_fonts.h"
#include "src/ui/renderers/trellane_multiline.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

const char* const kSentence = "one two three four five six seven eight nine ten";

class TrellaneText : public TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    FONT_REGULAR = -1;
    font_set(-1);
    height = font_get_height(-1);
    spacing = FONT_SPACING.number();
  }
  void TearDown() override {
    FONT_REGULAR = Value();
    TrellaneTest::TearDown();
  }
  static double w(const std::string& text) {
    font_set(-1);
    return string_width(text);
  }
  // A frame of the size holding one text renderer of the definition, laid out as the driver
  // does: the renderer pass, then the change set.
  Trellane& label(const Value& definition, const Value& size, const Value& size_max = Value()) {
    Value d = def({{"size", size}, {"position", pair(500, 500)}, {"renderers", definition}});
    if (!size_max.is_undefined()) d.set("size_max", size_max);
    Trellane& f = make(d);
    pass(f);
    return f;
  }
  void pass(Trellane& f) {
    f._tl_renderers_recalculate();
    _tl_process_changes();
  }
  TrellaneTextRenderer& text(Trellane& f) {
    return *struct_cast<TrellaneTextRenderer>(f.renderers.at(0));
  }
  double draw_scale(Trellane& f) { return num(text(f).cached_draw_scale); }
  double asked(Trellane& f, int axis) { return at(text(f).get("box_intended_pixels"), axis); }
  // The block height of the text broken at a scale for a width, as the layout measures it.
  double block(const std::string& t, double scale, double width) {
    font_set(-1);
    const Value lines = _string_to_multiline_array(t, scale, width);
    return spacing * std::max(1.0, array_length(lines)) * scale;
  }
  double height = 0, spacing = 0;
};

TEST_F(TrellaneText, OneLineShrinksToItsFixedBoxKeepingItsProportionsUnlessItOverflows) {
  ASSERT_GT(w("Hello world"), 40);
  Trellane& small = label(def({{"text", "Hello world"}, {"scale", 2}}), pair(40, 10));
  EXPECT_DOUBLE_EQ(draw_scale(small), std::min({2.0, 40 / w("Hello world"), 10 / height}));
  EXPECT_EQ(string(text(small).get("box_intended_pixels")), "[ 0,0 ]");
  EXPECT_EQ(num(text(small).num_lines), 1);
  EXPECT_EQ(text(small).drawing_multi_line, Value(false));
  Trellane& over =
      label(def({{"text", "Hello world"}, {"scale", 2}, {"overflow", true}}), pair(40, 10));
  EXPECT_EQ(draw_scale(over), 2);
  // A roomy box never enlarges the text beyond its scale.
  Trellane& roomy = label(def({{"text", "Hi"}, {"scale", 1.5}}), pair(2000, 2000));
  EXPECT_EQ(draw_scale(roomy), 1.5);
}

TEST_F(TrellaneText, AContentSizedFrameTakesTheNaturalSizeAndGrowsWithItsText) {
  Value shown = "Hello";
  Trellane& f =
      label(def({{"text", fn([&shown](const Value&, Args) { return shown; })}, {"scale", 2}}), -1);
  EXPECT_DOUBLE_EQ(asked(f, 0), 2 * w("Hello"));
  EXPECT_DOUBLE_EQ(asked(f, 1), 2 * height);  // the font's height, not its line spacing
  EXPECT_DOUBLE_EQ(edge_px(f, 0), 2 * w("Hello"));
  EXPECT_DOUBLE_EQ(edge_px(f, 1), 2 * height);
  shown = "Hello, longer world";
  pass(f);
  EXPECT_DOUBLE_EQ(edge_px(f, 0), 2 * w("Hello, longer world"));
  // A bounded maximum shrinks the text to fit it.
  Trellane& capped = label(def({{"text", "Hello"}}), -1, pair(20, 1000));
  EXPECT_DOUBLE_EQ(draw_scale(capped), std::min(1.0, 20 / w("Hello")));
  EXPECT_DOUBLE_EQ(edge_px(capped, 0), 20);
}

// A content-sized label whose text is switched off (an active method) gives its room back at
// the next pass, and takes it again when the text comes back.
TEST_F(TrellaneText, AContentSizedFrameGivesBackTheRoomOfATextTurnedOff) {
  bool on = true;
  Trellane& f = label(
      def({{"text", "Hello"}, {"active", fn([&on](const Value&, Args) { return Value(on); })}}),
      -1);
  EXPECT_DOUBLE_EQ(edge_px(f, 0), w("Hello"));
  on = false;
  pass(f);
  EXPECT_EQ(edge_px(f, 0), 0);
  EXPECT_EQ(edge_px(f, 1), 0);
  pass(f);
  EXPECT_EQ(edge_px(f, 0), 0);
  on = true;
  pass(f);
  EXPECT_DOUBLE_EQ(edge_px(f, 0), w("Hello"));
}

TEST_F(TrellaneText, NothingIsLaidOutAgainUntilAnInputChanges) {
  int calls = 0;
  Value shown = "same";
  Trellane& f = label(def({{"text", fn([&](const Value&, Args args) {
                              ++calls;
                              EXPECT_TRUE(arg(args, 0).struct_obj() != nullptr);
                              return shown;
                            })}}),
                      pair(300, 100));
  TrellaneTextRenderer& r = text(f);
  const Value frame_value = f.self();
  r.visual_changed = false;
  const int before = calls;
  EXPECT_TRUE(r.recalculate(frame_value).is_undefined());
  EXPECT_EQ(calls, before + 1);  // the method is read every time
  EXPECT_EQ(r.visual_changed, Value(false));
  shown = "other";
  r.recalculate(frame_value);
  EXPECT_EQ(r.visual_changed, Value(true));
  EXPECT_EQ(string(r.cached_text), "other");
  // Inactive: asks nothing, answers false and keeps its last layout.
  r.active = false;
  EXPECT_EQ(r.recalculate(frame_value), Value(false));
  EXPECT_EQ(string(r.get("box_intended_pixels")), "[ 0,0 ]");
  EXPECT_EQ(string(r.cached_text), "other");
  r.visual_changed = false;
  r.active = true;
  r.recalculate(frame_value);
  EXPECT_EQ(r.visual_changed, Value(true));
  // The text being edited stands for the text.
  r.editing_text = "typed";
  r.recalculate(frame_value);
  EXPECT_EQ(string(r.cached_text), "typed");
}

TEST_F(TrellaneText, AZeroWidthLeavesNoLinesAndNoVisualChange) {
  // A frame of size 0 without a parent has no width.
  Trellane& f = label(def({{"text", "Hello"}}), pair(0, 50));
  TrellaneTextRenderer& r = text(f);
  r.visual_changed = false;
  r.needs_recalculation = true;
  EXPECT_EQ(r.recalculate(f.self()), Value(false));
  EXPECT_EQ(draw_scale(f), 0);
  EXPECT_TRUE(r.cached_text_lines.is_undefined());
  EXPECT_EQ(r.needs_recalculation, Value(false));
  EXPECT_EQ(r.visual_changed, Value(false));
}

TEST_F(TrellaneText, WrappingKeepsOneLineWhenItFitsOrWhenTheWidthFollowsTheContent) {
  Trellane& fits = label(def({{"text", "short"}, {"multi_line", true}}), pair(1000, 100));
  EXPECT_EQ(text(fits).drawing_multi_line, Value(false));
  EXPECT_EQ(num(text(fits).num_lines), 1);
  Trellane& unbounded = label(def({{"text", kSentence}, {"multi_line", true}, {"scale", 2}}), -1);
  EXPECT_EQ(text(unbounded).drawing_multi_line, Value(false));
  EXPECT_DOUBLE_EQ(asked(unbounded, 0), 2 * w(kSentence));
}

TEST_F(TrellaneText, TooTallWrappedTextIsBrokenAgainAtNinetyEightPercentAPass) {
  const double width = w(kSentence) * 0.3;
  const double limit = 2 * spacing;  // room for two lines at scale 1
  Trellane& f = label(def({{"text", kSentence}, {"multi_line", true}}), pair(width, limit));
  TrellaneTextRenderer& r = text(f);
  EXPECT_EQ(r.drawing_multi_line, Value(true));
  EXPECT_EQ(num(r.cached_scale), 1);  // the setting, not the breaking scale
  const double s = draw_scale(f);
  const double passes = std::log(s) / std::log(0.98);
  EXPECT_GT(passes, 0.5);
  EXPECT_NEAR(passes, std::round(passes), 1e-6);
  // It stops at the first pass that fits, not later.
  EXPECT_LE(block(kSentence, s, width), limit + 1e-9);
  EXPECT_GT(block(kSentence, s / 0.98, width), limit);
  EXPECT_EQ(num(r.num_lines), array_length(r.cached_text_lines));
  // Without rebreaking the lines break once and the drawing is squeezed.
  Trellane& squeezed = label(
      def({{"text", kSentence}, {"multi_line", true}, {"rebreakable", false}}), pair(width, limit));
  const double once = block(kSentence, 1, width);
  EXPECT_DOUBLE_EQ(draw_scale(squeezed), limit / once);
  EXPECT_EQ(array_length(text(squeezed).cached_text_lines),
            array_length(_string_to_multiline_array(kSentence, 1, width)));
  // Overflowing text breaks once at its scale and may stick out.
  Trellane& over = label(def({{"text", kSentence}, {"multi_line", true}, {"overflow", true}}),
                         pair(width, limit));
  EXPECT_EQ(draw_scale(over), 1);
  EXPECT_GT(block(kSentence, 1, width), limit);
}

TEST_F(TrellaneText, NoHeightToFitEndsTheRebreakingWithNothingDrawn) {
  const double width = w(kSentence) * 0.3;
  Trellane& f = label(def({{"text", kSentence}, {"multi_line", true}}), pair(width, 0));
  EXPECT_EQ(draw_scale(f), 0);
  EXPECT_EQ(text(f).needs_recalculation, Value(false));
}

TEST_F(TrellaneText, WrappedTextInAContentSizedHeightAsksItsBlockCappedAtTheMaximum) {
  const double width = w(kSentence) * 0.4;
  Trellane& f = make(def({{"size", pair(width, -1)},
                          {"position", pair(500, 500)},
                          {"renderers", def({{"text", kSentence}, {"multi_line", true}})}}));
  pass(f);
  const double lines = array_length(_string_to_multiline_array(kSentence, 1, width));
  ASSERT_GT(lines, 1);
  EXPECT_DOUBLE_EQ(asked(f, 1), spacing * lines);
  EXPECT_DOUBLE_EQ(edge_px(f, 1), spacing * lines);
  EXPECT_EQ(draw_scale(f), 1);
  // With a maximum below the block, overflowing text asks the maximum.
  Trellane& capped = make(
      def({{"size", pair(width, -1)},
           {"size_max", pair(width, spacing)},
           {"position", pair(500, 500)},
           {"renderers", def({{"text", kSentence}, {"multi_line", true}, {"overflow", true}})}}));
  pass(capped);
  EXPECT_DOUBLE_EQ(asked(capped, 1), spacing);
  // A content-sized width with a maximum wraps at it and asks the widest line.
  Trellane& both = label(def({{"text", kSentence}, {"multi_line", true}}), -1, pair(width, 100000));
  double widest = 0;
  const Value broken = _string_to_multiline_array(kSentence, 1, width);
  for (double i = 0; i < array_length(broken); ++i) {
    widest = std::max(widest, w(string(array_get(broken, i))));
  }
  EXPECT_DOUBLE_EQ(asked(both, 0), std::min(widest, width));
}

TEST_F(TrellaneText, ColourMarkupIsMeasuredByTheShownTextOnly) {
  Trellane& f = label(def({{"text", "[c:ff0000]abc[/c]de"}, {"colorstring", true}}), -1);
  TrellaneTextRenderer& r = text(f);
  EXPECT_EQ(string(r.cached_text_visual), "abcde");
  EXPECT_DOUBLE_EQ(asked(f, 0), w("abcde"));
  ASSERT_EQ(array_length(r.cached_text_lines), 1);
  EXPECT_TRUE(r.cached_text_lines.at(0).same(r.cached_colorstring_array));
  // Wrapped, the widest line counts its string parts only.
  const std::string marked = "[c:00ff00]one two three[/c] four five six seven";
  const double width = w("one two three four five six seven") * 0.5;
  Trellane& wrapped = label(def({{"text", marked}, {"colorstring", true}, {"multi_line", true}}),
                            -1, pair(width, 100000));
  TrellaneTextRenderer& t = text(wrapped);
  ASSERT_GT(array_length(t.cached_text_lines), 1);
  ASSERT_TRUE(t.cached_colorstring_lines_visual.is_array());
  double widest = 0;
  for (double i = 0; i < array_length(t.cached_colorstring_lines_visual); ++i) {
    widest = std::max(widest, w(string(array_get(t.cached_colorstring_lines_visual, i))));
  }
  EXPECT_LE(asked(wrapped, 0), width + 1e-9);
  EXPECT_GT(asked(wrapped, 0), 0);
  EXPECT_LE(asked(wrapped, 0), widest + 1e-9);
}

TEST_F(TrellaneText, LineBoundsNumberTheCharactersAndPlaceEachLine) {
  Trellane& f = label(def({{"text", "abcde"}}), pair(300, 100));
  TrellaneTextRenderer& r = text(f);
  r.cached_text_lines = arr({"abc", "de"});
  font_set(-1);
  r._line_bounds_refresh(100, 50, 1, 1);
  ASSERT_EQ(array_length(r.line_bounds), 2);
  const TrellaneTextBounds& a = *struct_cast<TrellaneTextBounds>(r.line_bounds.at(0));
  const TrellaneTextBounds& b = *struct_cast<TrellaneTextBounds>(r.line_bounds.at(1));
  EXPECT_EQ(a.start_pos, Value(1));
  EXPECT_EQ(a.end_pos, Value(3));
  EXPECT_EQ(b.start_pos, Value(4));
  EXPECT_EQ(b.end_pos, Value(6));  // one past the last character
  EXPECT_DOUBLE_EQ(num(a.left), 100 - w("abc") / 2);
  EXPECT_DOUBLE_EQ(num(b.left), 100 - w("de") / 2);
  EXPECT_DOUBLE_EQ(num(b.top) - num(a.top), spacing);
  EXPECT_DOUBLE_EQ(num(a.bottom) - num(a.top), string_height("W"));
  // Twice the scale: twice the widths and spacing.
  r._line_bounds_refresh(100, 50, 2, 2);
  const TrellaneTextBounds& a2 = *struct_cast<TrellaneTextBounds>(r.line_bounds.at(0));
  const TrellaneTextBounds& b2 = *struct_cast<TrellaneTextBounds>(r.line_bounds.at(1));
  EXPECT_DOUBLE_EQ(num(a2.width), 2 * w("abc"));
  EXPECT_DOUBLE_EQ(num(b2.top) - num(a2.top), 2 * spacing);
  // A record of its own: width 100, height 20 at (50, 10), factors 0.5 and 0.
  const auto centred = make_ref<TrellaneTextBounds>(1, 2, "ab", 2, 100, 20, 1, 1, 50, 10, 0.5, 0.5);
  EXPECT_EQ(string(centred->left) + " " + string(centred->right) + " " + string(centred->top) +
                " " + string(centred->bottom),
            "0 100 0 20");
  const auto corner = make_ref<TrellaneTextBounds>(1, 2, "ab", 2, 100, 20, 1, 1, 50, 10, 0, 0);
  EXPECT_EQ(string(corner->left) + " " + string(corner->bottom), "50 30");
}

}  // namespace

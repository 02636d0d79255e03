// The text renderer: its settings and defaults, what every text renderer shares, the line
// bounds record, its layout, and its drawing offscreen: placement, scale, the typewriter limit,
// colour lines and shadows, compared with the same text drawn directly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/gc.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/text.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "src/ui/renderers/trellane_visual.h"
#include "tests/graphics/picture.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// The cast result is dereferenced unchecked, so index i must hold a text renderer. The frame keeps
// ownership; the reference is good only while the frame holds that renderer.
TrellaneTextRenderer& renderer_of(Trellane& f, int i = 0) {
  return *struct_cast<TrellaneTextRenderer>(f.renderers.at(i));
}

// --- The record ---------------------------------------------------------------------------------

class TextRecord : public TrellaneTest {
 protected:
  Ref<TrellaneTextRenderer> build(Fields fields) {
    return make_ref<TrellaneTextRenderer>(def(fields));
  }
};

// Pins each default, so that a changed default shows up here and not as an odd layout elsewhere.
TEST_F(TextRecord, AnEmptyDefinitionTakesEveryDefault) {
  const Ref<TrellaneTextRenderer> r = build({});
  EXPECT_EQ(r->type, Value("text"));
  EXPECT_EQ(r->text, Value(""));
  // Reading the field by name yields the default as a method, and the next checks show that the
  // member then holds that very method.
  const Value font = r->get("font");
  ASSERT_TRUE(font.is_method());
  EXPECT_TRUE(r->font.same(font));
  // The default looks the global up when it is called: 7 now, then 9 after the next assignment,
  // through the same method. A value captured at construction would still give 7.
  FONT_REGULAR = 7;
  EXPECT_EQ(method_call(font, Args()), Value(7));
  FONT_REGULAR = 9;  // the default follows the regular font
  EXPECT_EQ(_tlr_renderer_get(font, undefined), Value(9));
  // The global outlives the test, so it is put back to undefined for the tests that follow.
  FONT_REGULAR = undefined;
  EXPECT_EQ(json_stringify(r->alignment), "[1,1]");
  EXPECT_EQ(r->scale, Value(1));
  // 16777215 is 0xFFFFFF, white.
  EXPECT_EQ(r->color, Value(16777215));
  EXPECT_EQ(r->alpha, Value(1));
  EXPECT_EQ(r->colorstring, Value(false));
  EXPECT_EQ(json_stringify(r->offset), "[0,0]");
  EXPECT_TRUE(r->shadow_offset.is_undefined());
  EXPECT_EQ(r->shadow_color, Value(0));
  EXPECT_EQ(r->box, Value("canvas"));
  EXPECT_EQ(r->multi_line, Value(false));
  EXPECT_EQ(r->overflow, Value(false));
  EXPECT_TRUE(r->set_text.is_undefined());
  EXPECT_TRUE(r->max_characters.is_undefined());
  EXPECT_EQ(r->active, Value(true));
  EXPECT_TRUE(r->num_characters.is_undefined());
  EXPECT_EQ(r->rebreakable, Value(true));
  EXPECT_EQ(r->keyboard_type, Value(0));
  // The cached layout and the editing state as construction leaves them.
  EXPECT_TRUE(r->cached_text_lines.is_undefined());
  EXPECT_EQ(r->needs_recalculation, Value(true));
  // An infinite limit stands for a box that has not been measured yet.
  EXPECT_EQ(r->cached_box_max_pixels.get(0), infinity);
  EXPECT_EQ(r->cached_box_max_pixels.get(1), infinity);
  EXPECT_EQ(r->drawing_multi_line, Value(false));
  EXPECT_EQ(r->editing_cursor_pos, Value(-1));
  EXPECT_EQ(r->editing_text_action, Value(-1));
  EXPECT_EQ(r->keyboard_string_prior, Value(""));
  // Read by name through a Value, as scripts see it; the string itself is shared by the renderers
  // and also reachable through a static accessor.
  EXPECT_EQ(Value(r)["base_keyboard_string"], Value(" "));
}

// With a plain number as colour and a shadow offset, the default shadow is a quarter of each
// channel, rounded down: 255 gives 63.75, so 63.
TEST_F(TextRecord, TheShadowColourFollowsAPlainColourWithAShadow) {
  EXPECT_EQ(build({{"color", 255}, {"shadow_offset", pair(2, 2)}})->shadow_color, Value(63));
  // The channels are scaled separately: 0x80 to 0x20, 0x40 to 0x10 and 0xFF to 0x3F. Dividing the
  // whole number by four would let bits of one channel run into the next.
  EXPECT_EQ(build({{"color", 0x8040FF}, {"shadow_offset", pair(2, 2)}})->shadow_color,
            Value(0x20103F));
  // Without a shadow offset nothing is derived and the colour stays 0.
  EXPECT_EQ(build({{"color", 255}})->shadow_color, Value(0));
  // A colour given as a function has no number to derive from at construction, so the shadow stays
  // 0 even with an offset.
  EXPECT_EQ(build({{"color", fn([](const Value&, Args) { return Value(255); })},
                   {"shadow_offset", pair(2, 2)}})
                ->shadow_color,
            Value(0));
  // An explicit shadow colour wins over the derived 63.
  EXPECT_EQ(
      build({{"color", 255}, {"shadow_offset", pair(2, 2)}, {"shadow_color", 99}})->shadow_color,
      Value(99));
}

// Falsy values such as false and 0 must survive; a default chosen by truthiness would turn a zero
// alpha into 1. A key present with undefined counts as absent.
TEST_F(TextRecord, OnlyAbsentOrUndefinedSettingsTakeTheirDefaults) {
  EXPECT_EQ(build({{"text", false}})->text, Value(false));
  EXPECT_EQ(build({{"text", 0}})->text, Value(0));
  EXPECT_EQ(build({{"text", undefined}})->text, Value(""));
  EXPECT_EQ(build({{"alpha", 0}})->alpha, Value(0));
  // The drawing flag starts out from the multi_line setting, before any layout has run.
  EXPECT_EQ(build({{"multi_line", true}})->drawing_multi_line, Value(true));
}

TEST_F(TextRecord, RenderersShareTheirOperationsButNothingElse) {
  const Ref<TrellaneTextRenderer> a = build({{"text", "a"}}), b = build({{"text", "b"}});
  // Comparing addresses shows that the hash table is one object, not one built per call.
  EXPECT_EQ(&TrellaneTextRenderer::hashes(), &TrellaneTextRenderer::hashes());
  EXPECT_EQ(TrellaneTextRenderer::hashes().text_hash, variable_get_hash("text"));
  const std::vector<std::string> names = struct_get_names_list(Value(a));
  // The order matters as well as the names, since the list is compared with the renderer's own
  // field order.
  const std::vector<std::string> operations = {"recalculate",
                                               "_editing_history_set_action",
                                               "_editing_history_save",
                                               "_editing_history_navigate",
                                               "_editing_key_check",
                                               "editing_text_lock_in",
                                               "_editing_selection_set",
                                               "_editing_selection_draw",
                                               "_set_editing_text",
                                               "_editing_set_cursor_pos",
                                               "_editing_cursor_move_vertical",
                                               "_editing_get_coords_pos",
                                               "_editing_get_pos_coords",
                                               "_line_bounds_refresh",
                                               "_clear_keyboard_string",
                                               "_editing_selection_delete",
                                               "_editing_get_character_type",
                                               "_editing_select_line",
                                               "_editing_select_word_at_pos",
                                               "_editing_set_click_timestamp",
                                               "editing_begin_at_end",
                                               "draw"};
  // Guards the iterator range below: one name precedes the 22 operations, so at least 23 must
  // exist for begin() + 23 to be valid.
  ASSERT_GT(names.size(), operations.size());
  EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.begin() + 23), operations);
  for (const std::string& op : operations) {
    const Value fa = Value(a)[op], fb = Value(b)[op];
    ASSERT_TRUE(fa.is_method()) << op;
    // Both renderers' methods wrap the same function and differ only in the self they are bound
    // to.
    EXPECT_TRUE(method_get_index(fa).same(method_get_index(fb))) << op;
    EXPECT_TRUE(method_get_self(fa).same(Value(a))) << op;
  }
  // Array fields must be separate objects; with a shared one, writing to one renderer's alignment
  // would move the text of the other.
  EXPECT_FALSE(a->alignment.same(b->alignment));
  EXPECT_FALSE(a->get("cached_box_pixels").same(b->get("cached_box_pixels")));
  // Calls an operation through its bound method to show that the binding works; a space is
  // character type 1.
  EXPECT_EQ(method_call(Value(a)["_editing_get_character_type"], Args(std::vector<Value>{" "})),
            Value(1));
}

// The operations are bound when first read: every way of reading gives the one method, and
// what is written or removed stands in place of the binding.
TEST_F(TextRecord, AnOperationIsBoundOnceAndWhatIsWrittenStands) {
  const Value r(build({}));
  const Value draw = r["draw"];
  ASSERT_TRUE(draw.is_method());
  // A second read, by name or by hash, must return the identical method. Binding afresh on each
  // read would break identity comparisons.
  EXPECT_TRUE(draw.same(r["draw"]));
  EXPECT_TRUE(draw.same(struct_get_from_hash(r, variable_get_hash("draw"))));
  EXPECT_TRUE(method_get_self(draw).same(r));
  // This operation has not been read yet. Writing undefined must still count as a stored value, so
  // the field exists and a later read does not bind the operation over it.
  struct_set(r, "_editing_select_line", undefined);
  EXPECT_TRUE(struct_exists(r, "_editing_select_line"));
  EXPECT_TRUE(r["_editing_select_line"].is_undefined());
  struct_set(r, "recalculate", 5);
  EXPECT_EQ(r["recalculate"], Value(5));
  // Removal also has to last: the read two lines down gives undefined and does not bind the
  // operation again.
  struct_remove(r, "_editing_history_save");
  EXPECT_FALSE(struct_exists(r, "_editing_history_save"));
  EXPECT_TRUE(r["_editing_history_save"].is_undefined());
  // A copy carries the operations it was copied with, bound to the original.
  const Value copy = variable_clone(r);
  EXPECT_TRUE(copy["draw"].same(draw));
  EXPECT_EQ(copy["recalculate"], Value(5));
  EXPECT_FALSE(struct_exists(copy, "_editing_history_save"));
  // This operation was not read on the original before the clone, yet the copy's method has the
  // original as its self, just like one that was already bound.
  EXPECT_TRUE(method_get_self(copy["_editing_key_check"]).same(r));
}

// A bound method refers to its renderer and the renderer holds the method, which is a cycle that
// reference counting alone cannot free. The count must return to its start both with and without
// such cycles.
TEST_F(TextRecord, TheCollectorFreesRenderersWhetherTheirOperationsWereReadOrNot) {
  // Garbage left from earlier work is cleared first; otherwise it could be freed between the two
  // counts and hide a leak.
  gc_collect_all();
  const size_t before = gc_tracked_count();
  {
    const Value unread(build({}));
    const Value read(build({}));
    // Walking the fields reads the operations and so binds them, which the next line confirms for
    // draw. The other renderer is left unread.
    struct_foreach(read, function_value([](const Value&, Args) { return Value(); }));
    EXPECT_TRUE(read["draw"].is_method());
  }
  gc_collect_all();
  EXPECT_EQ(gc_tracked_count(), before);
}

TEST_F(TextRecord, ARendererFreedInACycleLeavesTheSharedKeyboardStringToTheOthers) {
  const Value kept(build({}));
  {
    const Value gone(build({}));
    // The renderer holds itself, so its count does not reach zero when the handle leaves the
    // scope.
    struct_set(gone, "self_link", gone);  // only the collector frees it
  }
  gc_collect_all();
  // The string belongs to the renderers jointly, so tearing one down must not clear it, whether
  // seen through a surviving renderer or through the static accessor.
  EXPECT_EQ(kept["base_keyboard_string"], Value(" "));
  EXPECT_EQ(TrellaneTextRenderer::base_keyboard_string(), Value(" "));
}

TEST_F(TextRecord, TheLineBoundsRecord) {
  // h and v are the fractions of width and height that lie before the anchor (50, 10). With width
  // 100 and h = 1, left is 50 - 100 = -50 and right is 50; with h = 0 they are 50 and 150.
  struct Case {
    double h, v, left, right, top, bottom;
  } cases[] = {{0.5, 0.5, 0, 100, 0, 20}, {0, 0, 50, 150, 10, 30}, {1, 1, -50, 50, -10, 10}};
  for (const Case& c : cases) {
    const Ref<TrellaneTextBounds> b =
        make_ref<TrellaneTextBounds>(1, 5, "hello", 5, 100, 20, 1, 1, 50, 10, c.h, c.v);
    EXPECT_EQ(b->left, Value(c.left));
    EXPECT_EQ(b->right, Value(c.right));
    EXPECT_EQ(b->top, Value(c.top));
    EXPECT_EQ(b->bottom, Value(c.bottom));
  }
  // Width and height are taken as already scaled: with xscale 2 and width 8, right is 8 and not
  // 16. The comparison also fixes the field order, and the height of 9 appears only through
  // bottom.
  const Ref<TrellaneTextBounds> b =
      make_ref<TrellaneTextBounds>(3, 4, "xy", 2, 8, 9, 2, 3, 0, 0, 0, 0);
  EXPECT_EQ(json_stringify(Value(b)),
            R"({"start_pos":3,"end_pos":4,"text":"xy","length":2,"width":8,"xscale":2,)"
            R"("yscale":3,"left":0,"right":8,"top":0,"bottom":9})");
}

TEST_F(TextRecord, AFrameParsesItsTextRendererAsRecalculable) {
  Trellane& f = make(def({{"id", "f"}, {"renderers", arr({def({{"text", "hi"}})})}}));
  ASSERT_EQ(f.num_renderers, Value(1));
  EXPECT_EQ(f.num_recalculable_renderers, Value(1));
  EXPECT_EQ(renderer_of(f).text, Value("hi"));
  // A single struct is accepted in place of an array, and a renderer that names no type becomes a
  // text renderer.
  Trellane& g = make(def({{"id", "g"}, {"renderers", def({{"font", 3}})}}));
  EXPECT_NE(struct_cast<TrellaneTextRenderer>(g.renderers.at(0)), nullptr);
}

// --- Layout and drawing, offscreen
// ----------------------------------------------------------------

class TextDrawing : public TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    ASSERT_TRUE(render_open_offscreen(400, 300));
    // Colour, alignment, font and the like are global drawing state, so they are reset along with
    // the fonts before the test font is loaded.
    engine::detail::draw_state_reset();
    engine::detail::fonts_reset();
    // A monospace font with a line spacing of 20 and offsets of 3 (middle and bottom) and -5
    // (top).
    font_ = font_load("DejaVuSansMono.ttf", 12, undefined, undefined, 20, 3, -5);
    ASSERT_TRUE(font_exists(font_));
    // string_width measures in the current font, so the font must be set first. As the font is
    // monospaced, n characters are n * cw_ wide, which the tests use to choose box widths and
    // places.
    font_set(font_);
    cw_ = string_width("a");
  }
  void TearDown() override {
    render_close();
    // The font maps are global and may not have been created, hence the checks. Emptying them
    // keeps this font's offsets and spacing out of later tests.
    if (ds_exists(FONT_YOFFSETS, ds_type_map)) ds_map_clear(FONT_YOFFSETS);
    if (ds_exists(FONT_YOFFSETS_TOP, ds_type_map)) ds_map_clear(FONT_YOFFSETS_TOP);
    if (ds_exists(FONT_SPACING_MAP, ds_type_map)) ds_map_clear(FONT_SPACING_MAP);
    engine::detail::fonts_reset();
    TrellaneTest::TearDown();
  }
  // A frame of 200 x 100 centred at (200, 150) with one text renderer, laid out.
  Trellane& label(Fields fields) {
    Value r = def(fields);
    // Set after the fields, so the test font replaces any font a caller passes.
    r.set("font", font_);
    Trellane& f =
        make(def({{"size", pair(200, 100)}, {"position", pair(200, 150)}, {"renderers", r}}));
    // Lays the text out before returning, so that callers can read or overwrite the cached lines
    // at once.
    f._tl_renderers_recalculate();
    return f;
  }
  // Returns the pixels of one draw of the first renderer alone, so pictures of different frames
  // can be compared directly.
  std::vector<uint32_t> drawn(Trellane& f, bool in_surface = false) {
    return picture([&] { renderer_of(f).draw(f.self(), in_surface); });
  }
  // The same text drawn directly, each string at its place, in the renderer's font.
  struct Piece {
    double x, y;
    std::string text;
    double colour;
  };
  std::vector<uint32_t> expected(const std::vector<Piece>& pieces, double scale, double halign,
                                 double valign) {
    // The pieces are drawn in the order given, so later ones cover earlier ones; shadows must
    // therefore be listed before the text they lie under.
    return picture([&] {
      font_set(font_, halign, valign);
      for (const Piece& p : pieces) {
        draw_text_transformed_color(p.x, p.y, p.text, scale, scale, 0, p.colour, p.colour, p.colour,
                                    p.colour, 1);
      }
    });
  }
  Value font_;
  double cw_ = 0;
};

TEST_F(TextDrawing, ThreeLinesArePlacedAboutTheBoxByTheirSpacing) {
  // The box runs from y = 100 to 200 and lines are 20 apart. With the further offset of 6, the
  // first line lands at 139 for middle, 169 for bottom and 101 for top.
  struct Case {
    double valign, first_y;
  } cases[] = {
      {1, 150 - 20 + 3},  // middle: the block centred on the centre, then the offset of 3
      {2, 200 - 40 + 3},  // bottom: the block ending on the bottom edge
      {0, 100 - 5},       // top: the top offset
  };
  for (const Case& c : cases) {
    Trellane& f = label({{"text", "aaaa bbbb cccc"},
                         {"multi_line", true},
                         {"alignment", pair(1, c.valign)},
                         {"offset", pair(4, 6)}});
    TrellaneTextRenderer& r = renderer_of(f);
    // Three lines in a box narrower than two words.
    tl_set_width(f.id, 6 * cw_);
    // The frame has to take on the new width before the renderer breaks its text again. Six
    // characters hold "aaaa" but not "aaaa bbbb", which needs nine, so each word gets a line.
    tl_update(f.id);
    r.recalculate(f.self());
    ASSERT_EQ(r.num_lines, Value(3)) << c.valign;
    EXPECT_EQ(r.cached_draw_scale, Value(1));
    r.draw(f.self());
    EXPECT_EQ(r.draw_spacing, Value(20));
    EXPECT_DOUBLE_EQ(r.draw_position.at(0).number(), 200 + 4);
    EXPECT_DOUBLE_EQ(r.draw_position.at(1).number(), c.first_y + 6) << c.valign;
    // Drawing uses up the change flag once position and spacing are worked out. Tests that alter
    // the visual afterwards must raise it again.
    EXPECT_EQ(r.visual_changed, Value(false));
    tl_destroy(f.id);
  }
}

// A renderer without a font of its own binds the default only when its field is read by name; it
// lays out and draws with the regular font either way.
TEST_F(TextDrawing, TheDefaultFontIsTheRegularOneWhetherOrNotItWasRead) {
  FONT_REGULAR = font_;
  const auto made = [&](bool read) {
    Trellane& f = make(def({{"size", pair(200, 100)},
                            {"position", pair(200, 150)},
                            {"renderers", def({{"text", "Hello there"}, {"scale", 2}})}}));
    // Reading by name binds the default into the field before layout, while the other frame goes
    // through layout with the field untouched.
    if (read) {
      EXPECT_TRUE(renderer_of(f).get("font").is_method());
    }
    f._tl_renderers_recalculate();
    return &f;
  };
  Trellane* read = made(true);
  Trellane* unread = made(false);
  EXPECT_EQ(renderer_of(*read).cached_font, font_);
  EXPECT_EQ(renderer_of(*unread).cached_font, font_);
  EXPECT_EQ(json_stringify(renderer_of(*read).cached_text_lines),
            json_stringify(renderer_of(*unread).cached_text_lines));
  // The frames share size and position and are drawn one at a time, so their pixels must match
  // exactly.
  EXPECT_EQ(drawn(*read), drawn(*unread));
  FONT_REGULAR = undefined;
}

TEST_F(TextDrawing, BothAxesTakeTheVisualsHorizontalScale) {
  Trellane& f = label({{"text", "ab"}});
  TrellaneTextRenderer& r = renderer_of(f);
  TrellaneVisual& v = *struct_cast<TrellaneVisual>(f.visual);
  // The axes get different factors to show which one counts: the vertical 0.5 is ignored, the
  // scale is 2 on both axes, and the spacing grows from 20 to 40.
  v.scale.set(0, 2);
  v.scale.set(1, 0.5);
  // The scale was written straight into the visual, so the change is flagged by hand for draw to
  // take it up.
  r.visual_changed = true;
  r.draw(f.self());
  EXPECT_EQ(json_stringify(r.get("draw_scale")), "[2,2]");
  EXPECT_EQ(r.draw_spacing, Value(40));
}

TEST_F(TextDrawing, TheCharacterLimitRunsAcrossTheLines) {
  Trellane& f = label({{"text", "Hello World"}, {"alignment", pair(0, 0)}});
  TrellaneTextRenderer& r = renderer_of(f);
  // The lines are put in by hand so that the break is known and no space is counted at it.
  // num_lines must be kept in step with the array.
  r.cached_text_lines = arr({"Hello", "World"});
  r.num_lines = 2;
  // A first draw works out draw_position, from which the expected places are taken.
  r.draw(f.self());
  const double x = r.draw_position.at(0).number(), y = r.draw_position.at(1).number();
  // The limit is one budget spent line by line: 7 pays for the 5 of "Hello" and leaves 2 for "Wo".
  // At 99 both lines are complete, and at 0 the picture is empty.
  struct Case {
    double limit;
    std::vector<Piece> pieces;
  } cases[] = {{0, {}},
               {5, {{x, y, "Hello", c_white}}},
               {7, {{x, y, "Hello", c_white}, {x, y + 20, "Wo", c_white}}},
               {99, {{x, y, "Hello", c_white}, {x, y + 20, "World", c_white}}}};
  for (const Case& c : cases) {
    r.num_characters = c.limit;
    EXPECT_EQ(drawn(f), expected(c.pieces, 1, 0, 0)) << c.limit;
  }
  // With a shadow, the shadow is limited alike.
  r.shadow_offset = pair(2, 3);
  r.shadow_color = c_red;
  r.num_characters = 7;
  // Both lines' shadows are expected beneath the text, and the limit of 7 cuts shadow and text at
  // the same character.
  EXPECT_EQ(drawn(f), expected({{x + 2, y + 3, "Hello", c_red},
                                {x + 2, y + 23, "Wo", c_red},
                                {x, y, "Hello", c_white},
                                {x, y + 20, "Wo", c_white}},
                               1, 0, 0));
  r.num_characters = 0;
  // A default LitBox means that no pixel is lit, so at a limit of 0 the shadow is gone too.
  EXPECT_EQ(lit_box(drawn(f)), LitBox());
}

TEST_F(TextDrawing, NothingIsDrawnWithoutAlphaOrLines) {
  // An alpha within the engine's tolerance of 0 is no alpha, as in every comparison of the game.
  for (const double alpha : {0.0, 0.000005, -0.5}) {
    Trellane& f = label({{"text", "Hello"}, {"alpha", alpha}});
    // draw returns false when it skips the text and undefined when it has drawn it, as the last
    // check of this test shows.
    EXPECT_EQ(renderer_of(f).draw(f.self()), Value(false)) << alpha;
    EXPECT_EQ(lit_box(drawn(f)), LitBox()) << alpha;
  }
  // An inactive renderer takes the same early way out, even with full alpha.
  Trellane& g = label({{"text", "Hello"}, {"active", false}});
  EXPECT_EQ(renderer_of(g).draw(g.self()), Value(false));
  EXPECT_EQ(lit_box(drawn(g)), LitBox());
  Trellane& h = label({{"text", "Hello"}});
  EXPECT_EQ(renderer_of(h).draw(h.self()), Value());
}

TEST_F(TextDrawing, ColourLinesCarryTheirColourAndIgnoreTheLimit) {
  Trellane& f = label(
      {{"text", "x"}, {"colorstring", true}, {"alignment", pair(0, 0)}, {"num_characters", 1}});
  TrellaneTextRenderer& r = renderer_of(f);
  // In a colour line a string is text and a number switches the colour for what follows, -1 going
  // back to the renderer's own. Red is set at the end of the first line and carries over, so "cd"
  // is red and "ef" white again.
  r.cached_text_lines = arr({arr({-1, "ab", c_red}), arr({"cd", -1, "ef"})});
  r.num_lines = 2;
  r.draw(f.self());
  const double x = r.draw_position.at(0).number(), y = r.draw_position.at(1).number();
  // "ef" starts two character widths in, after "cd". Both lines appear whole although
  // num_characters is 1.
  EXPECT_EQ(drawn(f), expected({{x, y, "ab", c_white},
                                {x, y + 20, "cd", c_red},
                                {x + 2 * cw_, y + 20, "ef", c_white}},
                               1, 0, 0));
}

TEST_F(TextDrawing, ColourLinesAreCentredAndRightAlignedAsTheirPlainText) {
  for (double halign : {1.0, 2.0}) {
    Trellane& f = label({{"text", "ab[c:0000ff]cd[/c]\nxyzw"},
                         {"colorstring", true},
                         {"alignment", pair(halign, 1)}});
    TrellaneTextRenderer& r = renderer_of(f);
    // The width used for alignment has to be that of "abcd", the strings joined without the colour
    // entries.
    r.cached_text_lines = arr({arr({-1, "ab", c_red, "cd"}), arr({"xyzw"})});
    r.num_lines = 2;
    // The lines' own text, drawn white in one piece, lights the same box.
    Trellane& g = label({{"text", "x"}, {"alignment", pair(halign, 1)}, {"color", c_white}});
    TrellaneTextRenderer& plain = renderer_of(g);
    plain.cached_text_lines = arr({"abcd", "xyzw"});
    plain.num_lines = 2;
    const LitBox colour_box = lit_box(drawn(f));
    // Only the lit boxes are compared, since the colours differ by design.
    EXPECT_EQ(colour_box, lit_box(drawn(g))) << halign;
    // Two empty pictures would also be equal; this makes sure something was drawn.
    EXPECT_GT(colour_box.right, 0);
    // A colour shadow is drawn piece by piece in the shadow colour.
    r.shadow_offset = pair(5, 5);
    r.shadow_color = c_white;
    plain.shadow_offset = pair(5, 5);
    plain.shadow_color = c_white;
    // The shadow reaches 5 pixels further right and down, so a misplaced shadow piece would change
    // the box.
    EXPECT_EQ(lit_box(drawn(f)), lit_box(drawn(g))) << halign;
    tl_destroy(f.id);
    tl_destroy(g.id);
  }
}

// A wrapped colour text drawn centred: every line lies where the same words without markup lie,
// its markup-free line's trailing space included, also after blank lines.
TEST_F(TextDrawing, WrappedCentredColourLinesLieWhereTheirPlainLinesLie) {
  // In the second case the blank line takes up a line of its own, so the wrapped lines after it
  // test that the count of lines and characters stays in step.
  struct Case {
    const char* markup;
    const char* plain;
  } cases[] = {
      {"aaaa [c:ff0000]bbbb[/c] cccc", "aaaa bbbb cccc"},
      {"aa [c:ff0000]b[/c]\n\ncccc dddd eeee", "aa b\n\ncccc dddd eeee"},
  };
  // The lit columns of each line, a band of one line spacing below its draw point.
  const auto line_spans = [&](Trellane& f) {
    TrellaneTextRenderer& r = renderer_of(f);
    // Drawing comes first because it also brings draw_position and draw_spacing, read below, up to
    // date.
    const std::vector<uint32_t> pixels = drawn(f);
    const int w = render_backbuffer_width();
    const double y0 = r.draw_position.at(1).number(), spacing = r.draw_spacing.number();
    std::vector<std::pair<int, int>> spans;
    for (double i = 0; i < r.num_lines.number(); ++i) {
      // The start values lie outside any picture, so the first lit pixel replaces both. A blank
      // line keeps (1048576, -1), which still compares equal between the two frames.
      int left = 1 << 20, right = -1;
      for (int y = static_cast<int>(y0 + spacing * i); y < static_cast<int>(y0 + spacing * (i + 1));
           ++y) {
        for (int x = 0; x < w; ++x) {
          // The mask leaves out the top byte, so a black pixel counts as unlit whatever that byte
          // holds.
          if ((pixels[static_cast<size_t>(y * w + x)] & 0xFFFFFF) == 0) continue;
          left = std::min(left, x);
          right = std::max(right, x + 1);
        }
      }
      spans.emplace_back(left, right);
    }
    return spans;
  };
  for (const Case& c : cases) {
    // The return type is spelled out because a lambda would otherwise deduce a plain Trellane and
    // return a copy, not the frame itself.
    const auto laid_out = [&](const char* text, bool colour) -> Trellane& {
      Trellane& f = label({{"text", text},
                           {"colorstring", colour},
                           {"multi_line", true},
                           {"alignment", pair(1, 0)}});
      // Eleven characters hold "aaaa bbbb" but not the 14 of "aaaa bbbb cccc", so the last word
      // wraps; "cccc dddd eeee" wraps the same way.
      tl_set_width(f.id, 11 * cw_);
      tl_update(f.id);
      f._tl_renderers_recalculate();
      return f;
    };
    Trellane& colour = laid_out(c.markup, true);
    Trellane& plain = laid_out(c.plain, false);
    ASSERT_EQ(renderer_of(colour).drawing_multi_line, Value(true)) << c.plain;
    // Stops the test before the spans are compared, as a differing line count would make them
    // meaningless.
    ASSERT_EQ(renderer_of(colour).num_lines.number(), renderer_of(plain).num_lines.number())
        << c.plain;
    const auto spans = line_spans(colour);
    EXPECT_EQ(spans, line_spans(plain)) << c.plain;
    // An unlit line has -1 here, so this shows that the first line was really drawn.
    EXPECT_GT(spans.at(0).second, 0) << c.plain;
    tl_destroy(colour.id);
    tl_destroy(plain.id);
  }
}

TEST_F(TextDrawing, AShadowColourOfNothingIsBlack) {
  // The shadow colour is a function that returns undefined, and draw must treat that result as
  // colour 0.
  Trellane& f = label({{"text", "Hello"},
                       {"alignment", pair(0, 0)},
                       {"shadow_offset", pair(3, 3)},
                       {"shadow_color", fn([](const Value&, Args) { return Value(); })}});
  TrellaneTextRenderer& r = renderer_of(f);
  r.draw(f.self());
  const double x = r.draw_position.at(0).number(), y = r.draw_position.at(1).number();
  // A black shadow cannot be seen on a black background, so both pictures are first cleared to
  // grey.
  const auto on_grey = [](const std::function<void()>& draw) {
    return picture([&] {
      draw_clear(c_gray);
      draw();
    });
  };
  // The shadow goes down before the text in the expected picture, as the two overlap at an offset
  // of 3.
  EXPECT_EQ(on_grey([&] { r.draw(f.self()); }), on_grey([&] {
              font_set(font_, 0, 0);
              draw_text_transformed_color(x + 3, y + 3, "Hello", 1, 1, 0, 0, 0, 0, 0, 1);
              draw_text_transformed_color(x, y, "Hello", 1, 1, 0, c_white, c_white, c_white,
                                          c_white, 1);
            }));
}

TEST_F(TextDrawing, InsideASurfaceThePointerOffsetIsTheSurfacePosition) {
  Trellane& f = label({{"text", "Hello"}});
  TrellaneTextRenderer& r = renderer_of(f);
  TrellaneVisual& v = *struct_cast<TrellaneVisual>(f.visual);
  // The numbers are written directly into the visual, with a fraction in the first to show that
  // the offset is passed on unrounded.
  v.surface_draw_position.set(0, 12.5);
  v.surface_draw_position.set(1, 7);
  r.visual_changed = true;
  r.draw(f.self(), true);
  EXPECT_EQ(json_stringify(r.get("line_bounds_surface_offset")), "[12.5,7]");
  // The draw before has lowered the flag, so it is raised again; the offset must then fall back to
  // zero although the visual still holds 12.5 and 7.
  r.visual_changed = true;
  r.draw(f.self(), false);
  EXPECT_EQ(json_stringify(r.get("line_bounds_surface_offset")), "[0,0]");
}

}  // namespace

// The UI kit's panel backgrounds, filigree rules and headers, drawn offscreen through the
// framework and read back pixel by pixel; the spinner and the gameplay width.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "src/graphics/iphonex_insets.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/ui_kit.h"
#include "tests/graphics/exact_screen.h"
#include "tests/graphics/picture.h"
#include "tests/ui/trellane_pointer_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Engine colours whose channels tell them apart on the back buffer.
constexpr double kRed = 255, kBlue = 16711680, kGreen = 65280;

// The fields of a definition in their order; the framework's renderer type mark left out.
std::vector<std::string> names(const Value& s) {
  std::vector<std::string> out;
  for (const std::string& n : struct_get_names_list(s)) {
    if (n != "type") out.push_back(n);
  }
  return out;
}

class UiKit : public TrellanePointerTest {
 protected:
  void SetUp() override {
    TrellanePointerTest::SetUp();
    ASSERT_TRUE(render_open_offscreen(400, 200));
    engine::detail::draw_state_reset();
    DARK_UI_MODE = false;
    UI_CORNERS = 30;
    UI_INTERIOR_CORNERS = 25;
  }
  void TearDown() override {
    render_close();
    DARK_UI_MODE = false;
    TrellanePointerTest::TearDown();
  }
  // A frame w x h whose edge box starts at (10, 10), carrying the renderers.
  Trellane& panel(const Value& renderers, double w = 200, double h = 100,
                  const Value& padding = 0) {
    return make(def({{"size", pair(w, h)},
                     {"position", pair(10 + w / 2, 10 + h / 2)},
                     {"padding", padding},
                     {"renderers", renderers}}));
  }
  void draw(Trellane& f) {
    draw_clear(c_black);
    const Value frame = f.self();
    for (const Value& r : array_items(f.renderers)) method_call(r["draw"], Args(&frame, 1));
  }
  static uint32_t px(int x, int y) { return render_read_pixel(x, y) & 0xFFFFFF; }
  static uint32_t rgb(double colour) { return backbuffer_rgb(colour); }
  void set_dragging(bool on) {
    tl_cursor(0)->drag_and_drop_variables = on ? def({{"card", 1}}) : Value();
  }
};

TEST_F(UiKit, ThePlainBackgroundIsOneRoundedFillThatIgnoresHoverAndKeepsItsRadius) {
  const Value plain = background_renderer(kRed);
  EXPECT_EQ(names(plain), (std::vector<std::string>{"corners", "color", "box"}));
  EXPECT_EQ(plain["box"], Value("edge"));
  // A later change of the radius leaves a definition made before alone.
  UI_CORNERS = 12;
  EXPECT_EQ(plain["corners"], Value(30));
  UI_CORNERS = 30;
  // The later arguments are ignored without a border colour.
  EXPECT_EQ(names(background_renderer(kRed, undefined, false, false, 9)), names(plain));
  Trellane& f = panel(plain);
  for (const bool hover : {false, true}) {
    f.hover = hover;
    f.selected = hover;
    draw(f);
    EXPECT_EQ(px(11, 60), rgb(kRed)) << hover;   // the edge box's left side
    EXPECT_EQ(px(110, 60), rgb(kRed)) << hover;  // the middle
    EXPECT_EQ(px(11, 11), 0u) << hover;          // outside the radius-30 corner
  }
}

TEST_F(UiKit, TheBorderedBackgroundsBorderFollowsHoverSelectionHighlightAndDrags) {
  struct Case {
    bool hover, selected, highlightable, glow_while_dragging, dragging;
    double border;
  } cases[] = {
      {false, false, true, true, false, kBlue},
      {true, false, true, true, false, UI_HIGHLIGHT_COLOR},
      {false, true, true, true, false, UI_HIGHLIGHT_COLOR},
      {true, true, false, true, false, kBlue},                // not highlightable
      {true, false, true, true, true, UI_HIGHLIGHT_COLOR},    // glows during a drag
      {true, false, true, false, true, kBlue},                // no glow while dragging
      {true, false, true, false, false, UI_HIGHLIGHT_COLOR},  // the drag has ended
  };
  for (const Case& c : cases) {
    Trellane& f = panel(background_renderer(kRed, kBlue, c.glow_while_dragging, c.highlightable));
    f.hover = c.hover;
    f.selected = c.selected;
    set_dragging(c.dragging);
    draw(f);
    const std::string at = std::to_string(c.hover) + std::to_string(c.selected) +
                           std::to_string(c.highlightable) + std::to_string(c.glow_while_dragging) +
                           std::to_string(c.dragging);
    EXPECT_EQ(px(12, 60), rgb(c.border)) << at;  // inside the 5-pixel ring
    EXPECT_EQ(px(16, 60), rgb(kRed)) << at;      // the inside keeps its colour
    EXPECT_EQ(px(110, 13), rgb(c.border)) << at;
    EXPECT_EQ(px(110, 16), rgb(kRed)) << at;
  }
  set_dragging(false);
}

TEST_F(UiKit, TheBorderedDefinitionRereadsItsFieldsAndCallsItsColourMethodsEachDraw) {
  const Value bordered = background_renderer(kRed, 0);
  EXPECT_EQ(names(bordered),
            (std::vector<std::string>{"border_color", "border_glow_while_dragging", "main_color",
                                      "highlightable_border", "border_width", "draw"}));
  EXPECT_EQ(bordered["border_width"], Value(5));
  EXPECT_EQ(bordered["border_glow_while_dragging"], Value(true));
  EXPECT_EQ(bordered["highlightable_border"], Value(true));
  Trellane& f = panel(bordered);
  draw(f);
  EXPECT_EQ(px(12, 60), 0u);  // a border colour of 0 is a black ring
  EXPECT_EQ(px(16, 60), rgb(kRed));
  // The fields are read at the draw: a wider border and a method colour.
  int calls = 0;
  Value seen;
  struct_set(bordered, "border_width", 20);
  struct_set(bordered, "border_color", fn([&](const Value&, Args args) {
               ++calls;
               seen = args[0];
               return Value(kGreen);
             }));
  for (int i = 0; i < 2; ++i) draw(f);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(seen["id"], f.id);
  EXPECT_EQ(px(25, 60), rgb(kGreen));
  EXPECT_EQ(px(35, 60), rgb(kRed));
  // The method is called while dragging too.
  f.hover = true;
  struct_set(bordered, "border_glow_while_dragging", false);
  set_dragging(true);
  draw(f);
  EXPECT_GE(calls, 3);
  EXPECT_EQ(px(25, 60), rgb(kGreen));
  set_dragging(false);
  // Width 0: the inner shape covers the whole box with the smaller radius.
  struct_set(bordered, "border_width", 0);
  f.hover = false;
  draw(f);
  EXPECT_EQ(px(11, 60), rgb(kRed));
  EXPECT_EQ(px(110, 11), rgb(kRed));
}

TEST_F(UiKit, ButtonBackgroundsFollowUsabilityHoverAndSelection) {
  const Value button = button_background_renderer();
  EXPECT_EQ(names(button), (std::vector<std::string>{"corners", "color", "box"}));
  Trellane& b = make(def({{"id", "b"},
                          {"size", pair(100, 50)},
                          {"position", pair(100, 100)},
                          {"format", def({{"type", "button"}})}}));
  const Value frame = b.self();
  const Value color = button["color"];
  const auto colour_of = [&](bool usable, bool hover) {
    struct_set(tl_get_frame_properties("b"), "button_usable", usable);
    b.hover = hover;
    return method_call(color, Args(&frame, 1));
  };
  EXPECT_EQ(colour_of(false, false), Value(UI_UNUSABLE_COLOR));
  EXPECT_EQ(colour_of(false, true), Value(UI_UNUSABLE_COLOR));
  EXPECT_EQ(colour_of(true, false), Value(UI_GOLD_COLOR));
  EXPECT_EQ(colour_of(true, true), Value(UI_HIGHLIGHT_COLOR));

  const Value selectable = button_selectable_background_renderer()["color"];
  struct Case {
    bool hover, selected, dark;
    double colour;
  } cases[] = {{true, true, false, UI_HIGHLIGHT_COLOR},
               {false, true, false, UI_GOLD_COLOR},
               {false, false, false, 74},
               {false, false, true, 263172}};
  for (const Case& c : cases) {
    b.hover = c.hover;
    b.selected = c.selected;
    DARK_UI_MODE = c.dark;
    EXPECT_EQ(method_call(selectable, Args(&frame, 1)), Value(c.colour));
  }
  EXPECT_EQ(cell_background_renderer()["alpha"], Value(0.2));
  EXPECT_EQ(cell_background_renderer(true)["alpha"], Value(0.4));
  EXPECT_EQ(names(cell_background_renderer()),
            (std::vector<std::string>{"corners", "color", "box", "alpha"}));
  UI_CORNERS = 10;
  EXPECT_EQ(cell_background_renderer()["corners"], Value(30));
  UI_CORNERS = 30;
}

TEST_F(UiKit, FiligreeFramesTakeTheirDefaultsAndKeepZeroAndFalse) {
  const Value left = left_filigree_frame();
  EXPECT_EQ(names(left), (std::vector<std::string>{"size", "renderers"}));
  EXPECT_EQ(left["size"].at(0), Value(0));
  EXPECT_EQ(left["size"].at(1), Value(49));
  const Value r = left["renderers"].at(0);
  EXPECT_EQ(names(r), (std::vector<std::string>{"filigree_color", "include_cap", "draw"}));
  EXPECT_EQ(r["filigree_color"], Value(2203876));
  EXPECT_EQ(r["include_cap"], Value(true));
  const Value black = right_filigree_frame(0, false, 300);
  EXPECT_EQ(black["renderers"].at(0)["filigree_color"], Value(0));
  EXPECT_EQ(black["renderers"].at(0)["include_cap"], Value(false));
  EXPECT_EQ(black["size"].at(0), Value(300));
  const Value strip = horizontal_filigree_frame(undefined, kRed);
  EXPECT_EQ(strip["size"].at(0), Value(0));
  EXPECT_EQ(strip["size"].at(1), Value(49));
  EXPECT_EQ(names(strip["renderers"].at(0)), (std::vector<std::string>{"filigree_color", "draw"}));
  const Value upright = vertical_filigree_frame(500);
  EXPECT_EQ(upright["size"].at(0), Value(49));
  EXPECT_EQ(upright["size"].at(1), Value(500));
}

TEST_F(UiKit, FiligreeRulesDrawTheirLineAndCapWhereTheTableSays) {
  // A canvas of 380 x 32 from (10, 10): scale 0.5 of the 64-high ornament, which is then 96
  // long; the rule runs along y = 26, about 2.5 wide. A 48-pixel cap is 24 across.
  struct Case {
    Value renderer;
    bool cap_right;   // centred on the right edge, half beyond it
    bool cap_left;    // centred on the left edge
    bool cap_centre;  // at the centre
  } cases[] = {
      {left_filigree_renderer(kRed), true, false, false},
      {left_filigree_renderer(kRed, false), false, false, false},
      {right_filigree_renderer(kRed), false, true, false},
      {right_filigree_renderer(kRed, false), false, false, false},
      {horizontal_filigree_renderer(kRed), false, false, true},
  };
  int i = 0;
  for (Case& c : cases) {
    Trellane& f = panel(c.renderer, 380, 32);
    draw(f);
    EXPECT_EQ(px(150, 26), rgb(kRed)) << i;  // the rule, clear of ornaments and caps
    int thick = 0;
    for (int y = 14; y < 38; ++y) thick += px(150, y) != 0;
    EXPECT_GE(thick, 2) << i;
    EXPECT_LE(thick, 4) << i;
    EXPECT_EQ(px(396, 26) != 0, c.cap_right) << i;  // 6 past the right edge
    EXPECT_EQ(px(4, 26) != 0, c.cap_left) << i;     // 6 before the left edge
    EXPECT_EQ(px(200, 18) != 0, c.cap_centre) << i;
    ++i;
  }
  // A canvas as thick as the ornament is tall draws at scale 1, the rule 5 wide.
  Trellane& full = panel(left_filigree_renderer(kRed), 380, 64);
  draw(full);
  int thick = 0;
  for (int y = 20; y < 64; ++y) thick += px(300, y) != 0;
  EXPECT_NEAR(thick, 5, 1);
  // Padding shrinks the canvas and the scale with it: the same frame with 16 above and below.
  Trellane& padded = panel(left_filigree_renderer(kRed), 380, 64, pair(0, 16));
  draw(padded);
  thick = 0;
  for (int y = 20; y < 64; ++y) thick += px(300, y) != 0;
  EXPECT_GE(thick, 2);
  EXPECT_LE(thick, 4);
  // The vertical strip ignores padding and spans its whole edge box across.
  Trellane& upright = panel(vertical_filigree_frame(180, kRed)["renderers"], 32, 180, 10);
  const LitBox lit = lit_box(picture([&] {
    const Value frame = upright.self();
    method_call(upright.renderers.at(0)["draw"], Args(&frame, 1));
  }));
  EXPECT_NEAR(lit.right - lit.left, 32, 2);
  // The ornament there is drawn in the rule's colour (a shade of it: the art is shaded white).
  const uint32_t there = px(26, 100);
  EXPECT_EQ(there & 0xFFFFu, 0u);
  EXPECT_GT(there >> 16, 0u);
}

TEST_F(UiKit, HeadersHoldTheirCellsPaddingsAndShadows) {
  const Value plain = header_with_filigree_backing("Hi", 1, 1, 2, 3, 4);
  EXPECT_EQ(names(plain),
            (std::vector<std::string>{"name", "size", "attachments", "cells_alignment", "cells"}));
  EXPECT_EQ(plain["name"], Value("Header Container"));
  const Value cells = plain["cells"];
  ASSERT_EQ(array_length(cells), 3);
  EXPECT_TRUE(cells.at(0).is_undefined());
  EXPECT_TRUE(cells.at(2).is_undefined());
  EXPECT_EQ(cells.at(1)["padding"].at(0), Value(30));
  const Value text = cells.at(1)["renderers"].at(1);
  EXPECT_EQ(names(text), (std::vector<std::string>{"font", "text", "scale", "color",
                                                   "shadow_offset", "shadow_color", "alignment"}));
  EXPECT_TRUE(text["font"].is_method());
  EXPECT_EQ(text["shadow_offset"].at(1), Value(8));
  EXPECT_EQ(plain["attachments"].at(0)["priority"], Value(-1));
  EXPECT_EQ(plain["attachments"].at(0)["template"]["size"].at(1), FILIGREE_PIXELS);

  struct Case {
    Value scale, sprite, mirror;
    double text_padding, ornament_height, shadow, mirrored_x;
  } cases[] = {
      {0.8, undefined, undefined, 24, 0, 6.4, 0},
      {0.8, 7, undefined, 16, 80, 6.4, -1},
      {undefined, 7, false, 20, 100, 8, 1},
  };
  for (const Case& c : cases) {
    const Value h = header_with_filigree_backing("Hi", 1, 1, 2, 3, 4, c.scale, c.sprite, c.mirror);
    const Value hc = h["cells"];
    EXPECT_NEAR(real(hc.at(1)["padding"].at(0)), c.text_padding, 1e-9);
    EXPECT_NEAR(real(hc.at(1)["renderers"].at(1)["shadow_offset"].at(1)), c.shadow, 1e-9);
    if (c.sprite.is_undefined()) continue;
    EXPECT_NEAR(real(hc.at(0)["size"].at(1)), c.ornament_height, 1e-9);
    EXPECT_TRUE(hc.at(0)["renderers"].at(1)["scale"].is_undefined());
    EXPECT_EQ(hc.at(2)["renderers"].at(1)["scale"].at(0), Value(c.mirrored_x));
  }

  const Value side = header_with_side_filigree("Hi", 1, 1, 2, 3, 1.5);
  EXPECT_EQ(side["cells_gap"], Value(45));
  EXPECT_EQ(side["cells"].at(0)["size"].at(1), Value(49));
  EXPECT_TRUE(side["cells"].at(1)["renderers"].at(0)["text"] == Value("Hi"));

  const Value header = header_frame("Hi");
  EXPECT_EQ(names(header), (std::vector<std::string>{"name", "size", "renderers"}));
  EXPECT_TRUE(header["renderers"].is_struct_value());
  EXPECT_EQ(names(header["renderers"]),
            (std::vector<std::string>{"font", "text", "color", "scale", "shadow_offset",
                                      "shadow_color", "alignment"}));
  EXPECT_EQ(header["renderers"]["color"], Value(2203876));
  EXPECT_EQ(header["renderers"]["shadow_color"], Value(2624925));
  DARK_UI_MODE = true;
  EXPECT_EQ(header_frame("Hi", undefined, undefined, undefined)["renderers"]["shadow_color"],
            Value(2565927));
  EXPECT_EQ(header_frame("Hi", 5, 0)["renderers"]["shadow_color"], Value(0));
  EXPECT_EQ(ZOOMED_TOOLTIP_SCALE, Value(1.2));
}

TEST_F(UiKit, TheSpinnerDrawsRipplesAroundTheStillSpriteAtTheGivenSize) {
  const auto lit = lit_box(picture([] { skd_draw_spinner(200, 100, 100); }));
  // The still sprite spans about the size, the ripples never more than 1.4 times it.
  EXPECT_LE(lit.right - lit.left, 142);
  EXPECT_GE(lit.right - lit.left, 90);
  EXPECT_NEAR((lit.left + lit.right) / 2.0, 200, 2);
  EXPECT_NEAR((lit.top + lit.bottom) / 2.0, 100, 2);
}

TEST_F(UiKit, TheGameplayWidthIsTheInsetGuiWidthBetweenTheSafeAndTheMaximumWidths) {
  const double safe = real(RESOLUTION_SAFE_WIDTH), most = real(GUI_WIDTH_MAX);
  struct Case {
    double gui_width, inset, expected;
  } cases[] = {{safe + 100, 0, safe + 100},  // the insets come off first
               {safe + 100, 50, safe},      {safe - 500, 0, safe},        {most + 900, 0, most},
               {most + 900, 400, most},     {most + 300, 400, most - 500}};
  for (const Case& c : cases) {
    GUIWIDTH = c.gui_width;
    IPHONEX_INSET = c.inset;
    EXPECT_DOUBLE_EQ(ui_get_gameplay_gui_width(), c.expected) << c.gui_width << " " << c.inset;
  }
  IPHONEX_INSET = 0;
  GUIWIDTH = 3840;
}

}  // namespace

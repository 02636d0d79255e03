// Renderer parsing (types given and inferred, custom renderers, the settings getter) and the
// five shape renderers, drawn offscreen.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/io/environment.h"
#include "src/core/log/echo.h"
#include "src/ui/renderers/trellane_background_renderer.h"
#include "src/ui/renderers/trellane_circle_renderer.h"
#include "src/ui/renderers/trellane_line_renderer.h"
#include "src/ui/renderers/trellane_rectangle_renderer.h"
#include "src/ui/renderers/trellane_renderers.h"
#include "src/ui/renderers/trellane_round_rect_renderer.h"
#include "src/ui/renderers/trellane_sprite_renderer.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "tests/graphics/picture.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Log = std::vector<std::string>;

class TrellaneRenderers : public TrellaneTest {
 protected:
  // A frame with the renderers; the fixture's frames have no padding, so canvas and edge agree.
  Trellane& with(const Value& renderers) {
    return make(
        def({{"size", pair(40, 20)}, {"position", pair(50, 50)}, {"renderers", renderers}}));
  }
  std::string type_of(const Value& renderer) { return string(renderer["type"]); }
};

TEST_F(TrellaneRenderers, TypesAreGivenOrInferredFromTheFirstKeyPresent) {
  struct Case {
    Value definition;
    const char* type;
  } cases[] = {
      {def({{"sprite", 1}, {"text", "a"}}), "sprite"},
      {def({{"subimage", 2}}), "sprite"},
      {def({{"corners", 4}, {"outline", true}}), "roundRectangle"},
      {def({{"outline", true}, {"text", "a"}}), "rectangle"},
      {def({{"text", "a"}, {"color", 255}}), "text"},
      {def({{"font", -1}, {"radius", 3}}), "text"},
      {def({{"radius", 3}, {"color", 255}}), "circle"},
      {def({{"points", pair(0, 1)}, {"color", 255}}), "background"},
      {def({{"sprite", Value()}}), "sprite"},  // present though undefined
      {def({{"draw", noop()}}), "custom"},
      {def({{"points", pair(0, 1)}}), "custom"},  // no key infers a line
      {def({{"type", "line"}, {"text", "a"}}), "line"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(string(_tl_renderer_get_type(c.definition)), c.type) << string(c.definition);
    EXPECT_EQ(string(c.definition["type"]), c.type);  // written into the definition
  }
  // The parsed renderer has the type's constructor.
  Trellane& f = with(arr({def({{"color", 255}}), def({{"radius", 3}}), def({{"corners", 4}}),
                          def({{"outline", true}}), def({{"type", "line"}}), def({{"text", "x"}}),
                          def({{"sprite", -1}})}));
  ASSERT_EQ(num(f.num_renderers), 7);
  EXPECT_TRUE(struct_cast<TrellaneBackgroundRenderer>(f.renderers.at(0)));
  EXPECT_TRUE(struct_cast<TrellaneCircleRenderer>(f.renderers.at(1)));
  EXPECT_TRUE(struct_cast<TrellaneRoundRectRenderer>(f.renderers.at(2)));
  EXPECT_TRUE(struct_cast<TrellaneRectangleRenderer>(f.renderers.at(3)));
  EXPECT_TRUE(struct_cast<TrellaneLineRenderer>(f.renderers.at(4)));
  EXPECT_TRUE(struct_cast<TrellaneTextRenderer>(f.renderers.at(5)));
  EXPECT_TRUE(struct_cast<TrellaneSpriteRenderer>(f.renderers.at(6)));
  // Text and sprite are recalculable, in the same order.
  ASSERT_EQ(num(f.num_recalculable_renderers), 2);
  EXPECT_TRUE(f.get("recalculable_renderers").at(0).same(f.renderers.at(5)));
  EXPECT_TRUE(f.get("recalculable_renderers").at(1).same(f.renderers.at(6)));
}

TEST_F(TrellaneRenderers, OneDefinitionEntriesThatAreNoStructsAndBuiltRenderers) {
  Trellane& one = with(def({{"color", 255}}));
  EXPECT_EQ(num(one.num_renderers), 1);
  const Value built = Value(make_ref<TrellaneBackgroundRenderer>(def({{"alpha", 0.5}})));
  Trellane& two = with(arr({5, "text", built, built}));
  EXPECT_EQ(num(two.num_renderers), 2);
  EXPECT_TRUE(two.renderers.at(0).same(built));
  // Drawn but never recalculated without both halves of the layout step.
  Trellane& half = with(arr({def({{"draw", noop()}, {"recalculate", noop()}}),
                             def({{"draw", noop()}, {"box_intended_pixels", pair(1, 1)}})}));
  EXPECT_EQ(num(half.num_renderers), 2);
  EXPECT_EQ(num(half.num_recalculable_renderers), 0);
}

TEST_F(TrellaneRenderers, CustomRenderersCopyTheirDefinition) {
  const Value draw = fn([](const Value&, Args) { return Value(); });
  const Value list = arr({1});
  const Value definition =
      def({{"draw", draw}, {"box", "edge"}, {"extra", list}, {"gone", Value()}});
  const Value r = _tl_renderer_parse(definition);
  ASSERT_TRUE(struct_cast<TrellaneCustomRenderer>(r));
  EXPECT_EQ(type_of(r), "custom");
  EXPECT_TRUE(r["draw"].same(draw));
  EXPECT_TRUE(r["extra"].same(list));
  EXPECT_EQ(string(r["box"]), "edge");
  EXPECT_FALSE(struct_exists(r, "gone"));
  // An empty definition is a custom renderer without draw: refused.
  EXPECT_EQ(error_of([&] { with(def({})); }).rfind("No draw function found in renderer:", 0), 0u);
}

// The base of every renderer keeps its type name only as a string.
TEST_F(TrellaneRenderers, TheBaseRefusesATypeNameThatIsNoString) {
  for (const Value& type : {Value(3), Value(), arr({"text"}), def({})}) {
    EXPECT_EQ(error_of([&] { make_ref<TrellaneRendererBase>(type); }), "Was not a string ")
        << string(type);
  }
  EXPECT_EQ(make_ref<TrellaneRendererBase>("custom")->type, Value("custom"));
}

TEST_F(TrellaneRenderers, AnUnknownTypeEchoesTheDefinitionAndStopsTheGame) {
  Log lines;
  echo_enable();
  set_debug_message_sink([&lines](const std::string& line) { lines.push_back(line); });
  const std::string error = error_of([] { _tl_renderer_parse(def({{"type", "Text"}})); });
  set_debug_message_sink({});
  echo_disable();
  EXPECT_EQ(error, "Unsupported renderer type Text");
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("Renderer struct:"), std::string::npos);
  EXPECT_EQ(error_of([] {
              _tl_renderer_parse(def({{"type", 3}}));
            }),
            "Unsupported renderer type 3");
  // Among a frame's renderers, the line comes from the frame's own code.
  echo_enable();
  lines.clear();
  set_debug_message_sink([&lines](const std::string& line) { lines.push_back(line); });
  const std::string in_frame = error_of([&] { with(arr({def({{"type", "Text"}})})); });
  set_debug_message_sink({});
  echo_disable();
  EXPECT_EQ(in_frame, "Unsupported renderer type Text");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("Struct.Trellane|", 0), 0u) << lines.back();
}

TEST_F(TrellaneRenderers, ATemplateIsAppliedBeforeTheTypeIsRead) {
  const Value r =
      _tl_renderer_parse(def({{"alpha", 0.5}, {"template", def({{"color", 255}, {"alpha", 1}})}}));
  ASSERT_TRUE(struct_cast<TrellaneBackgroundRenderer>(r));
  EXPECT_EQ(r["color"], Value(255));
  EXPECT_EQ(r["alpha"], Value(0.5));
  EXPECT_EQ(error_of([] {
              _tl_renderer_parse(def({{"format", def({})}, {"template", def({})}}));
            }),
            "A trellane cannot use both a format and a template. ");
}

TEST_F(TrellaneRenderers, SettingsAreValuesOrMethodsOfTheFrame) {
  const Value frame_value = with(arr({})).self();
  for (const Value& v : {Value("s"), Value(3), arr({1}), def({}), Value()}) {
    EXPECT_TRUE(_tlr_renderer_get(v, frame_value).same(v) || v.is_undefined());
  }
  int calls = 0;
  const Value m = fn([&](const Value&, Args args) {
    ++calls;
    return arg(args, 0)["id"];
  });
  EXPECT_EQ(_tlr_renderer_get(m, frame_value), frame_value["id"]);
  EXPECT_EQ(_tlr_renderer_get(m, frame_value), frame_value["id"]);
  EXPECT_EQ(calls, 2);
  draw_set_alpha(0.4);
  EXPECT_TRUE(tl_premultiply_start().is_undefined());
  EXPECT_TRUE(tl_premultiply_end().is_undefined());
  EXPECT_DOUBLE_EQ(draw_get_alpha(), 0.4);
  draw_set_alpha(1);
}

// ---------------------------------------------------------------------------------------------
// Shapes, drawn into a 300 x 150 back buffer; the frame's box runs from (10, 10) to (210, 110).

class TrellaneShapes : public TrellaneRenderers {
 protected:
  void SetUp() override {
    TrellaneRenderers::SetUp();
    ASSERT_TRUE(render_open_offscreen(300, 150));
    engine::detail::draw_state_reset();
  }
  void TearDown() override {
    render_close();
    TrellaneRenderers::TearDown();
  }
  // A 200 x 100 frame with one renderer of the definition.
  Trellane& shape(const Value& definition) {
    return make(
        def({{"size", pair(200, 100)}, {"position", pair(110, 60)}, {"renderers", definition}}));
  }
  Value draw_of(Trellane& f) { return f.renderers.at(0)["draw"]; }
  Value draw(Trellane& f) {
    const Value frame_value = f.self();
    return method_call(draw_of(f), Args(&frame_value, 1));
  }
  LitBox drawn(Trellane& f) {
    return lit_box(picture([&] { draw(f); }));
  }
  static uint32_t px(int x, int y) { return render_read_pixel(x, y) & 0xFFFFFF; }
  // The channel that dominates a pixel: 'r', 'g' or 'b' (above 200 while the others stay
  // below 60), else '?'. Colours blend across a shape, so ends are never quite pure.
  static char hue(int x, int y) {
    const uint32_t p = px(x, y);
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (r > 200 && g < 60 && b < 60) return 'r';
    if (g > 200 && r < 60 && b < 60) return 'g';
    if (b > 200 && r < 60 && g < 60) return 'b';
    return '?';
  }
};

TEST_F(TrellaneShapes, ADefinitionWithOnlyItsTypeDrawsItsDefaultShape) {
  // Filled primitives cover their corner pixels: the box's right and bottom edges included.
  EXPECT_EQ(drawn(shape(def({{"type", "background"}}))), (LitBox{10, 10, 211, 111}));
  EXPECT_EQ(drawn(shape(def({{"type", "rectangle"}}))), (LitBox{10, 10, 211, 111}));
  const LitBox circle = drawn(shape(def({{"type", "circle"}})));
  EXPECT_NEAR(circle.left, 60, 1);
  EXPECT_NEAR(circle.right, 160, 1);
  EXPECT_NEAR(circle.top, 10, 1);
  EXPECT_NEAR(circle.bottom, 110, 1);
  const LitBox line = drawn(shape(def({{"type", "line"}})));
  EXPECT_NEAR(line.left, 10, 1);
  EXPECT_NEAR(line.right, 211, 1);
  EXPECT_NEAR(line.top, 60, 1);
  EXPECT_LE(line.bottom - line.top, 2);
  // The rounded rectangle's corners have radius 50: its corner pixel stays dark, its edges'
  // middles are lit.
  Trellane& round = shape(def({{"type", "roundRectangle"}}));
  picture([&] { draw(round); });
  EXPECT_EQ(px(12, 12), 0u);
  EXPECT_EQ(px(110, 12), 0xFFFFFFu);
  EXPECT_EQ(px(12, 60), 0xFFFFFFu);
}

TEST_F(TrellaneShapes, NoAlphaDrawsNothingAndResolvesNothingElse) {
  int colour_calls = 0;
  const Value colour = fn([&](const Value&, Args) {
    ++colour_calls;
    return Value(255);
  });
  const Value zero_method = fn([](const Value&, Args) { return Value(0); });
  for (const char* type : {"background", "rectangle", "roundRectangle", "line", "circle"}) {
    for (const Value& alpha : {Value(0), Value(-1), Value(0.000005), zero_method}) {
      // The circle's colour is plain: it gets a method for points' sake only where allowed.
      Value d = def({{"type", type}, {"alpha", alpha}, {"color", 255}});
      if (std::string(type) != "circle") {
        d.set("color", colour);
        d.set("points", fn([&](const Value&, Args) {
                ++colour_calls;
                return pair(0, 1);
              }));
      }
      Trellane& f = shape(d);
      draw_set_alpha(0.7);
      std::vector<uint32_t> pixels;
      Value result;
      pixels = picture([&] { result = draw(f); });
      EXPECT_EQ(result, Value(false)) << type;
      EXPECT_EQ(lit_box(pixels), LitBox{}) << type;
      EXPECT_DOUBLE_EQ(draw_get_alpha(), 0.7) << type;
    }
  }
  EXPECT_EQ(colour_calls, 0);
  draw_set_alpha(1);
}

TEST_F(TrellaneShapes, TheShapesAlphaReplacesTheDrawAlphaThenItComesBack) {
  Trellane& f = shape(def({{"type", "background"}, {"alpha", 1}}));
  draw_set_alpha(0.3);
  picture([&] { EXPECT_TRUE(draw(f).is_undefined()); });
  EXPECT_EQ(px(100, 50), 0xFFFFFFu);  // full white over black, not 30 %
  EXPECT_DOUBLE_EQ(draw_get_alpha(), 0.3);
  draw_set_alpha(1);
}

TEST_F(TrellaneShapes, RadiiAndCornersOfOneOrLessAreFractions) {
  struct Case {
    double radius, width;  // of the lit circle
  } circles[] = {{1, 200}, {0.25, 50}, {30, 60}, {1.5, 3}};
  for (const Case& c : circles) {
    const LitBox b = drawn(shape(def({{"type", "circle"}, {"radius", c.radius}})));
    EXPECT_NEAR(b.right - b.left, c.width, 2) << c.radius;
    EXPECT_NEAR((b.right + b.left) * 0.5, 110, 1) << c.radius;
  }
  EXPECT_EQ(drawn(shape(def({{"type", "circle"}, {"radius", 0}}))), LitBox{});
  // A point beyond the box and an offset in pixels: the centre at 10 + 2 * 20 + 10 across.
  Trellane& small = make(
      def({{"size", pair(20, 10)},
           {"position", pair(20, 15)},
           {"renderers", def({{"type", "circle"}, {"point", 2}, {"offset", 10}, {"radius", 3}})}}));
  const LitBox moved = drawn(small);
  EXPECT_NEAR((moved.left + moved.right) * 0.5, 60, 1);
  EXPECT_NEAR((moved.top + moved.bottom) * 0.5, 40, 1);
  // Corners of the rectangle drawn, not of the box: [[0, 0], [0.5, 1]] is 100 x 100.
  const auto corner_lit = [&](const Value& corners) {
    Trellane& f = shape(def({{"type", "roundRectangle"},
                             {"points", arr({pair(0, 0), pair(0.5, 1)})},
                             {"corners", corners}}));
    picture([&] { draw(f); });
    return px(20, 20) != 0;
  };
  EXPECT_FALSE(corner_lit(0.5));  // r = 50: a disc
  EXPECT_FALSE(corner_lit(1));    // r = 100, as much rounding as fits
  EXPECT_TRUE(corner_lit(8));     // 8 pixels
}

TEST_F(TrellaneShapes, PointsAndColoursTakeTheirShortForms) {
  Trellane& inset = shape(def({{"type", "rectangle"}, {"points", pair(0.1, 0.9)}}));
  draw(inset);
  const Value positions = inset.renderers.at(0)["positions"];
  EXPECT_EQ(at(positions.at(0), 0), 30);
  EXPECT_EQ(at(positions.at(0), 1), 20);
  EXPECT_EQ(at(positions.at(1), 0), 190);
  EXPECT_EQ(at(positions.at(1), 1), 100);
  Trellane& dot = shape(def({{"type", "rectangle"}, {"points", 0.5}}));
  draw(dot);
  EXPECT_EQ(string(dot.renderers.at(0)["positions"]), "[ [ 110,60 ],[ 110,60 ] ]");
  // [top, bottom] colours: red above, blue below.
  Trellane& bands = shape(def({{"type", "rectangle"}, {"color", pair(c_red, c_blue)}}));
  picture([&] { draw(bands); });
  EXPECT_EQ(hue(100, 10), 'r');
  EXPECT_EQ(hue(100, 110), 'b');
  // A point outside the box, as fractions, is an error of the normalisation.
  Trellane& bad = shape(def({{"type", "rectangle"}, {"points", arr({pair(0, 0), pair(-0.1, 1)})}}));
  EXPECT_NE(error_of([&] { draw(bad); }).find("Value needs to be real and >= 0"),
            std::string::npos);
  // Lines: one colour stands for both ends; a method gives both.
  Trellane& red = shape(def({{"type", "line"}, {"color", c_red}, {"width", 3}}));
  picture([&] { draw(red); });
  EXPECT_EQ(px(20, 60), 0xFF0000u);
  EXPECT_EQ(px(200, 60), 0xFF0000u);
  Trellane& fade = shape(def({{"type", "line"},
                              {"color", fn([](const Value&, Args) { return pair(c_red, c_blue); })},
                              {"width", 3}}));
  picture([&] { draw(fade); });
  EXPECT_EQ(hue(11, 60), 'r');
  EXPECT_EQ(hue(207, 60), 'b');
}

// Each setting that a shape normalises as four points or four colours stops at the
// normalisation's assertion when it is of no accepted form or holds a number below 0: at each
// draw, or for a rounded rectangle's plain points at construction.
TEST_F(TrellaneShapes, FourPointSettingsOfNoAcceptedFormStopTheShape) {
  const char* negative = "Value needs to be real and >= 0. Instead, got";
  const char* no_form = "Must be an array, method, or real. Got";
  struct Case {
    const char* what;
    Value definition;
    const char* error;
  } cases[] = {
      {"background colour as a name", def({{"type", "background"}, {"color", "red"}}), no_form},
      {"rectangle colours below 0", def({{"type", "rectangle"}, {"color", pair(-1, 255)}}),
       negative},
      {"rectangle points as a record", def({{"type", "rectangle"}, {"points", def({})}}), no_form},
      {"line points below 0",
       def({{"type", "line"}, {"points", arr({pair(0, 0.5), pair(-0.2, 0.5)})}}), negative},
      {"line points from a method below 0",
       def({{"type", "line"}, {"points", fn([](const Value&, Args) { return pair(-1, 1); })}}),
       negative},
  };
  for (const Case& c : cases) {
    Trellane& f = shape(c.definition);
    const std::string error = error_of([&] { draw(f); });
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
  }
  // A rounded rectangle's plain points are normalised when it is made.
  const std::string made = error_of([&] {
    shape(def({{"type", "roundRectangle"}, {"points", arr({pair(0, 0), pair(-0.5, 1)})}}));
  });
  EXPECT_EQ(made.rfind(negative, 0), 0u) << made;
}

// Points that a method gives are used as it gives them: what is no pair of pairs of numbers
// fails the shape's geometry at the draw with the engine's error. A progress bar's fill reads its
// points so, from the bar's get_progress, whose own error passes out of the draw unchanged.
TEST_F(TrellaneShapes, PointsFromAMethodThatAreNoNumbersFailTheGeometry) {
  const auto rounded = [&](const Value& points) -> Trellane& {
    return shape(def({{"type", "roundRectangle"},
                      {"points", fn([points](const Value&, Args) { return points; })}}));
  };
  const auto bar = [&](const Value& progress) -> Trellane& {
    return make(def({{"size", pair(200, 100)},
                     {"position", pair(110, 60)},
                     {"format", def({{"type", "progress_bar"},
                                     {"get_progress", fn([progress](const Value&, Args) {
                                        if (progress == Value("raise")) throw_value("bar broke");
                                        return progress;
                                      })}})}}));
  };
  const auto fill = [&](Trellane& f) {
    const Value frame_value = f.self();
    return method_call(f.renderers.at(1)["draw"], Args(&frame_value, 1));
  };
  struct Case {
    const char* what;
    std::function<Value()> draw;
    const char* error;
  };
  const Case cases[] = {
      {"a rounded rectangle's points as one number", [&] { return draw(rounded(0.5)); },
       "array_get :: argument 0 is not an array"},
      {"a rounded rectangle's second point missing",
       [&] { return draw(rounded(arr({pair(0, 0)}))); },
       "array_get :: index out of bounds (index 1, length 1)"},
      {"a rounded rectangle's amount as a name",
       [&] {
         return draw(rounded(arr({pair(0, 0), arr({"end", 1})})));
       },
       "unable to multiply number and string"},
      {"a bar whose progress is a name", [&] { return fill(bar("half")); },
       "unable to multiply number and string"},
      {"a bar whose progress is undefined", [&] { return fill(bar(Value())); },
       "unable to multiply number and undefined"},
      {"a bar whose progress is an array", [&] { return fill(bar(arr({0.5}))); },
       "unable to multiply number and array"},
      {"a bar whose progress raises", [&] { return fill(bar("raise")); }, "bar broke"},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of([&] { c.draw(); }), c.error) << c.what;
  // A number, past the end included, is used as given.
  EXPECT_EQ(error_of([&] { fill(bar(1.5)); }), "");
  EXPECT_EQ(error_of([&] { fill(bar(true)); }), "");
}

TEST_F(TrellaneShapes, RoundedRectanglePointsAreNormalisedOnceOrResolvedEachDraw) {
  const Value shared = TrellaneRoundRectRenderer::_default_points();
  Trellane& plain = shape(def({{"type", "roundRectangle"}}));
  Trellane& other = shape(def({{"type", "roundRectangle"}}));
  EXPECT_TRUE(plain.renderers.at(0)["points"].same(shared));
  EXPECT_TRUE(other.renderers.at(0)["points"].same(shared));
  Trellane& half = shape(def({{"type", "roundRectangle"}, {"points", 0.5}}));
  EXPECT_EQ(string(half.renderers.at(0)["points"]), "[ [ 0.50,0.50 ],[ 0.50,0.50 ] ]");
  int calls = 0;
  Trellane& full = shape(def({{"type", "roundRectangle"},
                              {"points", fn([&](const Value&, Args) {
                                 ++calls;
                                 return arr({pair(0, 0), pair(1, 1)});
                               })},
                              {"corners", 2},
                              {"color", fn([](const Value&, Args) { return Value(c_red); })}}));
  picture([&] { draw(full); });
  draw(full);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(px(110, 60), 0xFF0000u);
  EXPECT_EQ(string(full.renderers.at(0)["positions"]), "[ [ 10,10 ],[ 210,110 ] ]");
}

}  // namespace

// Animators: their definitions, the nine curves, runs on the UI clock, and a frame visual that
// plays them on its scale and offset.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "src/graphics/easing_sf.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/renderers/trellane_animator_parse.h"
#include "src/ui/renderers/trellane_easing_real_animator.h"
#include "src/ui/renderers/trellane_visual.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class TrellaneAnimators : public TrellaneTest {
 protected:
  TrellaneEasingRealAnimator& parse(const Value& definition) {
    held = _tl_animator_parse(definition);
    return *struct_cast<TrellaneEasingRealAnimator>(held);
  }
  void at_time(double seconds) { reg().total_seconds = seconds; }
  Value held;
};

TEST_F(TrellaneAnimators, FieldNamesExpandTheirShorthands) {
  struct Case {
    Value fields;
    const char* names;
  } cases[] = {
      {Value(), "[ \"xscale\",\"yscale\" ]"},
      {"scale", "[ \"xscale\",\"yscale\" ]"},
      {arr({"offset", "xoffset", "scale"}), "[ \"xoffset\",\"yoffset\",\"xscale\",\"yscale\" ]"},
      {arr({}), "[  ]"},
      {"rotation", "[ \"rotation\" ]"}};
  for (const Case& c : cases) {
    Value d = def({{"type", "ease_linear"}});
    if (!c.fields.is_undefined()) d.set("fields", c.fields);
    EXPECT_EQ(string(_tl_animator_parse_fields(d)), c.names) << string(c.fields);
  }
}

TEST_F(TrellaneAnimators, OnlyTheNineTypeNamesParse) {
  for (const char* type :
       {"ease_out_elastic", "ease_in_cubic", "ease_out_cubic", "ease_linear", "ease_in_back",
        "ease_bounce", "ease_out_back", "ease_in_quad", "ease_sinewave"}) {
    EXPECT_EQ(string(parse(def({{"type", type}})).type), type);
  }
  EXPECT_EQ(error_of([] {
              _tl_animator_parse(def({{"type", "Ease_linear"}}));
            }),
            "Unrecognized animator type: Ease_linear");
  EXPECT_EQ(error_of([] { _tl_animator_parse(def({})); }), "Unrecognized animator type: undefined");
  // Built directly, an unknown type falls back to the elastic curve.
  const auto direct = make_ref<TrellaneEasingRealAnimator>(def({{"type", "wobble"}}));
  EXPECT_DOUBLE_EQ(direct->easing_function(0, 1, 0.25).number(), ease_out_elastic_sf(0, 1, 0.25));
}

// Each curve from start 1 to end 3 (an amplitude of 3 for bounce and sine wave), read through a
// run of 2 seconds at 0, half and the whole of it.
TEST_F(TrellaneAnimators, CurvesAtTheStartTheMiddleAndTheEnd) {
  const double pi = 3.14159265358979323846;
  struct Case {
    const char* type;
    double at0, at_half, at1;
  } cases[] = {
      {"ease_linear", 1, 2, 3},
      {"ease_in_quad", 1, 1 + 2 * 0.25, 3},
      {"ease_in_cubic", 1, 1 + 2 * 0.125, 3},
      {"ease_out_cubic", 1, 1 + 2 * 0.875, 3},
      {"ease_in_back", 1, 1 + 2 * 0.25 * (2.70158 * 0.5 - 1.70158), 3},
      {"ease_out_back", 1, 1 + 2 * (0.25 * (2.70158 * -0.5 + 1.70158) + 1), 3},
      {"ease_out_elastic", 1, 1 + 2 + 2 * std::pow(2, -5) * std::sin((0.5 - 0.075) * 2 * pi / 0.3),
       1 + 2 * (1 + 1.0 / 2048)},
      {"ease_bounce", 1, 4, 1},
      {"ease_sinewave", 1, 1, 1},
  };
  for (const Case& c : cases) {
    TrellaneEasingRealAnimator& a =
        parse(def({{"type", c.type}, {"start_value", 1}, {"end_value", 3}, {"seconds", 2}}));
    at_time(10);
    a._play();
    EXPECT_NEAR(a._get().number(), c.at0, 1e-9) << c.type;
    at_time(11);
    EXPECT_NEAR(a._get().number(), c.at_half, 1e-9) << c.type;
    at_time(12);
    EXPECT_NEAR(a._get().number(), c.at1, 1e-9) << c.type;
    EXPECT_EQ(a.playing, Value(false)) << c.type;
  }
  // A quarter into a sine wave it stands at its amplitude; bounce from 1 by 0.2 peaks at 1.2.
  TrellaneEasingRealAnimator& wave =
      parse(def({{"type", "ease_sinewave"}, {"start_value", 1}, {"end_value", 3}, {"seconds", 2}}));
  at_time(0);
  wave._play();
  at_time(0.5);
  EXPECT_NEAR(wave._get().number(), 4, 1e-9);
  TrellaneEasingRealAnimator& bounce =
      parse(def({{"type", "ease_bounce"}, {"start_value", 1}, {"end_value", 0.2}, {"seconds", 1}}));
  at_time(0);
  bounce._play();
  at_time(0.5);
  EXPECT_NEAR(bounce._get().number(), 1.2, 1e-9);
}

TEST_F(TrellaneAnimators, ARunEndsWithinTheToleranceAndLinearGoesOnPastTheEnd) {
  TrellaneEasingRealAnimator& a = parse(def({{"type", "ease_linear"}, {"seconds", 1}}));
  at_time(0);
  a._play();
  at_time(0.999995);  // within 0.00001 of the end
  EXPECT_NEAR(a._get().number(), 0.999995, 1e-12);
  EXPECT_EQ(a.playing, Value(false));
  EXPECT_EQ(a._get(), Value(1));
  at_time(0);
  a._play();
  at_time(1.5);
  EXPECT_NEAR(a._get().number(), 1.5, 1e-12);  // unclamped on the call that ends the run
  // The clamped curves give their end there.
  TrellaneEasingRealAnimator& cubic = parse(def({{"type", "ease_in_cubic"}, {"seconds", 1}}));
  at_time(0);
  cubic._play();
  at_time(1.5);
  EXPECT_EQ(cubic._get(), Value(1));
}

TEST_F(TrellaneAnimators, DefaultsPlayingAtOnceAndThePlayArguments) {
  at_time(3);
  TrellaneEasingRealAnimator& idle = parse(def({{"type", "ease_linear"}}));
  EXPECT_EQ(idle.playing, Value(false));
  EXPECT_EQ(idle._get(), Value(1));  // its end value until played
  EXPECT_EQ(idle.max_time, Value(0.5));
  EXPECT_EQ(string(idle.fields), "[ \"xscale\",\"yscale\" ]");
  EXPECT_EQ(string(idle.sound), "");
  TrellaneEasingRealAnimator& now =
      parse(def({{"type", "ease_linear"}, {"play_immediately", true}}));
  EXPECT_EQ(now.playing, Value(true));
  EXPECT_EQ(now.value, Value(0));  // the start value until the first get
  EXPECT_EQ(now.start_time, Value(3));
  // play(end): from the current start to a new end, which it keeps; play(undefined, start).
  TrellaneEasingRealAnimator& a = parse(def({{"type", "ease_linear"}, {"seconds", 1}}));
  at_time(0);
  a._play(2);
  at_time(0.5);
  EXPECT_NEAR(a._get().number(), 1, 1e-12);
  EXPECT_EQ(a.end_value, Value(2));
  a._play(Value(), 5);
  at_time(1);
  EXPECT_NEAR(a._get().number(), 3.5, 1e-12);
  // stop ends the run at the end value; two reads at one time agree.
  a._stop();
  EXPECT_EQ(a._get(), Value(2));
  a._play();
  at_time(1.25);
  EXPECT_EQ(a._get(), a._get());
}

TEST_F(TrellaneAnimators, ASecondsMethodGivesEachRunItsDuration) {
  double next = 1;
  int calls = 0;
  TrellaneEasingRealAnimator& a =
      parse(def({{"type", "ease_linear"}, {"seconds", fn([&](const Value&, Args args) {
                                             ++calls;
                                             EXPECT_TRUE(arg(args, 0).is_undefined());
                                             return Value(next);
                                           })}}));
  EXPECT_EQ(calls, 1);
  next = 4;
  at_time(0);
  a._play();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(a.max_time, Value(4));
  at_time(2);
  EXPECT_NEAR(a._get().number(), 0.5, 1e-12);
}

// A run without duration would divide by zero: it ends at once at its end value. A negative
// duration is no such case: its one step takes the curve at its (negative) progress, the start
// of a curve that clamps, and ends the run there.
TEST_F(TrellaneAnimators, ARunOfNoDurationEndsAtOnceAtItsEnd) {
  struct Case {
    double seconds, first;
  };
  for (const Case c : {Case{0.0, 5}, Case{-1.0, 2}}) {
    TrellaneEasingRealAnimator& a = parse(def({{"type", "ease_out_cubic"},
                                               {"start_value", 2},
                                               {"end_value", 5},
                                               {"seconds", c.seconds}}));
    at_time(7);
    a._play();
    at_time(7.5);
    EXPECT_EQ(a._get(), Value(c.first)) << c.seconds;
    EXPECT_EQ(a.playing, Value(false)) << c.seconds;
    EXPECT_EQ(a._get(), Value(5)) << c.seconds;
  }
}

TEST_F(TrellaneAnimators, BadDefinitionValuesFailTheirAssertions) {
  EXPECT_EQ(error_of([] {
              _tl_animator_parse(def({{"type", "ease_linear"}, {"start_value", "a"}}));
            }).rfind("Expected real, got", 0),
            0u);
  EXPECT_EQ(error_of([] {
              _tl_animator_parse(def({{"type", "ease_linear"}, {"sound", 3}}));
            }),
            "Was not a string ");
  EXPECT_EQ(error_of([] {
              _tl_animator_parse(def({{"type", "ease_linear"}, {"play_immediately", "yes"}}));
            }).rfind("Expected boolish, got", 0),
            0u);
  EXPECT_EQ(error_of([] {
              _tl_animator_parse(def({{"type", "ease_linear"}, {"seconds", "x"}}));
            }).rfind("Expected real, got", 0),
            0u);
}

// Built directly, each value of the wrong form stops the construction with its check's words.
TEST_F(TrellaneAnimators, TheConstructorChecksEveryValueItKeeps) {
  const Value a_method = fn([](const Value&, Args) { return Value("sfx_ui_click"); });
  const Value a_text_duration = fn([](const Value&, Args) { return Value("long"); });
  struct Case {
    const char* key;
    Value value;
    const char* error;
  } cases[] = {
      {"start_value", "low", "Expected real, got string "},
      {"end_value", "high", "Expected real, got string "},
      {"end_value", arr({1}), "Expected real, got array "},
      {"sound", 5, "Was not a string "},
      {"sound", a_method, "Was not a string "},
      {"play_immediately", "now", "Expected boolish, got string "},
      {"type", 3, "Was not a string "},
      {"seconds", a_text_duration, "Expected real, got string "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(error_of([&] {
                make_ref<TrellaneEasingRealAnimator>(
                    def({{"type", "ease_linear"}, {"seconds", 1}, {c.key, c.value}}));
              }),
              c.error)
        << c.key;
  }
}

// A button's two animators on its frame: "click" springs the frame's scale, "hold" shrinks it.
class TrellaneVisualAnimation : public TrellaneAnimators {
 protected:
  Value button_animators() {
    return arr({def({{"id", "click"},
                     {"type", "ease_out_elastic"},
                     {"start_value", 0.9},
                     {"end_value", 1},
                     {"seconds", 0.5},
                     {"fields", "scale"}}),
                def({{"id", "hold"},
                     {"type", "ease_out_cubic"},
                     {"start_value", 0.95},
                     {"end_value", 1},
                     {"seconds", 0.3},
                     {"fields", "scale"}})});
  }
  TrellaneVisual& visual(Trellane& f) { return *struct_cast<TrellaneVisual>(f.visual); }
};

TEST_F(TrellaneVisualAnimation, AButtonFramesVisualPlaysItsClickOnItsScale) {
  Trellane& f = make(def(
      {{"size", pair(100, 40)}, {"position", pair(200, 100)}, {"animators", button_animators()}}));
  TrellaneVisual& v = visual(f);
  ASSERT_EQ(array_length(v.animators), 2);
  EXPECT_EQ(v.animating, Value(false));
  at_time(1);
  v.play("click");
  EXPECT_EQ(v.animating, Value(true));
  v.update();
  EXPECT_NEAR(at(v.get("scale"), 0), 0.9, 1e-9);
  EXPECT_FALSE(v.edge.same(f.edge));  // scaled: boxes of its own
  EXPECT_NEAR(num(box(v.edge).width), 90, 1e-9);
  EXPECT_NEAR(num(box(v.edge).left), 200 - 45, 1e-9);  // about the frame's position
  // The hold animator did not play.
  EXPECT_EQ(struct_cast<TrellaneEasingRealAnimator>(v.animators.at(1))->playing, Value(false));
  at_time(1.5);
  v.update();  // the last value of the run still applies
  EXPECT_EQ(v.animating, Value(true));
  v.update();
  EXPECT_EQ(v.animating, Value(false));
  EXPECT_EQ(string(v.get("scale")), "[ 1,1 ]");
  EXPECT_TRUE(v.edge.same(f.edge));
  // Everything plays without ids; stop leaves animating for the next update to clear.
  v.play();
  EXPECT_EQ(struct_cast<TrellaneEasingRealAnimator>(v.animators.at(1))->playing, Value(true));
  v.stop(arr({"click", "hold"}));
  EXPECT_EQ(v.animating, Value(true));
  v.update();
  EXPECT_EQ(v.animating, Value(false));
}

TEST_F(TrellaneVisualAnimation, OffsetsAddScalesMultiplyAndTheParentPassesItsTransform) {
  Trellane& parent = make(def({{"id", "parent"},
                               {"size", pair(100, 100)},
                               {"position", pair(100, 100)},
                               {"cells", arr({def({{"id", "child"}, {"size", pair(20, 20)}})})},
                               {"animators", arr({def({{"type", "ease_linear"},
                                                       {"start_value", 2},
                                                       {"end_value", 2},
                                                       {"seconds", 10},
                                                       {"play_immediately", true}}),
                                                  def({{"type", "ease_linear"},
                                                       {"start_value", 10},
                                                       {"end_value", 10},
                                                       {"seconds", 10},
                                                       {"fields", "xoffset"},
                                                       {"play_immediately", true}})})}}));
  Trellane& child = frame("child");
  tl_detail::pair_set(child.position, 0, 150);
  tl_detail::pair_set(child.position, 1, 120);
  TrellaneVisual& pv = visual(parent);
  EXPECT_EQ(pv.animating, Value(true));
  pv.update();
  EXPECT_EQ(string(pv.get("scale")), "[ 2,2 ]");
  EXPECT_EQ(string(pv.get("offset")), "[ 10,0 ]");
  TrellaneVisual& cv = visual(child);
  cv.update();
  EXPECT_EQ(string(cv.get("scale")), "[ 2,2 ]");
  EXPECT_EQ(string(cv.get("offset")), "[ 60,20 ]");
  // A child's edge bound maps as the parent's transform maps it.
  const double child_left = box(child.edge).bounds.get(0, 0);
  EXPECT_DOUBLE_EQ(box(cv.edge).bounds.get(0, 0), 100 + (child_left - 100) * 2 + 10);
}

TEST_F(TrellaneVisualAnimation, AnUnknownFieldStopsTheGameWhenItIsApplied) {
  Trellane& f = make(
      def({{"animators",
            def({{"type", "ease_linear"}, {"fields", "rotation"}, {"play_immediately", true}})}}));
  EXPECT_EQ(error_of([&] { visual(f).update(); }), "Unrecognized animator field: rotation");
}

}  // namespace

// The format dispatch and how a widget record meets the definition it is applied to: which
// records are refused and why, a new widget for every call, and what wins when the definition
// and the widget both speak.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/core/instances/asset_lookup.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/formats/trellane_format_checkbox.h"
#include "src/ui/formats/trellane_format_cycler.h"
#include "src/ui/formats/trellane_format_dropdown.h"
#include "src/ui/formats/trellane_format_progress_bar.h"
#include "src/ui/formats/trellane_format_slider.h"
#include "src/ui/formats/trellane_formats.h"
#include "src/ui/formats/trellane_video.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Formats = TrellaneTest;

std::vector<std::string> texts(const Value& array) {
  std::vector<std::string> out;
  for (double i = 0; i < array_length(array); ++i) out.push_back(string(array_get(array, i)));
  return out;
}

TEST_F(Formats, RefusedFormatRecords) {
  struct Case {
    const char* what;
    Value format;
    std::string error;
  };
  const Case cases[] = {
      {"no type", def({{"action", 1}}), "Format type not defined. "},
      {"an undefined type", def({{"type", Value()}}), "Format type not defined. "},
      {"not a record", Value("button"), "Format type not defined. "},
      {"a capital letter", def({{"type", "Button"}}), "Unrecognized format type: Button"},
      {"a padded name", def({{"type", "button "}}), "Unrecognized format type: button "},
      {"a number", def({{"type", 3}}), "Unrecognized format type: 3"},
      {"an unknown kind", def({{"type", "knob"}}), "Unrecognized format type: knob"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(error_of([&] { _tl_format_parse(c.format); }), c.error) << c.what;
  }
}

// Every kind of the table builds its own widget record.
TEST_F(Formats, EveryKindBuildsItsOwnWidget) {
  asset_lookup_init();
  const struct {
    const char* type;
    bool (*is_kind)(const Value&);
  } kinds[] = {
      {"button", [](const Value& w) { return struct_cast<TrellaneButton>(w) != nullptr; }},
      {"checkbox", [](const Value& w) { return struct_cast<TrellaneCheckbox>(w) != nullptr; }},
      {"slider", [](const Value& w) { return struct_cast<TrellaneSlider>(w) != nullptr; }},
      {"cycler", [](const Value& w) { return struct_cast<TrellaneCycler>(w) != nullptr; }},
      {"dropdown", [](const Value& w) { return struct_cast<TrellaneDropdown>(w) != nullptr; }},
      {"progress_bar",
       [](const Value& w) { return struct_cast<TrellaneProgressBar>(w) != nullptr; }},
      {"video", [](const Value& w) { return struct_cast<TrellaneVideoPlayer>(w) != nullptr; }},
  };
  for (const auto& k : kinds) {
    const Value w = _tl_format_parse(def({{"type", k.type}, {"video_path", "v.json"}}));
    EXPECT_TRUE(k.is_kind(w)) << k.type;
  }
}

TEST_F(Formats, EveryCallBuildsANewWidgetAndTwoFramesShareOnlyTheCallersData) {
  const Value action = fn([](const Value&, Args) { return Value(); });
  const Value format = def({{"type", "button"}, {"action", action}, {"variables", def({})}});
  const Value a = _tl_format_parse(format);
  const Value b = _tl_format_parse(format);
  ASSERT_NE(struct_cast<TrellaneButton>(a), nullptr);
  EXPECT_FALSE(a.same(b));
  EXPECT_FALSE(a["properties"].same(b["properties"]));
  EXPECT_FALSE(a["tags"].same(b["tags"]));
  EXPECT_FALSE(a["animators"].same(b["animators"]));
  EXPECT_TRUE(a["properties"]["variables"].same(format["variables"]));
  EXPECT_TRUE(a["properties"]["variables"].same(b["properties"]["variables"]));
  // Through the parser: two frames from one format record, each with its own button.
  make(def({{"id", "one"}, {"format", format}}));
  make(def({{"id", "two"}, {"format", format}}));
  EXPECT_FALSE(frame("one").properties.same(frame("two").properties));
  EXPECT_TRUE(format["type"] == Value("button"));  // the format record itself is left as it was
}

TEST_F(Formats, InheritanceWithNeitherOrBoth) {
  const Value plain = def({{"id", "plain"}, {"size", 10}});
  EXPECT_TRUE(_tl_inherit(plain).same(plain));
  EXPECT_EQ(texts(struct_get_names(plain)), (std::vector<std::string>{"id", "size"}));
  EXPECT_EQ(error_of([] {
              _tl_inherit(def({{"format", def({{"type", "button"}})}, {"template", def({})}}));
            }),
            "A trellane cannot use both a format and a template. ");
}

// The definition's own keys win over the button's; tags and callbacks merge with the
// definition's first; a template that brings a format is expanded in a second pass, in which
// the template's keys, applied first, win over the widget's; nested records merge key by key.
TEST_F(Formats, ThePrecedenceOfDefinitionTemplateAndWidget) {
  std::vector<std::string> log;
  const Value own_click = logger(log, "own click");
  const Value own_animators =
      arr({def({{"id", "pulse"}, {"type", "ease_out_cubic"}, {"fields", "scale"}})});
  const Value own_callback = def({{"event", "step"}, {"callback", logger(log, "own step")}});
  const Value usable = fn([&log](const Value&, Args) {
    log.push_back("usable");
    return Value(true);
  });
  const Value panel_template =
      def({{"format", def({{"type", "button"}, {"usable", usable}, {"hold_seconds", 0.5}})},
           {"scroll_intercept", false},
           {"tags", arr({"panel"})},
           {"style", def({{"color", 1}, {"alpha", 0.5}})}});
  const Value definition = def({{"id", "b"},
                                {"template", panel_template},
                                {"tags", "menu"},
                                {"on_click", own_click},
                                {"animators", own_animators},
                                {"callbacks", own_callback},
                                {"style", def({{"color", 2}})}});
  _tl_inherit(definition);
  EXPECT_TRUE(definition["on_click"].same(own_click));
  EXPECT_TRUE(definition["animators"].same(own_animators));
  EXPECT_EQ(texts(definition["tags"]), (std::vector<std::string>{"menu", "panel", "button"}));
  ASSERT_EQ(array_length(definition["callbacks"]), 2);
  EXPECT_TRUE(array_get(definition["callbacks"], 0).same(own_callback));
  EXPECT_EQ(definition["scroll_intercept"], Value(false));  // the template's, over the widget's
  EXPECT_EQ(definition["style"]["color"], Value(2));
  EXPECT_EQ(definition["style"]["alpha"], Value(0.5));
  EXPECT_TRUE(definition["format"].is_undefined());
  EXPECT_TRUE(definition["template"].is_undefined());

  // As a frame: the own click runs, both step callbacks run, the definition's first.
  Trellane& b = make(definition);
  b._click(def({{"player_id", 0}, {"touch_id", 0}}));
  tl_event_emit("step");
  EXPECT_EQ(log, (std::vector<std::string>{"own click", "own step", "usable"}));
  EXPECT_EQ(b.properties["button_holding"], Value(false));
}

// An input action named by the definition alone reaches the frame, but the button, which reads
// its format record, installs no press handler for it.
TEST_F(Formats, AnInputActionOnTheDefinitionAloneInstallsNoPressHandler) {
  const Value on_definition =
      def({{"input_action", "back"}, {"format", def({{"type", "button"}})}});
  _tl_inherit(on_definition);
  EXPECT_EQ(on_definition["input_action"], Value("back"));
  EXPECT_TRUE(on_definition["on_input_press"].is_undefined());
  const Value in_format = def({{"format", def({{"type", "button"}, {"input_action", "back"}})}});
  _tl_inherit(in_format);
  EXPECT_EQ(in_format["input_action"], Value("back"));
  EXPECT_TRUE(in_format["on_input_press"].is_method());
  // Handlers arrive bound to the definition that took them.
  EXPECT_TRUE(method_get_self(in_format["on_click"]).same(in_format));
  EXPECT_TRUE(method_get_self(in_format["on_input_press"]).same(in_format));
}

}  // namespace

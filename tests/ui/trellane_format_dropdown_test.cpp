// The dropdown format's records: the options as listed and looked up, the settled first choice,
// set_option_id's refusals and reports, the value pull, and the checks at construction and at
// creation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/core/instances/asset_lookup.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/formats/trellane_format_dropdown.h"
#include "src/ui/formats/trellane_formats.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_renderers.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "src/ui/renderers/trellane_visual.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class Dropdowns : public TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    asset_lookup_init();  // the arrow's sprite renderer asks it
  }
  static Value dropdown(Fields settings) {
    Value f = def({{"type", "dropdown"}});
    for (const auto& [k, v] : settings) f.set(k, v);
    return _tl_format_parse(f);
  }
  static TrellaneDropdownProperties& props(const Value& widget) {
    return *struct_cast<TrellaneDropdownProperties>(widget["properties"]);
  }
  static std::vector<std::string> listed(const Value& widget) {
    std::vector<std::string> ids;
    const Value list = props(widget).options_array;
    for (double i = 0; i < array_length(list); ++i) ids.push_back(string(list.at(i)["id"]));
    return ids;
  }
  static Value option(const char* id, const char* name, double color = 16777215) {
    return def({{"id", id}, {"name", name}, {"color", color}});
  }
};

TEST_F(Dropdowns, OptionsAreSortedByLowerCaseNameAndTheFirstIsChosen) {
  const Value w = dropdown(
      {{"options", arr({option("z", "Zebra"), option("a", "apple", 255), option("m", "Mango")})}});
  EXPECT_EQ(listed(w), std::vector<std::string>({"a", "m", "z"}));
  TrellaneDropdownProperties& p = props(w);
  EXPECT_EQ(p.current_option_id, Value("a"));
  EXPECT_EQ(p.option_height, Value(36));
  EXPECT_EQ(p.option_padding.at(0), Value(8));
  EXPECT_EQ(p.option_padding.at(1), Value(4));
  EXPECT_TRUE(p.font.same(FONT_REGULAR) || p.font == FONT_REGULAR);
  EXPECT_FALSE(static_cast<bool>(p.open));
  EXPECT_TRUE(w["callbacks"].is_undefined());
  // Four distinct frame ids, "dd_" and twelve characters.
  const Value ids[] = {p.options_container_id, p.expansion_root_id, p.dropdown_arrow_id,
                       p.current_selection_frame_id};
  for (const Value& id : ids) {
    EXPECT_EQ(string(id).size(), 15u);
    EXPECT_EQ(string(id).rfind("dd_", 0), 0u);
  }
  EXPECT_NE(ids[0], ids[1]);
  // Plain values are their own ids and names: b, A, c list as A, b, c and A is chosen.
  const Value plain = dropdown({{"options", arr({"b", "A", "c"})}});
  EXPECT_EQ(listed(plain), std::vector<std::string>({"A", "b", "c"}));
  EXPECT_EQ(props(plain).current_option_id, Value("A"));
  // A function is called once for the options; a single value becomes one option.
  int calls = 0;
  const Value f = dropdown({{"options", fn([&calls](const Value&, Args) {
                               ++calls;
                               return Value("only");
                             })}});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(listed(f), std::vector<std::string>({"only"}));
  // No options: the choice is the empty string.
  EXPECT_EQ(props(dropdown({})).current_option_id, Value(""));
}

TEST_F(Dropdowns, AnUnknownStartingChoiceFallsBackWithoutAReport) {
  std::vector<std::string> log;
  const Value w = dropdown({{"options", arr({"b", "a"})},
                            {"current_option_id", "q"},
                            {"on_change", logger(log, "changed")}});
  EXPECT_EQ(props(w).current_option_id, Value("a"));
  const Value known = dropdown({{"options", arr({"b", "a"})}, {"current_option_id", "b"}});
  EXPECT_EQ(props(known).current_option_id, Value("b"));
  EXPECT_TRUE(log.empty());
}

TEST_F(Dropdowns, SetOptionIdStoresFirstThenReportsAndRefusesTheRest) {
  std::vector<std::string> log;
  Value seen_frame;
  Value w;
  w = dropdown({{"options", arr({"a", "b"})}, {"on_change", fn([&](const Value& self, Args a) {
                                                 // The record is the receiver and already holds the
                                                 // new id.
                                                 log.push_back(string(arg(a, 0)) + "/" +
                                                               string(self["current_option_id"]));
                                                 seen_frame = arg(a, 1);
                                                 return Value();
                                               })}});
  TrellaneDropdownProperties& p = props(w);
  const Value frame = def({{"id", "x"}});
  for (const Value& id : {Value("a"), Value(), Value("nope")}) {
    const Value args[] = {id, frame};
    method_call(p.set_option_id, Args(args, 2));
  }
  EXPECT_TRUE(log.empty());
  const Value args[] = {Value("b"), frame};
  method_call(p.set_option_id, Args(args, 2));
  EXPECT_EQ(log, std::vector<std::string>({"b/b"}));
  EXPECT_TRUE(seen_frame.same(frame));
}

TEST_F(Dropdowns, NameFunctionsAndDuplicateIds) {
  int calls = 0;
  const Value named = fn([&calls](const Value&, Args a) {
    ++calls;
    return Value("Name of " + string(arg(a, 0)));
  });
  const Value w = dropdown({{"options", arr({def({{"id", "x"}, {"name", named}}),
                                             option("d", "first"), option("d", "second", 255)})}});
  EXPECT_EQ(calls, 1);  // for the sort key
  TrellaneDropdownProperties& p = props(w);
  EXPECT_EQ(array_length(p.options_array), 3);  // both duplicates listed
  const auto* x = struct_cast<TrellaneDropdownOption>(struct_get(p.options, "x"));
  EXPECT_EQ(x->_get_name(), Value("Name of x"));
  EXPECT_EQ(calls, 2);  // and again for each drawing
  EXPECT_EQ(x->sort_index, Value("name of x"));
  // The lookup holds the later of two options with one id.
  const auto* d = struct_cast<TrellaneDropdownOption>(struct_get(p.options, "d"));
  EXPECT_EQ(d->_get_name(), Value("second"));
  EXPECT_EQ(d->_get_color(), Value(255));
}

// The folded row reads the chosen option's name and colour through the lookup record, whatever
// kind of value its id is.
TEST_F(Dropdowns, TheFoldedRowShowsAChoiceWhoseIdIsANumber) {
  Trellane& f =
      make(def({{"id", "dd"},
                {"size", pair(300, 40)},
                {"format", def({{"type", "dropdown"},
                                {"options", arr({3, 1, def({{"id", 2}, {"color", 255}})})}})}}));
  TrellaneDropdownProperties& p = *struct_cast<TrellaneDropdownProperties>(f.properties);
  EXPECT_EQ(listed(f.self()), std::vector<std::string>({"1", "2", "3"}));
  const Value text_frame = tl_get_cells(p.current_selection_frame_id).at(0);
  const auto& r = *struct_cast<TrellaneTextRenderer>(tl_frame(text_frame["id"])->renderers.at(0));
  const auto shown = [&] {
    return std::make_pair(string(_tlr_renderer_get(r.text, text_frame)),
                          _tlr_renderer_get(r.color, text_frame).number());
  };
  EXPECT_EQ(p.current_option_id, Value(1));
  EXPECT_EQ(shown(), std::make_pair(std::string("1"), 16777215.0));
  method_call(p.set_option_id, Args({Value(2), f.self()}));
  EXPECT_EQ(shown(), std::make_pair(std::string("2"), 255.0));
  method_call(p.set_option_id, Args({Value(3), f.self()}));
  EXPECT_EQ(shown(), std::make_pair(std::string("3"), 16777215.0));
}

TEST_F(Dropdowns, TheCallersOptionsStayAndBadSettingsFail) {
  const Value options = arr({"b", "a"});
  dropdown({{"options", options}});
  EXPECT_EQ(options.at(0), Value("b"));
  EXPECT_TRUE(options.at(0).is_string());
  EXPECT_NE(error_of([&] {
              dropdown({{"option_height", "tall"}});
            }).find("Expected real, got"),
            std::string::npos);
  EXPECT_NE(error_of([&] {
              dropdown({{"options", arr({def({{"name", "no id"}})})}});
            }).find("ID of trellane dropdown option is undefined:"),
            std::string::npos);
  // An undefined entry has no id either; an option_height that is a method is no number.
  EXPECT_EQ(error_of([&] {
              dropdown({{"options", arr({"a", Value()})}});
            }).rfind("ID of trellane dropdown option is undefined: ", 0),
            0u);
  EXPECT_EQ(error_of([&] {
              dropdown({{"option_height", fn([](const Value&, Args) { return Value(30); })}});
            }),
            "Expected real, got method ");
}

TEST_F(Dropdowns, TheValuePullRunsAtCreationAndOnItsEvent) {
  std::vector<std::string> log;
  Value wanted = "b";
  const Value format = def({{"type", "dropdown"},
                            {"options", arr({"a", "b", "c"})},
                            {"on_change", logger(log, "changed")},
                            {"value_update", fn([&wanted](const Value&, Args) { return wanted; })},
                            {"value_update_event", "refresh"}});
  Trellane& f = make(def({{"id", "dd"}, {"size", pair(300, 40)}, {"format", format}}));
  auto& p = *struct_cast<TrellaneDropdownProperties>(f.properties);
  EXPECT_EQ(p.current_option_id, Value("b"));
  EXPECT_EQ(log.size(), 1u);
  wanted = "zzz";  // no option's: nothing happens
  tl_event_emit("refresh");
  EXPECT_EQ(p.current_option_id, Value("b"));
  wanted = "c";
  tl_event_emit("refresh");
  EXPECT_EQ(p.current_option_id, Value("c"));
  EXPECT_EQ(log.size(), 2u);
  // "step" makes the pull a callback that is not persistent; any other event a persistent one.
  const Value step_widget =
      dropdown({{"value_update", fn([](const Value&, Args) { return Value(); })}});
  EXPECT_EQ(step_widget["callbacks"].at(0)["persistent"], Value(false));
  const Value other = dropdown({{"value_update", fn([](const Value&, Args) { return Value(); })},
                                {"value_update_event", "refresh"}});
  EXPECT_EQ(other["callbacks"].at(0)["persistent"], Value(true));
  // A height taken from the content is refused when the frame is made.
  EXPECT_NE(
      error_of([&] {
        make(
            def({{"id", "dd2"}, {"size", pair(300, -1)}, {"format", def({{"type", "dropdown"}})}}));
      }).find("Dropdown menus must have a fixed height."),
      std::string::npos);
}

// A caller that destroyed the expansion root: unfolding and folding skip what needs the root
// (the column it would hold, the orientation, the order, the arrow) and the rest still follows.
TEST_F(Dropdowns, WithoutItsExpansionRootTheDropdownStillUnfoldsAndFoldsTheFrame) {
  Trellane& f = make(def({{"id", "dd"},
                          {"size", pair(320, 40)},
                          {"position", pair(320, 1800)},
                          {"format", def({{"type", "dropdown"}, {"options", arr({"a", "b"})}})}}));
  TrellaneDropdownProperties& p = *struct_cast<TrellaneDropdownProperties>(f.properties);
  tl_destroy(p.expansion_root_id);
  ASSERT_FALSE(tl_exists(p.expansion_root_id));
  const Value frame = tl_get_frame("dd");
  auto* visual = struct_cast<TrellaneVisual>(f.visual);
  ASSERT_NE(visual, nullptr);
  visual->animating = false;
  ASSERT_NO_THROW(method_call(p._set_state, Args({frame, Value(true)})));
  EXPECT_TRUE(static_cast<bool>(p.open));
  EXPECT_FALSE(tl_exists(p.options_container_id));
  EXPECT_TRUE(static_cast<bool>(visual->animating));
  EXPECT_TRUE(static_cast<bool>(f.top_level));
  EXPECT_TRUE(static_cast<bool>(f.spillover));
  visual->animating = false;
  ASSERT_NO_THROW(method_call(p._set_state, Args({frame, Value(false)})));
  EXPECT_FALSE(static_cast<bool>(p.open));
  EXPECT_TRUE(static_cast<bool>(visual->animating));
  EXPECT_FALSE(static_cast<bool>(f.top_level));
  EXPECT_FALSE(static_cast<bool>(f.spillover));
}

}  // namespace

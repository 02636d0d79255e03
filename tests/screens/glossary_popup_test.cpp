// The glossary popups on the program's real start-up, headless: the panel with its header and a
// body of one term frame per listed id (expanded up to three, collapsed beyond), the lengths at
// a scale and in the large interface, the colours of both schemes, the related-terms border,
// the console line of an expanded term, and the walk a player makes by clicking from a relic's
// description in the ranch to its terms and on to their related terms. Pictures of the popups
// are saved as PNG files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/items/relics.h"
#include "src/run/new_run_start.h"
#include "src/screens/glossary_popups.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "tests/screens/act_transition_skip.h"
#include "tests/screens/popup_screen.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

Value strings(std::initializer_list<const char*> items) {
  Value a = array_create(0);
  for (const char* s : items) array_push(a, Value(s));
  return a;
}

Value body_of(const Value& panel) { return definition_cells(panel).at(1); }
Value row_of(const Value& term) { return definition_cells(term).at(0); }

// The parsed frames among the cells below id (depth first, in cell order) that carry the name.
void find_named(const Value& id, const std::string& name, std::vector<Value>& out) {
  const Value frame = tl_get_frame(id);
  if (frame.is_struct_value() && frame["name"] == Value(name)) out.push_back(frame);
  const Value children = tl_get_cells(id);
  for (size_t i = 0; children.is_array() && i < array_length(children); ++i) {
    Value child = children.at(static_cast<int64_t>(i));
    if (child.is_struct_value()) child = child["id"];
    find_named(child, name, out);
  }
}
std::vector<Value> named_under(const Value& id, const std::string& name) {
  std::vector<Value> out;
  find_named(id, name, out);
  return out;
}

// The term ids that the popup's term frames show, in order.
std::vector<std::string> popup_terms(const Value& popup, const std::string& form) {
  std::vector<std::string> out;
  const char* key = form == "Glossary Term" ? "thing_id" : "term_id";
  for (const Value& f : named_under(popup, form))
    out.push_back(engine::string(f["properties"][key]));
  return out;
}

class GlossaryPopup : public PopupScreen {
 protected:
  void TearDown() override {
    set_debug_message_sink({});
    echo_disable();
    PopupScreen::TearDown();
  }
};

TEST_F(GlossaryPopup, MoreThanThreeTermsAreAllCollapsedAndTheListIsKeptAsItIs) {
  struct Case {
    const char* what;
    Value terms;
    const char* form;  // the name of every term frame
  };
  const Case cases[] = {
      {"three", strings({"gt_heal", "gt_taunt", "cleave"}), "Glossary Term"},
      {"four", strings({"gt_heal", "gt_taunt", "cleave", "gt_dash"}), "Glossary Term Collapsed"},
      {"the same term twice", strings({"gt_pact", "gt_pact"}), "Glossary Term"},
      {"an id nothing knows", strings({"no_such_term"}), "Glossary Term"},
      {"five with an unknown one",
       strings({"no_such_term", "gt_heal", "gt_heal", "lich", "gt_stun"}),
       "Glossary Term Collapsed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value panel = glossary_terms_frame(c.terms);
    ASSERT_TRUE(panel.is_struct_value());
    const std::vector<Value> parts = definition_cells(panel);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]["name"], Value("Header Container"));
    EXPECT_EQ(parts[1]["name"], Value("Body"));
    const std::vector<Value> terms = definition_cells(parts[1]);
    ASSERT_EQ(terms.size(), array_length(c.terms));
    const bool expanded = std::string(c.form) == "Glossary Term";
    for (size_t i = 0; i < terms.size(); ++i) {
      EXPECT_EQ(terms[i]["name"], Value(c.form));
      EXPECT_EQ(terms[i]["properties"][expanded ? "thing_id" : "term_id"],
                c.terms.at(static_cast<int64_t>(i)));
      // The name row, and the description only when expanded.
      EXPECT_EQ(definition_cells(terms[i]).size(), expanded ? 2u : 1u);
      const Value name = definition_cells(row_of(terms[i])).at(1);
      EXPECT_EQ(name["renderers"].at(0)["text"],
                Value(glossary_term_get_name(c.terms.at(static_cast<int64_t>(i)))));
      if (expanded) {
        const Value text = definition_cells(terms[i]).at(1)["renderers"].at(0);
        EXPECT_EQ(text["text"],
                  Value(glossary_term_get_description(c.terms.at(static_cast<int64_t>(i)))));
        EXPECT_EQ(text["colorstring"], Value(true));
        EXPECT_EQ(text["multi_line"], Value(true));
      }
    }
  }
  // An unknown id is named as such and, having no related terms, does not react.
  const Value unknown = glossary_term_frame("no_such_term");
  EXPECT_EQ(definition_cells(row_of(unknown)).at(1)["renderers"].at(0)["text"],
            Value("UNKNOWN:no_such_term"));
  EXPECT_EQ(unknown["interactive"], Value(false));
  // No list, an empty one or something else: no panel.
  for (const Value& none : {Value(), array_create(0), Value("gt_heal"), Value(3)}) {
    EXPECT_TRUE(glossary_terms_frame(none, 1.2).is_undefined());
  }
}

TEST_F(GlossaryPopup, LengthsFollowTheScaleAndTheIconTheLargeInterface) {
  struct Case {
    Value scale;
    double large;
    double s, icon;
  };
  const Case cases[] = {
      {undefined, 0, 1, 50}, {1.2, 0, 1.2, 60}, {1.2, 1, 1.2, 72}, {2, 1, 2, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s * 10 + c.large);
    LARGE_UI_MODE = c.large;
    const Value panel = glossary_terms_frame(strings({"gt_taunt", "gt_heal"}), c.scale);
    EXPECT_EQ(panel["size"].at(0), Value(2000 * c.s));
    EXPECT_EQ(panel["size"].at(1), Value(-1));
    EXPECT_EQ(panel["padding"], Value(30 * c.s));
    EXPECT_EQ(panel["cells_gap"], Value(20 * c.s));
    EXPECT_EQ(panel["cells_type"], Value("column"));
    EXPECT_EQ(panel["interactive"], Value(true));
    EXPECT_TRUE(panel["on_click"].is_undefined());
    const Value body = body_of(panel);
    EXPECT_EQ(body["padding"], Value(20 * c.s));
    EXPECT_EQ(body["cells_gap"], Value(10 * c.s));
    for (const Value& term : {glossary_term_frame("gt_taunt", c.scale),
                              glossary_term_frame_collapsed("gt_taunt", c.scale)}) {
      EXPECT_EQ(term["padding"], Value(20 * c.s));
      const Value row = row_of(term);
      EXPECT_EQ(row["cells_gap"], Value(10 * c.s));
      const Value icon = definition_cells(row).at(0);
      ASSERT_TRUE(icon.is_struct_value());
      EXPECT_EQ(icon["size"], Value(c.icon));
      EXPECT_EQ(icon["renderers"].at(0)["sprite"], glossary_term_get_icon("gt_taunt"));
      const Value name = definition_cells(row).at(1)["renderers"].at(0);
      EXPECT_NEAR(real(name["scale"]), real(TOOLTIP_TEXT_SCALE) * c.s, 1e-9);
      EXPECT_EQ(name["font"], FONT_HEADER);
    }
    // A term without an icon has no icon cell.
    EXPECT_TRUE(
        definition_cells(row_of(glossary_term_frame("gt_heal", c.scale))).at(0).is_undefined());
  }
}

TEST_F(GlossaryPopup, ColoursFollowTheSchemeAndTheBorderTheRelatedTerms) {
  struct Case {
    bool dark;
    double panel, border, body;
  };
  const Case cases[] = {{false, 2624925, 74, 458873}, {true, 2565927, 263172, 1513239}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dark);
    DARK_UI_MODE = c.dark;
    const Value panel = glossary_terms_frame(strings({"gt_heal"}), 1.2);
    const Value fill = panel["renderers"].at(0);
    EXPECT_EQ(fill["main_color"], Value(c.panel));
    EXPECT_EQ(fill["border_color"], Value(c.border));
    EXPECT_EQ(fill["highlightable_border"], Value(false));
    EXPECT_EQ(body_of(panel)["renderers"].at(0)["color"], Value(c.body));
    EXPECT_FALSE(struct_exists(body_of(panel)["renderers"].at(0), "border_color"));
    // The header: the glossary title on the panel fill, its shadow in the body fill.
    const Value header = definition_cells(panel).at(0);
    std::vector<Value> header_cells = definition_cells(header);
    ASSERT_EQ(header_cells.size(), 3u);
    EXPECT_TRUE(header_cells[0].is_struct_value());  // the icon plates beside the title
    const Value title = header_cells[1];
    EXPECT_EQ(title["renderers"].at(0)["color"], Value(c.panel));
    const Value text = title["renderers"].at(1);
    EXPECT_EQ(text["text"], Value(loctext("glossary_title")));
    EXPECT_EQ(text["color"], Value(13887992));
    EXPECT_EQ(text["shadow_color"], Value(c.body));
    EXPECT_NEAR(real(text["shadow_offset"].at(1)), 8 * 1.2, 1e-9);
    // Collapsed terms always highlight their border; an expanded one only with related terms,
    // and without them it is a plain fill that does not react.
    const Value collapsed = glossary_term_frame_collapsed("gt_dash", 1.2);
    const Value with_related = glossary_term_frame("gt_heal", 1.2);
    const Value without_related = glossary_term_frame("gt_dash", 1.2);
    for (const Value& term : {collapsed, with_related}) {
      const Value r = term["renderers"].at(0);
      EXPECT_EQ(r["main_color"], Value(c.border));
      EXPECT_EQ(r["border_color"], Value(c.border));
      EXPECT_EQ(r["highlightable_border"], Value(true));
      EXPECT_EQ(term["interactive"], Value(true));
      EXPECT_TRUE(term["on_click"].is_method());
    }
    EXPECT_EQ(without_related["renderers"].at(0)["color"], Value(c.border));
    EXPECT_FALSE(struct_exists(without_related["renderers"].at(0), "border_color"));
    EXPECT_EQ(without_related["interactive"], Value(false));
    // The texts keep their colours in both schemes.
    EXPECT_EQ(definition_cells(row_of(with_related)).at(1)["renderers"].at(0)["color"],
              Value(10858101));
    EXPECT_EQ(definition_cells(with_related).at(1)["renderers"].at(0)["color"], Value(2203876));
  }
}

TEST_F(GlossaryPopup, AnExpandedTermEchoesItsRelatedTerms) {
  std::vector<std::string> lines;
  set_debug_message_sink([&lines](const std::string& line) { lines.push_back(line); });
  echo_enable();
  glossary_term_frame("gt_heal");
  glossary_term_frame("no_such_term");
  glossary_term_frame_collapsed("gt_taunt");
  echo_disable();
  std::vector<std::string> terms_lines;
  for (const std::string& l : lines) {
    if (l.find("Terms for") != std::string::npos) terms_lines.push_back(l);
  }
  ASSERT_EQ(terms_lines.size(), 2u);
  EXPECT_NE(terms_lines[0].find("Terms for gt_heal : "), std::string::npos) << terms_lines[0];
  EXPECT_NE(terms_lines[0].find("gt_hp"), std::string::npos) << terms_lines[0];
  EXPECT_NE(terms_lines[1].find("Terms for no_such_term : undefined"), std::string::npos)
      << terms_lines[1];
}

TEST_F(GlossaryPopup, ClicksWalkFromTermToTermOnePopupAboveTheOther) {
  // Nothing to show: no popup.
  glossary_popup_spawn("gt_dash");  // an empty list of related terms
  glossary_popup_spawn("no_such_thing");
  glossary_popup_spawn_terms(array_create(0));
  EXPECT_FALSE(popup_tooltip_exists());

  // Four terms, collapsed; the panel grows with them (no scroller).
  glossary_popup_spawn_terms(strings({"gt_heal", "gt_taunt", "gt_dash", "gt_unga"}));
  game_frames(5);
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1u);
  const Value first = top_popup();
  EXPECT_EQ(popup_terms(first, "Glossary Term Collapsed"),
            (std::vector<std::string>{"gt_heal", "gt_taunt", "gt_dash", "gt_unga"}));
  const std::vector<Value> collapsed = named_under(first, "Glossary Term Collapsed");
  ASSERT_EQ(collapsed.size(), 4u);
  // At the zoomed scale: 2400 wide, each term's row an icon of 60 beside its name when it has
  // an icon, its name alone when not.
  const std::vector<Value> bodies = named_under(first, "Body");
  ASSERT_FALSE(bodies.empty());
  EXPECT_NEAR(real(edge_of(tl_get_frame(tl_get_cells(first).at(0)["id"])).width), 2400, 0.5);
  for (const auto& [index, cells] : {std::pair{0, 1u}, {1, 2u}, {2, 1u}, {3, 2u}}) {
    const Value row = tl_get_cells(collapsed[index]["id"]).at(0);
    EXPECT_EQ(array_length(tl_get_cells(row["id"])), cells) << index;
  }
  const double four_high = real(edge_of(bodies[0]).height);

  // A collapsed term opens itself alone, expanded, above.
  ASSERT_NO_FATAL_FAILURE(click_frame(collapsed[0]));
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 2u);
  const Value second = top_popup();
  EXPECT_EQ(popup_terms(second, "Glossary Term"), std::vector<std::string>{"gt_heal"});
  EXPECT_TRUE(named_under(second, "Glossary Term Collapsed").empty());
  ASSERT_TRUE(started_screen_save("skirmada_glossary", "glossary_single_term.png"));

  // An expanded term with related terms opens them.
  ASSERT_NO_FATAL_FAILURE(click_frame(named_under(second, "Glossary Term").at(0)));
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 3u);
  const Value third = top_popup();
  EXPECT_EQ(popup_terms(third, "Glossary Term"), std::vector<std::string>{"gt_hp"});
  // One without does nothing.
  ASSERT_NO_FATAL_FAILURE(click_frame(named_under(third, "Glossary Term").at(0)));
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 3u);
  EXPECT_EQ(top_popup(), third);

  // Seven terms make a taller body than four.
  popup_tooltips_clear_all();
  glossary_popup_spawn_terms(
      strings({"gt_heal", "gt_taunt", "gt_dash", "gt_unga", "gt_hp", "gt_stun", "gt_block"}));
  game_frames(5);
  const std::vector<Value> tall = named_under(top_popup(), "Body");
  ASSERT_FALSE(tall.empty());
  EXPECT_GT(real(edge_of(tall[0]).height), four_high + 100);
  EXPECT_LE(real(edge_of(tl_get_frame(tl_get_cells(top_popup()).at(0)["id"])).height), GUIHEIGHT);
}

// The way a player meets the glossary: an owned relic's icon at the ranch opens its card, and a
// click on the card's description opens the glossary popup of the relic's terms.
TEST_F(GlossaryPopup, FromARelicsDescriptionAtTheRanch) {
  // A relic whose terms hold one with an icon and a description with related terms.
  Value relic;
  for (const std::string& id : struct_get_names_list(RELICS)) {
    const Value terms = relic_get_glossary_terms(Value(id));
    if (terms.is_array() && array_length(terms) >= 2 && array_length(terms) <= 3) {
      relic = Value(id);
      break;
    }
  }
  ASSERT_FALSE(relic.is_undefined());
  new_run_start("classic", 1);
  relic_acquire(relic);
  ASSERT_TRUE(undrawn_until([] { return room() == room_ranch() && tl_exists("ranch_ui"); }, 300));
  act_transition_dismiss();
  game_frames(30);
  Value icon;
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    const Value f = struct_get(TRELLANEFRAMES->frames, id);
    if (f["properties"].is_struct_value() && f["properties"]["relic_id"] == relic &&
        f["on_click"].is_method()) {
      icon = f;
    }
  }
  ASSERT_TRUE(icon.is_struct_value()) << "no icon of " << engine::string(relic) << " at the ranch";
  ASSERT_NO_FATAL_FAILURE(click_frame(icon));
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1u);
  const std::vector<Value> description = named_under(top_popup(), "Description");
  ASSERT_EQ(description.size(), 1u);
  ASSERT_NO_FATAL_FAILURE(click_frame(description[0]));
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 2u);
  std::vector<std::string> expected;
  const Value terms = relic_get_glossary_terms(relic);
  for (size_t i = 0; i < array_length(terms); ++i) {
    expected.push_back(engine::string(terms.at(static_cast<int64_t>(i))));
  }
  EXPECT_EQ(popup_terms(top_popup(), "Glossary Term"), expected);
  game_frames(30);
  ASSERT_TRUE(started_screen_save("skirmada_glossary", "glossary_from_relic.png"));
  // The back action closes the glossary, then the card.
  for (size_t open : {1u, 0u}) {
    press_back();
    EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), open);
  }
}

}  // namespace

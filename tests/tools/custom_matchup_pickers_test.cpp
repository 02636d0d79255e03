// The custom matchup editor's relic icons and chosen-relics panel, and the trinket slot of a dude
// row with its selector, from the real start-up in the editor room on an offscreen window: what a
// press changes in the battle and its file, the colours the icons and options are drawn in, the
// panel's rows, and the pairing rule of trinkets and dude types.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/startup/game_globals.h"
#include "src/tools/custom_matchup.h"
#include "src/tools/custom_matchup_ui.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_type.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/tools/custom_matchup_screen.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;
using t::cells_of;

namespace {

// The fill that an icon of a held relic has, in the left panel and in the chosen panel alike, and
// in the trinket selector the option that the row's own dude type wears.
constexpr double kChosenFill = 0x21A0E4;
// The selector's fill for a trinket worn by another dude type; pressing such an option moves the
// trinket.
constexpr double kTakenFill = 0xA5AE75;

// Args takes a pointer and a count, so the arguments are first copied into a vector that lives
// until the call returns. With no arguments the count is zero.
Value call(const Value& fn, std::initializer_list<Value> args = {}) {
  const std::vector<Value> a(args);
  return method_call(fn, Args(a.data(), a.size()));
}

// Gives undefined for a frame without a properties struct, so a search over mixed frames tests the
// result with is_struct_value before it reads a key.
Value vars_of(const Value& frame) {
  const Value props = frame["properties"];
  return props.is_struct_value() ? props["variables"] : Value();
}

// A relic icon of the left panel, found by its button variable.
Value grid_icon(const Value& relic_id) {
  // The search stays under the left panel because the icons of the chosen panel carry the same
  // relic_id variable; from the editor's root it could return one of those instead.
  return t::custom_matchup_find_if(tl_get_frame("custom_matchup_left_panel"), [&](const Value& c) {
    const Value v = vars_of(c);
    return v.is_struct_value() && v["relic_id"] == relic_id;
  });
}

// The summary's chosen-relics panel: the frame whose first cell is the counter.
Value chosen_panel() {
  // The panel is recognised by its first cell, not by a name of its own. It is searched for on
  // each call, so callers get the cells as they stand after the latest change.
  return t::custom_matchup_find_if(tl_get_frame("custom_matchup_ui"), [](const Value& c) {
    const Value cells = cells_of(c);
    // The length is tested first because the search also visits frames without cells, where there
    // is no cell 0 to read.
    return array_length(cells) > 0 && cells.at(0)["name"] == Value("Relic Counter");
  });
}

// The text is a method of the renderer that takes the frame it is drawn for, so the counter is
// passed to it and the string is worked out at the time of the call.
std::string counter_text() {
  const Value counter = cells_of(chosen_panel()).at(0);
  return string(call(counter["renderers"].at(0)["text"], {counter}));
}

// The relic ids of the panel's rows, row by row.
std::vector<std::vector<std::string>> chosen_rows() {
  std::vector<std::vector<std::string>> out;
  const Value cells = cells_of(chosen_panel());
  // Cell 0 is the counter, so rows start at 1. A cell without icons is skipped, which makes the
  // result empty for an empty panel although the panel then has two cells.
  for (size_t i = 1; i < array_length(cells); ++i) {
    const Value row = cells.at(static_cast<int64_t>(i));
    if (array_length(cells_of(row)) == 0) continue;  // the spacer
    std::vector<std::string> ids;
    const Value icons = cells_of(row);
    for (size_t k = 0; k < array_length(icons); ++k) {
      ids.push_back(string(vars_of(icons.at(static_cast<int64_t>(k)))["relic_id"]));
    }
    out.push_back(ids);
  }
  return out;
}

// The top popup is the last entry of the stack; an empty stack gives undefined.
Value top_popup() {
  if (array_length(POPUP_TOOLTIP_STACK) == 0) return Value();
  return tl_get_frame(
      POPUP_TOOLTIP_STACK.at(static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK) - 1)));
}

// Calls main_color as a method, so the colour follows the present state without a frame being run.
// A renderer that holds its colour as a plain value, such as that of the trinket slot, has to be
// read directly instead.
double fill_of(const Value& frame) {
  return real(call(frame["renderers"].at(0)["main_color"], {frame}));
}

// Runs the frame's own on_click, bound to the frame, while custom_matchup_press_button goes
// through tl_button_execute. A failed ASSERT here leaves only this helper; the calling test goes
// on.
void press(const Value& frame) {
  ASSERT_TRUE(frame.is_struct_value());
  method_call(method(frame, frame["on_click"]), Args(&frame, 1));
  game_frames(2);
}

void hover(const Value& frame) {
  // Checked before the next frame: the tooltip's own step drops it when the cursor is elsewhere.
  method_call(method(frame, frame["on_hover_start"]), Args(&frame, 1));
}

// Anything that is not an array gives an empty list, so a key absent from the saved file shows up
// as a failed comparison.
std::vector<std::string> strings(const Value& list) {
  std::vector<std::string> out;
  for (size_t i = 0; list.is_array() && i < array_length(list); ++i) {
    out.push_back(string(list.at(static_cast<int64_t>(i))));
  }
  return out;
}

// The relic ids that the left panel offers, in its order.
std::vector<Value> offered_relics(size_t n) {
  std::vector<Value> out;
  // Walks RELIC_IDS and keeps the ids that have an icon. The list comes back shorter than n when
  // too few have one, so callers that index further check its size first.
  for (size_t i = 0; i < array_length(RELIC_IDS) && out.size() < n; ++i) {
    const Value id = RELIC_IDS.at(static_cast<int64_t>(i));
    if (!grid_icon(id).is_undefined()) out.push_back(id);
  }
  return out;
}

class CustomMatchupPickers : public t::CustomMatchupScreen {};

TEST_F(CustomMatchupPickers, TheChosenPanelCountsAndListsTwelveToARow) {
  enter();
  const Value panel = chosen_panel();
  ASSERT_FALSE(panel.is_undefined());
  // Empty: the counter and the one-icon spacer.
  EXPECT_EQ(counter_text(), "Relics: 0/" + string(CUSTOM_MATCHUP["estimated_relic_count"]));
  ASSERT_EQ(array_length(cells_of(panel)), 2u);
  EXPECT_TRUE(chosen_rows().empty());
  // The largest case below needs 25 relics: two full rows of twelve and one more.
  const std::vector<Value> ids = offered_relics(25);
  ASSERT_EQ(ids.size(), 25u);
  struct Case {
    size_t chosen;
    std::vector<size_t> rows;
  };
  // The counts lie on both sides of a full row: 12 still fits one row, 13 starts a second with a
  // single icon, and 24 makes two full rows with no empty third.
  for (const Case& c :
       std::vector<Case>{{1, {1}}, {12, {12}}, {13, {12, 1}}, {24, {12, 12}}, {25, {12, 12, 1}}}) {
    const Value relics = struct_create();
    const Value order = array_create(0);
    for (size_t i = 0; i < c.chosen; ++i) {
      struct_set(relics, string(ids[i]), 1);
      array_push(order, ids[i]);
    }
    // The records are written straight into the battle, past the editor's own functions, so the
    // change event has to be emitted by hand before the panel follows. Each case replaces both
    // records, so nothing carries over from the one before.
    CUSTOM_MATCHUP.set("relics", relics);
    CUSTOM_MATCHUP.set("relic_order", order);
    // A fixed estimate gives the counter a known right-hand side; the cases from 12 upwards go
    // beyond it.
    CUSTOM_MATCHUP.set("estimated_relic_count", 7);
    tl_event_emit("custom_matchup_relic_change");
    game_frames(2);
    const auto rows = chosen_rows();
    std::vector<size_t> sizes;
    for (const auto& r : rows) sizes.push_back(r.size());
    EXPECT_EQ(sizes, c.rows) << c.chosen;
    // The counter, the rows and no spacer; the last icon is the last chosen.
    EXPECT_EQ(array_length(cells_of(chosen_panel())), 1 + c.rows.size()) << c.chosen;
    // Stops the test before back() is called on an empty vector.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().back(), string(ids[c.chosen - 1]));
    // More than the estimate is allowed.
    EXPECT_EQ(counter_text(), "Relics: " + std::to_string(c.chosen) + "/7");
  }
  // Cell 1 of the panel is its first row, as cell 0 is the counter.
  const Value first = cells_of(cells_of(chosen_panel()).at(1)).at(0);
  EXPECT_EQ(first["size"].at(0), Value(90));
}

TEST_F(CustomMatchupPickers, AGridPressAddsAtTheEndAndAPanelPressTakesItOutAndSaves) {
  enter();
  const std::vector<Value> ids = offered_relics(3);
  ASSERT_EQ(ids.size(), 3u);
  for (const Value& id : ids) t::custom_matchup_press_button(grid_icon(id));
  // relic_order keeps the order of the presses and relics keeps which ones are held; a press has
  // to change both, so both are checked, in memory and in the file.
  EXPECT_EQ(strings(CUSTOM_MATCHUP["relic_order"]),
            (std::vector<std::string>{string(ids[0]), string(ids[1]), string(ids[2])}));
  EXPECT_EQ(struct_names_count(CUSTOM_MATCHUP["relics"]), 3);
  EXPECT_EQ(fill_of(grid_icon(ids[1])), kChosenFill);
  EXPECT_EQ(
      chosen_rows(),
      (std::vector<std::vector<std::string>>{{string(ids[0]), string(ids[1]), string(ids[2])}}));
  Value saved = json_parse(t::custom_matchup_file_text());
  EXPECT_EQ(strings(saved["relic_order"]), strings(CUSTOM_MATCHUP["relic_order"]));
  EXPECT_EQ(saved["relics"][string(ids[2])], Value(1));
  // The middle icon of the panel takes its relic out: the last one moves up.
  const Value middle = cells_of(cells_of(chosen_panel()).at(1)).at(1);
  EXPECT_EQ(fill_of(middle), kChosenFill);
  t::custom_matchup_press_button(middle);
  EXPECT_EQ(chosen_rows(),
            (std::vector<std::vector<std::string>>{{string(ids[0]), string(ids[2])}}));
  EXPECT_FALSE(struct_exists(CUSTOM_MATCHUP["relics"], string(ids[1])));
  // The same grid icon that was gold above goes dark again, although the press was made on the
  // panel's icon and not on this one.
  EXPECT_EQ(fill_of(grid_icon(ids[1])), 0x00004A);
  saved = json_parse(t::custom_matchup_file_text());
  EXPECT_EQ(strings(saved["relic_order"]),
            (std::vector<std::string>{string(ids[0]), string(ids[2])}));
  EXPECT_FALSE(struct_exists(saved["relics"], string(ids[1])));
  EXPECT_EQ(counter_text(), "Relics: 2/" + string(CUSTOM_MATCHUP["estimated_relic_count"]));
  // The reset empties the panel down to its spacer.
  t::custom_matchup_press_button(
      t::custom_matchup_named(tl_get_frame("custom_matchup_ui"), "Reset Button"));
  // The spacer has no icons, so chosen_rows is empty while the panel still counts two cells.
  EXPECT_TRUE(chosen_rows().empty());
  EXPECT_EQ(array_length(cells_of(chosen_panel())), 2u);
  EXPECT_EQ(fill_of(grid_icon(ids[0])), 0x00004A);
}

TEST_F(CustomMatchupPickers, HandEditedRecordsAreShownAsTheyStandAndOnePressCleansThem) {
  enter();
  const std::vector<Value> ids = offered_relics(2);
  ASSERT_EQ(ids.size(), 2u);
  // ids[0] held but not ordered; ids[1] ordered twice.
  CUSTOM_MATCHUP.set("relics", struct_create({{string(ids[0]), 1}, {string(ids[1]), 1}}));
  CUSTOM_MATCHUP.set("relic_order", array_of({ids[1], ids[1]}));
  tl_event_emit("custom_matchup_relic_change");
  game_frames(2);
  EXPECT_EQ(fill_of(grid_icon(ids[0])), kChosenFill);
  EXPECT_EQ(chosen_rows(),
            (std::vector<std::vector<std::string>>{{string(ids[1]), string(ids[1])}}));
  // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
  // estimate after the slash open.
  EXPECT_EQ(counter_text().rfind("Relics: 2/", 0), 0u);
  // ids[0] counts as held through relics alone, so the press takes it out instead of adding it to
  // the order.
  t::custom_matchup_press_button(grid_icon(ids[0]));
  EXPECT_FALSE(struct_exists(CUSTOM_MATCHUP["relics"], string(ids[0])));
  // One press on either of the two icons of ids[1] removes both of its entries, which is why the
  // order's length drops from 2 to 0.
  t::custom_matchup_press_button(cells_of(cells_of(chosen_panel()).at(1)).at(0));
  EXPECT_EQ(array_length(CUSTOM_MATCHUP["relic_order"]), 0u);
  EXPECT_EQ(struct_names_count(CUSTOM_MATCHUP["relics"]), 0);
  EXPECT_TRUE(chosen_rows().empty());
}

TEST_F(CustomMatchupPickers, IconsFollowTheDarkModeAtTheNextDrawAndHoverShowsTheRelic) {
  enter();
  const Value icon = grid_icon(offered_relics(1).at(0));
  ASSERT_FALSE(icon.is_undefined());
  EXPECT_EQ(fill_of(icon), 0x00004A);
  // No frame runs between the switch and the next check, so the new colour shows that the fill
  // reads the mode when it is called.
  DARK_UI_MODE = true;
  EXPECT_EQ(fill_of(icon), 0x040404);
  // The border keeps the colour it was built with.
  EXPECT_EQ(icon["renderers"].at(0)["border_color"], Value(0x00004A));
  DARK_UI_MODE = false;
  EXPECT_EQ(icon["size"].at(0), Value(CUSTOM_MATCHUP_ICON_SIZE));
  // A newly built frame still holds its size as the single number 90, while a frame in the live
  // editor holds an array, read with at(0).
  EXPECT_EQ(custom_matchup_ui_relic_frame(RELIC_IDS.at(0), undefined)["size"], Value(90));
  // While the cursor carries a drag the hover shows nothing; without one the relic's card.
  TrellaneCursor* cursor = tl_cursor();
  ASSERT_NE(cursor, nullptr);
  // A struct here is what makes the cursor count as carrying a drag; it is set back to undefined
  // below so that the second hover can open the tooltip.
  cursor->drag_and_drop_variables = struct_create({{"card", 1}});
  hover(icon);
  EXPECT_FALSE(tl_exists("mouseover_tooltip"));
  cursor->drag_and_drop_variables = Value();
  hover(icon);
  ASSERT_TRUE(tl_exists("mouseover_tooltip"));
  EXPECT_FALSE(t::custom_matchup_named(tl_get_frame("mouseover_tooltip"), "Item Tooltip Frame")
                   .is_undefined());
}

// Needs no screen: it works on the battle struct alone. dude_type_trinkets and trinket_dude_types
// hold the same pairs in opposite directions, and each assignment must leave them in step.
TEST(CustomMatchupTrinketRule, PairsStayMirroredThroughEveryMove) {
  struct Step {
    const char* trinket;
    const char* type;
  };
  struct Case {
    std::vector<Step> steps;
    std::vector<std::pair<std::string, std::string>> pairs;  // dude type -> trinket
  };
  // Steps run in order, and the pairs are what remains. In the fifth case a has t1 and b has t2;
  // giving t1 to b takes it from a and frees t2, so b with t1 is the only pair left.
  const std::vector<Case> cases = {
      {{{"t1", "a"}}, {{"a", "t1"}}},
      {{{"t1", "a"}, {"t1", "a"}}, {}},                          // the same again takes it off
      {{{"t1", "a"}, {"t2", "b"}, {"t2", "a"}}, {{"a", "t2"}}},  // moved, no swap
      {{{"t1", "a"}, {"t2", "a"}}, {{"a", "t2"}}},               // the old one is free
      {{{"t1", "a"}, {"t2", "b"}, {"t1", "b"}}, {{"b", "t1"}}},  // b's old one freed too
      {{{"t1", "a"}, {"t2", "b"}, {"t3", "c"}}, {{"a", "t1"}, {"b", "t2"}, {"c", "t3"}}},
  };
  for (size_t n = 0; n < cases.size(); ++n) {
    // Each case starts from a new battle, so the number printed with a failure names the one case
    // at fault.
    CUSTOM_MATCHUP = Value(struct_new<CustomMatchup>());
    for (const Step& s : cases[n].steps)
      custom_matchup_assign_trinket_to_dude_type(s.trinket, s.type);
    const Value by_type = CUSTOM_MATCHUP["dude_type_trinkets"];
    const Value by_trinket = CUSTOM_MATCHUP["trinket_dude_types"];
    // The equal counts rule out a stale entry on either side, which the lookups of the expected
    // pairs below would not notice.
    EXPECT_EQ(struct_names_count(by_type), static_cast<double>(cases[n].pairs.size())) << n;
    EXPECT_EQ(struct_names_count(by_trinket), static_cast<double>(cases[n].pairs.size())) << n;
    for (const auto& [type, trinket] : cases[n].pairs) {
      EXPECT_EQ(custom_matchup_get_dude_trinket(type), Value(trinket)) << n;
      EXPECT_EQ(custom_matchup_get_trinket_dude_type(trinket), Value(type)) << n;
    }
  }
  // With no battle at all the lookups give undefined, and a trinket button can still be built and
  // shows its icon faint, as for an empty slot.
  CUSTOM_MATCHUP = Value();
  EXPECT_TRUE(custom_matchup_get_dude_trinket("a").is_undefined());
  EXPECT_TRUE(custom_matchup_get_trinket_dude_type("t1").is_undefined());
  const Value button = custom_matchup_trinket_button("a");
  EXPECT_EQ(call(button["renderers"].at(1)["alpha"], {button}), Value(0.25));
  // CUSTOM_MATCHUP is a global, so a battle is put back for whatever runs next.
  CUSTOM_MATCHUP = Value(struct_new<CustomMatchup>());
}

TEST_F(CustomMatchupPickers, TheTrinketSelectorHoldsEightOptionsToARowAndNoEmptyRow) {
  ASSERT_GT(array_length(TRINKET_IDS), 0u);
  const Value real_ids = TRINKET_IDS;
  // Zero must give no row at all, 8 and 16 fill their rows exactly, and 17 leaves one option over.
  for (size_t n : {0, 1, 8, 16, 17}) {
    TRINKET_IDS = array_create(0);
    for (size_t i = 0; i < n; ++i) {
      // The modulo repeats the real ids, so a list can be longer than the number of trinkets there
      // are; the check that TRINKET_IDS is not empty keeps the divisor above zero.
      array_push(
          TRINKET_IDS,
          real_ids.at(static_cast<int64_t>(i % static_cast<size_t>(array_length(real_ids)))));
    }
    // The selector is built here but not opened, so its rows are read from the frame's own cells.
    const Value selector = custom_matchup_trinket_selector_frame("a");
    std::vector<size_t> sizes;
    for (size_t r = 0; r < array_length(selector["cells"]); ++r) {
      const Value row = selector["cells"].at(static_cast<int64_t>(r));
      EXPECT_EQ(row["cells_type"], Value("row"));
      sizes.push_back(array_length(row["cells"]));
    }
    std::vector<size_t> want;
    // Takes up to eight off at a time: 17 gives 8, 8 and 1, and 0 gives an empty list.
    for (size_t left = n; left > 0; left -= std::min<size_t>(left, 8)) {
      want.push_back(std::min<size_t>(left, 8));
    }
    EXPECT_EQ(sizes, want) << n;
  }
  // The loop put new arrays into the global and left the real one unchanged, so assigning it back
  // restores the list for later tests.
  TRINKET_IDS = real_ids;
}

TEST_F(CustomMatchupPickers, TheTrinketSlotOpensTheSelectorWhoseOptionsPairAndSave) {
  // The test uses the trinkets at indices 1 and 2, so three are needed.
  ASSERT_GE(array_length(TRINKET_IDS), 3u);
  const std::string a = string(DUDE_TYPE_IDS.at(0)), b = string(DUDE_TYPE_IDS.at(1));
  const Value t1 = TRINKET_IDS.at(1), t2 = TRINKET_IDS.at(2);
  custom_matchup_set_dude_count(a, 2);
  custom_matchup_set_dude_count(b, 1);
  // b wears t1 before the editor opens, so the selector opened for a has one option that is taken
  // and one, t2, that is free.
  custom_matchup_assign_trinket_to_dude_type(t1, b);
  custom_matchup_save();
  enter();
  for (const Value& id : offered_relics(3))
    t::custom_matchup_press_button(grid_icon(id));  // for the picture
  // The trinket slot of the type's row: the row's fifth cell, after the food button.
  const auto slot_of = [](const std::string& type) {
    // Searched anew on each call, so a check after a change sees the row as it then is. Undefined
    // means that the type has no row.
    const Value rows =
        cells_of(t::custom_matchup_named(tl_get_frame("custom_matchup_ui"), "Current Zarav Frame"));
    for (size_t i = 1; i < array_length(rows); ++i) {
      const Value row = rows.at(static_cast<int64_t>(i));
      if (row["properties"]["dude_type_id"] == Value(type)) return cells_of(row).at(4);
    }
    return Value();
  };
  const Value slot = slot_of(a);
  ASSERT_FALSE(slot.is_undefined());
  // The slot's colours are plain values, so they are compared directly and not through fill_of.
  EXPECT_EQ(slot["renderers"].at(0)["main_color"], Value(0x070079));
  EXPECT_EQ(slot["renderers"].at(0)["border_color"], Value(0x070079));
  EXPECT_EQ(call(slot["renderers"].at(1)["alpha"], {slot}), Value(0.25));
  EXPECT_EQ(call(slot["renderers"].at(1)["sprite"], {slot}), asset_get_index("sp_ui_trinket_slot"));
  hover(slot);  // no trinket: no tooltip
  EXPECT_FALSE(tl_exists("mouseover_tooltip"));
  const Value b_slot = slot_of(b);
  EXPECT_EQ(call(b_slot["renderers"].at(1)["sprite"], {b_slot}), trinket_get_icon(t1));
  EXPECT_EQ(call(b_slot["renderers"].at(1)["alpha"], {b_slot}), Value(1));

  press(slot);
  game_frames(20);
  const Value selector = t::custom_matchup_named(top_popup(), "Trinket Selector");
  ASSERT_FALSE(selector.is_undefined());
  // Searches the selector of this first popup only. Once a press has closed it, the selector
  // opened next needs a search of its own, as done below.
  const auto option = [&](const Value& trinket) {
    return t::custom_matchup_find_if(selector, [&](const Value& c) {
      const Value v = vars_of(c);
      return v.is_struct_value() && v["trinket_id"] == trinket;
    });
  };
  ASSERT_FALSE(option(t2).is_undefined());
  EXPECT_EQ(option(t2)["size"].at(0), Value(180));
  // t1 is worn by b, so it has the taken fill in a's selector; t2 is worn by nobody and has the
  // plain one, which changes with the dark mode.
  EXPECT_EQ(fill_of(option(t1)), kTakenFill);
  EXPECT_EQ(fill_of(option(t2)), 0x2C00C5);
  DARK_UI_MODE = true;
  EXPECT_EQ(fill_of(option(t2)), 0x414141);
  DARK_UI_MODE = false;
  hover(option(t2));
  EXPECT_TRUE(tl_exists("mouseover_tooltip"));
  EXPECT_TRUE(t::started_screen_save("skirmada_custom_matchup", "editor_trinket_selector.png"));

  // Taking b's trinket for a: a wears it, b is left with none.
  t::custom_matchup_press_button(option(t1));
  // The press closes the popup and also the tooltip that the hover over t2 had opened.
  EXPECT_FALSE(popup_tooltip_exists());
  EXPECT_FALSE(tl_exists("mouseover_tooltip"));
  EXPECT_EQ(custom_matchup_get_dude_trinket(a), t1);
  EXPECT_TRUE(custom_matchup_get_dude_trinket(b).is_undefined());
  Value saved = json_parse(t::custom_matchup_file_text());
  EXPECT_EQ(saved["dude_type_trinkets"][a], t1);
  EXPECT_EQ(saved["trinket_dude_types"][string(t1)], Value(a));
  // A count of one shows that b's old entry is gone from the file as well, not just that a's was
  // added.
  EXPECT_EQ(struct_names_count(saved["dude_type_trinkets"]), 1);
  EXPECT_EQ(call(slot_of(a)["renderers"].at(1)["alpha"], {slot_of(a)}), Value(1));
  hover(slot_of(a));
  EXPECT_TRUE(tl_exists("mouseover_tooltip"));

  // In a's selector its own trinket is gold; pressing it again takes it off.
  press(slot_of(a));
  game_frames(20);
  const Value again = t::custom_matchup_named(top_popup(), "Trinket Selector");
  ASSERT_FALSE(again.is_undefined());
  const Value own = t::custom_matchup_find_if(again, [&](const Value& c) {
    const Value v = vars_of(c);
    return v.is_struct_value() && v["trinket_id"] == t1;
  });
  // t1 is worn, but by the type that this selector belongs to, so it gets the chosen fill and not
  // the taken one.
  EXPECT_EQ(fill_of(own), kChosenFill);
  t::custom_matchup_press_button(own);
  EXPECT_FALSE(popup_tooltip_exists());
  saved = json_parse(t::custom_matchup_file_text());
  // Assigning a pair that already stands removes it, and the file must lose it in both directions.
  EXPECT_EQ(struct_names_count(saved["dude_type_trinkets"]), 0);
  EXPECT_EQ(struct_names_count(saved["trinket_dude_types"]), 0);
}

}  // namespace

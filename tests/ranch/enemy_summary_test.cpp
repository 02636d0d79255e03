// The enemy summary popup after the real start-up: its frame tree for enemy types with and
// without traits in both interface modes, and the popup it opens over the ranch screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/battle/animal_type.h"
#include "src/battle/trait_frames.h"
#include "src/ranch/matchup_frame.h"
#include "src/ranch/ranch_enemy_summary.h"
#include "src/screens/scoreboard_outcome.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using EnemySummary = RanchScreen;

// A frame's cell: the cells array holds the frames themselves.
Trellane& cell_of(const Value& cell) { return *struct_cast<Trellane>(cell); }

// Counts as zero both a type whose traits entry is no array and one whose array is empty. The
// result is a double so that it compares directly with array lengths.
double trait_count(const std::string& id) {
  const Value traits = animal_type_get(Value(id))["traits"];
  return traits.is_array() ? array_length(traits) : 0;
}

// The registered enemy type with the most traits, and one without any.
std::pair<std::string, std::string> most_and_no_traits() {
  // One pass over the registry finds both. The strict comparison keeps the first id on a tie, and
  // an id stays empty when nothing fits it, which the first test rules out for the traitless one
  // before using it.
  std::string most, none;
  for (const std::string& id : struct_get_names_list(ANIMAL_TYPES)) {
    if (most.empty() || trait_count(id) > trait_count(most)) most = id;
    if (none.empty() && trait_count(id) == 0) none = id;
  }
  return {most, none};
}

TEST_F(EnemySummary, TheTreeHoldsTheNameThePictureAndEveryTraitInTheModesColours) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
  const auto [most, none] = most_and_no_traits();
  // At least two traits are needed for the order of the cards, and in the popup test for the gap
  // between them, to be checked at all.
  ASSERT_GE(trait_count(most), 2) << most;
  ASSERT_FALSE(none.empty());
  struct Case {
    bool dark;
    double window, body, list;
  } cases[] = {{false, 2883781, 74, 458873}, {true, 4276545, 263172, 1513239}};
  // Two modes times two types give four trees, each built from scratch under its own flag.
  for (const Case& c : cases) {
    for (const std::string& id : {most, none}) {
      DARK_UI_MODE = c.dark;
      const Value tree = ranch_enemy_summary_frame(Value(id));
      // The frames built for comparison further down, expected and want, are therefore made under
      // the opposite mode, so only the scale of the one and the name of the other are compared.
      DARK_UI_MODE = !c.dark;  // read when built
      // Comparing vectors pins the order of the keys as well as their names.
      EXPECT_EQ(struct_get_names_list(tree),
                (std::vector<std::string>{"padding", "size", "renderers", "cells_gap", "cells_type",
                                          "cells"}));
      EXPECT_EQ(tree["size"].at(0), Value(1600));
      EXPECT_EQ(tree["size"].at(1), Value(-1));
      EXPECT_EQ(tree["padding"], Value(30));
      EXPECT_EQ(tree["cells_gap"], Value(20));
      EXPECT_EQ(tree["cells_type"], Value("column"));
      const Value panel = tree["renderers"].at(0);
      EXPECT_EQ(panel["main_color"], Value(c.window));
      EXPECT_EQ(panel["border_color"], Value(c.body));
      EXPECT_EQ(panel["highlightable_border"], Value(false));
      ASSERT_EQ(array_length(tree["cells"]), 3);
      // The header: the singular name, gold filigree, cream text, at the zoomed scale.
      const Value header = tree["cells"].at(0);
      // Built only to learn the scale the shared header builder arrives at; the text and the
      // colours are checked against values given here.
      const Value expected =
          header_with_filigree_backing(Value(animal_type_get_name(Value(id))), 1, 2203876, 13887992,
                                       c.body, c.window, ZOOMED_TOOLTIP_SCALE);
      // The header's second cell carries its backing as renderer 0 and the text over it as
      // renderer 1.
      const Value text = header["cells"].at(1)["renderers"].at(1);
      EXPECT_EQ(text["text"], Value(animal_type_get_name(Value(id), 1)));
      EXPECT_EQ(text["color"], Value(13887992));
      EXPECT_EQ(text["shadow_color"], Value(c.body));
      EXPECT_EQ(text["scale"], expected["cells"].at(1)["renderers"].at(1)["scale"]);
      EXPECT_EQ(header["cells"].at(1)["renderers"].at(0)["color"], Value(c.window));
      // The filigree hangs on the header as an attachment, so it is found under the attachment's
      // template and not among the cells.
      EXPECT_EQ(header["attachments"].at(0)["template"]["renderers"].at(0)["filigree_color"],
                Value(2203876));
      // The picture on its plate.
      const Value picture = tree["cells"].at(1);
      EXPECT_EQ(picture["name"], Value("Icon Container"));
      EXPECT_EQ(picture["size"].at(0), Value(1));
      EXPECT_EQ(picture["size"].at(1), Value(350));
      EXPECT_EQ(picture["padding"], Value(30));
      EXPECT_EQ(picture["renderers"].at(0)["color"], Value(c.body));
      EXPECT_EQ(picture["renderers"].at(1)["sprite"], animal_type_get_icon(Value(id)));
      // The traits in the type's order, full width at the zoomed scale; an empty strip else.
      const Value list = tree["cells"].at(2);
      EXPECT_EQ(list["renderers"].at(0)["color"], Value(c.list));
      EXPECT_EQ(list["padding"], Value(20));
      EXPECT_EQ(list["cells_gap"], Value(20));
      EXPECT_EQ(list["cells_type"], Value("column"));
      const Value traits = animal_type_get(Value(id))["traits"];
      // For the traitless type both sides are 0 and the loop below never runs, so traits is not
      // indexed even when it is no array.
      ASSERT_EQ(array_length(list["cells"]), trait_count(id));
      for (double i = 0; i < trait_count(id); ++i) {
        const Value want = trait_frame(traits.at(static_cast<int64_t>(i)), 1, ZOOMED_TOOLTIP_SCALE);
        const Value got = list["cells"].at(static_cast<int64_t>(i));
        EXPECT_EQ(got["name"], want["name"]) << id << " " << i;
        EXPECT_EQ(got["size"].at(0), Value(1));
      }
    }
  }
  // The dark case comes last and already leaves the flag false; setting it here keeps that so for
  // later tests if the cases are reordered.
  DARK_UI_MODE = false;
}

TEST_F(EnemySummary, ItOpensOverTheRanchAsAPopupWithItsTraitCardsTwentyPixelsApart) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
  const auto [most, none] = most_and_no_traits();
  ranch_enemy_summary_spawn(Value(most));
  // The boxes read below belong to live frames, so the game runs for a while between the spawn and
  // the first measurement.
  game_frames(30);
  ASSERT_TRUE(popup_tooltip_exists());
  ASSERT_TRUE(started_screen_save("skirmada_enemy_summary", most + ".png"));
  // The popup's content, then its column: header, picture, the trait list.
  Trellane& popup = *tl_frame(POPUP_TOOLTIP_STACK.at(0));
  Trellane& content = cell_of(popup.cells.at(0));
  EXPECT_NEAR(num(box(content.edge).width), 1600, 1);
  Trellane& list = cell_of(content.cells.at(2));
  ASSERT_EQ(array_length(list.cells), trait_count(most));
  // Starts at 1 because each card is measured against the one before it: three traits give the
  // pairs 0-1 and 1-2. Vertical positions grow downwards, so the gap is the lower card's top minus
  // the upper card's bottom.
  for (double i = 1; i < trait_count(most); ++i) {
    const TrellaneBox& above = box(cell_of(list.cells.at(static_cast<int64_t>(i - 1))).edge);
    const TrellaneBox& below = box(cell_of(list.cells.at(static_cast<int64_t>(i))).edge);
    EXPECT_NEAR(num(below.top) - num(above.bottom), 20, 1);
  }
  Trellane& picture = cell_of(content.cells.at(1));
  EXPECT_NEAR(num(box(picture.edge).height), 350, 1);
  // A click closes it; one without traits still has its (empty) trait list.
  popup_tooltips_clear_all();
  // The stack was emptied just before, so entry 0 is now this type's popup and not the previous
  // one.
  ranch_enemy_summary_spawn(Value(none));
  game_frames(30);
  Trellane& bare = cell_of(tl_frame(POPUP_TOOLTIP_STACK.at(0))->cells.at(0));
  Trellane& strip = cell_of(bare.cells.at(2));
  EXPECT_EQ(array_length(strip.cells), 0);
  // The empty list is still drawn: a strip of its padding alone, 20 below the picture.
  const TrellaneBox& strip_box = box(strip.edge);
  // The list's padding of 20 above and 20 below makes 40 with no card between them.
  EXPECT_NEAR(num(strip_box.height), 40, 1);
  EXPECT_NEAR(num(strip_box.top) - num(box(cell_of(bare.cells.at(1)).edge).bottom), 20, 1);
  // The 30 left under the strip is the column's own padding, so the list is the last thing in the
  // popup.
  EXPECT_NEAR(num(box(bare.edge).bottom) - num(strip_box.bottom), 30, 1);
  popup_tooltips_clear_all();
}

TEST_F(EnemySummary, ATapOnAnEnemyOfTheMatchupListOrTheScoreboardOpensThisSummary) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
  const auto [most, none] = most_and_no_traits();
  const Value mode = TRELLANEFRAMES->input_mode;
  TRELLANEFRAMES->input_mode = 2;  // a touch screen: the rows answer taps
  // Whether a row is interactive is settled while it is built, so the touch mode needs to hold
  // only for these two calls and is put back before the rows are used.
  const Value rows[] = {matchup_enemy_frame(Value(most), 3), endscreen_unit_frame(Value(most), 3)};
  TRELLANEFRAMES->input_mode = mode;
  for (const Value& row : rows) {
    EXPECT_EQ(row["interactive"], Value(true));
    // Without this the second row could pass on the popup that the first one opened.
    popup_tooltips_clear_all();
    const Value id = tl_parse(row);
    const Value frame = tl_get_frame(id);
    // The handler is called directly, with the live frame as its one argument, so no pointer
    // position or hit test is involved.
    method_call(tl_frame(id)->get("on_click"), Args(&frame, 1));
    game_frames(5);
    ASSERT_TRUE(popup_tooltip_exists());
    Trellane& content = cell_of(tl_frame(POPUP_TOOLTIP_STACK.at(0))->cells.at(0));
    EXPECT_NEAR(num(box(content.edge).width), 1600, 1);
    // The number of trait cards ties the popup to the tapped type; the width alone would fit any
    // type's summary.
    EXPECT_EQ(array_length(cell_of(content.cells.at(2)).cells), trait_count(most));
    tl_destroy(id);
  }
  popup_tooltips_clear_all();
}

}  // namespace

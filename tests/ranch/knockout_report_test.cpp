// The Revive Report from the real start-up, in the ranch: the button while dudes are
// unconscious, the popup opened and closed by it, by DISMISS and by the back input, and its
// table of the roster by dude type and rounds to wake, one pill per dude, rebuilt on a change of
// the roster; a picture is saved as a PNG file for a look.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/ranch/knockout_report.h"
#include "src/settings/skd_settings.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "tests/graphics/exact_screen.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class ReviveReport : public RanchScreen {
 protected:
  // A roster of three awake Regular Dudes and three wizards, two of them out for 3 rounds and
  // one for 1, entered into the ranch at round 4.
  void enter_with_knocked_wizards() {
    new_run_start("classic", 1);
    WEEK = 4;
    RANCH_POPUP_SHOWING = false;
    zuvov_clear();
    for (int i = 0; i < 3; ++i) dude_generate("basic");
    for (double rounds : {3, 1, 3}) {
      const Value w = dude_generate("wizard");
      struct_set(w, "knockout_rounds", rounds);
    }
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
    act_transition_dismiss();
    game_frames(60);
  }
  // Per row of the table: its name and, per column cell, the pills' count and the cell's width.
  struct Row {
    std::string name;
    std::vector<double> pills, widths;
  };
  static std::vector<Row> table() {
    std::vector<Row> out;
    for (const Value& r : array_items(tl_get_cells("knockout_interior"))) {
      Row row{string(tl_get_frame(r["id"])["name"]), {}, {}};
      const Value cells = tl_get_cells(r["id"]);
      for (size_t i = 1; i < array_length(cells); ++i) {
        const Value f = tl_get_frame(cells.at(static_cast<int64_t>(i))["id"]);
        const Value renderers = f["renderers"];
        const Value last = array_length(renderers) > 0
                               ? renderers.at(static_cast<int64_t>(array_length(renderers)) - 1)
                               : Value();
        row.pills.push_back(last.is_struct_value() && struct_exists(last, "num_zuvov")
                                ? real(last["num_zuvov"])
                                : -1);
        const TrellaneBox& b = edge(string(f["id"]));
        row.widths.push_back(real(b.right) - real(b.left));
      }
      out.push_back(row);
    }
    return out;
  }
};

TEST_F(ReviveReport, AColumnIsAsWideAsItsFullestCellNeedsAndNeverBelow350) {
  struct Case {
    double n, width;
  };
  for (const Case& c : {Case{0, 350}, Case{1, 350}, Case{15, 350}, Case{16, 368}, Case{20, 456}}) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(knockout_report_get_subsection_width(2, array_of({0, 0, c.n, 0})), Value(c.width));
  }
  const Value maxima = array_of({20, 1, 16, 0});
  const Value header = knockout_report_headers_row(maxima);
  ASSERT_EQ(array_length(header["cells"]), 5u);
  EXPECT_EQ(header["cells"].at(0)["size"].at(0), Value(90));
  EXPECT_TRUE(header["cells"].at(1)["renderers"].at(0).is_undefined());
  const char* texts[] = {"1 Round", "2 Rounds", "3 Rounds"};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(header["cells"].at(i + 2)["renderers"].at(0)["text"], Value(texts[i]));
  EXPECT_EQ(header["cells"].at(1)["size"].at(0), Value(456));
  EXPECT_EQ(header["cells"].at(3)["size"].at(0), Value(368));
  const Value row = knockout_report_dude_row("basic", array_of({2, 0, 16, 1}), maxima);
  EXPECT_EQ(row["name"], Value("Dude Type Section basic"));
  EXPECT_EQ(row["cells"].at(3)["name"], Value("Zarav Recovering in 2 Rounds"));
  EXPECT_EQ(row["cells"].at(3)["size"].at(0), Value(368));
  EXPECT_EQ(row["cells"].at(3)["size"].at(1), Value(100));
}

TEST_F(ReviveReport, TheButtonOpensTheTableByTypeAndRoundsAndItFollowsTheRoster) {
  ASSERT_NO_FATAL_FAILURE(enter_with_knocked_wizards());
  ASSERT_EQ(NUM_UNCONSCIOUS_ZUVOV, Value(3));
  ASSERT_TRUE(tl_exists("button_knockout_report"));
  EXPECT_FALSE(tl_exists("knockout_report"));  // nothing opens by itself
  click("button_knockout_report");
  ASSERT_TRUE(tl_exists("knockout_report"));
  game_frames(40);

  std::vector<Row> rows = table();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "Headers Row");
  const std::vector<std::string> order = {string(ROSTER_ORDER.at(0)), string(ROSTER_ORDER.at(1))};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(order[i]);
    EXPECT_EQ(rows[i + 1].name, "Dude Type Section " + order[i]);
    const std::vector<double> want =
        order[i] == "basic" ? std::vector<double>{3, 0, 0, 0} : std::vector<double>{0, 1, 0, 2};
    EXPECT_EQ(rows[i + 1].pills, want);
    for (double w : rows[i + 1].widths) EXPECT_NEAR(w, 350, 1);
  }
  ASSERT_TRUE(started_screen_save("skirmada_revive_report", "revive_report.png"));

  // Reordered and a recruit more: the next change of the roster rebuilds the rows in the new
  // order, the popup staying open.
  ROSTER_ORDER = array_of({ROSTER_ORDER.at(1), ROSTER_ORDER.at(0)});
  for (int i = 0; i < 13; ++i) dude_generate("basic");
  tl_event_emit("dude_tally_change");
  game_frames(2);
  rows = table();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].name, "Dude Type Section " + order[1]);
  const Row& basic = order[1] == "basic" ? rows[1] : rows[2];
  EXPECT_EQ(basic.pills[0], 16);
  // 16 Regular Dudes widen the first column in every row and under the header.
  for (size_t r = 0; r < 3; ++r) EXPECT_NEAR(rows[r].widths[0], 368, 1);

  // The button again closes it, a third press opens a fresh one; DISMISS and back close it.
  click("button_knockout_report");
  EXPECT_FALSE(tl_exists("knockout_report"));
  click("button_knockout_report");
  ASSERT_TRUE(tl_exists("knockout_report"));
  EXPECT_EQ(table()[1].pills[0], 0);  // the wizards first: none of them awake
  const Value bar = tl_get_cells("knockout_report").at(3)["id"];
  game_frames(40);  // past the button's cooldown
  click(string(tl_get_cells(bar).at(0)["id"]));
  EXPECT_FALSE(tl_exists("knockout_report"));
  click("button_knockout_report");
  ASSERT_TRUE(tl_exists("knockout_report"));
  press_back();
  EXPECT_FALSE(tl_exists("knockout_report"));
  EXPECT_EQ(room(), room_ranch());

  // An emptied roster leaves the header row alone.
  click("button_knockout_report");
  zuvov_clear();
  tl_event_emit("dude_tally_change");
  rows = table();
  ASSERT_EQ(rows.size(), 1u);
  for (double w : rows[0].widths) EXPECT_NEAR(w, 350, 1);
}

TEST_F(ReviveReport, NoButtonWithoutUnconsciousDudesAndThePopupsSpawnBouncesByTheSetting) {
  NUM_UNCONSCIOUS_ZUVOV = 0;
  EXPECT_TRUE(button_knockout_report().is_undefined());
  NUM_UNCONSCIOUS_ZUVOV = 2;
  const Value button = button_knockout_report();
  ASSERT_TRUE(button.is_struct_value());
  EXPECT_EQ(button["renderers"].at(1)["color"], Value(0x070079));
  ASSERT_NO_FATAL_FAILURE(enter_with_knocked_wizards());
  for (bool animated : {false, true}) {
    SCOPED_TRACE(animated);
    POPUP_ANIMATIONS_ENABLED = animated;
    knockout_report_spawn();
    knockout_report_spawn();  // the second call finds it open
    ASSERT_TRUE(tl_exists("knockout_report"));
    game_frame();
    const Value visual_scale = tl_get_frame("knockout_report")["visual"]["scale"];
    const double scale = real(visual_scale.is_array() ? visual_scale.at(0) : visual_scale);
    if (animated) {
      EXPECT_LT(scale, 1);
    } else {
      EXPECT_EQ(scale, 1);
    }
    tl_destroy("knockout_report");
    game_frame();
  }
  POPUP_ANIMATIONS_ENABLED = true;
}

}  // namespace

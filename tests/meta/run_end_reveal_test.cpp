// The run-end collectibles rows, cells and reveal over a small fixture registry in bare rooms:
// which row shows a collectible (group rows, the trinket fill and its ties, a queue that runs
// dry), the row and cell definitions, the block's layout and reveal queues, the ids without a
// row, and the reveal's timing, bars, flashes and record consumption stepped on the UI clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/run_end_reveal.h"
#include "src/meta/collectibles/run_end_rows.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/zuvov/dude_type.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class RunEndReveal : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    for (const char* name : {"rm_mainmenu", "rm_battle", "rm_ranch"}) room_register(name, 64, 64);
    room_goto(room_get_index("rm_mainmenu"));
    engine::detail::room_change_pending();
    tracelet_init();
    trellaneframes_unit_start();
    init_tiers();
    tier_set(1);
    WEEK = 1;
    DARK_UI_MODE = false;
    DUDE_TYPES = struct_create();
    DUDE_TYPE_IDS = array_create(0);
    TRINKETS = struct_create();
    TRINKET_IDS = array_create(0);
    RELICS = struct_create();
    RELIC_IDS = array_create(0);
    for (const char* id : {"knight", "mage", "rogue", "monk", "bard", "druid", "cleric"}) {
      struct_set(DUDE_TYPES, id, def({{"id", id}, {"tags", arr({"fighters"})}}));
      array_push(DUDE_TYPE_IDS, Value(id));
    }
    for (int i = 1; i <= 20; ++i) relic("r_a" + std::to_string(i), "g_a");
    relic("r_b1", "g_b");
    relic("r_lone", "");
  }
  void TearDown() override {
    DARK_UI_MODE = false;
    trellaneframes_unit_start();
    engine_reset();
  }
  static void relic(const std::string& id, const std::string& group) {
    struct_set(RELICS, id,
               def({{"id", id}, {"groups", group.empty() ? arr({}) : arr({Value(group)})}}));
    array_push(RELIC_IDS, Value(id));
  }
  static void trinkets(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      struct_set(TRINKETS, id, def({{"id", id}}));
      array_push(TRINKET_IDS, Value(id));
    }
  }
  static Value ids(const std::vector<std::string>& list) {
    const Value a = array_create(0);
    for (const std::string& s : list) array_push(a, Value(s));
    return a;
  }
  static void change(double tier, const std::string& id, const char* state) {
    const Value record = COLLECTIBLE_CHANGES_BY_TIER.at(tier);
    Value entry = struct_get(record, id);
    if (!entry.is_struct_value()) {
      entry = struct_create();
      struct_set(record, id, entry);
    }
    struct_set(entry, state, true);
  }
  static void discovered_earlier(const std::string& id) {
    struct_set(COLLECTIBLES_BY_TIER.at(1), id, collectable_info_new(id));
  }
  static double current(const char* bar) {
    return real(tl_get_frame(bar)["properties"]["current"]);
  }
  static Value properties() {
    return tl_get_frame("run_end_changed_collectibles_frame")["properties"];
  }
  // The block and three bars standing in for the screen's.
  static void parse_block() {
    const Value cells = array_create(0);
    for (const char* bar : {"discovered_bar", "silver_bar", "gold_bar"}) {
      array_push(cells,
                 def({{"id", bar}, {"size", pair(10, 10)}, {"properties", def({{"current", 0}})}}));
    }
    array_push(cells, run_end_changed_collectibles_frame());
    tl_parse(def({{"id", "screen"}, {"size", pair(-1, -1)}, {"cells", cells}}));
  }
  // Steps of 1/64 s of UI clock (exact in binary) until the bar moves; the UI seconds taken.
  static double seconds_until_bar_moves(const char* bar, int limit = 400) {
    const double before = current(bar);
    TRELLANEFRAMES->seconds_delta = 1.0 / 64;
    for (int i = 1; i <= limit; ++i) {
      tl_event_emit("step");
      if (current(bar) != before) return i / 64.0;
    }
    return -1;
  }
};

std::string json(const Value& v) { return json_stringify(v); }

TEST_F(RunEndReveal, RowsComeFromTheGroupsAndTheTrinketFill) {
  trinkets({"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10"});
  init_collectibles();
  const Value none = array_create(0);
  // Rows of 8, 8 and 4: the third row, whatever the changed ids.
  EXPECT_EQ(json(collectible_get_loss_ui_row("r_a18", none)),
            "[\"r_a17\",\"r_a18\",\"r_a19\",\"r_a20\"]");
  EXPECT_TRUE(collectible_get_loss_ui_row("r_a2").same(collectible_get_loss_ui_row("r_a7")))
      << "two relics of one row share the stored row";
  EXPECT_EQ(json(collectible_get_loss_ui_row("mage")), "[\"mage\"]");
  for (const char* none_id : {"r_lone", "nobody", "g_a"}) {
    EXPECT_TRUE(collectible_get_loss_ui_row(none_id).is_undefined()) << none_id;
  }
  // Ten trinkets at one priority: the first added, then from the last one back, as each
  // removal moves the queue's last entry into the freed place.
  EXPECT_EQ(json(collectible_get_loss_ui_row("t9", none)),
            "[\"t1\",\"t10\",\"t9\",\"t8\",\"t7\",\"t6\",\"t5\",\"t4\"]");
  // Three changed ones lead in registry order, the fill follows.
  EXPECT_EQ(json(collectible_get_loss_ui_row("t9", ids({"t9", "knight", "t2", "t5"}))),
            "[\"t2\",\"t5\",\"t9\",\"t1\",\"t10\",\"t8\",\"t7\",\"t6\"]");
  // Ten changed: exactly those.
  EXPECT_EQ(array_length(collectible_get_loss_ui_row(
                "t1", ids({"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10"}))),
            10);
}

TEST_F(RunEndReveal, ADudeTypeStandsAloneAndItsClassRelicsInRowsOfTheirOwn) {
  for (int i = 1; i <= 9; ++i) relic("r_k" + std::to_string(i), "knight");
  init_collectibles();
  EXPECT_EQ(json(collectible_get_loss_ui_row("knight")), "[\"knight\"]");
  EXPECT_EQ(json(collectible_get_loss_ui_row("r_k2")),
            "[\"r_k1\",\"r_k2\",\"r_k3\",\"r_k4\",\"r_k5\",\"r_k6\",\"r_k7\",\"r_k8\"]");
  EXPECT_EQ(json(collectible_get_loss_ui_row("r_k9")), "[\"r_k9\"]");
  // The type found this run with three of its relics: its own row of one, then the relics'
  // rows, each shown once, none of them holding the type.
  change(1, "r_k3", "discovered");
  change(1, "knight", "discovered");
  change(1, "r_k9", "discovered");
  change(1, "r_k5", "discovered");
  const Value cells = run_end_changed_collectibles_frame()["cells"];
  std::vector<std::string> rows;
  for (const Value& row : array_items(cells)) {
    std::string ids;
    for (const Value& cell : array_items(row["cells"])) {
      ids += engine::string(cell["id"]).substr(std::string("loss_collectible_").size()) + " ";
    }
    rows.push_back(ids);
  }
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"knight ", "r_k1 r_k2 r_k3 r_k4 r_k5 r_k6 r_k7 r_k8 ",
                                            "r_k9 "}));
}

TEST_F(RunEndReveal, TheFillTakesTheLowestStatesFirstAndStopsWhenTheQueueRunsDry) {
  trinkets({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
  init_collectibles();
  // Priorities a 0, b 1, c 0, d 2, e 0, f 3, g 1, h 0, i 0, j 2.
  for (const char* id : {"b", "d", "f", "g", "j"}) discovered_earlier(id);
  for (const char* id : {"d", "f", "j"}) collectible_get(id).set("silver_star", true);
  collectible_get("f").set("gold_star", true);
  EXPECT_EQ(json(collectible_get_loss_ui_row("a", array_create(0))),
            "[\"a\",\"c\",\"i\",\"h\",\"e\",\"b\",\"g\",\"j\"]");
  // Fewer trinkets than a row: the row is as long as there are trinkets.
  TRINKETS = struct_create();
  TRINKET_IDS = array_create(0);
  trinkets({"x", "y", "z"});
  EXPECT_EQ(json(collectible_get_loss_ui_row("y", ids({"y"}))), "[\"y\",\"x\",\"z\"]");
}

TEST_F(RunEndReveal, RowAndCellDefinitions) {
  init_collectibles();
  const Value one = loss_collectibles_row_frame(arr({"knight"}));
  EXPECT_EQ(json(one["size"]), "[160,160]");  // 130 + 2 x 15 wide
  EXPECT_EQ(one["properties"]["row_number"], Value(0));
  EXPECT_EQ(one["visible"], Value(false));
  EXPECT_EQ(one["animators"].at(0)["id"], Value("spawn"));
  const Value eight = loss_collectibles_row_frame(collectible_get_loss_ui_row("r_a1"), 3);
  EXPECT_EQ(json(eight["size"]), "[1140,160]");
  EXPECT_EQ(eight["properties"]["row_number"], Value(3));
  ASSERT_EQ(array_length(eight["cells"]), 8);
  EXPECT_EQ(eight["cells"].at(7)["id"], Value("loss_collectible_r_a8"));
  // A row's colour is the scheme's when it is built, whatever the scheme is switched to after.
  for (const bool dark : {false, true}) {
    DARK_UI_MODE = dark;
    const Value row = loss_collectibles_row_frame(arr({"knight"}));
    DARK_UI_MODE = !dark;
    const Value colour = row["renderers"].at(0)["color"];
    EXPECT_EQ(colour.is_method() ? method_call(colour, Args(&row, 1)) : colour,
              Value(dark ? 1513239 : 458873));
  }
  // The dark base is fixed at build; unchanged marks the companions. A discovery made on tier 2
  // stands in tier 1's record and still counts as a change.
  tier_set(2);
  change(1, "r_a1", "discovered");
  change(2, "r_a2", "silver_star");
  struct Case {
    const char* id;
    bool dark;
    double base;
    bool unchanged;
  };
  for (const Case& c : {Case{"r_a1", false, 74, false}, Case{"r_a2", true, 263172, false},
                        Case{"r_a3", true, 263172, true}}) {
    DARK_UI_MODE = c.dark;
    const Value cell = collectible_loss_ui_cell(c.id);
    EXPECT_EQ(cell["properties"]["main_bg_color"], Value(c.base)) << c.id;
    EXPECT_EQ(cell["properties"]["flash"], Value(0)) << c.id;
    EXPECT_EQ(cell["renderers"].at(1)["unchanged"], Value(c.unchanged)) << c.id;
    EXPECT_EQ(cell["animators"].at(0)["id"], Value("pulse"));
  }
}

TEST_F(RunEndReveal, TheBlockPlacesRowsOnceAndQueuesOnlyTheChanges) {
  init_collectibles();
  tier_set(2);
  // Current tier first, then tier 1's ids: r_a3's row opens at r_a3, which carries r_a5 with it.
  change(2, "r_a3", "silver_star");
  change(2, "knight", "gold_star");
  change(2, "knight", "silver_star");
  change(1, "r_a5", "discovered");
  change(1, "knight", "discovered");
  change(1, "mage", "discovered");
  change(1, "r_lone", "discovered");  // no row: dropped
  const Value block = run_end_changed_collectibles_frame();
  const Value cells = block["cells"];
  EXPECT_EQ(block["cells_type"], Value("column"));
  EXPECT_EQ(block["cells_gap"], Value(10));
  EXPECT_EQ(json(block["cells_alignment"]), "[1,0]");
  ASSERT_EQ(array_length(cells), 3);
  EXPECT_EQ(cells.at(0)["cells"].at(0)["id"], Value("loss_collectible_r_a1"));
  EXPECT_EQ(cells.at(1)["cells"].at(0)["id"], Value("loss_collectible_knight"));
  EXPECT_EQ(cells.at(2)["properties"]["row_number"], Value(2));
  const Value order = block["properties"]["_changed_collectibles_order"];
  EXPECT_EQ(json(order),
            "{\"discovered\":[\"r_a5\",\"knight\",\"mage\"],"
            "\"silver_star\":[\"r_a3\",\"knight\"],\"gold_star\":[\"knight\"]}");
  EXPECT_DOUBLE_EQ(real(block["properties"]["time_to_populate_rows"]), 0.55);
  EXPECT_FALSE(struct_exists(COLLECTIBLE_CHANGES_BY_TIER.at(1), "r_lone"));
  // Six rows: two columns 30 apart, rows alternating left and right.
  for (const char* id : {"rogue", "monk", "bard"}) change(1, id, "discovered");
  const Value two = run_end_changed_collectibles_frame();
  EXPECT_EQ(two["cells_type"], Value("row"));
  EXPECT_EQ(two["cells_gap"], Value(30));
  ASSERT_EQ(array_length(two["cells"]), 2);
  const Value left = two["cells"].at(0)["cells"], right = two["cells"].at(1)["cells"];
  ASSERT_EQ(array_length(left), 3);
  ASSERT_EQ(array_length(right), 3);
  EXPECT_EQ(left.at(1)["properties"]["row_number"], Value(2));
  EXPECT_EQ(right.at(2)["properties"]["row_number"], Value(5));
}

TEST_F(RunEndReveal, TheRevealTicksOnTheUiClockAndConsumesTheRecords) {
  init_collectibles();
  // Five rows: the first reveal at 0.1 x 5 + 0.55 = 1.05 s.
  for (const char* id : {"knight", "mage", "rogue", "monk"}) change(1, id, "discovered");
  change(1, "r_a1", "discovered");
  change(1, "r_a1", "silver_star");
  change(1, "r_a1", "gold_star");
  change(1, "knight", "silver_star");
  parse_block();
  EXPECT_NEAR(seconds_until_bar_moves("discovered_bar"), 1.05, 1.0 / 64);
  EXPECT_EQ(current("discovered_bar"), 1);
  const Value cell = tl_get_frame("loss_collectible_knight");
  EXPECT_EQ(cell["properties"]["flash"], Value(1.5));
  EXPECT_EQ(json(struct_get(COLLECTIBLE_CHANGES_BY_TIER.at(1), "knight")),
            "{\"silver_star\":true}");
  // The next discoveries every 5 frames of 1/64 s (the first at or past 0.07 s).
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(seconds_until_bar_moves("discovered_bar"), 5 / 64.0);
  }
  // The opened unlocks screen holds everything, the timer included.
  tl_parse(def({{"id", "unlocks_ui"}, {"size", pair(10, 10)}}));
  EXPECT_EQ(seconds_until_bar_moves("silver_bar", 100), -1);
  tl_destroy("unlocks_ui");
  // After the last discovery the pause of 0.47 s.
  EXPECT_NEAR(seconds_until_bar_moves("silver_bar"), 0.47, 1.0 / 64);
  EXPECT_FALSE(static_cast<bool>(properties()["gold_started"]));
  EXPECT_TRUE(static_cast<bool>(properties()["silver_started"]));
  EXPECT_DOUBLE_EQ(seconds_until_bar_moves("silver_bar"), 5 / 64.0);
  EXPECT_FALSE(static_cast<bool>(properties()["finished"]));
  EXPECT_DOUBLE_EQ(seconds_until_bar_moves("gold_bar"), 5 / 64.0);
  EXPECT_TRUE(static_cast<bool>(properties()["gold_started"]));
  EXPECT_TRUE(static_cast<bool>(properties()["finished"]));
  EXPECT_EQ(json(COLLECTIBLE_CHANGES_BY_TIER.at(1)), "{}");
  EXPECT_EQ(current("discovered_bar"), 5);
  EXPECT_EQ(current("silver_bar"), 2);
  EXPECT_EQ(current("gold_bar"), 1);
}

TEST_F(RunEndReveal, WithoutChangesTheFirstTickFinishesAtOnce) {
  init_collectibles();
  parse_block();
  TRELLANEFRAMES->seconds_delta = 1.0 / 64;
  int frames = 0;
  while (!static_cast<bool>(properties()["finished"]) && frames < 200) {
    tl_event_emit("step");
    ++frames;
  }
  EXPECT_NEAR(frames / 64.0, 0.55, 1.0 / 64);
  EXPECT_DOUBLE_EQ(real(properties()["time_to_populate_rows"]), 0.25);
}

}  // namespace

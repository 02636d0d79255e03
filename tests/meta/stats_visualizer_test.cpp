// The stats visualizer: the value scale of its graph (a table of largest values), the graph's
// columns, bars, icons and labels, and the popup from the real start-up with its statistic and
// tier buttons, the dude types it shows and their order, and its scale of ten before any round is
// played, drawn and read back by its frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/meta/collectibles.h"
#include "src/meta/collection/stats_visualizer.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_type.h"
#include "tests/graphics/exact_screen.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

Value elements_of(std::initializer_list<std::pair<const char*, double>> items) {
  const Value out = array_create(0);
  for (const auto& [id, v] : items) {
    array_push(out, Value(struct_new<StatsVisualizerElement>(Value(id), Value(v))));
  }
  return out;
}

TEST(StatsVisualizerAxis, TopIntervalAndBandsByTheLargestValue) {
  struct Case {
    double largest, top, interval;
  };
  for (const Case& c :
       {Case{0, 10, 10}, Case{1, 10, 10}, Case{7, 10, 10}, Case{10, 10, 10}, Case{11, 20, 10},
        Case{37, 40, 10}, Case{100, 100, 10}, Case{101, 120, 20}, Case{110, 120, 20},
        Case{200, 200, 20}, Case{201, 210, 30}, Case{250, 270, 30}, Case{1000, 1000, 100},
        Case{1001, 1100, 110}, Case{1234, 1300, 130}}) {
    SCOPED_TRACE(c.largest);
    const Value elements = elements_of({{"a", 3}, {"b", c.largest}, {"c", 0}});
    const Value axis(struct_new<StatVisualizerYAxis>(elements));
    EXPECT_DOUBLE_EQ(real(axis["highest_value"]), c.top);
    EXPECT_DOUBLE_EQ(real(axis["interval"]), c.interval);
  }
  const Value empty(struct_new<StatVisualizerYAxis>(array_create(0)));
  EXPECT_DOUBLE_EQ(real(empty["highest_value"]), 10);
  EXPECT_DOUBLE_EQ(real(empty["interval"]), 10);
}

TEST(StatsVisualizerAxis, LabelsFromTheTopDownWithoutZero) {
  const auto texts = [](const Value& elements) {
    std::vector<std::string> out;
    const Value column = _stats_visulizer_y_axis_labels_frame(elements);
    for (const Value& label : array_items(column["cells"])) {
      out.push_back(label["attachments"].at(0)["renderers"]["text"].str());
    }
    return out;
  };
  EXPECT_EQ(texts(elements_of({{"a", 37}, {"b", 2}})),
            (std::vector<std::string>{"40", "30", "20", "10"}));
  EXPECT_EQ(texts(array_create(0)), std::vector<std::string>{"10"});
  EXPECT_EQ(texts(elements_of({{"a", 250}})).front(), "270");
  EXPECT_EQ(texts(elements_of({{"a", 250}})).size(), 9u);
}

class StatsVisualizerPopup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(meta_screen_open(platform_));
    saved_developer_ = DEVELOPER_MODE;
    DEVELOPER_MODE = false;
  }
  void TearDown() override {
    DEVELOPER_MODE = saved_developer_;
    for (auto& [record, key, value] : flags_) record.set(key, value);
    started_screen_close();
  }
  void set_flag(const Value& record, const std::string& key, const Value& value) {
    flags_.push_back({record, key, record[key]});
    record.set(key, value);
  }
  static void record(double tier, const Value& id, double rounds, double best) {
    struct_set(COLLECTIBLES_BY_TIER.at(tier), engine::string(id),
               struct_create({{"rounds_played", rounds}, {"best_round", best}}));
  }
  static void open() {
    stats_visualizer_spawn();
    game_frames(30);
  }
  static Value named(const Value& frame, const std::string& name) {
    if (!frame.is_struct_value()) return undefined;
    if (frame["name"] == Value(name)) return frame;
    const Value cells = cells_of(frame);
    for (const Value& c : array_items(cells)) {
      const Value found = named(c, name);
      if (!found.is_undefined()) return found;
    }
    return undefined;
  }
  static const TrellaneBox& edge_of(const Value& frame) {
    return *struct_cast<TrellaneBox>(tl_frame(frame["id"])->edge);
  }
  static Value housing() { return named(tl_get_frame("stats_visualizer"), "Graph Body Housing"); }
  // Each bar cell's bar height as a share of the housing's (0: no bar), left to right.
  static std::vector<double> shares() {
    std::vector<double> out;
    const Value h = housing();
    const Value cells = cells_of(h);
    for (const Value& cell : array_items(cells)) {
      const Value inner = cells_of(cell);
      out.push_back(array_length(inner) == 1 ? std::round(edge_of(inner.at(0)).height.number() /
                                                          edge_of(h).height.number() * 1000) /
                                                   1000
                                             : 0);
    }
    return out;
  }
  static size_t icon_count() {
    return array_length(cells_of(named(tl_get_frame("stats_visualizer"), "X Axis Icons")));
  }
  // The statistic buttons (row 0) or the tier buttons (row 1).
  static Value buttons(int row) {
    const Value controls = cells_of(tl_get_frame("stats_visualizer")).at(1);
    return cells_of(cells_of(controls).at(row == 0 ? 0 : 2));
  }
  // Whether the button's box is drawn cream (its choice is the current one) rather than gold.
  static bool lit(const Value& button) {
    const TrellaneBox& e = edge_of(button);
    const uint32_t px = gui_pixel(e.left.number() + 6, e.top.number() + 40);
    EXPECT_TRUE(px == 0xF8E9D3 || px == 0xE4A021) << std::hex << px;
    return px == 0xF8E9D3;
  }
  // The dude types that show, all of them with their rounds played in tier 1 set to their
  // place in the list + 1, so that the bars come in the reverse order.
  static std::vector<Value> shown_types() {
    std::vector<Value> out;
    for (const Value& id : array_items(DUDE_TYPE_IDS)) {
      const Value t = dude_type_get(id);
      if (static_cast<bool>(t["hidden"]) || static_cast<bool>(t["temporary"]) ||
          static_cast<bool>(t["developer"]) || id == Value("basic")) {
        continue;
      }
      out.push_back(id);
    }
    return out;
  }
  OffscreenPlatform platform_;
  Value saved_developer_;
  struct Flag {
    Value record;
    std::string key;
    Value value;
  };
  std::vector<Flag> flags_;
};

TEST_F(StatsVisualizerPopup, OpensOnTierOneRoundsPlayedWithEveryShownTypeLargestFirst) {
  const std::vector<Value> types = shown_types();
  ASSERT_GE(types.size(), 10u);
  // Rounds played 10, 20, ... for the first four in list order; best rounds the other way.
  for (size_t i = 0; i < 4; ++i) record(1, types[i], 10.0 * (i + 1), 40.0 - 10 * i);
  record(2, types[5], 35, 7);
  open();
  ASSERT_TRUE(tl_exists("stats_visualizer"));
  EXPECT_TRUE(popup_tooltip_exists());
  EXPECT_EQ(tl_get_frame("stats_visualizer")["properties"]["tier"], Value(1));
  EXPECT_EQ(tl_get_frame("stats_visualizer")["properties"]["field"], Value("rounds_played"));
  ASSERT_EQ(array_length(buttons(0)), 2u);
  ASSERT_EQ(array_length(buttons(1)), 3u);
  EXPECT_TRUE(lit(buttons(0).at(0)));
  EXPECT_FALSE(lit(buttons(0).at(1)));
  EXPECT_TRUE(lit(buttons(1).at(0)));
  EXPECT_FALSE(lit(buttons(1).at(1)));
  // One column per shown type; 40 on top: 1, 0.75, 0.5, 0.25, then no bars.
  EXPECT_EQ(icon_count(), types.size());
  std::vector<double> expected(types.size(), 0);
  expected[0] = 1, expected[1] = 0.75, expected[2] = 0.5, expected[3] = 0.25;
  EXPECT_EQ(shares(), expected);
  // Tier 2: the one record there (35 of a top of 40).
  ASSERT_NO_FATAL_FAILURE(click(buttons(1).at(1)["id"]));
  EXPECT_EQ(tl_get_frame("stats_visualizer")["properties"]["tier"], Value(2));
  std::vector<double> tier2(types.size(), 0);
  tier2[0] = 0.875;
  EXPECT_EQ(shares(), tier2);
  EXPECT_TRUE(lit(buttons(1).at(1)));
  EXPECT_FALSE(lit(buttons(1).at(0)));
  // Again: nothing is rebuilt.
  const Value graph_before = housing();
  const Value first_bar = cells_of(graph_before).at(0);
  ASSERT_NO_FATAL_FAILURE(click(buttons(1).at(1)["id"]));
  EXPECT_TRUE(cells_of(housing()).at(0) == first_bar);
  // Best Run on tier 1 keeps the tier chosen: tier 2's best round 7 of a top of 10.
  ASSERT_NO_FATAL_FAILURE(click(buttons(0).at(1)["id"]));
  EXPECT_EQ(tl_get_frame("stats_visualizer")["properties"]["field"], Value("best_round"));
  tier2[0] = 0.7;
  EXPECT_EQ(shares(), tier2);
  ASSERT_NO_FATAL_FAILURE(click(buttons(1).at(0)["id"]));
  EXPECT_EQ(shares(), expected);  // best rounds 40, 30, 20, 10 in the same order
  // Closed and opened again: tier 1, rounds played.
  popup_tooltip_destroy_top();
  game_frames(5);
  EXPECT_FALSE(tl_exists("stats_visualizer"));
  record(1, types[0], 5, 0);
  open();
  EXPECT_EQ(tl_get_frame("stats_visualizer")["properties"]["tier"], Value(1));
  EXPECT_EQ(tl_get_frame("stats_visualizer")["properties"]["field"], Value("rounds_played"));
  EXPECT_EQ(shares().at(0), 1);  // types[3] now first with 40
}

TEST_F(StatsVisualizerPopup, HiddenTemporaryAndDeveloperTypesAndTheRegularDudeStayOut) {
  const std::vector<Value> types = shown_types();
  ASSERT_GE(types.size(), 3u);
  open();
  const size_t all = icon_count();
  EXPECT_EQ(all, types.size());
  EXPECT_EQ(std::find(types.begin(), types.end(), Value("basic")), types.end());
  popup_tooltip_destroy_top();
  game_frames(5);
  set_flag(dude_type_get(types[0]), "hidden", true);
  set_flag(dude_type_get(types[1]), "temporary", true);
  set_flag(dude_type_get(types[2]), "developer", true);
  open();
  EXPECT_EQ(icon_count(), all - 3);
  popup_tooltip_destroy_top();
  game_frames(5);
  DEVELOPER_MODE = true;
  open();
  EXPECT_EQ(icon_count(), all - 2);
}

TEST_F(StatsVisualizerPopup, TheGraphsColumnsLineUpAndItsGridIsDrawn) {
  const std::vector<Value> types = shown_types();
  record(1, types[0], 37, 0);
  record(1, types[1], 20, 0);
  open();
  const Value h = housing();
  const TrellaneBox& box = edge_of(h);
  const Value cells = cells_of(h);
  const Value icons = cells_of(named(tl_get_frame("stats_visualizer"), "X Axis Icons"));
  // Each icon under its bar cell; the cells share the width equally.
  for (size_t i : {size_t{0}, size_t{1}, static_cast<size_t>(array_length(cells)) - 1}) {
    const TrellaneBox& c = edge_of(cells.at(static_cast<int64_t>(i)));
    const TrellaneBox& icon = edge_of(icons.at(static_cast<int64_t>(i)));
    EXPECT_NEAR(c.xcenter.number(), icon.xcenter.number(), 1) << i;
    EXPECT_NEAR(c.width.number(), box.width.number() / array_length(cells), 1) << i;
  }
  // The bar of 20 is half the housing high (top 40), 70 % of its cell wide, on its bottom.
  const Value bar = cells_of(cells.at(1)).at(0);
  EXPECT_NEAR(edge_of(bar).height.number(), box.height.number() / 2, 1);
  EXPECT_NEAR(edge_of(bar).width.number(), edge_of(cells.at(1)).width.number() * 0.7, 1);
  EXPECT_NEAR(edge_of(bar).bottom.number(), box.bottom.number(), 1);
  // Four labels; grid lines at the quarters, in the ornament colour, between the bars.
  const Value labels = named(tl_get_frame("stats_visualizer"), "Y Axis Labels");
  EXPECT_EQ(array_length(cells_of(cells_of(labels).at(0))), 4u);
  const double x = edge_of(cells.at(3)).xcenter.number();  // a column without a bar
  const double ornament = static_cast<bool>(DARK_UI_MODE) ? 0x171717 : 0x070079;
  for (double q : {0.25, 0.5, 0.75}) {
    EXPECT_EQ(gui_pixel(x, box.bottom.number() - box.height.number() * q), backbuffer_rgb(ornament))
        << q;
  }
  EXPECT_NE(gui_pixel(x, box.bottom.number() - box.height.number() * 0.375),
            backbuffer_rgb(ornament));
  EXPECT_TRUE(started_screen_save("skirmada_collection", "stats_visualizer.png"));
}

// A profile that has played no round: every shown type in its column, none with a bar, over a
// scale of one band, 0 to 10, with its two grid lines and the label 10 alone.
TEST_F(StatsVisualizerPopup, WithNoRoundPlayedEveryTypeStandsOverTheScaleOfTen) {
  const std::vector<Value> types = shown_types();
  open();
  EXPECT_EQ(icon_count(), types.size());
  EXPECT_EQ(shares(), std::vector<double>(types.size(), 0));
  const Value labels =
      cells_of(cells_of(named(tl_get_frame("stats_visualizer"), "Y Axis Labels")).at(0));
  ASSERT_EQ(array_length(labels), 1u);
  const Value label = tl_get_frame(tl_get_frame(labels.at(0)["id"])["attachments"].at(0)["id"]);
  EXPECT_EQ(label["renderers"].at(0)["text"], Value("10"));
  // The grid: one line on the housing's bottom, one on its top, nothing between.
  const TrellaneBox& box = edge_of(housing());
  const uint32_t ornament = backbuffer_rgb(static_cast<bool>(DARK_UI_MODE) ? 0x171717 : 0x070079);
  const double x = box.xcenter.number();
  std::vector<double> lines;
  bool on_line = false;
  for (double y = box.top.number() - 4; y <= box.bottom.number() + 4; ++y) {
    const bool on = gui_pixel(x, y) == ornament;
    if (on && !on_line) lines.push_back(y);
    on_line = on;
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0], box.top.number(), 4);
  EXPECT_NEAR(lines[1], box.bottom.number(), 4);
  EXPECT_TRUE(started_screen_save("skirmada_collection", "stats_visualizer_no_rounds.png"));
}

}  // namespace

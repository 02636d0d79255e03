// The matchup simulator from the real start-up: its header row and round rows, the colours it
// gives the enemy types, the screen's rows and legend, the tier chooser, and the road from the
// main menu's developer buttons to the simulator (both screens saved as PNGs).

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/battle/animal_type.h"
#include "src/run/round_schedule.h"
#include "src/run/tiers.h"
#include "src/screens/mainmenu.h"
#include "src/screens/mainmenu_buttons.h"
#include "src/screens/matchup_simulator.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "tests/screens/popup_screen.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// The first definition under def (depth first, through cells) with the name.
Value find_def(const Value& def, const std::string& name) {
  // Searches a definition, the plain struct tree that a builder returns, before it becomes live
  // frames. The parent is tested before its cells, and a cell that is not a struct ends its branch
  // with undefined.
  if (!def.is_struct_value()) return undefined;
  if (def["name"] == Value(name)) return def;
  const Value cells = def["cells"];
  if (!cells.is_array()) return undefined;
  for (int i = 0; i < array_length(cells); ++i) {
    const Value found = find_def(cells.at(i), name);
    if (!found.is_undefined()) return found;
  }
  return undefined;
}

// Header row and round rows share one layout: cell 0 holds the label and cell 1 the column with a
// frame for each matchup type.
Value type_column_of(const Value& row) { return row["cells"].at(1); }

// The live frames under id (depth first) that the test picks.
void tree_collect(const Value& id, const std::function<bool(const Value&)>& pick,
                  std::vector<Value>& into) {
  // Unlike find_def, this looks frames up by id in the live tree. Matches are appended parent
  // before child, and what the vector already holds is kept.
  const Value frame = tl_get_frame(id);
  if (frame.is_struct_value() && pick(frame)) into.push_back(frame);
  const Value children = tl_get_children(id);
  for (int i = 0; i < array_length(children); ++i) {
    Value child = children.at(i);
    // A child may come as a frame or as a bare id; the recursion takes ids, so a frame is reduced
    // to its own.
    if (child.is_struct_value()) child = child["id"];
    tree_collect(child, pick, into);
  }
}

// The live frame tree under id holds a frame with the name.
bool tree_has(const Value& id, const std::string& name) {
  std::vector<Value> found;
  tree_collect(
      id, [&](const Value& f) { return f["name"] == Value(name); }, found);
  return !found.empty();
}

// The names that the open simulator's legend lists.
std::set<std::string> legend_names(const Value& popup) {
  std::vector<Value> names;
  tree_collect(
      popup, [](const Value& f) { return f["name"] == Value("Enemy Name"); }, names);
  // A set, so the comparison with tier_names depends neither on the legend's order nor on a name
  // being listed twice.
  std::set<std::string> out;
  for (const Value& f : names) out.insert(engine::string(f["renderers"].at(0)["text"]));
  return out;
}

// The names of the types that the simulator's legend lists for the tier.
std::set<std::string> tier_names(double tier) {
  std::set<std::string> out;
  for (int i = 0; i < array_length(ANIMAL_TYPE_IDS); ++i) {
    const Value id = ANIMAL_TYPE_IDS.at(i);
    // Both conditions must hold: a type with a starting_week of 100 or more is left out even if
    // the tier has it.
    if (animal_type_get(id)["starting_week"] < Value(100) &&
        animal_type_is_available_in_tier(id, tier)) {
      out.insert(engine::string(animal_type_get_name(id)));
    }
  }
  return out;
}

// Each case gets its own start-up to the main menu and works on globals such as DEVELOPER_MODE and
// POPUP_TOOLTIP_STACK, which TearDown puts back or empties for the next one.
class MatchupSimulator : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal assertion inside a called function returns only from that function; the wrapper
    // makes SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(
        started_screen_open(platform_, 1280, 820, &started_screen_without_splash));
    ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 5));
  }
  void TearDown() override {
    // Reset here and not at the end of the cases that set it, because TearDown also runs after an
    // ASSERT has ended a case early. The popups are cleared while the screen is still open.
    DEVELOPER_MODE = false;
    popup_tooltips_clear_all();
    started_screen_close();
  }
  OffscreenPlatform platform_;
};

TEST_F(MatchupSimulator, TheHeaderRowNamesRoundAndTheFiveTypesInColumnOrder) {
  const Value row = matchup_simulator_header_row();
  EXPECT_EQ(row["size"].at(0), Value(3000));
  EXPECT_EQ(row["size"].at(1), Value(50));
  EXPECT_EQ(row["cells_gap"], Value(30));
  const Value label = row["cells"].at(0);
  EXPECT_EQ(label["name"], Value("Round Label"));
  EXPECT_EQ(label["renderers"].at(0)["text"], Value("Round"));
  EXPECT_EQ(label["renderers"].at(0)["alignment"].at(0), Value(2));
  // The round rows' labels have a padding of 1; the header's label has none.
  EXPECT_TRUE(label["padding"].is_undefined());
  const Value labels = type_column_of(row)["cells"];
  ASSERT_EQ(array_length(labels), 5);
  // Spelled out here, not read from MATCHUP_SIMULATOR_TYPE_ORDER, so that a change to that table
  // shows up as a failure of the header.
  const char* order[] = {"brawl", "swarm", "double", "triple", "entourage"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(labels.at(i)["renderers"].at(0)["text"], Value(order[i]));
    EXPECT_EQ(labels.at(i)["properties"]["matchup_type"], Value(order[i]));
    EXPECT_EQ(labels.at(i)["size"].at(0), Value(0));
  }
}

TEST_F(MatchupSimulator, RoundRowsShareTheTypesTalliesAsBarsInTableOrder) {
  // The bars' colours are compared below with the types' color fields, so those are filled in
  // before any row is built.
  matchup_simulator_assign_colors();
  struct Case {
    double round;
    std::set<std::string> generated;
  };
  // Rounds 9 and 10 stand on either side of the step at which triple and entourage join; 3 and 57
  // lie further out on each side.
  const Case cases[] = {{3, {"brawl", "swarm", "double"}},
                        {9, {"brawl", "swarm", "double"}},
                        {10, {"brawl", "swarm", "double", "triple", "entourage"}},
                        {57, {"brawl", "swarm", "double", "triple", "entourage"}}};
  for (const Case& c : cases) {
    // Seeded anew for each case, so that a round's tallies do not depend on how many random
    // numbers the cases before it drew.
    random_set_seed(11);
    const Value row = _matchup_simulator_round_cell(c.round, 1);
    EXPECT_EQ(row["size"].at(1), Value(20));
    const Value label = row["cells"].at(0);
    EXPECT_EQ(label["name"], Value("Label"));
    EXPECT_EQ(label["padding"], Value(1));
    EXPECT_EQ(label["renderers"].at(0)["text"], Value(engine::string(c.round)));
    const Value frames = type_column_of(row)["cells"];
    // All five frames are there in every round; a type that is not generated keeps its frame, with
    // no bars in it, so index f means the same type in each row.
    ASSERT_EQ(array_length(frames), 5) << c.round;
    for (int f = 0; f < 5; ++f) {
      const Value frame = frames.at(f);
      const std::string type = engine::string(frame["properties"]["matchup_type"]);
      EXPECT_EQ(type, engine::string(MATCHUP_SIMULATOR_TYPE_ORDER.at(f)));
      const Value bars = frame["cells"];
      if (!c.generated.count(type)) {
        EXPECT_EQ(array_length(bars), 0) << c.round << ' ' << type;
        continue;
      }
      ASSERT_GT(array_length(bars), 0) << c.round << ' ' << type;
      double sum = 0;
      // Starts below the first valid index so that a bar for entry 0 passes. The comparison below
      // is strict, so it also rules out two bars for one enemy type in the same frame.
      int last_index = -1;
      for (int b = 0; b < array_length(bars); ++b) {
        const Value bar = bars.at(b);
        const Value id = bar["properties"]["enemy_id"];
        const double p = real(bar["properties"]["proportion"]);
        // The bar's size is its share of the frame, a fraction and not pixels: a type with a
        // quarter of the tally has 0.25.
        EXPECT_DOUBLE_EQ(real(bar["size"].at(0)), p);
        EXPECT_GT(p, 0);
        sum += p;
        const int index = array_get_index(ANIMAL_TYPE_IDS, id);
        EXPECT_GT(index, last_index) << "bars follow the table's order";
        last_index = index;
        EXPECT_EQ(bar["renderers"].at(0)["color"], animal_type_get(id)["color"]);
        EXPECT_EQ(bar["interactive"], Value(true));
        // Only types the tier has and the round allows are generated.
        EXPECT_TRUE(animal_type_is_available_in_tier(id, 1)) << engine::string(id);
        // For the row of round 9, a type with a starting_week of 10 would fail here, while one
        // with 9 passes.
        EXPECT_LE(animal_type_get(id)["starting_week"], Value(c.round));
      }
      // The shares are rounded doubles, so their sum can miss 1 by a hair: ten times 0.1 adds up
      // to 0.9999999999999999.
      EXPECT_NEAR(sum, 1, 1e-9) << c.round << ' ' << type;
    }
  }
}

TEST_F(MatchupSimulator, HoveringABarShowsTheEnemysIcon) {
  const Value id = ANIMAL_TYPE_IDS.at(3);
  // A frame to hover: the tooltip ties itself to it.
  popup_tooltip_spawn(struct_create({{"name", "Hover Target"}, {"size", 50}}));
  game_frames(1);
  const Value row = _matchup_simulator_round_cell(12, 1);
  Value bar;
  const Value frames = type_column_of(row)["cells"];
  // No seed is set here, so the loop does not count on a certain frame being filled: it takes the
  // first bar of the first frame that has one.
  for (int f = 0; f < 5 && bar.is_undefined(); ++f) {
    if (array_length(frames.at(f)["cells"]) > 0) bar = frames.at(f)["cells"].at(0);
  }
  ASSERT_TRUE(bar.is_struct_value());
  const Value self = struct_create(
      {{"id", POPUP_TOOLTIP_STACK.at(0)}, {"properties", struct_create({{"enemy_id", id}})}});
  method_call(method(self, bar["on_hover_start"]), Args(&self, 1));
  ASSERT_TRUE(tl_exists("mouseover_tooltip"));
  EXPECT_EQ(tl_get_frame("mouseover_tooltip")["properties"]["associated_tlid"],
            POPUP_TOOLTIP_STACK.at(0));
}

TEST_F(MatchupSimulator, TheScreenHasARowPerOrdinaryRoundAndALegendOfTheTiersTypes) {
  for (double tier : {3.0}) {
    const Value screen = matchup_simulator_frame(tier);
    const Value graph = find_def(screen, "Graph Container");
    ASSERT_TRUE(graph.is_struct_value());
    const Value cells = graph["cells"];
    // The header takes index 0, so the cell of round r is at index r, from 1 to 98.
    ASSERT_EQ(array_length(cells), 1 + 98);
    EXPECT_EQ(cells.at(0)["cells"].at(0)["name"], Value("Round Label"));
    int spacers = 0;
    for (int r = 1; r <= 98; ++r) {
      const Value cell = cells.at(r);
      // A boss round keeps its place in the list as a bare spacer of size 5; without it the rows
      // after it would no longer match their index.
      if (round_has_boss(r)) {
        ++spacers;
        EXPECT_EQ(cell["size"], Value(5)) << r;
      } else {
        EXPECT_EQ(cell["cells"].at(0)["renderers"].at(0)["text"], Value(engine::string(r)));
      }
    }
    EXPECT_EQ(spacers, 4);
    const Value legend = screen["cells"].at(1);
    std::set<std::string> listed;
    for (int i = 0; i < array_length(legend["cells"]); ++i) {
      const Value name = legend["cells"].at(i)["cells"].at(1);
      EXPECT_EQ(name["name"], Value("Enemy Name"));
      listed.insert(engine::string(name["renderers"].at(0)["text"]));
    }
    // Goes through the whole table, so the legend is checked both ways: a missing type fails, and
    // so does one that should not be listed. Types are matched by their shown names.
    for (int i = 0; i < array_length(ANIMAL_TYPE_IDS); ++i) {
      const Value id = ANIMAL_TYPE_IDS.at(i);
      const Value type = animal_type_get(id);
      const bool expected =
          type["starting_week"] < Value(100) && animal_type_is_available_in_tier(id, tier);
      EXPECT_EQ(listed.count(animal_type_get_name(id)) > 0, expected) << engine::string(id);
    }
    EXPECT_EQ(listed.count(animal_type_get_name("the_goat")), 0u);
  }
}

TEST_F(MatchupSimulator, EveryTypesColourIsFixedByItsPlace) {
  matchup_simulator_assign_colors();
  std::vector<Value> first;
  for (int i = 0; i < array_length(ANIMAL_TYPE_IDS); ++i) {
    first.push_back(animal_type_get(ANIMAL_TYPE_IDS.at(i))["color"]);
  }
  for (int i = 0; i < array_length(ANIMAL_TYPE_IDS); ++i) {
    // Wipes the colours, so that the second assignment has to write each of them again; old values
    // left in place would otherwise pass the comparison.
    animal_type_get(ANIMAL_TYPE_IDS.at(i)).set("color", -1);
  }
  random_set_seed(99);  // the game's generator plays no part in the colours
  matchup_simulator_assign_colors();
  std::set<double> distinct;
  for (int i = 0; i < array_length(ANIMAL_TYPE_IDS); ++i) {
    const Value c = animal_type_get(ANIMAL_TYPE_IDS.at(i))["color"];
    EXPECT_EQ(c, first[i]) << i;
    distinct.insert(real(c));
  }
  // Asks for more than 40 different colours, not for one per type, so some types may share a
  // colour.
  EXPECT_GT(distinct.size(), ANIMAL_TYPE_IDS.is_array() ? 40u : 0u);
}

TEST_F(MatchupSimulator, TheDevelopersMenuButtonLeadsThroughTheTierChooserToTheSimulator) {
  // Outside developer mode the menu has no simulator button.
  EXPECT_TRUE(
      find_def(_mainmenu_icon_buttons_row(), "Mainmenu Matchup Simulator Button").is_undefined());
  DEVELOPER_MODE = true;
  // The row is built again because the button is decided when the definition is made; the one
  // built before the flag was set does not gain it.
  const Value button = find_def(_mainmenu_icon_buttons_row(), "Mainmenu Matchup Simulator Button");
  ASSERT_TRUE(button.is_struct_value());
  method_call(button["format"]["action"], {});
  game_frames(3);
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);

  // The chooser: its heading over three tier buttons, tiers 1 to 3 from the left.
  const Value chooser = matchup_simulator_selector_frame();
  // This chooser is a second definition, built beside the popup that the button opened. Its
  // actions can be called directly, without a click.
  const Value row = chooser["cells"].at(1);
  ASSERT_EQ(array_length(row["cells"]), 3);
  for (int t = 0; t < 3; ++t) {
    const Value b = row["cells"].at(t);
    EXPECT_EQ(b["format"]["variables"]["tier"], Value(t + 1));
    EXPECT_EQ(b["renderers"].at(1)["sprite"], tier_get_icon(t + 1));
    EXPECT_EQ(b["size"].at(0), Value(400));
  }
  game_frames(30);  // the popup's pop-in and the backdrop's fade over
  ASSERT_TRUE(started_screen_save("skirmada_matchup_simulator", "tier_chooser.png"));
  // Another popup open beside the chooser: choosing a tier leaves only the simulator.
  popup_tooltip_spawn(struct_create({{"name", "Another Popup"}, {"size", 50}}));
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 2);
  // Index 1 is the tier 2 button, hence the picture's name. Its action has to close both open
  // popups and open the simulator, taking the stack from 2 to 1.
  method_call(row["cells"].at(1)["format"]["action"], {});
  game_frames(3);
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);
  EXPECT_TRUE(tree_has(POPUP_TOOLTIP_STACK.at(0), "Graph Container"));
  game_frames(30);
  ASSERT_TRUE(started_screen_save("skirmada_matchup_simulator", "simulator_tier_2.png"));
}

// The chooser's buttons pressed as a player presses them, each opening the simulator for its own
// tier (neither of them the current run's): the legend lists that tier's types.
TEST_F(MatchupSimulator, EachTierButtonOfTheChooserOpensTheSimulatorForItsTier) {
  DEVELOPER_MODE = true;
  // With the run at tier 1, a button that opened the simulator for the run's tier and not its own
  // would show the wrong legend for both 3 and 2.
  ASSERT_EQ(TIER, Value(1));
  // If neighbouring tiers had the same types, the legend could not tell which of them was opened.
  EXPECT_NE(tier_names(1), tier_names(2));
  EXPECT_NE(tier_names(2), tier_names(3));
  for (double tier : {3.0, 2.0}) {
    SCOPED_TRACE(tier);
    matchup_simulator_spawn_selector();
    game_frames(30);
    ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);
    std::vector<Value> buttons;
    tree_collect(
        POPUP_TOOLTIP_STACK.at(0),
        [tier](const Value& f) {
          // A live frame carries the tier under properties, in variables, where the definition has
          // it under format. Frames without these structs are passed over before the tier is read.
          const Value p = f["properties"];
          return p.is_struct_value() && p["variables"].is_struct_value() &&
                 p["variables"]["tier"] == Value(tier);
        },
        buttons);
    ASSERT_EQ(buttons.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(click_frame(buttons[0]));
    ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);
    EXPECT_TRUE(tree_has(POPUP_TOOLTIP_STACK.at(0), "Graph Container"));
    EXPECT_EQ(legend_names(POPUP_TOOLTIP_STACK.at(0)), tier_names(tier));
    // The next pass expects its chooser to be the only popup on the stack, so this simulator has
    // to go first.
    popup_tooltips_clear_all();
    game_frames(3);
  }
}

}  // namespace

// The best-runs screen on the program's real start-up, headless, laid out on the GUI the game
// chooses for a small offscreen window: the cells of a slug (roster, money, item rows, empty
// places), the slug itself (round colours, emblems, mode icon, opening, the pin and its
// dialog), and the screen in its room (tabs, version lines, empty places, back).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/graphics/resolution.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/ranch/promoter.h"
#include "src/run/game_modes.h"
#include "src/run/new_run_start.h"
#include "src/run/tiers.h"
#include "src/screens/best_runs_slug.h"
#include "src/screens/best_runs_slug_cells.h"
#include "src/screens/best_runs_ui.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/back_action.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/graphics/exact_screen.h"
#include "tests/screens/best_runs_fixture.h"
#include "tests/ui/started_screen.h"
#include "tests/ui_kit/confirmation_dialog.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Fixture for all tests below. SetUp starts the whole game and waits in the main menu, so a test
// may build slug cells directly or go on into the best-runs room. The tests drive the game through
// its globals (TIER, BEST_RUNS, DARK_UI_MODE), which TearDown puts back. The static helpers turn
// live frames and plain cell definitions into values that can be compared.
class BestRunsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        started_screen_open(platform_, 960, 540, &started_screen_without_splash));
    ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 5));
    // These two calls belong together: sizing goes back to the game, which then chooses its own
    // GUI size for the 960 x 540 window. Heights read later, such as the 210 of a closed slug, are
    // in that GUI's units.
    exact_screen_end();
    resolution_set();
    saved_dark_ = DARK_UI_MODE;
  }
  // BEST_RUNS is replaced before the refresh because the tier lists are rebuilt from it; in the
  // other order they would still hold this test's records. The screen is closed last, once the
  // globals are back.
  void TearDown() override {
    DARK_UI_MODE = saved_dark_;
    TIER = 1;
    BEST_RUNS = struct_create();
    best_runs_ordered_refresh();
    started_screen_close();
  }
  // A cell may be a frame struct or the id of one. A struct comes back unchanged, so calling this
  // on a value that is already resolved does no harm.
  static Value frame_of(const Value& cell) {
    return cell.is_struct_value() ? cell : tl_get_frame(cell);
  }
  // Builds a new array of resolved frames, so the result is a picture of the moment of the call.
  // After the body is filled again it has to be fetched again.
  static Value cells_of(const Value& id) {
    const Value out = array_create(0);
    const Value cells = tl_get_cells(id);
    for (size_t i = 0; i < array_length(cells); ++i) {
      array_push(out, frame_of(cells.at(static_cast<int64_t>(i))));
    }
    return out;
  }
  static Value relic(int i) { return RELIC_IDS.at(i); }
  // Consecutive ids of RELIC_IDS: relics(2, 3) gives the entries 2, 3 and 4. There is no bounds
  // check, so from + count must not exceed the length of the list.
  static Value relics(int from, int count) {
    const Value out = array_create(0);
    for (int i = 0; i < count; ++i) array_push(out, relic(from + i));
    return out;
  }
  // Takes an id or a frame and returns a reference to the frame's own box, not a copy. To compare
  // sizes before and after a change, copy the number out first.
  static const TrellaneBox& edge(const Value& frame) {
    return *struct_cast<TrellaneBox>(struct_cast<Trellane>(frame_of(frame))->edge);
  }
  // The first text a renderer of the frame or of its cells draws, depth first.
  static std::string first_text(const Value& frame_or_id) {
    const Value frame = frame_of(frame_or_id);
    const Value renderers = frame["renderers"];
    // Only a list of renderers is searched. A frame whose renderers field is a single struct, as
    // the icon and count cells of the roster have, is passed over and the search goes on to its
    // cells.
    if (renderers.is_array()) {
      for (size_t i = 0; i < array_length(renderers); ++i) {
        const Value r = renderers.at(static_cast<int64_t>(i));
        // The frame's own text wins over its cells' text. An empty text also ends the search of
        // this frame, but the caller one level up sees the empty result and tries its next cell.
        if (r.is_struct_value() && r["text"].is_string()) return r["text"].str();
      }
    }
    const Value cells = frame["cells"];
    if (cells.is_array()) {
      for (size_t i = 0; i < array_length(cells); ++i) {
        const std::string t = first_text(cells.at(static_cast<int64_t>(i)));
        if (!t.empty()) return t;
      }
    }
    return "";
  }
  // What the body shows, one letter a cell: S a slug, V a version line (with its text), E an
  // empty place.
  static std::vector<std::string> body_kinds() {
    std::vector<std::string> out;
    const Value cells = cells_of("best_runs_body");
    for (size_t i = 0; i < array_length(cells); ++i) {
      const Value c = cells.at(static_cast<int64_t>(i));
      // The name is tested first because a version line has to be told from an empty place; E is
      // what remains when a cell is neither a line nor carries a run_info.
      if (c["name"] == Value("Header Container")) {
        // The version text sits in the plate's "Header" cell.
        out.push_back("V " + first_text(c));
      } else if (c["properties"].is_struct_value() && !c["properties"]["run_info"].is_undefined()) {
        out.push_back("S " + engine::string(c["properties"]["run_info"]["id"]));
      } else {
        out.push_back("E");
      }
    }
    return out;
  }
  // The assertion inside returns only from this function, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop as well. The two extra frames let the new screen be laid out
  // before its cells and sizes are read.
  static void enter_room() {
    room_goto(room_get_index("rm_best_runs"));
    ASSERT_TRUE(game_run_until([] { return tl_exists("best_runs"); }, 5));
    game_frames(2);
  }
  // Owned by the fixture, so it outlives the started screen, which TearDown closes before the
  // members are destroyed.
  OffscreenPlatform platform_;
  Value saved_dark_;
};

// --- Recording ------------------------------------------------------------------------------

TEST_F(BestRunsScreen, TheVictoryScreenRecordsTheRunOutsidePromoterFightsAndTheSandbox) {
  struct Case {
    const char* name;
    bool promoter, sandbox, recorded;
  };
  const Case cases[] = {{"a plain round", false, false, true},
                        {"a promoter fight", true, false, false},
                        {"the sandbox", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case counts from an empty store. The first case leaves one record behind, which would
    // otherwise show up as 1 in the two cases that expect 0.
    BEST_RUNS = struct_create();
    best_runs_ordered_refresh();
    new_run_start("classic", 1);
    CURRENT_RUN_ID = "";
    WEEK = 4;  // a round whose rewards open no chooser
    PROMOTER_FIGHTING = c.promoter;
    CUSTOM_MATCHUP_MODE = c.sandbox;
    victory_ui_spawn();
    EXPECT_EQ(struct_names_count(BEST_RUNS), c.recorded ? 1u : 0u);
    if (c.recorded) {
      // The id is read after the victory screen has spawned, since the record is filed under the
      // id that CURRENT_RUN_ID holds by then.
      const Value record = struct_get(BEST_RUNS, CURRENT_RUN_ID.str());
      ASSERT_TRUE(record.is_struct_value());
      EXPECT_EQ(record["best_round"], Value(4));
      // BEST_RUNS_ORDERED is indexed by tier number, and the run was started in tier 1. This shows
      // that recording also updates the ordered list and not just the store.
      EXPECT_EQ(array_length(BEST_RUNS_ORDERED.at(1)), 1u);
    }
    victory_ui_despawn();
    // These flags are globals that outlast the victory screen; left set, they would leak into the
    // next case or the next test.
    PROMOTER_FIGHTING = false;
    CUSTOM_MATCHUP_MODE = false;
    WEEK = 1;
  }
}

// --- The cells of a slug -------------------------------------------------------------------

TEST_F(BestRunsScreen, RosterCellsShowTheTypesWithDudesInRosterOrder) {
  // Three types cover the three outcomes: a has two dudes and gets a cell, b has a count of 0, and
  // c has no count entry. Only a is shown, so exactly one cell is expected.
  const Value a = DUDE_TYPE_IDS.at(0), b = DUDE_TYPE_IDS.at(1), c = DUDE_TYPE_IDS.at(2);
  const Value run = best_run_record({.id = "RST01"});
  run.set("dude_type_roster", array_of({a, b, c}));
  run.set("dude_counts", struct_create({{a.str(), 2}, {b.str(), 0}}));  // c has no count
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark);
    // Set before the cells are built, because the expected colour is read straight from the
    // finished definition without a frame being run in between.
    DARK_UI_MODE = dark;
    const Value cells = best_runs_slug_roster_cells(run);
    ASSERT_EQ(array_length(cells), 1u);
    const Value cell = cells.at(0);
    EXPECT_EQ(cell["padding"].at(0), Value(20));
    EXPECT_EQ(cell["renderers"].at(0)["color"], Value(dark ? 263172 : 74));
    // The outer cell holds a list of renderers, but its two inner cells, the icon and the count,
    // each hold a single renderer struct, so there is no index here.
    EXPECT_EQ(cell["cells"].at(0)["renderers"]["sprite"], dude_type_get_icon(a));
    EXPECT_EQ(cell["cells"].at(0)["size"], Value(90));
    EXPECT_EQ(cell["cells"].at(1)["renderers"]["text"], Value("2"));
    EXPECT_EQ(cell["cells"].at(1)["renderers"]["color"], Value(2203876));
  }
  run.set("dude_type_roster", array_create(0));
  EXPECT_EQ(array_length(best_runs_slug_roster_cells(run)), 0u);
  run.set("dude_type_roster", 7);  // not an array: no cells
  EXPECT_EQ(array_length(best_runs_slug_roster_cells(run)), 0u);
}

TEST_F(BestRunsScreen, ItemCellsRowTwelveShownItemsAndSkipUnknownOnes) {
  ASSERT_GE(array_length(RELIC_IDS), 15u);
  const auto names = [](const Value& cells) {
    std::vector<std::string> out;
    for (size_t i = 0; i < array_length(cells); ++i) {
      const Value c = cells.at(static_cast<int64_t>(i));
      out.push_back(engine::string(c["name"]) + " x" +
                    std::to_string(static_cast<int>(array_length(c["cells"]))));
    }
    return out;
  };
  struct Case {
    const char* name;
    Value items;
    bool money;
    std::vector<std::string> rows;
  };
  // Fourteen entries of which thirteen can be shown, giving rows of 12 and 1. If the unknown id
  // took a place, the second row would hold 2.
  const Value unknown_first = relics(0, 13);
  array_insert(unknown_first, 0, "no_such_item");
  // Becomes relic 0, the number 0, relic 1, relic 2, undefined: five entries, of which the three
  // relic ids are shown. Neither odd entry may leave a gap or stop the row.
  const Value odd_entries = relics(0, 3);
  array_insert(odd_entries, 1, 0);  // another kind of acquisition
  array_push(odd_entries, Value());
  // The money row has no name, so it reads as "undefined"; its two cells are the earnings and the
  // spending.
  const Case cases[] = {
      {"twelve", relics(0, 12), false, {"Item Row 0 x12"}},
      {"thirteen", relics(0, 13), false, {"Item Row 0 x12", "Item Row 1 x1"}},
      {"an unknown first", unknown_first, false, {"Item Row 0 x12", "Item Row 1 x1"}},
      {"three and odd entries", odd_entries, false, {"Item Row 0 x3"}},
      {"money, no items", array_create(0), true, {"undefined x2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Value run = best_run_record({.id = "ITM01", .items = c.items});
    if (c.money) {
      run.set("money_earned", 1234);
      run.set("money_spent", 987);
    } else {
      // The record starts as a snapshot of the running game. Removing this one field is enough to
      // drop the money row, which would otherwise come first and push the item rows down by one.
      struct_remove(run, "money_earned");
    }
    const Value cells = best_runs_slug_item_cells(run);
    EXPECT_EQ(names(cells), c.rows);
    if (!c.money) {
      const Value row = cells.at(0);
      // Twelve icons of 134 take 1608 of the row's 1718, leaving 110 for the space between and
      // around them.
      EXPECT_EQ(row["size"].at(0), Value(1718));
      EXPECT_EQ(row["cells"].at(0)["size"], Value(134));
      // Relic 0 is the first shown item in all the item cases. In the unknown-first case this
      // proves that the unknown id is skipped rather than drawn as the first icon.
      EXPECT_EQ(row["cells"].at(0)["tags"].at(0), Value("relic_icon_" + relic(0).str()));
      continue;
    }
    const Value money = cells.at(0);
    // i picks the earnings (0) or the spending (1); part picks the label (0) or the amount (1).
    const auto stat = [&](int i, int part) {
      return money["cells"].at(i)["cells"].at(part)["renderers"]["text"];
    };
    EXPECT_EQ(stat(0, 0), Value("Total Earnings"));
    EXPECT_EQ(stat(0, 1), Value(cash_to_text(1234)));
    EXPECT_EQ(stat(1, 0), Value("Total Cash Spent"));
    EXPECT_EQ(stat(1, 1), Value(cash_to_text(987)));
  }
}

TEST_F(BestRunsScreen, ATrinketShowsItsWearerAndAnEatenFoodItsOwnRecord) {
  ASSERT_GE(array_length(TRINKET_IDS), 1u);
  const Value trinket = TRINKET_IDS.at(0);
  const Value wearer = DUDE_TYPE_IDS.at(1);
  // The two entries find their dude type differently: the food is a struct carrying its own
  // dude_type, while the trinket is a bare id looked up in the run's trinkets_equipped. Both must
  // end in the same badge.
  const Value food =
      struct_create({{"id", "food_7"}, {"type", "no_food_type"}, {"dude_type", wearer}});
  const Value run = best_run_record({.id = "TRK01", .items = array_of({trinket, food})});
  struct_remove(run, "money_earned");
  run.set("trinkets_equipped", struct_create({{trinket.str(), wearer}}));
  const Value row = best_runs_slug_item_cells(run).at(0);
  ASSERT_EQ(array_length(row["cells"]), 2u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Value icon = row["cells"].at(i);
    EXPECT_EQ(icon["size"], Value(134));
    ASSERT_EQ(array_length(icon["attachments"]), 1u);  // the wearer's or the eater's badge
    EXPECT_EQ(icon["attachments"].at(0)["renderers"].at(0)["sprite"], dude_type_get_icon(wearer));
  }
  EXPECT_EQ(row["cells"].at(0)["renderers"].at(0)["trinket_icon"], trinket_get_icon(trinket));
}

TEST_F(BestRunsScreen, EmptyPlacesAreSeparateDefinitionsInTheStripColour) {
  for (bool dark : {false, true}) {
    DARK_UI_MODE = dark;
    const Value a = best_runs_slug_empty(), b = best_runs_slug_empty();
    // Compares identity, not content: each call has to return a new struct, since the body asks
    // for up to thirty of these places. The height of 210 matches that of a closed slug, so rows
    // stay even.
    EXPECT_FALSE(a.same(b));
    EXPECT_EQ(a["size"].at(1), Value(210));
    EXPECT_FALSE(struct_exists(a, "cells"));
    EXPECT_EQ(a["renderers"].at(0)["color"], Value(dark ? 1513239 : 458873));
  }
}

// --- The slug --------------------------------------------------------------------------------

TEST_F(BestRunsScreen, TheRoundIsGoldFromTheGoldStarRoundThenSilverFromSixty) {
  const double gold = real(gold_star_round(2));
  // Keeps the cases apart: with the threshold above 61, gold - 1 and 60 are two different silver
  // rounds, one at each end of the silver range.
  ASSERT_GT(gold - 1, 60);
  struct Case {
    double round;
    double color;
  };
  const Case cases[] = {{gold, 2203876}, {gold - 1, 10858101}, {60, 10858101}, {59, 13887992}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.round);
    const Value run = best_run_record({.id = "RND01", .tier = 2, .round = c.round});
    const Value cell = best_runs_slug_round_cell(run, 170);
    EXPECT_EQ(cell["renderers"].at(1)["color"], Value(c.color));
    EXPECT_EQ(cell["renderers"].at(1)["text"], Value(engine::string(Value(c.round))));
    EXPECT_EQ(array_length(cell["attachments"]), 0u);
  }
  // Without a rank: tier 1's emblems and threshold; without a mode: the standard mode's icon.
  const Value bare = best_run_record({.id = "RND02", .round = real(gold_star_round(1))});
  // Its round is exactly tier 1's gold star round, so the gold colour below is right only if a
  // missing rank falls back to tier 1.
  struct_remove(bare, "rank");
  struct_remove(bare, "game_mode");
  const Value slug = best_runs_run_slug(bare);
  // A slug has three cells: the left round cell with the mode icon, the middle column with the
  // emblem row and the item panel, and the right round cell with the pin indicator.
  const Value left = slug["cells"].at(0);
  EXPECT_EQ(left["renderers"].at(1)["color"], Value(2203876));
  ASSERT_EQ(array_length(left["attachments"]), 1u);
  EXPECT_EQ(left["attachments"].at(0)["renderers"].at(0)["sprite"], gamemode_get_icon("classic"));
  const Value row = slug["cells"].at(1)["cells"].at(0);
  EXPECT_EQ(row["attachments"].at(0)["template"]["renderers"]["sprite"], tier_get_icon(1));
  EXPECT_EQ(slug["cells"].at(2)["attachments"].at(0)["size"], Value(55));
  // No items: no panel, and the slug ignores clicks.
  EXPECT_EQ(slug["interactive"], Value(false));
  EXPECT_TRUE(slug["cells"].at(1)["cells"].at(1).is_undefined());
}

TEST_F(BestRunsScreen, ASlugOpensFilledOnceAndItsPinIsAskedFor) {
  TIER = 1;
  // The higher round comes first, so OPN01 is the body's cell 0. Its 14 relics make rows of 12 and
  // 2, which with the money row gives the 3 cells expected once it is open.
  best_runs_store_only({{.id = "OPN01", .round = 30, .items = relics(0, 14)},
                        {.id = "OPN02", .round = 20, .items = relics(2, 3)}});
  ASSERT_NO_FATAL_FAILURE(enter_room());
  ASSERT_TRUE(tl_exists("OPN01_items"));
  EXPECT_FALSE(tl_is_active("OPN01_items"));
  EXPECT_FALSE(tl_is_active("button_lock_OPN01"));
  EXPECT_EQ(array_length(tl_get_cells("OPN01_items")), 0u);  // a closed slug builds no items
  const Value slug = cells_of("best_runs_body").at(0);
  ASSERT_EQ(slug["properties"]["run_info"]["id"], Value("OPN01"));
  const double closed = real(edge(slug).height);
  EXPECT_NEAR(closed, 210, 0.5);
  // Calls the slug's click handler directly, so no pointer position is involved. The two frames
  // let the panel open and the layout settle before anything is measured.
  const auto click_slug = [&] {
    method_call(slug["on_click"], Args(&slug, 1));
    game_frames(2);
  };
  click_slug();
  EXPECT_TRUE(tl_is_active("OPN01_items"));
  EXPECT_TRUE(tl_is_active("button_lock_OPN01"));
  EXPECT_FALSE(tl_is_active("OPN02_items"));  // each slug its own panel
  EXPECT_NEAR(_sonavel_sound_find("sfx_ui_click")->time_last_played.number(),
              TRELLANEFRAMES->total_seconds.number(), 0.1);
  // The money row and two rows of items.
  EXPECT_EQ(array_length(tl_get_cells("OPN01_items")), 3u);
  EXPECT_GT(real(edge(slug).height), closed + 100);
  click_slug();
  EXPECT_FALSE(tl_is_active("OPN01_items"));
  EXPECT_FALSE(tl_is_active("button_lock_OPN01"));
  // Opens the slug a third time: a panel filled on every opening would now hold 6 cells instead of
  // 3. It also leaves the slug open, with its lock button active for the steps below.
  click_slug();
  EXPECT_EQ(array_length(tl_get_cells("OPN01_items")), 3u);  // not filled twice
  // The pin: the lock dialog, cancelled; then "Lock it!"; then the unlock dialog.
  const auto press_pin = [] {
    // Runs the button's action and waits for the dialog. Which dialog appears depends on whether
    // the run is pinned at that moment, so the same helper serves both locking and unlocking.
    ASSERT_TRUE(tl_button_execute("button_lock_OPN01"));
    game_frames(2);
    ASSERT_TRUE(skd_confirmation_exists());
  };
  const auto header = [] { return first_text(Value(dialog_header_id())); };
  ASSERT_NO_FATAL_FAILURE(press_pin());
  EXPECT_EQ(string_upper(header()), "LOCK THIS RUN?");
  // In both dialogs button 0 backs out and button 1 confirms.
  ASSERT_TRUE(tl_button_execute(Value(dialog_button_id(0))));  // "Nevermind!"
  game_frames(2);
  EXPECT_FALSE(skd_confirmation_exists());
  EXPECT_FALSE(best_run_is_pinned("OPN01"));
  ASSERT_NO_FATAL_FAILURE(press_pin());
  ASSERT_TRUE(tl_button_execute(Value(dialog_button_id(1))));  // "Lock it!"
  game_frames(2);
  EXPECT_FALSE(skd_confirmation_exists());
  EXPECT_TRUE(best_run_is_pinned("OPN01"));
  EXPECT_FALSE(best_run_is_pinned("OPN02"));
  // The button now shows the open lock; the right round cell draws the pin.
  const Value pin = tl_get_frame("button_lock_OPN01");
  EXPECT_EQ(pin["renderers"].at(0)["cached_sprite"], asset_get_index("sp_unlock_icon"));
  // Cells and attachments may be ids at either level, so each step is resolved. The slug fetched
  // before the first click still serves here, since pinning changes it in place without refilling
  // the body.
  const Value indicator = frame_of(frame_of(slug["cells"].at(2))["attachments"].at(0));
  EXPECT_EQ(indicator["renderers"].at(0)["cached_active"], Value(true));
  ASSERT_NO_FATAL_FAILURE(press_pin());
  EXPECT_EQ(string_upper(header()), "UNLOCK THIS RUN?");
  ASSERT_TRUE(tl_button_execute(Value(dialog_button_id(1))));  // "Unlock it!"
  game_frames(2);
  EXPECT_FALSE(best_run_is_pinned("OPN01"));
}

// --- The screen ------------------------------------------------------------------------------

TEST_F(BestRunsScreen, TheTierRowAppearsOnceAHigherTierHasARunAndSelectsTheRunsTier) {
  struct Case {
    const char* name;
    std::initializer_list<BestRunCase> runs;
    double tier;
    bool row;
    std::vector<std::string> first;  // the body's first cells
    size_t empties;
  };
  // The body is filled up to thirty places, so one run leaves 29 empty ones. In the second case
  // TIER asks for tier 3 but only tier 1 has a run, so there is no tier row and the tier 1 run is
  // shown.
  const Case cases[] = {
      {"no run", {}, 1, false, {"E"}, 30},
      {"tier 1 only, TIER 3", {{.id = "T1A01", .tier = 1}}, 3, false, {"S T1A01", "E"}, 29},
      {"tier 3 only", {{.id = "T3A01", .tier = 3}}, 3, true, {"S T3A01", "E"}, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TIER = c.tier;
    best_runs_store_only(c.runs);
    ASSERT_NO_FATAL_FAILURE(enter_room());
    EXPECT_EQ(tl_exists("best_runs_tier_button_1"), c.row);
    const std::vector<std::string> kinds = body_kinds();
    ASSERT_GE(kinds.size(), c.first.size());
    EXPECT_EQ(std::vector<std::string>(kinds.begin(), kinds.begin() + c.first.size()), c.first);
    EXPECT_EQ(static_cast<size_t>(std::count(kinds.begin(), kinds.end(), "E")), c.empties);
    if (c.row) {
      EXPECT_TRUE(tl_exists("best_runs_tier_button_2"));
      EXPECT_TRUE(static_cast<bool>(tl_get_frame("best_runs_tier_button_3")["selected"]));
      EXPECT_EQ(tl_get_frame("best_runs")["properties"]["tier"], Value(3));
      // Tier 2 has no run: only empty places. Selecting the tab on show changes nothing.
      tl_select("best_runs_tier_button_2");
      game_frames(2);
      EXPECT_EQ(body_kinds(), std::vector<std::string>(30, "E"));
      const Value before = tl_get_cells("best_runs_body").at(0);
      tl_select("best_runs_tier_button_2");
      game_frames(2);
      // Finding the very same first cell means that the body was not rebuilt.
      EXPECT_TRUE(tl_get_cells("best_runs_body").at(0) == before);
    } else {
      EXPECT_EQ(tl_get_frame("best_runs")["properties"]["tier"], Value(0));
    }
    // The room has to be left between cases. Otherwise the next enter_room would find the old
    // "best_runs" frame at once and check a screen built for the previous case.
    room_goto(room_get_index("rm_mainmenu"));
    ASSERT_TRUE(game_run_until([] { return !tl_exists("best_runs"); }, 5));
  }
}

TEST_F(BestRunsScreen, VersionLinesStandWhereTheBuildChangesAfterTheFirstGroup) {
  best_runs_store_only({{.id = "VER01"},
                        {.id = "VER02"},
                        {.id = "VER03"},
                        {.id = "VER04"},
                        {.id = "VER05"},
                        {.id = "VER06"}});
  // Rewrites tier 1's ordered list in place, giving full control of order and versions. Only
  // version_string is changed, so best_runs_ordered_refresh would undo the arrangement; that is
  // why the tests refill the body directly afterwards.
  const auto order = [](std::initializer_list<std::pair<const char*, const char*>> runs) {
    const Value list = BEST_RUNS_ORDERED.at(1);
    array_resize(list, 0);
    for (const auto& [id, version] : runs) {
      const Value r = struct_get(BEST_RUNS, id);
      r.set("version_string", version);
      array_push(list, r);
    }
  };
  ASSERT_NO_FATAL_FAILURE(enter_room());
  // A, A, B, B, A needs two lines: B before VER03 and A again before VER05. Each run is compared
  // with the version current at that point, so a version already seen gets a new line when it
  // returns.
  order({{"VER01", "A"}, {"VER02", "A"}, {"VER03", "B"}, {"VER04", "B"}, {"VER05", "A"}});
  best_runs_ui_populate_body();
  game_frames(2);
  std::vector<std::string> kinds = body_kinds();
  kinds.resize(7);
  EXPECT_EQ(kinds, (std::vector<std::string>{"S VER01", "S VER02", "V B", "S VER03", "S VER04",
                                             "V A", "S VER05"}));
  // A first run without a version: the next one's version becomes the current one silently.
  order({{"VER01", ""}, {"VER02", "A"}, {"VER03", "A"}});
  best_runs_ui_populate_body();
  game_frames(2);
  kinds = body_kinds();
  // Four cells are kept, one more than the runs, so the trailing empty place shows that no line
  // was added anywhere.
  kinds.resize(4);
  EXPECT_EQ(kinds, (std::vector<std::string>{"S VER01", "S VER02", "S VER03", "E"}));
  // Hovering a line explains beside the pointer; a click explains in a popup; the first back
  // closes the popup, the second leaves for the menu.
  order({{"VER01", "A"}, {"VER02", "B"}});
  best_runs_ui_populate_body();
  game_frames(2);
  const Value line = cells_of("best_runs_body").at(1);
  // The handler is called without moving the pointer, so the tooltip appears although nothing is
  // hovered. That is what makes it vanish again two frames later.
  method_call(line["on_hover_start"], Args(&line, 1));
  ASSERT_TRUE(tl_exists("mouseover_tooltip"));
  EXPECT_EQ(tl_get_frame("mouseover_tooltip")["properties"]["associated_tlid"], line["id"]);
  game_frames(2);  // the pointer is not over the line: the tooltip goes
  EXPECT_FALSE(tl_exists("mouseover_tooltip"));
  method_call(line["on_click"], Args(&line, 1));
  game_frames(2);
  ASSERT_TRUE(popup_tooltip_exists());
  // The size and text are checked on a tooltip frame built separately, not on the popup that is
  // open on the screen.
  const Value tip = _best_runs_version_tooltip_frame(1.2);
  EXPECT_EQ(tip["size"].at(0), Value(1200));
  EXPECT_EQ(tip["renderers"].at(1)["text"],
            Value("As the game changes, runs from older versions lose relevance. Out-of-date "
                  "runs will fall off your Best Runs board over time."));
  trigger_back_action();
  game_frames(2);
  EXPECT_FALSE(popup_tooltip_exists());
  EXPECT_EQ(room(), room_get_index("rm_best_runs"));
  trigger_back_action();
  ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 5));
  EXPECT_FALSE(tl_exists("best_runs"));
  EXPECT_FALSE(tl_exists("mouseover_tooltip"));
}

}  // namespace

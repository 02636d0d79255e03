// The run summary's builders from the real start-up, in the ranch: the item frames (a relic by
// discovery, ownership and Scavenger offer; a dude type with its roster count; the trinket bound
// to it or the empty slot; an eaten food) with their clicks, the block of one relic group laid
// out in rows with its family header or its dude and trinket frames, owned relics first, and the
// rows of relics outside the pool and of food behind their portraits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "src/assets/sprites.h"
#include "src/battle/scoreboard.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/items/relics/relic_offers.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/scavenger_offers.h"
#include "src/screens/flyer_kit.h"
#include "src/screens/run_summary.h"
#include "src/screens/trinket_frames.h"
#include "src/settings/skd_settings.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class RunSummaryFrames : public RanchScreen {
 protected:
  void SetUp() override {
    RanchScreen::SetUp();
    ASSERT_NO_FATAL_FAILURE(enter_ranch(7, false));
  }
  // The first n universal relics of the run's pool, hidden ones left out, in group order.
  static std::vector<std::string> pool_relics(size_t n) {
    std::vector<std::string> out;
    const Value ids = relic_group_get("universal")["relic_ids"];
    for (size_t i = 0; i < array_length(ids) && out.size() < n; ++i) {
      const Value id = ids.at(i);
      if (!static_cast<bool>(relic_get(id)["hidden"]) && relic_is_in_run_pool(id)) {
        out.push_back(id.str());
      }
    }
    EXPECT_EQ(out.size(), n);
    return out;
  }
  static Value id_array(const std::vector<std::string>& ids) {
    const Value a = array_create(0);
    for (const std::string& id : ids) array_push(a, Value(id));
    return a;
  }
  // The relic frames' ids of a row definition, in order; other cells as their names.
  static std::vector<std::string> row_items(const Value& row) {
    std::vector<std::string> out;
    const Value cells = row["cells"];
    for (size_t i = 0; i < array_length(cells); ++i) {
      const Value c = cells.at(i);
      const Value v = c["format"]["variables"];
      if (v.is_struct_value() && v["relic_id"].is_string()) {
        out.push_back(v["relic_id"].str());
      } else if (c["properties"]["family"].is_string()) {
        out.push_back("header");
      } else {
        out.push_back(c["name"].is_string() ? c["name"].str() : "?");
      }
    }
    return out;
  }
  // The group's relic list replaced for the test.
  static void file(const char* group_id, const std::vector<std::string>& ids) {
    const Value g = relic_group_get(group_id);
    ASSERT_TRUE(g.is_struct_value()) << group_id;
    g.set("relic_ids", id_array(ids));
  }
  // Parses the definition as a root frame and presses it: a button through its format's
  // click (its sound and its queued action), any other frame with the mouse.
  void press(const Value& definition) {
    const bool button = definition["format"].is_struct_value();
    const Value id = tl_parse(definition);
    tl_set_position(id, 1000, 1000);
    game_frames(2);
    if (button) {
      tl_button_click(id);
      game_frames(15);
    } else {
      click(id.str());
    }
  }
};

TEST_F(RunSummaryFrames, ARelicFrameShowsItsDiscoveryOwnershipAndOffer) {
  const std::vector<std::string> r = pool_relics(4);
  // r[0] never met; r[1] met and lent away; r[2] owned; r[3] owned and promised to lend.
  for (const std::string& id : {r[1], r[2], r[3]}) relic_acquire(Value(id));
  struct_remove(RELICS_OWNED, r[1]);
  array_push(SCAVENGER_OFFERS_ACCEPTED,
             struct_create({{"relic_to_gain", Value()}, {"relics_to_borrow", id_array({r[3]})}}));
  ASSERT_FALSE(collectible_is_discovered(Value(r[0])));
  struct Case {
    std::string id;
    bool dark;
    double fill;
    bool discovered;
    double alpha;
    bool badge;
  };
  const Case cases[] = {
      {r[0], false, 74, false, 0, false},    {r[0], true, 263172, false, 0, false},
      {r[1], false, 74, true, 0.3, false},   {r[2], false, 2883781, true, 1, false},
      {r[2], true, 4276545, true, 1, false}, {r[3], false, 2883781, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + (c.dark ? " dark" : ""));
    DARK_UI_MODE = c.dark;
    const Value f = run_summary_relic_frame(Value(c.id));
    EXPECT_EQ(f["size"], RUN_SUMMARY_ICON_SIZE);
    EXPECT_EQ(f["padding"], Value(0.1));
    const Value bg = f["renderers"].at(0);
    EXPECT_EQ(bg["main_color"], Value(c.fill));
    EXPECT_EQ(bg["border_color"], Value(c.dark ? 263172 : 74));
    const Value icon = f["renderers"].at(1);
    if (c.discovered) {
      EXPECT_EQ(icon["sprite"], relic_get_icon(Value(c.id)));
      EXPECT_EQ(icon["alpha"], Value(c.alpha));
    } else {
      EXPECT_EQ(icon["relic_icon"], relic_get_icon(Value(c.id)));
      EXPECT_TRUE(icon["draw"].is_method());
    }
    EXPECT_EQ(f["format"]["sound"], Value("sfx_ui_click"));
    ASSERT_EQ(array_length(f["attachments"]), 1u);
    const Value badge = f["attachments"].at(0);
    EXPECT_EQ(badge.is_undefined(), !c.badge);
    if (c.badge) {
      EXPECT_EQ(badge["name"], Value("Scavenger Icon"));
      EXPECT_EQ(badge["renderers"].at(0)["sprite"], ranch_scavenger_portrait());
    }
  }
  DARK_UI_MODE = false;
  // A press on a relic never met opens nothing; on one met, its summary.
  const size_t popups = array_length(POPUP_TOOLTIP_STACK);
  ASSERT_NO_FATAL_FAILURE(press(run_summary_relic_frame(Value(r[0]))));
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), popups);
  ASSERT_NO_FATAL_FAILURE(press(run_summary_relic_frame(Value(r[1]))));
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), popups + 1);
}

TEST_F(RunSummaryFrames, ADudeFrameCountsTheRosterAndATrinketFrameShowsTheSlot) {
  zuvov_clear();
  dude_generate("wizard");
  trinket_acquire("tr_fedora", "wizard");
  struct Case {
    const char* type;
    const char* count;
  };
  for (const Case& c : {Case{"wizard", "1"}, Case{"viking", "0"}}) {
    SCOPED_TRACE(c.type);
    const Value f = run_summary_dude_frame(c.type);
    EXPECT_EQ(f["size"], RUN_SUMMARY_ICON_SIZE);
    EXPECT_EQ(f["properties"]["dude_type_id"], Value(c.type));
    EXPECT_EQ(f["animators"]["type"], Value("ease_out_elastic"));
    EXPECT_EQ(f["animators"]["start_value"], Value(0.9));
    EXPECT_EQ(f["renderers"].at(0)["main_color"], Value(2883781));
    EXPECT_EQ(f["renderers"].at(0)["border_color"], Value(74));
    EXPECT_EQ(f["renderers"].at(1)["sprite"], dude_type_get_icon(c.type));
    const Value counter = f["attachments"].at(0);
    EXPECT_EQ(counter["name"], Value("Dude Counter Frame"));
    EXPECT_EQ(counter["renderers"].at(0)["text"], Value(c.count))
        << string(counter["renderers"].at(0)["text"]);
    EXPECT_EQ(counter["renderers"].at(0)["color"], Value(13887992));
  }
  DARK_UI_MODE = true;
  EXPECT_EQ(run_summary_dude_frame("basic")["renderers"].at(0)["main_color"], Value(4276545));
  EXPECT_EQ(run_summary_dude_frame("basic")["renderers"].at(0)["border_color"], Value(263172));
  DARK_UI_MODE = false;
  // The food dude's preview takes 0.9 of the size.
  EXPECT_EQ(run_summary_dude_frame("basic", RUN_SUMMARY_ICON_SIZE * 0.9)["size"], Value(126));

  // The trinket frames: the bound trinket on the lighter fill, or the empty slot.
  const Value bound = run_summary_trinket_frame("wizard");
  EXPECT_EQ(bound["renderers"].at(0)["main_color"], Value(7493212));
  EXPECT_EQ(bound["renderers"].at(0)["border_color"], Value(10858101));
  EXPECT_EQ(bound["renderers"].at(1)["sprite"], trinket_get_icon("tr_fedora"));
  EXPECT_EQ(bound["renderers"].at(1)["color"], Value(16777215));
  const Value slot = run_summary_trinket_frame("basic");
  EXPECT_EQ(slot["renderers"].at(0)["main_color"], Value(3023396));
  EXPECT_EQ(slot["renderers"].at(1)["sprite"], asset_get_index("sp_ui_trinket_slot"));
  EXPECT_TRUE(slot["format"]["variables"]["trinket_id"].is_undefined());

  // Presses: the dude's summary; the slot's toast; the trinket's summary.
  const size_t popups = array_length(POPUP_TOOLTIP_STACK);
  ASSERT_NO_FATAL_FAILURE(press(run_summary_dude_frame("wizard")));
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), popups + 1);
  POPUP_TOOLTIP_STACK = array_create(0);
  ASSERT_NO_FATAL_FAILURE(press(slot));
  EXPECT_EQ(array_length(tl_tag_search("infostream", true, false)), 1u);
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 0u);
  ASSERT_NO_FATAL_FAILURE(press(bound));
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 1u);
  // A thousand dudes of a type, counted with a separator (no frames run with them).
  for (int i = 0; i < 1000; ++i) dude_generate("basic");
  EXPECT_EQ(run_summary_dude_frame("basic")["attachments"].at(0)["renderers"].at(0)["text"],
            Value("1,000"));
}

TEST_F(RunSummaryFrames, AFoodFrameShowsTheMealAndTheEatersBadge) {
  food_consume(Value(struct_new<Food>(FOOD_TYPE_IDS.at(0), FOOD_SECONDARY_STATS.at(0))), "basic");
  const Value id = FOOD_IDS.at(0);
  const Value f = run_summary_food_frame(id);
  EXPECT_EQ(f["size"], RUN_SUMMARY_ICON_SIZE);
  EXPECT_EQ(run_summary_food_frame(id, 90)["size"], Value(90));
  EXPECT_EQ(f["properties"]["food"]["type"], FOOD_TYPE_IDS.at(0));
  EXPECT_EQ(f["renderers"].at(0)["color"], Value(74));
  EXPECT_EQ(f["renderers"].at(1)["sprite"], food_type_get_icon(FOOD_TYPE_IDS.at(0)));
  EXPECT_EQ(f["animators"]["seconds"], Value(0.5));
  ASSERT_EQ(array_length(f["attachments"]), 1u);
  EXPECT_FALSE(f["attachments"].at(0).is_undefined());
  const size_t popups = array_length(POPUP_TOOLTIP_STACK);
  ASSERT_NO_FATAL_FAILURE(press(f));
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), popups + 1);
}

TEST_F(RunSummaryFrames, AGroupsBlockRowsItsRelicsOwnedFirstUnderItsHeaderOrDudeFrames) {
  const std::vector<std::string> r = pool_relics(12);
  // The universal group, 7 listed, 3 to a row: 3, 3 and 1, no first frame.
  file("universal", {r.begin(), r.begin() + 7});
  const Value uni = run_summary_group_frame("universal", 3);
  ASSERT_FALSE(uni.is_undefined());
  EXPECT_EQ(uni["id"], Value("universal_relics_container"));
  EXPECT_EQ(uni["renderers"].at(0)["color"], Value(458873));
  const Value rows = uni["cells"];
  ASSERT_EQ(array_length(rows), 3u);
  EXPECT_EQ(row_items(rows.at(0)), (std::vector<std::string>{r[0], r[1], r[2]}));
  EXPECT_EQ(row_items(rows.at(2)), (std::vector<std::string>{r[6]}));
  EXPECT_EQ(rows.at(1)["id"], Value("universal_relics_row_3"));
  EXPECT_EQ(rows.at(2)["id"], Value("universal_relics_row_6"));

  // A family, 12 listed, 9 to a row: the header and 9, then 3; owned relics first, then the
  // relics of an accepted offer (an owned one among them), each class in the group's order.
  std::string family;
  for (size_t i = 0; i < array_length(RELIC_GROUP_IDS) && family.empty(); ++i) {
    const Value g = relic_group_get(RELIC_GROUP_IDS.at(i));
    if (g["type"] == Value(RELIC_GROUP_FAMILY)) family = g["id"].str();
  }
  ASSERT_FALSE(family.empty());
  file(family.c_str(), r);
  relic_acquire(Value(r[4]));
  relic_acquire(Value(r[8]));
  array_push(SCAVENGER_OFFERS_ACCEPTED, struct_create({{"relic_to_gain", Value(r[10])},
                                                       {"relics_to_borrow", id_array({r[4]})}}));
  const Value fam = run_summary_group_frame(Value(family));
  ASSERT_EQ(array_length(fam["cells"]), 2u);
  const std::vector<std::string> first = row_items(fam["cells"].at(0));
  ASSERT_EQ(first.size(), 10u);
  EXPECT_EQ(first[0], "header");
  EXPECT_EQ(first[1], r[8]);   // owned
  EXPECT_EQ(first[2], r[4]);   // owned, yet promised to the Scavenger
  EXPECT_EQ(first[3], r[10]);  // the Scavenger's bonus
  EXPECT_EQ(first[4], r[0]);
  EXPECT_EQ(row_items(fam["cells"].at(1)).size(), 3u);
  EXPECT_EQ(fam["cells"].at(0)["id"], Value(family + "_relics_row_0"));
  EXPECT_EQ(fam["cells"].at(1)["id"], Value(family + "_relics_row_9"));
  EXPECT_EQ(fam["cells"].at(0)["cells"].at(0)["properties"]["family"], Value(family));
  DARK_UI_MODE = true;
  EXPECT_EQ(run_summary_group_frame(Value(family))["renderers"].at(0)["color"], Value(1513239));
  DARK_UI_MODE = false;

  // A dude type, 7 listed: one row of the dude frame, the trinket frame and the 7 relics,
  // whatever column count is passed.
  file("wizard", {r.begin(), r.begin() + 7});
  const Value dude = run_summary_group_frame("wizard", 3);
  ASSERT_EQ(array_length(dude["cells"]), 1u);
  const std::vector<std::string> items = row_items(dude["cells"].at(0));
  ASSERT_EQ(items.size(), 9u);
  EXPECT_EQ(items[0], "Run Summary Dude");
  EXPECT_EQ(items[1], "Run Summary Trinket Slot");

  // Nothing listed (out of the pool, or hidden): no block, no dude or trinket frame.
  std::string stray;
  for (size_t i = 0; i < array_length(RELIC_IDS) && stray.empty(); ++i) {
    const Value id = RELIC_IDS.at(i);
    if (!relic_is_in_run_pool(id)) stray = id.str();
  }
  ASSERT_FALSE(stray.empty());
  file("wizard", {stray});
  EXPECT_TRUE(run_summary_group_frame("wizard").is_undefined());
  file("wizard", {});
  EXPECT_TRUE(run_summary_group_frame("wizard").is_undefined());
}

TEST_F(RunSummaryFrames, TheRowsOutsideThePoolShowTheirPortraitUpToTwoItems) {
  const std::vector<std::string> r = pool_relics(3);
  run_summary_spawn();
  game_frames(2);
  ASSERT_TRUE(tl_exists("run_summary_center"));
  struct Case {
    size_t n;
    bool portrait;
  };
  for (const Case& c : {Case{1, true}, Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE(c.n);
    const size_t before = array_length(tl_get_cells("run_summary_center"));
    run_summary_populate_wandering(id_array({r.begin(), r.begin() + c.n}),
                                   ranch_smuggler_portrait());
    const Value center = tl_get_cells("run_summary_center");
    ASSERT_EQ(array_length(center), before + 1);
    const Value row = center.at(static_cast<int64_t>(before));
    EXPECT_EQ(tl_get_frame(row["id"])["size"].at(0), Value(490));
    const Value inner = tl_get_cells(row["id"]).at(0);
    const Value cells = tl_get_cells(inner["id"]);
    ASSERT_EQ(array_length(cells), c.n + (c.portrait ? 1 : 0));
    if (c.portrait) {
      EXPECT_EQ(cells.at(0)["renderers"].at(0)["sprite"], ranch_smuggler_portrait());
    }
  }
  // Food, one meal: the row's own portrait, a picture of its own that no visitor shows.
  food_consume(Value(struct_new<Food>(FOOD_TYPE_IDS.at(0), FOOD_SECONDARY_STATS.at(0))), "basic");
  run_summary_populate_food();
  {
    const Value center = tl_get_cells("run_summary_center");
    const Value row = center.at(static_cast<int64_t>(array_length(center) - 1));
    const Value cells = tl_get_cells(tl_get_cells(row["id"]).at(0)["id"]);
    ASSERT_EQ(array_length(cells), 2u);
    const Value portrait = cells.at(0)["renderers"].at(0)["sprite"];
    EXPECT_EQ(portrait, assets_sprite_find("sp_ui_food_row_portrait"));
    for (const Value& visitor :
         {ranch_food_dude_portrait(), ranch_scavenger_portrait(), ranch_smuggler_portrait()}) {
      EXPECT_NE(portrait, visitor);
    }
    tl_destroy(row["id"]);
  }
  // Food, three meals: no portrait; the row is 500 wide.
  for (int i = 1; i < 3; ++i) {
    food_consume(Value(struct_new<Food>(FOOD_TYPE_IDS.at(i), FOOD_SECONDARY_STATS.at(0))), "basic");
  }
  run_summary_populate_food();
  const Value center = tl_get_cells("run_summary_center");
  const Value row = center.at(static_cast<int64_t>(array_length(center) - 1));
  EXPECT_EQ(tl_get_frame(row["id"])["size"].at(0), Value(500));
  EXPECT_EQ(array_length(tl_get_cells(tl_get_cells(row["id"]).at(0)["id"])), 3u);
}

}  // namespace

namespace {

TEST_F(RunSummaryFrames, ThePriorScoreboardButtonSitsTopLeftAfterRoundOneAndOpensTheLastBattle) {
  const Value saved = SCOREBOARD_STATS;
  SCOREBOARD_STATS = struct_create();
  EXPECT_TRUE(prior_scoreboard_button().is_undefined());  // nothing recorded
  SCOREBOARD_STATS = saved;
  if (struct_get_names_list(SCOREBOARD_STATS).empty()) {
    struct_set(SCOREBOARD_STATS, "basic", struct_create());
  }
  WEEK = 1;
  EXPECT_TRUE(prior_scoreboard_button().is_undefined());
  WEEK = 7;
  const Value b = prior_scoreboard_button();
  ASSERT_FALSE(b.is_undefined());
  EXPECT_EQ(b["size"], Value(120));
  EXPECT_EQ(b["origin"].at(0), Value(0));
  EXPECT_EQ(b["anchor"].at(1), Value(0));
  EXPECT_EQ(b["renderers"].at(0)["main_color"], Value(2624925));
  EXPECT_EQ(b["renderers"].at(0)["border_color"], Value(2203876));
  // Attached to the run summary it sits in the popup's top-left corner, found by its own icon
  // (not the ranger's arrow that a breakdown row shows); its press opens the last battle's popup.
  run_summary_spawn();
  game_frames(20);
  std::string button;
  const Value children = tl_get_children("run_summary_ui");
  for (size_t i = 0; i < array_length(children); ++i) {
    const Value r = children.at(i)["renderers"];
    if (array_length(r) > 1 && r.at(1)["sprite"] == asset_get_index("sp_scoreboard_prior")) {
      button = children.at(i)["id"].str();
    }
  }
  ASSERT_FALSE(button.empty());
  // In the top-left corner, inside the popup's padding of 50 (the audio button's, top right).
  EXPECT_NEAR(real(edge(button).left), real(edge("run_summary_ui").left) + 50, 1);
  EXPECT_NEAR(real(edge(button).top), real(edge("run_summary_ui").top) + 50, 1);
  const size_t popups = array_length(POPUP_TOOLTIP_STACK);
  tl_button_click(Value(button));
  game_frames(15);
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), popups + 1);
}

}  // namespace

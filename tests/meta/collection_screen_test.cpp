// The collection screen from the program's real start-up, headless: reached by the main menu's
// MY COLLECTION button; its shell in both UI modes, the tier row and a tier switch, the sections
// of trinkets and relic groups with their rows of cells, the detail pane of a selected cell with
// its statistics, a dude cell's voice, and leaving by the back input.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/graphics/resolution.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/meta/collection/collectible_color.h"
#include "src/meta/collection/collection_detail_pane.h"
#include "src/meta/collection/collection_layout.h"
#include "src/meta/collection/collection_picture_panel.h"
#include "src/meta/collection/collection_screen.h"
#include "src/meta/collection/collection_sections.h"
#include "src/meta/collection/collection_stats_panel.h"
#include "src/run/tiers.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/graphics/exact_screen.h"
#include "tests/meta/meta_screen_frames.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

constexpr double kDarkRoot = 0x414141, kLightRoot = 0x2C00C5;    // #414141, #C5002C
constexpr double kDarkLeft = 0x040404, kLightLeft = 0x00004A;    // #040404, #4A0000
constexpr double kDarkRight = 0x272727, kLightRight = 0x280D9D;  // #272727, #9D0D28

// The first text a renderer of the frame or of its cells (or its template) shows, depth first.
std::string first_text(const Value& frame_or_id) {
  const Value frame = frame_of(frame_or_id);
  if (!frame.is_struct_value()) return "";
  const Value renderers = frame["renderers"];
  for (size_t i = 0; renderers.is_array() && i < array_length(renderers); ++i) {
    const Value r = renderers.at(static_cast<int64_t>(i));
    if (r.is_struct_value() && r["text"].is_string() && !r["text"].str().empty()) {
      return r["text"].str();
    }
  }
  const Value cells = frame["cells"];
  for (size_t i = 0; cells.is_array() && i < array_length(cells); ++i) {
    const std::string t = first_text(cells.at(static_cast<int64_t>(i)));
    if (!t.empty()) return t;
  }
  if (frame["template"].is_struct_value()) return first_text(frame["template"]);
  return "";
}

std::vector<std::string> ids_of(const Value& cells) {
  std::vector<std::string> out;
  for (size_t i = 0; cells.is_array() && i < array_length(cells); ++i) {
    out.push_back(engine::string(frame_of(cells.at(static_cast<int64_t>(i)))["id"]));
  }
  return out;
}

std::vector<double> numbers(const Value& array) {
  std::vector<double> out;
  for (const Value& v : array_items(array)) out.push_back(real(v));
  return out;
}

const TrellaneBox& edge_of(const Value& frame_or_id) {
  return *struct_cast<TrellaneBox>(struct_cast<Trellane>(frame_of(frame_or_id))->edge);
}

// The collectible's record in the tier, with the fields over an empty one.
void record(double tier, const Value& id, std::initializer_list<std::pair<std::string, Value>> f) {
  const Value r = struct_create();
  for (const auto& [k, v] : f) struct_set(r, k, v);
  struct_set(COLLECTIBLES_BY_TIER.at(tier), engine::string(id), r);
  collectible_count_cache_invalidate(tier);
}

// A dude type group with a dude type that has both voice sounds.
Value voiced_class_group() {
  for (const Value& g : array_items(RELIC_GROUP_IDS)) {
    const Value group = relic_group_get(g);
    if (group["type"] != Value(RELIC_GROUP_DUDE_TYPE) || array_length(group["relic_ids"]) < 7) {
      continue;
    }
    const Value type = dude_type_get(g);
    if (type.is_struct_value() && !engine::string(type["recruit_sound"]).empty() &&
        !engine::string(type["get_thrown_sound"]).empty()) {
      return g;
    }
  }
  return undefined;
}

class CollectionScreenRoom : public ::testing::Test {
 protected:
  // What TearDown puts back is kept first: it runs also after a SetUp that failed.
  void SetUp() override {
    saved_ = {DARK_UI_MODE, DEVELOPER_MODE, COLLECTIBLES_FORCE_VISIBLE};
    ASSERT_NO_FATAL_FAILURE(meta_screen_open(platform_));
  }
  void TearDown() override {
    DARK_UI_MODE = saved_[0];
    DEVELOPER_MODE = saved_[1];
    COLLECTIBLES_FORCE_VISIBLE = saved_[2];
    for (auto& [record, key, value] : flags_) record.set(key, value);
    tier_set(1);
    started_screen_close();
  }
  void enter() {
    ASSERT_NO_FATAL_FAILURE(click("button_collections"));
    ASSERT_TRUE(game_run_until(
        [] { return room_get_name(room()) == "rm_collections" && tl_exists("collections_ui"); },
        60));
    game_frames(40);  // past the fade from black
  }
  // Rebuilds the screen as a tier switch does.
  static void rebuild(int settle_frames = 3) {
    tl_destroy("collections_ui");
    collections_ui_spawn();
    game_frames(settle_frames);
  }
  // Sets a flag on a registry record, put back after the test.
  void set_flag(const Value& record, const std::string& key, const Value& value) {
    flags_.push_back({record, key, record[key]});
    record.set(key, value);
  }
  // As a press on the cell does: selected first, then its button clicked.
  static void select(const Value& frame) {
    const Value f = frame_of(frame);
    tl_select(f["id"]);
    method_call(f["on_click"], Args(&f, 1));
    game_frames(8);  // past the button's activation delay of 0.1 s
  }
  static Value detail() {
    const Value cells = cells_of(COLLECTIONS_UI_RIGHT_PANE_ID);
    return array_length(cells) == 1 ? cells.at(0) : Value();
  }
  OffscreenPlatform platform_;
  std::vector<Value> saved_;
  struct Flag {
    Value record;
    std::string key;
    Value value;
  };
  std::vector<Flag> flags_;
};

TEST_F(CollectionScreenRoom, TheShellInBothModesBesideItsSpacersAndItsResize) {
  for (const bool dark : {true, false}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    DARK_UI_MODE = dark;
    if (dark) {
      ASSERT_NO_FATAL_FAILURE(enter());
    } else {
      rebuild();
    }
    game_frames(2);
    const Value root = tl_get_frame("collections_ui");
    const Value cells = cells_of("collections_ui");
    ASSERT_EQ(array_length(cells), 4u);
    EXPECT_EQ(cells.at(1)["id"], Value(COLLECTIONS_UI_LEFT_PANE_ID));
    EXPECT_EQ(cells.at(2)["id"], Value(COLLECTIONS_UI_RIGHT_PANE_ID));
    const TrellaneBox& left = edge_of(COLLECTIONS_UI_LEFT_PANE_ID);
    const TrellaneBox& right = edge_of(COLLECTIONS_UI_RIGHT_PANE_ID);
    EXPECT_NEAR(left.width.number(), COLLECTIONS_LEFT_PANE_WIDTH.number(), 0.5);
    EXPECT_NEAR(right.width.number(), COLLECTIONS_RIGHT_PANE_WIDTH.number(), 0.5);
    EXPECT_NEAR(right.left.number() - left.right.number(), 60, 0.5);
    // The spacers share what is left equally, one on each side.
    const TrellaneBox& root_box = edge_of("collections_ui");
    EXPECT_NEAR(left.left.number() - root_box.left.number(),
                root_box.right.number() - right.right.number(), 1);
    // The fills as drawn: the room, the left pane, the empty detail pane.
    const double y = root_box.ycenter.number();
    EXPECT_EQ(gui_pixel(root_box.left.number() + 5, y + 200),
              backbuffer_rgb(dark ? kDarkRoot : kLightRoot));
    EXPECT_EQ(gui_pixel(left.left.number() + 10, left.bottom.number() - 10),
              backbuffer_rgb(dark ? kDarkLeft : kLightLeft));
    EXPECT_EQ(gui_pixel(right.xcenter.number(), right.ycenter.number()),
              backbuffer_rgb(dark ? kDarkRight : kLightRight));
    EXPECT_EQ(array_length(tl_get_cells(COLLECTIONS_UI_RIGHT_PANE_ID)), 0u);
    (void)root;
  }
  // A resolution change moves the root to the new GUI while the panes keep their widths.
  const double left_width = edge_of(COLLECTIONS_UI_LEFT_PANE_ID).width.number();
  const double right_width = edge_of(COLLECTIONS_UI_RIGHT_PANE_ID).width.number();
  resolution_set(1600, 900);
  tl_event_emit("resolution_change");
  game_frames(2);
  EXPECT_NEAR(edge_of("collections_ui").xcenter.number(), GUI_XCENTER, 0.5);
  EXPECT_NEAR(edge_of(COLLECTIONS_UI_LEFT_PANE_ID).width.number(), left_width, 0.5);
  EXPECT_NEAR(edge_of(COLLECTIONS_UI_RIGHT_PANE_ID).width.number(), right_width, 0.5);
}

TEST_F(CollectionScreenRoom, TheTierRowAppearsWithTheFirstSilverDudeAndSwitchesTheTier) {
  ASSERT_NO_FATAL_FAILURE(enter());
  // No silver dude in tier 1: the stars block holds the two bars alone.
  const Value block = cells_of(COLLECTIONS_UI_LEFT_PANE_ID).at(2);
  EXPECT_EQ(array_length(block["cells"]), 2u);
  EXPECT_TRUE(collections_ui_tier_selection_row().is_undefined());
  // A silver relic does not offer the row; a silver dude type does.
  record(1, RELIC_IDS.at(0), {{"silver_star", true}});
  EXPECT_TRUE(collections_ui_tier_selection_row().is_undefined());
  record(1, DUDE_TYPE_IDS.at(1), {{"silver_star", true}});
  record(2, RELIC_IDS.at(0), {{"silver_star", true}, {"gold_star", true}});
  rebuild(40);  // past the buttons' cooldown
  const Value stars = cells_of(COLLECTIONS_UI_LEFT_PANE_ID).at(2);
  ASSERT_EQ(array_length(stars["cells"]), 3u);
  const Value buttons = cells_of(frame_of(stars["cells"].at(0)));
  ASSERT_EQ(array_length(buttons), 3u);  // tiers 1 to 3
  EXPECT_EQ(first_text(buttons.at(1)), "Tier 2");
  const TrellaneBox& b0 = edge_of(buttons.at(0));
  const TrellaneBox& b1 = edge_of(buttons.at(1));
  const TrellaneBox& b2 = edge_of(buttons.at(2));
  EXPECT_NEAR(b0.width.number(), b1.width.number(), 1);
  EXPECT_NEAR(b1.width.number(), b2.width.number(), 1);
  EXPECT_NEAR(b1.left.number() - b0.right.number(), 20, 1);
  // The current tier's button: clicked, it clicks and changes nothing.
  const Value root_before = tl_get_frame("collections_ui");
  ASSERT_NO_FATAL_FAILURE(click(buttons.at(0)["id"]));
  EXPECT_EQ(TIER, Value(1));
  EXPECT_TRUE(tl_get_frame("collections_ui") == root_before);
  EXPECT_NEAR(_sonavel_sound_find("sfx_ui_click")->time_last_played.number(),
              TRELLANEFRAMES->total_seconds.number(), 0.3);
  // Another tier: the screen is built again for it, with an empty detail pane.
  select(tl_get_frame("collection_relic_" + engine::string(RELIC_IDS.at(0))));
  ASSERT_FALSE(detail().is_undefined());
  ASSERT_NO_FATAL_FAILURE(click(buttons.at(1)["id"]));
  EXPECT_EQ(TIER, Value(2));
  EXPECT_FALSE(tl_get_frame("collections_ui") == root_before);
  EXPECT_EQ(array_length(tl_get_cells(COLLECTIONS_UI_RIGHT_PANE_ID)), 0u);
  // The bars are those of tier 2: one silver and one gold star.
  const Value silver = tl_get_frame("silver_bar");
  const Value gold = tl_get_frame("gold_bar");
  ASSERT_TRUE(silver.is_struct_value() && gold.is_struct_value());
  EXPECT_EQ(collectibles_get_num_silver_stars_tier(), 1);
  EXPECT_EQ(collectibles_get_num_gold_stars_tier(), 1);
  // The discoveries bar stays on tier 1 whichever tier is shown.
  EXPECT_EQ(collectibles_get_num_discovered(), 2);
}

TEST_F(CollectionScreenRoom, SectionsStandInTheOrderOfTheirFirstShownRelic) {
  ASSERT_NO_FATAL_FAILURE(enter());
  const Value cells = cells_of(COLLECTIONS_UI_LEFT_PANE_ID);
  ASSERT_GT(array_length(cells), 4u);
  EXPECT_EQ(first_text(cells.at(0)), "MY COLLECTION");
  EXPECT_EQ(cells.at(3)["id"], Value("collection_group_trinkets"));
  // Every section after the trinkets is a family, the promoter or the universal group, each
  // once, in the order their first relics come in RELIC_IDS.
  std::vector<std::string> expected;
  for (const Value& id : array_items(RELIC_IDS)) {
    const Value relic = relic_get(id);
    if (static_cast<bool>(relic["hidden"]) || static_cast<bool>(relic["developer"])) continue;
    const std::string group = engine::string(relic["groups"].at(0));
    if (relic_group_get(group)["type"] == Value(RELIC_GROUP_DUDE_TYPE)) continue;
    if (std::find(expected.begin(), expected.end(), "collection_group_" + group) ==
        expected.end()) {
      expected.push_back("collection_group_" + group);
    }
  }
  std::vector<std::string> shown = ids_of(tl_get_cells(COLLECTIONS_UI_LEFT_PANE_ID));
  shown.erase(shown.begin(), shown.begin() + 4);
  EXPECT_EQ(shown, expected);
  EXPECT_GE(shown.size(), 8u);  // six families, the promoter and the universal relics
  // A second call for a relic of a standing section adds nothing.
  const size_t before = array_length(tl_get_cells(COLLECTIONS_UI_LEFT_PANE_ID));
  collections_ui_spawn_section(RELIC_IDS.at(0));
  EXPECT_EQ(array_length(tl_get_cells(COLLECTIONS_UI_LEFT_PANE_ID)), before);
  // A family section: its own relics, one separator, then one block per class in its order.
  const Value family = DUDE_TAG_IDS.at(0);
  const Value group = relic_group_get(family);
  const std::string family_id = engine::string(family);
  ASSERT_TRUE(tl_exists(Value(family_id + "_container")));
  const Value inner = cells_of(family_id + "_container");
  std::vector<std::string> blocks = {family_id + "_relics_container", ""};
  for (const Value& child : array_items(group["children"])) {
    if (!collections_ui_group_relics(child).is_undefined()) {
      blocks.push_back(engine::string(child) + "_relics_container");
    }
  }
  EXPECT_EQ(ids_of(inner).size(), blocks.size());
  const std::vector<std::string> inner_ids = ids_of(inner);
  for (size_t i = 0; i < blocks.size() && i < inner_ids.size(); ++i) {
    if (!blocks[i].empty()) {
      EXPECT_EQ(inner_ids[i], blocks[i]) << i;
    }
  }
  // The universal section: one block, no separator.
  EXPECT_EQ(array_length(tl_get_cells("universal_container")), 1u);
}

TEST_F(CollectionScreenRoom, HiddenAndDeveloperRelicsOpenNoSection) {
  ASSERT_NO_FATAL_FAILURE(enter());
  const Value promoter = relic_group_get("promoter");
  ASSERT_GT(array_length(promoter["relic_ids"]), 0u);
  for (const Value& id : array_items(promoter["relic_ids"]))
    set_flag(relic_get(id), "developer", true);
  rebuild();
  EXPECT_FALSE(tl_exists("collection_group_promoter"));
  DEVELOPER_MODE = true;
  rebuild();
  EXPECT_TRUE(tl_exists("collection_group_promoter"));
  for (const Value& id : array_items(promoter["relic_ids"]))
    set_flag(relic_get(id), "hidden", true);
  rebuild();
  EXPECT_FALSE(tl_exists("collection_group_promoter"));
}

TEST_F(CollectionScreenRoom, RowsOfEightNumberedByTheListPositionThatOpensThem) {
  ASSERT_NO_FATAL_FAILURE(enter());
  const Value universal = relic_group_get("universal");
  const size_t n = array_length(universal["relic_ids"]);
  ASSERT_GE(n, 20u);
  // All shown: rows opened at 0, 8, 16, ...; the last holds the rest.
  auto rows = [](const Value& block) { return block.is_undefined() ? Value() : block["cells"]; };
  Value block = collections_ui_group_relics("universal");
  std::vector<std::string> expected;
  for (size_t i = 0; i < n; i += 8) expected.push_back("universal_relics_row_" + std::to_string(i));
  EXPECT_EQ(ids_of(rows(block)), expected);
  EXPECT_EQ(array_length(rows(block).at(0)["cells"]), 8u);
  // Two hidden relics at positions 1 and 2: the next rows open at positions 10 and 18.
  set_flag(relic_get(universal["relic_ids"].at(1)), "hidden", true);
  set_flag(relic_get(universal["relic_ids"].at(2)), "hidden", true);
  block = collections_ui_group_relics("universal");
  EXPECT_EQ(ids_of(rows(block)).at(1), "universal_relics_row_10");
  EXPECT_EQ(ids_of(rows(block)).at(2), "universal_relics_row_18");
  // A class: its dude cell first, then seven relics in one row; an eighth opens row 7.
  const Value cls = voiced_class_group();
  ASSERT_FALSE(cls.is_undefined());
  const Value class_group = relic_group_get(cls);
  const std::string c = engine::string(cls);
  block = collections_ui_group_relics(cls);
  const Value first_row = rows(block).at(0);
  EXPECT_EQ(first_row["id"], Value(c + "_relics_row_0"));
  ASSERT_EQ(array_length(first_row["cells"]), 8u);
  EXPECT_EQ(first_row["cells"].at(0)["format"]["variables"]["dude_type_id"], cls);
  EXPECT_EQ(first_row["cells"].at(1)["id"],
            Value("collection_relic_" + engine::string(class_group["relic_ids"].at(0))));
  // Only hidden relics: no block, and no dude cell either.
  for (const Value& id : array_items(class_group["relic_ids"]))
    set_flag(relic_get(id), "hidden", true);
  EXPECT_TRUE(collections_ui_group_relics(cls).is_undefined());
}

TEST_F(CollectionScreenRoom, TheTrinketSectionListsWhatIsShownInRowsOfEight) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_GE(array_length(TRINKET_IDS), 14u);
  auto respawn = [] {
    tl_destroy("collection_group_trinkets");
    game_frame();
    collections_ui_spawn_trinkets();
    game_frame();
  };
  // Trinkets 8 to 11 hidden and 3 a developer's, the rest past 13 hidden too: 0-2, 4-7 and 12,
  // 13 listed; the second row opens at index 13.
  for (size_t i = 8; i < array_length(TRINKET_IDS); ++i) {
    if (i != 12 && i != 13) set_flag(trinket_get_info(TRINKET_IDS.at(i)), "hidden", true);
  }
  set_flag(trinket_get_info(TRINKET_IDS.at(3)), "developer", true);
  respawn();
  EXPECT_EQ(ids_of(tl_get_cells("trinkets_trinkets_container")),
            (std::vector<std::string>{"trinkets_trinkets_row_0", "trinkets_trinkets_row_13"}));
  EXPECT_EQ(array_length(tl_get_cells("trinkets_trinkets_row_0")), 8u);
  EXPECT_EQ(ids_of(tl_get_cells("trinkets_trinkets_row_13")),
            std::vector<std::string>{"collection_trinket_" + engine::string(TRINKET_IDS.at(13))});
  // In developer mode the developer's trinket is listed: rows open at 0 and 12.
  DEVELOPER_MODE = true;
  respawn();
  EXPECT_EQ(ids_of(tl_get_cells("trinkets_trinkets_container")),
            (std::vector<std::string>{"trinkets_trinkets_row_0", "trinkets_trinkets_row_12"}));
  // A second call while the section stands adds nothing.
  collections_ui_spawn_trinkets();
  EXPECT_EQ(array_length(tl_get_cells("trinkets_trinkets_container")), 2u);
  // Nothing to list: no section at all, and the first group's section comes next.
  DEVELOPER_MODE = false;
  for (size_t i = 0; i < 14; ++i) set_flag(trinket_get_info(TRINKET_IDS.at(i)), "hidden", true);
  rebuild();
  EXPECT_FALSE(tl_exists("collection_group_trinkets"));
  const std::string fourth = engine::string(cells_of(COLLECTIONS_UI_LEFT_PANE_ID).at(3)["id"]);
  EXPECT_EQ(fourth.rfind("collection_group_", 0), 0u) << fourth;
}

TEST_F(CollectionScreenRoom, GroupIdsByTheFirstRegistryThatHasTheId) {
  const Value trinket = TRINKET_IDS.at(0);
  const Value relic = RELIC_IDS.at(0);
  const Value type = DUDE_TYPE_IDS.at(0);
  EXPECT_EQ(collectible_get_group_id(trinket), Value("trinkets"));
  EXPECT_EQ(collectible_get_group_id(relic), relic_get(relic)["groups"].at(0));
  EXPECT_EQ(collectible_get_group_id(type), type);
  EXPECT_TRUE(collectible_get_group_id("no_such_collectible").is_undefined());
  set_flag(relic_get(relic), "groups", array_create(0));
  EXPECT_TRUE(collectible_get_group_id(relic).is_undefined());
}

TEST_F(CollectionScreenRoom, TheStatisticsOfTheCurrentTierWithTheLanguagesSeparators) {
  const Value relic = RELIC_IDS.at(4);
  struct Case {
    double tier;
    bool recorded;
    double best, played;
    const char* best_text;
    const char* played_text;
  };
  for (const Case& c :
       {Case{1, false, 0, 0, "0", "0"}, Case{1, true, 1234, 7, "1,234", "7"},
        Case{2, true, 58, 1234567, "58", "1,234,567"}, Case{3, false, 0, 0, "0", "0"}}) {
    SCOPED_TRACE(c.best_text);
    if (c.recorded) {
      record(c.tier, relic, {{"best_round", c.best}, {"rounds_played", c.played}});
    }
    tier_set(c.tier);
    const Value panel = collections_ui_collectible_stats_frame(relic);
    ASSERT_EQ(array_length(panel["cells"]), 2u);
    EXPECT_EQ(first_text(panel["cells"].at(0)), "Stats");
    const Value rows = panel["cells"].at(1)["cells"];
    ASSERT_EQ(array_length(rows), 2u);
    const auto texts = [](const Value& row) {
      return std::pair{row["cells"].at(0)["renderers"].at(0)["text"].str(),
                       row["cells"].at(1)["renderers"].at(0)["text"].str()};
    };
    EXPECT_EQ(texts(rows.at(0)), (std::pair<std::string, std::string>{"Best Run", c.best_text}));
    EXPECT_EQ(texts(rows.at(1)),
              (std::pair<std::string, std::string>{"Rounds Played", c.played_text}));
  }
  // The name fills what the value leaves; the value keeps to the right.
  const Value row = _collectable_item_stat_row("a", "b");
  EXPECT_EQ(numbers(row["cells"].at(0)["size"]), (std::vector<double>{0, -1}));
  EXPECT_EQ(numbers(row["cells"].at(1)["size"]), (std::vector<double>{-1, -1}));
  EXPECT_EQ(numbers(row["cells"].at(1)["renderers"].at(0)["alignment"]),
            (std::vector<double>{2, 1}));
}

// Under a dude's picture on this screen the family badges keep their hover card and take no
// click; in the dude summary of a run room the same badges open the zoomed family card.
TEST_F(CollectionScreenRoom, FamilyBadgesUnderTheDudesPictureHoverButTakeNoClick) {
  Value type;
  for (const Value& id : array_items(DUDE_TYPE_IDS)) {
    const Value t = dude_type_get(id);
    if (t.is_struct_value() && t["tags"].is_array() && array_length(t["tags"]) > 0) {
      type = id;
      break;
    }
  }
  ASSERT_TRUE(type.is_string());
  record(1, type, {{"rounds_played", 2}});
  ASSERT_NO_FATAL_FAILURE(enter());
  collection_ui_spawn_tooltip(type);
  game_frames(3);
  const Value picture = cells_of(detail()).at(1);
  ASSERT_EQ(picture["name"], Value("Dude Sprite"));
  Value badge;
  const Value attachments = picture["attachments"];
  for (size_t i = 0; attachments.is_array() && i < array_length(attachments); ++i) {
    const Value a = frame_of(attachments.at(static_cast<int64_t>(i)));
    if (!a.is_struct_value()) continue;
    const Value cells = cells_of(a);
    if (array_length(cells) > 0 && !cells.at(0)["properties"]["tag_id"].is_undefined()) {
      badge = cells.at(0);
    }
  }
  ASSERT_TRUE(badge.is_struct_value());
  ASSERT_FALSE(popup_tooltip_exists());
  ASSERT_NO_FATAL_FAILURE(click(badge["id"]));
  EXPECT_TRUE(tl_exists("mouseover_tooltip")) << "the hover card";
  EXPECT_FALSE(popup_tooltip_exists()) << "a click on the badge opened the zoomed card";
  const Value summary = collection_ui_tooltip_visual_frame(type, false, 900, TIER, true, true);
  EXPECT_TRUE(summary["attachments"].at(1)["template"]["cells"].at(0)["on_click"].is_method());
}

TEST_F(CollectionScreenRoom, TheDetailPaneShowsTheSelectedCollectibleOrTheUnknownTexts) {
  const Value relic = RELIC_IDS.at(0);
  const Value trinket = TRINKET_IDS.at(0);
  record(1, trinket, {{"best_round", 12}});  // discovered (a record in tier 1)
  ASSERT_NO_FATAL_FAILURE(enter());
  // An undiscovered relic: "???" and the unknown description, with its statistics.
  ASSERT_NO_FATAL_FAILURE(click("collection_relic_" + engine::string(relic)));
  Value pane = detail();
  ASSERT_TRUE(pane.is_struct_value());
  EXPECT_EQ(pane["name"], Value("Tooltip Frame"));
  Value parts = cells_of(pane);
  ASSERT_EQ(array_length(parts), 4u);
  EXPECT_EQ(first_text(parts.at(0)), "???");
  EXPECT_EQ(first_text(parts.at(2)), "Dude... like... what even IS this???");
  EXPECT_EQ(first_text(parts.at(3)), "Stats");
  // A discovered trinket: its name, and the pane holds one frame only.
  ASSERT_NO_FATAL_FAILURE(click("collection_trinket_" + engine::string(trinket)));
  EXPECT_EQ(array_length(tl_get_cells(COLLECTIONS_UI_RIGHT_PANE_ID)), 1u);
  parts = cells_of(detail());
  EXPECT_EQ(first_text(parts.at(0)), engine::string(trinket_get_name(trinket)));
  EXPECT_NE(first_text(parts.at(2)), "Dude... like... what even IS this???");
  // Selecting the selected cell again does not rebuild the pane.
  const Value shown = detail();
  select(tl_get_frame("collection_trinket_" + engine::string(trinket)));
  EXPECT_TRUE(detail() == shown);
  // With the show-all switch every collectible shows its own name.
  COLLECTIBLES_FORCE_VISIBLE = true;
  collection_ui_spawn_tooltip(relic);
  EXPECT_EQ(first_text(cells_of(detail()).at(0)), relic_get_name(relic));
  // An id in no registry, shown: an empty name and an empty description.
  collection_ui_spawn_tooltip("no_such_collectible");
  game_frame();
  parts = cells_of(detail());
  EXPECT_EQ(first_text(parts.at(0)), "");
  EXPECT_EQ(parts.at(2)["name"], Value("Tooltip Description"));
  EXPECT_EQ(first_text(parts.at(2)), "");
  // A discovered dude type: its name, then its stat rows (and its synergies when it has them).
  COLLECTIBLES_FORCE_VISIBLE = false;
  const Value cls = voiced_class_group();
  record(1, cls, {{"rounds_played", 3}});
  collection_ui_spawn_tooltip(cls);
  game_frame();
  parts = cells_of(detail());
  EXPECT_EQ(first_text(parts.at(0)), dude_type_get_name(cls));
  EXPECT_EQ(parts.at(2)["name"], Value("Collectible Dude Description Frame"));
  const Value columns = cells_of(parts.at(2));
  ASSERT_GE(array_length(columns), 1u);
  EXPECT_EQ(columns.at(0)["name"], Value("Dude Stats Frame"));
  EXPECT_EQ(array_length(columns), dude_type_get(cls)["synergies"].is_array() &&
                                           array_length(dude_type_get(cls)["synergies"]) > 0
                                       ? 2u
                                       : 1u);
}

TEST_F(CollectionScreenRoom, ADudeCellOpensItsTypeAndSaysOneOfItsTwoLines) {
  ASSERT_NO_FATAL_FAILURE(enter());
  const Value cls = voiced_class_group();
  ASSERT_FALSE(cls.is_undefined());
  const std::string row = engine::string(cls) + "_relics_row_0";
  ASSERT_TRUE(tl_exists(Value(row)));
  const Value cell = cells_of(row).at(0);
  const Value type = dude_type_get(cls);
  const auto last = [](const Value& sound) {
    const SonavelSound* s = _sonavel_sound_find(sound);
    return s ? s->time_last_played.number() : -1.0;
  };
  // Undiscovered, the cell still works: the unknown header, and a voice line after the click.
  int recruit = 0, thrown = 0;
  for (int i = 0; i < 12; ++i) {
    const double before_r = last(type["recruit_sound"]), before_t = last(type["get_thrown_sound"]);
    select(cell);
    recruit += last(type["recruit_sound"]) != before_r;
    thrown += last(type["get_thrown_sound"]) != before_t;
  }
  EXPECT_EQ(recruit + thrown, 12);  // one line a click
  EXPECT_GT(recruit, 0);
  EXPECT_GT(thrown, 0);
  ASSERT_TRUE(detail().is_struct_value());
  EXPECT_EQ(first_text(cells_of(detail()).at(0)), "???");
}

TEST_F(CollectionScreenRoom, BackClosesAPopupFirstThenLeavesForTheMainMenu) {
  ASSERT_NO_FATAL_FAILURE(enter());
  popup_tooltip_spawn(struct_create({{"size", array_of({200, 200})}}), array_of({-1, -1}));
  game_frames(3);
  ASSERT_TRUE(popup_tooltip_exists());
  const auto back = [] {
    input_inject_key_down(vk_escape);
    game_frame();
    input_inject_key_up(vk_escape);
    game_frames(15);
  };
  back();
  EXPECT_FALSE(popup_tooltip_exists());
  EXPECT_EQ(room_get_name(room()), "rm_collections");
  back();
  ASSERT_TRUE(game_run_until([] { return room_get_name(room()) == "rm_mainmenu"; }, 60));
  EXPECT_FALSE(tl_exists("collections_ui"));
  EXPECT_FALSE(tl_exists(COLLECTIONS_UI_RIGHT_PANE_ID));
}

// A picture of the screen with some of everything: trinkets and relics discovered, silver and
// gold stars, a dude type selected. Saved as /tmp/skirmada_collection/collection_<mode>.png.
TEST_F(CollectionScreenRoom, APictureWithDiscoveriesAndStars) {
  for (size_t i = 0; i < array_length(TRINKET_IDS); i += 2) {
    record(1, TRINKET_IDS.at(i), {{"silver_star", i % 4 == 0}, {"gold_star", i % 8 == 0}});
  }
  for (size_t i = 0; i < array_length(RELIC_IDS); i += 3) {
    record(1, RELIC_IDS.at(i), {{"silver_star", i % 2 == 0}, {"best_round", 40}});
  }
  const Value cls = voiced_class_group();
  record(1, cls, {{"silver_star", true}, {"best_round", 61}, {"rounds_played", 1234}});
  for (const bool dark : {true, false}) {
    DARK_UI_MODE = dark;
    if (dark) {
      ASSERT_NO_FATAL_FAILURE(enter());
    } else {
      rebuild();
    }
    collection_ui_spawn_tooltip(cls);
    game_frames(30);
    // A discovered trinket's icon covers its cell's middle; its fill shows at the cell's rim.
    const std::string cell = "collection_trinket_" + engine::string(TRINKET_IDS.at(0));
    const TrellaneBox& box = edge_of(cell);
    const uint32_t fill = backbuffer_rgb(collectible_get_interior_color(TRINKET_IDS.at(0)));
    EXPECT_EQ(fill, backbuffer_rgb(0x21A0E4));  // gold
    EXPECT_EQ(gui_pixel(box.xcenter.number(), box.top.number() + 12), fill);
    EXPECT_NE(gui_pixel(box.xcenter.number(), box.ycenter.number() + 30), fill);
    EXPECT_TRUE(started_screen_save(
        "skirmada_collection", std::string("collection_") + (dark ? "dark" : "light") + ".png"));
  }
}

}  // namespace

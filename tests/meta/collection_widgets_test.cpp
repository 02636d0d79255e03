// The collection widgets that other screens share: the grid constants and pane widths, the
// cell colour of a collectible by its state, and the progress bar with its reward markers, drawn
// into an offscreen back buffer and read back by pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/meta/collection/collectible_color.h"
#include "src/meta/collection/collection_layout.h"
#include "src/meta/collection/collection_picture_panel.h"
#include "src/meta/collection/collection_progress_bar.h"
#include "src/run/tiers.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/zuvov/dude_type.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

TEST(CollectionLayout, PaneWidthsFollowTheConstantsAndOnlyTheDetailPaneTheScreenWidth) {
  const Value safe = RESOLUTION_SAFE_WIDTH;
  for (const auto& [width, right] : {std::pair{3840.0, 1344.0}, std::pair{3000.0, 1050.0}}) {
    RESOLUTION_SAFE_WIDTH = width;
    collections_ui_compute_pane_widths();
    EXPECT_DOUBLE_EQ(COLLECTIONS_RIGHT_PANE_WIDTH.number(), right);
    EXPECT_DOUBLE_EQ(COLLECTIONS_UI_RELIC_CONTAINER_WIDTH.number(), 1550);
    EXPECT_DOUBLE_EQ(COLLECTIONS_LEFT_PANE_WIDTH.number(), 1670);
  }
  RESOLUTION_SAFE_WIDTH = safe;
  collections_ui_compute_pane_widths();
}

// Collectible records of tiers 1 to 3 (entry 0 belongs to no tier).
class CollectibleColor : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = {COLLECTIBLES_BY_TIER, COLLECTIBLE_CHANGES_BY_TIER, TIER, DARK_UI_MODE};
    COLLECTIBLES_BY_TIER =
        array_of({struct_create(), struct_create(), struct_create(), struct_create()});
    COLLECTIBLE_CHANGES_BY_TIER =
        array_of({struct_create(), struct_create(), struct_create(), struct_create()});
  }
  void TearDown() override {
    COLLECTIBLES_BY_TIER = saved_[0];
    COLLECTIBLE_CHANGES_BY_TIER = saved_[1];
    TIER = saved_[2];
    DARK_UI_MODE = saved_[3];
  }
  static void record(double tier, const std::string& id, bool silver, bool gold) {
    struct_set(COLLECTIBLES_BY_TIER.at(tier), id,
               struct_create({{"silver_star", silver}, {"gold_star", gold}}));
  }
  std::vector<Value> saved_;
};

TEST_F(CollectibleColor, StarsDecideByTierAndDiscoveryFollowsTheMode) {
  record(1, "both", true, true);
  record(1, "silver", true, false);
  record(1, "gold3", false, false);
  record(3, "gold3", false, true);
  record(1, "plain", false, false);
  // Discovered during this run: held back by nothing.
  record(1, "fresh", false, false);
  struct_set(COLLECTIBLE_CHANGES_BY_TIER.at(1), "fresh", struct_create({{"discovered", true}}));
  // A star in tier 2 without a tier-1 record: the star shows, discovery does not.
  record(2, "starred_only", false, true);
  struct Case {
    const char* id;
    double tier;
    bool dark;
    double colour;
  };
  const Case cases[] = {
      {"both", 1, true, COLLECTIBLE_GOLD_COLOR},
      {"silver", 1, false, COLLECTIBLE_SILVER_COLOR},
      {"gold3", 1, true, COLLECTIBLE_DISCOVERED_DARK},
      {"gold3", 2, false, COLLECTIBLE_DISCOVERED_LIGHT},
      {"gold3", 3, true, COLLECTIBLE_GOLD_COLOR},
      {"plain", 2, true, COLLECTIBLE_DISCOVERED_DARK},
      {"never", 1, true, COLLECTIBLE_UNDISCOVERED_DARK},
      {"never", 1, false, COLLECTIBLE_UNDISCOVERED_LIGHT},
      {"fresh", 1, false, COLLECTIBLE_DISCOVERED_LIGHT},
      {"starred_only", 2, false, COLLECTIBLE_GOLD_COLOR},
      {"starred_only", 1, true, COLLECTIBLE_UNDISCOVERED_DARK},
  };
  for (const Case& c : cases) {
    DARK_UI_MODE = c.dark;
    EXPECT_EQ(collectible_get_interior_color(c.id, c.tier), c.colour)
        << c.id << " in tier " << c.tier << (c.dark ? " dark" : " light");
  }
  // No tier: the run's.
  DARK_UI_MODE = true;
  TIER = 3;
  EXPECT_EQ(collectible_get_interior_color("gold3"), COLLECTIBLE_GOLD_COLOR);
  TIER = 1;
  EXPECT_EQ(collectible_get_interior_color("gold3"), COLLECTIBLE_DISCOVERED_DARK);
  // The engine colour of the gold is #E4A021 with red in the low byte.
  EXPECT_EQ(COLLECTIBLE_GOLD_COLOR, 2203876);
}

TEST(CollectionProgressBar, ProportionFollowsItsCurveAndClamps) {
  const std::pair<double, double> cases[] = {{0.1, 0.1259},  {0.25, 0.2872}, {0.5, 0.5359},
                                             {0.75, 0.7719}, {0, 0},         {1, 1},
                                             {1.5, 1},       {-0.2, 0}};
  for (const auto& [share, expected] : cases) {
    EXPECT_NEAR(collection_ui_progress_bar_proportion(share * 200, 200), expected, 0.0001) << share;
  }
  // No collectibles to count: an empty bar, never a division by zero.
  EXPECT_EQ(collection_ui_progress_bar_proportion(5, 0), 0);
  EXPECT_EQ(collection_ui_progress_bar_proportion(5, -3), 0);
}

// Bars laid out in an 820 x 140 back buffer: a root 800 wide centred on (410, 70).
class ProgressBarDrawn : public TrellaneTest {
 protected:
  // What TearDown puts back is kept first: it runs also after a SetUp that failed.
  void SetUp() override {
    saved_ = {UNLOCKABLE_ITEMS, DARK_UI_MODE, TIER};
    TrellaneTest::SetUp();
    ASSERT_TRUE(render_open_offscreen(820, 140));
    engine::detail::draw_state_reset();
    DARK_UI_MODE = true;
    UNLOCKABLE_ITEMS = array_of({array_create(0), array_create(0), array_create(0)});
    SpriteDef icon;
    icon.name = "sp_test_bar_icon";
    icon.width = 32;
    icon.height = 32;
    icon.xoffset = 16;
    icon.yoffset = 16;
    icon.shape = SpriteShape::Panel;
    icon.colour = 0xFFFFFF;
    icon_ = sprite_register(icon);
  }
  void TearDown() override {
    UNLOCKABLE_ITEMS = saved_[0];
    DARK_UI_MODE = saved_[1];
    TIER = saved_[2];
    render_close();
    TrellaneTest::TearDown();
  }
  static void reward(double tier, const char* state, double benchmark, const Value& type,
                     const Value& icon = Value(), double value = 0) {
    array_push(UNLOCKABLE_ITEMS.at(tier), struct_create({{"collectible_state", state},
                                                         {"benchmark", benchmark},
                                                         {"type", type},
                                                         {"value", value},
                                                         {"mini_icon", icon}}));
  }
  // Parses the bar inside a root 800 wide and draws it; returns the bar's outer frame.
  Trellane& drawn(const Value& bar) {
    const Value root = tl_parse(def({{"id", "root"},
                                     {"size", pair(800, -1)},
                                     {"position", pair(410, 70)},
                                     {"cells", arr({bar})}}));
    tl_update(root);
    outer_ = tl_frame(frame(root).cells.at(0)["id"]);
    redraw();
    return *outer_;
  }
  void redraw() {
    render_clear(0x808080, 1);
    tl_draw("root");
  }
  // The drawn box of the bar cell.
  const TrellaneBox& bar_box() {
    for (const Value& c : array_items(outer_->cells)) {
      if (engine::string(c["name"]) == "Progress Bar") return box(c["visual"]["edge"]);
    }
    return box(outer_->edge);
  }
  double from() { return num(bar_box().left) + 8; }
  double to() { return num(bar_box().right) - 8; }
  double at_count(double count, double maximum) {
    return from() + (to() - from()) * collection_ui_progress_bar_proportion(count, maximum);
  }
  int mid_y() { return static_cast<int>((num(bar_box().top) + num(bar_box().bottom)) / 2); }
  static uint32_t px(double x, double y) {
    return render_read_pixel(static_cast<int>(std::lround(x)), static_cast<int>(y)) & 0xFFFFFF;
  }
  // An engine colour (0xBBGGRR) as a back-buffer pixel reads it (0xRRGGBB).
  static uint32_t rgb(double colour) {
    const uint32_t c = static_cast<uint32_t>(colour);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }
  static constexpr double kRed = 0x0000FF;  // the bars' colour: pure red
  std::vector<Value> saved_;
  Value icon_;
  Trellane* outer_ = nullptr;
};

TEST_F(ProgressBarDrawn, FillEndsOnTheCurveAndAnEmptyBarHasNone) {
  Trellane& bar =
      drawn(collections_ui_progress_bar("bar", "discovered", 1, "Found", 50, 100, kRed, false));
  const double x_fill = at_count(50, 100);
  EXPECT_NEAR((x_fill - from()) / (to() - from()), 0.5359, 0.0001);
  const int y = mid_y();
  EXPECT_EQ(px(x_fill - 3, y), rgb(kRed));
  EXPECT_EQ(px(x_fill + 3, y), rgb(PROGRESS_BAR_TRACK_DARK));
  EXPECT_EQ(px(num(bar_box().left) + 1, y), rgb(kRed));  // the border
  // The bar follows its properties at the next draw, and the track the mode.
  bar.properties.set("current", 0);
  DARK_UI_MODE = false;
  redraw();
  EXPECT_EQ(px(from() + 10, y), rgb(PROGRESS_BAR_TRACK_LIGHT));
  EXPECT_EQ(px(num(bar_box().left) + 1, y), rgb(kRed));
}

TEST_F(ProgressBarDrawn, MarkersShowReachedAndUnreachedRewardsOfTheirStateAndTier) {
  reward(1, "discovered", 25, "relic", icon_);       // reached
  reward(1, "discovered", 80, "consumable", icon_);  // not yet
  reward(1, "discovered", 100, "game_mode", icon_);  // at the maximum: no line
  reward(1, "silver_star", 60, "relic", icon_);      // another state
  reward(2, "discovered", 65, "relic", icon_);       // another tier
  drawn(collections_ui_progress_bar("bar", "discovered", 1, "", 50, 100, kRed, false));
  const int y = mid_y();
  const double top = num(bar_box().top);
  const double x25 = at_count(25, 100), x80 = at_count(80, 100), x100 = at_count(100, 100);
  EXPECT_NEAR((x25 - from()) / (to() - from()), 0.2872, 0.0001);
  // Reached: a track-coloured line inside the fill that leaves the border alone.
  EXPECT_EQ(px(x25, y + 12), rgb(PROGRESS_BAR_TRACK_DARK));
  EXPECT_EQ(px(x25, top + 1), rgb(kRed));
  // Not reached: a line of the bar's colour across the dark track.
  EXPECT_EQ(px(x80, y + 12), rgb(kRed));
  EXPECT_EQ(px(x80 + 6, y + 12), rgb(PROGRESS_BAR_TRACK_DARK));
  // No line where the reward meets the maximum; nothing for the other state or tier.
  EXPECT_EQ(px(x100 - 1, y + 12), rgb(PROGRESS_BAR_TRACK_DARK));
  EXPECT_EQ(px(at_count(60, 100), y + 12), rgb(PROGRESS_BAR_TRACK_DARK));
  EXPECT_EQ(px(at_count(65, 100), y + 12), rgb(PROGRESS_BAR_TRACK_DARK));
  // Icons stand left of their marker, white when reached, grey when not; 0.9 of the inner
  // height.
  const double h = (num(bar_box().bottom) - top - 16) * 0.9;
  EXPECT_NEAR(h, 48.6, 0.001);
  EXPECT_EQ(px(x25 - h / 2 - 4, y), 0xFFFFFFu);
  EXPECT_EQ(px(x80 - h / 2 - 4, y), 0x969696u);
  EXPECT_EQ(px(x100 - h / 2 - 4, y), 0x969696u);  // no line, but its icon
}

TEST_F(ProgressBarDrawn, ACashRewardShowsItsAmountLeftOfItsMarker) {
  reward(1, "gold_star", 30, "cash", Value(), 250);
  drawn(collections_ui_progress_bar("bar", "gold_star", 1, "", 10, 100, kRed, false));
  const int y = mid_y();
  const double x = at_count(30, 100);
  // The amount ends 4 pixels left of the marker: something lighter than the track is drawn
  // there, nothing right of the line.
  int lit_left = 0, lit_right = 0;
  for (int dx = 5; dx < 60; ++dx) {
    for (int dy = -15; dy <= 15; ++dy) {
      if (px(x - dx, y + dy) != rgb(PROGRESS_BAR_TRACK_DARK)) ++lit_left;
      if (px(x + 2 + dx, y + dy) != rgb(PROGRESS_BAR_TRACK_DARK)) ++lit_right;
    }
  }
  EXPECT_GT(lit_left, 20);
  EXPECT_EQ(lit_right, 0);
}

TEST_F(ProgressBarDrawn, LabelCountHoverPlateAndClickOpeningTheUnlocksLater) {
  TIER = 1;
  Trellane& bar =
      drawn(collections_ui_progress_bar("bar", "silver_star", 3, "Silver", 12, 147, kRed));
  ASSERT_EQ(array_length(bar.cells), 3);
  const Value count = bar.cells.at(2)["renderers"].at(0);
  const Value count_cell = bar.cells.at(2);
  EXPECT_EQ(engine::string(method_call(count["text"], Args(&count_cell, 1))), "12/147");
  EXPECT_EQ(count["alignment"].at(0), Value(0));
  EXPECT_EQ(bar.cells.at(0)["renderers"].at(0)["alignment"].at(0), Value(2));
  // A fifth of the row each for the label and the count.
  EXPECT_NEAR(num(box(bar.cells.at(0)["visual"]["edge"]).right) -
                  num(box(bar.cells.at(0)["visual"]["edge"]).left),
              160, 1);
  // Hovered, a plate 10 pixels larger lies under the row: a cream ring, then the inside.
  const TrellaneBox& e = box(bar.edge);
  bar.hover = true;
  redraw();
  const int y = mid_y();
  EXPECT_EQ(px(num(e.left) - 8, y), rgb(PROGRESS_BAR_CREAM));
  EXPECT_EQ(px(num(e.left) - 3, y), rgb(PROGRESS_BAR_HOVER_DARK));
  bar.hover = false;
  redraw();
  EXPECT_EQ(px(num(e.left) - 3, y), 0x808080u);
  // The click plays the bounce at once and opens the unlocks screen of the bar's own state and
  // tier 0.1 seconds of UI clock later.
  // Three tiers for the screen's bars (tier 0 has none).
  const Value saved_tiers = TIER_INFO;
  TIER_INFO = array_of({struct_create(), struct_create({{"icon", -1}}),
                        struct_create({{"icon", -1}}), struct_create({{"icon", -1}})});
  const Value self = bar.self();
  method_call(bar.on_click, Args(&self, 1));
  _tl_delayed_methods_run(reg().delayed_methods);
  EXPECT_FALSE(tl_exists("unlocks_ui"));
  reg().total_seconds = reg().total_seconds + 0.11;
  _tl_delayed_methods_run(reg().delayed_methods);
  ASSERT_TRUE(tl_exists("unlocks_ui"));
  // The screen opens on the bar of that step.
  const Value opened = tl_get_group_selected_frame("unlock_selector_silver_star_3");
  ASSERT_TRUE(opened.is_struct_value());
  EXPECT_EQ(opened["id"], Value("unlock_selector_silver_star_3"));
  TIER_INFO = saved_tiers;
}

TEST_F(ProgressBarDrawn, WithoutInteractionNoPlateNoClickButTheBounceStays) {
  Trellane& bar = drawn(collections_ui_progress_bar("bar", "discovered", 1, "", 3, 10, kRed, false,
                                                    50, false, false));
  EXPECT_EQ(array_length(bar.cells), 1);
  EXPECT_NEAR(num(bar_box().bottom) - num(bar_box().top), 50, 0.5);
  EXPECT_NEAR(num(bar_box().right) - num(bar_box().left), 800, 0.5);
  EXPECT_EQ(num(bar.num_renderers), 0);
  EXPECT_EQ(array_length(struct_cast<TrellaneVisual>(bar.visual)->animators), 1);
  EXPECT_FALSE(static_cast<bool>(bar.interactive));
}

}  // namespace

namespace {

// Picture panels of a dude type, a relic and a trinket, none of them discovered unless a case
// says so, drawn into a 900 x 900 back buffer inside an 800 x 800 root centred on (450, 450).
class PicturePanel : public TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    ASSERT_TRUE(render_open_offscreen(900, 900));
    engine::detail::draw_state_reset();
    saved_ = {COLLECTIBLES_BY_TIER,
              COLLECTIBLE_CHANGES_BY_TIER,
              DARK_UI_MODE,
              COLLECTIBLES_FORCE_VISIBLE,
              DUDE_TYPES,
              RELICS,
              TRINKETS};
    COLLECTIBLES_BY_TIER =
        array_of({struct_create(), struct_create(), struct_create(), struct_create()});
    COLLECTIBLE_CHANGES_BY_TIER =
        array_of({struct_create(), struct_create(), struct_create(), struct_create()});
    DUDE_TYPES = struct_create({{"test_dude", struct_create()}});
    SpriteDef icon;
    icon.name = "sp_test_panel_icon";
    icon.width = icon.height = 64;
    icon.xoffset = icon.yoffset = 32;
    icon.shape = SpriteShape::Panel;
    icon.colour = 0xFFFFFF;
    RELICS = struct_create({{"test_relic", struct_create({{"icon", sprite_register(icon)}})}});
    TRINKETS = struct_create({{"test_trinket", struct_create({{"icon", -1}})}});
  }
  void TearDown() override {
    COLLECTIBLES_BY_TIER = saved_[0];
    COLLECTIBLE_CHANGES_BY_TIER = saved_[1];
    DARK_UI_MODE = saved_[2];
    COLLECTIBLES_FORCE_VISIBLE = saved_[3];
    DUDE_TYPES = saved_[4];
    RELICS = saved_[5];
    TRINKETS = saved_[6];
    render_close();
    TrellaneTest::TearDown();
  }
  static void discover(const std::string& id) {
    struct_set(COLLECTIBLES_BY_TIER.at(1), id, struct_create());
  }
  static Value renderer(const Value& panel, int i) { return panel["renderers"].at(i); }
  // Parses the panel in the root, draws it and returns the drawn frame.
  Trellane& drawn(const Value& panel) {
    if (tl_exists("root")) tl_destroy("root");
    const Value root = tl_parse(def({{"id", "root"},
                                     {"size", pair(800, 800)},
                                     {"position", pair(450, 450)},
                                     {"cells", arr({panel})}}));
    tl_update(root);
    render_clear(0x808080, 1);
    tl_draw(root);
    return *tl_frame(frame(root).cells.at(0)["id"]);
  }
  static uint32_t px(int x, int y) { return render_read_pixel(x, y) & 0xFFFFFF; }
  static uint32_t rgb(double colour) {
    const uint32_t c = static_cast<uint32_t>(colour);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }
  std::vector<Value> saved_;
};

TEST_F(PicturePanel, TheDetailPanesDudeIsUndiscoveredAndTheSummarysIsAlwaysShown) {
  const Value pane = collection_ui_tooltip_visual_frame("test_dude");
  EXPECT_EQ(engine::string(pane["name"]), "Dude Sprite");
  EXPECT_EQ(pane["size"].at(1), Value(0));  // fills in height
  EXPECT_EQ(pane["priority"], Value(1));
  EXPECT_FALSE(static_cast<bool>(renderer(pane, 1)["discovered"]));
  EXPECT_TRUE(pane["attachments"].at(2).is_undefined());  // no equipment
  const Value summary =
      collection_ui_tooltip_visual_frame("test_dude", false, 900, undefined, true, true);
  EXPECT_EQ(summary["size"].at(1), Value(900));
  EXPECT_TRUE(static_cast<bool>(renderer(summary, 1)["discovered"]));
  // The pose and phase are drawn anew for each build, within their ranges.
  for (int i = 0; i < 20; ++i) {
    const Value r = renderer(collection_ui_tooltip_visual_frame("test_dude"), 1);
    EXPECT_TRUE(r["dude_xscale"] == Value(-1) || r["dude_xscale"] == Value(1));
    EXPECT_TRUE(r["dude_subimage"] == Value(0) || r["dude_subimage"] == Value(2));
    EXPECT_GE(real(r["timer_offset"]), 0);
    EXPECT_LT(real(r["timer_offset"]), 20);
  }
}

TEST_F(PicturePanel, TrinketAndRelicColoursAndTheForceVisibleSwitch) {
  struct Case {
    const char* id;
    bool dark;
    double main, disc;
  };
  const Case cases[] = {
      {"test_trinket", true, PICTURE_TRINKET_PANEL, PICTURE_TRINKET_BORDER},
      {"test_trinket", false, PICTURE_TRINKET_PANEL, PICTURE_TRINKET_BORDER},
      {"test_relic", true, PICTURE_PANEL_DARK, PICTURE_DISC_DARK},
      {"test_relic", false, PICTURE_PANEL_LIGHT, PICTURE_DISC_LIGHT},
      {"nothing_at_all", false, PICTURE_PANEL_LIGHT, PICTURE_DISC_LIGHT},
  };
  for (const Case& c : cases) {
    DARK_UI_MODE = c.dark;
    const Value panel = collection_ui_tooltip_visual_frame(c.id);
    EXPECT_EQ(engine::string(panel["name"]), "Icon Tooltip Frame") << c.id;
    const Value background = renderer(panel, 0);
    const Value main = background.get("main_color").is_undefined() ? background["color"]
                                                                   : background["main_color"];
    EXPECT_EQ(main, Value(c.main)) << c.id << c.dark;
    EXPECT_EQ(renderer(panel, 1)["circle_color"], Value(c.disc)) << c.id << c.dark;
  }
  // The trinket's panel has its dark border, which never lights up.
  const Value trinket_bg = renderer(collection_ui_tooltip_visual_frame("test_trinket"), 0);
  EXPECT_EQ(trinket_bg["border_color"], Value(PICTURE_TRINKET_BORDER));
  EXPECT_FALSE(static_cast<bool>(trinket_bg["highlightable_border"]));
  // Forced visible, everything is shown as discovered; always_discovered alone does not reach
  // an icon.
  const auto icon_discovered = [](const Value& panel) {
    return static_cast<bool>(panel["attachments"].at(0)["renderers"].at(0)["discovered"]);
  };
  EXPECT_FALSE(icon_discovered(
      collection_ui_tooltip_visual_frame("test_relic", false, undefined, undefined, true)));
  COLLECTIBLES_FORCE_VISIBLE = true;
  EXPECT_TRUE(icon_discovered(collection_ui_tooltip_visual_frame("test_relic")));
  EXPECT_TRUE(static_cast<bool>(
      renderer(collection_ui_tooltip_visual_frame("test_dude"), 1)["discovered"]));
}

TEST_F(PicturePanel, TheIconFloatsOnItsDiscThroughTheShaderUntilDiscovered) {
  DARK_UI_MODE = true;
  drawn(collection_ui_tooltip_visual_frame("test_relic"));
  // The 800-high panel's disc has a radius of 280 around its centre; the 400-pixel icon sits
  // on it, drifting at most 10 pixels.
  EXPECT_EQ(px(450 + 250, 450), rgb(PICTURE_DISC_DARK));
  EXPECT_EQ(px(450 + 330, 450), rgb(PICTURE_PANEL_DARK));
  // Off the centre, where the state badge may stand.
  const uint32_t hidden = px(560, 560);
  EXPECT_NE(hidden, 0xFFFFFFu);
  EXPECT_NE(hidden, rgb(PICTURE_DISC_DARK));
  discover("test_relic");
  drawn(collection_ui_tooltip_visual_frame("test_relic"));
  EXPECT_EQ(px(560, 560), 0xFFFFFFu);
  // An id in no registry shows its disc and nothing on it.
  drawn(collection_ui_tooltip_visual_frame("nothing_at_all"));
  EXPECT_EQ(px(560, 560), rgb(PICTURE_DISC_DARK));
}

}  // namespace

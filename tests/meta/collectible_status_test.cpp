// The collectible status widgets other screens show, from the real start-up: the icon cell of a
// collectible with its state colour, hidden look and hover and click; the hover card with its
// trinket panel (also when it shows no trinket); a dude type's status tooltip; and the star badge
// with its hover texts, colours, sizes and cards.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_item_status_row_cell.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles/collectible_status_badge.h"
#include "src/meta/collectibles/run_end_rows.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/run/tiers.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_type.h"
#include "tests/meta/meta_screen_frames.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Builds the status widgets as plain definition structs and checks their colours, sizes and texts,
// then puts some of them on screen and runs their hover and click handlers to see which tooltip or
// popup follows. The numbers here are the fills expected for undiscovered (deep) and discovered
// items in dark and light mode, and for the two stars, which look the same in both modes. Tests
// set up records first, then the mode, then build the widget, because a definition takes its
// colours when it is built. Modes, trinket flags and the tier are shared with the rest of the
// program, so the fixture puts them back.
constexpr double kDeepDark = 263172, kDeepLight = 74;
constexpr double kDiscoveredDark = 4276545, kDiscoveredLight = 2883781;
constexpr double kSilver = 10858101, kGold = 2203876;

// Turns an engine array into a vector so that a size or a padding can be compared in one check,
// with both sides printed when it fails.
std::vector<double> numbers(const Value& array) {
  std::vector<double> out;
  for (const Value& v : array_items(array)) out.push_back(real(v));
  return out;
}

class CollectibleStatusWidgets : public ::testing::Test {
 protected:
  // What TearDown puts back is kept first: it runs also after a SetUp that failed.
  void SetUp() override {
    saved_ = {DARK_UI_MODE, DEVELOPER_MODE};
    ASSERT_NO_FATAL_FAILURE(meta_screen_open(platform_));
  }
  void TearDown() override {
    DARK_UI_MODE = saved_[0];
    DEVELOPER_MODE = saved_[1];
    // Values go back in the order they were set, so a test sets each key of a record at most once.
    // One record may have several keys set, as trinket 16 does below with "developer" and
    // "hidden".
    for (auto& [record, key, value] : flags_) record.set(key, value);
    tier_set(1);
    started_screen_close();
  }
  // Replaces the tier's record with just the given fields, so an empty list means discovered and
  // no stars. It goes around the setters: no change is noted and no credit rule applies. The
  // counts of this tier and the lower ones are flagged by hand, as nothing else would tell them.
  static void record(double tier, const Value& id,
                     std::initializer_list<std::pair<std::string, Value>> f) {
    const Value r = struct_create();
    for (const auto& [k, v] : f) struct_set(r, k, v);
    struct_set(COLLECTIBLES_BY_TIER.at(tier), engine::string(id), r);
    for (double t = 1; t <= tier; ++t) collectible_count_cache_invalidate(t);
  }
  void set_flag(const Value& record, const std::string& key, const Value& value) {
    // The old value has to be stored before the write below, or TearDown would put the test's own
    // value back.
    flags_.push_back({record, key, record[key]});
    record.set(key, value);
  }
  // The cell's background main colour and whether its border lights up.
  static double fill(const Value& cell) { return real(cell["renderers"].at(0)["main_color"]); }
  // Registers the definition under a root of its own and gives back its frame.
  static Value shown(const Value& definition) {
    // The probe has a fixed id, so a second call replaces the first. A frame returned earlier is
    // gone by then, and tests finish with one before they show the next.
    tl_destroy("status_probe");
    tl_parse(struct_create({{"id", "status_probe"},
                            {"size", array_of({1600, 1600})},
                            {"position", array_of({1000, 1000})},
                            {"cells", array_of({definition})}}));
    // The frame is fetched after two game frames, so that handlers are run on one that has been
    // through the game loop.
    game_frames(2);
    return cells_of("status_probe").at(0);
  }
  static Value tooltip_content() {
    // Undefined when no tooltip is up, so a test can check for a struct first and fail cleanly
    // rather than look up a missing frame.
    return tl_exists("mouseover_tooltip") ? cells_of("mouseover_tooltip").at(0) : Value();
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

TEST_F(CollectibleStatusWidgets, RowCellsTakeTheirStateColourAndAnswerOnlyWhenADiscoveredItem) {
  const Value relic = RELIC_IDS.at(0);
  const Value trinket = TRINKET_IDS.at(0);
  const Value dude = DUDE_TYPE_IDS.at(1);
  record(1, dude, {{"silver_star", true}});
  record(1, trinket, {});
  // The stars sit in tier 3, and record() does not spread them down. In tier 1 the same trinket is
  // merely discovered, which shows that a cell's colour goes by its own tier.
  record(3, trinket, {{"silver_star", true}, {"gold_star", true}});
  struct Case {
    Value id;
    bool dark;
    double colour;
    bool interactive, discovered;
  };
  for (const Case& c :
       {Case{relic, true, kDeepDark, false, false}, Case{relic, false, kDeepLight, false, false},
        Case{dude, false, kSilver, false, true}, Case{trinket, true, kDiscoveredDark, true, true},
        Case{trinket, false, kDiscoveredLight, true, true}}) {
    SCOPED_TRACE(engine::string(c.id) + (c.dark ? " dark" : " light"));
    DARK_UI_MODE = c.dark;
    const Value cell = collectible_item_status_row_cell(c.id, 1, 1);
    EXPECT_EQ(cell["size"], Value(130));
    EXPECT_EQ(fill(cell), c.colour);
    EXPECT_EQ(real(cell["renderers"].at(0)["border_color"]), c.dark ? kDeepDark : kDeepLight);
    EXPECT_EQ(static_cast<bool>(cell["interactive"]), c.interactive);
    EXPECT_EQ(static_cast<bool>(cell["renderers"].at(0)["highlightable_border"]), c.interactive);
    // An inert cell must have no click handler at all, not just a cleared interactive flag.
    EXPECT_EQ(cell["on_click"].is_undefined(), !c.interactive);
    EXPECT_EQ(static_cast<bool>(cell["renderers"].at(1)["discovered"]), c.discovered);
    EXPECT_EQ(cell["properties"]["tier"], Value(1));
  }
  // The trinket's gold star is in tier 3: gold there only.
  EXPECT_EQ(fill(collectible_item_status_row_cell(trinket, 1, 3)), kGold);
  EXPECT_EQ(collectible_item_status_row_cell(trinket, 0.5)["size"], Value(65));
  // The fourth argument sets the size outright. Without it the size is 130 times the scale, here
  // 65.
  EXPECT_EQ(collectible_item_status_row_cell(trinket, 0.5, undefined, 33.75)["size"], Value(33.75));
  EXPECT_EQ(collectible_item_status_row_cell(trinket, 0.5)["properties"]["tier"], TIER);
}

TEST_F(CollectibleStatusWidgets, HoveringACellShowsItsItemsTooltipAndAClickItsSummary) {
  const Value trinket = TRINKET_IDS.at(0);
  const Value relic = RELIC_IDS.at(0);
  // Both items need a record first, because an undiscovered item's cell is not interactive and has
  // no handler to call.
  record(1, trinket, {});
  record(1, relic, {});
  const Value trinket_cell = shown(collectible_item_status_row_cell(trinket, 1, 2));
  // The handler is run directly with the frame as its argument, so the result does not depend on
  // where the mouse is.
  method_call(trinket_cell["on_hover_start"], Args(&trinket_cell, 1));
  ASSERT_TRUE(tooltip_content().is_struct_value());
  // The trinket's tooltip carries the star badge of the cell's tier.
  bool star = false;
  // The badge lies somewhere inside the tooltip's tree, so all frames are searched by name rather
  // than by a path that a change of layout would break.
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    star = star || struct_get(TRELLANEFRAMES->frames, id)["name"] == Value("Status Star");
  }
  EXPECT_TRUE(star);
  const Value relic_cell = shown(collectible_item_status_row_cell(relic, 1, 2));
  method_call(relic_cell["on_hover_start"], Args(&relic_cell, 1));
  EXPECT_EQ(tooltip_content()["name"], Value("Item Tooltip Frame"));
  // The hover tooltip goes first and the absence of a popup is checked, so the popup found at the
  // end can come only from the click.
  mouseover_tooltip_despawn();
  EXPECT_FALSE(popup_tooltip_exists());
  method_call(relic_cell["on_click"], Args(&relic_cell, 1));
  game_frames(2);
  EXPECT_TRUE(popup_tooltip_exists());
}

TEST_F(CollectibleStatusWidgets, TheHoverCardAndItsTrinketPanel) {
  for (const auto& [scale, width, padding, gap, inner] :
       {std::tuple{1.0, 1200.0, 30.0, 10.0, std::vector<double>{30, 20}},
        std::tuple{0.5, 600.0, 15.0, 5.0, std::vector<double>{15, 10}},
        std::tuple{0.75, 900.0, 22.5, 7.5, std::vector<double>{22, 15}}}) {
    SCOPED_TRACE(scale);
    const Value card = collectible_item_status_hover_frame("Some words", scale);
    EXPECT_EQ(numbers(card["size"]), (std::vector<double>{width, -1}));
    EXPECT_EQ(real(card["padding"]), padding);
    EXPECT_EQ(real(card["cells_gap"]), gap);
    EXPECT_EQ(numbers(card["cells"].at(0)["padding"]), inner);
    EXPECT_EQ(card["cells"].at(0)["renderers"].at(1)["text"], Value("Some words"));
    EXPECT_EQ(card["cells"].at(1)["renderers"].at(1)["text"],
              Value("Reaching Collectible benchmarks unlocks powerful BOONS!"));
    EXPECT_TRUE(card["cells"].at(2).is_undefined());
  }
  // With the trinkets: every shown one in rows of 8, each cell (1200 - 60 - 90) / 8 = 131.25.
  ASSERT_GE(array_length(TRINKET_IDS), 20u);
  // From 17 on the trinkets are hidden and number 16 is marked as a developer's, which leaves 0 to
  // 15, two full rows. This needs the first 17 to be shown ones in the game's own data.
  for (size_t i = 17; i < array_length(TRINKET_IDS); ++i) {
    set_flag(trinket_get_info(TRINKET_IDS.at(i)), "hidden", true);
  }
  set_flag(trinket_get_info(TRINKET_IDS.at(16)), "developer", true);
  const Value card = collectible_item_status_hover_frame("x", 1, true, 2);
  const Value panel = card["cells"].at(2);
  ASSERT_TRUE(panel.is_struct_value());
  std::vector<size_t> rows;
  for (const Value& row : array_items(panel["cells"])) rows.push_back(array_length(row["cells"]));
  EXPECT_EQ(rows, (std::vector<size_t>{8, 8}));
  const Value first = panel["cells"].at(0)["cells"].at(0);
  EXPECT_EQ(first["size"], Value(131.25));
  EXPECT_EQ(first["properties"]["tier"], Value(2));
  // Developer mode brings trinket 16 back. The seventeenth item opens a third row with one cell.
  DEVELOPER_MODE = true;
  rows.clear();
  const Value panel17 = collectible_status_trinkets_container(400, 20, undefined);
  for (const Value& row : array_items(panel17["cells"])) {
    rows.push_back(array_length(row["cells"]));
  }
  EXPECT_EQ(rows, (std::vector<size_t>{8, 8, 1}));
  // The same sum as for the full card: 400 less twice the padding of 20 less 90 leaves 270, and an
  // eighth of that is 33.75. The single cell of the last row keeps this size and is not stretched.
  EXPECT_EQ(panel17["cells"].at(2)["cells"].at(0)["size"], Value(33.75));
  EXPECT_EQ(panel17["cells"].at(0)["cells"].at(0)["properties"]["tier"], TIER);
  // None shown: the panel stands without rows.
  for (size_t i = 0; i < 17; ++i) set_flag(trinket_get_info(TRINKET_IDS.at(i)), "hidden", true);
  EXPECT_EQ(array_length(collectible_status_trinkets_container(400, 20)["cells"]), 0u);
  // In the collection room there is no panel.
  room_goto(room_get_index("rm_collections"));
  ASSERT_TRUE(game_run_until([] { return room_get_name(room()) == "rm_collections"; }, 60));
  // Undefined here is a different answer from the empty panel above: the room decides it, before
  // the trinkets matter.
  EXPECT_TRUE(collectible_status_trinkets_container(400, 20).is_undefined());
  EXPECT_TRUE(collectible_item_status_hover_frame("x", 1, true)["cells"].at(2).is_undefined());
}

TEST_F(CollectibleStatusWidgets, ADudeTypesStatusTooltipMeasuresByItsScale) {
  const Value dude = DUDE_TYPE_IDS.at(1);
  struct Case {
    double scale, gap, padding, width, cell;
  };
  // Measures are rounded to whole numbers with halves going to the even neighbour: 15 at half
  // scale is 7.5 and gives 8, a gap of 10 at a quarter is 2.5 and gives 2, and a cell of 130 at a
  // quarter is 32.5 and gives 32.
  for (const Case& c : {Case{1, 10, 15, 1140, 130}, Case{0.5, 5, 8, 571, 65},
                        Case{0.25, 2, 4, 282, 32}, Case{1.2, 12, 18, 1368, 156}}) {
    SCOPED_TRACE(c.scale);
    const Value tooltip = collectible_dude_status_tooltip(dude, "hello", c.scale, 1);
    ASSERT_TRUE(tooltip.is_struct_value());
    EXPECT_EQ(real(tooltip["padding"]), c.padding);
    EXPECT_EQ(real(tooltip["cells_gap"]), c.gap);
    const Value header = tooltip["cells"].at(0);
    EXPECT_EQ(header["name"], Value("Description"));
    EXPECT_EQ(numbers(header["size"]), (std::vector<double>{c.width, -1}));
    // The header's side padding is twice the tooltip's already rounded one, so at 0.5 it is 16 and
    // not 15.
    EXPECT_EQ(numbers(header["padding"]), (std::vector<double>{2 * c.padding, c.padding}));
    EXPECT_EQ(header["renderers"].at(1)["text"], Value("hello"));
    // The cells of the dude type's run-end row: the dude type alone.
    const Value cells = tooltip["cells"].at(1)["cells"];
    ASSERT_EQ(array_length(cells), 1);
    EXPECT_EQ(cells.at(0)["properties"]["collectible_id"], dude);
    EXPECT_EQ(real(cells.at(0)["size"]), c.cell);
    EXPECT_FALSE(static_cast<bool>(cells.at(0)["interactive"]));
  }
  // A class relic's tooltip shows the row of its class's relics, without the dude type.
  std::vector<Value> class_relics;
  for (const Value& id : array_items(RELIC_IDS)) {
    // Collected in registry order and limited to ids that are collectibles, because the rows are
    // built that way and hidden relics have no place in them.
    if (relic_get_group(id) == dude && struct_exists(COLLECTIBLE_IDS_STRUCT, id.str())) {
      class_relics.push_back(id);
    }
  }
  // The check below asks about the second relic of the class, so one alone would not do.
  ASSERT_GE(class_relics.size(), 2u) << engine::string(dude);
  const Value relic_row =
      collectible_dude_status_tooltip(class_relics[1], "x", 1, 1)["cells"].at(1)["cells"];
  ASSERT_EQ(array_length(relic_row),
            static_cast<int64_t>(std::min<size_t>(class_relics.size(), 8)));
  for (int64_t i = 0; i < array_length(relic_row); ++i) {
    EXPECT_EQ(relic_row.at(i)["properties"]["collectible_id"], class_relics[i]) << i;
  }
  // As a player opens it from the type's star badge: the text over one icon cell.
  popup_tooltip_spawn(collectible_dude_status_tooltip(dude, "A dude type's own row"));
  // Lets the popup settle before the picture is taken.
  game_frames(60);
  EXPECT_TRUE(started_screen_save("skirmada_collectible_status", "dude_status_tooltip.png"));
  popup_tooltip_destroy_top();
  // The mode is read at the time of building, so a tooltip is built anew for each mode rather than
  // one being looked at twice.
  DARK_UI_MODE = true;
  EXPECT_EQ(real(collectible_dude_status_tooltip(dude, "x")["renderers"].at(0)["main_color"]),
            kDiscoveredDark);
  DARK_UI_MODE = false;
  EXPECT_EQ(real(collectible_dude_status_tooltip(dude, "x")["renderers"].at(0)["main_color"]),
            kDiscoveredLight);
  EXPECT_TRUE(collectible_dude_status_tooltip("no_such_collectible", "x").is_undefined());
  // In the collection room: the hover card, without a trinket panel.
  room_goto(room_get_index("rm_collections"));
  ASSERT_TRUE(game_run_until([] { return room_get_name(room()) == "rm_collections"; }, 60));
  // The same call gives another kind of widget in this room: 1200 wide like the hover card,
  // instead of the description over a row of cells.
  const Value card = collectible_dude_status_tooltip(dude, "hello");
  EXPECT_EQ(numbers(card["size"]), (std::vector<double>{1200, -1}));
  EXPECT_TRUE(card["cells"].at(2).is_undefined());
}

TEST_F(CollectibleStatusWidgets, TheStarBadgeByStateKindAndTier) {
  const Value relic = RELIC_IDS.at(0);
  const Value trinket = TRINKET_IDS.at(0);
  const Value dude = DUDE_TYPE_IDS.at(1);
  EXPECT_TRUE(collectibles_item_status_frame("no_such_collectible").is_undefined());
  // Undiscovered: the label, padded by the scale, in the mode's deep colour.
  for (const auto& [scale, padding] :
       {std::pair{1.0, std::vector<double>{20, 10}}, std::pair{2.0, std::vector<double>{40, 20}}}) {
    // Tying the mode to the scale lets two cases cover both scales and both colours.
    DARK_UI_MODE = scale > 1;
    const Value label = collectibles_item_status_frame(relic, scale);
    EXPECT_EQ(label["name"], Value("Undiscovered"));
    EXPECT_EQ(numbers(label["padding"]), padding);
    EXPECT_EQ(real(label["renderers"].at(0)["color"]), scale > 1 ? kDeepDark : kDeepLight);
    EXPECT_EQ(real(label["renderers"].at(1)["scale"]), real(TOOLTIP_TEXT_SCALE) * scale * 0.8);
    // An undiscovered item has no star to explain, so its label has no hover handler either.
    EXPECT_TRUE(label["on_hover_start"].is_undefined());
    EXPECT_EQ(numbers(label["anchor"]), (std::vector<double>{0, 1}));
  }
  record(1, trinket, {});
  record(1, dude, {{"silver_star", true}});
  record(1, relic, {{"silver_star", true}, {"gold_star", true}});
  struct Case {
    Value id;
    double tier, colour;
    std::string text;
  };
  for (const Case& c :
       {Case{trinket, 1, 0, "Earn a Silver Star for this Trinket by using it to beat Round 60!"},
        Case{dude, 1, kSilver,
             "Earn a Gold Star for this Dude by beating Round 105 with at least 15 of them on "
             "your team!"},
        Case{dude, 2, 0,
             "Earn a Silver Star for this Dude by beating Round 60 with at least 10 of them on "
             "your team!"},
        Case{relic, 1, kGold,
             "You've earned a Gold Star for this Relic by using it to beat Round 105!"}}) {
    SCOPED_TRACE(c.text);
    const Value star = collectibles_item_status_frame(c.id, undefined, c.tier);
    EXPECT_EQ(star["name"], Value("Status Star"));
    EXPECT_EQ(real(star["renderers"].at(0)["color"]), c.colour);
    EXPECT_EQ(star["renderers"].at(0)["sprite"], asset_get_index("sp_collectible_star"));
    EXPECT_EQ(star["properties"]["mouseover_text"], Value(c.text));
    EXPECT_EQ(star["properties"]["tier"], Value(c.tier));
  }
  EXPECT_EQ(collectibles_item_status_frame(trinket)["size"], Value(64));
  // 64 times 1.2 is 76.8, rounded to a whole 77.
  EXPECT_EQ(collectibles_item_status_frame(trinket, 1.2)["size"], Value(77));
  // A discovery of this run already gives a star.
  collectible_set_discovered(RELIC_IDS.at(5));
  EXPECT_EQ(collectibles_item_status_frame(RELIC_IDS.at(5))["name"], Value("Status Star"));
  // Hover: the dude's status tooltip, or the item card with the trinkets for a trinket; a click
  // opens the card at 1.2 as a popup.
  const auto hover = [&](const Value& id) {
    const Value star = shown(collectibles_item_status_frame(id));
    method_call(star["on_hover_start"], Args(&star, 1));
    return tooltip_content();
  };
  Value card = hover(dude);
  EXPECT_EQ(card["cells"].at(0)["name"], Value("Description"));
  card = hover(trinket);
  EXPECT_EQ(array_length(card["cells"]), 3u);  // text, explanation, trinket panel
  card = hover(relic);
  // A relic's card ends after the text and the explanation, as the trinket panel comes only with a
  // trinket's badge.
  EXPECT_EQ(array_length(card["cells"]), 2u);
  const Value star = shown(collectibles_item_status_frame(relic));
  method_call(star["on_click"], Args(&star, 1));
  game_frames(2);
  ASSERT_TRUE(popup_tooltip_exists());
}

// A trinket's star badge hovered by the player's mouse while no trinket is to be shown (every one
// hidden): the card's trinket panel has no rows and is its background with its padding, a strip
// 20 high across the card, drawn in its fill.
TEST_F(CollectibleStatusWidgets, TheTrinketPanelWithNoTrinketShownIsItsPaddingInItsFill) {
  DARK_UI_MODE = true;
  const Value trinket = TRINKET_IDS.at(0);
  record(1, trinket, {});
  // The hovered trinket is hidden too. Its badge can still be built, because that depends on its
  // record and not on being shown.
  for (const Value& id : array_items(TRINKET_IDS)) {
    set_flag(trinket_get_info(id), "hidden", true);
  }
  game_frames(60);  // past the menu's fade in from black
  const Value star = shown(collectibles_item_status_frame(trinket));
  // The badge's laid-out box gives the point to aim at. It exists only once the definition has
  // been shown, so the mouse cannot be placed from the definition alone.
  const TrellaneBox& badge = *struct_cast<TrellaneBox>(tl_frame(star["id"])->edge);
  input_inject_mouse_move_gui(0, real(badge.xcenter), real(badge.ycenter));
  // Time for the game to notice the mouse over the badge, open the card and lay it out, as here
  // the hover handler is not called by hand.
  game_frames(30);
  const Value card = tooltip_content();
  ASSERT_TRUE(card.is_struct_value());
  const Value panel = cells_of(card).at(2);
  EXPECT_EQ(array_length(tl_get_cells(panel["id"])), 0u);
  const TrellaneBox& strip = *struct_cast<TrellaneBox>(tl_frame(panel["id"])->edge);
  // The panel's outer edge is compared with the card's inner canvas: it should fill the width left
  // inside the card's own padding, not the card's full width.
  const TrellaneBox& inside = *struct_cast<TrellaneBox>(tl_frame(card["id"])->canvas);
  EXPECT_NEAR(real(strip.height), 20, 0.5);
  EXPECT_NEAR(real(strip.width), real(inside.width), 0.5);
  // Reading the middle of the strip proves that the fill is really drawn, which the measures alone
  // would not show. The value holds for dark mode, set at the top before anything is built.
  EXPECT_EQ(gui_pixel(real(strip.xcenter), real(strip.ycenter)), 0x171717u);
}

}  // namespace

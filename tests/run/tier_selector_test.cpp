// The tier selection from the real start-up at the main menu: a tier's texts and tooltip, the
// ranch's tier badge, the star bars, the dude icons and grid with what each mode allows, the
// choose button's refusals and runs, and the modal with its tier cells and bodies, saved as PNGs.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/input/input.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collection/collectible_color.h"
#include "src/ranch/ranch_sidebar_sizes.h"
#include "src/run/daily_challenge.h"
#include "src/run/jump_to_round.h"
#include "src/run/rematch_mode.h"
#include "src/run/tier_availability.h"
#include "src/run/tier_modifiers.h"
#include "src/run/tier_round_frame.h"
#include "src/run/tier_selection.h"
#include "src/run/tier_selector.h"
#include "src/run/tier_selector_button_choose.h"
#include "src/run/tier_selector_dude_grid.h"
#include "src/run/tiers.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext_fill.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;
using t::cells_of;
using t::click;
using t::frame_of;

namespace {

// Builds the tier selector's frames inside a started game on an offscreen platform and compares
// them with literal sizes, colours and texts. Some checks read the struct a builder returns;
// others place it under a stand id with tl_parse, run two game frames so that it is on screen,
// click it, and look for the toast, tooltip or room change that follows. The tests steer the
// builders through globals such as TIER, DARK_UI_MODE and the collectible records, so the order in
// which these are written and cleared matters. Paths such as renderers.at(1) depend on the order
// in which the builders list their parts.
constexpr double kGold = 2203876, kCream = 13887992;

class TierSelector : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal assertion inside a helper returns from that helper alone; the wrapper passes the
    // failure on, so SetUp stops and the test body does not run on a screen that failed to open.
    ASSERT_NO_FATAL_FAILURE(t::meta_screen_open(platform_));
    // Seeded after the opening, so random draws made while the screen opens do not shift the
    // sequence the test body starts from.
    random_set_seed(5);
  }
  // Sets globals that outlive a test to fixed values: light colours, tier 1, week 1 and no rematch
  // types. The screen is closed last, once they are set.
  void TearDown() override {
    DARK_UI_MODE = false;
    TIER = 1;
    WEEK = 1;
    REMATCH_DUDE_TYPES = array_create(0);
    t::started_screen_close();
  }
  // The tier's collectible record of the id, made when missing (its existence in tier 1 is its
  // discovery).
  static Value record(const Value& id, double tier) {
    // This is the tier's live map, so a record added here is at once what the game's own code
    // finds there.
    const Value map = COLLECTIBLES_BY_TIER.at(static_cast<int64_t>(tier));
    // An existing record is kept with the fields it has; a new one holds its id alone, so it has
    // no stars. The stored struct itself is returned, which lets the modal test set a star on the
    // result.
    if (!struct_exists(map, string(id))) struct_set(map, string(id), struct_create({{"id", id}}));
    return struct_get(map, string(id));
  }
  // The shown types of the first family, and one type of it.
  static Value first_family_types() {
    // Temporary types are dropped because the grid does not show them. The result can be empty, so
    // a caller checks its length before taking the first type.
    const Value out = array_create(0);
    const Value types = dude_tag_get_dude_types(DUDE_TAG_IDS.at(0));
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(types)); ++i) {
      if (!dude_type_is_temporary(types.at(i))) array_push(out, types.at(i));
    }
    return out;
  }
  // The text sits in the second renderer of a text cell, the first being its background. The cell
  // must have at least two renderers.
  static std::string text_of(const Value& cell) {
    return engine::string(cell["renderers"].at(1)["text"]);
  }
  // A member, not a local of SetUp, so that the platform still exists when TearDown closes the
  // screen; members are destroyed after that.
  OffscreenPlatform platform_;
};

TEST_F(TierSelector, TheTextCellsListTheGoldRoundAndTheMutatorsInRegistrationOrder) {
  struct Case {
    int tier;
    const char* round;
  };
  for (const Case& c : {Case{1, "105"}, Case{2, "110"}, Case{3, "115"}}) {
    SCOPED_TRACE(c.tier);
    const Value cells = tier_modifiers_text_body_cells(c.tier);
    const Value mutators = TIER_INFO.at(c.tier)["mutators"];
    // Collected by walking the registration list and not the tier's own struct, since the lines
    // must follow the registration order whatever order the struct gives its names in.
    std::vector<std::string> expected;
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(TIER_MUTATOR_IDS)); ++i) {
      if (struct_exists(mutators, string(TIER_MUTATOR_IDS.at(i)))) {
        expected.push_back(string(TIER_MUTATOR_IDS.at(i)));
      }
    }
    // A tier without mutators still shows one line, the sentence saying so. Tier 1 therefore has 1
    // + 1 = 2 cells, while tier 3 with its eight mutators has 1 + 8 = 9.
    const size_t lines = expected.empty() ? 1 : expected.size();
    ASSERT_EQ(array_length(cells), 1 + lines);
    const Value gold = cells.at(0)["renderers"].at(1);
    EXPECT_NE(text_of(cells.at(0)).find(c.round), std::string::npos) << text_of(cells.at(0));
    EXPECT_NE(text_of(cells.at(0)).find("[c:"),
              std::string::npos);  // the round in the value colour
    EXPECT_EQ(gold["color"], Value(kGold));
    EXPECT_EQ(gold["colorstring"], Value(true));
    if (expected.empty()) {
      EXPECT_EQ(text_of(cells.at(1)), "A standard run with no special modifiers.");
      EXPECT_EQ(cells.at(1)["renderers"].at(1)["color"], Value(kCream));
      // The plain sentence lacks the colorstring field altogether, where the gold round's line has
      // it set to true for its inline colour mark.
      EXPECT_FALSE(struct_exists(cells.at(1)["renderers"].at(1), "colorstring"));
      continue;
    }
    for (size_t i = 0; i < expected.size(); ++i) {
      const Value mutator = tier_mutator_get(Value(expected[i]));
      // The value comes from the tier and the text from the mutator, so one text serves several
      // tiers: the enrage timer's line is filled with 20 in tier 2 and with 10 in tier 3.
      const std::string filled = skd_loctext_fill(
          string(mutator["text"]), struct_create({{"value", mutators[expected[i]]}}), true);
      EXPECT_EQ(text_of(cells.at(static_cast<int64_t>(i + 1))), filled) << expected[i];
      EXPECT_EQ(cells.at(static_cast<int64_t>(i + 1))["renderers"].at(1)["color"], Value(kCream));
    }
  }
  // The loop takes its expected lines from TIER_INFO, as the cells do, so a mutator lost from the
  // registry would go unnoticed there. These fixed counts catch it: 1 + 8 for tier 3 and 1 + 5 for
  // tier 2.
  EXPECT_EQ(array_length(tier_modifiers_text_body_cells(3)), 9u);
  EXPECT_EQ(array_length(tier_modifiers_text_body_cells(2)), 6u);
}

TEST_F(TierSelector, TheTooltipScalesAndTakesTheInterfacesColours) {
  struct Case {
    Value scale;
    bool dark;
    double width, pad, body_gap, cell_x, cell_y, text, panel, border, body, cell;
  };
  const double tts = real(TOOLTIP_TEXT_SCALE);
  // An undefined scale gives the same lengths as 1. A scale of 1.2 multiplies each length (1200 to
  // 1440, 20 to 24, 10 to 12) and leaves the colours alone; dark mode changes the colours and
  // leaves the lengths alone.
  const Case cases[] = {
      {undefined, false, 1200, 20, 10, 20, 10, tts, 2883781, 74, 2624925, 74},
      {1.2, false, 1440, 24, 12, 24, 12, tts * 1.2, 2883781, 74, 2624925, 74},
      {1, true, 1200, 20, 10, 20, 10, tts, 4276545, 263172, 2565927, 263172},
  };
  // The tooltip takes no tier argument and reads the global; tier 3 gives the nine body cells
  // asserted below.
  TIER = 3;
  for (const Case& c : cases) {
    // Adding 1 for dark mode tells apart the two cases of equal width: 1200 is the light one, 1201
    // the dark one.
    SCOPED_TRACE(c.width + (c.dark ? 1 : 0));
    DARK_UI_MODE = c.dark;
    const Value tip = tier_modifiers_tooltip(c.scale);
    EXPECT_EQ(tip["size"].at(0), Value(c.width));
    EXPECT_EQ(tip["padding"], Value(c.pad));
    EXPECT_EQ(tip["cells_gap"], Value(c.pad));
    EXPECT_EQ(tip["renderers"].at(0)["main_color"], Value(c.panel));
    EXPECT_EQ(tip["renderers"].at(0)["border_color"], Value(c.border));
    EXPECT_EQ(tip["renderers"].at(0)["highlightable_border"], Value(false));
    const Value body = tip["cells"].at(1);
    EXPECT_EQ(body["cells_gap"], Value(c.body_gap));
    EXPECT_EQ(body["renderers"].at(0)["color"], Value(c.body));
    ASSERT_EQ(array_length(body["cells"]), 9u);
    const Value cell = body["cells"].at(3);
    EXPECT_EQ(cell["padding"].at(0), Value(c.cell_x));
    EXPECT_EQ(cell["padding"].at(1), Value(c.cell_y));
    EXPECT_EQ(cell["renderers"].at(0)["color"], Value(c.cell));
    // The scale is a floating-point product, so it is compared with a tolerance, where the lengths
    // above must match exactly.
    EXPECT_NEAR(real(cell["renderers"].at(1)["scale"]), c.text, 1e-9);
  }
}

TEST_F(TierSelector, TheBadgeAndStarAndBarFrames) {
  TIER = 1;
  // Tier 1 gives undefined and not an empty frame, so code that adds the badge to a row has to
  // allow for its absence.
  EXPECT_TRUE(tier_round_frame().is_undefined());
  for (bool dark : {false, true}) {
    DARK_UI_MODE = dark;
    for (int tier : {2, 3}) {
      TIER = tier;
      const Value badge = tier_round_frame();
      ASSERT_TRUE(badge.is_struct_value());
      EXPECT_EQ(badge["size"].at(0), RANCH_TOP_BAR_HEIGHT);
      // The panel follows the interface's mode with the same two colours as the tooltip's panel,
      // while the border stays gold in both modes.
      EXPECT_EQ(badge["renderers"].at(0)["main_color"], Value(dark ? 4276545 : 2883781));
      EXPECT_EQ(badge["renderers"].at(0)["border_color"], Value(kGold));
      EXPECT_EQ(badge["renderers"].at(1)["sprite"], tier_get_icon(tier));
    }
  }
  // Left out, the size is 65; a size passed as the second argument replaces it, as with 40 below.
  EXPECT_EQ(tier_star_frame(2)["size"], Value(65));
  EXPECT_EQ(tier_star_frame(2)["name"], Value("Tier Star"));
  EXPECT_EQ(tier_star_frame(3, 40)["size"], Value(40));
  EXPECT_EQ(tier_star_frame(3, 40)["renderers"].at(0)["sprite"], tier_get_icon(3));
  // Bars: their ids by tier, silver over gold.
  for (int tier : {1, 2, 3}) {
    const Value bars = tier_selection_progress_bar_frame(tier)["cells"];
    ASSERT_EQ(array_length(bars), 2u);
    EXPECT_EQ(bars.at(0)["id"], Value("silver" + std::to_string(tier)));
    EXPECT_EQ(bars.at(1)["id"], Value("gold" + std::to_string(tier)));
  }
}

TEST_F(TierSelector, TheRanchBadgeShowsTheTooltipOnHoverAndZoomedOnClick) {
  jump_to_round(5, 2);
  // The jump reaches the ranch over later game frames, so the row holding the badge is looked up
  // once the room has changed.
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 10));
  game_frames(40);
  // The badge is the cell of the top-right row whose sprite is tier 2's icon.
  Value badge;
  const Value row = tl_get_cells("topright_gameplay_frame").at(0);
  for (const Value& c : array_items(row["cells"])) {
    const Value r = c["renderers"];
    // The length is checked before the second renderer is read, because other cells of the row may
    // have fewer. The second renderer is where tier_round_frame puts the icon.
    if (r.is_array() && array_length(r) > 1 && r.at(1)["sprite"] == tier_get_icon(2)) badge = c;
  }
  ASSERT_TRUE(badge.is_struct_value());
  const TrellaneBox& e = *struct_cast<TrellaneBox>(tl_frame(badge["id"])->edge);
  EXPECT_NEAR(real(e.width), real(RANCH_TOP_BAR_HEIGHT), 0.5);
  // The pointer is moved to the middle of the badge without a press, so what appears next comes
  // from hovering alone. The screenshot is taken before the click for the same reason.
  input_inject_mouse_move_gui(0, real(e.xcenter), real(e.ycenter));
  game_frames(5);
  ASSERT_TRUE(tl_exists("mouseover_tooltip"));
  ASSERT_TRUE(t::started_screen_save("skirmada_tier_selector", "tier_badge_tooltip.png"));
  click(badge["id"]);
  // The click opens a popup tooltip, which is tracked apart from the "mouseover_tooltip" frame
  // that hovering shows.
  ASSERT_TRUE(popup_tooltip_exists());
}

TEST_F(TierSelector, DudeIconsAreLockedUndiscoveredOrDiscoveredAndSayWhyWhenPressed) {
  const Value types = first_family_types();
  ASSERT_GE(array_length(types), 1u);
  const Value type = types.at(0);
  const Value lock = asset_get_index("sp_lock_icon");
  struct Case {
    double tier;
    bool in_mode, discovered;
    bool locked;
    const char* toast;  // nullptr: the summary opens
  };
  // Tier 2 needs the type's gold star in tier 1, which no fresh profile has.
  const Case cases[] = {
      {1, true, false, false, "This Dude Type is available, but... WHAT IS IT?"},
      {1, true, true, false, nullptr},
      {2, true, true, true, "Requires a Gold Star for this Dude Type in the prior Tier."},
      {1, false, true, true, "Not available in this Game Mode."},
      {2, false, true, true, "Not available in this Game Mode."},
  };
  // The last case fails on both counts, mode and tier, and expects the mode's reason: the mode is
  // judged before the star requirement. A locked type that has been seen still counts as locked.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tier) + (c.in_mode ? " mode" : "") +
                 (c.discovered ? " seen" : ""));
    // The record is global and an earlier case may have left it, so it is removed before being
    // made again. Discovery is looked up in tier 1 even when the icon is for tier 2.
    struct_remove(COLLECTIBLES_BY_TIER.at(1), string(type));
    if (c.discovered) record(type, 1);
    const Value icon = tier_frame_dude_icon(type, 150, c.tier, c.in_mode);
    EXPECT_EQ(icon["size"], Value(150));
    EXPECT_EQ(icon["padding"], Value(0.1));
    const Value drawn = icon["renderers"].at(1);
    EXPECT_EQ(drawn["icon"], c.locked ? lock : dude_type_get_icon(type));
    // The lock hides discovery: in the last three cases the type has a record, yet the icon is
    // drawn as undiscovered.
    EXPECT_EQ(drawn["discovered"], Value(c.discovered && !c.locked));
    const Value back = icon["renderers"].at(0);
    if (c.locked) {
      // Fill and border share one colour when locked, so the icon shows no outline.
      EXPECT_EQ(back["main_color"], Value(2624925));
      EXPECT_EQ(back["border_color"], Value(2624925));
    } else {
      EXPECT_EQ(back["main_color"], Value(collectible_get_interior_color(type, c.tier)));
      EXPECT_EQ(back["border_color"], Value(74));
    }
    // A toast or tooltip left by the case before would be counted as this one's, so both are
    // cleared before the click.
    popup_tooltips_clear_all();
    t::toasts_clear();
    tl_parse(struct_create(
        {{"id", "icon_stand"}, {"size", array_of({-1, -1})}, {"cells", array_of({icon})}}));
    game_frames(2);
    click(cells_of("icon_stand").at(0)["id"]);
    const std::vector<t::Toast> toasts = t::toasts_shown();
    if (c.toast) {
      ASSERT_EQ(toasts.size(), 1u);
      EXPECT_EQ(toasts[0].text, c.toast);
      EXPECT_FALSE(popup_tooltip_exists());
    } else {
      EXPECT_TRUE(toasts.empty());
      EXPECT_TRUE(popup_tooltip_exists());
    }
    tl_destroy("icon_stand");
    popup_tooltips_clear_all();
  }
}

TEST_F(TierSelector, TheGridMarksWhatEachModeAllows) {
  // Each family's row: its cell first, then its shown types; every type marked by the mode.
  const auto availability = [](const Value& grid) {
    std::vector<std::pair<std::string, bool>> out;
    const Value rows = grid["cells"];
    // Row 0 belongs to no family, so the family at index f is found in row f + 1.
    EXPECT_EQ(array_length(rows), 1 + array_length(DUDE_TAG_IDS));
    for (int64_t f = 0; f < static_cast<int64_t>(array_length(DUDE_TAG_IDS)); ++f) {
      const Value cells = rows.at(f + 1)["cells"];
      EXPECT_EQ(cells.at(0)["properties"]["family"], DUDE_TAG_IDS.at(f));
      for (int64_t i = 1; i < static_cast<int64_t>(array_length(cells)); ++i) {
        // The mark is read from the variables the icon cell was built with, not from how it is
        // drawn.
        const Value v = cells.at(i)["format"]["variables"];
        EXPECT_FALSE(dude_type_is_temporary(v["type_id"]));
        out.push_back({string(v["type_id"]), static_cast<bool>(v["available_in_game_mode"])});
      }
    }
    return out;
  };
  // Tier 2 is still locked in a fresh profile, yet the types are expected to be marked as allowed:
  // the mark speaks for the mode alone, not for the tier.
  const Value grid = tier_selector_dude_grid(2, "classic", TIER_SELECTOR_ICON_SIZE);
  EXPECT_EQ(grid["name"], Value("Dude Grid"));
  EXPECT_EQ(grid["cells"].at(0)["size"].at(0), Value(1270));
  const auto classic = availability(grid);
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(classic.empty());
  for (const auto& [id, ok] : classic) EXPECT_TRUE(ok) << id;
  for (const auto& [id, ok] : availability(tier_selector_dude_grid(1, "custom", 150))) {
    EXPECT_TRUE(ok) << id;
  }
  // Rematch allows the types listed here, so an empty list must leave the whole grid unavailable.
  REMATCH_DUDE_TYPES = array_create(0);
  for (const auto& [id, ok] : availability(tier_selector_dude_grid(1, "rematch", 150))) {
    EXPECT_FALSE(ok) << id;
  }
  const Value roster = daily_challenge_get_roster();
  int daily = 0;
  for (const auto& [id, ok] : availability(tier_selector_dude_grid(1, "daily_challenge", 150))) {
    EXPECT_EQ(ok, array_contains(roster, Value(id))) << id;
    daily += ok ? 1 : 0;
  }
  // The loop proves that an allowed type is in the roster, but not that the roster is fully shown.
  // With a roster of five and one type absent from the grid, each check would pass and the count
  // would be 4.
  EXPECT_EQ(daily, static_cast<int>(array_length(roster)));
  // A family cell opens its card for the grid's tier.
  tl_parse(struct_create({{"id", "grid_stand"},
                          {"size", array_of({-1, -1})},
                          {"priority", 50},
                          {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
                          {"cells", array_of({tier_selector_dude_grid(3, "classic", 100)})}}));
  game_frames(2);
  // From the inside out: the stand's cell is the grid, the grid's row 1 is the first family's, and
  // that row's first cell is the family's own.
  const Value family = cells_of(cells_of(cells_of("grid_stand").at(0)).at(1)).at(0);
  EXPECT_EQ(family["properties"]["tier"], Value(3));
  click(family["id"]);
  EXPECT_TRUE(popup_tooltip_exists());
}

TEST_F(TierSelector, TheChooseButtonRefusesWithTheModesReasonOrStartsTheRun) {
  struct Case {
    double tier;
    const char* mode;
    const char* toast;  // nullptr: the run starts
  };
  // A fresh profile has tier 1 alone unlocked.
  const Case cases[] = {
      {2, "classic", "Acquire Gold Stars with at least 5 Dude Types in the prior Tier first!"},
      {3, "daily_challenge", "Acquire Gold Stars with all 5 Dude Types in the prior Tier first!"},
      {2, "rematch", "Acquire Gold Stars with all 5 Dude Types in the prior Tier first!"},
      {1, "classic", nullptr},
  };
  // The case that starts a run has to come last, since it leaves the main menu where the refused
  // ones must stay.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.tier));
    t::toasts_clear();
    const Value button = tier_selector_button_choose(c.tier, c.mode);
    // The button keeps the verdict it was built with, and it must agree with tier_is_playable,
    // which takes the mode first and the tier second.
    EXPECT_EQ(button["format"]["variables"]["requirements_met"],
              Value(tier_is_playable(c.mode, c.tier)));
    tl_parse(struct_create(
        {{"id", "choose_stand"}, {"size", array_of({600, -1})}, {"cells", array_of({button})}}));
    game_frames(2);
    click(cells_of("choose_stand").at(0)["id"]);
    if (c.toast) {
      const std::vector<t::Toast> toasts = t::toasts_shown();
      ASSERT_EQ(toasts.size(), 1u);
      EXPECT_EQ(toasts[0].text, c.toast);
      EXPECT_EQ(room(), room_get_index("rm_mainmenu"));
    } else {
      EXPECT_TRUE(game_run_until([] { return room() == room_ranch(); }, 30));
      EXPECT_EQ(TIER, Value(1));
    }
    // After a started run the room has changed and the stand may be gone with it, so it is
    // destroyed if it still exists.
    if (tl_exists("choose_stand")) tl_destroy("choose_stand");
  }
}

TEST_F(TierSelector, TheModalOffersEveryTierAndRebuildsTheBodyOfTheSelectedOne) {
  const Value type = DUDE_TYPE_IDS.at(0);
  EXPECT_FALSE(tier_selection_modal_can_spawn());
  struct_set(record(type, 2), "silver_star", true);
  EXPECT_FALSE(tier_selection_modal_can_spawn());  // tier 2's star does not count
  struct_set(record(type, 1), "silver_star", true);
  EXPECT_TRUE(tier_selection_modal_can_spawn());
  struct Case {
    bool dark;
    double fill, cell;
    const char* png;
  };
  // The first pass ends with tier 3 selected, so the second also shows that a newly spawned modal
  // begins at tier 1 again with a single body.
  for (const Case& c : {Case{false, 2883781, 2624925, "tier_selection_modal.png"},
                        Case{true, 4276545, 2565927, "tier_selection_modal_dark.png"}}) {
    SCOPED_TRACE(c.png);
    DARK_UI_MODE = c.dark;
    tier_selection_modal_spawn("classic");
    game_frames(40);
    ASSERT_TRUE(tl_exists("tier_selection_modal"));
    const Value root = tl_get_frame("tier_selection_modal");
    EXPECT_EQ(root["renderers"].at(0)["main_color"], Value(c.fill));
    for (int tier : {1, 2, 3}) {
      const Value cell = tl_get_frame(Value("tier_selector_" + std::to_string(tier)));
      ASSERT_TRUE(cell.is_struct_value()) << tier;
      EXPECT_EQ(cell["renderers"].at(0)["main_color"], Value(c.cell));
    }
    // Asked through tier 2's cell, the group answers with the id of its selected member, which is
    // tier 1's here.
    EXPECT_EQ(tl_get_group_selected_id("tier_selector_2"), Value("tier_selector_1"));
    ASSERT_EQ(array_length(tl_get_cells("tier_selector_body")), 1u);
    // The body's id serves as its identity: an unchanged id means it was left standing, a new one
    // that it was built again.
    const Value first_body = cells_of("tier_selector_body").at(0)["id"];
    ASSERT_TRUE(t::started_screen_save("skirmada_tier_selector", c.png));
    // The selected cell again: the same body; another: one new body of that tier.
    click("tier_selector_1");
    EXPECT_EQ(cells_of("tier_selector_body").at(0)["id"], first_body);
    click("tier_selector_3");
    // A count of one shows that the old body was removed and not merely joined by the new one.
    ASSERT_EQ(array_length(tl_get_cells("tier_selector_body")), 1u);
    EXPECT_NE(cells_of("tier_selector_body").at(0)["id"], first_body);
    // The first step is the body, the next its second part, and the last the button within it; its
    // tier number shows that the body was built for the clicked tier.
    const Value button = cells_of(cells_of(cells_of("tier_selector_body").at(0)).at(1)).at(1);
    EXPECT_EQ(button["properties"]["variables"]["tier_number"], Value(3));
    popup_tooltips_clear_all();
    game_frames(2);
  }
}

}  // namespace

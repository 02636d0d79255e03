// The frames that describe a dude type on the roster: its family chips and family card, the
// boost label of a stat, and the stat panel with its rows, cells and hover cards; the panel of a
// roster card in the ranch of the real start-up as the type's stats turn neutral and back, with a
// picture saved for a look.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/combat/combat_stat.h"
#include "src/combat/stats.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/screens/dude_family_tooltip.h"
#include "src/screens/dude_roster_stat_boost.h"
#include "src/screens/dude_roster_stat_hover.h"
#include "src/screens/dude_roster_stats.h"
#include "src/screens/flyer_kit.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "tests/graphics/exact_screen.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/zuvov/zuvov_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Builds the roster's stat and family frames and checks them in two ways: by reading the struct a
// builder returns, and by parsing it and reading the live cells. A type is registered first and
// then has its numbers written into its definition, its stat template or both, since the panel and
// the boost label draw on these two sources. A live panel takes up changed numbers once
// "dude_stats_update" is emitted. The second fixture repeats this in the running ranch, where game
// frames must pass before sizes and pixels are read.
class RosterStats : public skirmada::testing::ZuvovTest {
 protected:
  void SetUp() override {
    ZuvovTest::SetUp();
    trellaneframes_unit_start();
    // The expected sizes and colours below hold for light mode at scale 1. Tests in this class
    // that switch to dark or large mode rely on this reset and don't restore the settings
    // themselves.
    DARK_UI_MODE = false;
    UI_SCALE_RATIO = 1;
    TOOLTIP_TEXT_SCALE = 1;
    LARGE_UI_MODE = 0;
  }
  void TearDown() override {
    trellaneframes_unit_start();
    ZuvovTest::TearDown();
  }
  // A type of the families with every panel stat at its neutral value.
  static void neutral_type(const std::string& id, const Value& tags = array_create(0)) {
    dude_type(id, struct_create({{"tags", tags}}));
    // A healing_surge of 1 is neutral, while the other panel stats are neutral at 0.
    set_all(id, [](const std::string& s) { return s == "healing_surge" ? 1.0 : 0.0; });
  }
  // Writes the same number to the template and to the definition, so the panel shows the same
  // stats whichever of them it reads. The type must be registered before this is called. The
  // callable gets the stat's name and returns its value.
  template <class F>
  static void set_all(const std::string& id, F value) {
    for (const Value& s : array_items(dude_roster_stat_ids())) {
      const std::string stat = engine::string(s);
      template_stats(id).set(stat, value(stat));
      dude_type_get(Value(id))["stats"].set(stat, value(stat));
    }
  }
  // Hands out the template's own stats struct, so a set on the result changes what the frames
  // read.
  static Value template_stats(const std::string& id) {
    return stat_template_get(Value(id))["stats"];
  }
  static std::vector<double> row_lengths(const Value& panel_id) {
    std::vector<double> out;
    for (const Value& row : array_items(tl_get_cells(panel_id)))
      out.push_back(array_length(row["cells"]));
    return out;
  }
  // Flattens the rows from top to bottom and left to right, which lets a test compare the order of
  // stats apart from how they are split into rows.
  static std::vector<std::string> panel_stats(const Value& panel_id) {
    std::vector<std::string> out;
    for (const Value& row : array_items(tl_get_cells(panel_id)))
      for (const Value& cell : array_items(row["cells"]))
        out.push_back(engine::string(cell["properties"]["stat_id"]));
    return out;
  }
  // Works for a first renderer whose text is a plain value. The count of a family chip holds a
  // method there instead and has to be called.
  static std::string text_of(const Value& frame) {
    return engine::string(frame["renderers"].at(0)["text"]);
  }
};

TEST_F(RosterStats, FamilyChipsShowIconsNamesAndLiveCounts) {
  dude_type("chip_type", struct_create({{"tags", array_of({"warrior", "undead"})}}));
  generate("chip_type", 3);
  const Value row = dude_type_tags_frame("chip_type");
  EXPECT_EQ(row["cells_gap"], Value(5));
  ASSERT_EQ(array_length(row["cells"]), 2u);
  const Value chip = row["cells"].at(0);
  EXPECT_EQ(chip["properties"]["tag_id"], Value("warrior"));
  EXPECT_EQ(chip["properties"]["tier"], TIER);
  EXPECT_EQ(chip["cells_gap"], Value(10));
  EXPECT_EQ(chip["cells"].at(0)["size"], Value(48));
  const Value id = tl_parse(row, undefined);
  const Value chip_id = tl_get_cells(id).at(0)["id"];
  const Value cells = tl_get_cells(chip_id);
  ASSERT_EQ(array_length(cells), 3u);
  EXPECT_EQ(text_of(cells.at(1)), "Warrior");
  const auto count_text = [&] {
    const Value count = cells.at(2);
    // The count's text is a method that takes its frame, so calling it again works the number out
    // afresh. That is why the same cell reads "(3)" and then "(4)".
    return engine::string(method_call(count["renderers"].at(0)["text"], Args(&count, 1)));
  };
  EXPECT_EQ(count_text(), "(3)");
  generate("chip_type", 1);  // the count follows the roster without a rebuild
  EXPECT_EQ(count_text(), "(4)");

  // The roster card's form: no names, bare counts, no pointer handlers.
  const Value bare = dude_type_tags_frame("chip_type", undefined, 74, 0, false, false);
  const Value bare_chip = bare["cells"].at(0);
  EXPECT_EQ(bare_chip["interactive"], Value(false));
  EXPECT_TRUE(bare_chip["on_hover_start"].is_undefined());
  // The left-out name keeps its slot as undefined, so the count stays at index 2 in both forms of
  // the chip.
  EXPECT_TRUE(bare_chip["cells"].at(1).is_undefined());
  EXPECT_EQ(bare_chip["cells"].at(2)["properties"]["show_parens"], Value(false));
  EXPECT_EQ(bare_chip["padding"], Value(0));
  // The second argument is a scale: an icon of 48 becomes 96 at 2.
  EXPECT_EQ(dude_type_tags_frame("chip_type", 2)["cells"].at(0)["cells"].at(0)["size"], Value(96));
}

TEST_F(RosterStats, FamilyChipsLeaveOutCountsOfNoneAndTypesWithoutFamilies) {
  dude_type("lonely", struct_create({{"tags", array_of({"scifi"})}}));
  EXPECT_TRUE(dude_type_tags_frame("lonely")["cells"].at(0)["cells"].at(2).is_undefined());
  generate("lonely", 1);
  EXPECT_FALSE(dude_type_tags_frame("lonely")["cells"].at(0)["cells"].at(2).is_undefined());
  // The mere presence of a frame with this id takes the count away again, although the dude
  // generated above is still there.
  tl_parse(struct_create({{"id", "ensemble_mode_popup"}}), undefined);
  EXPECT_TRUE(dude_type_tags_frame("lonely")["cells"].at(0)["cells"].at(2).is_undefined());
  dude_type("no_family", struct_create({{"tags", array_create(0)}}));
  // An empty family list and an unregistered type give the same answer, undefined, so a caller
  // gets no empty row to place.
  EXPECT_TRUE(dude_type_tags_frame("no_family").is_undefined());
  EXPECT_TRUE(dude_type_tags_frame("never_registered").is_undefined());
  DARK_UI_MODE = true;
  // 1513239 is 0x171717, the same dark fill that the on-screen test reads as a pixel.
  EXPECT_EQ(dude_type_tags_frame("lonely")["cells"].at(0)["renderers"].at(0)["color"],
            Value(1513239));
}

TEST_F(RosterStats, FamilyCardSizesAndRelicCells) {
  const Value relics = array_create(0);
  for (int i = 0; i < 5; ++i) array_push(relics, RELIC_IDS.at(i));
  // No line here passes the group to the card, which finds it in RELIC_GROUPS under the tag
  // "warrior". Setting relic_ids on it later therefore changes the next card built.
  Value group(struct_new<RelicGroup>(Value("warrior"), Value("Warrior"), undefined, Value(-1)));
  group.set("relic_ids", relics);
  struct Case {
    Value scale;
    double width, pad_x, pad_y, gap, cell;
  };
  // Width, padding and gap grow with the scale, 1300 to 1560 at 1.2. The cell sizes fit a row of
  // 1200 that gives up 10 between neighbours: (1200 - 40) / 5 = 232, and scaled (1440 - 48) / 5 =
  // 278.4. A lone relic gets the full 1200.
  for (const Case& c :
       {Case{undefined, 1300, 30, 20, 20, 232}, Case{1.2, 1560, 36, 24, 24, 278.4}}) {
    const Value card = dude_family_hover_tooltip("warrior", c.scale);
    EXPECT_DOUBLE_EQ(card["size"].at(0).number(), c.width);
    EXPECT_EQ(card["padding"].at(0), Value(c.pad_x));
    EXPECT_EQ(card["padding"].at(1), Value(c.pad_y));
    EXPECT_EQ(card["cells_gap"], Value(c.gap));
    ASSERT_EQ(array_length(card["cells"]), 3u);
    const Value row = card["cells"].at(2);
    ASSERT_EQ(array_length(row["cells"]), 5u);
    EXPECT_NEAR(row["cells"].at(0)["size"].number(), c.cell, 1e-9);
    EXPECT_EQ(row["cells"].at(4)["properties"]["collectible_id"], relics.at(4));
  }
  group.set("relic_ids", array_of({RELIC_IDS.at(0)}));
  EXPECT_NEAR(dude_family_hover_tooltip("warrior")["cells"].at(2)["cells"].at(0)["size"].number(),
              1200, 1e-9);
  // An empty relic list leaves out the whole row, so the card has two cells instead of three.
  group.set("relic_ids", array_create(0));
  EXPECT_EQ(array_length(dude_family_hover_tooltip("warrior")["cells"]), 2u);
  struct_remove(RELIC_GROUPS, "warrior");  // a missing group shows no relic row
  EXPECT_EQ(array_length(dude_family_hover_tooltip("warrior")["cells"]), 2u);
  const Value description = dude_family_hover_tooltip("warrior")["cells"].at(1);
  EXPECT_EQ(description["padding"], Value(20));
  EXPECT_EQ(description["renderers"].at(0)["color"], Value(74));
}

TEST_F(RosterStats, BoostLabelsByStyle) {
  struct Case {
    const char* stat;
    double baseline, current;
    const char* label;  // "" for no label
  };
  // Styles differ by stat. For hpmax the change is relative to the baseline, 125 / 100 giving
  // +25%, and a baseline of 0 gives +100%. For crit_damage it is the plain difference, 1.75 - 1.5
  // = 0.25, where a ratio would give about 17%. Piercing shows the bare difference. Tiny changes
  // such as 1 to 1.000004 give no label, yet evasion at 0.004 still gets one that rounds to +0%. A
  // drop in evasion gives none, while drops in hpmax and piercing do.
  const Case cases[] = {
      {"hpmax", 100, 125, "(+25%)"},        {"evasion", 0.05, 0.17, "(+12%)"},
      {"crit_damage", 1.5, 1.75, "(+25%)"}, {"regeneration", 0, 0.015, "(+1.5%)"},
      {"piercing", 2, 5, "(+3)"},           {"piercing", 2, 0, "(-2)"},
      {"hpmax", 100, 80, "(-20%)"},         {"hpmax", 100, 100.0005, ""},
      {"evasion", 0, 0.004, "(+0%)"},       {"evasion", 0.2, 0.1, ""},
      {"piercing", 0, 0.5, "(+0.50)"},      {"hpmax", 0, 2, "(+100%)"},
      {"regeneration", 0, 0.02, "(+2%)"},   {"lifesteal", 0, 0.123, "(+12%)"},
      {"piercing", 1, 1.000004, ""},
  };
  dude_type("boosted", struct_create());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stat) + " " + std::to_string(c.current));
    const CombatStat* stat = stat_find(c.stat);
    // The definition of a relative stat holds a multiple of dude_baseline, so the table's absolute
    // baseline is divided by it first. Other stats are stored as they are.
    const double base =
        static_cast<bool>(stat->relative) ? c.baseline / stat->dude_baseline.number() : c.baseline;
    dude_type_get("boosted")["stats"].set(c.stat, base);
    template_stats("boosted").set(c.stat, c.current);
    const Value label = stat_boost_frame("boosted", c.stat);
    if (*c.label == 0) {
      EXPECT_TRUE(label.is_undefined());
      continue;
    }
    ASSERT_TRUE(label.is_struct_value());
    EXPECT_EQ(text_of(label), c.label);
    // The last argument asks for definition values, which have nothing to be compared with, so
    // even a stat that just had a label gives undefined.
    EXPECT_TRUE(stat_boost_frame("boosted", c.stat, 1, true).is_undefined());
  }
  dude_type_get("boosted")["stats"].set("piercing", 0);
  template_stats("boosted").set("piercing", 3);
  const Value doubled = stat_boost_frame("boosted", "piercing", 2);
  EXPECT_EQ(doubled["padding"].at(0).at(0), Value(20));
  EXPECT_EQ(doubled["renderers"].at(0)["scale"], Value(2));
  EXPECT_EQ(doubled["renderers"].at(0)["alpha"], Value(0.5));
}

TEST_F(RosterStats, PanelKeepsNonNeutralStatsInRowsOfTheTableLength) {
  neutral_type("paneled");
  generate("paneled", 1);
  const std::vector<std::string> ids = [] {
    std::vector<std::string> v;
    for (const Value& s : array_items(dude_roster_stat_ids())) v.push_back(engine::string(s));
    return v;
  }();
  struct Case {
    int shown;
    std::vector<double> rows;
  };
  // Up to five stats fit in one row. Beyond that the row length is chosen to even the rows out: 6
  // gives 3 and 3 instead of 5 and 1, and 11 gives 4, 4 and 3.
  const Case cases[] = {{0, {}},     {3, {3}},    {5, {5}},     {6, {3, 3}},     {7, {4, 3}},
                        {8, {4, 4}}, {9, {5, 4}}, {10, {5, 5}}, {11, {4, 4, 3}}, {12, {4, 4, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    set_all("paneled", [&](const std::string& s) {
      // The first stats in the list's order, as many as the case shows, are switched on and the
      // rest stay neutral, so the panel must hold exactly that leading part in the same order.
      const int i = static_cast<int>(std::find(ids.begin(), ids.end(), s) - ids.begin());
      // A negative value must count as non-neutral too, which crit_chance at -0.05 covers.
      const double on = s == "crit_chance" ? -0.05 : 2;
      // These values lie a few millionths off neutral and must still be hidden, so the panel has
      // to compare with a tolerance and not for equality.
      return i < c.shown ? on : (s == "healing_surge" ? 1.000005 : 0.000004);
    });
    const Value id = tl_parse(dude_roster_stats_frame("paneled"), undefined);
    EXPECT_EQ(row_lengths(id), c.rows);
    EXPECT_EQ(panel_stats(id), std::vector<std::string>(ids.begin(), ids.begin() + c.shown));
    tl_destroy(id);
  }
  // Five is the longest row, so from 13 stats the rows are full ones plus a remainder, 13 giving
  // 5, 5 and 3. The function also answers 5 for one to five stats, where the single row is simply
  // not filled.
  for (int n = 13; n <= 16; ++n) EXPECT_EQ(dude_roster_stats_row_length(n), 5);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(dude_roster_stats_row_length(n), 5);
}

TEST_F(RosterStats, PanelShowsDefinitionValuesUntilTheTypeHasADude) {
  neutral_type("pending");
  // Each source gets a different stat, cleave in the definition and toughness in the template, so
  // the stat that appears tells which source the panel read.
  dude_type_get("pending")["stats"].set("cleave", 0.5);
  template_stats("pending").set("toughness", 0.3);
  const Value id = tl_parse(dude_roster_stats_frame("pending"), undefined);
  EXPECT_EQ(panel_stats(id), std::vector<std::string>{"cleave"});
  const Value cell = tl_get_cells(id).at(0)["cells"].at(0);
  EXPECT_EQ(cell["properties"]["using_defaults"], Value(true));
  EXPECT_EQ(text_of(tl_get_cells(cell["id"]).at(1)), "50%");
  generate("pending", 1);
  // Written again after the first dude exists, so the result doesn't depend on what generating it
  // does to the template. Cleave goes to 0 here while the definition keeps 0.5, so seeing it again
  // would mean the definition was still being read.
  template_stats("pending").set("toughness", 0.3);
  template_stats("pending").set("cleave", 0);
  tl_event_emit("dude_stats_update");
  // The panel keeps its id through the event and its rows are replaced in place.
  EXPECT_EQ(panel_stats(id), std::vector<std::string>{"toughness"});
  // The third argument forces definition values even though the type now has a dude.
  const Value shown = dude_roster_stats_frame("pending", 1, true);
  EXPECT_EQ(shown["size"].at(0), Value(1));
  EXPECT_EQ(shown["properties"]["using_defaults"], Value(true));
}

TEST_F(RosterStats, HoverCardsHoldTheirBlocks) {
  neutral_type("hovered");
  generate("hovered", 1);
  const Value dps = stats_hover_frame("hovered", "dps");
  EXPECT_EQ(dps["size"].at(0), Value(1200));
  ASSERT_EQ(array_length(dps["cells"]), 4u);
  // The card for dps ends with a block for each of the stats damage and attack_speed, while hpmax
  // has a single block.
  EXPECT_EQ(dps["cells"].at(2)["properties"]["stat_id"], Value("damage"));
  EXPECT_EQ(dps["cells"].at(3)["properties"]["stat_id"], Value("attack_speed"));
  const Value zoomed = stats_hover_frame("hovered", "hpmax", false, 1.2);
  EXPECT_DOUBLE_EQ(zoomed["size"].at(0).number(), 1440);
  EXPECT_DOUBLE_EQ(zoomed["padding"].number(), 24);
  ASSERT_EQ(array_length(zoomed["cells"]), 1u);
  const Value block = zoomed["cells"].at(0);
  // The block takes the pointer only when its stat has glossary terms to offer.
  EXPECT_EQ(block["interactive"], Value(array_length(stat_get_glossary_terms("hpmax")) > 0));
  const Value icon = block["cells"].at(0)["cells"].at(0);
  EXPECT_DOUBLE_EQ(icon["size"].number(), 60);
  // Large mode alone, with no scale passed, brings the icon to the same 60 as the scale of 1.2 did
  // above.
  LARGE_UI_MODE = 1;
  EXPECT_DOUBLE_EQ(
      dude_stat_display_frame("hovered", "hpmax")["cells"].at(0)["cells"].at(0)["size"].number(),
      60);
  // A boosted stat carries its label last in the top row, unless definition values are shown.
  template_stats("hovered").set("hpmax",
                                2 * dude_type_get_baseline_stat_value("hovered", "hpmax").number());
  // Twice the baseline guarantees a boost, so the label fills the fourth place. With definition
  // values asked for, that same place must be undefined.
  EXPECT_EQ(array_length(dude_stat_display_frame("hovered", "hpmax")["cells"].at(0)["cells"]), 4u);
  EXPECT_TRUE(dude_stat_display_frame("hovered", "hpmax", true)["cells"]
                  .at(0)["cells"]
                  .at(3)
                  .is_undefined());
}

// The roster card of the ranch's first type, its stat panel (the card's second cell) and how many
// rows that panel holds, as the player sees them while the type's stats change under the card.
class RosterStatsOnScreen : public skirmada::testing::RanchScreen {
 protected:
  // The id has to be looked up again after the roster is repopulated, because the new card comes
  // with its own panel.
  static std::string panel_of(const std::string& type) {
    return engine::string(tl_get_cells(Value("ranch_dude_" + type)).at(1)["id"]);
  }
  // Changes the template alone, which is the source the panel reads for a type that has dudes. The
  // screen follows after "dude_stats_update" and some game frames.
  static void set_template(const std::string& type, const char* stat, double value) {
    stat_template_get(Value(type))["stats"].set(stat, value);
  }
};

TEST_F(RosterStatsOnScreen, WithEveryStatNeutralThePanelIsItsBackgroundAndPaddingAlone) {
  using skirmada::testing::gui_pixel;
  using skirmada::testing::num;
  DARK_UI_MODE = true;
  // A fatal failure inside enter_ranch would return from that function alone. The wrapper ends the
  // test here too, before it reads a roster that was not set up.
  ASSERT_NO_FATAL_FAILURE(enter_ranch(3, false));
  const std::string type = engine::string(ROSTER_ORDER.at(0));
  game_frames(120);
  const std::string shown = panel_of(type);
  // The panel must start with rows, or finding none later would prove nothing about the change.
  ASSERT_GT(array_length(tl_get_cells(shown)), 0);
  // Remembered while the panel has rows, to show later that the width doesn't shrink when no cells
  // are left to hold it open.
  const double card_width = num(edge(shown).width);
  EXPECT_GT(num(edge(shown).height), 20);
  // Every stat of the list turns neutral: the panel that had rows keeps none, and is 20 high,
  // its padding above and below, across the card's width, in its fill.
  for (const Value& s : array_items(dude_roster_stat_ids())) {
    set_template(type, engine::string(s).c_str(), engine::string(s) == "healing_surge" ? 1 : 0);
  }
  tl_event_emit("dude_stats_update");
  // Lets the ranch run its layout and drawing before the geometry and the pixel are read.
  game_frames(2);
  EXPECT_EQ(array_length(tl_get_cells(shown)), 0);
  EXPECT_NEAR(num(edge(shown).height), 20, 0.5);
  EXPECT_NEAR(num(edge(shown).width), card_width, 0.5);
  // With no rows the centre of the panel lies in its padding, so the pixel there shows the bare
  // fill.
  EXPECT_EQ(gui_pixel(num(edge(shown).xcenter), num(edge(shown).ycenter)), 0x171717u);
  EXPECT_TRUE(skirmada::testing::started_screen_save("skirmada_stats_panel", "neutral.png"));
  // A card built anew while every stat is neutral has the same panel.
  ranch_roster_repopulate_zuvov();
  game_frames(2);
  const std::string built = panel_of(type);
  EXPECT_EQ(array_length(tl_get_cells(built)), 0);
  EXPECT_NEAR(num(edge(built).height), 20, 0.5);
  // One stat shown again: its row is back, and the panel fits it again.
  set_template(type, "hpmax", 40);
  tl_event_emit("dude_stats_update");
  game_frames(2);
  EXPECT_EQ(array_length(tl_get_cells(built)), 1);
  const Value row = tl_get_cells(built).at(0);
  // The panel's height is its one row plus the same 20 of padding that the empty panel had.
  EXPECT_NEAR(num(edge(built).height), num(edge(engine::string(row["id"])).height) + 20, 0.5);
  DARK_UI_MODE = false;
}

}  // namespace

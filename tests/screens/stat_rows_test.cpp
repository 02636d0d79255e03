// The stat texts by rule and language, and the stat rows and description card built from them.

#include "src/screens/stat_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "src/combat/stats.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/tooltips.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Checks how a stat's value becomes text in several languages, how that text is built into a row
// and how the description card looks, then how a row answers the pointer. The StatRows tests read
// the built definitions directly, while StatRowScreen parses a row into live frames on an
// offscreen 640 by 360 screen and drives it with injected mouse input. Language, dark mode, header
// font scale and the popup stack are globals that the builders or popups work from, so each
// fixture sets what its tests rely on in SetUp and puts settings back in TearDown.
constexpr double EN = 0, DE = 1, FR = 2, ZH = 8, ZH_TW = 11, TR = 13;
// The UTF-8 bytes of a no-break space, expected between French thousands and before the German and
// French percent sign. It is joined with + because a hex escape would swallow digits written
// straight after it in the same literal.
const std::string NB = "\xC2\xA0";

class StatRows : public ::testing::Test {
 protected:
  void SetUp() override {
    stats_init();
    DARK_UI_MODE = false;
    // A base other than 1 shows that name text is scaled by it: 2 * 0.6 gives the 1.2 expected of
    // an unscaled row.
    FONT_HEADER_BASE_SCALE = 2;
  }
  // Runs even after a failed assertion, so a language or mode set halfway through a test does not
  // reach the next one.
  void TearDown() override {
    LOCTEXT->current_language = EN;
    DARK_UI_MODE = false;
    FONT_HEADER_BASE_SCALE = 1;
  }
};

TEST_F(StatRows, TextsByRuleAndLanguage) {
  struct Case {
    double language;
    const char* stat;
    double value;
    std::string text;
  };
  // Whole-number stats round up (1234.2 to 1235), and speed does so after multiplying by 20.
  // Healing surge is shown as its distance from 1, so 0.8 gives -20%. One-decimal stats drop a
  // trailing zero: 12.96 rounds to 13.0 and reads 13. Throw targets get no thousands separator
  // even in German, and an unknown stat falls back to a whole percent.
  const Case cases[] = {
      {EN, "hpmax", 1234.2, "1,235"},
      {DE, "hpmax", 1234.2, "1.235"},
      {FR, "hpmax", 1234.2, "1" + NB + "235"},
      {ZH, "hpmax", 1234.2, "1235"},
      {ZH_TW, "hpmax", 1234.2, "1235"},
      {EN, "stun_resistance", 2.01, "3"},
      {EN, "speed", 1, "20 Ft/Second"},
      {EN, "speed", 1.25, "25 Ft/Second"},
      {EN, "speed", 1.1, "23 Ft/Second"},  // 22.000000000000004 before rounding up
      {EN, "healing_surge", 1.25, "+25%"},
      {EN, "healing_surge", 1, "+0%"},
      {EN, "healing_surge", 0.8, "-20%"},
      {TR, "healing_surge", 1.25, "+%25"},
      {TR, "healing_surge", 0.5, "-%50"},
      {DE, "healing_surge", 1.25, "+25" + NB + "%"},
      {EN, "throw_targets", 2.3, "3"},
      {DE, "throw_targets", 1234, "1234"},
      {EN, "dps", 12.96, "13"},
      {EN, "dps", 12.34, "12.3"},
      {DE, "damage", 12.34, "12,3"},
      {EN, "attack_speed", 1.06, "1.1"},
      {EN, "regeneration", 0.025, "2.5%"},
      {EN, "regeneration", 0.02, "2%"},
      {FR, "regeneration", 0.025, "2,5" + NB + "%"},
      {EN, "crit_chance", 0.15, "15%"},
      {FR, "crit_chance", 0.15, "15" + NB + "%"},
      {TR, "evasion", 0.15, "%15"},
      {EN, "cleave", 1.5, "150%"},
      {EN, "knockout_rounds", 2, "200%"},
      {EN, "not_a_stat", 0.333, "33%"},
  };
  for (const Case& c : cases) {
    LOCTEXT->current_language = c.language;
    EXPECT_EQ(stat_value_to_text(c.stat, c.value), c.text) << c.stat << " " << c.value;
  }
  LOCTEXT->current_language = EN;
  // The third argument decides whether the unit is appended; the number is rounded up either way.
  // Leaving it out, as the table does, gives the unit.
  EXPECT_EQ(stat_value_to_text("speed", 1, false), "20");
  EXPECT_EQ(stat_value_to_text("speed", 1.1, false), "23");
  EXPECT_EQ(stat_value_to_text("speed", 1, true), "20 Ft/Second");
}

TEST_F(StatRows, RowOnlyForValuesBeyondTheTolerance) {
  struct Case {
    double value;
    bool row;
  };
  // The limit applies to the size of the value, not its sign: 0.00001 itself still gives no row,
  // 0.00002 does, and so does -0.05.
  for (const Case c : {Case{0, false}, Case{0.000004, false}, Case{0.00001, false},
                       Case{-0.00001, false}, Case{0.00002, true}, Case{-0.05, true}}) {
    EXPECT_EQ(!tooltip_stat_row("evasion", c.value).is_undefined(), c.row) << c.value;
  }
  const Value row = tooltip_stat_row("evasion", -0.05);
  const Value box = row["cells"].at(1);
  EXPECT_EQ(engine::string(box["cells"].at(1)["renderers"].at(0)["text"]), "-5%");
}

TEST_F(StatRows, RowShapeByIndentAndScale) {
  const Value flat = tooltip_stat_row("hpmax", 100);
  EXPECT_EQ(engine::string(flat["name"]), "Stat Cell");
  ASSERT_EQ(array_length(flat["cells"]), 2u);
  // Without an indent the first cell stays in place as undefined, so the box is at index 1 for
  // indented and flat rows alike.
  EXPECT_TRUE(flat["cells"].at(0).is_undefined());
  const Value box = flat["cells"].at(1);
  EXPECT_TRUE(static_cast<bool>(box["interactive"]));
  EXPECT_EQ(engine::string(box["properties"]["stat_id"]), "hpmax");
  EXPECT_EQ(box["padding"].at(0).number(), 20);
  EXPECT_EQ(box["renderers"].at(0)["color"].number(), 458873);
  const Value name = box["cells"].at(0);
  EXPECT_EQ(engine::string(name["name"]), "Stat Name Row");
  EXPECT_EQ(engine::string(name["renderers"].at(0)["text"]), stat_get_name("hpmax"));
  EXPECT_EQ(name["renderers"].at(0)["scale"].number(), 1.2);
  const Value value = box["cells"].at(1);
  EXPECT_EQ(engine::string(value["renderers"].at(0)["text"]), "100");
  EXPECT_EQ(value["renderers"].at(0)["alignment"].at(0).number(), 2);

  // At scale 0.75 the box's 20 padding becomes 15, and one indent step of 40 becomes 30.
  const Value indented = tooltip_stat_row("hpmax", 100, 1, 0.75);
  const Value spacer = indented["cells"].at(0);
  EXPECT_EQ(engine::string(spacer["name"]), "Indent Spacer");
  EXPECT_EQ(spacer["size"].at(0).number(), 30);
  EXPECT_EQ(spacer["size"].at(1).number(), 5);
  const Value small = indented["cells"].at(1);
  EXPECT_EQ(small["padding"].at(0).number(), 15);
  EXPECT_EQ(small["padding"].at(1).number(), 7.5);
  EXPECT_EQ(small["cells_gap"].number(), 7.5);
  // The name's 0.6 shrinks with the row to 0.45 before the header base of 2 applies. The product
  // is a computed fraction, hence the tolerant comparison.
  EXPECT_DOUBLE_EQ(small["cells"].at(0)["renderers"].at(0)["scale"].number(), 2 * 0.45);
  EXPECT_EQ(tooltip_stat_row("hpmax", 100, 3, 1)["cells"].at(0)["size"].at(0).number(), 120);
}

TEST_F(StatRows, CustomRowShowsTextsAsTheyAreWithoutInteraction) {
  for (const char* label : {"", "Anything"}) {
    const Value row = tooltip_custom_row(label, "", 2, 1);
    // Looks for the key itself, since a key holding undefined would be a different result from an
    // absent one.
    EXPECT_FALSE(struct_exists(row, "name"));
    EXPECT_EQ(row["cells"].at(0)["size"].at(0).number(), 80);
    const Value box = row["cells"].at(1);
    for (const char* key : {"interactive", "properties", "on_hover_start", "on_click"})
      EXPECT_FALSE(struct_exists(box, key)) << key;
    EXPECT_EQ(engine::string(box["cells"].at(0)["renderers"].at(0)["text"]), label);
    EXPECT_EQ(engine::string(box["cells"].at(1)["renderers"].at(0)["text"]), "");
  }
  // A text of "0" still makes a row, unlike a stat value of zero; the omitted indent means no
  // spacer.
  EXPECT_TRUE(tooltip_custom_row("x", "0")["cells"].at(0).is_undefined());
}

TEST_F(StatRows, ColoursFollowTheModeWhenBuilt) {
  const Value normal_row = tooltip_stat_row("hpmax", 100);
  const Value normal_card = tooltip_stat_row_hover_description("hpmax");
  // The normal row and card are built before this switch and checked after it, which proves that
  // colours are fixed at building time and not looked up later.
  DARK_UI_MODE = true;
  const Value dark_row = tooltip_stat_row("hpmax", 100);
  const Value dark_card = tooltip_stat_row_hover_description("hpmax");
  const Value custom = tooltip_custom_row("a", "b");
  EXPECT_EQ(normal_row["cells"].at(1)["renderers"].at(0)["color"].number(), 458873);
  EXPECT_EQ(dark_row["cells"].at(1)["renderers"].at(0)["color"].number(), 1513239);
  EXPECT_EQ(custom["cells"].at(1)["renderers"].at(0)["color"].number(), 1513239);
  struct Case {
    Value card;
    double fill, border, backing;
  };
  for (const Case& c :
       {Case{normal_card, 2883781, 74, 74}, Case{dark_card, 4276545, 263172, 263172}}) {
    EXPECT_EQ(c.card["size"].at(0).number(), 1200);
    const Value bg = c.card["renderers"].at(0);
    EXPECT_EQ(bg["main_color"].number(), c.fill);
    EXPECT_EQ(bg["border_color"].number(), c.border);
    EXPECT_FALSE(static_cast<bool>(bg["highlightable_border"]));
    const Value title = c.card["cells"].at(0);
    // The title holds a single renderer struct, whereas the description holds an array: the
    // backing at 0, then the text at 1.
    EXPECT_EQ(engine::string(title["renderers"]["text"]), stat_get_name("hpmax"));
    EXPECT_EQ(title["renderers"]["scale"].number(), 1.4);
    const Value description = c.card["cells"].at(1);
    EXPECT_EQ(description["renderers"].at(0)["color"].number(), c.backing);
    EXPECT_EQ(engine::string(description["renderers"].at(1)["text"]),
              stat_get_description("hpmax"));
    EXPECT_EQ(description["renderers"].at(1)["color"].number(), 2203876);
    EXPECT_TRUE(static_cast<bool>(description["renderers"].at(1)["multi_line"]));
  }
}

// The row box's hover shows the card tied to the box; its click opens the card as a popup.
class StatRowScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside the helper would return from the helper alone; this wrapper also
    // stops SetUp, and the test body is then skipped.
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_, 640, 360));
    // Starts from an empty stack so that the count of 1 after the click can come from that click
    // alone.
    POPUP_TOOLTIP_STACK = array_create(0);
    POPUP_ANIMATIONS_ENABLED = false;
  }
  void TearDown() override {
    // Popups and the hover tooltip are taken down while the screen is still open, before it
    // closes.
    popup_tooltips_clear_all();
    mouseover_tooltip_despawn();
    POPUP_ANIMATIONS_ENABLED = true;
    started_screen_close();
  }
  OffscreenPlatform platform_;
};

TEST_F(StatRowScreen, HoverAndClickOpenTheDescriptionCard) {
  tl_parse(struct_create({{"id", "sheet"},
                          {"position", array_of({100, 100})},
                          {"origin", array_of({0, 0})},
                          {"size", array_of({400, -1})},
                          {"cells", array_of({tooltip_stat_row("crit_chance", 0.2)})}}),
           undefined);
  // The pointer starts below the row, so the next move is a real entry into it. The sheet spans x
  // 100 to 500 from y 100, which puts 300, 120 inside the row.
  input_inject_mouse_move_gui(0, 300, 300);
  game_frames(2);
  input_inject_mouse_move_gui(0, 300, 120);
  game_frames(3);
  ASSERT_TRUE(tl_exists("mouseover_tooltip"));
  // Follows the tooltip's stored id back to the live frame it belongs to, showing that the hover
  // came from the row's box.
  const Value box =
      tl_get_frame(tl_get_frame("mouseover_tooltip")["properties"]["associated_tlid"]);
  ASSERT_FALSE(box.is_undefined());
  EXPECT_EQ(engine::string(box["properties"]["stat_id"]), "crit_chance");
  // Press and release fall in separate frames, so the game sees the button held before it is let
  // go.
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  game_frame();
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 1u);
  input_inject_mouse_move_gui(0, 300, 300);
  game_frames(2);
  EXPECT_FALSE(tl_exists("mouseover_tooltip"));
}

}  // namespace

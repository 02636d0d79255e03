// The frames that show an enemy trait and an arena modifier, after the program's real start-up,
// headless and drawn offscreen: their sizes at several scales, their colours in both interface
// modes, the icon's hover card and click popup worked by the injected mouse, the modifier name
// that follows the language, and pictures of the trait card and the modifier panel saved as PNG
// files.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/battle/arena_modifier_frames.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/trait_frames.h"
#include "src/battle/traits.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/tooltips.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Packs the three channels into the single number that the renderers hold as a colour.
double rgb(int r, int g, int b) { return make_color_rgb(r, g, b); }

// Each test starts the whole program on its own platform_. As a member, the platform outlives the
// screen, which TearDown closes before the fixture is destroyed.
class TraitFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT inside a helper leaves only that helper; the wrapper makes it end SetUp as
    // well, so the test body does not run on a half-opened screen.
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
    ASSERT_TRUE(studio_splash_room_emptied());
    // Seeded after the start-up, so that random numbers drawn during it do not shift the sequence
    // the test sees.
    random_set_seed(5);
  }
  void TearDown() override {
    // The mode is a global, and the colour test ends its loop with it set to true; without this
    // reset the next test would begin in dark mode.
    DARK_UI_MODE = false;
    started_screen_close();
  }
  static bool save(const std::string& name) {
    return started_screen_save("skirmada_trait_frames", name);
  }
  // Frames nest through their cells, so cell(cell(card, 0), 1) is the second cell of the card's
  // header, the one with the name.
  static Value cell(const Value& f, int i) { return f["cells"].at(i); }
  OffscreenPlatform platform_;
};

TEST_F(TraitFrames, TheCardAndThePanelScaleTheirSizesAndRound) {
  // Both tables below share these columns. For the modifier panel, header_gap is the gap inside
  // the strip, and name_scale is still to be multiplied by TOOLTIP_TEXT_SCALE.
  struct Case {
    double scale;
    double padding, gap, header_gap, icon, name_scale;
  };
  // The trait card: padding 20, gaps 10 and 20, icon 80, the name at 0.6 of the header scale.
  for (const Case& c : {Case{1, 20, 10, 20, 80, 0.6}, Case{2, 40, 20, 40, 160, 1.2},
                        Case{1.2, 24, 12, 24, 96, 0.72}}) {
    SCOPED_TRACE(c.scale);
    const Value card = trait_frame("t_hellfire", undefined, c.scale);
    EXPECT_EQ(card["name"], Value("Trait Frame t_hellfire"));
    EXPECT_EQ(card["padding"], Value(c.padding));
    EXPECT_EQ(card["cells_gap"], Value(c.gap));
    const Value header = cell(card, 0);
    EXPECT_EQ(header["cells_gap"], Value(c.header_gap));
    EXPECT_EQ(cell(header, 0)["size"], Value(c.icon));
    // The sizes are compared exactly because they are whole numbers, but this scale is an
    // unrounded product: 0.6 * 1.2 may differ from 0.72 in its last bits.
    EXPECT_DOUBLE_EQ(real(cell(header, 1)["renderers"].at(0)["scale"]), c.name_scale);
    EXPECT_EQ(cell(header, 1)["renderers"].at(0)["text"], Value(trait_get_name("t_hellfire")));
  }
  // The modifier panel: padding 20, gaps 10, icon 70, the strip's padding always 10.
  for (const Case& c : {Case{1, 20, 10, 10, 70, 1}, Case{1.5, 30, 15, 15, 105, 1.5},
                        Case{0.33, 7, 3, 3, 23, 0.33}}) {
    SCOPED_TRACE(c.scale);
    // The scale 0.33 shows the rounding to the nearest whole: 20 * 0.33 = 6.6 gives 7, 10 * 0.33 =
    // 3.3 gives 3 and 70 * 0.33 = 23.1 gives 23, while the scale of the name stays at 0.33.
    const Value panel = arenamod_frame("arenamod_gas", undefined, c.scale);
    EXPECT_EQ(panel["name"], Value("Arena Modifier Frame arenamod_gas"));
    EXPECT_EQ(panel["size"].at(0), Value(0));
    EXPECT_EQ(panel["padding"], Value(c.padding));
    EXPECT_EQ(panel["cells_gap"], Value(c.gap));
    const Value strip = cell(panel, 0);
    EXPECT_EQ(strip["padding"], Value(10));
    EXPECT_EQ(strip["cells_gap"], Value(c.header_gap));
    EXPECT_EQ(cell(strip, 0)["size"], Value(c.icon));
    EXPECT_DOUBLE_EQ(real(cell(strip, 1)["renderers"].at(0)["scale"]),
                     c.name_scale * real(TOOLTIP_TEXT_SCALE));
  }
}

TEST_F(TraitFrames, TheColoursFollowTheInterfaceMode) {
  const double cream = rgb(248, 233, 211);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark);
    // Set before the frames are built, because the colours checked below are already fixed in the
    // structs that the builders return.
    DARK_UI_MODE = dark;
    const Value icon = trait_icon_frame("t_hellfire");
    EXPECT_EQ(icon["renderers"].at(0)["border_color"],
              Value(dark ? rgb(65, 65, 65) : rgb(197, 0, 44)));
    const Value card = trait_frame("t_hellfire");
    EXPECT_EQ(card["renderers"].at(0)["main_color"],
              Value(dark ? rgb(39, 39, 39) : rgb(157, 13, 40)));
    EXPECT_EQ(card["renderers"].at(0)["border_color"], Value(dark ? rgb(4, 4, 4) : rgb(74, 0, 0)));
    EXPECT_EQ(card["renderers"].at(0)["highlightable_border"], Value(false));
    // Cream is expected in both modes, for the card's name here and for the modifier's icon below;
    // the other colours change with the mode.
    EXPECT_EQ(cell(cell(card, 0), 1)["renderers"].at(0)["color"], Value(cream));
    const Value panel = arenamod_frame("arenamod_gas");
    EXPECT_EQ(panel["renderers"].at(0)["main_color"],
              Value(dark ? rgb(39, 39, 39) : rgb(157, 13, 40)));
    EXPECT_EQ(panel["renderers"].at(0)["border_color"], Value(dark ? rgb(4, 4, 4) : rgb(74, 0, 0)));
    EXPECT_EQ(cell(panel, 0)["renderers"].at(0)["color"],
              Value(dark ? rgb(23, 23, 23) : rgb(121, 0, 7)));
    EXPECT_EQ(cell(cell(panel, 0), 0)["renderers"].at(0)["color"], Value(cream));
  }
  // Not interactive: a plain background and no hover card.
  const Value still = trait_icon_frame("t_hellfire", 60, false);
  EXPECT_TRUE(still["renderers"].at(0)["border_color"].is_undefined());
  // The border may be absent or hold undefined, but the hover handler must not exist as a key at
  // all.
  EXPECT_FALSE(struct_exists(still, "on_hover_start"));
}

TEST_F(TraitFrames, TheIconShowsTheCardOnHoverAndOpensItOnAClick) {
  Value icon = trait_icon_frame("t_starburst", 90);
  // The builder returns a plain struct. The id and position are added before tl_parse makes a live
  // frame of it, and the id is how tl_frame finds the icon later.
  icon.set("id", "icon");
  icon.set("position", pair(200, 200));
  tl_parse(icon);
  // The card is wrapped in a holder frame, which gives it a place on the screen and an id by which
  // tl_destroy can remove it.
  tl_parse(def({{"id", "card"},
                {"position", pair(800, 360)},
                {"size", pair(700, -1)},
                {"cells", arr({trait_frame("t_hellfire", 700)})}}));
  game_frames(5);
  EXPECT_TRUE(save("trait_card.png"));
  // The panel goes to the same position, so the card has to be gone first or both would be in the
  // next picture.
  tl_destroy("card");
  tl_parse(def({{"id", "panel"},
                {"position", pair(800, 360)},
                {"size", pair(700, -1)},
                {"cells", arr({arenamod_frame("arenamod_gas", 700)})}}));
  game_frames(5);
  EXPECT_TRUE(save("modifier_panel.png"));
  tl_destroy("panel");
  game_frames(2);
  // The tooltips show on hover.
  const TrellaneBox& e = box(tl_frame("icon")->edge);
  // The pointer is sent to the middle of the box as laid out, not to 200, 200, so the test does
  // not depend on which point of the icon its position refers to.
  input_inject_mouse_move_gui(0, num(e.xcenter), num(e.ycenter));
  game_frames(5);
  ASSERT_TRUE(tl_frame("mouseover_tooltip") != nullptr);
  EXPECT_TRUE(save("trait_icon_hover.png"));
  input_inject_mouse_button_down(0, mb_left);
  // A frame between press and release lets one step see the button held down before it comes up.
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  game_frames(5);
  EXPECT_TRUE(popup_tooltip_exists());
  EXPECT_TRUE(save("trait_icon_popup.png"));
}

TEST_F(TraitFrames, TheModifierNameFollowsTheLanguage) {
  const Value name = cell(cell(arenamod_frame("arenamod_gas"), 0), 1);
  EXPECT_EQ(name["properties"]["arenamod_id"], Value("arenamod_gas"));
  const Value refresh = name["callbacks"];
  EXPECT_EQ(refresh["event"], Value("language_change"));
  EXPECT_EQ(refresh["persistent"], Value(true));
  // A name drawn in another language's font and words is redrawn in the present ones.
  const Value renderer = name["renderers"].at(0);
  // The renderer is a handle to the struct inside the name, not a copy, so the callback's changes
  // show up here. Neither planted value is one it would write, so a callback that did nothing
  // fails both checks.
  renderer.set("text", "stale");
  renderer.set("font", -1);
  // This frame was never parsed, so the test runs the callback itself. It passes no arguments: the
  // callback has to find the modifier's id and the renderer through the name struct it runs on.
  method_call_with(refresh["callback"], name, Args());
  EXPECT_EQ(renderer["text"], Value(arenamod_get_name("arenamod_gas")));
  EXPECT_EQ(renderer["font"], FONT_HEADER);
}

}  // namespace

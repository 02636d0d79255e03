// The description panels of things on the program's real start-up, headless: the text by kind,
// the clickable flag from the request and the glossary terms, the inset's colours, padding and
// text scale, the sizes, the border that lights up under the pointer, the click that opens the
// glossary popup, and the text and font that follow a language change beneath a popup.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/traits.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/run/tiers.h"
#include "src/screens/clickable_description_frame.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/glossary.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "tests/graphics/exact_screen.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Checks description panels in two ways: as the plain struct that clickable_description_frame
// returns, and as a live frame once parse_in_box has put that struct into the frame tree and run
// frames. The fixture opens the real start-up for each test and picks a relic with glossary terms
// from the registry, so the tests name no particular relic. Layout is read through edge_of, and
// the tests that need it use a box under one fixed id that each parse_in_box call replaces.
// Scheme, font slot and loaded texts are globals, so a test that changes one has to put it back.
bool has_terms(const Value& terms) { return terms.is_array() && array_length(terms) > 0; }

// The first id of the registry whose glossary terms are (or are not) a non-empty array.
Value id_with_terms(const Value& registry, Value (*terms_of)(const Value&), bool with) {
  for (const std::string& id : struct_get_names_list(registry)) {
    if (has_terms(terms_of(Value(id))) == with) return Value(id);
  }
  // With no match the result is undefined, so callers assert on it before they build a panel from
  // it.
  return undefined;
}

// The result refers into the live frame rather than copying it, so read what is needed before the
// next parse_in_box destroys the box.
const TrellaneBox& edge_of(const Value& id) {
  return *struct_cast<TrellaneBox>(struct_cast<Trellane>(tl_get_frame(id))->edge);
}

class ClickableDescription : public ::testing::Test {
 protected:
  // A fatal failure inside started_screen_open returns only from that helper; the wrapping macro
  // makes SetUp stop as well.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_, 1280, 720));
    ASSERT_TRUE(studio_splash_room_emptied());
    relic_ = id_with_terms(RELICS, &relic_get_glossary_terms, true);
    ASSERT_FALSE(relic_.is_undefined());
  }
  // Runs even when an ASSERT leaves a test early, so the dark scheme and an open popup cannot leak
  // into the next test.
  void TearDown() override {
    DARK_UI_MODE = false;
    popup_tooltips_clear_all();
    started_screen_close();
  }
  // The panel parsed into a box of the given size at the screen's centre.
  static Value parse_in_box(const Value& panel, double w, double h) {
    // The id is reused, so the box of an earlier call has to go before the new one is parsed.
    tl_destroy("description_box");
    tl_parse(struct_create({{"id", "description_box"},
                            {"size", array_of({w, h})},
                            {"position", array_of({640, 360})},
                            {"anchor", array_of({0.5, 0.5})},
                            {"origin", array_of({0.5, 0.5})},
                            {"cells", array_of({panel})}}));
    game_frames(2);
    const Value cells = tl_get_cells("description_box");
    const Value cell = cells.at(0);
    // A cell may be held as a frame struct or as a bare id; either way the caller gets an id that
    // edge_of and tl_get_frame accept.
    return cell.is_struct_value() ? cell["id"] : cell;
  }
  OffscreenPlatform platform_;
  Value relic_;
};

TEST_F(ClickableDescription, TheTextFollowsTheKindAndTheFlagTheTerms) {
  const Value trait_without = id_with_terms(TRAITS, &trait_get_glossary_terms, false);
  const Value trinket = id_with_terms(TRINKETS, &trinket_get_glossary_terms, true);
  // The registry is tested for being empty before index 0 is read; an empty one gives undefined,
  // which the assertion below reports.
  const Value consumable = struct_get_names_list(CONSUMABLES).empty()
                               ? Value()
                               : Value(struct_get_names_list(CONSUMABLES)[0]);
  const Value arenamod = Value(struct_get_names_list(ARENA_MODIFIERS)[0]);
  ASSERT_FALSE(trait_without.is_undefined() || trinket.is_undefined() || consumable.is_undefined());
  struct Case {
    const char* what;
    Value id, clickable;
    std::string text;
    bool interactive;
  };
  // A panel is interactive only if the flag allows it and the terms are not empty. An undefined
  // flag counts as yes: the relic is interactive with undefined but not with false, and the trait
  // without terms is not interactive even with true. Text and flag are separate: "basic" shows
  // UNKNOWN, yet its flag still follows its terms.
  const Case cases[] = {
      {"relic, flag left out", relic_, undefined, relic_get_description(relic_), true},
      {"relic, not clickable", relic_, false, relic_get_description(relic_), false},
      {"trait without terms", trait_without, true, trait_get_description(trait_without), false},
      {"trinket", trinket, true, engine::string(trinket_get_description(trinket)), true},
      {"consumable", consumable, true, consumable_get_description(consumable),
       has_terms(consumable_get_glossary_terms(consumable))},
      {"arena modifier", arenamod, undefined, arenamod_get_description(arenamod),
       has_terms(arenamod_get_glossary_terms(arenamod))},
      {"dude type", "basic", true, "UNKNOWN", has_terms(thing_id_get_glossary_terms("basic"))},
      {"unknown id", "no_such_thing_at_all", true, "UNKNOWN", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(_clickable_description_frame_get_text(c.id), c.text);
    const Value panel =
        clickable_description_frame(c.id, undefined, undefined, undefined, undefined, c.clickable);
    EXPECT_EQ(panel["name"], Value("Description"));
    EXPECT_EQ(panel["interactive"], Value(c.interactive));
    EXPECT_EQ(panel["on_click"].is_method(), c.interactive);
    EXPECT_EQ(panel["properties"]["thing_id"], c.id);
    // The second argument was left undefined, and the panel then carries the current TIER.
    EXPECT_EQ(panel["properties"]["tier"], TIER);
    // The order of the renderers matters here and in the other tests: 0 is the inset, 1 the text.
    const Value text = panel["renderers"].at(1);
    EXPECT_EQ(text["text"], Value(c.text));
    EXPECT_EQ(text["color"], Value(2203876));
    EXPECT_EQ(text["font"], FONT_HEADER);
    // A bordered inset only when clickable.
    const Value inset = panel["renderers"].at(0);
    EXPECT_EQ(inset["border_color"].is_undefined(), !c.interactive);
  }
  // The terms stay in the properties of a panel that was asked not to be clickable.
  const Value off =
      clickable_description_frame(relic_, undefined, undefined, undefined, undefined, false);
  EXPECT_EQ(array_length(off["properties"]["glossary"]),
            array_length(relic_get_glossary_terms(relic_)));
}

TEST_F(ClickableDescription, ColoursPaddingAndTextScaleFollowTheSchemeAndTheScale) {
  struct Case {
    bool dark;
    Value scale;
    double inset, padding, text_scale;
  };
  // Padding is 20 times the scale, rounded to a whole number: 1.2 gives 24, and 0.33 gives 6.6 and
  // so 7. The text scale is not rounded, and an undefined scale acts as 1.
  const Case cases[] = {{false, undefined, 74, 20, 1},
                        {true, 1, 263172, 20, 1},
                        {false, 1.2, 74, 24, 1.2},
                        {false, 0.33, 74, 7, 0.33},
                        // 12.5 to the even whole number.
                        {false, 0.625, 74, 12, 0.625}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.padding);
    // Set before the panel is built, because the colours checked below are already fixed in the
    // returned struct.
    DARK_UI_MODE = c.dark;
    const Value panel = clickable_description_frame(relic_, undefined, c.scale);
    EXPECT_EQ(panel["renderers"].at(0)["main_color"], Value(c.inset));
    // At rest the border has the inset's own colour, so it cannot be seen until the pointer lights
    // it.
    EXPECT_EQ(panel["renderers"].at(0)["border_color"], Value(c.inset));
    EXPECT_EQ(panel["padding"], Value(c.padding));
    EXPECT_NEAR(real(panel["renderers"].at(1)["scale"]), c.text_scale * real(TOOLTIP_TEXT_SCALE),
                1e-9);
    EXPECT_EQ(panel["size"].at(0), Value(0));
    EXPECT_EQ(panel["size"].at(1), Value(0));
  }
  // Left out, the sizes fill the parent's box; a height of -1 fits the wrapped text.
  DARK_UI_MODE = false;
  const Value filled = parse_in_box(clickable_description_frame(relic_), 600, 400);
  EXPECT_NEAR(real(edge_of(filled).width), 600, 0.5);
  EXPECT_NEAR(real(edge_of(filled).height), 400, 0.5);
  const Value wide = parse_in_box(clickable_description_frame(relic_, 1, 1, 0, -1), 600, 400);
  // Copied as a number now, since the next parse_in_box destroys this panel.
  const double wide_height = real(edge_of(wide).height);
  const Value narrow = parse_in_box(clickable_description_frame(relic_, 1, 1, 0, -1), 250, 400);
  // 40 is twice the padding of 20 at scale 1, so a larger height means that the text adds its own;
  // staying below 400 shows that the panel did not just fill its parent.
  EXPECT_GT(wide_height, 40);
  EXPECT_LT(wide_height, 400);
  // A box 250 wide instead of 600 wraps the same text into more lines, so the fitted height must
  // grow.
  EXPECT_GT(real(edge_of(narrow).height), wide_height);
}

TEST_F(ClickableDescription, TheBorderLightsUnderThePointerAndAClickOpensTheGlossary) {
  const Value trait_without = id_with_terms(TRAITS, &trait_get_glossary_terms, false);
  // One id with terms and one without, so that the same steps are run for a panel that reacts and
  // for one that must stay inert.
  for (const Value& id : {relic_, trait_without}) {
    SCOPED_TRACE(engine::string(id));
    const bool clickable = has_terms(thing_id_get_glossary_terms(id));
    const Value panel = parse_in_box(clickable_description_frame(id, 1, 1, 0, -1), 600, 400);
    const TrellaneBox& box = edge_of(panel);
    // The sampled point is 2 inside the left edge at mid-height, on the border and away from the
    // text.
    const double bx = real(box.left) + 2, by = real(box.ycenter);
    // The pointer is moved off the panel first; the pass before left it at the panel's centre,
    // where the border would already be lit.
    input_inject_mouse_move_gui(0, 100, 100);
    game_frames(2);
    EXPECT_EQ(gui_pixel(bx, by), backbuffer_rgb(74));
    input_inject_mouse_move_gui(0, real(box.xcenter), real(box.ycenter));
    game_frames(2);
    EXPECT_EQ(gui_pixel(bx, by), clickable ? backbuffer_rgb(13887992) : backbuffer_rgb(74));
    input_inject_mouse_button_down(0, mb_left);
    // A frame runs between press and release so that the two arrive as separate steps of a click.
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frames(10);
    EXPECT_EQ(popup_tooltip_exists(), clickable);
    if (clickable) {
      ASSERT_TRUE(started_screen_save("skirmada_descriptions", "glossary.png"));
    }
    // Without this the relic's popup would still exist in the second pass, and the check that the
    // trait opens none would fail.
    popup_tooltips_clear_all();
    game_frames(2);
  }
}

TEST_F(ClickableDescription, ALanguageChangeRebuildsTheTextAndFontBeneathAPopup) {
  const Value trait =
      struct_get_names_list(TRAITS).empty() ? Value() : Value(struct_get_names_list(TRAITS)[0]);
  ASSERT_FALSE(trait.is_undefined());
  const Value panel = parse_in_box(clickable_description_frame(trait, 1, 1, 0, -1), 600, 400);
  ASSERT_TRUE(started_screen_save("skirmada_descriptions", "trait_description.png"));
  // The popup goes on top of the panel, so the rebuild below has to reach a frame that is not the
  // topmost.
  popup_tooltip_spawn(struct_create({{"size", array_of({300, 200})}}));
  game_frames(2);
  const Value key = trait_get(trait)["description"];
  // Read before the next line replaces the text, because this is what gets restored at the end.
  const std::string before = trait_get_description(trait);
  skd_loctext_setup(engine::string(key), "Neue Beschreibung.");
  // The font slot of the new language; the panel must take it, not keep its own.
  const Value old_font = FONT_HEADER;
  FONT_HEADER = FONT_REGULAR;
  tl_event_emit("language_change");
  // No frame runs after the event, so the rebuild must have happened during the emit itself. The
  // frame is looked up again by id, not taken from a struct fetched earlier.
  const Value text = tl_get_frame(panel)["renderers"].at(1);
  EXPECT_EQ(text["text"], Value("Neue Beschreibung."));
  EXPECT_EQ(text["font"], FONT_REGULAR);
  // The checks above are EXPECTs, which carry on after a mismatch, so the font and the text are
  // restored even when one fails.
  FONT_HEADER = old_font;
  skd_loctext_setup(engine::string(key), before);
}

}  // namespace

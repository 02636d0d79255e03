// The scavenger's frames after the program's real start-up, headless: the buttons, offer cards,
// relic tiles, returned-relics boxes and run-map summary in both themes and for zero, one and two
// accepted offers; his popups refusing when he is not due, their animations, the safe-height
// body; and a take-back pressed with nothing to hand back.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/economy.h"
#include "src/core/data/array_basics.h"
#include "src/items/relics.h"
#include "src/ranch/scavenger.h"
#include "src/ranch/scavenger_popup.h"
#include "src/ranch/scavenger_return.h"
#include "src/run/run_load.h"
#include "src/run/run_map_hover.h"
#include "src/run/save_files.h"
#include "src/run/save_progress.h"
#include "src/run/scavenger_offers.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/tooltips.h"
#include "tests/core/log/debug_capture.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Same byte order as the theme table below, blue in the high byte: 0xD3E9F8 reads as #F8E9D3. It
// stands outside that table because the tests expect it unchanged in both themes.
constexpr double kCream = 13887992;

// Colours are stored with blue in the high byte and red in the low one, so #C5002C is 0x2C00C5 =
// 2883781. The dark row is all greys, whose three bytes are equal; only the light row can show red
// and blue swapped.
struct Theme {
  bool dark;
  double popup, darkest, panel, label;
} const kThemes[] = {{true, 4276545, 263172, 2565927, 1513239},  // #414141 #040404 #272727 #171717
                     {false, 2883781, 74, 2624925, 458873}};     // #C5002C #4A0000 #9D0D28 #790007

// Builds an offer that lends exactly one relic, so in the tests the number of lent tiles equals
// the number of offers unless a second relic is pushed into relics_to_borrow afterwards. The
// result is a bare record: it is in neither offer list until a test puts it there.
Value deal(const char* lent, const char* gained, bool accepted = false) {
  const Value o = Value(struct_new<ScavengerOffer>());
  struct_set(o, "relics_to_borrow", array_of({lent}));
  struct_set(o, "relic_to_gain", gained);
  struct_set(o, "accepted", accepted);
  return o;
}
// Headings carry their text in renderer 0, which is the default. Buttons and the card's label
// boxes draw something else first, so their text is asked for with renderer 1.
Value text_of(const Value& frame, int64_t renderer = 0) {
  return frame["renderers"].at(renderer)["text"];
}
// The name is resolved through sound_fallback first, so the check follows whichever of the two
// sounds the game would pick. Where a sound has no separate fallback, the tests pass the same name
// twice.
bool playing(const char* sound, const char* fallback) {
  return audio_is_playing(asset_get_index(string(sound_fallback(sound, fallback))));
}

// Theme, popup animations and both offer lists are globals that outlive a test. The fixture saves
// the two settings once the ranch is entered, then puts them back and empties the lists before the
// base class tears down, so a test may change them freely.
class ScavengerFrames : public RanchScreen {
 protected:
  void SetUp() override {
    RanchScreen::SetUp();
    ASSERT_NO_FATAL_FAILURE(enter_ranch(3, false));
    saved_dark_ = DARK_UI_MODE;
    saved_animations_ = POPUP_ANIMATIONS_ENABLED;
  }
  void TearDown() override {
    DARK_UI_MODE = saved_dark_;
    POPUP_ANIMATIONS_ENABLED = saved_animations_;
    SCAVENGER_OFFERS = array_create(0);
    SCAVENGER_OFFERS_ACCEPTED = array_create(0);
    RanchScreen::TearDown();
  }
  Value saved_dark_, saved_animations_;
};

// Both themes run through the same checks, and every frame is built after DARK_UI_MODE is set,
// since the colours are expected to match the theme in force at that moment. Messages carry "dark"
// or "light" to tell which pass failed.
TEST_F(ScavengerFrames, ButtonsCardsAndBoxesTakeTheThemeOfTheirBuilding) {
  for (const Theme& t : kThemes) {
    DARK_UI_MODE = t.dark;
    const std::string at = t.dark ? "dark" : "light";
    const Value offer = deal("healthcare", "winged_shoes");
    // The accept row: filigree and label in the theme's label colour, "ACCEPT", the done mark.
    const Value accept = scavenger_accept_frame(offer);
    EXPECT_EQ(accept["name"], Value("Scavenger Accept Button")) << at;
    EXPECT_EQ(accept["attachments"].at(0)["renderers"].at(0)["filigree_color"], Value(t.label))
        << at;
    const Value button = accept["cells"].at(0);
    EXPECT_EQ(button["name"], Value("Accept Button"));
    EXPECT_EQ(button["format"]["fail_sound"], Value("sfx_ui_click_small"));
    EXPECT_EQ(button["format"]["cooldown"], Value(0.5));
    // Identity is checked, not equal fields: the button has to hold this very offer record, and a
    // copy with the same relics would fail.
    EXPECT_TRUE(button["format"]["variables"]["offer"].same(offer));
    EXPECT_EQ(text_of(button, 1), Value("ACCEPT"));
    EXPECT_EQ(button["renderers"].at(1)["color"], Value(t.label)) << at;
    EXPECT_EQ(button["renderers"].at(1)["scale"], FONT_HEADER_BASE_SCALE * 0.7);
    EXPECT_EQ(button["renderers"].at(2)["sprite"], asset_get_index("sp_ui_done_mark"));
    // The decline row: "DISMISS", always usable, no mark.
    const Value dismiss = scavenger_dismiss_frame();
    EXPECT_EQ(dismiss["name"], Value("Scavenger Dismiss Button"));
    const Value no = dismiss["cells"].at(0);
    EXPECT_EQ(text_of(no, 1), Value("DISMISS"));
    EXPECT_EQ(no["renderers"].at(1)["color"], Value(t.label)) << at;
    // Two renderers mean background and label only; the accept button above has a third, at index
    // 2, for its done mark.
    EXPECT_EQ(array_length(no["renderers"]), 2);
    EXPECT_TRUE(no["format"]["usable"].is_undefined());
    EXPECT_TRUE(no["format"]["fail_sound"].is_undefined());
    // The take-back row.
    const Value claim = scavenger_returns_dismiss_frame();
    EXPECT_EQ(claim["name"], Value("Scavenger Returns Dismiss Button"));
    EXPECT_EQ(claim["attachments"].at(0)["renderers"].at(0)["filigree_color"], Value(t.label));
    EXPECT_EQ(text_of(claim["cells"].at(0), 1), Value("DUDE. Thanks!"));
    EXPECT_EQ(claim["cells"].at(0)["renderers"].at(1)["color"], Value(t.label)) << at;
    // The card: its fill, the label boxes, the 160 tiles bordered in their own fill.
    const Value card = scavenger_offer_frame(offer);
    EXPECT_EQ(card["renderers"].at(0)["color"], Value(t.darkest)) << at;
    const Value borrow = card["cells"].at(0), back = card["cells"].at(1);
    EXPECT_EQ(borrow["name"], Value("Borrow Row"));
    EXPECT_EQ(back["name"], Value("Return Row"));
    EXPECT_EQ(text_of(borrow["cells"].at(0), 1), Value("Lend me..."));
    EXPECT_EQ(text_of(back["cells"].at(0), 1), Value("And you'll get..."));
    EXPECT_EQ(borrow["cells"].at(0)["renderers"].at(0)["color"], Value(t.label)) << at;
    EXPECT_EQ(borrow["cells"].at(0)["renderers"].at(1)["color"], Value(kCream));
    const Value tile = borrow["cells"].at(1);
    EXPECT_EQ(tile["size"], Value(160));
    EXPECT_EQ(tile["properties"]["relic_id"], Value("healthcare"));
    EXPECT_EQ(back["cells"].at(1)["properties"]["relic_id"], Value("winged_shoes"));
    EXPECT_EQ(tile["renderers"].at(0)["main_color"], Value(t.popup)) << at;
    // Fill and border share one colour here, unlike the plain tile further down, whose border
    // takes the darkest colour. Passing a size and a border to the tile must therefore override
    // both defaults.
    EXPECT_EQ(tile["renderers"].at(0)["border_color"], Value(t.popup)) << at;
    EXPECT_EQ(tile["renderers"].at(1)["sprite"], relic_get_icon("healthcare"));
    EXPECT_TRUE(card["cells"].at(2)["cells"].at(0)["format"]["variables"]["offer"].same(offer));
    // A tile with neither size nor border: 130, the theme's darkest border.
    const Value plain = scavenger_relic_frame("healthcare");
    EXPECT_EQ(plain["size"], Value(130));
    EXPECT_EQ(plain["renderers"].at(0)["border_color"], Value(t.darkest)) << at;
    EXPECT_EQ(plain["padding"], Value(0.1));
    // The returned relics' boxes and rows.
    SCAVENGER_OFFERS_ACCEPTED = array_of({deal("healthcare", "winged_shoes", true)});
    const Value boxes = scavenger_returning_cells();
    // An empty array would pass this loop without a single check; that there are exactly two boxes
    // is asserted in the next test.
    for (const Value& b : array_items(boxes)) {
      EXPECT_EQ(b["renderers"].at(0)["color"], Value(t.darkest)) << at;
      EXPECT_EQ(b["cells"].at(1)["renderers"].at(0)["color"], Value(t.label)) << at;
      EXPECT_EQ(b["cells"].at(0)["renderers"].at(0)["color"], Value(kCream));
    }
    // The run map's summary: the panel colour outside, the label colour inside.
    const Value summary = scavenger_summary_tooltip_frame();
    EXPECT_EQ(summary["renderers"].at(0)["main_color"], Value(t.panel)) << at;
    EXPECT_EQ(summary["renderers"].at(0)["border_color"], Value(t.darkest)) << at;
    EXPECT_EQ(summary["renderers"].at(0)["highlightable_border"], Value(false));
    EXPECT_EQ(summary["cells"].at(0)["renderers"].at(0)["color"], Value(t.label)) << at;
    SCAVENGER_OFFERS_ACCEPTED = array_create(0);
  }
}

// The first box lists what comes back, the second what is gained. With one offer they hold
// healthcare and winged_shoes, one tile each; with two, each box holds two tiles in the order the
// offers were accepted. Only the first heading changes with the count, and zero takes the plural
// wording.
TEST_F(ScavengerFrames, TheReturnedRelicsBoxesByTheNumberOfAcceptedOffers) {
  struct Case {
    int offers;
    const char* heading;
  } const cases[] = {{0, "You can have these back..."},
                     {1, "You can have this back..."},
                     {2, "You can have these back..."}};
  const char* const lent[] = {"healthcare", "motivational_poster"};
  const char* const gained[] = {"winged_shoes", "bonfire"};
  for (const Case& c : cases) {
    SCAVENGER_OFFERS_ACCEPTED = array_create(0);
    for (int i = 0; i < c.offers; ++i) {
      array_push(SCAVENGER_OFFERS_ACCEPTED, deal(lent[i], gained[i], true));
    }
    const Value boxes = scavenger_returning_cells();
    ASSERT_EQ(array_length(boxes), 2) << c.offers;
    EXPECT_EQ(text_of(boxes.at(0)["cells"].at(0)), Value(c.heading)) << c.offers;
    EXPECT_EQ(text_of(boxes.at(1)["cells"].at(0)), Value("And here's your bonus!")) << c.offers;
    for (int side = 0; side < 2; ++side) {
      const Value tiles = boxes.at(side)["cells"].at(1)["cells"];
      // Fatal on purpose: the loop below indexes the tiles by offer number, so a wrong count has
      // to stop the test first.
      ASSERT_EQ(array_length(tiles), c.offers) << c.offers;
      for (int i = 0; i < c.offers; ++i) {
        EXPECT_EQ(tiles.at(i)["size"], Value(200));
        EXPECT_EQ(tiles.at(i)["properties"]["relic_id"], Value(side == 0 ? lent[i] : gained[i]));
      }
    }
  }
}

TEST_F(ScavengerFrames, TheRunMapSummaryByScaleAndByTheNumberOfOffers) {
  // The two headings of two offers have texts of their own here, to tell the keys apart.
  skd_loctext_setup("scavenger_tooltip_you_loaned_two", "You Loaned Two", "");
  skd_loctext_setup("scavenger_tooltip_youll_get_two", "You'll Get Two", "");
  // No offer has been accepted yet, so the answer is undefined, not an empty frame. Callers have
  // to test for that before they read cells from it.
  EXPECT_TRUE(scavenger_summary_tooltip_frame(1).is_undefined());
  // Lengths grow with the scale: at 1.2 the padding is 20 * 1.2 = 24, the gap 10 * 1.2 = 12 and
  // the tile 130 * 1.2 = 156. The first two cases differ only in scale, the last two only in the
  // number of offers.
  struct Case {
    int offers;
    double scale, padding, gap, tile;
    const char *lent, *gain;
  } const cases[] = {{1, 1, 20, 10, 130, "You Loaned", "You'll Get"},
                     {1, 1.2, 24, 12, 156, "You Loaned", "You'll Get"},
                     {2, 1.2, 24, 12, 156, "You Loaned Two", "You'll Get Two"}};
  for (const Case& c : cases) {
    SCAVENGER_OFFERS_ACCEPTED = array_of({deal("healthcare", "winged_shoes", true)});
    if (c.offers == 2) {
      // The second offer lends two relics: the heading follows the offers, not the relics.
      const Value two = deal("motivational_poster", "bonfire", true);
      array_push(two["relics_to_borrow"], "living_will");
      array_push(SCAVENGER_OFFERS_ACCEPTED, two);
    }
    const Value f = scavenger_summary_tooltip_frame(c.scale);
    ASSERT_TRUE(f.is_struct_value());
    EXPECT_EQ(f["padding"], Value(c.padding)) << c.scale;
    EXPECT_EQ(f["cells_gap"], Value(c.gap)) << c.scale;
    const Value lent = f["cells"].at(0), gain = f["cells"].at(1);
    EXPECT_EQ(text_of(lent["cells"].at(0)), Value(c.lent)) << c.offers;
    EXPECT_EQ(text_of(gain["cells"].at(0)), Value(c.gain)) << c.offers;
    const Value lent_tiles = lent["cells"].at(1)["cells"];
    // Tiles are counted per relic, headings per offer: two offers give 1 + 2 = 3 lent tiles but
    // only 2 gained ones.
    ASSERT_EQ(array_length(lent_tiles), c.offers == 2 ? 3 : 1);
    EXPECT_EQ(array_length(gain["cells"].at(1)["cells"]), c.offers);
    EXPECT_NEAR(real(lent_tiles.at(0)["size"]), c.tile, 1e-9);
    EXPECT_EQ(lent_tiles.at(0)["properties"]["relic_id"], Value("healthcare"));
    if (c.offers == 2) {
      // Lent tiles run offer by offer, so index 0 is the first offer's relic and index 2 the
      // second relic of the second offer.
      EXPECT_EQ(lent_tiles.at(2)["properties"]["relic_id"], Value("living_will"));
    }
    // The return round's tooltip carries it as its last cell.
    const Value hover = _run_map_hover_frame("scavenger_summary", 37, "Scavenger Dude Returns",
                                             undefined, undefined, undefined, c.scale);
    const Value cells = hover["cells"];
    // Only the last cell is looked at, because the summary is appended after the tooltip's own
    // content. It is recognised by having an array of cells itself.
    EXPECT_TRUE(cells.at(static_cast<int64_t>(array_length(cells)) - 1)["cells"].is_array());
  }
  // The text table is global as well, and the fixture does not restore it. Both keys go back to
  // the wording used for a single offer, or later tests would read the made-up headings.
  skd_loctext_setup("scavenger_tooltip_you_loaned_two", "You Loaned", "");
  skd_loctext_setup("scavenger_tooltip_youll_get_two", "You'll Get", "");
}

// The handlers are taken from the attached frame and called directly with that frame as their
// self, so no real mouse position or click is involved. The dragging case comes first: after a
// successful hover the tooltip would already exist and its absence could no longer be shown.
TEST_F(ScavengerFrames, ATileShowsItsRelicsCardOnHoverUnlessDraggingAndItsSummaryOnClick) {
  tl_attach("ranch_main_area",
            struct_create({{"id", "tile_holder"},
                           {"size", array_of({400, 400})},
                           {"cells", array_of({scavenger_relic_frame("healthcare", 160)})}}));
  game_frames(2);
  const std::string tile = cell_id("tile_holder", 0);
  EXPECT_NEAR(real(edge(tile).width), 160, 0.5);
  const Value frame = tl_get_frame(Value(tile));
  TrellaneCursor* cursor = tl_cursor(0);
  ASSERT_NE(cursor, nullptr);
  // Clears a tooltip that may already be showing, which would make the next check fail for the
  // wrong reason.
  mouseover_tooltip_despawn();
  // The content of the struct does not matter to the test; being anything other than undefined is
  // what stands for a drag in progress.
  cursor->drag_and_drop_variables = struct_create({{"dude", "any"}});
  method_call_with(frame["on_hover_start"], frame, Args());
  EXPECT_FALSE(tl_exists("mouseover_tooltip"));
  cursor->drag_and_drop_variables = undefined;
  method_call_with(frame["on_hover_start"], frame, Args());
  ASSERT_TRUE(tl_exists("mouseover_tooltip"));
  // The stack is compared with its own earlier length, so popups already open do not disturb the
  // check.
  const double popups = array_length(POPUP_TOOLTIP_STACK);
  method_call_with(frame["on_click"], frame, Args());
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), popups + 1);
  tl_destroy("tile_holder");
}

// Each refusal misses one condition. The offer popup needs round 26 and two offers: one offer in
// round 26 fails, and so do two in round 27. The return popup needs round 37 and an accepted
// offer: none in round 37 fails, and so does one in round 36.
TEST_F(ScavengerFrames, HisPopupsOpenOnlyWhenDueSilentlyOtherwise) {
  struct Case {
    double round;
    int offers, accepted;
    const char *opened, *sound, *fallback;
  } const cases[] = {
      {26, 1, 0, "", "sfx_ui_scavenger_show", "sfx_ui_merchant_show"},
      {27, 2, 0, "", "sfx_ui_scavenger_show", "sfx_ui_merchant_show"},
      {26, 2, 0, "scavenger_ui", "sfx_ui_scavenger_show", "sfx_ui_merchant_show"},
      {37, 0, 0, "", "sfx_ui_scavenger_return", "sfx_ui_scavenger_return"},
      {36, 0, 1, "", "sfx_ui_scavenger_return", "sfx_ui_scavenger_return"},
      {37, 0, 1, "scavenger_returning_popup", "sfx_ui_scavenger_return", "sfx_ui_scavenger_return"},
  };
  for (const Case& c : cases) {
    const std::string at = std::to_string(static_cast<int>(c.round)) + "/" +
                           std::to_string(c.offers) + "/" + std::to_string(c.accepted);
    WEEK = c.round;
    SCAVENGER_OFFERS = array_create(0);
    SCAVENGER_OFFERS_ACCEPTED = array_create(0);
    const char* const lent[] = {"healthcare", "motivational_poster"};
    const char* const gained[] = {"winged_shoes", "bonfire"};
    for (int i = 0; i < c.offers; ++i) array_push(SCAVENGER_OFFERS, deal(lent[i], gained[i]));
    for (int i = 0; i < c.accepted; ++i) {
      array_push(SCAVENGER_OFFERS_ACCEPTED, deal(lent[i], gained[i], true));
    }
    // A sound still running from the previous case would count as this one's, so everything is
    // silenced before the spawn.
    audio_stop_all();
    // The round picks which of the two spawn functions is asked: 26 and 27 go to the offers, 36
    // and 37 to the return.
    if (c.round == 26 || c.round == 27) {
      scavenger_spawn();
    } else {
      scavenger_returning_popup_spawn();
    }
    const bool opens = std::string(c.opened) != "";
    EXPECT_EQ(playing(c.sound, c.fallback), opens) << at;
    // Looks for either popup, so a refused case also fails if the wrong one appears. The check
    // inside the branch then pins which one it was.
    EXPECT_EQ(tl_exists("scavenger_ui") || tl_exists("scavenger_returning_popup"), opens) << at;
    if (opens) {
      EXPECT_TRUE(tl_exists(c.opened)) << at;
      EXPECT_EQ(tl_frame(Value(c.opened))->parent["id"], Value("ranch_main_area"));
    }
    // Both ids are destroyed whichever one opened, so the next case starts with neither on screen.
    tl_destroy("scavenger_ui");
    tl_destroy("scavenger_returning_popup");
  }
}

// The animated pass is the control: three frames in, the scale must still be more than 0.01 away
// from 1, in either direction. Without animations it must be exactly 1 at the same moment. Waiting
// much longer would let the animation settle and the two passes look alike.
TEST_F(ScavengerFrames, WithoutPopupAnimationsBothPopupsShowAtFullSizeAtOnce) {
  const char* const lent[] = {"healthcare", "motivational_poster"};
  const char* const gained[] = {"winged_shoes", "bonfire"};
  for (const bool animated : {true, false}) {
    POPUP_ANIMATIONS_ENABLED = animated;
    for (const char* popup : {"scavenger_ui", "scavenger_returning_popup"}) {
      SCAVENGER_OFFERS = array_create(0);
      SCAVENGER_OFFERS_ACCEPTED = array_create(0);
      // Both lists are filled for both popups, so that each finds what it needs in its own round:
      // two offers in 26, accepted ones in 37.
      for (int i = 0; i < 2; ++i) {
        array_push(SCAVENGER_OFFERS, deal(lent[i], gained[i]));
        array_push(SCAVENGER_OFFERS_ACCEPTED, deal(lent[i], gained[i], true));
      }
      if (std::string(popup) == "scavenger_ui") {
        WEEK = 26;
        scavenger_spawn();
      } else {
        WEEK = 37;
        scavenger_returning_popup_spawn();
      }
      ASSERT_TRUE(tl_exists(popup));
      game_frames(3);
      const Value scale = tl_frame(Value(popup))->visual["scale"];
      ASSERT_TRUE(scale.is_array());
      if (animated) {
        EXPECT_GT(std::abs(real(scale.at(0)) - 1), 0.01) << popup;
      } else {
        EXPECT_DOUBLE_EQ(real(scale.at(0)), 1) << popup;
      }
      tl_destroy(popup);
    }
  }
}

// The height is set before the spawn, and the panels are measured only after 60 frames, so that
// the opening animation does not distort the result. At a safe height of 1000 both panels have to
// come out at 530.
TEST_F(ScavengerFrames, TheBodyFollowsTheSafeHeight) {
  const Value saved = RESOLUTION_SAFE_HEIGHT;
  RESOLUTION_SAFE_HEIGHT = 1000;
  WEEK = 26;
  SCAVENGER_OFFERS =
      array_of({deal("healthcare", "winged_shoes"), deal("motivational_poster", "bonfire")});
  scavenger_spawn();
  game_frames(60);
  for (const char* panel : {"scavenger_left_panel", "trainer_right_panel"}) {
    EXPECT_NEAR(real(edge(panel).height), 530, 0.5) << panel;
  }
  tl_destroy("scavenger_ui");
  RESOLUTION_SAFE_HEIGHT = saved;
}

// The popup refuses to open with nothing accepted, so it is opened with one offer and the list is
// emptied behind it. The same frame is then used for both presses, which works because the first
// one must leave the popup open.
TEST_F(ScavengerFrames, ATakeBackWithNothingAcceptedDoesNothingAndOneWithOffersLogsThem) {
  WEEK = 37;
  SCAVENGER_OFFERS_ACCEPTED = array_of({deal("healthcare", "winged_shoes", true)});
  scavenger_returning_popup_spawn();
  ASSERT_TRUE(tl_exists("scavenger_returning_popup"));
  SCAVENGER_OFFERS_ACCEPTED = array_create(0);
  // The save on disk holds another cash than the run now: a save would show.
  CASH = 111;
  save_progress();
  // From here the file says 111 and the run says 4321. Reading 111 after the empty press proves
  // nothing was written; reading 4321 after the second press proves that one saved.
  CASH = 4321;
  audio_stop_all();
  const Value frame = tl_get_frame("scavenger_returning_popup");
  {
    DebugCapture log;
    scavenger_take_back_relics(frame);
    EXPECT_TRUE(log.lines.empty());
  }
  EXPECT_FALSE(playing("sfx_ui_scavenger_claim_prize", "sfx_ui_merchant_hide"));
  EXPECT_EQ(skd_json_read(save_file_location())["cash"], Value(111));
  // Longer than the 30 frames after which the popup is expected to be gone in the successful case,
  // so a close that had merely started would be noticed here.
  game_frames(40);
  EXPECT_TRUE(tl_exists("scavenger_returning_popup"));
  // With an offer: its line names the accepted offers before they are cleared.
  SCAVENGER_OFFERS_ACCEPTED = array_of({deal("healthcare", "winged_shoes", true)});
  // Puts the relic in its lent state. Without this it might be owned already, and the later check
  // would not prove that the press handed it back.
  struct_remove(RELICS_OWNED, "healthcare");
  {
    DebugCapture log;
    scavenger_take_back_relics(frame);
    bool named = false;
    // Both parts must stand in the same line. A line written after the list was cleared could
    // still carry the prefix but would lack winged_shoes.
    for (const std::string& line : log.lines) {
      if (line.find("Scavenger offers accepted:") != std::string::npos &&
          line.find("winged_shoes") != std::string::npos) {
        named = true;
      }
    }
    EXPECT_TRUE(named);
  }
  EXPECT_TRUE(playing("sfx_ui_scavenger_claim_prize", "sfx_ui_merchant_hide"));
  EXPECT_EQ(skd_json_read(save_file_location())["cash"], Value(4321));
  EXPECT_TRUE(relic_owned("healthcare"));
  EXPECT_TRUE(relic_owned("winged_shoes"));
  game_frames(30);
  EXPECT_FALSE(tl_exists("scavenger_returning_popup"));
}

}  // namespace

namespace {

TEST_F(ScavengerFrames, ALoadedRunKeepsTheAcceptedOfferDoneAndHandsItsRelicsBack) {
  // Round 26: the first of two offers accepted and its relic lent, then saved and loaded again.
  WEEK = 26;
  // The accepted state is built by hand, without pressing the button. The relic is acquired first
  // and then taken out of RELICS_OWNED, and the promised one enters the acquisition order before
  // it is owned.
  relic_acquire("healthcare");
  SCAVENGER_OFFERS =
      array_of({deal("healthcare", "winged_shoes", true), deal("motivational_poster", "bonfire")});
  // At this point both lists share one record. The file does not keep that link: after loading
  // they hold two separate records, so a change to one no longer reaches the other.
  SCAVENGER_OFFERS_ACCEPTED = array_of({SCAVENGER_OFFERS.at(0)});
  struct_remove(RELICS_OWNED, "healthcare");
  array_push_unique(RELIC_ACQUISITION_ORDER, "winged_shoes");
  save_progress();
  load_progress();
  ASSERT_EQ(array_length(SCAVENGER_OFFERS), 2);
  ASSERT_EQ(array_length(SCAVENGER_OFFERS_ACCEPTED), 1);
  EXPECT_FALSE(SCAVENGER_OFFERS.at(0).same(SCAVENGER_OFFERS_ACCEPTED.at(0)));
  EXPECT_EQ(SCAVENGER_OFFERS_ACCEPTED.at(0)["relic_to_gain"], Value("winged_shoes"));
  EXPECT_FALSE(relic_owned("healthcare"));
  // Lent relics still count here although they are missing from RELICS_OWNED; after the load this
  // has to follow from the saved data alone.
  EXPECT_TRUE(relic_owned_or_loaned("healthcare"));
  // His popup again: the loaded offer's button stays done, the other is open.
  scavenger_spawn();
  ASSERT_TRUE(tl_exists("scavenger_ui"));
  game_frames(2);
  const Value cards = tl_get_cells("trainer_right_panel");
  ASSERT_EQ(array_length(cards), 2);
  // Walks the live frames by id, from the card to its third cell, the accept row, and on to that
  // row's first cell, the button. Reordering the rows of the offer card would break this path.
  const auto accept_of = [](const Value& card) {
    const Value cells = tl_get_cells(card["id"]);
    return tl_get_cells(cells.at(2)["id"]).at(0)["id"];
  };
  // The button judges by the record in SCAVENGER_OFFERS, not by the accepted list, so the accepted
  // flag must have survived in that copy too.
  EXPECT_FALSE(static_cast<bool>(tl_button_is_usable(accept_of(cards.at(0)))));
  EXPECT_TRUE(static_cast<bool>(tl_button_is_usable(accept_of(cards.at(1)))));
  tl_destroy("scavenger_ui");
  // His return from the loaded records: the lent relic owned again, the promised one acquired.
  WEEK = 37;
  scavenger_returning_popup_spawn();
  ASSERT_TRUE(tl_exists("scavenger_returning_popup"));
  scavenger_take_back_relics(tl_get_frame("scavenger_returning_popup"));
  EXPECT_TRUE(relic_owned("healthcare"));
  EXPECT_TRUE(relic_owned("winged_shoes"));
  EXPECT_TRUE(array_empty(SCAVENGER_OFFERS_ACCEPTED));
  // Loading once more shows that the take-back saved its result: had it changed only memory, the
  // accepted offer would return from the earlier file and the relics could be claimed twice.
  load_progress();
  EXPECT_TRUE(array_empty(SCAVENGER_OFFERS_ACCEPTED));
  EXPECT_TRUE(relic_owned("healthcare"));
  EXPECT_FALSE(returning_scavenger_can_spawn());
}

}  // namespace

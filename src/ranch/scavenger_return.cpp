/*
 * Builds the popup of the scavenger's return and settles the loans when its button is pressed.
 * scavenger_returning_popup_spawn checks returning_scavenger_can_spawn, turns
 * SCAVENGER_OFFERS_ACCEPTED into two boxes of tiles and attaches the popup with its animators. The
 * button leads to scavenger_take_back_relics, which hands over the relics, empties the list and
 * saves at once, while two delayed methods close the popup afterwards. The tiles are built
 * beforehand, so emptying the list does not clear them while the popup shrinks.
 */
#include "src/ranch/scavenger_return.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/echo.h"
#include "src/items/relics.h"
#include "src/ranch/popup_dude_frames.h"
#include "src/ranch/scavenger.h"
#include "src/ranch/scavenger_popup.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/save_progress.h"
#include "src/run/scavenger_offers.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

// Shared by the attach, the despawn animation and the destroy, which must all name the same frame.
// As a namespace constant it can be used in the delayed functions, which capture nothing.
constexpr const char* kPopup = "scavenger_returning_popup";
constexpr double kGold = 2203876, kCream = 13887992;

bool dark() { return static_cast<bool>(DARK_UI_MODE); }
double darkest() { return dark() ? 263172 : 74; }
double row_fill() { return dark() ? 1513239 : 458873; }

// One box: its heading over a row of 200-pixel tiles of the relics.
Value relics_box(const char* key, const Value& relics) {
  // An empty list of relics still gives a box, with its heading over a row without tiles.
  const Value tiles = array_create(0);
  for (const Value& relic : array_items(relics))
    array_push(tiles, scavenger_relic_frame(relic, 200));
  const Value heading =
      struct_create({{"size", array_of({1, -1})},
                     {"renderers", array_of({struct_create({{"text", Value(loctext(key))},
                                                            {"font", FONT_HEADER},
                                                            {"scale", FONT_HEADER_BASE_SCALE * 0.6},
                                                            {"color", kCream},
                                                            {"alignment", array_of({1, 1})}})})}});
  const Value row = struct_create({{"size", array_of({1, -1})},
                                   {"padding", 20},
                                   {"cells_type", "row"},
                                   {"cells_gap", 10},
                                   {"cells_alignment", array_of({1, 1})},
                                   {"renderers", array_of({background_renderer(row_fill())})},
                                   {"cells", tiles}});
  return struct_create({{"size", array_of({0.5, -1})},
                        {"padding", 20},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"renderers", array_of({background_renderer(darkest())})},
                        {"cells", array_of({heading, row})}});
}

// Fits scavenger_take_back_relics to the form of a button action, whose first argument is the
// button's frame; with no argument it passes undefined.
Value take_back(const Value&, Args args) {
  scavenger_take_back_relics(args.size() > 0 ? args[0] : Value());
  return Value();
}

}  // namespace

// Flattens the offers into two lists. If one offer lends A for X and a second lends B for Y,
// returned is [A, B] and bonus is [X, Y], and the count of 2 picks the plural heading.
Value scavenger_returning_cells() {
  const Value returned = array_create(0), bonus = array_create(0);
  for (const Value& offer : array_items(SCAVENGER_OFFERS_ACCEPTED)) {
    for (const Value& relic : array_items(offer["relics_to_borrow"])) array_push(returned, relic);
    array_push(bonus, offer["relic_to_gain"]);
  }
  // Counts offers, not relics; the two agree while each offer borrows one relic.
  const bool single = array_length(SCAVENGER_OFFERS_ACCEPTED) == 1;
  return array_of(
      {relics_box(single ? "scavenger_item_return_single" : "scavenger_item_return", returned),
       relics_box("scavenger_item_bonus", bonus)});
}

// The colour is read once, so that the label and the filigree strip match.
Value scavenger_returns_dismiss_frame() {
  const double color = row_fill();
  const Value button = struct_create(
      {{"name", "Dismiss Button"},
       {"size", array_of({0.5, 100})},
       {"padding", array_of({20, 10})},
       {"priority", 1},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"cooldown", 0.5},
                                 {"action", function_value(&take_back)}})},
       {"renderers", array_of({button_background_renderer(),
                               struct_create({{"text", Value(loctext("button_scavenger_claim"))},
                                              {"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                              {"color", color},
                                              {"alignment", array_of({1, 1})}})})}});
  return struct_create({{"name", "Scavenger Returns Dismiss Button"},
                        {"size", array_of({1, -1})},
                        {"padding", array_of({0, array_of({10, 0})})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells_gap", 20},
                        {"attachments", array_of({horizontal_filigree_frame(1, color)})},
                        {"cells", array_of({button})}});
}

void scavenger_take_back_relics(const Value& button_frame) {
  // Also stops a second press: the list is emptied during the first one, so a press made before
  // the popup is gone ends here and no relic is acquired twice.
  if (array_empty(SCAVENGER_OFFERS_ACCEPTED)) return;
  sonavel_play(sound_fallback("sfx_ui_scavenger_claim_prize", "sfx_ui_merchant_hide"));
  echo("Scavenger offers accepted:", SCAVENGER_OFFERS_ACCEPTED);
  // Hold the list: acquiring a relic may read the accepted offers while it is walked.
  const Value accepted = SCAVENGER_OFFERS_ACCEPTED;
  for (const Value& offer : array_items(accepted)) {
    for (const Value& relic : array_items(offer["relics_to_borrow"])) {
      // Only the ownership key is put back. The relic was acquired before the loan and kept its
      // place in the acquisition orders, so relic_acquire is not run for it again.
      struct_set(RELICS_OWNED, string(relic), true);
    }
    // Comes after this offer's lent relics are back, so whatever acquiring sets off finds them
    // owned. Those of later offers are still missing at that point.
    relic_acquire(offer["relic_to_gain"]);
  }
  // Assigns a new array instead of clearing the old one, which the handle above still refers to.
  // This precedes the event, so its listeners find no loan open.
  SCAVENGER_OFFERS_ACCEPTED = array_create(0);
  tl_event_emit("relic_purchase");
  const Value frame_id = button_frame["id"];
  // The despawn animation starts at 0.2 s and lasts 0.1 s, so it would end at 0.3 s; the destroy
  // at 0.29 s comes just before that, with the scale at 1 - 0.9 * 0.9 = 0.19. A change to either
  // delay or to the animation's length has to take the others into account.
  tl_delayed_method(frame_id, 0.2, function_value([](const Value&, Args) {
                      tl_play_animator(kPopup, "despawn");
                      return Value();
                    }),
                    undefined, undefined, false, false);
  tl_delayed_method(frame_id, 0.29, function_value([](const Value&, Args) {
                      tl_destroy(kPopup);
                      return Value();
                    }),
                    undefined, undefined, false, false);
  // Runs right away, not after the animation, so leaving the game while the popup closes does not
  // bring the loans back.
  save_progress();
}

void scavenger_returning_popup_spawn() {
  if (!returning_scavenger_can_spawn()) return;
  sonavel_play("sfx_ui_scavenger_return");
  const double fill = dark() ? 4276545 : 2883781;
  // The origin of 0.8 on a size of 160 puts the point 128 pixels down the portrait on the popup's
  // top edge: 128 pixels rise above it and 32 reach below.
  const Value portrait = struct_create(
      {{"name", "NPC Sprite"},
       {"size", 160},
       {"attachment_box", "edge"},
       {"anchor", array_of({0.5, 0})},
       {"origin", array_of({0.5, 0.8})},
       {"renderers",
        array_of({struct_create({{"sprite", ranch_scavenger_portrait()}, {"subimage", 0}})})}});
  const Value header =
      header_with_filigree_backing(Value(loctext("scavenger_im_back")), 1, row_fill(), kGold,
                                   dark() ? 2565927 : 2624925, fill, 1);
  const Value body = struct_create({{"name", "Scavenger Main Body"},
                                    {"size", array_of({1, -1})},
                                    {"cells_gap", 20},
                                    {"cells_alignment", array_of({1, 0})},
                                    {"cells", scavenger_returning_cells()}});
  const Value spawn = popup_dude_spawn_animator();
  // scavenger_take_back_relics plays this by its id, so the two strings must match.
  const Value despawn = struct_create({{"id", "despawn"},
                                       {"fields", "scale"},
                                       {"start_value", 1.0},
                                       {"end_value", 0.1},
                                       {"type", "ease_linear"},
                                       {"seconds", 0.1}});
  // The boxes show the accepted offers as they are at this moment. The width is fixed at 1900,
  // which leaves 1820 between the paddings of 40.
  tl_attach("ranch_main_area",
            struct_create(
                {{"id", kPopup},
                 {"interactive", true},
                 {"size", array_of({1900, -1})},
                 {"padding", 40},
                 {"offset", array_of({0, 100})},
                 {"priority", 2},
                 {"cells_type", "column"},
                 {"cells_gap", 40},
                 {"cells_alignment", array_of({1, 1})},
                 {"renderers", array_of({background_renderer(fill, darkest(), undefined, false)})},
                 {"animators", array_of({spawn, despawn})},
                 {"attachments", array_of({portrait})},
                 {"cells", array_of({header, body, scavenger_returns_dismiss_frame()})}}));
}

}  // namespace skirmada

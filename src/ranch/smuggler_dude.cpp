/*
 * Runs the Smuggler Dude's deal from offer to payout through two shared values, SMUGGLER_FAMILY
 * and SMUGGLER_RELICS_CHOSEN. A visit settles the family and opens the offer popup; accepting it
 * takes the fee, fills the order from that family's unowned relics, saves and opens a
 * confirmation. In a return round the stored order becomes a row of cards with buttons, and
 * picking one grants that relic, empties the order and clears the family, so a later visit can
 * start afresh. An empty order array means that no deal is running, and both the spawn tests and
 * the button states are read from it.
 */
#include "src/ranch/smuggler_dude.h"

#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/economy.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/core/log/echo.h"
#include "src/items/relics.h"
#include "src/items/relics/button_choose_relic.h"
#include "src/items/relics/relic_groups.h"
#include "src/items/relics/relic_reward_cards.h"
#include "src/ranch/flyers.h"
#include "src/ranch/popup_dude_frames.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/round_schedule.h"
#include "src/run/run_map.h"
#include "src/run/save_progress.h"
#include "src/screens/summary_frame.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_tags.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 2203876, kCream = 13887992;
// The share of the bonfire relic's price that smuggler_dude_get_cost charges.
constexpr double kFeeShare = 0.75;
// Compared with the size of a family's whole relic group, owned relics included, so it doesn't
// promise that this many are still to be had.
constexpr double kMinFamilyRelics = 5;
// The relic grid: tiles to a row and a tile's side.
constexpr int kGridColumns = 4;
// A full row is 4 * 150 for the tiles plus 3 * 10 for the gaps that smuggler_relic_cells sets, 630
// in all. Changing the tile or the column count changes the room that every panel holding the grid
// must offer.
constexpr double kTile = 150;
// The return popup's cards: width, the gap between two, the icon panel's height.
constexpr double kCardWidth = 800, kCardGap = 20, kCardIcon = 280;

// The colours below are functions, not constants, because they depend on this setting. Each call
// reads it anew, but a frame keeps the number it was built with, so a change of mode shows in
// frames built afterwards.
bool dark() { return static_cast<bool>(DARK_UI_MODE); }
double popup_fill() { return dark() ? 4276545 : 2883781; }
double deep_red() { return dark() ? 263172 : 74; }
double crimson() { return dark() ? 2565927 : 2624925; }
double wine() { return dark() ? 1513239 : 458873; }

// The text may be a plain string or a function value that yields it, as the price in
// smuggler_button_accept does. Callers that need wrapping set "multi_line" on the returned struct
// themselves.
Value text_renderer(const Value& text, const Value& scale, const Value& color,
                    const Value& alignment) {
  return struct_create({{"font", FONT_HEADER},
                        {"text", text},
                        {"scale", scale},
                        {"color", color},
                        {"alignment", alignment}});
}

// The anchor and origin place the portrait against the popup it is attached to. With on_edge set,
// the "attachment_box" key is added as "edge"; otherwise the key is left out altogether, so the
// default applies.
Value portrait(const char* name, double size, const Value& anchor, const Value& origin,
               bool on_edge) {
  const Value frame = struct_create(
      {{"name", name},
       {"size", size},
       {"anchor", anchor},
       {"origin", origin},
       {"renderers", array_of({struct_create({{"sprite", ranch_smuggler_portrait()}})})}});
  if (on_edge) frame.set("attachment_box", "edge");
  return frame;
}

// Reads SMUGGLER_FAMILY at the moment of the call, so a family must be set by then.
Value family_name() {
  return Value(loctext_fill("dudefamily_full",
                            struct_create({{"family_name", dude_tag_get_name(SMUGGLER_FAMILY)}})));
}

// The family's header over its relic grid, on the family panel's fill; the header's shadow is
// the caller's box colour.
Value family_panel(double shadow) {
  // Header and grid both come from SMUGGLER_FAMILY. Its users see to it that one is set:
  // smuggler_spawn and smuggler_summary_tooltip_frame return early without a family, and the
  // confirmation follows a deal, which leaves the family in place.
  const Value header =
      header_with_filigree_backing(family_name(), 1, kGold, kCream, shadow, deep_red(), 0.8,
                                   dude_family_get_icon(SMUGGLER_FAMILY));
  const Value relics = struct_create({{"size", array_of({1, -1})},
                                      {"cells_type", "column"},
                                      {"cells_alignment", array_of({1, 1})},
                                      {"cells_gap", 10},
                                      {"cells", smuggler_relic_cells()}});
  return struct_create({{"size", array_of({1, -1})},
                        {"padding", array_of({20, 30})},
                        {"renderers", array_of({background_renderer(deep_red())})},
                        {"cells_type", "column"},
                        {"cells_gap", 30},
                        {"cells", array_of({header, relics})}});
}

// The handlers capture nothing. They read the relic id back from the tile's own "properties", so
// that entry has to stay in step with the key they look up.
Value relic_tile(const Value& relic_id) {
  return struct_create(
      {{"size", kTile},
       {"padding", 0.1},
       {"properties", struct_create({{"relic_id", relic_id}})},
       {"interactive", true},
       {"renderers", array_of({background_renderer(popup_fill(), kGold),
                               struct_create({{"sprite", relic_get_icon(relic_id)}})})},
       {"on_click", function_value([](const Value& self, Args) {
          summary_frame_spawn(self["properties"]["relic_id"]);
          return Value();
        })},
       {"on_hover_start", function_value([](const Value& self, Args) {
          // No tooltip opens while something is being dragged.
          if (tl_cursor_is_dragging()) return Value();
          mouseover_tooltip_spawn(item_hover_frame("relic", self["properties"]["relic_id"]),
                                  array_of({-1, -1}), self["id"]);
          return Value();
        })}});
}

// The deal: the popup goes, the fee is paid, the order is drawn from the family's relics not
// owned (fewer when fewer are left), saved, and confirmed.
void make_deal(const Value& cost) {
  RANCH_POPUP_SHOWING = false;
  tl_destroy("smuggler_ui");
  sonavel_play(sound_fallback("sfx_ui_smuggler_dude_accept", "sfx_ui_merchant_hide"));
  // The fee is the amount stored in the button when the offer was built, the same figure the fee
  // box displays, and not a price worked out again here.
  cash_spend(cost, true, "smuggler_spending");
  // This is a fresh array made for the call, so the picks can be struck from it without touching
  // the family's relic group.
  const Value available = smuggler_get_available_relics();
  for (int i = 0; i < static_cast<int>(real(SMUGGLER_DUDE_NUM_RELICS)); ++i) {
    // Handles a family with too few relics left. With 2 unowned and an order size of 3, the first
    // two passes take both and the third finds the array empty and stops, leaving an order of 2.
    if (array_empty(available)) break;
    const Value pick = array_get_random(available);
    array_push(SMUGGLER_RELICS_CHOSEN, pick);
    // Removing the pick makes this a draw without replacement, so a relic listed once in the group
    // can't be ordered twice.
    array_delete_element(available, pick);
  }
  echo("Smuggler relics chosen:", SMUGGLER_RELICS_CHOSEN);
  run_map_flash_frame("smuggler_summary");
  // Saving comes after both the payment and the draw, so the saved run holds the spent cash
  // together with the order it bought.
  save_progress();
  // The confirmation shows the family through SMUGGLER_FAMILY, which is why the deal leaves that
  // value set. It is cleared when the player takes a relic.
  smuggler_dude_spawn_confirmation();
}

void choose_relic(const Value& relic_id, const Value& button) {
  // A second CHOOSE pressed within the first one's activation delay passed the usable test too:
  // it finds the order redeemed and gives nothing.
  if (array_empty(SMUGGLER_RELICS_CHOSEN)) return;
  sonavel_play(relic_pick_sound());
  relic_acquire(relic_id);
  // Emptying the array is what closes the order: the CHOOSE buttons turn unusable,
  // returning_smuggler_can_spawn turns false and the guard at the top of this function starts to
  // hold. It must come before the save, or a reloaded run would offer the choice again.
  array_resize(SMUGGLER_RELICS_CHOSEN, 0);
  // smuggler_family_set keeps a family that is already set, so without this reset his next visit
  // would offer the same one.
  SMUGGLER_FAMILY = undefined;
  tl_event_emit("relic_purchase");
  save_progress();
  // The caller passes whatever the button's action received. If that isn't a struct there is no id
  // to read, and the delayed calls get an undefined one.
  const Value id = button.is_struct_value() ? button.get("id") : Value();
  // The popup stays for 0.2 before it begins to shrink. The name "despawn" must match the
  // animator's id in smuggler_dude_spawn_return_frame.
  tl_delayed_method(id, 0.2, function_value([](const Value&, Args) {
                      tl_play_animator("smuggler_return_ui", "despawn");
                      return Value();
                    }));
  // The shrink starts at 0.2 and takes 0.1, so it would end at 0.3. Destroying the popup at 0.29
  // removes it just before that, and it never rests on screen at a tenth of its size. Changing the
  // animator's length means changing this delay too.
  tl_delayed_method(id, 0.29, function_value([](const Value&, Args) {
                      tl_destroy("smuggler_return_ui");
                      return Value();
                    }));
}

}  // namespace

// Rounding up keeps the fee whole: a bonfire price of 10 gives 7.5 and so a fee of 8, while a
// price of 100 gives exactly 75.
double smuggler_dude_get_cost() { return engine::ceil(relic_get_cost("bonfire") * kFeeShare); }

// The empty-order test means that a visit round passes without an offer while an earlier order is
// still outstanding. It also makes this test and returning_smuggler_can_spawn exclude each other.
bool smuggler_can_spawn() {
  return round_has_smuggler(WEEK) && array_empty(SMUGGLER_RELICS_CHOSEN);
}

// Turns false as soon as a relic is taken, since choose_relic empties the order. Until then the
// return popup can be opened again within the same round.
bool returning_smuggler_can_spawn() {
  return round_has_returning_smuggler(WEEK) && !array_empty(SMUGGLER_RELICS_CHOSEN);
}

void smuggler_family_set() {
  // A family already drawn is kept, so opening the offer again shows the same relics instead of
  // rerolling them.
  if (!SMUGGLER_FAMILY.is_undefined()) return;
  // The tags are merged into a new array because the loops below delete from it, and DUDE_TAG_IDS
  // itself has to stay whole.
  const Value candidates = array_create(0);
  array_merge(candidates, DUDE_TAG_IDS);
  // Running from the end keeps the indices still to come valid, since a deletion only shifts the
  // elements behind it. Deleting index 1 of four moves the last two down, but both have been
  // checked and index 0 is next. The signed index lets an empty array start at -1 and skip the
  // loop.
  for (int64_t i = static_cast<int64_t>(array_length(candidates)) - 1; i >= 0; --i) {
    const Value family = candidates.at(i);
    for (const Value& type : array_items(FLYERS_POSTED)) {
      if (dude_type_has_tag(type, family)) {
        array_delete(candidates, i, 1);
        // Leaving the inner loop here is necessary: index i now holds another family or lies past
        // the end, and a second matching flyer would delete the wrong entry.
        break;
      }
    }
  }
  for (int64_t i = static_cast<int64_t>(array_length(candidates)) - 1; i >= 0; --i) {
    const Value group = relic_group_get(candidates.at(i));
    // The undefined test has to come first, because a tag without a relic group has no "relic_ids"
    // to measure. A group of exactly 5 passes and one of 4 is dropped.
    if (group.is_undefined() || array_length(group["relic_ids"]) < kMinFamilyRelics) {
      array_delete(candidates, i, 1);
    }
  }
  // With no candidate left, the family stays undefined and nothing is saved. smuggler_spawn checks
  // for this and opens no popup.
  if (array_empty(candidates)) return;
  SMUGGLER_FAMILY = array_get_random(candidates, undefined);
  // Stores the draw at once, so the family survives a reload even if no deal has been made yet.
  save_progress();
}

Value smuggler_get_available_relics() {
  const Value relics = array_create(0);
  if (SMUGGLER_FAMILY.is_undefined()) return relics;
  const Value group = relic_group_get(SMUGGLER_FAMILY);
  if (group.is_undefined()) return relics;
  // Copies the ids into the new array, so that dropping owned relics below leaves the shared group
  // untouched. Callers may change the result as well, as make_deal does.
  array_merge(relics, group["relic_ids"]);
  // Goes backwards for the same reason as in smuggler_family_set: deleting at i moves only entries
  // already checked. The order of the remaining relics is kept.
  for (int64_t i = static_cast<int64_t>(array_length(relics)) - 1; i >= 0; --i) {
    if (relic_owned(relics.at(i))) array_delete(relics, i, 1);
  }
  return relics;
}

void init_smuggler_loctext() {
  // Set before the registrations below so that they fall under this sort key.
  LOCTEXT->sort_key_default = "smuggler_dude";
  const char* intro_note = "This is part of the Smuggler Dude's text where he explains his offer.";
  skd_loctext_setup("smuggler_arrives", "The Smuggler Dude Arrives!",
                    "This is the header that shows at the top of the Smuggler Dude's dialogue box "
                    "when he appears in the ranch.");
  skd_loctext_setup("smuggler_intro_1",
                    "PSSST. DUDE. I can tell you got a DISCERNING eye for rare Relics. What if I "
                    "told ya I could get my hands on Relics that some would consider... "
                    "unnatural?",
                    intro_note);
  // The names in braces must match the keys that the callers hand to loctext_fill, here
  // "num_rounds" from smuggler_description_frame. The same goes for "num_relics" in the offer and
  // the confirmation. Renaming one side alone would break the substitution.
  skd_loctext_setup("smuggler_intro_2",
                    "It'll only take me {num_rounds} Rounds to get my hands on some "
                    "unconventional Relics for you to choose from. For a fee, of course.",
                    intro_note);
  skd_loctext_setup("smuggler_intro_3",
                    "C'mon, Dude! You ain't gonna find Relics like these on your own! THAT'S FOR "
                    "SURE!",
                    intro_note);
  skd_loctext_setup("smuggler_relics_header", "I can get ya Relics from...",
                    "This header appears above the name of the Dude Family that the Smuggler "
                    "Dude will be smuggling Relics from. For example, it might say, 'I can get "
                    "ya relics from... SCI-FI FAMILY. And then it shows the various Relics he'll "
                    "be bringing back from that family.");
  skd_loctext_setup("smuggler_offer_text",
                    "I'll bring back {num_relics} of these Relics after {num_rounds} Rounds. You "
                    "can pick ONE to keep. Do we got a deal?",
                    "This text appears above the button to make a deal with the Smuggler Dude.");
  skd_loctext_setup("smuggler_button_deal", "DEAL!",
                    "The button that lets you make a deal with the Smuggler Dude.");
  skd_loctext_setup("smuggler_header_deal", "IT'S A DEAL!",
                    "After you make a deal with the Smuggler Dude, this header appears in the "
                    "confirmation window.");
  skd_loctext_setup("smuggler_confirmation_body", "I'll be back with {num_relics} of these Relics!",
                    "He brings back 3 relics from the pool. The number gets swapped out in the "
                    "text.");
  skd_loctext_setup("smuggler_see_you_in_rounds", "See ya in {num_rounds} Rounds!",
                    "The Smuggler Dude says this after you pay him to go find you some relics.");
  skd_loctext_setup("smuggler_tooltip",
                    "You've paid the Smuggler Dude's fee. He will return with a selection from "
                    "the following relics:",
                    "This appears if you hover over the Smuggler's return frame in the run map.");
  skd_loctext_setup("smuggler_returns_header", "I TOLD YA I'D BE BACK! Take your pick, Dude!",
                    "This appears over the relics the Smuggler Dude brings back.");
}

Value smuggler_relic_cells() {
  const Value rows = array_create(0);
  Value row;
  int count = 0;
  const Value available = smuggler_get_available_relics();
  for (const Value& relic : array_items(available)) {
    // A row is opened only when there is a relic to put in it. With 6 relics the rows hold 4 and
    // 2; with exactly 4 there is one row and no empty one after it; with none the result is an
    // empty array.
    if (row.is_undefined()) {
      row = struct_create({{"size", array_of({1, -1})},
                           {"cells_gap", 10},
                           {"cells_alignment", array_of({1, 1})},
                           {"cells", array_create(0)}});
      // The row goes into the result before it has tiles. This works because the array holds the
      // same struct as the variable, so tiles pushed later through row["cells"] show up in it.
      array_push(rows, row);
    }
    array_push(row["cells"], relic_tile(relic));
    if (++count == kGridColumns) {
      count = 0;
      // Marks the row as full by dropping the variable, which makes the next relic open a new one.
      // The row itself lives on in the result.
      row = Value();
    }
  }
  return rows;
}

void smuggler_spawn() {
  // Tested before the family is drawn, so a round without a visit neither picks a family nor saves
  // the run.
  if (!smuggler_can_spawn()) return;
  smuggler_family_set();
  // Needed after smuggler_family_set, which can end without a choice. The right panel can't be
  // built without a family.
  if (SMUGGLER_FAMILY.is_undefined()) return;
  const double body_height = real(RESOLUTION_SAFE_HEIGHT) * 0.48 + 50;
  // Two shop sections side by side, one gap of 40 between them and the popup's padding of 40 on
  // both sides. With sections of 500 that makes 1000 + 40 + 80 = 1120. The 40s repeat the
  // "cells_gap" and "padding" values further down and must change with them.
  const double width = 2 * real(RANCH_SHOP_SECTION_WIDTH) + (2 - 1) * 40 + 2 * 40;
  sonavel_play(sound_fallback("sfx_ui_smuggler_dude_show", "sfx_ui_merchant_show"));
  const Value top_row = struct_create(
      {{"name", "Top Row"},
       {"size", array_of({0, -1})},
       {"cells_gap", 40},
       {"cells", array_of({struct_create(
                     {{"size", array_of({0, -1})},
                      {"template", header_frame(Value(loctext("smuggler_arrives")))}})})}});
  const Value left = struct_create({{"name", "Left Panel"},
                                    {"size", array_of({0, body_height})},
                                    {"padding", 20},
                                    {"renderers", array_of({background_renderer(crimson())})},
                                    {"selection_group", true},
                                    {"cells_type", "column"},
                                    {"cells_alignment", array_of({1, 1})},
                                    {"cells_gap", 10},
                                    {"cells", smuggler_left_cells()}});
  const Value right = struct_create({{"name", "Right Panel"},
                                     {"padding", 20},
                                     {"renderers", array_of({background_renderer(crimson())})},
                                     {"size", array_of({0, body_height})},
                                     {"cells_alignment", array_of({1, 0})},
                                     {"cells_type", "column"},
                                     {"cells_gap", 20},
                                     {"cells", smuggler_right_cells()}});
  const Value body = struct_create({{"name", "Main Body"},
                                    {"size", array_of({1, body_height})},
                                    {"cells_gap", 40},
                                    {"cells_alignment", array_of({1, 0})},
                                    {"cells", array_of({left, right})}});
  tl_attach(
      "ranch_main_area",
      struct_create({{"id", "smuggler_ui"},
                     {"interactive", true},
                     {"size", array_of({width, -1})},
                     {"padding", 40},
                     {"offset", array_of({0, 80})},
                     {"priority", 2},
                     {"renderers",
                      array_of({background_renderer(popup_fill(), deep_red(), undefined, false)})},
                     {"animators", array_of({popup_dude_spawn_animator()})},
                     {"cells_type", "column"},
                     {"cells_gap", 40},
                     {"cells_alignment", array_of({1, 1})},
                     {"attachments", array_of({portrait("Portrait", 200, array_of({0, 0}),
                                                        array_of({0.4, 0.4}), false)})},
                     {"cells", array_of({top_row, body})}}));
}

Value smuggler_left_cells() {
  return array_of({smuggler_description_frame(), smuggler_dismiss_frame()});
}

// Only the second of the three lines has a placeholder, for the number of rounds until he returns.
Value smuggler_description_frame() {
  return popup_dude_description_frame(
      Value(loctext("smuggler_intro_1")),
      Value(loctext_fill("smuggler_intro_2",
                         struct_create({{"num_rounds", smuggler_dude_get_num_rounds()}}))),
      Value(loctext("smuggler_intro_3")));
}

Value smuggler_dismiss_frame() {
  return popup_dude_dismiss_frame("smuggler_ui", "sfx_ui_smuggler_dude_dismiss");
}

Value smuggler_right_cells() {
  const double box = wine();
  const Value intro = struct_create(
      {{"name", "Intro"},
       {"size", array_of({1, -1})},
       {"padding", 20},
       {"renderers",
        array_of({background_renderer(box),
                  text_renderer(Value(loctext("smuggler_relics_header")),
                                FONT_HEADER_BASE_SCALE * 0.6, kCream, array_of({1, 1}))})}});
  const Value terms = text_renderer(
      Value(loctext_fill("smuggler_offer_text",
                         struct_create({{"num_relics", SMUGGLER_DUDE_NUM_RELICS},
                                        {"num_rounds", smuggler_dude_get_num_rounds()}}))),
      FONT_HEADER_BASE_SCALE * 0.6, kCream, array_of({0, 1}));
  // The offer is a long sentence with two filled-in numbers, so it is set to run over several
  // lines; text_renderer leaves that key out by default.
  terms.set("multi_line", true);
  const Value offer = struct_create({{"size", array_of({1, 0})},
                                     {"padding", array_of({20, 10})},
                                     {"renderers", array_of({background_renderer(box), terms})}});
  return array_of({intro, family_panel(box), offer, smuggler_button_accept()});
}

Value smuggler_button_accept() {
  const Value padding = array_of({20, 10});
  // Worked out once and stored twice, in the button's "variables" for the usable test and the
  // payment, and in the fee box's "properties" for the displayed price. Both therefore show and
  // charge the same amount for as long as the popup is open.
  const double cost = smuggler_dude_get_cost();
  const double box = wine();
  const Value format = struct_create(
      {{"type", "button"},
       {"sound", "sfx_ui_click"},
       {"cooldown", 0.5},
       {"variables", struct_create({{"cost", cost}})},
       // A family with every relic owned has nothing to order: no fee is taken for nothing.
       {"usable", function_value([](const Value& self, Args) -> Value {
          // Evaluated against the current cash, order and relics, not those at the time the popup
          // was built. Having exactly the fee is enough. The relic test matters because
          // smuggler_family_set counts owned relics too, so a family of 5 that are all owned can
          // still be offered.
          return CASH >= self["variables"]["cost"] && array_empty(SMUGGLER_RELICS_CHOSEN) &&
                 !array_empty(smuggler_get_available_relics());
        })},
       {"action", function_value([](const Value& self, Args) -> Value {
          make_deal(self["variables"]["cost"]);
          return Value();
        })}});
  const Value button = struct_create(
      {{"name", "Accept Button"},
       {"priority", 1},
       {"size", array_of({0.4, 100})},
       {"padding", padding},
       {"format", format},
       {"renderers",
        array_of({button_background_renderer(),
                  text_renderer(Value(loctext("smuggler_button_deal")),
                                FONT_HEADER_BASE_SCALE * 0.7, box, array_of({1, 1}))})}});
  // The text is a function that reads the cost from the frame it is handed as its first argument,
  // here the fee box. That is why the cost sits in that frame's "properties".
  const Value price = text_renderer(function_value([](const Value&, Args args) -> Value {
                                      const Value frame = args.size() > 0 ? args[0] : Value();
                                      return Value(cash_to_text(frame["properties"]["cost"]));
                                    }),
                                    FONT_HEADER_BASE_SCALE * 0.7, kCream, array_of({1, 1}));
  // This test and the one on the done mark are opposites, so exactly one of the two is shown in
  // the fee box: the price while no order exists, the mark once there is one.
  price.set("active", function_value([](const Value&, Args) -> Value {
              return array_empty(SMUGGLER_RELICS_CHOSEN);
            }));
  const Value mark = struct_create({{"sprite", asset_get_index("sp_ui_done_mark")},
                                    {"active", function_value([](const Value&, Args) -> Value {
                                       return !array_empty(SMUGGLER_RELICS_CHOSEN);
                                     })}});
  const Value fee =
      struct_create({{"name", "Cost"},
                     {"priority", 1},
                     {"size", array_of({0.4, 100})},
                     {"padding", padding},
                     {"properties", struct_create({{"cost", cost}})},
                     {"renderers", array_of({background_renderer(box), price, mark})}});
  return struct_create({{"name", "Smuggler Accept Button"},
                        {"size", array_of({1, -1})},
                        {"padding", array_of({0, array_of({10, 0})})},
                        {"attachments", array_of({horizontal_filigree_frame(1, box)})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells_gap", 20},
                        {"cells", array_of({button, fee})}});
}

// Runs at the end of make_deal, when the order is already paid and saved. The relic grid lists the
// family's unowned relics, the pool the order was drawn from, and not the drawn ones themselves.
void smuggler_dude_spawn_confirmation() {
  const double box = wine();
  // Both messages share this layout. Wrapping is switched on after the renderer is made, since
  // text_renderer has no parameter for it.
  const auto message = [box](const Value& text) {
    const Value renderer =
        text_renderer(text, FONT_HEADER_BASE_SCALE * 0.7, kCream, array_of({1, 1}));
    renderer.set("multi_line", true);
    return struct_create({{"size", array_of({0, -1})},
                          {"padding", 20},
                          {"renderers", array_of({background_renderer(box), renderer})}});
  };
  const Value promise = message(Value(loctext_fill(
      "smuggler_confirmation_body", struct_create({{"num_relics", SMUGGLER_DUDE_NUM_RELICS}}))));
  const Value back =
      message(Value(loctext_fill("smuggler_see_you_in_rounds",
                                 struct_create({{"num_rounds", smuggler_dude_get_num_rounds()}}))));
  const Value header =
      struct_create({{"size", array_of({0, -1})},
                     {"template", header_frame(Value(loctext("smuggler_header_deal")))}});
  tl_attach("ranch_main_area",
            struct_create(
                {{"id", "smuggler_dude_confirmation_ui"},
                 {"interactive", true},
                 {"priority", 2},
                 {"size", array_of({1200, -1})},
                 {"padding", 40},
                 {"offset", array_of({0, 100})},
                 {"cells_type", "column"},
                 {"cells_gap", 20},
                 {"cells_alignment", array_of({1, 1})},
                 {"renderers",
                  array_of({background_renderer(popup_fill(), deep_red(), undefined, false)})},
                 {"animators", array_of({popup_dude_spawn_animator()})},
                 {"attachments", array_of({portrait("Smuggler Dude Sprite", 180, array_of({0.5, 0}),
                                                    array_of({0.5, 0.8}), true)})},
                 {"cells", array_of({header, promise, family_panel(box), back,
                                     smuggler_dude_confirmation_dismiss_frame()})}}));
}

Value smuggler_dude_confirmation_dismiss_frame() {
  const double box = wine();
  const Value button = struct_create(
      {{"name", "Dismiss Button"},
       {"priority", 1},
       {"size", array_of({0.5, 100})},
       {"padding", array_of({20, 10})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"cooldown", 0.4},
                                 {"action", function_value([](const Value&, Args) -> Value {
                                    tl_destroy("smuggler_dude_confirmation_ui");
                                    return Value();
                                  })}})},
       {"renderers",
        array_of({button_background_renderer(),
                  text_renderer(Value(loctext("button_nice")), FONT_HEADER_BASE_SCALE * 0.7, box,
                                array_of({1, 1}))})}});
  return struct_create({{"name", "Smuggler Dude Dismiss Button"},
                        {"size", array_of({1, -1})},
                        {"attachments", array_of({horizontal_filigree_frame(1, box)})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells_gap", 20},
                        {"cells", array_of({button})}});
}

void smuggler_dude_spawn_return_frame() {
  if (!returning_smuggler_can_spawn()) return;
  sonavel_play(sound_fallback("sfx_ui_smuggler_dude_return", "sfx_ui_merchant_show"));
  const Value header = struct_create(
      {{"size", array_of({3 * kCardWidth + 2 * kCardGap, -1})},
       {"padding", 20},
       {"renderers",
        array_of({background_renderer(wine()),
                  text_renderer(Value(loctext("smuggler_returns_header")),
                                FONT_HEADER_BASE_SCALE * 0.6, kCream, array_of({1, 1}))})}});
  // Cards and buttons use rows with the same gap and alignment, which together with equal cell
  // widths puts each button under its card.
  const auto row = [](const char* name) {
    return struct_create({{"name", name},
                          {"size", array_of({-1, -1})},
                          {"cells_gap", kCardGap},
                          {"cells_alignment", array_of({1, 0})},
                          {"cells", array_create(0)}});
  };
  const Value cards = row("Relic Choice Row");
  const Value buttons = row("Relic Buttons Row");
  // Waits until choose_relic plays it by its id, because "play_immediately" is false. It shrinks
  // the popup evenly from full size to a tenth within 0.1 seconds.
  const Value despawn = struct_create({{"id", "despawn"},
                                       {"fields", "scale"},
                                       {"start_value", 1},
                                       {"end_value", 0.1},
                                       {"type", "ease_linear"},
                                       {"seconds", 0.1},
                                       {"play_immediately", false}});
  const Value order = SMUGGLER_RELICS_CHOSEN;
  // Both rows are filled in the same pass and from the same relic, so the button at a position
  // always gives the relic on the card above it. An order of fewer than three simply yields fewer
  // columns.
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(order)); ++i) {
    const Value relic = order.at(i);
    array_push(cards["cells"], _smuggler_relic_choose_cell(relic, kCardWidth, kCardIcon));
    array_push(buttons["cells"], button_smuggler_choose_relic(relic, kCardWidth));
  }
  tl_attach(
      "ranch_main_area",
      struct_create({{"id", "smuggler_return_ui"},
                     {"interactive", true},
                     {"size", array_of({-1, -1})},
                     {"padding", 40},
                     {"offset", array_of({0, 100})},
                     {"priority", 2},
                     {"cells_type", "column"},
                     {"cells_gap", 20},
                     {"cells_alignment", array_of({1, 1})},
                     {"renderers",
                      array_of({background_renderer(popup_fill(), deep_red(), undefined, false)})},
                     {"animators", array_of({popup_dude_spawn_animator(), despawn})},
                     {"attachments", array_of({portrait("Portrait", 180, array_of({0.5, 0}),
                                                        array_of({0.5, 0.8}), true)})},
                     {"cells", array_of({header, cards, buttons})}}));
}

// The 1 asks for a card as wide as the cell, so the cell's width alone decides the card's width.
Value _smuggler_relic_choose_cell(const Value& relic_id, const Value& width, const Value& height) {
  return struct_create({{"name", "Relic Choose Cell"},
                        {"size", array_of({width, -1})},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"cells", array_of({free_relic_frame(relic_id, 1, height)})}});
}

Value button_smuggler_choose_relic(const Value& relic_id, const Value& width) {
  const Value format = struct_create(
      {{"type", "button"},
       {"sound", "sfx_ui_click"},
       {"variables", struct_create({{"relic_id", relic_id}})},
       {"usable", function_value([](const Value&, Args) -> Value {
          // All the buttons look at the same order, so taking one relic disables the others too
          // while the popup is still closing.
          return !array_empty(SMUGGLER_RELICS_CHOSEN);
        })},
       {"action", function_value([](const Value& self, Args args) -> Value {
          // The relic id travels in the button's own "variables". The second value only supplies
          // the id that the closing delays are tied to: the first argument if there is one,
          // otherwise self.
          choose_relic(self["variables"]["relic_id"], args.size() > 0 ? args[0] : self);
          return Value();
        })}});
  const Value button = struct_create(
      {{"name", "Relic Choose Button"},
       {"priority", 1},
       {"size", array_of({-1, -1})},
       {"padding", array_of({60, 20})},
       {"format", format},
       {"renderers",
        array_of({button_background_renderer(),
                  text_renderer(Value(loctext("button_choose")), FONT_HEADER_BASE_SCALE, deep_red(),
                                array_of({1, 1}))})}});
  return struct_create({{"name", "Select Relic Button Container"},
                        {"size", array_of({width, -1})},
                        {"attachments", array_of({horizontal_filigree_frame(1, crimson())})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells", array_of({button})}});
}

Value smuggler_summary_tooltip_frame(const Value& scale) {
  const double s = scale.is_undefined() ? 1 : real(scale);
  // The family must be tested along with the order, because family_panel below reads its name,
  // icon and relics.
  if (array_empty(SMUGGLER_RELICS_CHOSEN) || SMUGGLER_FAMILY.is_undefined()) return undefined;
  const double box = wine();
  const Value words = struct_create({{"text", Value(loctext("smuggler_tooltip"))},
                                     {"font", FONT_HEADER},
                                     {"scale", real(TOOLTIP_TEXT_SCALE) * s},
                                     {"color", kCream},
                                     {"alignment", array_of({0, 1})},
                                     {"multi_line", true}});
  const Value text = struct_create({{"size", array_of({1, -1})},
                                    {"padding", array_of({20, 10})},
                                    {"renderers", array_of({background_renderer(box), words})}});
  return struct_create(
      {{"size", array_of({1, -1})},
       {"padding", engine::round(20 * s)},
       {"cells_type", "column"},
       {"cells_gap", engine::round(10 * s)},
       {"cells_alignment", array_of({1, 1})},
       {"renderers", array_of({background_renderer(crimson(), deep_red(), undefined, false)})},
       {"cells", array_of({text, family_panel(box)})}});
}

}  // namespace skirmada

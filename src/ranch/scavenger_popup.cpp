/*
 * Builds the scavenger's visit as nested frame structs and handles its buttons and relic tiles.
 * scavenger_spawn checks scavenger_can_spawn, assembles the left cells and one card per entry of
 * SCAVENGER_OFFERS, and attaches the whole tree in one call. Each accept button carries its offer
 * struct in its variables, and the usable test, the label and the done mark all read the accepted
 * flag from there. A press therefore changes the card by setting that flag, with no rebuild.
 * Declining destroys the popup and leaves both offer lists alone.
 */
#include "src/ranch/scavenger_popup.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/core/data/array_basics.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/meta/achievement_progress.h"
#include "src/ranch/popup_dude_frames.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/scavenger.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/run_map.h"
#include "src/run/save_progress.h"
#include "src/run/scavenger_offers.h"
#include "src/screens/summary_frame.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 2203876, kCream = 13887992;

// Read anew on every call, so a frame takes the theme in force when it is built. The colours are
// plain numbers by then, and an open popup keeps the ones it was given.
bool dark() { return static_cast<bool>(DARK_UI_MODE); }
// The popup's fill, the card and tile borders' darkest shade, the panels and the label boxes.
double popup_fill() { return dark() ? 4276545 : 2883781; }
double darkest() { return dark() ? 263172 : 74; }
double panel_fill() { return dark() ? 2565927 : 2624925; }
double label_fill() { return dark() ? 1513239 : 458873; }

// Gives undefined when the caller passed no arguments, so args[0] is not read past the end.
Value arg0(Args args) { return args.size() > 0 ? args[0] : Value(); }

// The offer a button carries is still open to accept.
bool offer_open(const Value& variables) {
  return !static_cast<bool>(variables["offer"]["accepted"]);
}

// Here self offers variables directly, while the renderers' active tests below get a frame as an
// argument and reach the same offer through its properties.
Value accept_usable(const Value& self, Args) { return offer_open(self["variables"]); }

// Relies on accept_usable as its guard and does not test the flag itself: run twice on one offer,
// it would push that offer twice, and the return would then list and pay it twice.
Value accept(const Value& self, Args) {
  const Value offer = self["variables"]["offer"];
  // Offers are shared handles, so this sets the flag on the very struct that SCAVENGER_OFFERS and
  // the button's variables hold. That is what swaps the label for the done mark and refuses the
  // next press.
  struct_set(offer, "accepted", true);
  array_push(SCAVENGER_OFFERS_ACCEPTED, offer);
  sonavel_play(sound_fallback("sfx_ui_scavenger_accept", "sfx_ui_merchant_hide"));
  // Walks every borrowed relic, not just the one shown on the card. The counter is reset while the
  // relic is still owned, and only then is the relic taken out of RELICS_OWNED.
  for (const Value& relic : array_items(offer["relics_to_borrow"])) {
    gameplay_frame_reset_counter(relic);
    // RELICS_OWNED is keyed by the id's text, hence the conversion. scavenger_take_back_relics
    // must write the same form of key to give the relic back.
    struct_remove(RELICS_OWNED, string(relic));
  }
  const Value gain = offer["relic_to_gain"];
  // The promised relic gets its place in the order now, at the time of the deal. It enters
  // RELICS_OWNED nowhere in this function, so until his return it is in the order without being
  // owned.
  array_push_unique(RELIC_ACQUISITION_ORDER, gain);
  relic_add_to_item_acquisition_order(gain);
  achievement_progress_set("fair_trade", 1);
  // From here the order matters: callbacks and stats are rebuilt after the ownership change so
  // that they work from the reduced RELICS_OWNED, the save then records the finished deal, and the
  // events come last so that their listeners find everything settled.
  gameplay_callbacks_refresh();
  zuvov_recalculate_stats();
  save_progress();
  tl_event_emit("right_sidebar_populate");
  tl_event_emit("relic_acquire");
  run_map_flash_frame("scavenger_summary");
  return Value();
}

// Takes nothing from its button and finds the popup by its id. The flag is cleared and the popup
// destroyed before the event goes out, so a listener to "ranch_popup_dismiss" sees the visit as
// already over.
Value decline(const Value&, Args) {
  RANCH_POPUP_SHOWING = false;
  sonavel_play(sound_fallback("sfx_ui_scavenger_dismiss", "sfx_ui_merchant_hide"));
  tl_destroy("scavenger_ui");
  save_progress();
  tl_event_emit("ranch_popup_dismiss");
  return Value();
}

// Returns a bare renderer, not a frame. Each call makes a new struct, so the accept button can add
// an active test to its own label without touching the dismiss button's.
Value button_label(const char* key) {
  return struct_create({{"font", FONT_HEADER},
                        {"text", Value(loctext(key))},
                        {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                        {"color", label_fill()},
                        {"alignment", array_of({1, 1})}});
}

// The full-width row with its filigree strip that holds one visitor button.
Value button_row(const char* name, const Value& button) {
  return struct_create({{"name", name},
                        {"size", array_of({1, -1})},
                        {"padding", array_of({0, array_of({10, 0})})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells_gap", 20},
                        {"attachments", array_of({horizontal_filigree_frame(1, label_fill())})},
                        {"cells", array_of({button})}});
}

Value paragraph(const Value& text, double color) {
  return struct_create(
      {{"size", array_of({0, -1})},
       {"renderers", array_of({struct_create({{"font", FONT_HEADER},
                                              {"text", text},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.6},
                                              {"multi_line", true},
                                              {"alignment", array_of({0, 1})},
                                              {"color", color}})})}});
}

// One row of an offer card: the label box and the relic's tile.
Value offer_row(const char* name, const char* key, const Value& relic_id, double tile) {
  const Value label =
      struct_create({{"size", array_of({0, 1})},
                     {"padding", array_of({20, 10})},
                     {"renderers", array_of({background_renderer(label_fill()),
                                             struct_create({{"text", Value(loctext(key))},
                                                            {"font", FONT_HEADER},
                                                            {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                                            {"alignment", array_of({0, 1})},
                                                            {"color", kCream}})})}});
  // The number tile serves as both the row's height and the side of the relic tile, so the two
  // match. The border colour is passed because the default, darkest(), is also the card's fill,
  // and the border would merge into it.
  return struct_create(
      {{"name", name},
       {"size", array_of({0, tile})},
       {"cells_gap", 10},
       {"cells", array_of({label, scavenger_relic_frame(relic_id, tile, popup_fill())})}});
}

// Takes the relic id from the tile's own properties, so one plain function serves every tile and
// needs to capture nothing.
Value tile_click(const Value& self, Args) {
  summary_frame_spawn(self["properties"]["relic_id"]);
  return Value();
}

Value tile_hover(const Value& self, Args) {
  if (tl_cursor_is_dragging()) return Value();
  mouseover_tooltip_spawn(item_hover_frame("relic", self["properties"]["relic_id"]),
                          array_of({-1, -1}), self["id"]);
  return Value();
}

}  // namespace

// The label and the done mark sit in one renderer list with opposite active tests, so exactly one
// of them passes at any time. With accepted false the label passes and the mark fails; once accept
// sets it to true they trade places.
Value scavenger_accept_frame(const Value& offer) {
  const Value usable_test = function_value(&accept_usable);
  Value text = button_label("scavenger_take_offer");
  struct_set(text, "active", function_value([](const Value&, Args args) -> Value {
               return offer_open(arg0(args)["properties"]["variables"]);
             }));
  const Value done_mark =
      struct_create({{"sprite", asset_get_index("sp_ui_done_mark")},
                     {"active", function_value([](const Value&, Args args) -> Value {
                        return !offer_open(arg0(args)["properties"]["variables"]);
                      })}});
  // The format holds the button's behaviour: the offer placed in variables is what accept_usable
  // and accept read back through self. A fail_sound is given here, and not on the dismiss button,
  // because this one has a usable test that can refuse a press.
  const Value button =
      struct_create({{"name", "Accept Button"},
                     {"size", array_of({0.5, 100})},
                     {"padding", array_of({20, 10})},
                     {"priority", 1},
                     {"format", struct_create({{"type", "button"},
                                               {"sound", "sfx_ui_click"},
                                               {"fail_sound", "sfx_ui_click_small"},
                                               {"cooldown", 0.5},
                                               {"variables", struct_create({{"offer", offer}})},
                                               {"usable", usable_test},
                                               {"action", function_value(&accept)}})},
                     {"renderers", array_of({button_background_renderer(), text, done_mark})}});
  return button_row("Scavenger Accept Button", button);
}

// Has no usable test, so he can be sent away at any time, also after a deal. Accepted offers are
// already in SCAVENGER_OFFERS_ACCEPTED by then and outlast the popup.
Value scavenger_dismiss_frame() {
  const Value button = struct_create(
      {{"name", "Dismiss Button"},
       {"size", array_of({0.5, 100})},
       {"padding", array_of({20, 10})},
       {"priority", 1},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"cooldown", 0.5},
                                 {"action", function_value(&decline)}})},
       {"renderers", array_of({button_background_renderer(), button_label("button_dismiss")})}});
  return button_row("Scavenger Dismiss Button", button);
}

// The default border is worked out at call time because it follows the theme. Offer cards ask for
// a side of 160 with their own border, and the return popup asks for 200 and takes the default.
Value scavenger_relic_frame(const Value& relic_id, const Value& size, const Value& border_color) {
  const Value side = size.is_undefined() ? Value(130) : size;
  const Value border = border_color.is_undefined() ? Value(darkest()) : border_color;
  return struct_create(
      {{"size", side},
       {"interactive", true},
       {"padding", 0.1},
       {"properties", struct_create({{"relic_id", relic_id}})},
       {"renderers", array_of({background_renderer(popup_fill(), border),
                               struct_create({{"sprite", relic_get_icon(relic_id)}})})},
       {"on_click", function_value(&tile_click)},
       {"on_hover_start", function_value(&tile_hover)}});
}

Value scavenger_offer_frame(const Value& offer) {
  constexpr double tile = 160;
  const Value borrowed = offer["relics_to_borrow"];
  // One tile is enough while SCAVENGER_NUM_RELICS_BORROWED is 1; with a higher count, accept would
  // lend relics that the card does not show. An empty list gives undefined instead of an element
  // read out of range.
  const Value lent = array_length(borrowed) > 0 ? borrowed.at(0) : Value();
  return struct_create(
      {{"size", array_of({1, 0})},
       {"padding", 30},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"renderers", array_of({background_renderer(darkest())})},
       {"cells",
        array_of({offer_row("Borrow Row", "scavenger_lend_me", lent, tile),
                  offer_row("Return Row", "scavenger_and_youll_get", offer["relic_to_gain"], tile),
                  scavenger_accept_frame(offer)})}});
}

Value scavenger_description_frame() {
  // The 11 only fills in the sentence. When he comes back is decided by
  // returning_scavenger_can_spawn, so a change to the length of the loan has to be made in both
  // places.
  const Value rounds = Value(loctext_fill(
      "scavenger_rounds_desc",
      struct_create({{"num_relics", SCAVENGER_NUM_RELICS_BORROWED}, {"num_rounds", 11}})));
  return struct_create(
      {{"name", "Scavenger Description Frame"},
       {"size", array_of({0, 0})},
       {"padding", 30},
       {"renderers", array_of({background_renderer(darkest())})},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells",
        array_of({paragraph(Value(loctext("scavenger_intro")), kGold), paragraph(rounds, kCream),
                  paragraph(Value(loctext("scavenger_desc_ending")), kGold)})}});
}

Value scavenger_left_cells() {
  return array_of({scavenger_description_frame(), scavenger_dismiss_frame()});
}

Value scavenger_right_cells() {
  // The const fixes the handle, not the array behind it, so the pushes below still fill it. With
  // no offers the result is an empty array and the panel has no cards.
  const Value cells = array_create(0);
  for (const Value& offer : array_items(SCAVENGER_OFFERS)) {
    array_push(cells, scavenger_offer_frame(offer));
  }
  return cells;
}

void scavenger_spawn() {
  if (!scavenger_can_spawn()) return;
  constexpr double padding = 40, gap = 40, columns = 2;
  // Two panels, the one gap between them and the padding on both sides: twice the section width
  // plus 40 plus 80. A section width of 700 would give 1400 + 120 = 1520.
  const double width = columns * real(RANCH_SHOP_SECTION_WIDTH) + (columns - 1) * gap + 2 * padding;
  // The body and both panels share this height, so the columns end level however many cards there
  // are. A safe height of 1000 would give 480 + 50 = 530.
  const double height = real(RESOLUTION_SAFE_HEIGHT) * 0.48 + 50;
  sonavel_play(sound_fallback("sfx_ui_scavenger_show", "sfx_ui_merchant_show"));
  // Added as an attachment, so it takes no cell in the popup's column. The origin of 0.4 on a size
  // of 200 puts the point 80 pixels in from the portrait's left and top on the popup's corner, so
  // it sticks out by 80 both ways.
  const Value portrait = struct_create(
      {{"name", "Scavenger Portrait"},
       {"size", 200},
       {"anchor", array_of({0, 0})},
       {"origin", array_of({0.4, 0.4})},
       {"renderers",
        array_of({struct_create({{"sprite", ranch_scavenger_portrait()}, {"subimage", 0}})})}});
  const Value top_row = struct_create(
      {{"name", "Scavenger Top Row"},
       {"size", array_of({0, -1})},
       {"cells_gap", gap},
       {"cells", array_of({struct_create(
                     {{"size", array_of({0, -1})},
                      {"template", header_frame(Value(loctext("scavenger_header")))}})})}});
  const Value left_panel =
      struct_create({{"id", "scavenger_left_panel"},
                     {"size", array_of({0, height})},
                     {"padding", 20},
                     {"renderers", array_of({background_renderer(panel_fill())})},
                     {"selection_group", true},
                     {"cells_type", "column"},
                     {"cells_alignment", array_of({1, 1})},
                     {"cells_gap", 10},
                     {"cells", scavenger_left_cells()}});
  // The cards are built once, at spawn, and nothing here refreshes them if SCAVENGER_OFFERS is
  // replaced. Accepting still shows at once, because the cards hold the offer structs themselves.
  const Value right_panel =
      struct_create({{"id", "trainer_right_panel"},
                     {"size", array_of({0, height})},
                     {"padding", 20},
                     {"renderers", array_of({background_renderer(panel_fill())})},
                     {"cells_type", "column"},
                     {"cells_alignment", array_of({1, 0})},
                     {"cells_gap", 20},
                     {"cells", scavenger_right_cells()}});
  const Value body = struct_create({{"name", "Scavenger Main Body"},
                                    {"size", array_of({1, height})},
                                    {"cells_gap", gap},
                                    {"cells_alignment", array_of({1, 0})},
                                    {"cells", array_of({left_panel, right_panel})}});
  const Value spawn_animator = popup_dude_spawn_animator();
  // The id must stay the one that decline destroys, or the dismiss button would leave the popup
  // standing.
  tl_attach(
      "ranch_main_area",
      struct_create({{"id", "scavenger_ui"},
                     {"interactive", true},
                     {"priority", 2},
                     {"size", array_of({width, -1})},
                     {"padding", padding},
                     {"offset", array_of({0, 80})},
                     {"cells_type", "column"},
                     {"cells_gap", 40},
                     {"cells_alignment", array_of({1, 1})},
                     {"renderers",
                      array_of({background_renderer(popup_fill(), darkest(), undefined, false)})},
                     {"animators", array_of({spawn_animator})},
                     {"attachments", array_of({portrait})},
                     {"cells", array_of({top_row, body})}}));
}

}  // namespace skirmada

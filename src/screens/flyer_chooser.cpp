/*
 * Builds the flyer panel and refills its two rows from the offer whose turn it is.
 * flyer_chooser_ui_spawn gives tl_parse a panel with empty rows; the refresh callback then asks
 * _flyer_cells for the cards, makes a button from each and raises the reroll_number kept in the
 * panel's properties. That number is what moves the panel from one offer to the next. When no card
 * results, refresh moves the victory chain on, or during registration leaves that to the spawning
 * function through two file-level flags.
 */
#include "src/screens/flyer_chooser.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/battle/round_end_rewards.h"
#include "src/core/log/echo.h"
#include "src/core/log/tracelet.h"
#include "src/graphics/resolution.h"
#include "src/items/consumables/consumable_buttons.h"
#include "src/items/consumables/consumables.h"
#include "src/ranch/flyers.h"
#include "src/screens/button_select_flyer.h"
#include "src/screens/flyer_card.h"
#include "src/screens/flyer_kit.h"
#include "src/screens/reward_panel_placement.h"
#include "src/screens/round_end_screens.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

// The panel definition and the lookups in refresh share these ids, so the rows are found again
// only while both sides use the same constants.
constexpr const char* kChooser = "flyer_chooser_ui";
constexpr const char* kCardRow = "flyers_main_row";
constexpr const char* kButtonRow = "flyers_buttons_row";

// Set while the panel is being registered: an empty first offer is dealt with once the panel
// stands, not from inside its own registration.
bool spawning = false;
// Raised by refresh during registration and read back by flyer_chooser_ui_spawn, which lowers it
// before tl_parse so that an earlier opening has no influence.
bool spawned_empty = false;

// TRACELET governs only the log line; the chain advances either way.
void advance_past_empty_offer() {
  if (TRACELET)
    tracelet("flyers",
             "The flyer offer is empty: nothing left to post, the victory chain moves on");
  victory_ui_advance();
}

// Shows the offer after reroll_number rerolls in place of the rows' cells and counts it.
Value refresh(const Value&, Args) {
  // With no panel registered there is neither a counter nor a row to work on, so the event is
  // dropped.
  const Value panel = tl_get_frame(kChooser);
  if (!panel.is_struct_value()) return undefined;
  const Value properties = panel.get("properties");
  // Read before it is raised, the counter is the index of the offer to show: 0 on the first run
  // shows offer 0 and leaves 1, the next reroll shows offer 1 and leaves 2.
  const Value reroll_number = properties.get("reroll_number");
  // Both rows are emptied before anything is added, or the new cells would join those of the
  // previous offer.
  tl_destroy_cells(kCardRow);
  tl_destroy_cells(kButtonRow);
  const Value cards = _flyer_cells(reroll_number);
  const Value buttons = array_create(0);
  for (const Value& card : array_items(cards)) {
    // Buttons come from the finished cards, not from the offer, so a skipped dude type gets no
    // button and both rows keep the same order. This relies on each card carrying dude_type_id in
    // its properties.
    array_push(buttons, button_select_flyer(card.get("properties").get("dude_type_id")));
  }
  tl_add_cells(kCardRow, cards);
  tl_add_cells(kButtonRow, buttons);
  // The count is stored before the chain can move on, so refresh writes nothing to the panel after
  // victory_ui_advance.
  properties.set("reroll_number", reroll_number + 1);
  // Cards are counted rather than offered ids: an offer whose types are all skipped is treated as
  // empty too.
  if (array_length(cards) == 0) {
    if (spawning) {
      spawned_empty = true;
    } else {
      advance_past_empty_offer();
    }
  }
  return undefined;
}

// The two texts follow a language change in different ways. The heading holds a plain string that
// a language_change callback replaces, while the instruction passes functions for its text and
// font, which are evaluated anew.
Value header_column() {
  const Value header = struct_create(
      {{"template", header_frame(loctext("flyer_header"))},
       {"callbacks",
        array_of({struct_create({{"event", "language_change"},
                                 {"persistent", true},
                                 {"callback", function_value([](const Value& self, Args) {
                                    const Value renderers = self.get("renderers");
                                    // The heading's text is expected in the first renderer of the
                                    // template; a frame without renderers is left as it is.
                                    if (renderers.is_array() && array_length(renderers) > 0) {
                                      renderers.at(0).set("text", loctext("flyer_header"));
                                    }
                                    return Value();
                                  })}})})}});
  const Value instruction = struct_create(
      {{"name", "Instruction Text"},
       {"size", array_of({-1, -1})},
       {"renderers", array_of({struct_create(
                         {{"text", function_value([](const Value&, Args) {
                             return Value(loctext("flyer_instruction"));
                           })},
                          {"font", function_value([](const Value&, Args) { return FONT_HEADER; })},
                          {"scale", TOOLTIP_TEXT_SCALE},
                          {"color", 13887992},
                          {"alignment", array_of({1, 1})}})})}});
  return struct_create({{"size", array_of({-1, -1})},
                        {"cells_gap", 10},
                        {"cells_type", "column"},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells", array_of({header, instruction})}});
}

// The container is returned even when it has no cell, so the caller can attach it without a test.
// Ownership and flyers_can_reroll are read once, while the panel is being built.
Value reroll_attachment() {
  const Value cells = array_create(0);
  if (consumable_is_owned("cons_pocket_dice") && flyers_can_reroll()) {
    array_push(cells, consumable_usable_frame("cons_pocket_dice"));
  }
  return struct_create({{"size", array_of({-1, -1})},
                        {"anchor", array_of({1, 0})},
                        {"origin", array_of({1, 0})},
                        {"attachment_box", "canvas"},
                        {"cells_gap", 10},
                        {"cells", cells}});
}

// A row starts without cells because refresh fills it by id; the size of -1 on both axes fits it
// to whatever is put in.
Value row(const char* id, const char* name, double gap, const Value& alignment) {
  return struct_create({{"id", id},
                        {"name", name},
                        {"size", array_of({-1, -1})},
                        {"cells_gap", gap},
                        {"cells_type", "row"},
                        {"cells_alignment", alignment},
                        {"cells", array_create(0)}});
}

}  // namespace

// With two rolled offers, index 1 takes the second and index 2 lies past the end, so a fresh one
// is rolled. An index that is not numeric counts as 0.
Value _flyer_cells(const Value& offer_index) {
  echo("Composing flyer cells");
  Value offers = ROUND_END_REWARDS.is_struct_value() ? ROUND_END_REWARDS.get("flyers") : Value();
  if (!offers.is_array()) offers = array_create(0);
  const double index = offer_index.is_numeric() ? offer_index.number() : 0;
  const double count = array_length(offers);
  // The range is tested before the array is read. A fresh roll is not stored in ROUND_END_REWARDS,
  // so asking again for the same index rolls again.
  Value offer = count == 0 || index >= count || index < 0 ? flyers_get_dude_type_ids()
                                                          : offers.at(static_cast<int64_t>(index));
  if (!offer.is_array()) offer = array_create(0);
  const Value cards = array_create(0);
  for (const Value& id : array_items(offer)) {
    // Unknown ids are dropped before a card is built, so the result can be shorter than the offer,
    // or empty.
    if (!dude_type_get(id).is_struct_value()) {
      if (TRACELET)
        tracelet("flyers",
                 "Skipping the flyer of a dude type this build lacks: " + engine::string(id));
      continue;
    }
    array_push(cards, flyer_dude_frame(id));
  }
  return cards;
}

void flyer_chooser_ui_spawn() {
  const Value attachments = array_create(0);
  const Value scoreboard = prior_scoreboard_button();
  // The button is undefined when there is no earlier fight to show, and must not reach the
  // attachments in that state.
  if (!scoreboard.is_undefined()) array_push(attachments, scoreboard);
  array_push(attachments, reroll_attachment());
  const Value panel = struct_create(
      {{"id", kChooser},
       {"name", "Flyer Reward"},
       {"priority", 10},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"size", array_of({-1, -1})},
       {"padding", array_of({80, 60})},
       {"interactive", true},
       {"animators", struct_create({{"type", "ease_out_elastic"},
                                    {"start_value", 0.65},
                                    {"end_value", 1},
                                    {"fields", "scale"},
                                    {"seconds", 0.6},
                                    {"play_immediately", POPUP_ANIMATIONS_ENABLED}})},
       {"renderers",
        array_of({background_renderer(static_cast<bool>(DARK_UI_MODE) ? 4276545 : 2883781, 2203876,
                                      undefined, false)})},
       {"attachments", attachments},
       {"properties", struct_create({{"reroll_number", 0}})},
       {"callbacks", array_of({struct_create({{"event", "flyers_reroll"},
                                              {"refresh", true},
                                              {"callback", function_value(refresh)}}),
                               struct_create({{"event", "resolution_change"},
                                              {"persistent", true},
                                              {"callback", function_value([](const Value&, Args) {
                                                 // The definition took the centre's coordinates as
                                                 // plain numbers, so a new resolution needs them set
                                                 // again.
                                                 tl_set_position(kChooser, GUI_XCENTER,
                                                                 GUI_YCENTER);
                                                 return Value();
                                               })}})})},
       {"on_step", function_value([](const Value&, Args) {
          reward_panel_keep_in_view(kChooser);
          return Value();
        })},
       {"cells_alignment", array_of({1, 1})},
       {"cells_type", "column"},
       {"cells_gap", 40},
       {"cells", array_of({header_column(), row(kCardRow, "Flyers Row", 50, array_of({1, 0})),
                           row(kButtonRow, "Buttons Row", 40, array_of({1, 1}))})}});
  // The flag covers tl_parse alone, because the refresh run by registration happens inside that
  // call; later rerolls find it lowered and advance the chain themselves.
  spawning = true;
  spawned_empty = false;
  tl_parse(panel);
  spawning = false;
  if (spawned_empty) {
    // Lowered before the chain moves on, so the flag is already clear should that step open the
    // chooser again.
    spawned_empty = false;
    advance_past_empty_offer();
  }
}

// The header and instruction keys are repeated in header_column; renaming one here means renaming
// it there.
void init_flyer_loctext() {
  skd_loctext_setup("flyer_header", "WE NEED MORE ZUVOV!",
                    "This text appears as the header above the UI that allows you to post new "
                    "flyers to attract new types of Zarav to the ranch.");
  skd_loctext_setup("flyer_instruction", "Post a Flyer to attract a new type of Dude to the Ranch!",
                    "This text appears as the instruction text below the flyer header in the UI "
                    "that allows you to post new flyers.");
  skd_loctext_setup("flyer_wanted", "WANTED",
                    "This appears at the top of a flyer for a certain dude type. For example, it "
                    "might say 'WANTED', with 'Ninja Zarav' below it.");
  skd_loctext_setup("flyer_button_post", "POST FLYER",
                    "This text appears on the button that allows you to post a new flyer to "
                    "attract a new type of Dude to the ranch.");
}

}  // namespace skirmada

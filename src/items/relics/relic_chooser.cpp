/*
 * Builds the relic stash popup and swaps its contents on a reroll. Opening it asks for the reward
 * cards, derives one choose button from each and hands the whole frame tree to the UI framework,
 * or moves the victory chain on when there are no cards. A reroll finds the open popup by its id,
 * raises the counter kept in the popup's own properties and refills the two rows, also by id. The
 * counter lives only in the frame, so every newly opened popup starts again at 0.
 */
#include "src/items/relics/relic_chooser.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/graphics/resolution.h"
#include "src/items/consumables/consumable_buttons.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics/button_choose_relic.h"
#include "src/items/relics/relic_offers.h"
#include "src/items/relics/relic_reward_cards.h"
#include "src/screens/flyer_kit.h"
#include "src/screens/round_end_screens.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

// The three ids tie the two halves together: relic_chooser_ui_spawn gives them to the frames and
// relic_chooser_reroll looks the frames up by them.
constexpr const char* kChooser = "relic_chooser_ui";
constexpr const char* kRelicsRow = "relic_chooser_relics_row";
constexpr const char* kButtonsRow = "relic_chooser_buttons_row";

// One choose button per card, in card order.
Value buttons_for(const Value& cards) {
  // Each button takes its relic from the card's own properties, so the cards must already carry a
  // relic_id. Because the order is kept, the button at a given place in its row chooses the card
  // at the same place in the row above.
  const Value buttons = array_create(0);
  for (const Value& card : array_items(cards)) {
    array_push(buttons, button_choose_relic(card["properties"]["relic_id"]));
  }
  return buttons;
}

// The header's text is a finished string, fixed in the language of the moment it was built. The
// callback therefore writes it anew after a language change, and it is persistent so that it
// serves later changes as well.
Value header_cell() {
  return struct_create(
      {{"template", header_frame(loctext("relic_stash_header"))},
       {"callbacks",
        array_of({struct_create({{"event", "language_change"},
                                 {"persistent", true},
                                 {"callback", function_value([](const Value& self, Args) {
                                    const Value renderers = self["renderers"];
                                    // The text is held by the first renderer of the frame, so the
                                    // callback makes sure there is one before writing to it.
                                    if (renderers.is_array() && array_length(renderers) > 0) {
                                      renderers.at(0).set("text", loctext("relic_stash_header"));
                                    }
                                    return Value();
                                  })}})})}});
}

Value instruction_cell() {
  return struct_create(
      {{"name", "Instruction text"},
       {"size", array_of({-1, -1})},
       {"renderers", array_of({struct_create(
                         {{"text", function_value([](const Value&, Args) {
                             // Text and font are handed over as functions, so each is looked up
                             // when the renderer calls it and not when the cell is built. That is
                             // why this cell has no language callback like the header's.
                             return Value(loctext("relic_stash_instruction"));
                           })},
                          {"font", function_value([](const Value&, Args) { return FONT_HEADER; })},
                          {"scale", TOOLTIP_TEXT_SCALE},
                          {"color", static_cast<bool>(DARK_UI_MODE) ? 0x040404 : 0x00004A},
                          {"alignment", array_of({1, 1})}})})}});
}

}  // namespace

void relic_chooser_ui_spawn() {
  // The first offer is asked for with undefined instead of a number; rerolls pass 1, 2 and so on.
  const Value cards = _relic_reward_cells(undefined);
  sonavel_play("sfx_ui_relic_stash");
  // Without cards there would be no choose button to move the chain on, so it is moved on here.
  // This stands before the test for the UI framework, so the chain also advances when no screen
  // can be built.
  if (array_length(cards) == 0) {
    victory_ui_advance();
    return;
  }
  // Without the UI framework running (a headless check of the round's rules) there is no
  // screen to build.
  if (!TRELLANEFRAMES || !ds_exists(TRELLANEFRAMES->temp_ids, ds_type_map)) return;
  const Value buttons = buttons_for(cards);
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  tl_parse(
      struct_create(
          {{"id", kChooser},
           {"name", "Relic Reward"},
           {"priority", 10},
           {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
           {"size", array_of({-1, -1})},
           {"padding", 80},
           {"callbacks",
            array_of({struct_create({{"event", "resolution_change"},
                                     {"persistent", true},
                                     {"callback", function_value([](const Value& self, Args) {
                                        // The position given below is worked out once, when the
                                        // popup opens, so a change of resolution has to centre it
                                        // again.
                                        tl_set_position(self["id"], GUI_XCENTER, GUI_YCENTER);
                                        return Value();
                                      })}})})},
           {"properties", struct_create({{"reroll_number", 0}})},
           {"interactive", true},
           {"animators",
            array_of({struct_create({{"type", "ease_out_elastic"},
                                     {"start_value", 0.65},
                                     {"end_value", 1},
                                     {"fields", "scale"},
                                     {"seconds", 0.6},
                                     {"play_immediately", POPUP_ANIMATIONS_ENABLED}})})},
           {"renderers", array_of({background_renderer(dark ? 0x414141 : 0x2C00C5, 0x21A0E4,
                                                       undefined, false)})},
           {"attachments", array_of({prior_scoreboard_button(), relic_chooser_reroll_frame()})},
           {"cells_alignment", array_of({1, 1})},
           {"cells_type", "column"},
           {"cells_gap", 10},
           {"cells", array_of({header_cell(), instruction_cell(),
                               struct_create({{"size", 15}, {"name", "gap"}}),
                               struct_create({{"id", kRelicsRow},
                                              {"name", "Relics Row"},
                                              {"size", array_of({-1, -1})},
                                              {"cells_gap", 50},
                                              {"cells_type", "row"},
                                              {"cells_alignment", array_of({1, 0})},
                                              {"cells", cards}}),
                               struct_create({{"id", kButtonsRow},
                                              {"name", "Buttons Row"},
                                              {"size", array_of({-1, -1})},
                                              {"padding", array_of({0, array_of({15, 0})})},
                                              {"cells_gap", 50},
                                              {"cells_type", "row"},
                                              {"cells_alignment", array_of({1, 1})},
                                              {"cells", buttons}})})}}),
      undefined);
}

// With no popup open there is no counter to raise, so the call ends before any cards are drawn up.
void relic_chooser_reroll() {
  const Value chooser = tl_get_frame(kChooser);
  if (!chooser.is_struct_value()) return;
  const Value properties = chooser["properties"];
  // The new number goes both into the popup's properties and into the request for cards. The first
  // reroll turns 0 into 1 and asks for offer 1, the second asks for offer 2.
  const Value n = properties["reroll_number"] + 1;
  properties.set("reroll_number", n);
  const Value cards = _relic_reward_cells(n);
  const Value buttons = buttons_for(cards);
  // Each row is emptied before it is filled, or the new cells would stand beside the old ones.
  // Both rows must change together, as a button left over from the last offer would still choose
  // that offer's relic.
  tl_destroy_cells(kRelicsRow);
  tl_add_cells(kRelicsRow, cards);
  tl_destroy_cells(kButtonsRow);
  tl_add_cells(kButtonsRow, buttons);
  // The bounce comes after the new cells are in place, so that it reaches the new cards and not
  // the ones just destroyed.
  tl_tag_execute("free_relic", function_value([](const Value&, Args args) {
                   if (args.size() > 0) tl_play_animator(args[0], "reroll_bounce");
                   return Value();
                 }));
}

Value relic_chooser_reroll_frame() {
  if (!consumable_is_owned("cons_pocket_dice")) return undefined;
  // The popup shows up to three cards, so a reroll can bring something new only when at least a
  // fourth relic is available. With exactly three, every one of them could already be on the
  // table.
  if (array_length(relics_get_available_ids(WEEK, true)) < 4) return undefined;
  return struct_create({{"name", "Reroll Frame"},
                        {"size", array_of({-1, -1})},
                        {"anchor", array_of({1, 0})},
                        {"origin", array_of({1, 0})},
                        {"attachment_box", "canvas"},
                        {"cells", array_of({consumable_usable_frame("cons_pocket_dice")})}});
}

void init_relic_chooser_loctext() {
  // The default sort key has to be set before the two texts are registered. It is not put back
  // afterwards, so a later registration that needs another key must set its own.
  LOCTEXT->sort_key_default = "relic_stash";
  skd_loctext_setup("relic_stash_header", "YOU FOUND A RELIC STASH!",
                    "This is the header text that appears when the player finds a relic stash.");
  skd_loctext_setup("relic_stash_instruction",
                    "But you can only take one, because of your tiny hands.",
                    "This is the instruction text that appears below the header when the player "
                    "finds a relic stash.");
}

}  // namespace skirmada

/*
 * Carries a paid extra fight from its offer to its outcome, with all progress held in global
 * PROMOTER_ variables so that it can span rooms. Buying in records the dudes' knock-outs and
 * begins the matchup; finishing it sets PROMOTER_STATE to 1 for a win or 2 for a loss, draws the
 * prizes, restores the dudes, saves and returns to the ranch. There promoter_spawn_return opens
 * the popup for that state, and the state moves to 3 once the outcome is dealt with. The record of
 * knock-outs must be made before the fight and used before the save that follows it.
 */
#include "src/ranch/promoter.h"

#include <cmath>
#include <string>

#include "engine/core/method.h"
#include "engine/graphics/asset.h"
#include "engine/world/room.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/economy.h"
#include "src/battle/matchup.h"
#include "src/combat/combatant_hp.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/core/data/struct_fields.h"
#include "src/core/log/echo.h"
#include "src/graphics/sprite_functions.h"
#include "src/items/relics.h"
#include "src/items/relics/button_choose_relic.h"
#include "src/ranch/matchup_frame.h"
#include "src/ranch/popup_dude_frames.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/returning_visitors.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/save_progress.h"
#include "src/screens/relic_offers.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

namespace {

// An upper limit: a pool with fewer relics left yields fewer prizes.
constexpr int kPrizesDrawn = 3;
constexpr double kFeeShare = 0.4;
constexpr double kCream = 13887992, kGold = 2203876;
// The prize cards: width, height and the gap between two.
constexpr double kPrizeWidth = 800, kPrizeHeight = 280, kPrizeGap = 20;

bool dark() { return static_cast<bool>(DARK_UI_MODE); }

// The text may also be a function value, which the price label uses to format its amount from the
// frame.
Value label(const Value& text, double scale, const Value& color) {
  return struct_create({{"font", FONT_HEADER},
                        {"text", text},
                        {"scale", FONT_HEADER_BASE_SCALE * scale},
                        {"color", color},
                        {"alignment", array_of({1, 1})}});
}

// The buy-in, paying the price the button was built with.
void accept(const Value& cost) {
  // The flag falls and the popup goes first, because the last call here begins the battle.
  RANCH_POPUP_SHOWING = false;
  tl_destroy("promoter_ui");
  sonavel_play(sound_fallback("sfx_ui_promoter_accept", "sfx_ui_merchant_hide"));
  cash_spend(cost, true, "promoter_spending");
  PROMOTER_FIGHTING = true;
  // Has to precede matchup_begin: promoter_restore_zuvov writes this record back after the fight,
  // so it must hold the knock-outs from before it.
  promoter_dude_states_store();
  matchup_begin(PROMOTER_MATCHUP);
}

}  // namespace

// Each entry gives a key, the English text and a note on where it appears. Keys such as
// "promoter_button_bet" are looked up again by loctext() further down, so renaming one means
// changing both places.
void init_promoter_loctext() {
  loctext_set_sort_key("promoter_dude");
  skd_loctext_setup("promoter_underground_match", "Underground Match",
                    "Shown in the round label, in place of the round number, while an "
                    "underground match is fought.");
  skd_loctext_setup("promoter_arrives", "The Promoter Dude Arrives!",
                    "Header of the Promoter's popup at the ranch.");
  skd_loctext_setup("promoter_intro_1",
                    "PSST. Dude. Word's gettin' around that your Zarav are pretty tough. So I got "
                    "a uh... \"bonus\" fight opportunity for ya.",
                    "First paragraph of the Promoter's offer.");
  skd_loctext_setup("promoter_intro_2",
                    "You gotta pony up the entry fee to fight, but if ya win, you can pick a "
                    "RELIC from the prize pool!",
                    "Second paragraph of the Promoter's offer.");
  skd_loctext_setup("promoter_intro_3",
                    "After the match, your Zarav will get restored back to their current state, "
                    "even if ya lose. Pretty good deal, if ya don't think about it too hard.",
                    "Third paragraph of the Promoter's offer.");
  skd_loctext_setup("promoter_matchup_against", "Tonight's matchup is against...",
                    "Above the part of the Promoter's popup that shows the opponents.");
  skd_loctext_setup("promoter_buy_in_prompt", "Wanna buy in?",
                    "Above the button that pays the entry fee of the underground match.");
  skd_loctext_setup("promoter_button_bet", "BET!",
                    "On the button that pays the entry fee and starts the underground match.");
  skd_loctext_setup("promoter_success_header", "YA DID GOOD, PIG. Pick your prize!",
                    "Above the prize relics after a won underground match, under the Promoter's "
                    "portrait.");
  skd_loctext_setup("promoter_fail_header", "WOW. ROUGH.",
                    "Header of the Promoter's popup after a lost underground match.");
  skd_loctext_setup("promoter_fail_text",
                    "Tough break, Dude. I can't get your Entry Fee back, but at least your Zarav "
                    "are still in one piece! Better luck next time, I guess.",
                    "The Promoter's words in his popup after a lost underground match.");
  skd_loctext_setup("promoter_fail_dismiss_button", "MEH I SAY!",
                    "The button that closes the Promoter's popup after a lost underground match.");
  skd_loctext_setup("promoter_fail_scoreboard_header", "HORRIBLE. JUST HORRIBLE.",
                    "At the top of the loss screen's scoreboard after a lost underground match.");
  skd_loctext_setup("promoter_fail_scoreboard_button", "DANG IT.",
                    "The loss screen's button after a lost underground match; it goes back to "
                    "the ranch.");
}

// A share of the bonfire relic's price at the time of the call, rounded up to whole cash: a price
// of 101 gives 40.4 and so a fee of 41.
double promoter_get_cost() { return std::ceil(relic_get_cost("bonfire") * kFeeShare); }

// Starts from an empty struct, so nothing is left over from an earlier fight. A count of 0 is
// stored too; without it a dude knocked out in the fight would not be brought back.
void promoter_dude_states_store() {
  PROMOTER_PRIOR_DUDE_STATES = struct_create();
  const Value ids = DUDE_IDS;
  for (const Value& id : array_items(ids)) {
    // Temporary dudes get no entry, and the restore therefore leaves them alone.
    if (dude_is_temporary(id)) continue;
    // Health is not recorded; the restore derives it from this count.
    struct_set(PROMOTER_PRIOR_DUDE_STATES, engine::string(id), dude_get(id)["knockout_rounds"]);
  }
}

// Walks the record and not the roster, so a dude without an entry keeps the state it has.
void promoter_restore_zuvov() {
  const Value record = PROMOTER_PRIOR_DUDE_STATES;
  for (const std::string& id : struct_get_names_list(record)) {
    const Value dude = dude_get(Value(id));
    // The record can outlive a dude's place on the roster; such an entry is logged and passed
    // over, and the rest are still restored.
    if (!dude.is_struct_value()) {
      echo("promoter_restore_zuvov: skipped the stored dude", Value(id),
           "which is not on the roster.");
      continue;
    }
    dude.set("knockout_rounds", struct_get(record, id));
    // Reads the count just written, so the order of these two lines matters. A stored 2 gives no
    // health and a stored 0 gives full health, whatever health the dude had before the fight.
    combatant_hp_set_percent(dude, dude["knockout_rounds"] > Value(0) ? 0 : 1.0);
  }
  // With the record emptied, a repeated call changes nothing.
  PROMOTER_PRIOR_DUDE_STATES = struct_create();
}

// Settles everything about the fight before the ranch is entered: the outcome, the prizes and the
// dudes' states are all in place when the run is saved, and the room change comes last.
void promoter_round_finish(const Value& won) {
  const bool victory = static_cast<bool>(won);
  RANCH_POPUP_SHOWING = true;
  PROMOTER_STATE = victory ? 1 : 2;
  PROMOTER_RELICS = array_create(0);
  // While this flag stands, entering the ranch begins the fight again (see o_ranch::on_create), so
  // it has to be down before the save and the room change.
  PROMOTER_FIGHTING = false;
  PROMOTER_MATCHUP = undefined;
  if (victory) {
    // WEEK is still the promoter round: the match does not advance it.
    const Value pool = relics_get_available_ids(WEEK, true, true);
    for (int i = 0; i < kPrizesDrawn; ++i) {
      // With two relics in the pool, the first two passes take them and the third is skipped.
      if (array_empty(pool)) continue;
      const Value pick = array_get_random(pool);
      array_push(PROMOTER_RELICS, pick);
      // Taking the pick out of the pool keeps the same relic from being offered twice.
      array_delete_element(pool, pick);
    }
  }
  // Before the save, so that the stored run holds the restored dudes, and before the ranch is
  // entered, because its figures are placed by their knock-out rounds.
  promoter_restore_zuvov();
  save_progress();
  room_goto(room_ranch());
}

// Returns to the state of no offer and no outcome. The stored knock-outs are thrown away, not
// applied, so a fight whose dudes still need restoring has to go through promoter_restore_zuvov
// first.
void promoter_reset() {
  if (!struct_is_empty(PROMOTER_PRIOR_DUDE_STATES)) {
    PROMOTER_PRIOR_DUDE_STATES = struct_create();
  }
  PROMOTER_FIGHTING = false;
  PROMOTER_MATCHUP = undefined;
  PROMOTER_STATE = 0;
  PROMOTER_RELICS = array_create(0);
}

// The id names the whole offer popup, the same one that accept() destroys, so both ways out of the
// offer close the same frame.
Value promoter_dismiss_frame() {
  return popup_dude_dismiss_frame("promoter_ui", "sfx_ui_promoter_dismiss");
}

// The fee is computed once and given to both the button's variables and the price row's
// properties. The amount shown, the amount tested and the amount charged are therefore the same,
// even if the relic price changes while the popup is open.
Value promoter_button_accept() {
  const double cost = promoter_get_cost();
  const double ink = dark() ? 0x171717 : 0x070079;
  const Value format =
      struct_create({{"type", "button"},
                     {"sound", "sfx_ui_click"},
                     {"cooldown", 0.5},
                     {"variables", struct_create({{"cost", cost}})},
                     {"usable", function_value([](const Value& self, Args) -> Value {
                        // Compares with the cash held at the moment of the test, so money gained
                        // or spent while the popup is open counts. Having exactly the fee is
                        // enough.
                        return CASH >= self["variables"]["cost"];
                      })},
                     {"action", function_value([](const Value& self, Args) -> Value {
                        accept(self["variables"]["cost"]);
                        return undefined;
                      })}});
  const Value button = struct_create(
      {{"name", "Accept Button"},
       {"priority", 1},
       {"size", array_of({0.4, 100})},
       {"padding", array_of({20, 10})},
       {"format", format},
       {"renderers", array_of({button_background_renderer(),
                               label(Value(loctext("promoter_button_bet")), 0.7, ink)})}});
  // The price, or the shop's done mark while the smuggler's paid relics wait to be chosen.
  const Value price = label(function_value([](const Value&, Args args) -> Value {
                              // The text function receives the frame it is drawn in as its first
                              // argument and reads the price from the properties of the "Cost" row
                              // below.
                              const Value frame = args.size() > 0 ? args[0] : Value();
                              return Value(cash_to_text(frame["properties"]["cost"]));
                            }),
                            0.7, kCream);
  // This test and the mark's are exact opposites on the same array, so one of the two is active at
  // a time and they do not overlap.
  struct_set(price, "active", function_value([](const Value&, Args) -> Value {
               return array_empty(SMUGGLER_RELICS_CHOSEN);
             }));
  const Value mark = struct_create({{"sprite", asset_get_index("sp_ui_done_mark")},
                                    {"active", function_value([](const Value&, Args) -> Value {
                                       return !array_empty(SMUGGLER_RELICS_CHOSEN);
                                     })}});
  const Value row =
      struct_create({{"name", "Cost"},
                     {"priority", 1},
                     {"size", array_of({0.4, 100})},
                     {"padding", array_of({20, 10})},
                     {"properties", struct_create({{"cost", cost}})},
                     {"renderers", array_of({background_renderer(ink), price, mark})}});
  return struct_create({{"name", "Promoter Accept Button"},
                        {"size", array_of({1, -1})},
                        {"padding", array_of({0, array_of({10, 0})})},
                        {"attachments", array_of({horizontal_filigree_frame(1, ink)})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells_gap", 20},
                        {"cells", array_of({button, row})}});
}

// Opens the popup of a finished match. States other than 1 and 2, such as 0 for no match and 3 for
// an outcome already handled, open nothing.
void promoter_spawn_return() {
  PROMOTER_MATCHUP = undefined;
  PROMOTER_FIGHTING = false;
  if (PROMOTER_STATE == Value(1)) {
    // The state stays at 1 until a prize is chosen, so a player who leaves with the popup open
    // finds the same saved prizes on return.
    promoter_reward_spawn();
  } else if (PROMOTER_STATE == Value(2)) {
    promoter_loss_spawn();
  }
}

namespace {

// The root of the Promoter's outcome popups: fill and border by the interface, not highlighted,
// the elastic pop-in "spawn", and his portrait standing on the top edge.
Value promoter_outcome_root(const char* id, const Value& size, double portrait_size,
                            double portrait_origin_y, const Value& cells) {
  // The origin is the point of the portrait laid on the popup's top edge, as a fraction of its
  // height: a size of 180 with 0.8 leaves 144 above the edge and 36 below it.
  const Value portrait = struct_create(
      {{"name", "Portrait"},
       {"size", portrait_size},
       {"anchor", array_of({0.5, 0})},
       {"attachment_box", "edge"},
       {"origin", array_of({0.5, portrait_origin_y})},
       {"renderers", array_of({struct_create(
                         {{"sprite", sprite_fallback("sp_ui_promoter_portrait",
                                                     ranch_default_visitor_portrait())}})})}});
  return struct_create({{"id", id},
                        {"interactive", true},
                        {"size", size},
                        {"padding", 40},
                        {"offset", array_of({0, 100})},
                        {"priority", 2},
                        {"renderers", array_of({background_renderer(dark() ? 0x414141 : 0x2C00C5,
                                                                    dark() ? 0x040404 : 0x00004A,
                                                                    undefined, false)})},
                        {"animators", array_of({popup_dude_spawn_animator()})},
                        {"attachments", array_of({portrait})},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells", cells}});
}

// Attaches the popup to the ranch's main area, once.
void promoter_outcome_attach(const Value& root) {
  const Value id = root["id"];
  // Without the main area the popup is logged and dropped; nothing here tries again later.
  if (!tl_exists("ranch_main_area")) {
    echo("The Promoter's popup", id, "has no ranch main area to stand in.");
    return;
  }
  // A popup already standing under this id is kept as it is, and the new definition is discarded.
  if (tl_exists(id)) return;
  tl_attach("ranch_main_area", root);
}

// Starts with no cells; the caller fills the array afterwards. The cards and their buttons both
// use this row, and the shared gap and equal widths keep each button under its card.
Value row(const char* name) {
  return struct_create({{"name", name},
                        {"size", array_of({-1, -1})},
                        {"cells_gap", kPrizeGap},
                        {"cells_alignment", array_of({1, 0})},
                        {"cells", array_create(0)}});
}

// The prize choice, given the clicked button's frame.
void choose_prize(const Value& relic_id, const Value& button) {
  // A second CHOOSE pressed within the first one's activation delay passed the usable test too:
  // its choice finds the prizes taken and gives nothing.
  if (array_empty(PROMOTER_RELICS)) return;
  sonavel_play(relic_pick_sound());
  relic_acquire(relic_id);
  // Emptying the list is what turns off the remaining CHOOSE buttons, since their usable test
  // looks at it.
  array_resize(PROMOTER_RELICS, 0);
  // Set before the save, so that a reloaded run does not open the prize popup again and give a
  // second relic.
  PROMOTER_STATE = 3;
  PROMOTER_FIGHTING = false;
  PROMOTER_MATCHUP = undefined;
  tl_event_emit("relic_purchase");
  save_progress();
  // The closing steps are timed on the clicked button's frame. If that frame is unknown or already
  // gone there is nothing to time them on, and the popup is destroyed at once without its
  // animation.
  const Value id = button.is_struct_value() ? button.get("id") : Value();
  if (id.is_undefined() || !tl_exists(id)) {
    tl_destroy("promoter_reward_ui");
    return;
  }
  // The wait leaves the button's press visible for a moment before the popup starts to shrink.
  tl_delayed_method(id, 0.2, function_value([](const Value&, Args) {
                      tl_play_animator("promoter_reward_ui", "despawn");
                      return Value();
                    }));
  // Due 0.09 s into the 0.1 s shrink, when the scale has fallen to about 0.19, so the popup goes
  // just before the animation would end.
  tl_delayed_method(id, 0.29, function_value([](const Value&, Args) {
                      tl_destroy("promoter_reward_ui");
                      return Value();
                    }));
}

}  // namespace

// The button and the card above it are meant to get the same width, so the pair lines up. The
// relic's id is captured by the action, while the usable test is shared: one choice empties
// PROMOTER_RELICS and disables the button of each relic.
Value button_promoter_choose_relic(const Value& relic_id, const Value& width) {
  const Value format = struct_create(
      {{"type", "button"},
       {"sound", "sfx_ui_click"},
       {"variables", struct_create({{"relic_id", relic_id}})},
       {"usable",
        function_value([](const Value&, Args) -> Value { return !array_empty(PROMOTER_RELICS); })},
       {"action", function_value([relic_id](const Value&, Args args) -> Value {
          // The first argument is the clicked button's frame, which choose_prize needs for its
          // timing; without one it gets undefined and closes the popup directly.
          choose_prize(relic_id, args.size() > 0 ? args[0] : Value());
          return undefined;
        })}});
  const Value button = struct_create(
      {{"name", "Relic Choose Button"},
       {"priority", 1},
       {"size", array_of({-1, -1})},
       {"padding", array_of({60, 20})},
       {"format", format},
       {"renderers", array_of({button_background_renderer(),
                               struct_create({{"font", FONT_HEADER},
                                              {"text", Value(loctext("button_choose"))},
                                              {"scale", FONT_HEADER_BASE_SCALE},
                                              {"color", dark() ? 0x040404 : 0x00004A},
                                              {"alignment", array_of({1, 1})}})})}});
  return struct_create(
      {{"name", "Select Relic Button Container"},
       {"size", array_of({width, -1})},
       {"attachments", array_of({horizontal_filigree_frame(1, dark() ? 0x272727 : 0x280D9D)})},
       {"cells_alignment", array_of({1, 1})},
       {"cells", array_of({button})}});
}

// Builds the popup from the saved PROMOTER_RELICS and changes no state itself, so it can be opened
// again until a prize is taken.
void promoter_reward_spawn() {
  sonavel_play(sound_fallback("sfx_ui_promoter_victory", "sfx_ui_merchant_show"));
  // The width is that of three cards with two gaps, 3 x 800 + 2 x 20 = 2440, and stays so when
  // fewer prizes were drawn; the shorter rows are then centred under it.
  const Value header = struct_create(
      {{"size", array_of({3 * kPrizeWidth + 2 * kPrizeGap, -1})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(dark() ? 0x171717 : 0x070079),
                               struct_create({{"text", Value(loctext("promoter_success_header"))},
                                              {"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.6},
                                              {"color", kCream},
                                              {"alignment", array_of({1, 1})}})})}});
  const Value cards = row("Relic Choice Row");
  const Value buttons = row("Relic Buttons Row");
  const Value root = promoter_outcome_root("promoter_reward_ui", array_of({-1, -1}), 180, 0.8,
                                           array_of({header, cards, buttons}));
  // Does not play on its own; choose_prize starts it by its id "despawn". The push reaches the
  // root's own array, so it has to happen before the root is attached.
  array_push(root["animators"], struct_create({{"id", "despawn"},
                                               {"fields", "scale"},
                                               {"start_value", 1},
                                               {"end_value", 0.1},
                                               {"type", "ease_linear"},
                                               {"seconds", 0.1},
                                               {"play_immediately", false}}));
  // The rows are already part of the root, which shares their cell arrays, so filling them here
  // fills the popup. Card and button are added in the same pass to keep equal positions in the two
  // rows.
  for (const Value& relic : array_items(PROMOTER_RELICS)) {
    array_push(cards["cells"], _smuggler_relic_choose_cell(relic, kPrizeWidth, kPrizeHeight));
    array_push(buttons["cells"], button_promoter_choose_relic(relic, kPrizeWidth));
  }
  promoter_outcome_attach(root);
}

// The press has nothing to record, because promoter_loss_spawn has already moved the state on and
// saved.
Value promoter_dude_loss_dismiss_frame() {
  const double ink = dark() ? 0x171717 : 0x070079;
  const Value format = struct_create({{"type", "button"},
                                      {"sound", "sfx_ui_click"},
                                      {"cooldown", 0.4},
                                      {"action", function_value([](const Value&, Args) -> Value {
                                         // Must match the id promoter_loss_spawn gives the popup's
                                         // root.
                                         tl_destroy("promoter_dude_failure_ui");
                                         return undefined;
                                       })}});
  const Value button = struct_create(
      {{"name", "Dismiss Button"},
       {"priority", 1},
       {"size", array_of({0.5, 120})},
       {"padding", array_of({20, 10})},
       {"format", format},
       {"renderers",
        array_of({button_background_renderer(),
                  struct_create({{"font", FONT_HEADER},
                                 {"text", Value(loctext("promoter_fail_dismiss_button"))},
                                 {"scale", FONT_HEADER_BASE_SCALE * 0.8},
                                 {"color", ink},
                                 {"alignment", array_of({1, 1})}})})}});
  return struct_create({{"name", "Promoter Dude Loss Dismiss Button"},
                        {"size", array_of({1, -1})},
                        {"attachments", array_of({horizontal_filigree_frame(1, ink)})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells_gap", 20},
                        {"cells", array_of({button})}});
}

// Unlike the prize popup, this one marks the outcome as handled and saves before it is shown. No
// decision is pending, so a player who quits while it is open does not see it again.
void promoter_loss_spawn() {
  PROMOTER_STATE = 3;
  PROMOTER_MATCHUP = undefined;
  array_resize(PROMOTER_RELICS, 0);
  save_progress();
  sonavel_play(sound_fallback("sfx_ui_promoter_fail", "sfx_ui_merchant_show"));
  const Value header =
      header_with_filigree_backing(Value(loctext("promoter_fail_header")), 1, kGold, kCream,
                                   dark() ? 0x171717 : 0x070079, dark() ? 0x414141 : 0x2C00C5, 1);
  // The text size comes from the tooltip scales and not from the header font's base scale, so it
  // changes with the tooltips.
  const Value body = struct_create(
      {{"size", array_of({0, -1})},
       {"padding", 30},
       {"renderers", array_of({background_renderer(dark() ? 0x040404 : 0x00004A),
                               struct_create({{"text", Value(loctext("promoter_fail_text"))},
                                              {"font", FONT_HEADER},
                                              {"scale", TOOLTIP_TEXT_SCALE * ZOOMED_TOOLTIP_SCALE},
                                              {"color", kCream},
                                              {"multi_line", true},
                                              {"alignment", array_of({0, 1})}})})}});
  // The larger portrait stands almost wholly above the frame: 0.95 of 300 puts 285 above the top
  // edge and 15 below it.
  promoter_outcome_attach(
      promoter_outcome_root("promoter_dude_failure_ui", array_of({1800, -1}), 300, 0.95,
                            array_of({header, body, promoter_dude_loss_dismiss_frame()})));
}

}  // namespace skirmada

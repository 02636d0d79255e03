#include "src/ranch/promoter.h"

#include <cmath>
#include <string>

#include "engine/core/method.h"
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
#include "src/items/relics.h"
#include "src/ranch/popup_dude_frames.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/visitor_popup.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/save_progress.h"
#include "src/screens/background_renderer.h"
#include "src/screens/relic_offers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr int kPrizesDrawn = 3;
constexpr double kFeeShare = 0.4;
constexpr double kCream = 13887992, kGold = 2203876;

bool dark() { return static_cast<bool>(DARK_UI_MODE); }

Value label(const Value& text, double scale, const Value& color) {
  return struct_create({{"font", FONT_HEADER},
                        {"text", text},
                        {"scale", FONT_HEADER_BASE_SCALE * scale},
                        {"color", color},
                        {"alignment", array_of({1, 1})}});
}

// A button of the Promoter's popups: its label on the shared button background.
Value popup_button(const char* name, const Value& text, const Value& format) {
  return struct_create({{"name", name},
                        {"size", array_of({-1, -1})},
                        {"padding", array_of({60, 20})},
                        {"format", format},
                        {"renderers", array_of({button_background_renderer(),
                                                label(text, 0.8, dark() ? 263172 : 74)})}});
}

// A panel attached to "ranch_main_area" under the id: the portrait, then the cells.
void promoter_popup_attach(const char* id, const Value& cells) {
  if (!tl_exists("ranch_main_area") || tl_exists(id)) return;
  const Value portrait = struct_create(
      {{"name", "Portrait"},
       {"size", 300},
       {"renderers", array_of({struct_create({{"sprite", ranch_promoter_portrait()}})})}});
  const Value all = array_of({portrait});
  for (const Value& cell : array_items(cells)) array_push(all, cell);
  tl_attach(
      "ranch_main_area",
      struct_create(
          {{"id", id},
           {"interactive", true},
           {"size", array_of({-1, -1})},
           {"padding", 40},
           {"priority", 2},
           {"cells_type", "column"},
           {"cells_gap", 20},
           {"cells_alignment", array_of({1, 1})},
           {"renderers", array_of({background_renderer(dark() ? 4276545 : 2883781,
                                                       dark() ? 263172 : 74, undefined, false)})},
           {"cells", all}}));
}

Value text_cell(const Value& text, double scale, double color) {
  return struct_create(
      {{"size", array_of({1600, -1})},
       {"renderers", array_of({struct_create({{"text", text},
                                              {"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * Value(scale)},
                                              {"color", color},
                                              {"multi_line", true},
                                              {"alignment", array_of({1, 1})}})})}});
}

Value accept(const Value&, Args) {
  RANCH_POPUP_SHOWING = false;
  tl_destroy("promoter_ui");
  sonavel_play(sound_fallback("sfx_ui_promoter_accept", "sfx_ui_merchant_hide"));
  cash_spend(promoter_get_cost(), true, "promoter_spending");
  PROMOTER_FIGHTING = true;
  promoter_dude_states_store();
  matchup_begin(PROMOTER_MATCHUP);
  return undefined;
}

Value choose_relic(const Value& self, Args) {
  sonavel_play("sfx_ui_click");
  relic_acquire(self["variables"]["relic_id"]);
  array_resize(PROMOTER_RELICS, 0);
  PROMOTER_STATE = 3;
  PROMOTER_FIGHTING = false;
  PROMOTER_MATCHUP = undefined;
  tl_event_emit("relic_purchase");
  save_progress();
  tl_destroy("promoter_reward_ui");
  return undefined;
}

}  // namespace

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

double promoter_get_cost() { return std::ceil(relic_get_cost("bonfire") * kFeeShare); }

void promoter_dude_states_store() {
  PROMOTER_PRIOR_DUDE_STATES = struct_create();
  const Value ids = DUDE_IDS;
  for (const Value& id : array_items(ids)) {
    if (dude_is_temporary(id)) continue;
    struct_set(PROMOTER_PRIOR_DUDE_STATES, engine::string(id), dude_get(id)["knockout_rounds"]);
  }
}

void promoter_restore_zuvov() {
  const Value record = PROMOTER_PRIOR_DUDE_STATES;
  for (const std::string& id : struct_get_names_list(record)) {
    const Value dude = dude_get(Value(id));
    if (!dude.is_struct_value()) {
      echo("promoter_restore_zuvov: skipped the stored dude", Value(id),
           "which is not on the roster.");
      continue;
    }
    dude.set("knockout_rounds", struct_get(record, id));
    combatant_hp_set_percent(dude, dude["knockout_rounds"] > Value(0) ? 0 : 1.0);
  }
  PROMOTER_PRIOR_DUDE_STATES = struct_create();
}

namespace {

// The match's end in the promoter state: the outcome (state 1 won, 2 lost), the prizes, no match
// in progress, the roster's knock-out rounds as they were before it.
void promoter_match_settle(bool victory) {
  RANCH_POPUP_SHOWING = true;
  PROMOTER_STATE = victory ? 1 : 2;
  PROMOTER_RELICS = array_create(0);
  PROMOTER_FIGHTING = false;
  PROMOTER_MATCHUP = undefined;
  if (victory) {
    // WEEK is still the promoter round: the match does not advance it.
    const Value pool = relics_get_available_ids(WEEK, true, true);
    for (int i = 0; i < kPrizesDrawn; ++i) {
      if (array_empty(pool)) continue;
      const Value pick = array_get_random(pool);
      array_push(PROMOTER_RELICS, pick);
      array_delete_element(pool, pick);
    }
  }
  promoter_restore_zuvov();
}

}  // namespace

void promoter_round_finish(const Value& won) {
  promoter_match_settle(static_cast<bool>(won));
  save_progress();
  room_goto(room_ranch());
}

void promoter_settle_interrupted_match() {
  if (!static_cast<bool>(PROMOTER_FIGHTING)) return;
  echo(
      "promoter_settle_interrupted_match: the run was saved during the underground match; the "
      "match counts as lost.");
  promoter_match_settle(false);
}

void promoter_reset() {
  if (!struct_is_empty(PROMOTER_PRIOR_DUDE_STATES)) {
    PROMOTER_PRIOR_DUDE_STATES = struct_create();
  }
  PROMOTER_FIGHTING = false;
  PROMOTER_MATCHUP = undefined;
  PROMOTER_STATE = 0;
  PROMOTER_RELICS = array_create(0);
}

void promoter_spawn() {
  if (PROMOTER_STATE == Value(3)) return;
  if (PROMOTER_STATE == Value(1) || PROMOTER_STATE == Value(2)) {
    promoter_spawn_return();
    return;
  }
  if (PROMOTER_MATCHUP.is_undefined()) {
    PROMOTER_MATCHUP = Value(struct_new<Matchup>(WEEK + 9, true, false, true));
  }
  if (tl_exists("promoter_ui")) return;
  ranch_visitor_popup_spawn("promoter_ui", ranch_promoter_portrait(), "sfx_ui_promoter_show",
                            "sfx_ui_promoter_dismiss");
  if (tl_exists("promoter_ui")) tl_add_cells("promoter_ui", array_of({promoter_button_accept()}));
}

Value promoter_button_accept() {
  const Value format = struct_create({{"type", "button"},
                                      {"sound", "sfx_ui_click"},
                                      {"cooldown", 0.5},
                                      {"usable", function_value([](const Value&, Args) -> Value {
                                         return CASH >= Value(promoter_get_cost());
                                       })},
                                      {"action", function_value(&accept)}});
  const Value cost = struct_create(
      {{"name", "Cost"},
       {"size", array_of({-1, -1})},
       {"renderers", array_of({label(function_value([](const Value&, Args) -> Value {
                                       return Value(cash_to_text(promoter_get_cost()));
                                     }),
                                     0.8, kGold)})}});
  return struct_create(
      {{"name", "Promoter Accept Button"},
       {"size", array_of({-1, -1})},
       {"cells_gap", 40},
       {"cells_alignment", array_of({1, 1})},
       {"cells", array_of({popup_button("Promoter Bet Button",
                                        Value(loctext("promoter_button_bet")), format),
                           cost})}});
}

void promoter_spawn_return() {
  PROMOTER_MATCHUP = undefined;
  PROMOTER_FIGHTING = false;
  if (PROMOTER_STATE == Value(1)) {
    promoter_reward_spawn();
  } else if (PROMOTER_STATE == Value(2)) {
    promoter_loss_spawn();
  }
}

void promoter_reward_spawn() {
  sonavel_play(sound_fallback("sfx_ui_promoter_victory", "sfx_ui_merchant_show"));
  const Value buttons = array_create(0);
  for (const Value& relic : array_items(PROMOTER_RELICS)) {
    const Value format = struct_create({{"type", "button"},
                                        {"sound", "sfx_ui_click"},
                                        {"variables", struct_create({{"relic_id", relic}})},
                                        {"usable", function_value([](const Value&, Args) -> Value {
                                           return !array_empty(PROMOTER_RELICS);
                                         })},
                                        {"action", function_value(&choose_relic)}});
    const Value card = struct_create(
        {{"name", "Select Relic Button Container"},
         {"size", array_of({800, -1})},
         {"cells_type", "column"},
         {"cells_gap", 20},
         {"cells_alignment", array_of({1, 1})},
         {"cells", array_of({text_cell(Value(relic_get_name(relic)), 0.6, kCream),
                             popup_button("Relic Choose Button", Value(loctext("button_choose")),
                                          format)})}});
    array_push(buttons, card);
  }
  promoter_popup_attach("promoter_reward_ui",
                        array_of({text_cell(Value(loctext("promoter_success_header")), 0.6, kCream),
                                  struct_create({{"name", "Relic Buttons Row"},
                                                 {"size", array_of({-1, -1})},
                                                 {"cells_gap", 20},
                                                 {"cells_alignment", array_of({1, 0})},
                                                 {"cells", buttons}})}));
}

void promoter_loss_spawn() {
  PROMOTER_STATE = 3;
  PROMOTER_MATCHUP = undefined;
  array_resize(PROMOTER_RELICS, 0);
  save_progress();
  sonavel_play(sound_fallback("sfx_ui_promoter_fail", "sfx_ui_merchant_show"));
  const Value format = struct_create({{"type", "button"},
                                      {"sound", "sfx_ui_click"},
                                      {"cooldown", 0.4},
                                      {"action", function_value([](const Value&, Args) -> Value {
                                         tl_destroy("promoter_dude_failure_ui");
                                         return undefined;
                                       })}});
  promoter_popup_attach(
      "promoter_dude_failure_ui",
      array_of({text_cell(Value(loctext("promoter_fail_header")), 1, kGold),
                text_cell(Value(loctext("promoter_fail_text")), 0.6, kCream),
                popup_button("Promoter Dude Loss Dismiss Button",
                             Value(loctext("promoter_fail_dismiss_button")), format)}));
}

}  // namespace skirmada

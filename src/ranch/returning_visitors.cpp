/*
 * Decides when the business dude and the smuggler visit or return, opens their popups, works out
 * the business payout and builds the tooltips that sum up an open deal. Which visit is due follows
 * from the round schedule for WEEK together with the deal's state: BUSINESS_DUDE_INVESTMENT above
 * 0, or relics in SMUGGLER_RELICS_CHOSEN, means a deal is open. The functions here read that state
 * and do not assign it. The spawn functions test nothing themselves, so the matching can_spawn
 * test has to be asked first.
 */
#include "src/ranch/returning_visitors.h"

#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_reward_cards.h"
#include "src/ranch/visitor_popup.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/round_schedule.h"
#include "src/screens/background_renderer.h"
#include "src/screens/skd_ui_kit.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

// The relic adds to the multiplier rather than multiplying it: a base of 1.5 with a
// payout_increase of 0.25 and two finance dudes gives 1.5 + 0.25 * 2 = 2.
double business_dude_get_payoff_multiplier(bool include_bonus) {
  double m = real(BUSINESS_DUDE_PAYOFF_MULTIPLIER);
  if (include_bonus && relic_owned("r_financial_calculator")) {
    m += real(relic_get_variables("r_financial_calculator")["payout_increase"]) *
         roster_get_num_zuvov_of_type("finance");
  }
  return m;
}

// Leaving include_bonus undefined counts the bonus in. The result is rounded up: 25 invested at
// 1.5 is 37.5 and pays 38.
double business_get_return(const Value& include_bonus) {
  const bool bonus = include_bonus.is_undefined() || static_cast<bool>(include_bonus);
  return engine::ceil(real(BUSINESS_DUDE_INVESTMENT) * business_dude_get_payoff_multiplier(bonus));
}

// Subtracts two returns that are already rounded up, so this bonus plus the plain return equals
// the full return. With 25 invested at 1.5 and 2 that is 50 - 38 = 12; rounding 25 * 0.5 up by
// itself would give 13 and a sum of 51.
double business_get_financial_calculator_bonus() {
  if (!relic_owned("r_financial_calculator") || BUSINESS_DUDE_INVESTMENT == Value(0)) return 0;
  return engine::ceil(business_get_return(true) - business_get_return(false));
}

// An investment still open blocks a new first visit; returning_business_can_spawn needs the
// opposite, so the two are never true for the same state.
bool business_dude_can_spawn() {
  return round_has_business(WEEK) && !(BUSINESS_DUDE_INVESTMENT > Value(0));
}

void business_dude_spawn() {
  ranch_visitor_popup_spawn("business_dude_ui", ranch_business_dude_portrait(),
                            "sfx_ui_business_dude_show", "sfx_ui_business_dude_dismiss");
}

bool returning_business_can_spawn() {
  return round_has_returning_business(WEEK) && BUSINESS_DUDE_INVESTMENT > Value(0);
}

// Same portrait and dismissal sound as the first visit; the popup id and the arrival sound tell
// the two apart.
void business_dude_spawn_profit() {
  ranch_visitor_popup_spawn("business_dude_profit_ui", ranch_business_dude_portrait(),
                            "sfx_ui_business_dude_return", "sfx_ui_business_dude_dismiss");
}

// The list of chosen relics doubles as the deal's flag: empty allows a first visit, filled allows
// a return. It therefore has to be emptied before the smuggler can make a new offer.
bool smuggler_can_spawn() {
  return round_has_smuggler(WEEK) && array_empty(SMUGGLER_RELICS_CHOSEN);
}

void smuggler_spawn() {
  ranch_visitor_popup_spawn("smuggler_ui", ranch_smuggler_portrait(), "sfx_ui_smuggler_show",
                            "sfx_ui_smuggler_dismiss");
}

bool returning_smuggler_can_spawn() {
  return round_has_returning_smuggler(WEEK) && !array_empty(SMUGGLER_RELICS_CHOSEN);
}

void smuggler_dude_spawn_return_frame() {
  ranch_visitor_popup_spawn("smuggler_return_ui", ranch_smuggler_portrait(), "sfx_ui_smuggler_show",
                            "sfx_ui_smuggler_dismiss");
}

// The width is the cell's own, while the height is handed on to the relic frame inside it.
Value _smuggler_relic_choose_cell(const Value& relic_id, const Value& width, const Value& height) {
  return struct_create({{"name", "Relic Choose Cell"},
                        {"size", array_of({width, -1})},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"cells", array_of({free_relic_frame(relic_id, 1, height)})}});
}

// Undefined means that no investment is open, and so there is no tooltip. An undefined scale
// counts as 1.
Value business_dude_summary_tooltip_frame(const Value& scale) {
  const double s = scale.is_undefined() ? 1 : real(scale);
  if (!(BUSINESS_DUDE_INVESTMENT > Value(0))) return undefined;
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  // These are the panel colours of ranch_tutorials.cpp written in decimal: 2624925 is 0x280D9D and
  // 74 is 0x00004A.
  const Value body = dark ? 2565927 : 2624925, shade = dark ? 263172 : 74;
  const Value label = struct_create(
      {{"size", array_of({-1, -1})},
       {"renderers", array_of({struct_create({{"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.65 * s},
                                              {"text", "Investment"},
                                              {"color", 2203876},
                                              {"alignment", array_of({0, 1})}})})}});
  const Value amount = struct_create(
      {{"size", array_of({0, -1})},
       {"renderers",
        array_of({struct_create({{"font", FONT_HEADER},
                                 {"scale", FONT_HEADER_BASE_SCALE * 0.7 * s},
                                 {"text", Value(cash_to_text(BUSINESS_DUDE_INVESTMENT))},
                                 {"color", 13887992},
                                 {"alignment", array_of({2, 1})}})})}});
  // Paddings are rounded to whole numbers after scaling: at 0.62, 20 and 10 become 12 and 6.
  const Value row = struct_create(
      {{"name", "Investment Info"},
       {"size", array_of({0, -1})},
       {"padding", array_of({engine::round(20 * s), engine::round(10 * s)})},
       {"cells_gap", 10 * s},
       {"renderers", array_of({background_renderer(shade, undefined, undefined, false)})},
       {"cells", array_of({label, amount})}});
  return struct_create(
      {{"size", array_of({1, -1})},
       {"padding", engine::round(20 * s)},
       {"cells_type", "column"},
       {"cells_gap", engine::round(10 * s)},
       {"cells_alignment", array_of({1, 1})},
       {"renderers", array_of({background_renderer(body, shade, undefined, false)})},
       {"cells", array_of({header_with_filigree_backing("You invested!", 1, 2203876, 13887992,
                                                        shade, body, 0.85),
                           row})}});
}

Value smuggler_summary_tooltip_frame(const Value& scale) {
  const double s = scale.is_undefined() ? 1 : real(scale);
  // Both are needed: the icons come from the list, the heading's name and icon from the family.
  if (array_length(SMUGGLER_RELICS_CHOSEN) == 0 || SMUGGLER_FAMILY.is_undefined()) {
    return undefined;
  }
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const Value box_fill = dark ? 1513239 : 458873, panel_fill = dark ? 263172 : 74;
  const Value text = struct_create(
      {{"size", array_of({1, -1})},
       {"padding", array_of({20, 10})},
       {"renderers",
        array_of({background_renderer(box_fill),
                  struct_create({{"text",
                                  "You've paid the Smuggler Dude's fee. He will return with a "
                                  "selection from the following relics:"},
                                 {"font", FONT_HEADER},
                                 {"scale", TOOLTIP_TEXT_SCALE * s},
                                 {"color", 13887992},
                                 {"alignment", array_of({0, 1})},
                                 {"multi_line", true}})})}});
  const Value relics = array_create(0);
  // One icon cell per chosen relic, in list order; the array is filled here before it becomes the
  // cells of the family panel below.
  for (const Value& relic : array_items(SMUGGLER_RELICS_CHOSEN)) {
    array_push(relics,
               struct_create({{"size", 130},
                              {"renderers",
                               array_of({struct_create({{"sprite", relic_get_icon(relic)}})})}}));
  }
  // The family's name goes into the text through the family_name key, which has to match the
  // placeholder in the text.
  const Value family_header = header_with_filigree_backing(
      Value(loctext_fill("dudefamily_full",
                         struct_create({{"family_name", dude_tag_get_name(SMUGGLER_FAMILY)}}))),
      1, 2203876, 13887992, box_fill, panel_fill, 0.8, dude_family_get_icon(SMUGGLER_FAMILY));
  const Value family = struct_create(
      {{"size", array_of({1, -1})},
       {"padding", array_of({20, 30})},
       {"renderers", array_of({background_renderer(panel_fill)})},
       {"cells_type", "column"},
       {"cells_gap", 30},
       {"cells", array_of({family_header, struct_create({{"size", array_of({1, -1})},
                                                         {"cells_type", "column"},
                                                         {"cells_alignment", array_of({1, 1})},
                                                         {"cells_gap", 10},
                                                         {"cells", relics}})})}});
  return struct_create(
      {{"size", array_of({1, -1})},
       {"padding", engine::round(20 * s)},
       {"cells_type", "column"},
       {"cells_gap", engine::round(10 * s)},
       {"cells_alignment", array_of({1, 1})},
       {"renderers",
        array_of({background_renderer(dark ? 2565927 : 2624925, panel_fill, undefined, false)})},
       {"cells", array_of({text, family})}});
}

}  // namespace skirmada

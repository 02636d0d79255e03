/*
 * Builds the ranch panels for an investment and moves the money they promise. business_dude_spawn
 * offers half or all of CASH; the pressed button moves that stake into BUSINESS_DUDE_INVESTMENT
 * and swaps the offer for a confirmation. On a returning visit business_dude_spawn_profit shows
 * the return, and its button adds it to CASH and zeroes the investment. That global links the two
 * visits, and whether it is above zero decides which of them can open. The panels are struct trees
 * handed to tl_attach, which the button handlers find again by id.
 */
#include "src/ranch/business_dude.h"

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/economy.h"
#include "src/items/relics.h"
#include "src/meta/achievement_progress.h"
#include "src/ranch/popup_dude_frames.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/round_schedule.h"
#include "src/run/run_stats.h"
#include "src/run/save_progress.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 2203876, kCream = 13887992;
// The one key for the relic's ownership test, its variables and its icon, so they cannot drift
// apart.
constexpr const char* kCalculator = "r_financial_calculator";

// Asked again for each colour, so a change of the mode shows in frames built after it.
bool dark() { return static_cast<bool>(DARK_UI_MODE); }
// The crimson panels and their dark reds, or the greys of the dark interface.
double popup_fill() { return dark() ? 4276545 : 2883781; }
double deep_red() { return dark() ? 263172 : 74; }
double crimson() { return dark() ? 2565927 : 2624925; }
double wine() { return dark() ? 1513239 : 458873; }

Value text_renderer(const Value& text, const Value& scale, double color, const Value& alignment) {
  return struct_create({{"font", FONT_HEADER},
                        {"text", text},
                        {"scale", scale},
                        {"color", color},
                        {"alignment", alignment}});
}

// The key num_rounds is the name under which loctext_fill receives the count, for both the offer's
// text and the confirmation's.
Value num_rounds() { return struct_create({{"num_rounds", business_dude_get_num_rounds()}}); }

// The confirmation's and the return popup's root: 1200 wide, his portrait on the top edge.
Value standing_popup(const char* id, double portrait_size, double portrait_origin_y,
                     const Value& cells) {
  const Value portrait = struct_create(
      {{"name", "Business Dude Sprite"},
       {"size", portrait_size},
       {"anchor", array_of({0.5, 0})},
       {"attachment_box", "edge"},
       {"origin", array_of({0.5, portrait_origin_y})},
       {"renderers", array_of({struct_create({{"sprite", ranch_business_dude_portrait()}})})}});
  // The id given must be one that nice_pressed knows, since the NICE button placed in these popups
  // finds its popup by id.
  return struct_create(
      {{"id", id},
       {"interactive", true},
       {"size", array_of({1200, -1})},
       {"padding", 40},
       {"offset", array_of({0, 100})},
       {"priority", 2},
       {"renderers", array_of({background_renderer(popup_fill(), deep_red(), undefined, false)})},
       {"animators", array_of({popup_dude_spawn_animator()})},
       {"attachments", array_of({portrait})},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells_alignment", array_of({1, 1})},
       {"cells", cells}});
}

Value header_cell(const char* key) {
  return struct_create(
      {{"size", array_of({0, -1})}, {"template", header_frame(Value(loctext(key)))}});
}

// The row of one button: a filigree strip of the colour with the button centred on it.
Value button_row(const char* name, double strip, const Value& button) {
  return struct_create({{"name", name},
                        {"size", array_of({1, -1})},
                        {"attachments", array_of({horizontal_filigree_frame(1, strip)})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells_gap", 20},
                        {"cells", array_of({button})}});
}

// The payout on the return popup's NICE: the return with the calculator's share into CASH, the
// profit at the base multiplier and the share above it counted, then the save before the popup
// goes.
void collect_payout() {
  // The figures are worked out before the investment is zeroed below, because business_get_return
  // reads it. With 102 invested, a base multiplier of 1.5 and 0.5 more from the calculator, the
  // payout is 204 and the profit 51.
  const double invested = real(BUSINESS_DUDE_INVESTMENT);
  const double payout = business_get_return();
  const double profit = engine::round(invested * (real(BUSINESS_DUDE_PAYOFF_MULTIPLIER) - 1));
  if (relic_owned(kCalculator)) {
    // What remains of the payout after the stake and the base profit is the relic's share: 204 -
    // 51 - 102 = 51.
    const double bonus = engine::round(payout - profit - invested);
    if (bonus > 0) run_stat_increment("fincalc_earnings", bonus);
  }
  // Counts the base profit alone: the returned stake is not earnings, and the relic's share has
  // its own stat.
  run_stat_increment("investment_earnings", profit);
  CASH = CASH + payout;
  sonavel_play(asset_get_index("snd_business_payout"));
  // Cleared before the save, so the save is made with the cash credited and the investment gone
  // together. Saving between the two steps would leave a state in which the same investment could
  // be paid again.
  BUSINESS_DUDE_INVESTMENT = 0;
  save_progress();
  tl_destroy("business_dude_profit_ui");
  zuvov_recalculate_stats();
  // Reads the stat back after the increment above, so the achievement gets the accumulated total
  // and not just this payout.
  achievement_progress_set("profit_driven_dude", run_stat_get_value("investment_earnings"));
}

// One handler serves the NICE button of both popups, and the presence of the return popup tells
// which was pressed. The confirmation moves no money, as the stake was already taken when the
// invest button was pressed.
Value nice_pressed(const Value&, Args) {
  if (tl_exists("business_dude_profit_ui")) {
    collect_payout();
  } else {
    tl_destroy("business_dude_confirmation_ui");
  }
  return Value();
}

// The order matters: the stake is spent first, because the confirmation reads CASH to pick its
// header and BUSINESS_DUDE_INVESTMENT to show the sum. The amount and the flag come from the
// button's own variables, set in business_dude_invest_frame, so this handler works for both
// packages.
Value invest_pressed(const Value& self, Args) {
  const Value variables = self["variables"];
  if (static_cast<bool>(variables["baller"])) achievement_progress_set("yolo", 1);
  business_dude_invest(variables["amount"]);
  sonavel_play("sfx_ui_purchase");
  tl_destroy("business_dude_ui");
  business_dude_spawn_confirmation();
  return Value();
}

// Declining moves no money. The flag is lowered and the panel destroyed before the event is
// emitted, so its listeners run with the popup already dismissed.
Value dismiss_pressed(const Value&, Args) {
  RANCH_POPUP_SHOWING = false;
  sonavel_play(sound_fallback("sfx_ui_business_dude_dismiss", "sfx_ui_merchant_hide"));
  tl_destroy("business_dude_ui");
  save_progress();
  tl_event_emit("ranch_popup_dismiss");
  return Value();
}

}  // namespace

// The investment test is the exact opposite of the one in returning_business_can_spawn, so the two
// can never both be true: an open investment has to be paid out before a new one is offered.
bool business_dude_can_spawn() {
  return round_has_business(undefined) && !(BUSINESS_DUDE_INVESTMENT > Value(0));
}

bool returning_business_can_spawn() {
  return round_has_returning_business(undefined) && BUSINESS_DUDE_INVESTMENT > Value(0);
}

// Adds to the investment instead of setting it. The amount is not compared with CASH here; the
// offer's buttons pass half or all of it.
void business_dude_invest(const Value& amount) {
  cash_spend(amount);
  BUSINESS_DUDE_INVESTMENT = BUSINESS_DUDE_INVESTMENT + amount;
}

// The multiplier applies to the whole stake, so 1.5 returns the stake and half as much again. The
// roster is counted at the time of the call, which means the finance zuvovs held when the payout
// is collected decide the bonus, not those held when the money was invested.
double business_dude_get_payoff_multiplier(bool include_bonus) {
  double m = real(BUSINESS_DUDE_PAYOFF_MULTIPLIER);
  if (include_bonus && relic_owned(kCalculator)) {
    // The relic adds its increase once per finance zuvov: with a base of 1.5, an increase of 0.25
    // and two of them, m becomes 1.5 + 0.25 * 2 = 2. With none it adds nothing.
    m += real(relic_get_variables(kCalculator)["payout_increase"]) *
         roster_get_num_zuvov_of_type("finance");
  }
  return m;
}

// An undefined argument counts the relic's share in, so only an explicit false gives the base
// return. The product is rounded up, in the player's favour: 101 at 1.5 is 151.5 and returns 152.
double business_get_return(const Value& include_bonus) {
  const bool bonus = include_bonus.is_undefined() || static_cast<bool>(include_bonus);
  const double m = business_dude_get_payoff_multiplier(bonus);
  return engine::ceil(real(BUSINESS_DUDE_INVESTMENT) * m);
}

// Takes the difference of the two rounded returns, so the base return and this bonus add up to the
// full payout. With 101 invested at 1.5 and 0.5 from the relic, that is 202 - 152 = 50. The result
// is 0 without the relic or an investment, and callers use 0 as the sign to leave the calculator's
// row out.
double business_get_financial_calculator_bonus() {
  if (!relic_owned(kCalculator) || BUSINESS_DUDE_INVESTMENT == Value(0)) return 0;
  return engine::ceil(business_get_return(true) - business_get_return(false));
}

// The sum stands between two cash sprites, the second mirrored by its negative x scale. An
// undefined height becomes 0, the same value the frame uses for its width; the return popup passes
// 290 instead.
Value business_dude_money_frame(const Value& amount, const Value& height) {
  const Value h = height.is_undefined() ? Value(0) : height;
  const Value cash = asset_get_index("sp_cash");
  return struct_create(
      {{"size", array_of({0, h})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(dark() ? 2565927 : 2624925)})},
       {"cells_alignment", array_of({1, 1})},
       {"cells_gap", 30},
       {"cells",
        array_of(
            {struct_create(
                 {{"size", array_of({-1, 0.7})}, {"renderers", struct_create({{"sprite", cash}})}}),
             struct_create({{"name", "Cash Amount"},
                            {"size", array_of({-1, 0})},
                            {"renderers", array_of({text_renderer(Value(cash_to_text(amount)), 2,
                                                                  kCream, array_of({1, 1}))})}}),
             struct_create({{"size", array_of({-1, 0.7})},
                            {"renderers", struct_create({{"sprite", cash},
                                                         {"scale", array_of({-1, 1})}})}})})}});
}

void business_dude_spawn() {
  // The check is repeated here, so a caller may ask for the offer without testing first, and
  // nothing is played or attached when it is refused.
  if (!business_dude_can_spawn()) return;
  const double panel_height = real(RESOLUTION_SAFE_HEIGHT) * 0.48;
  // Two shop sections, the one gap between them and the padding on both sides: with sections of
  // 500 this is 1000 + 40 + 80 = 1120. The two 40s must match the cells_gap of the body and the
  // padding of the root below.
  const double width = 2 * real(RANCH_SHOP_SECTION_WIDTH) + (2 - 1) * 40 + 2 * 40;
  sonavel_play(sound_fallback("sfx_ui_business_dude_show", "sfx_ui_merchant_show"));
  const Value portrait = struct_create(
      {{"name", "Business Dude Portrait"},
       {"size", 200},
       {"anchor", array_of({0, 0})},
       {"origin", array_of({0.4, 0.4})},
       {"renderers", array_of({struct_create({{"sprite", ranch_business_dude_portrait()}})})}});
  const Value top_row = struct_create({{"name", "Business Top Row"},
                                       {"size", array_of({0, -1})},
                                       {"cells_gap", 40},
                                       {"cells", array_of({header_cell("business_dude_header")})}});
  const Value left = struct_create({{"id", "business_left_panel"},
                                    {"cells_type", "column"},
                                    {"cells_gap", 20},
                                    {"cells_alignment", array_of({1, 1})},
                                    {"size", array_of({0, panel_height})},
                                    {"padding", 20},
                                    {"selection_group", true},
                                    {"renderers", array_of({background_renderer(crimson())})},
                                    {"cells", business_dude_left_cells()}});
  const Value right = struct_create({{"id", "business_right_panel"},
                                     {"cells_type", "column"},
                                     {"cells_gap", 20},
                                     {"cells_alignment", array_of({1, 0})},
                                     {"size", array_of({0, panel_height})},
                                     {"padding", 20},
                                     {"renderers", array_of({background_renderer(crimson())})},
                                     {"cells", business_dude_right_cells()}});
  // The body and both its panels take the same panel_height, which keeps the two sides level
  // whatever their contents.
  const Value body = struct_create({{"name", "Business Main Body"},
                                    {"cells_gap", 40},
                                    {"cells_alignment", array_of({1, 0})},
                                    {"size", array_of({1, panel_height})},
                                    {"cells", array_of({left, right})}});
  // The whole tree is built before it is attached. Its id is the one that invest_pressed and
  // dismiss_pressed destroy, so a new name has to be changed there too.
  tl_attach(
      "ranch_main_area",
      struct_create({{"id", "business_dude_ui"},
                     {"cells_type", "column"},
                     {"cells_gap", 40},
                     {"cells_alignment", array_of({1, 1})},
                     {"size", array_of({width, -1})},
                     {"padding", 40},
                     {"offset", array_of({0, 80})},
                     {"priority", 2},
                     {"interactive", true},
                     {"renderers",
                      array_of({background_renderer(popup_fill(), deep_red(), undefined, false)})},
                     {"animators", array_of({popup_dude_spawn_animator()})},
                     {"attachments", array_of({portrait})},
                     {"cells", array_of({top_row, body})}}));
}

Value business_dude_left_cells() {
  return array_of({business_dude_description_frame(), business_dude_dismiss_frame()});
}

Value business_dude_description_frame() {
  // Built by hand and not with text_renderer, because these sentences need the multi_line setting,
  // which that helper does not pass.
  const auto line = [](const Value& text, double color) {
    return struct_create(
        {{"size", array_of({0, -1})},
         {"renderers", array_of({struct_create({{"font", FONT_HEADER},
                                                {"scale", FONT_HEADER_BASE_SCALE * 0.6},
                                                {"text", text},
                                                {"color", color},
                                                {"multi_line", true},
                                                {"alignment", array_of({0, 1})}})})}});
  };
  return struct_create(
      {{"name", "Business Description Frame"},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells_alignment", array_of({0, 0})},
       {"size", array_of({0, 0})},
       {"padding", 30},
       {"renderers", array_of({background_renderer(deep_red())})},
       {"cells",
        array_of({line(Value(loctext("business_dude_intro")), kGold),
                  line(Value(loctext_fill("business_dude_investment", num_rounds())), kCream),
                  line(Value(loctext("business_dude_question")), kGold)})}});
}

// The button itself comes from the helper for popup visitors; only the action, dismiss_pressed,
// belongs to this one.
Value business_dude_dismiss_frame() {
  const Value button = popup_dude_dismiss_button(function_value(&dismiss_pressed));
  return button_row("Business Dude Dismiss Button", wine(), button);
}

Value business_dude_right_cells() {
  return array_of({business_dude_investment_cell(0), business_dude_investment_cell(1)});
}

// Index 0 is the half stake and any other index the full one. The stake is fixed when the cell is
// built, and the same value goes to the money frame and to the button, so the sum shown is the sum
// invested.
Value business_dude_investment_cell(const Value& index) {
  const bool coward = index == Value(0);
  // Half is rounded up to a whole amount: with 101 in CASH the cautious package stakes 51 and the
  // other 101.
  const Value stake = coward ? Value(engine::ceil(real(CASH) * 0.5)) : CASH;
  const Value title =
      Value(loctext(coward ? "business_dude_coward_package" : "business_dude_baller_package"));
  const Value header =
      header_with_filigree_backing(title, 1, kGold, kGold, wine(), deep_red(), 0.8);
  return struct_create({{"size", array_of({1, 0})},
                        {"padding", 20},
                        {"renderers", array_of({background_renderer(deep_red())})},
                        {"cells_gap", 20},
                        {"cells_type", "column"},
                        {"cells", array_of({header, business_dude_money_frame(stake),
                                            business_dude_invest_frame(stake)})}});
}

Value business_dude_invest_frame(const Value& amount) {
  // The flag that earns the achievement in invest_pressed is decided by the sum, not by the
  // package's index: with 101 in CASH, 51 gives false and 101 gives true. The second test keeps an
  // empty purse, where 0 equals 0, from counting as staking everything.
  const bool baller = amount == CASH && amount > Value(0);
  // The variables travel with the button, and invest_pressed reads them from its self argument
  // under these same two names.
  const Value format =
      struct_create({{"type", "button"},
                     {"sound", "sfx_ui_click"},
                     {"cooldown", 0.5},
                     {"variables", struct_create({{"amount", amount}, {"baller", baller}})},
                     {"action", function_value(&invest_pressed)}});
  const Value button = struct_create(
      {{"name", "Invest Button"},
       {"priority", 1},
       {"size", array_of({0.5, 100})},
       {"padding", array_of({20, 10})},
       {"format", format},
       {"renderers",
        array_of({button_background_renderer(),
                  text_renderer(Value(loctext("business_dude_invest")),
                                FONT_HEADER_BASE_SCALE * 0.7, deep_red(), array_of({1, 1}))})}});
  return button_row("Business Dude Invest Button", wine(), button);
}

void business_dude_spawn_confirmation() {
  // Relies on the stake having been spent already: CASH is 0 here after the full package, which
  // picks the approving header. Called before business_dude_invest, it would judge the old
  // balance.
  const char* reaction = CASH == Value(0) ? "business_dude_good_choice" : "business_dude_all_right";
  sonavel_play(sound_fallback("sfx_ui_business_dude_invest", "sfx_ui_merchant_show"));
  const Value rounds = struct_create(
      {{"size", array_of({0, -1})},
       {"renderers",
        array_of({text_renderer(Value(loctext_fill("business_dude_see_you", num_rounds())),
                                FONT_HEADER_BASE_SCALE * 0.7, kCream, array_of({1, 1}))})}});
  // The sum shown is the stored investment, not the button's amount, so the popup reports what was
  // really recorded.
  const Value column = struct_create(
      {{"size", array_of({0, 500})},
       {"padding", 20},
       {"cells_gap", 20},
       {"cells_alignment", array_of({1, 1})},
       {"cells_type", "column"},
       {"renderers", array_of({background_renderer(deep_red())})},
       {"cells",
        array_of({header_with_filigree_backing(Value(loctext("business_dude_invested_header")), 1,
                                               kGold, kGold, wine(), deep_red(), 0.8),
                  business_dude_money_frame(BUSINESS_DUDE_INVESTMENT), rounds})}});
  tl_attach("ranch_main_area",
            standing_popup("business_dude_confirmation_ui", 180, 0.8,
                           array_of({header_cell(reaction), column,
                                     business_dude_confirmation_dismiss_frame()})));
}

// Used by the confirmation and by the return popup alike. It carries no variables; nice_pressed
// works out from the open popup whether there is money to collect.
Value business_dude_confirmation_dismiss_frame() {
  const Value button = struct_create(
      {{"name", "Dismiss Button"},
       {"priority", 1},
       {"size", array_of({0.5, 100})},
       {"padding", array_of({20, 10})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"cooldown", 0.4},
                                 {"action", function_value(&nice_pressed)}})},
       {"renderers",
        array_of({button_background_renderer(),
                  text_renderer(Value(loctext("button_nice")), FONT_HEADER_BASE_SCALE * 0.7, wine(),
                                array_of({1, 1}))})}});
  return button_row("Business Dude Dismiss Button", wine(), button);
}

void business_dude_spawn_profit() {
  // Without an investment there is nothing to return, so the call ends before any sound or popup.
  if (!returning_business_can_spawn()) return;
  const double bonus = business_get_financial_calculator_bonus();
  sonavel_play(sound_fallback("sfx_ui_business_dude_return", "sfx_ui_merchant_show"));
  // Stays undefined when the relic adds nothing, and the panel's last cell is then undefined in
  // place of a calculator row.
  Value calculator;
  if (bonus != 0) {
    calculator = struct_create(
        {{"name", "Financial Calculator Payout"},
         {"size", array_of({1, -1})},
         {"padding", 20},
         {"cells_gap", 20},
         {"cells_alignment", array_of({1, 1})},
         {"renderers", array_of({background_renderer(wine())})},
         {"cells",
          array_of(
              {struct_create({{"size", array_of({-1, -1})},
                              {"renderers", text_renderer(Value("+" + cash_to_text(bonus)),
                                                          FONT_HEADER_BASE_SCALE * 1.5, kGold,
                                                          array_of({2, 1}))}}),
               struct_create(
                   {{"size", array_of({-1, 130})},
                    {"renderers", struct_create({{"sprite", relic_get_icon(kCalculator)}})}})})}});
  }
  // The main sum leaves the relic's share out, because the calculator row shows it separately.
  // With 102 invested at 1.5 and 0.5 more from the relic, the popup reads 153 and +51, which
  // together are the 204 that collect_payout adds to CASH.
  const Value panel = struct_create(
      {{"size", array_of({0, -1})},
       {"padding", 20},
       {"cells_gap", 20},
       {"cells_alignment", array_of({1, 1})},
       {"cells_type", "column"},
       {"renderers", array_of({background_renderer(deep_red())})},
       {"cells",
        array_of({header_with_filigree_backing(Value(loctext("business_dude_your_cut")), 1, kGold,
                                               kGold, wine(), deep_red(), 0.8),
                  business_dude_money_frame(business_get_return(false), 290), calculator})}});
  tl_attach("ranch_main_area",
            standing_popup("business_dude_profit_ui", 300, 0.9,
                           array_of({header_cell("business_dude_investment_paid_off"), panel,
                                     business_dude_confirmation_dismiss_frame()})));
}

// Every size in the tooltip is multiplied by the scale, with undefined meaning 1. The result is
// undefined when nothing is invested, so a caller has to be ready for no frame at all.
Value business_dude_summary_tooltip_frame(const Value& scale) {
  const double s = scale.is_undefined() ? 1 : real(scale);
  if (!(BUSINESS_DUDE_INVESTMENT > Value(0))) return undefined;
  const Value bonus = business_get_financial_calculator_bonus();
  // The first pair repeats the values of crimson(), as business_dude_money_frame does too, so a
  // change of that colour has to be made in all three places.
  const double body = dark() ? 2565927 : 2624925, shade = deep_red();
  const double text_scale = real(FONT_HEADER_BASE_SCALE) * 0.7 * s;
  const auto cell = [](const Value& size, const Value& renderer) {
    return struct_create({{"size", size}, {"renderers", renderer}});
  };
  // Rounded so that a fractional scale still gives whole paddings: at 0.75 they are 15 and 8, the
  // second from 7.5, if halves go up to the even number.
  const Value row_padding = array_of({engine::round(20 * s), engine::round(10 * s)});
  const Value investment = struct_create(
      {{"name", "Investment Info"},
       {"size", array_of({0, -1})},
       {"padding", row_padding},
       {"renderers", array_of({background_renderer(shade, undefined, undefined, false)})},
       {"cells",
        array_of(
            {cell(array_of({0, -1}), text_renderer(Value(loctext("business_dude_investment_stat")),
                                                   text_scale, kGold, array_of({0, 1}))),
             cell(array_of({0, -1}), text_renderer(Value(cash_to_text(BUSINESS_DUDE_INVESTMENT)),
                                                   text_scale, kCream, array_of({2, 1})))})}});
  const Value label =
      cell(array_of({-1, -1}),
           text_renderer(Value(loctext("business_dude_return_stat")),
                         real(FONT_HEADER_BASE_SCALE) * 0.65 * s, kGold, array_of({0, 1})));
  // Caps the label at 0.5 in width and leaves its height without a limit, so a long translation
  // cannot push the sums out of the row.
  label.set("size_max", array_of({0.5, infinity}));
  // One flag governs both the bonus text and the relic's icon, so they appear or vanish together
  // and the icon is never shown beside a missing sum.
  const bool none = bonus == Value(0);
  // As in the return popup, the base return and the relic's share are two separate sums. Both are
  // worked out when the tooltip is built, so it follows the current roster and can differ from one
  // opening to the next.
  const Value payoff = struct_create(
      {{"name", "Payoff Info"},
       {"size", array_of({0, -1})},
       {"padding", array_of({engine::round(20 * s), engine::round(10 * s)})},
       {"cells_gap", 10 * s},
       {"renderers", array_of({background_renderer(shade, undefined, undefined, false)})},
       {"cells",
        array_of(
            {label,
             cell(array_of({0, -1}), text_renderer(Value(cash_to_text(business_get_return(false))),
                                                   text_scale, kCream, array_of({2, 1}))),
             none ? Value()
                  : cell(array_of({-1, -1}), text_renderer(Value("+" + cash_to_text(bonus)),
                                                           text_scale, kGold, array_of({2, 1}))),
             none ? Value()
                  : cell(array_of({-1, 75 * s}),
                         struct_create({{"sprite", relic_get_icon(kCalculator)}}))})}});
  return struct_create(
      {{"size", array_of({1, -1})},
       {"padding", engine::round(20 * s)},
       {"cells_type", "column"},
       {"cells_gap", engine::round(10 * s)},
       {"cells_alignment", array_of({1, 1})},
       {"renderers", array_of({background_renderer(body, shade, undefined, false)})},
       {"cells", array_of({header_with_filigree_backing(Value(loctext("business_dude_invested")), 1,
                                                        kGold, kCream, shade, body, 0.85),
                           investment, payoff})}});
}

}  // namespace skirmada

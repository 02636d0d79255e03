#include "src/ranch/ranch_hud.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/assets/sprites.h"
#include "src/battle/matchup.h"
#include "src/graphics/resolution.h"
#include "src/items/relics.h"
#include "src/ranch/fight_button_usable.h"
#include "src/ranch/ranch_sidebar_sizes.h"
#include "src/run/item_acquisition_order.h"
#include "src/screens/background_renderer.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/zuvov/battle_roster.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 2203876, kCream = 13887992;

bool dark() { return static_cast<bool>(DARK_UI_MODE); }

Value label(const Value& text, double scale, const Value& color) {
  return struct_create({{"font", FONT_HEADER},
                        {"text", text},
                        {"scale", FONT_HEADER_BASE_SCALE * scale},
                        {"color", color},
                        {"alignment", array_of({1, 1})}});
}

Value matchup_card(const Value& matchup, int64_t index) {
  const Value fight = struct_create(
      {{"id", "matchup_fight_button_" + std::to_string(index)},
       {"size", array_of({1, 110})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"matchup", matchup}})},
                                 {"usable", function_value([](const Value&, Args) -> Value {
                                    return fight_button_usable(false);
                                  })},
                                 {"fail_action", function_value([](const Value&, Args) -> Value {
                                    fight_button_usable(true);
                                    return Value();
                                  })},
                                 {"action", function_value([](const Value& self, Args) -> Value {
                                    matchup_begin(self["variables"]["matchup"]);
                                    return Value();
                                  })}})},
       {"renderers",
        array_of({button_background_renderer(),
                  label(Value(loctext("ranch_button_fight")), 0.8, dark() ? 1513239 : 458873)})}});
  const Value payout = struct_create(
      {{"size", array_of({1, -1})},
       {"renderers", label(Value("$" + engine::string(matchup["payout"])), 0.7, kGold)}});
  return struct_create(
      {{"size", array_of({500, -1})},
       {"padding", 20},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"renderers", array_of({background_renderer(dark() ? 4276545 : 2883781, dark() ? 263172 : 74,
                                                   undefined, false)})},
       {"cells", array_of({payout, fight})}});
}

}  // namespace

Value matchups_frame() {
  const Value cards = array_create(0);
  int64_t i = 0;
  for (const Value& m : array_items(MATCHUPS)) array_push(cards, matchup_card(m, i++));
  return struct_create({{"id", "matchup_selection_frame"},
                        {"size", array_of({-1, -1})},
                        {"cells_gap", 40},
                        {"cells", cards}});
}

Value matchups_frame_right_padding() {
  const double columns =
      std::floor(array_length(ITEM_ACQUISITION_ORDER) / real(GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN));
  const double width = real(GAMEPLAY_SIDEBAR_ICON_SIZE) * columns +
                       real(GAMEPLAY_SIDEBAR_GAP) * std::max(0.0, columns - 1);
  return struct_create({{"size", array_of({width, 5})}});
}

Value button_knockout_report() {
  if (!(NUM_UNCONSCIOUS_ZUVOV > Value(0))) return undefined;
  return struct_create({{"id", "button_knockout_report"},
                        {"size", array_of({400, 70})},
                        {"format", struct_create({{"type", "button"},
                                                  {"sound", "sfx_ui_click"},
                                                  {"action", function_value([](const Value&, Args) {
                                                     knockout_report_spawn();
                                                     return Value();
                                                   })}})},
                        {"renderers", array_of({button_background_renderer(),
                                                label(Value(loctext("ranch_button_revive_report")),
                                                      0.6, dark() ? 1513239 : 458873)})}});
}

void knockout_report_spawn() {
  if (tl_exists("knockout_report")) return;
  tl_parse(struct_create(
      {{"id", "knockout_report"},
       {"size", array_of({1200, -1})},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"padding", 40},
       {"renderers",
        array_of({background_renderer(dark() ? 4276545 : 2883781, kGold, undefined, false)})},
       {"cells",
        array_of({struct_create(
            {{"size", array_of({1, -1})},
             {"renderers", label(Value(engine::string(NUM_UNCONSCIOUS_ZUVOV)), 1, kCream)}})})}}));
}

void init_ranch_hud_loctext() {
  skd_loctext_setup("ranch_button_fight", "FIGHT!", "The button of a matchup that starts it.");
  skd_loctext_setup("ranch_button_revive_report", "Revive Report",
                    "The button that opens the list of unconscious dudes.");
}

}  // namespace skirmada

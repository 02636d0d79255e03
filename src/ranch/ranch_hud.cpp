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
#include "src/zuvov/dude_type_queries.h"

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

}  // namespace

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
  init_matchup_frame_loctext();
  skd_loctext_setup("ranch_button_revive_report", "Revive Report",
                    "The button that opens the list of unconscious dudes.");
}

}  // namespace skirmada

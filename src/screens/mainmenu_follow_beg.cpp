/*
 * Decides whether the invitation is due and, if so, builds its panel as a struct for the caller to
 * show. Both buttons end in answered(), which stores the answer that makes later calls return
 * undefined. The builder and answered() must spell the id "follow_beg" alike, or the panel would
 * stay on screen after a click.
 */
#include "src/screens/mainmenu_follow_beg.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/run/global_save.h"
#include "src/screens/mainmenu.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_text_buttons.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

// Either answer: remembered and saved at once, then the panel goes.
void answered() {
  // Set before the save, so that the written progress already holds the answer; in the other order
  // the panel could return after a restart.
  FOLLOW_BEG_DISMISSED = true;
  save_global_progress();
  tl_destroy("follow_beg");
}

Value dismiss(const Value&, Args) {
  answered();
  return Value();
}

Value follow(const Value&, Args) {
  // The outcome of opening the page is not looked at: the answer counts as given either way.
  steam_layer_activate_overlay_browser(engine::string(FOLLOW_BEG_STORE_PAGE));
  answered();
  return Value();
}

}  // namespace

Value mainmenu_follow_beg() {
  if (!on_steam()) return undefined;
  if (static_cast<bool>(FOLLOW_BEG_DISMISSED)) return undefined;
  // Strictly less: with the limit at 60, nothing is offered at 59 minutes and the panel is at
  // exactly 60.
  if (MINUTES_PLAYED < FOLLOW_BEG_PLAYTIME_MINUTES) return undefined;
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  // Colours are packed with red in the lowest byte: 74 is 0x4A, that is #4A0000.
  const Value fill = dark ? 4276545 : 2883781;
  const Value border = dark ? 263172 : 74;
  const Value filigree = dark ? 2565927 : 2624925;
  const Value text_box = struct_create(
      {{"size", array_of({1, -1})},
       {"padding", array_of({30, 20})},
       {"renderers", array_of({background_renderer(border),
                               struct_create({{"text", loctext("mainmenu_follow_beg")},
                                              {"font", FONT_HEADER},
                                              {"scale", TOOLTIP_TEXT_SCALE * ZOOMED_TOOLTIP_SCALE},
                                              {"multi_line", true},
                                              {"alignment", array_of({1, 1})},
                                              {"color", 13887992}})})}});
  const Value buttons = filigree_button_container(
      filigree, 1,
      array_of({button_with_text(loctext("button_nah"), function_value(&dismiss)),
                button_with_text(loctext("mainmenu_button_follow"), function_value(&follow))}));
  return struct_create({{"id", "follow_beg"},
                        {"size", array_of({1000 + 100 * real(LARGE_UI_MODE), -1})},
                        {"padding", 30},
                        {"cells_type", "column"},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells_gap", 20},
                        {"renderers", array_of({background_renderer(fill, border)})},
                        {"cells", array_of({text_box, buttons})}});
}

}  // namespace skirmada

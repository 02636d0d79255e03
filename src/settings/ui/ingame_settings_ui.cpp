/*
 * Builds the audio popup and the icon button that opens it, both as struct definitions for the UI
 * layer. A click on the button runs its action, which spawns the popup; the popup puts a header
 * over a body whose cells are the setting rows, and its on_destroy writes the settings. Background
 * colours come from small helpers that read DARK_UI_MODE while a definition is being built, so an
 * open popup or an attached button keeps the colours it was built with.
 */
#include "src/settings/ui/ingame_settings_ui.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/settings/settings_file.h"
#include "src/settings/ui/setting_changer.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 0x21A0E4;
constexpr double kCream = 0xD3E9F8;

bool dark() { return static_cast<bool>(DARK_UI_MODE); }
double panel_color() { return dark() ? 0x414141 : 0x2C00C5; }
double body_color() { return dark() ? 0x171717 : 0x070079; }
double button_fill_color() { return dark() ? 0x272727 : 0x280D9D; }

}  // namespace

void ingame_settings_ui_spawn() {
  const Value header = header_with_filigree_backing(
      function_value([](const Value&, Args) { return loctext("cat_audio"); }), 1, kGold, kCream,
      body_color(), panel_color(), 1.2);
  // The body takes this array while it is still empty and the rows are pushed into it afterwards,
  // so the popup depends on both places sharing one array. A copy taken by the body would leave
  // the popup without rows.
  const Value rows = array_create(0);
  const Value body = struct_create({{"padding", 30},
                                    {"size", array_of({1, -1})},
                                    {"cells_type", "column"},
                                    {"cells_gap", 10},
                                    {"renderers", array_of({background_renderer(body_color())})},
                                    {"cells", rows}});
  const Value root = struct_create({{"id", "audio_settings_ui"},
                                    {"size", array_of({2200, -1})},
                                    {"padding", 60},
                                    {"cells_type", "column"},
                                    {"cells_gap", 30},
                                    {"cells_alignment", array_of({1, 1})},
                                    {"renderers", array_of({background_renderer(panel_color())})},
                                    {"on_destroy", function_value([](const Value&, Args) {
                                       // Saving is tied to the popup's destruction, so it does not
                                       // matter which control or path closes it, and no row has to
                                       // trigger the write itself.
                                       save_settings();
                                       return Value();
                                     })},
                                    {"cells", array_of({header, body})}});
  for (const char* id : {"st_mastervolume", "m", "s", "combat_sound"}) {
    array_push(rows, skd_settings_changer(id));
  }
  popup_tooltip_spawn(root);
}

Value button_ingame_audio_settings() {
  const Value icon = struct_create({{"sprite", asset_get_index("sp_ui_audio_settings")},
                                    {"color", function_value([](const Value&, Args a) -> Value {
                                       // Without a frame argument, or with one that is no struct,
                                       // the icon counts as not hovered and stays gold.
                                       const bool hover = !a.empty() && a[0].is_struct_value() &&
                                                          static_cast<bool>(a[0]["hover"]);
                                       return hover ? kCream : kGold;
                                     })}});
  return struct_create(
      {{"size", 120},
       {"padding", 0.1},
       {"origin", array_of({1, 0})},
       {"anchor", array_of({1, 0})},
       {"renderers", array_of({background_renderer(button_fill_color(), kGold), icon})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"action", function_value([](const Value&, Args) {
                                    ingame_settings_ui_spawn();
                                    return Value();
                                  })}})}});
}

}  // namespace skirmada

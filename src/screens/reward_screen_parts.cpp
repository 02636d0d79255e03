/*
 * Builds structs that describe frame parts and hands them to the calling screen; nothing is stored
 * here between calls. The interface mode and the animation setting are read while a struct is
 * built, so a later change of either reaches the next struct, not one already made.
 */
#include "src/screens/reward_screen_parts.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/graphics/resolution.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

Value reward_screen_popin_animator() {
  return struct_create({{"type", "ease_out_elastic"},
                        {"fields", "scale"},
                        {"start_value", 0.65},
                        {"end_value", 1},
                        {"seconds", 0.6},
                        {"play_immediately", POPUP_ANIMATIONS_ENABLED}});
}

Value reward_screen_button(const Value& name, const Value& size, const Value& label,
                           const Value& action) {
  // Colours keep red in the low byte: 0x070079 is RGB (121, 0, 7).
  return struct_create(
      {{"name", name},
       {"priority", 1},
       {"size", size},
       {"padding", array_of({20, 10})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"cooldown", 0.5},
                                 {"action", action}})},
       {"renderers",
        array_of({button_background_renderer(),
                  struct_create({{"font", FONT_HEADER},
                                 {"text", label},
                                 {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                 {"color", static_cast<bool>(DARK_UI_MODE) ? 0x171717 : 0x070079},
                                 {"alignment", array_of({1, 1})}})})}});
}

Value reward_screen_recentre_callback() {
  return struct_create({{"event", "resolution_change"},
                        {"persistent", true},
                        {"callback", function_value([](const Value& self, Args) {
                           // The frame's id and the centre are both read when the event arrives,
                           // so the callback fits whatever frame holds it. The centre globals have
                           // to carry the new resolution before the event goes out, or the frame
                           // moves to the old centre.
                           tl_set_position(self["id"], GUI_XCENTER, GUI_YCENTER);
                           return Value();
                         })}});
}

}  // namespace skirmada

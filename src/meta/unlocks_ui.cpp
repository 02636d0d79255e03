#include "src/meta/unlocks_ui.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/screens/background_renderer.h"
#include "src/screens/tooltips.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

void unlocks_ui_spawn(const Value& state_arg, const Value& tier_arg) {
  const Value state = state_arg.is_undefined() ? Value("discovered") : state_arg;
  const Value tier = tier_arg.is_undefined() ? Value(1) : tier_arg;
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const std::string title = "Unlocks: " + engine::string(state) + ", tier " + engine::string(tier);
  popup_tooltip_spawn(
      struct_create(
          {{"id", "unlocks_ui"},
           {"size", array_of({-1, -1})},
           {"padding", 40},
           {"properties", struct_create({{"state", state}, {"tier", tier}})},
           {"renderers",
            array_of({background_renderer(dark ? 2565927 : 2624925, 2203876, undefined, false)})},
           {"cells", array_of({struct_create(
                         {{"size", array_of({-1, -1})},
                          {"renderers", array_of({struct_create({{"text", title},
                                                                 {"font", FONT_HEADER},
                                                                 {"scale", FONT_HEADER_BASE_SCALE},
                                                                 {"color", 13887992}})})}})})}}),
      undefined, undefined);
}

void unlock_popup_spawn(const Value& item) {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const auto line = [](const std::string& text, double scale) {
    return struct_create({{"size", array_of({-1, -1})},
                          {"renderers", array_of({struct_create({{"text", text},
                                                                 {"font", FONT_HEADER},
                                                                 {"scale", scale},
                                                                 {"alignment", array_of({1, 1})},
                                                                 {"color", 13887992}})})}});
  };
  const std::string reward = engine::string(item["type"]) + ": " + engine::string(item["value"]);
  popup_tooltip_spawn(
      struct_create({{"name", "Unlock Popup"},
                     {"size", array_of({-1, -1})},
                     {"padding", 40},
                     {"cells_type", "column"},
                     {"cells_gap", 20},
                     {"properties", struct_create({{"item", item}})},
                     {"renderers", array_of({background_renderer(dark ? 2565927 : 2624925, 2203876,
                                                                 undefined, false)})},
                     {"cells", array_of({line("Reward Unlocked!", real(FONT_HEADER_BASE_SCALE)),
                                         line(reward, real(FONT_HEADER_BASE_SCALE) * 0.7)})}}),
      undefined, undefined);
}

}  // namespace skirmada

#include "src/run/tier_selection.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/run/ensemble_mode.h"
#include "src/run/game_modes.h"
#include "src/run/new_run_prompt.h"
#include "src/run/tiers.h"
#include "src/screens/background_renderer.h"
#include "src/screens/tooltips.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

bool tier_selection_modal_can_spawn() { return false; }

void tier_selection_modal_spawn(const Value& game_mode) {
  const Value cells = array_create(0);
  const int64_t tiers = TIER_INFO.is_array() ? static_cast<int64_t>(array_length(TIER_INFO)) : 0;
  for (int64_t tier = 1; tier < tiers; ++tier) {
    const Value action = function_value([game_mode, tier](const Value&, Args) {
      if (game_mode == Value("custom")) {
        ensemble_mode_spawn_selector(static_cast<double>(tier));
      } else {
        new_run_prompt(game_mode, static_cast<double>(tier));
      }
      return Value();
    });
    array_push(
        cells,
        struct_create(
            {{"size", 200},
             {"format",
              struct_create({{"type", "button"}, {"sound", "sfx_ui_click"}, {"action", action}})},
             {"renderers", array_of({button_background_renderer(),
                                     struct_create({{"sprite", tier_get_icon(tier)}})})}}));
  }
  popup_tooltip_spawn(struct_create({{"size", array_of({-1, -1})},
                                     {"padding", 40},
                                     {"cells_gap", 20},
                                     {"renderers", array_of({background_renderer(0)})},
                                     {"cells", cells}}));
}

}  // namespace skirmada

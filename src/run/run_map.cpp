#include "src/run/run_map.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/run/acts.h"
#include "src/screens/background_renderer.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

Value run_map_frame() {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const double per_boss = real(ROUNDS_PER_BOSS);
  const double left = per_boss - std::fmod(real(WEEK) - 1, per_boss) - 1;
  const std::string text = act_get_name(get_act_number(WEEK)) + "  " +
                           std::to_string(static_cast<int>(left)) + " > BOSS";
  return struct_create(
      {{"id", "run_map_frame"},
       {"size", array_of({-1, 110})},
       {"padding", array_of({30, 0})},
       {"renderers", array_of({background_renderer(dark ? 4276545 : 2883781, dark ? 263172 : 74,
                                                   undefined, false),
                               struct_create({{"text", text},
                                              {"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                              {"color", 13887992}})})}});
}

}  // namespace skirmada

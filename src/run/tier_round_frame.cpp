#include "src/run/tier_round_frame.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/run/tiers.h"
#include "src/screens/background_renderer.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

Value tier_round_frame() {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  // Before the tiers are built (a battle set up on its own) the cell shows the round alone.
  const bool tiers = real(TIER) >= 0 && real(TIER) < array_length(TIER_INFO);
  const Value icon = tiers ? tier_get_icon(TIER) : Value(-1);
  return struct_create(
      {{"id", "tier_round_frame"},
       {"size", array_of({-1, 110})},
       {"padding", array_of({20, 0})},
       {"cells_gap", 10},
       {"renderers", array_of({background_renderer(dark ? 4276545 : 2883781, dark ? 263172 : 74,
                                                   undefined, false)})},
       {"cells",
        array_of({struct_create({{"size", 90}, {"renderers", struct_create({{"sprite", icon}})}}),
                  struct_create(
                      {{"size", array_of({-1, 1})},
                       {"renderers", struct_create({{"text", Value("#" + engine::string(WEEK))},
                                                    {"font", FONT_HEADER},
                                                    {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                                    {"color", 13887992}})}})})}});
}

}  // namespace skirmada

#include "src/run/run_map.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/ranch/topright_gameplay_frame.h"
#include "src/run/acts.h"
#include "src/screens/background_renderer.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

Value run_map_frame() {
  const double per_boss = real(ROUNDS_PER_BOSS);
  const double left = per_boss - std::fmod(real(WEEK) - 1, per_boss) - 1;
  const std::string text = act_get_name(get_act_number(WEEK)) + "  " +
                           std::to_string(static_cast<int>(left)) + " > BOSS";
  return topright_status_cell("run_map_frame", Value(text));
}

}  // namespace skirmada

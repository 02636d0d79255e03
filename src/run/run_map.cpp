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
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tags.h"

namespace skirmada {

using namespace engine;

Value run_map_frame() {
  const double per_boss = real(ROUNDS_PER_BOSS);
  const double left = per_boss - std::fmod(real(WEEK) - 1, per_boss) - 1;
  const std::string text = act_get_name(get_act_number(WEEK)) + "  " +
                           std::to_string(static_cast<int>(left)) + " > BOSS";
  return topright_status_cell("run_map_frame", Value(text));
}

void run_map_flash_frame(const Value& tag) {
  const Value ids = tl_tag_search(tag);
  for (const Value& id : array_items(ids)) {
    const Value frame = tl_get_frame(id);
    if (frame.is_undefined()) continue;
    const Value properties = frame["properties"];
    if (properties.is_struct_value()) struct_set(properties, "flash", 3);
    tl_play_animator(id, "pulse");
  }
}

}  // namespace skirmada

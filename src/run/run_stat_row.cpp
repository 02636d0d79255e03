#include "src/run/run_stat_row.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/run/run_stats.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

Value run_stat_row(const Value& stat_id, const Value& scale, const Value& depth) {
  const double s = real(scale);
  const Value text_scale = FONT_HEADER_BASE_SCALE * 0.5 * s;
  const auto text = [&](const Value& t, double x_align, double color) {
    return struct_create({{"size", array_of({0, -1})},
                          {"renderers", struct_create({{"text", t},
                                                       {"font", FONT_HEADER},
                                                       {"scale", text_scale},
                                                       {"color", color},
                                                       {"alignment", array_of({x_align, 1})}})}});
  };
  return struct_create(
      {{"name", "Run Stat Row"},
       {"size", array_of({1, -1})},
       {"padding", array_of({array_of({40 * s * real(depth), 0}), 0})},
       {"properties", struct_create({{"stat_id", stat_id}, {"depth", depth}})},
       {"cells",
        array_of({text(Value(run_stat_get_name(stat_id)), 0, 13887992),
                  text(Value("$" + engine::string(run_stat_get_value(stat_id))), 2, 2203876)})}});
}

}  // namespace skirmada

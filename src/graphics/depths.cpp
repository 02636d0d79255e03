#include "src/graphics/depths.h"

#include <utility>

#include "engine/core/ds.h"
#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

void init_depths() { DEPTHS = ds_map_create(); }

void init_skd_depths() {
  const std::pair<const char*, double> rows[] = {{"o_shadows", 100000},
                                                 {"o_ground_pop", 99997},
                                                 {"o_buff_effect", 99995},
                                                 {"o_gameplay", 99000}};
  for (const auto& [name, depth] : rows) {
    const Value obj = object_get_index(name);
    if (obj != Value(-1)) ds_map_set(DEPTHS, obj, depth);
  }
}

}  // namespace skirmada

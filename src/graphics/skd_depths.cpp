/*
 * Fills four rows of the depth table; a larger depth lies further back, so o_shadows at 100000
 * sits behind o_gameplay at 99000.
 */
#include "src/graphics/skd_depths.h"

#include "engine/core/ds.h"
#include "src/battle/o_gameplay.h"
#include "src/combat/o_buff_effect.h"
#include "src/graphics/depths.h"
#include "src/graphics/o_ground_pop.h"
#include "src/graphics/o_shadows.h"

namespace skirmada {

using namespace engine;

void init_skd_depths() {
  ds_map_set(DEPTHS, o_shadows_object(), 100000);
  ds_map_set(DEPTHS, o_ground_pop_object(), 99997);
  ds_map_set(DEPTHS, o_buff_effect_object(), 99995);
  ds_map_set(DEPTHS, o_gameplay_object(), 99000);
}

}  // namespace skirmada

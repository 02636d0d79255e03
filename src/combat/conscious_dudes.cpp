#include "src/combat/conscious_dudes.h"

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/world/instance.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/core/lists/ds_list.h"
#include "src/zuvov/o_dude.h"

namespace skirmada {

using namespace engine;

Value get_random_conscious_dude_instance(const Value& all_dudes) {
  const bool all = all_dudes.is_undefined() || static_cast<bool>(all_dudes);
  const Value list = ds_list_create();
  with<o_combatant>(all ? o_all_zuvov_object() : o_roster_dude_object(), [&](o_combatant& d) {
    // Above 0 as the game compares hit points: a hair above it is down, as its alive flag says.
    if (real_gt(d.record_hp(), 0)) ds_list_add(list, d.id.value());
  });
  const Value picked = ds_list_get_random(list);
  ds_list_destroy(list);
  return picked.is_undefined() ? Value(-4) : picked;
}

}  // namespace skirmada

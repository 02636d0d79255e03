#include "src/screens/combatant_inspector.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/gameplay_globals.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

void dude_inspector_despawn() {
  if (tl_exists("dude_inspector")) tl_destroy("dude_inspector");
}

void spawn_dude_inspector(const Value& dude_id) {
  tl_destroy("dude_inspector");
  const Value dude = dude_get(dude_id);
  if (dude.is_struct_value()) {
    if (!DUDE_INSPECTOR_PREVIOUS.is_struct_value()) DUDE_INSPECTOR_PREVIOUS = struct_create();
    struct_set(DUDE_INSPECTOR_PREVIOUS, string(dude["type"]), dude_id);
  }
  tl_parse(struct_create({{"id", "dude_inspector"},
                          {"size", array_of({800, 600})},
                          {"properties", struct_create({{"dude_id", dude_id}})}}));
}

}  // namespace skirmada

#include "src/zuvov/dude_body.h"

#include <string>

#include "src/combat/o_combatant.h"
#include "src/graphics/layer_sprites.h"

namespace skirmada {

using namespace engine;

void dude_body_spawn(o_combatant& f) {
  const std::string key = engine::string(f.combatant_id);
  if (struct_exists(UNCONSCIOUS_DUDE_SPRITES, key)) return;
  const double element = layersprite_add(f.sprite, 1, f.xdraw, f.ydraw, -f.y, f.yscale_draw,
                                         f.xscale_draw / f.yscale_draw);
  struct_set(UNCONSCIOUS_DUDE_SPRITES, key, element);
}

void dude_body_despawn(const Value& combatant_id) {
  const std::string key = engine::string(combatant_id);
  for (const Value& table : {UNCONSCIOUS_DUDE_SPRITES, UNCONSCIOUS_DUDE_SHADOWS}) {
    const Value element = struct_get(table, key);
    if (element.is_undefined()) continue;
    layersprite_delete(element.number());
    struct_remove(table, key);
  }
}

}  // namespace skirmada

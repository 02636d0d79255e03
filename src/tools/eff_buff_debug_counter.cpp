/*
 * Draws a buff's live stack count at the effect's position: on_draw takes the number from text()
 * at each draw, and both do nothing useful until effect_target_exists accepts instance_target.
 */
#include "src/tools/eff_buff_debug_counter.h"

#include "engine/world/object.h"
#include "src/combat/buffs.h"
#include "src/combat/effects/effect_target.h"
#include "src/graphics/draw_text_functions.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

Value eff_buff_debug_counter_register() {
  return object_register<eff_buff_debug_counter, o_buff_effect>(
      "eff_buff_debug_counter", {.vars = {ENGINE_VAR(eff_buff_debug_counter, z)}});
}

Value eff_buff_debug_counter_object() { return object_of<eff_buff_debug_counter>(); }

void eff_buff_debug_counter::on_create() {
  o_buff_effect::on_create();
  // Assigned after the base's on_create, so these starting values win over any it set.
  instance_target = noone;
  z = 0;
}

std::string eff_buff_debug_counter::text() const {
  if (!effect_target_exists(instance_target)) return "";
  // Fetched by name from the instance, hence the existence check first.
  const Value combatant_id = variable_instance_get(instance_target, "combatant_id");
  return engine::string(entity_get_buff_stacks(combatant_id, buff_id));
}

void eff_buff_debug_counter::on_draw() {
  if (!effect_target_exists(instance_target)) return;
  font_set(FONT_OUTLINE, 1, 1);
  drawtext(x, y, text(), 1, 0, 16777215, 1);
}

}  // namespace skirmada

#include "src/combat/buffs.h"

#include "src/combat/combatant_lookup.h"
#include "src/combat/o_combatant.h"

namespace skirmada {

using namespace engine;

void entity_refresh_buff_values(const Value& combatant_id) {
  o_combatant* f = combatant_instance(combatant_get_instance(combatant_id));
  if (!f || f->knocked_out) return;
  f->invisible = false;
  f->invulnerable = false;
  f->incapacitated = false;
  f->underfoot = false;
  f->buff_color = Value();
  f->buff_alpha = 1;
  f->sprite = f->sprite_base;
  f->visual_scale_modifier = f->stats["visual_scale_modifier"].number();
  f->stat_modifiers = struct_create();
  const Value m = struct_get(f->stat_modifiers, "visual_scale_modifier");
  f->visual_scale_modifier *= m.is_undefined() ? 1 : m.number();
  f->realtime_stats_refresh();
}

Value entity_get_buff_stacks(const Value& /*combatant_id*/, const Value& /*buff_id*/) { return 0; }

void buffs_despawn_effect_objects(const Value& /*combatant_id*/) {}

}  // namespace skirmada

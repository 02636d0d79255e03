/*
 * Moves a hit from the fighter being struck to one of its healthiest allies. After the roll,
 * candidates are gathered in the shared list DEFLECTION_TARGETS, one is drawn, and a pooled
 * DeflectionInfo carries the details through the events and the hook. The order matters: the
 * pre-deflect event runs before the damage is worked out, and the hook and the later events run
 * after it has been dealt.
 */
#include "src/combat/deflection.h"

#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/scoreboard.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/struct_pool.h"
#include "src/core/random/chance.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/achievements.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

bool check_deflection(o_combatant& d, const Value& source, const Value& base_damage) {
  // 1-2
  if (!random_roll(d.deflection_realtime)) return false;
  // The highest hit points seen so far. The list holds just the allies that tie at this value, so
  // a higher one empties it first: 30, 50, 50 leaves the two with 50.
  double best = 0;
  ds_list_clear(DEFLECTION_TARGETS);
  const Value self = d.id.value();
  // 3: a dude passes the hit to the dudes of the type that wears the Face Tattoo first.
  bool tattoo_found = false;
  if (real_eq(d.team, 0) && !FACE_TATTOO_TARGET.is_undefined()) {
    const Value ids = dude_type_get_dude_ids(FACE_TATTOO_TARGET);
    // The loop walks a copy of the ids, so a change to the source array during the loop cannot
    // disturb it.
    for (const Value& combatant_id : std::vector<Value>(array_items(ids))) {
      o_combatant* ally = combatant_instance(combatant_get_instance(combatant_id));
      if (ally == nullptr) continue;
      const double hp = ally->record_hp();
      if (ally->id.value() == self || real_lt(hp, best) || real_le(hp, 0)) continue;
      if (real_gt(hp, best)) {
        best = hp;
        ds_list_clear(DEFLECTION_TARGETS);
      }
      ds_list_add(DEFLECTION_TARGETS, ally->id.value());
      // Set together with the first ally accepted. While it is false, the list is still empty and
      // best still 0, which is the state the general rule starts from.
      tattoo_found = true;
    }
  }
  // 4: the general rule.
  if (!tattoo_found)
    with<o_combatant>(d.friendly_object, [&](o_combatant& ally) {
      const double hp = ally.record_hp();
      if (!real_gt(hp, 0) || ally.id.value() == self || !real_ge(hp, best)) return;
      if (real_gt(hp, best)) ds_list_clear(DEFLECTION_TARGETS);
      ds_list_add(DEFLECTION_TARGETS, ally.id.value());
      best = hp;
    });
  // 5-8
  if (ds_list_empty(DEFLECTION_TARGETS)) return false;
  const Value record =
      constructor_get_pooled<DeflectionInfo>(DEFLECTION_INFO_POOL, DEFLECTION_INFO_TO_POOL);
  DeflectionInfo& info = *struct_cast<DeflectionInfo>(record);
  const Value to = ds_list_get_random(DEFLECTION_TARGETS);
  info.source = source;
  info.target = self;
  info.base_damage = base_damage;
  info.damage_reduction = DEFLECTION_DAMAGE_DELETION;
  info.deflected_to_instance = to;
  // 9
  double dir = 0;
  // The angle from the deflector to the chosen ally; it stays 0 when that ally's instance cannot
  // be found.
  if (const Instance* a = instance_get(to)) dir = point_direction(d.x, d.y, a->x, a->y);
  eff_spawn_body_sprite(self, assets_sprite_find("sp_stat_deflection"), 16777215, 0.4, 0.85, dir);
  // 10-11
  const bool dude = real_eq(d.team, 0);
  if (dude) {
    ATTACKS_DEFLECTED += 1;
    // Handlers get the record itself before the damage is computed, so they can still change the
    // reduction or the ally that takes the hit.
    gameplay_callback_emit("pre_deflect_" + engine::string(d.type), record);
  }
  with(self, [] {
    combatant_sound_play(sound_fallback("sfx_combat_deflect", "sfx_combat_spartan_block"));
  });
  // 12-14
  const Value reduction = info.damage_reduction;
  take_damage(info.deflected_to_instance, source, (Value(1) - reduction) * base_damage, false,
              Value(), false, DEFLECTION_SCOREBOARD_SOURCE);
  scoreboard_stat_increment_custom(d.type, "damage_prevented", base_damage * reduction,
                                   DEFLECTION_SCOREBOARD_SOURCE);
  // 15
  if (dude) {
    // The record must stay filled until here, since the hook and both events below receive it.
    d.on_deflect(record);
    gameplay_callback_emit("on_deflect_dude", record);
    gameplay_callback_emit("on_deflect_" + engine::string(d.type), record);
  }
  return true;
}

}  // namespace skirmada

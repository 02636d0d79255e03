/*
 * Turns a grant of temporary health into either a larger existing buff or a newly applied one. The
 * percent form works out an amount and hands it to the flat form, where both routes end by
 * flagging the fighter's hit points as changed. A top-up edits the buff and the record's total
 * directly, while a new buff goes through the shared definition and buff_apply.
 */
#include "src/combat/buffs_temp_health.h"

#include "engine/core/array.h"
#include "engine/world/instance.h"
#include "src/combat/applied_buff.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/meta/collectibles.h"

namespace skirmada {

using namespace engine;

void buff_apply_temp_health(const Value& combatant_id, const Value& buff_id, const Value& amount,
                            const Value& duration, const Value& source_dude_type,
                            const Value& relic, const Value& trinket_id, const Value& dude_synergy,
                            const Value& scoreboard_source) {
  EntityBuffs* record = entity_buffs_of(entity_get_buffs(combatant_id));
  Value def = TEMP_HEALTH_REUSABLE_STRUCT;
  struct_set(def, "scoreboard_source", scoreboard_source);
  struct_set(def, "dude_synergy", dude_synergy);
  // Counted before the routes split, so a top-up and a new buff each add the amount once.
  if (!source_dude_type.is_undefined()) TEMP_HEALTH_GENERATED += amount;

  // A top-up of the newest buff of the id: it keeps its timer, duration and labels.
  if (record && record->buffs_lookup.is_struct_value()) {
    const Value same = struct_get(record->buffs_lookup, engine::string(buff_id));
    const double n = same.is_array() ? array_length(same) : 0;
    if (n > 0) {
      // With a duration of 5, a timer of 0.4 still takes the top-up, while 0.6 leads to a separate
      // buff.
      if (AppliedBuff* newest = struct_cast<AppliedBuff>(same.at(static_cast<int64_t>(n - 1)));
          newest && newest->hp_temporary > Value(0) &&
          (newest->duration == Value(0) || newest->timer <= Value(0.5))) {
        // Buff and record must grow by the same amount, because buff_expire subtracts the buff's
        // share from the record's total: a grant of 5 turns 10 of 30 into 15 of 35, and expiry
        // leaves 20.
        newest->hp_temporary += amount;
        record->hp_temporary += amount;
        // Keeps the highest total seen on one fighter, not a sum over fighters.
        if (record->hp_temporary > TEMP_HEALTH_PER_BATTLE) {
          TEMP_HEALTH_PER_BATTLE = record->hp_temporary;
        }
        combatant_set_hp_changed(combatant_id);
        return;
      }
    }
  }

  // The struct still holds the previous grant's values, so labels are written even when undefined;
  // a skipped one would carry over into this buff.
  struct_set(def, "id", buff_id);
  struct_set(def, "duration", duration);
  struct_set(def, "hp_temporary", amount);
  struct_set(def, "source_dude_type", source_dude_type);
  struct_set(def, "relic", relic);
  struct_set(def, "trinket_id", trinket_id);
  buff_apply(combatant_id, def);
  combatant_set_hp_changed(combatant_id);
}

void buff_apply_temp_health_percent(const Value& combatant_id, const Value& buff_id,
                                    const Value& fraction, const Value& duration,
                                    const Value& source_dude_type, const Value& relic,
                                    const Value& trinket_id, const Value& dude_synergy,
                                    const Value& scoreboard_source) {
  const Value instance = combatant_get_instance(combatant_id);
  if (!instance_exists(instance)) return;
  const o_combatant* f = instance_get<o_combatant>(instance);
  if (!f || !f->stats.is_struct_value()) return;
  // An hpmax of 200 and a fraction of 0.15 grant 30.
  const Value amount = struct_get(f->stats, "hpmax") * fraction;
  buff_apply_temp_health(combatant_id, buff_id, amount, duration, source_dude_type, relic,
                         trinket_id, dude_synergy, scoreboard_source);
}

}  // namespace skirmada

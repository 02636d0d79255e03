/*
 * Reads a fighter's shield and spends it on damage or plain removal. Both spending functions get
 * the buffs record from shield_of, walk its buff array from the end and pass each amount through
 * spend, which keeps the total in step with the buffs. Damage also applies the pierce and credits
 * the scoreboard. Either walk ends once the request or the total is used up.
 */
#include "src/combat/temporary_hp.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/struct.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/entity_buffs.h"

namespace skirmada {

using namespace engine;

namespace {

// A field that is missing or not a number counts as 0, so the callers can calculate with the
// result directly.
double number_of(const Value& record, const char* field) {
  const Value v = struct_get(record, field);
  return v.is_numeric() ? v.number() : 0;
}

// The buffs record with a positive total, or undefined. A fighter's record and its buffs record
// are read as members.
Value shield_of(const Value& record) {
  const Combatant* c = combatant_of(record);
  Value buffs = entity_get_buffs(c ? c->id : record["id"]);
  if (!buffs.is_struct_value()) return Value();
  // When the record is not an EntityBuffs, the total is read by field name instead, so plain
  // structs work too.
  const EntityBuffs* b = entity_buffs_of(buffs);
  const double total = b ? (b->hp_temporary.is_numeric() ? b->hp_temporary.number() : 0)
                         : number_of(buffs, "hp_temporary");
  // The tolerant comparison treats a tiny remainder left by repeated subtraction as no shield.
  if (!real_gt(total, 0)) return Value();
  return buffs;
}

// Takes `amount` from one buff and from the total.
void spend(const Value& buffs, const Value& buff, double amount) {
  struct_set(buff, "hp_temporary", number_of(buff, "hp_temporary") - amount);
  struct_set(buffs, "hp_temporary", number_of(buffs, "hp_temporary") - amount);
}

// One call at most is made for each amount: an explicit source goes before a relic, a relic before
// a trinket, and a buff with none of them credits the dude type alone. A buff without a dude type
// books nothing.
void book_prevented(const Value& buff, double absorbed) {
  const Value type = struct_get(buff, "source_dude_type");
  if (type.is_undefined()) return;
  const Value source = struct_get(buff, "scoreboard_source");
  const Value relic = struct_get(buff, "relic");
  const Value trinket = struct_get(buff, "trinket_id");
  if (!source.is_undefined()) {
    scoreboard_stat_increment_custom(type, "damage_prevented", absorbed, source);
  } else if (!relic.is_undefined()) {
    scoreboard_stat_increment_relic(type, "damage_prevented", absorbed, relic);
  } else if (!trinket.is_undefined()) {
    scoreboard_stat_increment_trinket(type, "damage_prevented", absorbed, trinket);
  } else {
    scoreboard_stat_increment(type, "damage_prevented", absorbed);
  }
}

}  // namespace

double combatant_get_temp_hp_value(const Value& combatant_id) {
  return buffs_temp_hp_value(entity_get_buffs(combatant_id));
}

double buffs_temp_hp_value(const Value& buffs) {
  if (const EntityBuffs* r = entity_buffs_of(buffs)) {
    return r->hp_temporary.is_numeric() ? r->hp_temporary.number() : 0;
  }
  return buffs.is_struct_value() ? number_of(buffs, "hp_temporary") : 0;
}

// For example, 100 damage with a pierce of 0.25 meets buffs holding 50 (older) and 40 (newer). The
// newer takes min(75, 40) = 40, leaving 60; the older takes min(45, 50) = 45, so 15 is returned
// and the older buff keeps 5.
double combatant_damage_temporary_hp(const Value& record, double damage, const Value& pierce) {
  const double p = pierce.is_undefined() ? 0 : pierce.number();
  if (real_ge(p, 1)) return damage;
  const Value buffs = shield_of(record);
  if (buffs.is_undefined()) return damage;
  const Value list = struct_get(buffs, "temp_hp_buffs_array");
  for (int64_t i = static_cast<int64_t>(array_length(list)) - 1; i >= 0; --i) {
    const Value buff = list.at(i);
    const double held = number_of(buff, "hp_temporary");
    // An emptied buff can still be in the array while it waits to expire, so it is passed over and
    // not queued again here.
    if (real_le(held, 0)) continue;
    const double absorbed = std::min(damage * (1 - p), held);
    spend(buffs, buff, absorbed);
    damage -= absorbed;
    book_prevented(buff, absorbed);
    combatant_set_hp_changed(record["id"]);
    // Tested after spend, on the amount the buff has left.
    if (real_le(number_of(buff, "hp_temporary"), 0)) buff_queue_for_expiration(buff);
    if (real_le(damage, 0) || real_le(number_of(buffs, "hp_temporary"), 0)) break;
  }
  return damage;
}

// With buffs of 50 (older) and 40 (newer), a request for 60 takes 40 and then 20 and returns 60; a
// request for 200 empties both and returns 90.
double combatant_remove_temporary_hp(const Value& record, double amount) {
  const Value buffs = shield_of(record);
  if (buffs.is_undefined()) return 0;
  double removed = 0;
  const Value list = struct_get(buffs, "temp_hp_buffs_array");
  for (int64_t i = static_cast<int64_t>(array_length(list)) - 1; i >= 0; --i) {
    const Value buff = list.at(i);
    const double held = number_of(buff, "hp_temporary");
    if (real_le(held, 0)) continue;
    const double taken = std::min(amount, held);
    spend(buffs, buff, taken);
    amount -= taken;
    removed += taken;
    combatant_set_hp_changed(record["id"]);
    if (real_le(number_of(buff, "hp_temporary"), 0)) buff_queue_for_expiration(buff);
    if (real_le(amount, 0) || real_le(number_of(buffs, "hp_temporary"), 0)) break;
  }
  return removed;
}

}  // namespace skirmada

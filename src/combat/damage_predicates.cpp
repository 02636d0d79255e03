/*
 * Answers yes-or-no questions about hit and heal records, mostly by comparing the source stored in
 * a record with one of the global sources. The source predicates go through from, which takes the
 * source out of the record and hands it to scoreboard_source_is; nothing here changes a record.
 */
#include "src/combat/damage_predicates.h"

#include "engine/core/struct.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/content_scoreboard_sources.h"
#include "src/combat/stats.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

namespace {

// A value that is no struct, such as undefined, counts as no match, so callers need no check of
// their own.
bool from(const Value& record, const Value& global_source) {
  if (!record.is_struct_value()) return false;
  return scoreboard_source_is(struct_get(record, "scoreboard_source_info"), global_source);
}

}  // namespace

bool scoreboard_source_is(const Value& source_info, const Value& global_source) {
  if (!source_info.is_struct_value() || !global_source.is_struct_value()) return false;
  // Two source records (every hit asks about several) compare their ids as members.
  const auto* a = struct_cast<ScoreboardSourceInfo>(source_info);
  // Unless both records cast to ScoreboardSourceInfo, the ids are read by name below, which also
  // serves sources held in other kinds of struct.
  const auto* b = a ? struct_cast<ScoreboardSourceInfo>(global_source) : nullptr;
  if (a && b) return a->id == b->id;
  return struct_get(source_info, "id") == struct_get(global_source, "id");
}

bool damage_succeeded(const Value& code) {
  return code.is_numeric() && (code == Value(0) || code == Value(1));
}

bool damage_info_passed_hp_threshold(const Value& damage_info, const Value& threshold) {
  // With a threshold of 0.5, a hit from 0.6 to 0.5 counts and the next one from 0.5 to 0.3 does
  // not: the start must lie strictly above.
  return struct_get(damage_info, "prior_hp_percent") > threshold &&
         struct_get(damage_info, "new_hp_percent") <= threshold;
}

bool damage_is_from_micromanage(const Value& d) { return from(d, MICROMANAGE_SCOREBOARD_SOURCE); }
bool damage_is_from_bless(const Value& d) { return from(d, BLESS_SCOREBOARD_SOURCE); }
bool heal_is_from_triage(const Value& h) { return from(h, MEDIC_HEAL_SCOREBOARD_SOURCE); }
bool damage_is_from_deflection(const Value& d) { return from(d, DEFLECTION_SCOREBOARD_SOURCE); }
bool damage_is_from_cleave(const Value& d) { return from(d, CLEAVE_DAMAGE_SCOREBOARD_SOURCE); }
bool damage_is_attack_damage(const Value& d) {
  return from(d, ATTACK_DAMAGE_SCOREBOARD_SOURCE) || from(d, CLEAVE_DAMAGE_SCOREBOARD_SOURCE);
}
bool damage_is_from_attack(const Value& d) { return from(d, ATTACK_DAMAGE_SCOREBOARD_SOURCE); }

}  // namespace skirmada

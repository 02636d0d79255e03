/*
 * Decides whether a requirements record is met by putting it through a chain of rules, where the
 * first failure returns false and an absent field skips its rule. The progress rules read the week
 * and best-run globals and can be switched off as a group, while the flyer and relic rules apply
 * regardless. Within one list a single match is enough, but the separate lists must all be
 * satisfied.
 */
#include "src/items/relics/requirements.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_sets.h"
#include "src/core/data/struct_fields.h"
#include "src/items/relics.h"
#include "src/meta/best_runs.h"
#include "src/ranch/flyers.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

int64_t length(const Value& a) { return static_cast<int64_t>(array_length(a)); }

// The field's value, or the fallback when it is missing or holds undefined, by a hash known once.
Value field(const Value& requirements, int32_t hash, const Value& fallback = undefined) {
  Value v = struct_get_from_hash(requirements, hash);
  return v.is_undefined() ? fallback : v;
}

}  // namespace

bool requirements_met(const Value& requirements, const Value& apply_progress) {
  const bool progress = apply_progress.is_undefined() || static_cast<bool>(apply_progress);
  if (requirements.is_undefined()) return true;
  static const int32_t h_week = variable_get_hash("week");
  static const int32_t h_last_week = variable_get_hash("last_week");
  static const int32_t h_best_run = variable_get_hash("best_run");
  static const int32_t h_dude_types = variable_get_hash("dude_types");
  static const int32_t h_dude_tags = variable_get_hash("dude_tags");
  static const int32_t h_relics = variable_get_hash("relics");
  static const int32_t h_flyer_dude_tags = variable_get_hash("flyer_dude_tags");
  if (progress) {
    if (WEEK < field(requirements, h_week, 0)) return false;
    // Both ends count as inside: with week 5 and last_week 10, rounds 5 to 10 pass and round 11
    // fails. An absent last_week means no upper limit, which no numeric fallback would express,
    // hence the separate undefined test.
    const Value last_week = field(requirements, h_last_week);
    if (!last_week.is_undefined() && WEEK > last_week) return false;
    if (BEST_RUN < field(requirements, h_best_run, 0)) return false;
  }
  const Value dude_types = field(requirements, h_dude_types);
  if (!dude_types.is_undefined() && !arrays_overlap(to_array(dude_types), FLYERS_POSTED)) {
    return false;
  }
  const Value dude_tags = field(requirements, h_dude_tags);
  if (!dude_tags.is_undefined()) {
    const Value wanted = to_array(dude_tags);
    bool found = false;
    // A flyer's entry has to be resolved to its type before its tags can be compared; the loop
    // stops at the first type that shares a tag with the record.
    for (int64_t i = 0; i < length(FLYERS_POSTED) && !found; ++i) {
      const Value type = dude_type_get(FLYERS_POSTED.at(i));
      // A flyer naming no registered type has no families to match.
      if (!type.is_struct_value()) continue;
      found = arrays_overlap(type["tags"], wanted);
    }
    if (!found) return false;
  }
  const Value relics = field(requirements, h_relics);
  if (!relics.is_undefined()) {
    const Value listed = to_array(relics);
    bool owned = false;
    for (int64_t i = 0; i < length(listed) && !owned; ++i) owned = relic_owned(listed.at(i));
    if (!owned) return false;
  }
  const Value flyer_tags = field(requirements, h_flyer_dude_tags);
  // Compared with the posted entries themselves, not with the tags of the types they name as in
  // the dude_tags rule.
  if (!flyer_tags.is_undefined() && !arrays_overlap(to_array(flyer_tags), FLYERS_POSTED)) {
    return false;
  }
  return true;
}

}  // namespace skirmada

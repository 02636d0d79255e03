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

}  // namespace

bool requirements_met(const Value& requirements, const Value& apply_progress) {
  const bool progress = apply_progress.is_undefined() || static_cast<bool>(apply_progress);
  if (requirements.is_undefined()) return true;
  if (progress) {
    if (WEEK < struct_get_default(requirements, "week", 0)) return false;
    const Value last_week = struct_get_default(requirements, "last_week");
    if (!last_week.is_undefined() && WEEK > last_week) return false;
    if (BEST_RUN < struct_get_default(requirements, "best_run", 0)) return false;
  }
  const Value dude_types = struct_get_default(requirements, "dude_types");
  if (!dude_types.is_undefined() && !arrays_overlap(to_array(dude_types), FLYERS_POSTED)) {
    return false;
  }
  const Value dude_tags = struct_get_default(requirements, "dude_tags");
  if (!dude_tags.is_undefined()) {
    const Value wanted = to_array(dude_tags);
    bool found = false;
    for (int64_t i = 0; i < length(FLYERS_POSTED) && !found; ++i) {
      const Value type = dude_type_get(FLYERS_POSTED.at(i));
      // A flyer naming no registered type has no families to match.
      if (!type.is_struct_value()) continue;
      found = arrays_overlap(type["tags"], wanted);
    }
    if (!found) return false;
  }
  const Value relics = struct_get_default(requirements, "relics");
  if (!relics.is_undefined()) {
    const Value listed = to_array(relics);
    bool owned = false;
    for (int64_t i = 0; i < length(listed) && !owned; ++i) owned = relic_owned(listed.at(i));
    if (!owned) return false;
  }
  const Value flyer_tags = struct_get_default(requirements, "flyer_dude_tags");
  if (!flyer_tags.is_undefined() && !arrays_overlap(to_array(flyer_tags), FLYERS_POSTED)) {
    return false;
  }
  return true;
}

}  // namespace skirmada

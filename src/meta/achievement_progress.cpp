#include "src/meta/achievement_progress.h"

#include <algorithm>
#include <string>

#include "src/meta/collectibles.h"

namespace skirmada {

using namespace engine;

void achievement_progress_parse(const Value& stored) {
  ACHIEVEMENT_PROGRESS = struct_create();
  if (!stored.is_struct_value()) return;
  for (const std::string& id : struct_get_names_list(stored)) {
    const Value entry = struct_get(stored, id);
    const Value info = struct_get(ACHIEVEMENT_INFO, id);
    if (!entry.is_struct_value() || !info.is_struct_value()) continue;
    const Value g = info.get("goal");
    const double goal = g.is_numeric() ? real(g) : 1;
    const Value p = entry.get("progress");
    const double progress = p.is_numeric() ? real(p) : 0;
    entry.set("progress",
              static_cast<bool>(entry.get("complete")) ? goal : std::min(progress, goal));
    struct_set(ACHIEVEMENT_PROGRESS, id, entry);
  }
}

}  // namespace skirmada

namespace skirmada {

using namespace engine;

Value achievement_get(const Value& id) {
  const Value info = struct_get(ACHIEVEMENT_INFO, string(id));
  return info.is_struct_value() ? info : struct_create({{"id", id}, {"goal", 1}});
}

Value achievement_progress_get(const Value& id) {
  const std::string key = string(id);
  Value record = struct_get(ACHIEVEMENT_PROGRESS, key);
  if (!record.is_struct_value()) {
    record = struct_create({{"id", id}, {"progress", 0}, {"complete", false}});
    struct_set(ACHIEVEMENT_PROGRESS, key, record);
  }
  return record;
}

}  // namespace skirmada

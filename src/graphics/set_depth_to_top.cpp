/*
 * Brings the calling instance in front of the unlisted ones, then stacks the listed ones far in
 * front of it. A smaller depth is nearer the viewer, and the shared list's order decides the
 * stacking.
 */
#include "src/graphics/set_depth_to_top.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/core/lists/ds_list.h"

namespace skirmada {

using namespace engine;

void set_depth_to_top(const Value& add) {
  Instance* self = self_instance_for("set_depth_to_top");
  if (!self) runtime_error("set_depth_to_top :: not called by an instance");
  const Value me = self->id.value();
  if (static_cast<bool>(add) && !ds_list_contains(ALWAYS_ON_TOP, me)) {
    ds_list_insert(ALWAYS_ON_TOP, 0, me);
  }
  // The listed ids, read once: the list is short and every active instance is tested against
  // it (the same engine equality as ds_list_contains).
  std::vector<Value> listed;
  if (ds_exists(ALWAYS_ON_TOP, ds_type_list)) {
    for (double i = 0; i < ds_list_size(ALWAYS_ON_TOP); ++i) {
      listed.push_back(ds_list_find_value(ALWAYS_ON_TOP, i));
    }
  }
  double d = self->depth;
  with(all, [&](Instance& inst) {
    const Value& id = inst.id.value();
    // Listed instances are left out, as their very low depths would drag the caller down further
    // on each call.
    if (std::find(listed.begin(), listed.end(), id) == listed.end()) {
      d = std::min(d, inst.depth - 1);
    }
  });
  self->depth = d;
  if (!ds_exists(ALWAYS_ON_TOP, ds_type_list)) return;
  d -= 10000;
  // Runs from the end so that a deletion does not shift entries still to be visited. With the
  // caller at 19 and two live entries, the last gets -9982 and the first -9983.
  for (double i = ds_list_size(ALWAYS_ON_TOP) - 1; i >= 0; --i) {
    const Value entry = ds_list_find_value(ALWAYS_ON_TOP, i);
    Instance* listed = instance_exists(entry) ? instance_get(entry) : nullptr;
    if (!listed) {
      ds_list_delete(ALWAYS_ON_TOP, i);
      continue;
    }
    d -= 1;
    listed->depth = d;
  }
}

}  // namespace skirmada

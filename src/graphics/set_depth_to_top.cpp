#include "src/graphics/set_depth_to_top.h"

#include <algorithm>
#include <string>

#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/world/instance.h"
#include "src/core/lists/ds_list.h"

namespace skirmada {

using namespace engine;

void set_depth_to_top(const Value& add) {
  Instance* self = self_instance();
  if (!self) runtime_error("set_depth_to_top :: not called by an instance");
  const Value me = self->id.value();
  if (static_cast<bool>(add) && !ds_list_contains(ALWAYS_ON_TOP, me)) {
    ds_list_insert(ALWAYS_ON_TOP, 0, me);
  }
  double d = self->depth;
  with(all, [&](Instance& inst) {
    if (!ds_list_contains(ALWAYS_ON_TOP, inst.id.value())) d = std::min(d, inst.depth - 1);
  });
  self->depth = d;
  d -= 10000;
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

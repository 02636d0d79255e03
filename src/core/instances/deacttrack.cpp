/*
 * Deactivates instances through `with` while noting their ids in the calling instance's
 * deact_tracker, and later goes through one key's ids to wake exactly those. deacttrack_init has
 * to run on an instance before the tracked calls, because they read the tracker from it. Both
 * recording functions share one loop and differ only in whether the caller is skipped.
 */
#include "src/core/instances/deacttrack.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/core/data/struct_inherit.h"
#include "src/core/log/assertions.h"

namespace skirmada {

using namespace engine;

namespace {

Instance& caller(const char* fn) {
  Instance* self = self_instance();
  if (!self) runtime_error(std::string(fn) + " :: not called by an instance");
  return *self;
}

void deactivate_tracked(const char* fn, const Value& key, Args targets, bool excluding_me) {
  Instance& me = caller(fn);
  // The tracker is read once before the loop, so recording goes on into the same struct even after
  // the caller itself has been deactivated. Since `with` passes over deactivated instances, one
  // that two targets cover is recorded once, by the first.
  const Value tracker = me.get("deact_tracker");
  for (const Value& target : targets) {
    with(target, [&](Instance& inst) {
      if (excluding_me && &inst == &me) return;
      struct_array_push(tracker, key, inst.id.value());
      instance_deactivate_object(inst.id.value());
    });
  }
}

}  // namespace

void deacttrack_init() {
  // A set-up again starts an empty tracker: what was recorded before is forgotten, and those
  // instances stay as they are.
  caller("deacttrack_init").set("deact_tracker", struct_create());
}

void instance_deactivate_tracked(const Value& key, Args targets) {
  deactivate_tracked("instance_deactivate_tracked", key, targets, false);
}

void instance_deactivate_tracked_excluding_me(const Value& key, Args targets) {
  deactivate_tracked("instance_deactivate_tracked_excluding_me", key, targets, true);
}

void instance_activate_tracked(const Value& key, const Value& destroy) {
  const Value tracker = caller("instance_activate_tracked").get("deact_tracker");
  const std::string name = string(key);
  if (!struct_exists(tracker, name)) return;
  const bool destroying = static_cast<bool>(destroy);
  const Value ids = variable_struct_get(tracker, name);
  for (double i = 0; i < array_length(ids); ++i) {
    const Value id = ids.at(static_cast<int64_t>(i));
    // Activation has to come first: `with` does not visit a deactivated instance, so the destroy
    // below would miss it.
    instance_activate_object(id);
    if (destroying) with(id, [](Instance& inst) { instance_destroy(inst.id.value()); });
  }
  // With the key gone, a second call for it returns early.
  struct_remove(tracker, name);
}

void deactivate_object_excluding_me(const Value& target) {
  Instance& me = caller("deactivate_object_excluding_me");
  with(target, [&](Instance& inst) {
    if (&inst != &me) instance_deactivate_object(inst.id.value());
  });
}

}  // namespace skirmada

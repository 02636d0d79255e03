#pragma once
// Destroying instances by target, by list, by array, or every other instance of the caller's
// object. A target is anything the engine's `with` accepts (an instance, an object with its
// descendants, `all`); deactivated instances are never visited and so never destroyed, and -4 or
// undefined destroys nothing. Each destroyed instance runs its Destroy event.

#include "engine/core/value.h"

namespace skirmada {

void destroy_instances(engine::Args targets);
template <class... A>
void destroy_instances(const A&... targets) {
  const engine::Value list[] = {engine::Value(targets)..., engine::undefined};
  destroy_instances(engine::Args(list, sizeof...(targets)));
}
// Destroys every instance of the calling instance's object except the caller.
void destroy_similar();
// Destroys the targets held in the list, then empties it; with destroy_list true the list is
// destroyed as well.
void destroy_instances_in_list(const engine::Value& list,
                               const engine::Value& destroy_list = engine::undefined);
// Destroys the targets held in the array, which is left as it was; a value that is not an array
// destroys nothing.
void destroy_instances_in_array(const engine::Value& array);

}  // namespace skirmada

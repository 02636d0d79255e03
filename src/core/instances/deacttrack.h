#pragma once
// Deactivating groups of instances under a key and reactivating exactly those later, whatever
// other code deactivated or activated in between. The records live in the calling instance's
// variable deact_tracker (a struct of key to array of instance ids, in record order), so an
// instance only ever uses its own tracker. Targets are anything `with` accepts; deactivated
// instances are not visited, so they are neither recorded nor deactivated again.

#include "engine/core/value.h"

namespace skirmada {

// Gives the calling instance an empty tracker, in place of any it had: the instances recorded
// before stay deactivated and no key brings them back.
void deacttrack_init();
// Records under the key, and deactivates, every instance of every target (the caller too when a
// target stands for it). With no target the key is not created.
void instance_deactivate_tracked(const engine::Value& key, engine::Args targets);
template <class... A>
void instance_deactivate_tracked(const engine::Value& key, const A&... targets) {
  const engine::Value list[] = {engine::Value(targets)..., engine::undefined};
  instance_deactivate_tracked(key, engine::Args(list, sizeof...(targets)));
}
// The same, leaving the calling instance active and unrecorded.
void instance_deactivate_tracked_excluding_me(const engine::Value& key, engine::Args targets);
template <class... A>
void instance_deactivate_tracked_excluding_me(const engine::Value& key, const A&... targets) {
  const engine::Value list[] = {engine::Value(targets)..., engine::undefined};
  instance_deactivate_tracked_excluding_me(key, engine::Args(list, sizeof...(targets)));
}
// Reactivates the instances recorded under the key (and then destroys them, with their Destroy
// events, when destroy is true), in record order, and forgets the key. An unknown key does
// nothing.
void instance_activate_tracked(const engine::Value& key,
                               const engine::Value& destroy = engine::undefined);
// Deactivates the target's instances except the calling instance, recording nothing.
void deactivate_object_excluding_me(const engine::Value& target);

}  // namespace skirmada

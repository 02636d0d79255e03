#pragma once
// The steps of a user transition: a transition object (the caller, self) starts a state's work
// once and advances its `state` when everything the state waits for is over. The record lives in
// the caller's variables `utrans_instances` (instances waited for) and `utrans_http_ids` (HTTP
// requests waited for, counted as outstanding while the controller holds them); a value that
// names nothing counts as finished. There is no time-out of its own.

#include "engine/core/value.h"

namespace skirmada {

// Both lists become new empty arrays.
void utrans_setup();
// True when nothing is registered (a value that is no array counts as empty).
bool utrans_can_begin();
// False while a registered instance exists or a registered request is held; otherwise empties
// both lists and answers true.
bool utrans_is_finished();
// Creates one instance of each object type, in order, and registers each.
void utrans_spawn_instances(engine::Args objects);
// Registers each value; an array registers each of its elements.
void utrans_add_instances(engine::Args values);
void utrans_add_http_requests(engine::Args values);
// Start-once and wait-and-advance for one worker object.
void utrans_spawn_objects_and_wait(const engine::Value& object);
// Start-once: calls the function with the arguments and waits for the instances (one or an
// array) it returns; adds 1 to `state` when done.
void utrans_run_spawning_function_and_wait(const engine::Value& function, engine::Args args);
// The same for the HTTP request ids the function returns.
void utrans_spawn_http_instances_and_wait_v1(const engine::Value& function, engine::Args args);
// The `progress` of the service's transition object, or undefined when none exists.
engine::Value tandry_user_transitioner_get_progress();
// Ends the program: "Using deprecated function. Check UserTransitioner script library for new
// API.".
[[noreturn]] void _utrans_show_legacy_error();

template <class... A>
void utrans_spawn_instances(const A&... objects) {
  const engine::Value values[] = {engine::Value(objects)..., engine::Value()};
  utrans_spawn_instances(engine::Args(values, sizeof...(objects)));
}
template <class... A>
void utrans_add_instances(const A&... v) {
  const engine::Value values[] = {engine::Value(v)..., engine::Value()};
  utrans_add_instances(engine::Args(values, sizeof...(v)));
}
template <class... A>
void utrans_add_http_requests(const A&... v) {
  const engine::Value values[] = {engine::Value(v)..., engine::Value()};
  utrans_add_http_requests(engine::Args(values, sizeof...(v)));
}

}  // namespace skirmada

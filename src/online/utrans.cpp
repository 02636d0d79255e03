/*
 * Lets a state machine call the same step function repeatedly: the first call starts the work,
 * later calls poll it, and the call that finds it finished moves on. The two waiting lists double
 * as the "already started" mark, so they are emptied only when everything in them is over. All of
 * this acts on the variables of the calling instance, which must also own a numeric "state".
 */
#include "src/online/utrans.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/core/data/array_basics.h"
#include "src/core/instances/instance_create.h"
#include "src/online/http_queries.h"

namespace skirmada {

using namespace engine;

namespace {

Value host() { return self_value(); }

Value list_of(std::string_view name) { return variable_instance_get(host(), name); }

// Creates the list if the variable holds no array. Arrays are flattened by one level only, so an
// array inside an array is registered as a single value.
void append(std::string_view name, Args values) {
  Value list = list_of(name);
  if (!list.is_array()) {
    list = array_create(0);
    variable_instance_set(host(), name, list);
  }
  for (const Value& v : values) {
    if (v.is_array()) {
      for (int64_t i = 0; i < static_cast<int64_t>(array_length(v)); ++i) array_push(list, v.at(i));
    } else {
      array_push(list, v);
    }
  }
}

void advance() {
  const Value state = variable_instance_get(host(), "state");
  variable_instance_set(host(), "state", real(state) + 1);
}

// Start and check happen in the same call. A function that returns undefined or an empty array
// leaves nothing to wait for, so the state advances at once. Anything registered by hand before
// the first call makes the start check fail: the function is then not run, only waited past.
void run_and_wait(const Value& function, Args args, std::string_view list) {
  if (utrans_can_begin()) {
    const Value result = method_call(function, args);
    // The length of 1 passed below limits the registration to the result; the second element is
    // never read.
    const Value one[] = {result, Value()};
    append(list, Args(one, 1));
  }
  if (utrans_is_finished()) advance();
}

}  // namespace

void utrans_setup() {
  variable_instance_set(host(), "utrans_instances", array_create(0));
  variable_instance_set(host(), "utrans_http_ids", array_create(0));
}

bool utrans_can_begin() {
  return array_length_safe(list_of("utrans_instances")) == 0 &&
         array_length_safe(list_of("utrans_http_ids")) == 0;
}

// Finished entries stay listed until the last one is over, which keeps the start check false and
// prevents a second start. Undefined entries are passed over.
bool utrans_is_finished() {
  const Value instances = list_of("utrans_instances");
  for (int64_t i = 0; i < static_cast<int64_t>(array_length_safe(instances)); ++i) {
    const Value v = instances.at(i);
    if (!v.is_undefined() && instance_exists(v)) return false;
  }
  const Value ids = list_of("utrans_http_ids");
  for (int64_t i = 0; i < static_cast<int64_t>(array_length_safe(ids)); ++i) {
    const Value v = ids.at(i);
    if (!v.is_undefined() && http_request_exists(v)) return false;
  }
  // Emptying the lists here is what allows the next state to start its own work, so a true answer
  // should be acted on: asking again also gives true.
  utrans_setup();
  return true;
}

void utrans_spawn_instances(Args objects) {
  for (const Value& object : objects) {
    const Value inst = instance_create(object);
    const Value one[] = {inst, Value()};
    append("utrans_instances", Args(one, 1));
  }
}

void utrans_add_instances(Args values) { append("utrans_instances", values); }
void utrans_add_http_requests(Args values) { append("utrans_http_ids", values); }

// Registers the new instance before the check, so the state waits for as long as that instance
// exists.
void utrans_spawn_objects_and_wait(const Value& object) {
  if (utrans_can_begin()) utrans_spawn_instances(object);
  if (utrans_is_finished()) advance();
}

void utrans_run_spawning_function_and_wait(const Value& function, Args args) {
  run_and_wait(function, args, "utrans_instances");
}

void utrans_spawn_http_instances_and_wait_v1(const Value& function, Args args) {
  run_and_wait(function, args, "utrans_http_ids");
}

// Both an unregistered object name and a registered object without an instance give undefined, so
// callers need only one test.
Value tandry_user_transitioner_get_progress() {
  const Value object = object_get_index("o_tandry_user_transitioner");
  if (object == Value(-1)) return undefined;
  const Value inst = instance_find(object, 0);
  if (inst == Value(noone)) return undefined;
  return variable_instance_get(inst, "progress");
}

void _utrans_show_legacy_error() {
  runtime_error("Using deprecated function. Check UserTransitioner script library for new API.");
}

}  // namespace skirmada

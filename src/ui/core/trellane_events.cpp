/*
 * Keeps each event's registrations in a record stored in the registry's `callbacks` map, and
 * passes emitted data on to them. Registering makes the record on demand and enters the
 * registration in the event's list, in its frame's list and, if it has an id, in the event's
 * lookup, so these have to stay in step. Emission walks a snapshot and queues what is finished
 * until the drain takes it out. The removal paths mark a registration `_removed`, and an event
 * whose list runs empty loses its record.
 */
#include "src/ui/core/trellane_events.h"

#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "src/core/data/array_basics.h"
#include "src/core/lists/ds_list.h"
#include "src/core/log/assertions.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;

namespace {

// Stands in for a missing callback: one shared function, created on first use, that ignores its
// arguments and returns undefined, so a definition without "callback" still holds something
// callable.
const Value& callback_default() {
  static const Value fn =
      function_create("TrellaneCallback.callback", [](const Value&, Args) { return Value(); });
  return fn;
}

// Dereferences without a test, so a caller has to know that the registry exists.
TrellaneFrames& registry() { return *TRELLANEFRAMES; }

// The event's entry; none before the registry exists, when nothing can listen either.
TrellaneCallbackEvent* event_entry(const Value& event) {
  if (!TRELLANEFRAMES) return nullptr;
  return struct_cast<TrellaneCallbackEvent>(ds_map_find_value(registry().callbacks, event));
}

// Snapshot buffers for emissions, one per nesting depth, kept between emissions so that a steady
// emission allocates nothing.
std::vector<std::vector<Value>>& snapshot_pool() {
  // Allocated once and not destroyed at exit, so the buffers take no part in static destruction.
  static auto* pool = new std::vector<std::vector<Value>>();
  return *pool;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Callback definitions

const StructType& TrellaneCallback::type_info() {
  static const StructType t(
      "TrellaneCallback", nullptr,
      {ENGINE_FIELD(TrellaneCallback, callback), ENGINE_FIELD(TrellaneCallback, event),
       ENGINE_FIELD(TrellaneCallback, events), ENGINE_FIELD(TrellaneCallback, delay),
       ENGINE_FIELD(TrellaneCallback, repeating), ENGINE_FIELD(TrellaneCallback, once),
       ENGINE_FIELD(TrellaneCallback, debounce), ENGINE_FIELD(TrellaneCallback, refresh),
       ENGINE_FIELD(TrellaneCallback, persistent), ENGINE_FIELD(TrellaneCallback, call_if_inactive),
       ENGINE_FIELD(TrellaneCallback, call_if_overtaken),
       ENGINE_FIELD(TrellaneCallback, call_if_destroyed),
       ENGINE_FIELD(TrellaneCallback, call_after_render), ENGINE_FIELD(TrellaneCallback, id)},
      struct_factory<TrellaneCallback>);
  return t;
}

TrellaneCallback::TrellaneCallback(const Value& definition)
    : Struct(type_info()), callback(callback_default()) {
  if (definition.is_struct_value()) {
    // Undefined keys are dropped here, so a definition with delay = undefined keeps the default
    // 0.0 instead of overwriting it.
    std::vector<std::pair<int32_t, Value>> fields;
    definition.struct_obj()->for_each([&](int32_t hash, Value& v) {
      if (!v.is_undefined()) fields.emplace_back(hash, v);
    });
    for (auto& [hash, v] : fields) set(hash, std::move(v));
  }
  // Both keys as the definition left them, "event" first, so that "events" wins.
  const Value given[] = {event, events};
  // `given` holds copies because the first pass may overwrite `events` before the second reads it.
  // With event "a" and events ["b", "c"], the first pass stores ["a"] and the second puts ["b",
  // "c"] back. A value that is neither string nor array changes nothing.
  for (const Value& v : given) {
    if (v.is_string()) {
      events = array_of({v});
    } else if (v.is_array()) {
      events = v;
    }
  }
}

bool TrellaneCallback::is_event_triggered() const {
  // An empty array counts as no event, which leaves such a definition free to be delay-triggered.
  return events.is_array() && !events.array_obj()->items.empty();
}

bool TrellaneCallback::is_delay_triggered() const {
  // Events take precedence: with events ["step"] and delay 2 this is false, and with no events and
  // delay 2 it is true.
  return !is_event_triggered() && delay > Value(0);
}

Value _tl_callback_parse(const Value& value) {
  // A parsed record comes back as itself, so parsing twice is harmless and keeps the record's
  // identity and any later changes to it.
  if (struct_cast<TrellaneCallback>(value)) return value;
  return Value(make_ref<TrellaneCallback>(value));
}

// ---------------------------------------------------------------------------------------------
// Event records

const StructType& TrellaneCallbackEvent::type_info() {
  static const StructType t(
      "TrellaneCallbackEvent", nullptr,
      {ENGINE_FIELD(TrellaneCallbackEvent, event_id), ENGINE_FIELD(TrellaneCallbackEvent, lookup),
       ENGINE_FIELD(TrellaneCallbackEvent, functions),
       ENGINE_FIELD(TrellaneCallbackEvent, cleaned_up)},
      struct_factory<TrellaneCallbackEvent>);
  return t;
}

// Without an event name no containers are made, and `cleanup` skips the undefined handles
// accordingly.
TrellaneCallbackEvent::TrellaneCallbackEvent(const Value& event)
    : Struct(type_info()),
      event_id(event),
      lookup(event.is_undefined() ? Value() : Value(ds_map_create())),
      functions(event.is_undefined() ? Value() : Value(ds_list_create())) {}

void TrellaneCallbackEvent::cleanup() {
  if (static_cast<bool>(cleaned_up)) {
    show_error("Duplicate cleanup in trellane callback event " + string(event_id), true);
  }
  // The flag is set before the containers are freed, and release_containers reads it to avoid the
  // fatal second cleanup.
  cleaned_up = true;
  if (!lookup.is_undefined()) ds_map_destroy(lookup);
  if (!functions.is_undefined()) ds_list_destroy(functions);
}

const StructType& TrellaneCallbackInfo::type_info() {
  // `_removed` is not in this list: it is a plain C++ member for the emission and removal code,
  // not a field of the struct.
  static const StructType t(
      "TrellaneCallbackInfo", nullptr,
      {ENGINE_FIELD(TrellaneCallbackInfo, id), ENGINE_FIELD(TrellaneCallbackInfo, event),
       ENGINE_FIELD(TrellaneCallbackInfo, callback), ENGINE_FIELD(TrellaneCallbackInfo, delay),
       ENGINE_FIELD(TrellaneCallbackInfo, debounce),
       ENGINE_FIELD(TrellaneCallbackInfo, call_if_overtaken),
       ENGINE_FIELD(TrellaneCallbackInfo, call_if_inactive),
       ENGINE_FIELD(TrellaneCallbackInfo, destroying),
       ENGINE_FIELD(TrellaneCallbackInfo, trellane)},
      struct_factory<TrellaneCallbackInfo>);
  return t;
}

// Undefined options become 0.0 or false, which lets tl_callback_register pass its optional
// arguments straight through. The frame is resolved here once, so the record can outlast the
// frame's registration, and an emission has to test for that.
TrellaneCallbackInfo::TrellaneCallbackInfo(const Value& id_, const Value& event_,
                                           const Value& trellane_id, const Value& callback_,
                                           const Value& delay_, const Value& debounce_,
                                           const Value& call_if_overtaken_,
                                           const Value& call_if_inactive_)
    : Struct(type_info()),
      id(id_),
      event(event_),
      callback(callback_),
      delay(delay_.is_undefined() ? Value(0.0) : delay_),
      debounce(debounce_.is_undefined() ? Value(false) : debounce_),
      call_if_overtaken(call_if_overtaken_.is_undefined() ? Value(false) : call_if_overtaken_),
      call_if_inactive(call_if_inactive_.is_undefined() ? Value(false) : call_if_inactive_),
      trellane(tl_get_frame(trellane_id)) {}

// ---------------------------------------------------------------------------------------------
// Registering, emitting, purging

Value tl_callback_register(const Value& trellane_id, const Value& event, const Value& id,
                           const Value& callback, const Value& call_if_inactive,
                           const Value& call_if_overtaken, const Value& delay,
                           const Value& debounce) {
  // Also protects the use of `frame->callbacks` below, since the new record looks its frame up by
  // this same id.
  if (!tl_exists(trellane_id)) return Value();
  TrellaneFrames& reg = registry();
  if (!event_entry(event)) {
    ds_map_set(reg.callbacks, event, Value(make_ref<TrellaneCallbackEvent>(event)));
  }
  if (!id.is_undefined()) {
    const Value existing = ds_map_find_value(event_entry(event)->lookup, id);
    if (TrellaneCallbackInfo* old = struct_cast<TrellaneCallbackInfo>(existing)) {
      if (!static_cast<bool>(old->destroying)) {
        show_error("Can't register callback with ID " + string(id) + " because it already exists.",
                   true);
      }
      // Forced, because an unforced purge during an emission of this event would only queue the
      // old record and leave it in the list and the lookup under the id about to be reused.
      tl_callback_purge_ext(event, existing, true);
      // The purge may have emptied and cleaned up the event: the new registration goes into a
      // live entry.
      if (!event_entry(event)) {
        ds_map_set(reg.callbacks, event, Value(make_ref<TrellaneCallbackEvent>(event)));
      }
    }
  }
  // Looked up only now, since the purge above may have replaced the entry; a pointer taken earlier
  // could refer to a cleaned-up record.
  TrellaneCallbackEvent& entry = *event_entry(event);
  const Value info = Value(make_ref<TrellaneCallbackInfo>(
      id, event, trellane_id, callback, delay, debounce, call_if_overtaken, call_if_inactive));
  Trellane* frame = struct_cast<Trellane>(struct_cast<TrellaneCallbackInfo>(info)->trellane);
  // A registration without an id goes into the frame's list and `functions` but not into `lookup`,
  // so it cannot be found by id.
  array_push(frame->callbacks, info);
  ds_list_add(entry.functions, info);
  if (!id.is_undefined()) ds_map_set(entry.lookup, id, info);
  return info;
}

void tl_event_emit(const Value& event, const Value& data) {
  TrellaneCallbackEvent* entry = event_entry(event);
  if (!entry) return;
  TrellaneFrames& reg = registry();
  // Emissions nest: if a callback of event A emits B, the active event is B until that inner
  // emission ends and then A again. tl_callback_purge_ext compares against this value to decide
  // whether to queue.
  const Value remembered = reg.active_callback_event;
  reg.active_callback_event = event;
  // The registrations the event has now: later ones wait for the next emission, and removals
  // during this one can neither shift nor free what is walked.
  static size_t depth = 0;
  auto& pool = snapshot_pool();
  if (pool.size() <= depth) pool.resize(depth + 1);
  std::vector<Value> snapshot;
  // The buffer is taken out of the pool while in use, because a nested emission may resize the
  // pool and move its elements.
  snapshot.swap(pool[depth]);
  snapshot.clear();
  // `entry` is not used after this copy: a callback may purge the event, which would free the
  // list.
  const double n = ds_list_size(entry->functions);
  for (double i = 0; i < n; ++i) snapshot.push_back(ds_list_find_value(entry->functions, i));
  ++depth;
  // Runs on every way out, an exception from a callback included. `depth` goes down first so that
  // the buffer returns to the slot it came from: taken at 0, raised to 1, lowered to 0, stored in
  // slot 0. Clearing releases the registrations but keeps the capacity. The registry is tested
  // again because a callback may have given it up.
  struct Restore {
    std::vector<Value>& snapshot;
    size_t& depth;
    const Value& remembered;
    ~Restore() {
      --depth;
      for (Value& v : snapshot) v = Value();
      snapshot.clear();
      snapshot_pool()[depth].swap(snapshot);
      if (TRELLANEFRAMES) TRELLANEFRAMES->active_callback_event = remembered;
    }
  } restore{snapshot, depth, remembered};
  for (const Value& registration : snapshot) {
    TrellaneCallbackInfo* info = struct_cast<TrellaneCallbackInfo>(registration);
    if (!info || info->_removed) continue;
    Trellane* frame = struct_cast<Trellane>(info->trellane);
    // The record still holds its frame, so a non-null pointer does not mean that the frame is
    // still registered. Removal is queued here, not done, as the event is being emitted.
    if (!frame || !frame->_registered()) {
      tl_callback_queue_for_destruction(registration);
    } else if ((static_cast<bool>(info->call_if_inactive) || static_cast<bool>(frame->active)) &&
               (static_cast<bool>(info->call_if_overtaken) || !frame->_overtaken())) {
      // Delay 0 calls the function within this emission, with the registration as second argument;
      // another delay, such as 0.5, hands function, flags and data to tl_delayed_method and goes
      // on at once.
      if (info->delay == Value(0)) {
        const Value args[] = {data, registration};
        method_call(info->callback, Args(args, 2));
      } else {
        tl_delayed_method(frame->id, info->delay, info->callback, info->id, false,
                          info->call_if_inactive, false, false, info->debounce, data);
      }
    }
    // A registration without an id lasts for one emission, whether its callback ran or was skipped
    // for an inactive or overtaken frame. It leaves the frame's list now and the event's list at
    // the drain.
    if (info->id.is_undefined()) {
      tl_callback_queue_for_destruction(registration);
      if (frame) frame->_remove_callback(registration);
    }
  }
}

void tl_callback_purge_ext(const Value& event, const Value& registration, const Value& force) {
  TrellaneCallbackEvent* entry = event_entry(event);
  if (!entry) return;
  // Keeps the record alive to the end of the function, even when the cleanup below deletes it from
  // the registry's map.
  const Value hold(entry);
  TrellaneFrames& reg = registry();
  // The id decides what is removed: the registration now in the lookup under it, even if another
  // record with the same id was passed. With an undefined id nothing is removed and only the check
  // for an empty event runs.
  const Value id = registration.is_struct_value() ? registration["id"] : registration;
  if (!id.is_undefined()) {
    const Value found = ds_map_find_value(entry->lookup, id);
    if (TrellaneCallbackInfo* info = struct_cast<TrellaneCallbackInfo>(found)) {
      if (reg.active_callback_event == event && !static_cast<bool>(force)) {
        tl_callback_queue_for_destruction(found);
      } else {
        // A registration already waiting for the drain is taken off the queue, since this branch
        // does the whole removal itself.
        if (static_cast<bool>(info->destroying)) {
          array_delete_element(reg.callbacks_to_remove, found);
        }
        ds_list_delete_element(entry->functions, found);
        ds_map_delete(entry->lookup, id);
        // Tells an emission that still has this registration in its snapshot to pass it over.
        info->_removed = true;
        if (Trellane* frame = struct_cast<Trellane>(info->trellane)) frame->_remove_callback(found);
      }
    }
  }
  // A registration that was only queued is still in the list, so its event is not cleaned up here.
  // Each id in the lookup belongs to a registration in the list, hence an empty list requires an
  // empty lookup.
  if (ds_list_empty(entry->functions)) {
    assert(ds_map_empty(entry->lookup),
           "Ran out of functions, but we still have some in the lookup.");
    tl_callback_cleanup_event(event);
  }
}

void tl_callback_queue_for_destruction(const Value& registration) {
  TrellaneCallbackInfo* info = struct_cast<TrellaneCallbackInfo>(registration);
  // The `destroying` flag makes queueing idempotent: a second request for the same registration
  // returns here, so the queue holds it once.
  if (!TRELLANEFRAMES || !info || static_cast<bool>(info->destroying)) return;
  array_push(registry().callbacks_to_remove, registration);
  info->destroying = true;
}

void tl_callback_cleanup_event(const Value& event) {
  if (!TRELLANEFRAMES) return;
  TrellaneFrames& reg = registry();
  const Value entry = ds_map_find_value(reg.callbacks, event);
  if (TrellaneCallbackEvent* e = struct_cast<TrellaneCallbackEvent>(entry)) {
    // The containers are freed before the map lets go of the record; the local `entry` keeps the
    // record valid through both steps.
    e->cleanup();
    ds_map_delete(reg.callbacks, event);
  }
}

Value tl_callbacks_purge_event(const Value& event) {
  TrellaneCallbackEvent* entry = event_entry(event);
  if (!entry) return false;
  const Value hold(entry);
  // The list itself is not trimmed, since the cleanup below frees it whole. With an empty list the
  // index starts at -1 and the loop does not run. Registrations that were already queued stay in
  // the queue, where the drain copes with the missing event.
  for (double i = ds_list_size(entry->functions) - 1; i >= 0; --i) {
    const Value registration = ds_list_find_value(entry->functions, i);
    TrellaneCallbackInfo* info = struct_cast<TrellaneCallbackInfo>(registration);
    if (!info) continue;
    info->_removed = true;
    Trellane* frame = struct_cast<Trellane>(info->trellane);
    if (frame && tl_exists(frame->id)) frame->_remove_callback(registration);
  }
  tl_callback_cleanup_event(event);
  return Value();
}

void _tl_trigger_input_event(TrellaneEventNameFn name, const Value& input_action,
                             const Value& player_id) {
  // One record serves the three emissions, so a change that a callback makes to it is seen by
  // later ones. For "back" and player 1 the order runs from input_press_back_1 through
  // input_press_back to input_press.
  const Value data = struct_create({{"input_action", input_action}, {"player_id", player_id}});
  tl_event_emit(name(input_action, player_id), data);
  tl_event_emit(name(input_action, Value()), data);
  tl_event_emit(name(Value(), Value()), data);
}

void _tl_callbacks_drain() {
  if (!TRELLANEFRAMES) return;
  TrellaneFrames& reg = registry();
  const Value queue = reg.callbacks_to_remove;
  // The length is read anew on each pass, so registrations queued while the drain runs are handled
  // in the same drain.
  for (double i = 0; i < array_length(queue); ++i) {
    const Value registration = array_get(queue, i);
    TrellaneCallbackInfo* info = struct_cast<TrellaneCallbackInfo>(registration);
    if (!info) continue;
    TrellaneCallbackEvent* entry = event_entry(info->event);
    // The event may have been purged as a whole since the registration was queued.
    if (!entry) continue;
    const Value hold(entry);
    ds_list_delete_element(entry->functions, registration);
    info->_removed = true;
    // The id may have been registered again since this record was queued; comparing identity keeps
    // the newer registration's key in place.
    if (!info->id.is_undefined() && ds_map_find_value(entry->lookup, info->id).same(registration)) {
      ds_map_delete(entry->lookup, info->id);
    }
    if (ds_list_empty(entry->functions)) {
      assert(ds_map_empty(entry->lookup), "Callbacks for", info->event,
             "are not being properly cleaned up.");
      tl_callback_cleanup_event(info->event);
    }
  }
  // Emptied in place, so the registry goes on using the same array.
  array_resize(queue, 0);
}

}  // namespace skirmada

/*
 * Keeps callbacks waiting on the registry's clock and runs them when their time comes.
 * tl_delayed_method appends a record to one of two queues or restarts a waiting one;
 * _tl_delayed_methods_run walks a queue and asks _tl_delayed_method_update whether each record is
 * finished. Callbacks run in the middle of that walk and may queue, restart or cancel records, so
 * a finished record is looked up again before it is removed.
 */
#include "src/ui/core/trellane_delayed_methods.h"

#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/core/log/tracelet.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;

namespace {

TrellaneFrames& registry() { return *TRELLANEFRAMES; }

}  // namespace

const StructType& TLDelayedMethod::type_info() {
  static const StructType t(
      "TLDelayedMethod", nullptr,
      {ENGINE_FIELD(TLDelayedMethod, id), ENGINE_FIELD(TLDelayedMethod, trellane_id),
       ENGINE_FIELD(TLDelayedMethod, delay_seconds), ENGINE_FIELD(TLDelayedMethod, start_time),
       ENGINE_FIELD(TLDelayedMethod, end_time), ENGINE_FIELD(TLDelayedMethod, repeating),
       ENGINE_FIELD(TLDelayedMethod, callback), ENGINE_FIELD(TLDelayedMethod, debounce),
       ENGINE_FIELD(TLDelayedMethod, call_if_inactive),
       ENGINE_FIELD(TLDelayedMethod, call_if_destroyed),
       ENGINE_FIELD(TLDelayedMethod, requires_trellane), ENGINE_FIELD(TLDelayedMethod, trellane),
       ENGINE_FIELD(TLDelayedMethod, data)},
      struct_factory<TLDelayedMethod>);
  return t;
}

TLDelayedMethod::TLDelayedMethod(const Value& id_, const Value& trellane_id_,
                                 const Value& delay_seconds_, const Value& repeating_,
                                 const Value& callback_, const Value& debounce_,
                                 const Value& call_if_inactive_, const Value& call_if_destroyed_,
                                 const Value& data_)
    : Struct(type_info()),
      id(id_),
      trellane_id(trellane_id_),
      delay_seconds(delay_seconds_),
      repeating(repeating_),
      callback(callback_),
      debounce(debounce_),
      call_if_inactive(call_if_inactive_),
      call_if_destroyed(call_if_destroyed_),
      requires_trellane(!trellane_id_.is_undefined()),
      data(data_) {
  const Value now = TRELLANEFRAMES ? TRELLANEFRAMES->total_seconds : Value(0.0);
  start_time = now;
  end_time = now.number() + delay_seconds_.number();
  // The frame itself is kept beside its id, so that a different frame registered later under the
  // same id can be told apart.
  if (!trellane_id_.is_undefined()) trellane = tl_get_frame(trellane_id_);
}

Value tl_delayed_method(const Value& trellane_id, const Value& delay_seconds, const Value& callback,
                        const Value& id, const Value& repeating_arg,
                        const Value& call_if_inactive_arg, const Value& call_if_destroyed_arg,
                        const Value& post_draw_arg, const Value& debounce_arg, const Value& data) {
  const Value repeating = repeating_arg.is_undefined() ? Value(false) : repeating_arg;
  const Value call_if_inactive =
      call_if_inactive_arg.is_undefined() ? Value(false) : call_if_inactive_arg;
  const Value call_if_destroyed =
      call_if_destroyed_arg.is_undefined() ? Value(false) : call_if_destroyed_arg;
  const bool post_draw = static_cast<bool>(post_draw_arg);
  const Value debounce = debounce_arg.is_undefined() ? Value(false) : debounce_arg;
  if (!TRELLANEFRAMES) return Value();
  if (!trellane_id.is_undefined() && !tl_exists(trellane_id)) return Value();
  TrellaneFrames& reg = registry();
  const Value queue = post_draw ? reg.post_draw_delayed_methods : reg.delayed_methods;
  Value found;
  // Only the chosen queue is searched, so one id can wait in both queues at once. Records without
  // an id are not matched, and any number of them can wait.
  if (!id.is_undefined()) {
    if (const auto* items = tl_detail::items_of(queue)) {
      for (const Value& r : *items) {
        if (r.is_struct_value() && r["id"] == id) {
          found = r;
          break;
        }
      }
    }
  }
  if (!found.is_undefined() && !static_cast<bool>(debounce)) return Value();
  const Value record =
      Value(make_ref<TLDelayedMethod>(id, trellane_id, delay_seconds, repeating, callback, debounce,
                                      call_if_inactive, call_if_destroyed, data));
  if (static_cast<bool>(debounce) && !found.is_undefined()) {
    // The waiting record is restarted in place with this call's values.
    std::vector<std::pair<int32_t, Value>> fields;
    // Undefined values are left out, so omitted data keeps what the waiting record had, while
    // omitted flags arrive as false and overwrite. The new times are copied too: with a delay of
    // 0.3, a restart at clock 10.2 moves the end to 10.5.
    record.struct_obj()->for_each([&](int32_t hash, Value& v) {
      if (!v.is_undefined()) fields.emplace_back(hash, v);
    });
    for (auto& [hash, v] : fields) found.struct_obj()->set(hash, std::move(v));
    return found;
  }
  array_push(queue, record);
  return record;
}

bool _tl_delayed_method_update(const Value& record_value) {
  TLDelayedMethod* record = struct_cast<TLDelayedMethod>(record_value);
  if (!record) return true;
  // The callback may cancel this record and drop the queue's reference; this copy keeps it alive
  // for the reads after the call.
  const Value hold = record_value;
  if (registry().total_seconds < record->end_time) return false;
  if (static_cast<bool>(record->requires_trellane)) {
    if (!static_cast<bool>(record->call_if_destroyed)) {
      if (!tl_exists(record->trellane_id)) return true;
      // A record made for a frame since replaced under the same id leaves without its callback.
      // This is tested only once the record is due.
      if (!tl_get_frame(record->trellane_id).same(record->trellane)) return true;
    }
    Trellane* frame = struct_cast<Trellane>(record->trellane);
    // An inactive frame skips the call but not the steps below: a one-shot record is still
    // dropped, and a repeating one gets its next time.
    if (static_cast<bool>(record->call_if_inactive) ||
        (frame && static_cast<bool>(frame->active))) {
      const Value args[] = {record->trellane, record->data};
      method_call(record->callback, Args(args, 2));
    }
  } else {
    const Value args[] = {record->trellane, record->data};
    method_call(record->callback, Args(args, 2));
  }
  if (!static_cast<bool>(record->repeating)) return true;
  // The next time counts from the planned end, not from the clock, so late passes add no drift.
  // With end 10, delay 0.5 and clock 11.2 the new end is 10.5, already due, and the next pass
  // takes it up again.
  record->end_time = record->end_time.number() + record->delay_seconds.number();
  return false;
}

Value tl_delayed_method_cancel(const Value& record_or_id) {
  // A record queued without an id cannot be cancelled, even when the record itself is passed,
  // because matching uses the id alone.
  const Value key = record_or_id.is_struct_value() ? record_or_id["id"] : record_or_id;
  if (key.is_undefined() || !TRELLANEFRAMES) return Value();
  TrellaneFrames& reg = registry();
  for (const Value& queue : {reg.delayed_methods, reg.post_draw_delayed_methods}) {
    auto* items = tl_detail::items_of(queue);
    if (!items) continue;
    for (size_t i = items->size(); i-- > 0;) {
      if ((*items)[i].is_struct_value() && (*items)[i]["id"] == key) {
        items->erase(items->begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
  }
  return Value();
}

void _tl_delayed_methods_run(const Value& queue) {
  // Every record waiting when the pass begins is visited once; after them come the records that
  // callbacks append, up to a thousand.
  const double waiting = array_length(queue);
  const double limit = waiting + 1000;
  double visits = 0;
  for (double i = 0; i < array_length(queue); ++i) {
    if (visits == limit) {
      if (TRACELET) {
        tracelet("TrellaneFrames",
                 "Delayed methods kept adding due records:", array_length(queue) - i,
                 "wait for the next pass.");
      }
      return;
    }
    ++visits;
    const Value record = queue.at(static_cast<int64_t>(i));
    if (_tl_delayed_method_update(record)) {
      // The callback may have changed the queue: the record is removed where it now stands.
      const auto* items = tl_detail::items_of(queue);
      // The queue's size stands for not found. The old position is tried first, and the whole
      // queue is searched only if the record is no longer there.
      size_t at = items ? items->size() : 0;
      const size_t here = static_cast<size_t>(i);
      if (items && here < items->size() && (*items)[here].same(record)) at = here;
      for (size_t j = 0; items && at == items->size() && j < items->size(); ++j) {
        if ((*items)[j].same(record)) {
          at = j;
          break;
        }
      }
      if (items && at < items->size()) {
        array_delete(queue, static_cast<double>(at), 1);
        // Stepping back lets the loop visit the element that moved into the gap. If the callback
        // at index 4 cancelled index 1, the record is now at 3; deleting it sets i to 2 and the
        // next visit is index 3.
        i = static_cast<double>(at) - 1;
      } else {
        // When the callback has cancelled its own record, the successor already stands at this
        // index and must not be skipped.
        --i;
      }
    }
  }
}

}  // namespace skirmada

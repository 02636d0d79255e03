#pragma once
// Delayed methods: callbacks that the UI framework runs once, or again and again, after a number
// of seconds on the UI clock (the registry's total_seconds), usually on behalf of one frame.
//
// Records wait in one of two queues of the registry: delayed_methods, run by the driver before
// the frames are drawn, and post_draw_delayed_methods, run after. A callback receives the frame
// and the record's data.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TLDelayedMethod : public engine::Struct {
 public:
  engine::Value id;
  engine::Value trellane_id;
  engine::Value delay_seconds;
  engine::Value start_time;
  engine::Value end_time;
  engine::Value repeating;
  engine::Value callback;
  engine::Value debounce;
  engine::Value call_if_inactive;
  engine::Value call_if_destroyed;
  engine::Value requires_trellane;
  engine::Value trellane;
  engine::Value data;

  TLDelayedMethod(const engine::Value& id = engine::undefined,
                  const engine::Value& trellane_id = engine::undefined,
                  const engine::Value& delay_seconds = engine::undefined,
                  const engine::Value& repeating = engine::undefined,
                  const engine::Value& callback = engine::undefined,
                  const engine::Value& debounce = engine::undefined,
                  const engine::Value& call_if_inactive = engine::undefined,
                  const engine::Value& call_if_destroyed = engine::undefined,
                  const engine::Value& data = engine::undefined);
  static const engine::StructType& type_info();
};

// Queues a delayed method; returns the record queued, the waiting record restarted (debounce),
// or undefined when nothing was queued (an unregistered frame id, or a record with the same id
// waiting in the chosen queue without debounce).
engine::Value tl_delayed_method(const engine::Value& trellane_id,
                                const engine::Value& delay_seconds, const engine::Value& callback,
                                const engine::Value& id = engine::undefined,
                                const engine::Value& repeating = engine::undefined,
                                const engine::Value& call_if_inactive = engine::undefined,
                                const engine::Value& call_if_destroyed = engine::undefined,
                                const engine::Value& post_draw = engine::undefined,
                                const engine::Value& debounce = engine::undefined,
                                const engine::Value& data = engine::undefined);

// Runs the record when it is due; true when it is to leave its queue.
bool _tl_delayed_method_update(const engine::Value& record);

// Removes the first waiting record with the id (a record's `id`, or the value itself), searching
// delayed_methods and then post_draw_delayed_methods, each from the back. True when one was
// removed; undefined otherwise.
engine::Value tl_delayed_method_cancel(const engine::Value& record_or_id);

// One pass of the driver over a queue: each record, in order, is updated and removed when done;
// records appended during the pass are examined in the same pass, up to a thousand of them;
// further ones wait for the next pass and the cut is logged.
void _tl_delayed_methods_run(const engine::Value& queue);

}  // namespace skirmada

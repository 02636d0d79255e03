#pragma once
// The event bus of the UI framework, and the callback definitions that frames declare.
//
// Any code emits an event by name with one data value (tl_event_emit); every callback registered
// under that name is then called, in registration order, on behalf of the frame that registered
// it. A registration is skipped while its frame is inactive or overtaken (unless its flags say
// otherwise), dropped by the first emission that finds its frame gone, and listed in its frame's
// `callbacks` so that it can be purged with the frame. While an event is emitted its
// registrations are not removed but queued in the registry's callbacks_to_remove; the driver
// drains that queue once per frame.
//
// An emission visits the registrations that the event had when it began, from a snapshot, so a
// removal that takes effect at once during the emission (a forced purge, a purge from a nested
// emission of another event, tl_callbacks_purge_event) never makes it read past the list: a
// removed registration is passed over.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/ui/core/trellane_event_names.h"

namespace skirmada {

// A callback definition of a frame, with every key at its default, the event names normalised
// into `events` and the two tests of how it is triggered.
class TrellaneCallback : public engine::Struct {
 public:
  engine::Value callback;
  engine::Value event;
  engine::Value events;
  engine::Value delay = 0.0;
  engine::Value repeating = false;
  engine::Value once = false;
  engine::Value debounce = false;
  engine::Value refresh = false;
  engine::Value persistent = false;
  engine::Value call_if_inactive = false;
  engine::Value call_if_overtaken = false;
  engine::Value call_if_destroyed = false;
  engine::Value call_after_render = false;
  engine::Value id;

  // Copies every key of the definition that is not undefined onto the defaults (shared, not
  // copied), then takes `events` from "event" and then "events": a string becomes a one-name
  // array, an array is used itself.
  explicit TrellaneCallback(const engine::Value& definition = engine::undefined);
  static const engine::StructType& type_info();

  // `events` is an array of at least one name.
  bool is_event_triggered() const;
  // Not event-triggered, and a delay above 0.
  bool is_delay_triggered() const;
};

// The record itself when it is a TrellaneCallback, else a new one made from it.
engine::Value _tl_callback_parse(const engine::Value& value);

// One event name's registrations: `lookup` (ds_map from id to registration, for those with an
// id) and `functions` (ds_list of every registration in order), both owned by the record.
class TrellaneCallbackEvent : public engine::Struct {
 public:
  engine::Value event_id;
  engine::Value lookup;
  engine::Value functions;
  engine::Value cleaned_up = false;

  explicit TrellaneCallbackEvent(const engine::Value& event = engine::undefined);
  static const engine::StructType& type_info();

  // Frees `lookup` and `functions`; a second cleanup ends the program ("Duplicate cleanup in
  // trellane callback event " + the event name).
  void cleanup();
};

// One registration.
class TrellaneCallbackInfo : public engine::Struct {
 public:
  engine::Value id;
  engine::Value event;
  engine::Value callback;
  engine::Value delay = 0.0;
  engine::Value debounce = false;
  engine::Value call_if_overtaken = false;
  engine::Value call_if_inactive = false;
  engine::Value destroying = false;
  engine::Value trellane;

  // True once the registration has left its event's list; an emission walking a snapshot
  // passes it over.
  bool _removed = false;

  TrellaneCallbackInfo(const engine::Value& id = engine::undefined,
                       const engine::Value& event = engine::undefined,
                       const engine::Value& trellane_id = engine::undefined,
                       const engine::Value& callback = engine::undefined,
                       const engine::Value& delay = engine::undefined,
                       const engine::Value& debounce = engine::undefined,
                       const engine::Value& call_if_overtaken = engine::undefined,
                       const engine::Value& call_if_inactive = engine::undefined);
  static const engine::StructType& type_info();
};

// Registers a callback of the frame under the event name. Undefined (nothing registered) when no
// frame has the id. A live registration under the same id in the same event ends the program
// ("Can't register callback with ID " + id + " because it already exists."); one queued for
// removal is removed at once instead.
engine::Value tl_callback_register(const engine::Value& trellane_id, const engine::Value& event,
                                   const engine::Value& id, const engine::Value& callback,
                                   const engine::Value& call_if_inactive = engine::undefined,
                                   const engine::Value& call_if_overtaken = engine::undefined,
                                   const engine::Value& delay = engine::undefined,
                                   const engine::Value& debounce = engine::undefined);

// Calls the registrations that the event has now, in order, with (data, registration); delayed
// ones are handed to the delayed methods with the data.
void tl_event_emit(const engine::Value& event, const engine::Value& data = engine::undefined);

// Purges the registration (a record, whose `id` is used, or an id) from the event: at once, or
// queued while the event is being emitted and force is false. An event left without
// registrations is cleaned up.
void tl_callback_purge_ext(const engine::Value& event, const engine::Value& registration,
                           const engine::Value& force = engine::undefined);

// Queues a registration for removal by the driver (once).
void tl_callback_queue_for_destruction(const engine::Value& registration);

// Cleans the event's entry up and deletes it from the registry.
void tl_callback_cleanup_event(const engine::Value& event);

// Removes every registration of the event from its frame and cleans the event up; false when
// the event has no entry, else undefined.
engine::Value tl_callbacks_purge_event(const engine::Value& event);

// Emits the input event names that the name function makes from (action, player), from
// (action), and from nothing, in that order, all with one shared record {input_action,
// player_id}.
void _tl_trigger_input_event(TrellaneEventNameFn name, const engine::Value& input_action,
                             const engine::Value& player_id);

// The driver's drain of callbacks_to_remove: each queued registration leaves its event's list
// and lookup; an event left empty is cleaned up; the queue is emptied. A registration whose
// event entry is already gone is passed over, and a lookup key is deleted only while it still
// names that registration.
void _tl_callbacks_drain();

}  // namespace skirmada

#pragma once
// The queue of asynchronous events: completions of file, HTTP, dialog and platform work, handed
// to the instances that asked for them between frames.
//
// Producers (worker threads included: async_post is thread-safe) post an event with its target
// and its data. At the start of the next frame, on the main thread, the frame delivers every
// event posted before it began, one at a time, in posting order, never inside another event:
// the target's handler of that kind (on_async_http, ...) runs with async_load() giving the
// event's data. Events posted while the queue is being delivered wait for the following frame.
//
// async_load is a struct here (read with async_load()["id"]; a missing key reads as undefined).
// It is valid only while the handler runs: outside a handler async_load() is undefined. The
// struct itself is a value like any other, so a handler that keeps it keeps a live struct.
//
// Targets: an instance id gets the event alone; `all` (-3) broadcasts it to every active
// instance, in instance order, each seeing the same data. An event for an instance that no
// longer exists is dropped. An event for a deactivated instance is kept, in order, and
// delivered at the start of the first frame at which the instance is active again (a
// deactivated instance receives no events, but a completion is never lost while its instance
// lives).

#include <cstddef>

#include "engine/core/value.h"

namespace engine {

enum class AsyncKind {
  SaveLoad,  // on_async_save_load
  Http,      // on_async_http
  Dialog,    // on_async_dialog
  System,    // on_async_system
  Social,    // on_async_social
  Steam,     // on_async_steam
};

// Queues an event for the target (an instance id, or `all`). The payload is a struct (or
// undefined, which delivers an empty struct).
void async_post(const Value& target, AsyncKind kind, Value payload);
// The data of the asynchronous event whose handler runs; undefined elsewhere.
Value async_load();
// Events waiting for delivery.
size_t async_pending();
// The event number of a kind (ev_async_web, ...).
int async_event_number(AsyncKind kind) noexcept;

namespace detail {
// Delivers the events posted so far; called by the frame.
void async_deliver();
// Drops every waiting event.
void async_reset();
}  // namespace detail

}  // namespace engine

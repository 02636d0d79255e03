#pragma once
// Copying files through the file manager, so that the copy lands in the RAM cache and is
// written with the manager's bookkeeping.

#include "engine/core/value.h"

namespace skirmada {

// Copies at once: loads the source now and saves it under the destination, written to disk
// before the call returns. True when the destination now holds the source's contents on disk;
// false when the source does not exist or cannot be read, or when the write fails. An empty text
// is not copied (the save refuses it): the answer is then whether the destination exists.
bool async_manager_copy_sync(const engine::Value& source, const engine::Value& destination,
                             const engine::Value& is_string = false);
// Starts an asynchronous copy: the id of a new o_async_copier, or -4 (no instance) when the
// source does not exist.
engine::Value async_manager_copy(const engine::Value& source, const engine::Value& destination,
                                 const engine::Value& is_string = engine::undefined);
// The copier's status (COPYING, SUCCEEDED, FAILED), or NOT_FOUND when the value names no copier.
engine::Value async_manager_get_copy_status(const engine::Value& copier);
// True when the copy has ended, or when the value names no instance.
bool async_manager_copy_finished(const engine::Value& copier);
// True only while the copier exists with its copy succeeded.
bool async_manager_copy_succeeded(const engine::Value& copier);

}  // namespace skirmada

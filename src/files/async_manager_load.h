#pragma once
// Loading through the file manager. A file in the RAM cache is served at once, without disk
// access; otherwise it is read at once (a synchronous load, or a file that lies only under its
// bare name) or in the manager's next step through a read group. The contents are then read
// from the cache, as text or as a buffer, by operation id or by file name.
//
// A buffer result is either a copy the caller owns and deletes, or the cache's own buffer, which
// the caller may read but must not keep, change or delete; each function says which.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// A new load operation id; -1 when the file exists neither in RAM nor on disk (or its name is
// refused). Without a manager: the fatal error "No async manager object instantiated.".
engine::Value async_manager_load(const engine::Value& name, const engine::Value& as_text = false,
                                 const engine::Value& sync = false);
// The file's text, or a new buffer the caller owns; "" or -1 when it cannot be read.
engine::Value async_manager_load_sync(const engine::Value& name,
                                      const engine::Value& as_text = false);
// Whether a file is queued for loading or being loaded (false without a manager).
bool async_manager_is_loading();
// Whether load operations exist that the manager has not purged yet (false without a manager).
bool async_manager_has_load_operations();
// Whether the file is cached with contents or lies on disk (under its storage or its bare name).
bool async_manager_file_exists(const engine::Value& name);
// Whether the cache holds contents for exactly this name; creates nothing.
bool async_manager_file_in_ram(const engine::Value& name);
// The cached text ("" when none; the record becomes a text file); "" without a manager.
std::string async_manager_get_string_from_ram(const engine::Value& name);
// The cached contents: a copy the caller owns (copy true, the default), or the cache's own
// buffer, the same one on every call while the contents stay; -1 when none.
engine::Value async_manager_get_buffer_from_ram(const engine::Value& name,
                                                const engine::Value& copy = true);
// The same for the file of an operation.
std::string async_manager_get_loaded_string(const engine::Value& id);
engine::Value async_manager_get_loaded_buffer(const engine::Value& id,
                                              const engine::Value& copy = false);

}  // namespace skirmada

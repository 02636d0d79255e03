#pragma once
// File names of the file manager: a text relative to the save area with "/" between folders.
// Its first folder is the file's storage group, the buffer group through which it is written and
// read ("default" when the name has no folder); the rest is its name within the group.
//
// A file lies on disk under one path, its storage name: group + "/" + rest (for a name with a
// folder that is the name itself; "settings.json" lies at "default/settings.json"). Every write
// of the manager goes there. A file that an older build wrote under its bare name is still read
// from there when the storage name holds nothing, and is then moved to its storage name.
//
// Names carry outside input (user ids, item names), so every name is checked once, here, before
// any disk access: a refused name fails its operation and the game goes on.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// [group, rest]: group is the text before the first "/" ("default" when that is empty), rest
// everything after it (the whole name when there is no "/"). Nothing else changes: no case, no
// trimming; "\" is no separator.
engine::Value async_manager_normalize_filename(const engine::Value& name);

// group + "/" + rest: where the file lies on disk.
std::string async_manager_storage_name(const engine::Value& name);

// Whether the manager may use the name, for writing (saves, deletes) or only for reading. A
// name is refused when it is not a non-empty text, holds a control character or "\", has a ".."
// or a "." part, names a drive ("C:..."), is absolute (a read inside the game's included files
// excepted), ends in "/" (a folder, not a file), or leads outside the game's folders or back to
// one of their roots (engine::file_resolve). The reason goes to *why.
bool async_manager_filename_allowed(const engine::Value& name, bool for_write,
                                    std::string* why = nullptr);

}  // namespace skirmada

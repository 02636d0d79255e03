#pragma once
// The system's protected secret store, as this system has none: named secrets of the user who
// runs the game, kept in one file of the save area's root (".credentials", or the path in
// SKIRMADA_CREDENTIALS) that only that user may read or write, apart from every file the game
// writes through its file manager. Each change rewrites the whole file atomically (a temporary
// file created with owner-only rights, flushed, renamed over the old one). Nothing here logs a
// secret; a failure logs the entry's name at most.

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/value.h"

namespace engine {

// Stores the secret under the name, replacing an earlier one. False when the name is empty or
// holds a tab or a line break, or the file could not be written.
bool credential_store_set(StrArg name, StrArg secret);
// Makes the entries whose names begin with the prefix exactly these (name, secret) pairs, in one
// read and at most one write of the file (none when nothing changes): an entry of the list
// replaces the stored one of its name, a stored entry under the prefix that the list lacks is
// removed, entries outside the prefix are kept. Names that are not allowed (see above) or lie
// outside the prefix are left out. Its time grows with the file's size. False when the file
// could not be written.
bool credential_store_set_group(StrArg prefix,
                                const std::vector<std::pair<std::string, std::string>>& entries);
// The secret stored under the name, or nullopt.
std::optional<std::string> credential_store_get(StrArg name);
// Every entry whose name begins with the prefix, by name, in one read of the file.
std::unordered_map<std::string, std::string> credential_store_get_group(StrArg prefix);
// Removes the name's entry; false when there was none.
bool credential_store_remove(StrArg name);
// The names of every entry, in the order they were first stored.
std::vector<std::string> credential_store_names();
// The store's file.
std::string credential_store_path();

}  // namespace engine

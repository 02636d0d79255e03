#pragma once
// The system's protected secret store, as this system has none: named secrets of the user who
// runs the game, kept in one file of the save area's root (".credentials", or the path in
// SKIRMADA_CREDENTIALS) that only that user may read or write, apart from every file the game
// writes through its file manager. Each change rewrites the whole file atomically (a temporary
// file created with owner-only rights, flushed, renamed over the old one). Nothing here logs a
// secret; a failure logs the entry's name at most.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace engine {

// Stores the secret under the name, replacing an earlier one. False when the name is empty or
// holds a tab or a line break, or the file could not be written.
bool credential_store_set(StrArg name, StrArg secret);
// The secret stored under the name, or nullopt.
std::optional<std::string> credential_store_get(StrArg name);
// Removes the name's entry; false when there was none.
bool credential_store_remove(StrArg name);
// The names of every entry, in the order they were first stored.
std::vector<std::string> credential_store_names();
// The store's file.
std::string credential_store_path();

}  // namespace engine

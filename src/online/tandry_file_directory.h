#pragma once
// The local folder of the online service client: everything the client stores on disk lies
// below one folder that depends on the chosen server and, on Steam, on the Steam user.

#include <string>

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The chosen server: 0 development, 1 beta, 2 live, 3 local. The client's start-up sets it;
// until then it is the beta server, the default of a game not started as a headless test.
inline engine::Value TANDRY_SERVER = 1;
// The local folder prefix of each server, indexed by TANDRY_SERVER.
inline engine::Value TANDRY_ROOT_DIRECTORIES = engine::array_of({"Dev/", "", "", "Local/"});

// The chosen server's folder prefix followed directly by the folder name; on Steam, with the
// Steam layer up, the Steam user id as text and "/" come first.
std::string tandry_get_file_directory(engine::StrArg folder);
// Forgets the master-file data in memory: the search lookup tags, the alias cache and queue, the
// crate metadata, every named timestamp and every user record.
void tandry_purge_master_data_in_ram();
// Forgets the current user's data in memory: queued telemetry, the recently-added e-mail flag,
// pending storage stat changes and the storage search cache.
void tandry_purge_user_data_in_ram();
// Resets every cache of the client: cookies, storage searches, named timestamps, display names,
// pending stat changes and stored item bodies, then tells the player and saves the client's
// files. The current user stays signed in and has their display name asked for again.
void tandry_clear_cache();

}  // namespace skirmada

#pragma once
// Where the game's own save files lie: the game folder inside the online client's folder of the
// chosen server, the global data file and each user's data file in it, and the included
// (read-only) data files.

#include <string>

#include "engine/core/value.h"
#include "engine/io/file.h"

namespace skirmada {

// The client folder "Game": "Game" on the live and beta servers, "Dev/Game" or "Local/Game" on
// the development and local ones, with the Steam user id and "/" in front on Steam.
std::string game_get_save_data_top_level_path();
// The game folder followed by "/global.json".
std::string game_get_global_data_filename();
// The game folder, "/user-", the user's key ("guest" for nobody) and ".json". Without a user
// (undefined) the signed-in user is taken.
std::string game_get_user_data_filename(const engine::Value& user = engine::undefined);
// The included files' folder followed directly by the name (no separator is added).
using engine::included_file_get_path;

}  // namespace skirmada

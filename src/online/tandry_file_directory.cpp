/*
 * Works out where the client's files lie and resets groups of its in-memory data. The two purge
 * functions only forget data in memory, while clearing the cache also asks for names again and
 * writes the files.
 */
#include "src/online/tandry_file_directory.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/online/http_send.h"
#include "src/online/o_tandry_alias_retriever.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_telemetry.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

std::string tandry_get_file_directory(StrArg folder) {
  // The server must be an index from 0 to 3. On server 0, the folder "Tandry/Users/" for Steam
  // user 123 becomes "123/Dev/Tandry/Users/".
  std::string path = string(array_get(TANDRY_ROOT_DIRECTORIES, real(TANDRY_SERVER)));
  path += folder.view();
  if (on_steam() && steam_layer_initialised()) {
    path = string(steam_layer_user_steam_id()) + "/" + path;
  }
  return path;
}

void tandry_purge_master_data_in_ram() {
  TANDRY_SEARCH_LOOKUP_TAGS = struct_create();
  TANDRY_ALIASES = struct_create();
  TANDRY_ALIASES_TO_GET = struct_create();
  TANDRY_CRATE_METADATA = struct_create();
  tandry_timestamps_purge_all();
  tandry_users_clear();
}

void tandry_purge_user_data_in_ram() {
  telemetry_clear_documents();
  TANDRY_EMAIL_RECENTLY_ADDED = false;
  tandry_storage_clear_stat_changes();
  TANDRY_SEARCH_CACHE = struct_create();
}

void tandry_clear_cache() {
  http_cookies_purge();
  tandry_storage_purge_search_cache_all();
  tandry_timestamps_purge_all();
  tandry_alias_clear_cache();
  tandry_storage_clear_stat_changes();
  // The result is dropped on purpose: asking for the name after the alias cache was emptied is
  // what gets it requested again by the send below.
  tandry_alias_get_cached(TANDRY_CURRENT_USER);
  tandry_storage_purge_all();
  tandry_show_message(Value(tandry_get_text("web_cache_cleared")), 1);
  tandry_send_alias_request_all();
  // Saving comes last so that the files on disk hold the emptied state.
  tandry_save_all();
}

}  // namespace skirmada

/*
 * Decides which server the client talks to and carries out a switch at run time. At start-up a
 * default is worked out, may be replaced by a draw, and gives way to the index in the server file.
 * A switch first brings that file in line with the choice, then clears the data in memory, sets
 * the new index, rebuilds the paths and resets the users before it changes room.
 */
#include "src/online/tandry_server.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/random.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/files/async_manager_delete.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_secure_file.h"
#include "src/online/tandry_staff_credentials.h"
#include "src/online/tandry_users.h"
#include "src/platform/device_users.h"
#include "src/startup/dev_config.h"
#include "src/startup/o_init.h"
#include "src/startup/version.h"

namespace skirmada {

using namespace engine;

double tandry_get_default_server() { return vantor_headless || dev_config() ? 0 : 1; }

double tandry_check_server_to_connect(const Value& allow_beta_in) {
  // An undefined argument counts as allowed, like the declared default.
  const bool allow_beta = allow_beta_in.is_undefined() || static_cast<bool>(allow_beta_in);
  // 1-2.
  double from_file = -1;
  if (async_manager_file_exists(kTandryServerFile)) {
    // The last argument has a file that fails the check deleted. One that passes but names no
    // server is only ignored and stays.
    const Value loaded = tandry_read_file_string(async_manager_load_sync(kTandryServerFile, true),
                                                 kTandryServerFile, true);
    auto* r = struct_cast<TandryLoadedSecureFile>(loaded);
    if (r && static_cast<bool>(r->valid) && array_length(r->body) > 0) {
      const std::string line = string(r->body.at(0));
      echo("Overriding server with", line);
      // Only an index of the server table is taken: anything else would stop the start-up on
      // the server assertion.
      const bool index = line.size() == 1 && line[0] >= '0' && line[0] <= '3';
      // One digit from 0 to 3: "2" gives 2, while "12", "7" and an empty line are refused.
      if (index) {
        from_file = line[0] - '0';
      } else {
        echo("The server file names no server. Ignoring it.");
      }
    }
  }
  // 3-4.
  double answer = tandry_get_default_server();
  const Value version = qloryVersioningVersion("array");
  if (array_length(version) > 3 && real(version.at(3)) > 0) {
    // A draw within the tolerance above a tenth is lucky too.
    const bool lucky = real_le(random(1), 0.1);
    answer = allow_beta && lucky ? 1 : 2;
  }
  // 5.
  if (from_file != -1) answer = from_file;
  return answer;
}

void tandry_write_server_file(const Value& index) {
  tandry_write_to_file(kTandryServerFile, 0, string(index));
}

void tandry_delete_server_file() { async_manager_delete_file(kTandryServerFile); }

void tandry_change_server(const Value& index) {
  // 1.
  if (index == TANDRY_SERVER) return;
  // 2.
  if (index == Value(tandry_get_default_server())) {
    tandry_delete_server_file();
  } else {
    tandry_write_server_file(index);
  }
  // 3-5.
  tandry_purge_master_data_in_ram();
  tandry_purge_user_data_in_ram();
  // The index is set after the old data is dropped and before the paths are rebuilt.
  TANDRY_SERVER = index;
  tandry_init_file_paths();
  // 6-7.
  DEVICE_TARGET_USER = DEVICE_CURRENT_USER;
  tandry_set_target_user("");
  tandry_set_current_user("");
  // 8.
  if (real(TANDRY_SERVER) == 0) set_tandry_dev_server_token_from_staff_credentials();
  // 9-10.
  async_manager_force_save_all();
  room_goto(room_user_transition());
}

}  // namespace skirmada

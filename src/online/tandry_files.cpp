/*
 * Saves the client's state as JSON and reads stored files back through asynchronous operations.
 * The master file holds data shared by all accounts, and a separate file per user holds pending
 * stat changes and telemetry. Sign-in tokens are kept out of the master file and go to the
 * credential store, under names that begin with the master file's name. Saves normally pass a
 * cooldown to the writer, and an immediate save passes 0.
 */
#include "src/online/tandry_files.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/platform/credential_store.h"
#include "src/files/async_manager_delete.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_operation.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_secure_file.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_telemetry.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_users.h"

namespace skirmada {

using namespace engine;

namespace {

// Every entry of the current master file starts with this.
std::string entry_prefix() { return string(TANDRY_MASTER_FILE) + ":"; }

}  // namespace

// With a master file named "m", user 42 gets the entry "m:token:42". Saving and reading both build
// the name here, so a change to it would leave stored tokens unfound.
std::string tandry_credential_entry_token(StrArg user_id) {
  return entry_prefix() + "token:" + std::string(user_id.view());
}
std::string tandry_credential_entry_dev_token() { return entry_prefix() + "devtoken"; }

// A missing entry and an empty one both come back as empty text.
std::string tandry_credential_get_token(StrArg user_id) {
  return credential_store_get(tandry_credential_entry_token(user_id.view())).value_or("");
}
std::string tandry_credential_get_dev_token() {
  return credential_store_get(tandry_credential_entry_dev_token()).value_or("");
}

std::unordered_map<std::string, std::string> tandry_credential_get_all() {
  return credential_store_get_group(entry_prefix());
}

// An undefined user is treated as the empty id, so a file name results even when nobody is signed
// in.
std::string tandry_get_user_filename(const Value& user_id) {
  return tandry_get_file_directory("Tandry/Users/" +
                                   tandry_user_key(user_id.is_undefined() ? Value("") : user_id));
}

void tandry_save_master(const Value& immediately) {
  // 1. The live records, but the users without their tokens.
  Value crates = array_create(0);
  // Only the names of the crates go into the master file, not their metadata.
  if (is_struct(TANDRY_CRATE_METADATA)) crates = struct_get_names(TANDRY_CRATE_METADATA);
  Value users = struct_create();
  // Every token of the master file goes to the secret store in one write; tokens of accounts
  // that are no longer recorded (forgotten, logged out) leave it in the same write.
  std::vector<std::pair<std::string, std::string>> secrets;
  if (is_struct(TANDRY_USERS)) {
    const Value ids = struct_get_names(TANDRY_USERS);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
      const std::string id = string(ids.at(i));
      const Value record = struct_get(TANDRY_USERS, id);
      // An entry that is not a record has no token to strip and is saved as it stands.
      if (!is_struct(record)) {
        struct_set(users, id, record);
        continue;
      }
      // The token is left out of a copy, because removing it from the live record would take it
      // from the running session.
      Value copy = struct_create();
      const Value names = struct_get_names(record);
      for (int64_t k = 0; k < static_cast<int64_t>(array_length(names)); ++k) {
        const std::string name = string(names.at(k));
        if (name != "token") struct_set(copy, name, struct_get(record, name));
      }
      struct_set(users, id, copy);
      // 2. The record's token goes to the secret store.
      const Value token = struct_get(record, "token");
      // An empty or non-text token is not collected, so the group write below drops any entry
      // stored earlier for this user.
      if (token.is_string() && !token.str().empty()) {
        secrets.emplace_back(tandry_credential_entry_token(id), token.str());
      }
    }
  }
  if (!string(TANDRY_DEV_SERVER_TOKEN).empty()) {
    secrets.emplace_back(tandry_credential_entry_dev_token(), string(TANDRY_DEV_SERVER_TOKEN));
  } else if (const auto kept = credential_store_get(tandry_credential_entry_dev_token());
             kept && !kept->empty()) {
    // No token in memory (a failed sign-in, a master file that did not load): the one stored
    // before stays for the next start, which restores it.
    secrets.emplace_back(tandry_credential_entry_dev_token(), *kept);
  }
  // The list must be complete by now, since this write replaces the whole group and an entry
  // missing from it is lost.
  credential_store_set_group(entry_prefix(), secrets);
  const Value master = struct_create({{"announcements", TANDRY_ANNOUNCEMENTS},
                                      {"lookups", TANDRY_SEARCH_LOOKUP_TAGS},
                                      {"aliases", TANDRY_ALIASES},
                                      {"crates", crates},
                                      {"cur_user", TANDRY_CURRENT_USER},
                                      {"terms_v", TANDRY_TERMS_MOST_RECENT_VERSION},
                                      {"privacy_v", TANDRY_PRIVACY_MOST_RECENT_VERSION},
                                      {"users", users},
                                      {"timestamps0", TANDRY_TIMESTAMPS}});
  // 3-4.
  tandry_write_to_file(TANDRY_MASTER_FILE,
                       static_cast<bool>(immediately) ? 0 : kTandryMasterSaveCooldown,
                       json_stringify(master));
}

// Both the file name and the contents come from the current globals, so pending changes must be
// saved before another user becomes the current one.
void tandry_save_user(const Value& immediately) {
  const Value user =
      struct_create({{"stat_changes", TANDRY_STAT_CHANGES}, {"telemetry", TELEMETRY_BATCHES}});
  tandry_write_to_file(tandry_get_user_filename(TANDRY_CURRENT_USER),
                       static_cast<bool>(immediately) ? 0 : kTandryUserSaveCooldown,
                       json_stringify(user));
}

// Passing true skips the cooldown for the master and user files.
void tandry_save_all() {
  tandry_storage_save_metadata_cache_all();
  tandry_save_master(true);
  tandry_save_user(true);
}

// Meant to be polled with the same id until the result is no longer pending. A finished or failed
// operation is purged as it is reported, so its result can be fetched only once and the caller
// must keep it.
Value tandry_read_string_async(const Value& operation_id) {
  if (operation_id.is_numeric() && real(operation_id) >= 0) {
    const Value status = async_manager_get_status(operation_id);
    if (status == Value(1)) {
      // The text and the path are fetched before the purge, which discards the operation they
      // belong to.
      const std::string text = async_manager_get_loaded_string(operation_id);
      const std::string path = async_manager_get_operation_filepath(operation_id);
      const Value result = tandry_read_file_string(text, path, true);
      async_manager_purge_operation(operation_id);
      return result;
    }
    if (status == Value(0)) {
      async_manager_purge_operation(operation_id);
      // A failed load returns a fresh record that is not marked pending, which tells the caller to
      // stop waiting.
      return Value(struct_new<TandryLoadedSecureFile>());
    }
  }
  // Any other status ends here, and so does an id that is not a number or is below 0.
  auto pending = struct_new<TandryLoadedSecureFile>();
  pending->pending = true;
  return Value(pending);
}

}  // namespace skirmada

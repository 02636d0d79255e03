#pragma once
// The client's own files: the master file (the device's accounts without their tokens, the
// alias cache, the crates with local caches, the storage lookup tags, the named timestamps, the
// legal-document versions and the current account) and one user file per account (its pending
// storage statistics and its unsent telemetry), both secured text with one line of JSON. The
// account tokens and the development server's token never enter these files: each master save
// keeps them in the system's secret store, one entry per token, named after the master file.

#include <string>
#include <unordered_map>

#include "engine/core/value.h"

namespace skirmada {

// Save cool-downs in seconds.
inline constexpr double kTandryMasterSaveCooldown = 10;
inline constexpr double kTandryUserSaveCooldown = 12;

// The user file of the id ("guest" for the empty id) in the chosen server's folder.
std::string tandry_get_user_filename(const engine::Value& user_id);
// Queues the master file's write (at once: cool-down 0, else 10 seconds) and brings the secret
// store to exactly the tokens of the records written (and the development server's token while
// one is set).
void tandry_save_master(const engine::Value& immediately = false);
// Queues the current account's user file (at once: cool-down 0, else 12 seconds).
void tandry_save_user(const engine::Value& immediately = false);
// The crate metadata caches, then the master file and the user file at once.
void tandry_save_all();
// The secured read of a text load queued with the file manager: pending until the load has
// ended, then once the verified result (a file failing its check is deleted), then pending again.
engine::Value tandry_read_string_async(const engine::Value& operation_id);

// The names of the secret store's entries that belong to the current master file.
std::string tandry_credential_entry_token(engine::StrArg user_id);
std::string tandry_credential_entry_dev_token();
// The token the secret store holds for the user id of the current master file, or "".
std::string tandry_credential_get_token(engine::StrArg user_id);
// The development server's token the secret store holds for the current master file, or "".
std::string tandry_credential_get_dev_token();
// Every entry of the current master file in the secret store (entry name -> secret), in one
// read of the store.
std::unordered_map<std::string, std::string> tandry_credential_get_all();

}  // namespace skirmada

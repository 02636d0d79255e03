#pragma once
// The staff developer credentials: the development server's user name and password, which a
// staff account downloads on the beta and live servers for use on the development server. They
// stay in the system's secret store, never in a file of the save area.

#include "engine/core/value.h"

namespace skirmada {

// The secret store's entry holding the credentials' JSON text.
inline constexpr const char* kStaffCredentialsEntry = "staff/dev_site_creds";

// Keeps the downloaded JSON text (a record with "tandry_dev_server_user_name" and
// "tandry_dev_server_cred") in the secret store, replacing an earlier one.
void tandry_staff_credentials_store(engine::StrArg json_text);
// Sets TANDRY_DEV_SERVER_TOKEN to the Base64 of the stored user name, ":" and credential; false,
// with the token unchanged, when nothing usable is stored.
bool set_tandry_dev_server_token_from_staff_credentials();

}  // namespace skirmada

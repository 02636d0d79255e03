/*
 * Moves the credentials' JSON text into the secret store and later back out to set the token;
 * storing hands it over unparsed and only echoes a failure, so malformed text goes unnoticed until
 * the token is set from it.
 */
#include "src/online/tandry_staff_credentials.h"

#include <optional>
#include <string>

#include "engine/core/hash.h"
#include "engine/core/struct.h"
#include "engine/platform/credential_store.h"
#include "src/core/data/json_helpers.h"
#include "src/core/log/echo.h"
#include "src/online/tandry_client.h"

namespace skirmada {

using namespace engine;

void tandry_staff_credentials_store(StrArg json_text) {
  if (!credential_store_set(kStaffCredentialsEntry, json_text.view())) {
    echo("Could not keep the staff developer credentials.");
  }
}

bool set_tandry_dev_server_token_from_staff_credentials() {
  const std::optional<std::string> text = credential_store_get(kStaffCredentialsEntry);
  if (!text) return false;
  return set_tandry_dev_server_token_from_data(json_parse_safe(*text));
}

}  // namespace skirmada

#pragma once
// The client's configuration: the service's addresses and the integrity constants of its local
// files. Each value has a built-in default and may be set from the environment before the first
// read (SKIRMADA_TANDRY_URL_DEV, _URL_BETA, _URL_LIVE, _URL_LOCAL, SKIRMADA_TANDRY_DOMAIN,
// SKIRMADA_TANDRY_CHAIN_SALT, SKIRMADA_TANDRY_FINAL_SALT,
// SKIRMADA_TANDRY_CREDENTIAL_SALT, SKIRMADA_TANDRY_STAFF_CREDENTIALS_CRATE and _ITEM, and
// SKIRMADA_TANDRY_FEEDBACK_ISSUE_URL, SKIRMADA_TANDRY_STAFF: up to eight "id:colour" pairs
// separated by ",", the colour as a decimal number); tests set the fields directly, to
// point the client at a server on loopback.

#include <array>
#include <string>

namespace skirmada {

struct TandryConfig {
  // Origins (scheme, host and, for the local server, a port; no trailing "/") by server index:
  // development, beta, production, local.
  std::array<std::string, 4> base_urls;
  // The web domain that the development, beta and production hosts share.
  std::string domain;
  // Integrity constants of the salted digests: six decimal digits, and 60 letters and digits.
  std::string chain_salt;
  std::string final_salt;
  // The 13 decimal digits that salt the integrity hash of elevated user types.
  std::string credential_salt;
  // The service user ids and colours (0xBBGGRR) of the eight staff members that developer tools
  // recognise, in table order.
  std::array<std::string, 8> staff_ids;
  std::array<double, 8> staff_colors;
  // The storage item (crate and item id) whose body is the staff's developer-server credentials.
  std::string staff_credentials_crate;
  std::string staff_credentials_item;
  // The new-issue page of the feedback tool's tracker, everything before its query.
  std::string feedback_issue_url;
};

// The configuration in effect (read from the environment on first use).
TandryConfig& tandry_config();
// The built-in values alone, without the environment.
TandryConfig tandry_config_defaults();

}  // namespace skirmada

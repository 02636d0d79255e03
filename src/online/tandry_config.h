#pragma once
// The client's configuration: the service's addresses and the integrity constants of its local
// files. Each value has a built-in default and may be set from the environment before the first
// read (SKIRMADA_TANDRY_URL_DEV, _URL_BETA, _URL_LIVE, _URL_LOCAL, SKIRMADA_TANDRY_DOMAIN,
// SKIRMADA_TANDRY_CHAIN_SALT, SKIRMADA_TANDRY_FINAL_SALT); tests set the fields directly, to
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
};

// The configuration in effect (read from the environment on first use).
TandryConfig& tandry_config();
// The built-in values alone, without the environment.
TandryConfig tandry_config_defaults();

}  // namespace skirmada

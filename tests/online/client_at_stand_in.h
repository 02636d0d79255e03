#pragma once
// Points the service client at a stand-in of the service on loopback.

#include <cstdlib>

#include "engine/io/os.h"
#include "src/online/tandry_config.h"
#include "tests/online/stand_in_service.h"

namespace skirmada::testing {

// Every server address and the domain go to the stand-in, loopback bypasses any proxy, and the
// network stand-in reports a connection. Returns the configuration to put back.
inline TandryConfig client_at_stand_in(const StandInService& service) {
  ::setenv("no_proxy", "127.0.0.1", 1);
  ::setenv("NO_PROXY", "127.0.0.1", 1);
  TandryConfig saved = tandry_config();
  // A release-candidate build picks beta or production; all three service servers are the
  // stand-in here.
  for (int i = 0; i < 3; ++i) tandry_config().base_urls[i] = service.origin();
  tandry_config().domain = "127.0.0.1";
  engine::detail::os_set_network_stand_in(true);
  return saved;
}

}  // namespace skirmada::testing

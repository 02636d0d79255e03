// The main function of every test program. ctest runs each test in a process of its own, and the
// tests of one program run side by side: each process takes a game folder of its own inside the
// program's, so that no test reads the settings, profile or run that another one saved. A process
// that a test starts (a child that saves until it is killed, one that prints what it loaded)
// inherits its parent's folder, as two sessions of one player share their files.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/io/os.h"

int main(int argc, char** argv) {
  const char* home = std::getenv("SKIRMADA_HOME");
  if (home != nullptr && *home != '\0' && std::getenv("SKIRMADA_TEST_OWN_HOME") == nullptr) {
    const std::string own = std::string(home) + "/process_" + std::to_string(::getpid());
    std::error_code ec;
    std::filesystem::remove_all(own, ec);
    std::filesystem::create_directories(own, ec);
    if (!ec) {
      ::setenv("SKIRMADA_HOME", own.c_str(), 1);
      ::setenv("SKIRMADA_TEST_OWN_HOME", "1", 1);
    }
  }
  // No test reaches a network unless it stands one in: what the game sends on its own (the main
  // menu's configuration refresh) never leaves the machine.
  engine::detail::os_set_network_stand_in(false);
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}

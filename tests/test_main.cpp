// The main function of every test program. ctest runs each test in a process of its own, and the
// tests of one program run side by side: each process takes a game folder of its own inside the
// program's, so that no test reads the settings, profile or run that another one saved. A process
// that a test starts (a child that saves until it is killed, one that prints what it loaded)
// inherits its parent's folder, as two sessions of one player share their files.
//
// A program run whole, every test in one process, gives each test what a process of its own
// would: the game folder emptied and its files' home there, the machine's clocks and no network
// as the test begins. What else a test changes it puts back itself.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/date.h"
#include "engine/core/guard.h"
#include "engine/io/file.h"
#include "engine/io/os.h"

namespace {

class EachTestFresh : public ::testing::EmptyTestEventListener {
 public:
  explicit EachTestFresh(std::string folder) : folder_(std::move(folder)) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    if (!folder_.empty()) {
      std::error_code ec;
      std::vector<std::filesystem::path> entries;
      for (std::filesystem::directory_iterator i(folder_, ec), end; !ec && i != end;
           i.increment(ec)) {
        entries.push_back(i->path());
      }
      for (const auto& entry : entries) std::filesystem::remove_all(entry, ec);
    }
    engine::file_set_save_area("");
    engine::date_set_clock({});
    engine::date_set_frame_clock(nullptr, nullptr);
    engine::detail::os_set_network_stand_in(false);
    if (std::getenv("SKIRMADA_GUARD_DUMP")) engine::guard_enable(true);
  }
  // A survey of the read guard over any tests: with SKIRMADA_GUARD_DUMP naming a folder, the
  // guard is on through every test, and each test's reports are written there, a file a test.
  void OnTestEnd(const ::testing::TestInfo& info) override {
    const char* dump = std::getenv("SKIRMADA_GUARD_DUMP");
    if (!dump) return;
    std::string file = std::string(info.test_suite_name()) + "." + info.name();
    for (char& c : file)
      if (c == '/') c = '_';
    std::ofstream out(std::string(dump) + "/" + file + ".txt");
    for (const auto& r : engine::guard_reports()) {
      out << "@@ " << engine::guard_kind_name(r.kind) << " | " << r.subject << " | " << r.detail
          << " | " << r.count << "\n"
          << r.stack << "\n";
    }
    engine::guard_enable(false);
  }

 private:
  std::string folder_;  // empty in a child, which shares its parent's
};

}  // namespace

int main(int argc, char** argv) {
  std::string own;
  const char* home = std::getenv("SKIRMADA_HOME");
  if (home != nullptr && *home != '\0' && std::getenv("SKIRMADA_TEST_OWN_HOME") == nullptr) {
    own = std::string(home) + "/process_" + std::to_string(::getpid());
    std::error_code ec;
    std::filesystem::remove_all(own, ec);
    std::filesystem::create_directories(own, ec);
    if (!ec) {
      ::setenv("SKIRMADA_HOME", own.c_str(), 1);
      ::setenv("SKIRMADA_TEST_OWN_HOME", "1", 1);
    } else {
      own.clear();
    }
  }
  // No test reaches a network unless it stands one in: what the game sends on its own (the main
  // menu's configuration refresh) never leaves the machine.
  engine::detail::os_set_network_stand_in(false);
  ::testing::InitGoogleMock(&argc, argv);
  // The listeners own it.
  ::testing::UnitTest::GetInstance()->listeners().Append(new EachTestFresh(own));
  return RUN_ALL_TESTS();
}

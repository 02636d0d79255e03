// Every test program runs in an empty game folder of its own: when SKIRMADA_HOME is not set (a
// test program started by hand rather than by ctest, which gives each one its own folder), one
// is made in the temporary folder before main and removed at exit, so that no test reads or
// writes the user's game folder, settings file or secret store.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string& made_home() {
  static std::string path;
  return path;
}

void remove_made_home() {
  std::error_code ec;
  std::filesystem::remove_all(made_home(), ec);
}

const bool g_test_home_set = [] {
  const char* given = std::getenv("SKIRMADA_HOME");
  if (given && *given) return true;
  std::error_code ec;
  std::string pattern =
      (std::filesystem::temp_directory_path(ec) / "skirmada-test-XXXXXX").string();
  if (ec) pattern = "/tmp/skirmada-test-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  made_home() = pattern;
  setenv("SKIRMADA_HOME", pattern.c_str(), 1);
  std::atexit(remove_made_home);
  return true;
}();

}  // namespace

// Every benchmark program runs in an empty game folder of its own: when SKIRMADA_HOME is not set
// (a benchmark started by hand), one is made in the temporary folder before main and removed at
// exit, so that no benchmark reads or writes the user's game folder. bench/run gives each
// benchmark its own folder besides.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string& made_home() {
  static std::string path;
  return path;
}

void remove_home() {
  std::error_code ec;
  std::filesystem::remove_all(made_home(), ec);
}

const bool g_home_set = [] {
  const char* given = std::getenv("SKIRMADA_HOME");
  if (given && *given) return true;
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "skirmada-bench-XXXXXX").string();
  if (ec) pattern = "/tmp/skirmada-bench-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  made_home() = pattern;
  setenv("SKIRMADA_HOME", pattern.c_str(), 1);
  std::atexit(remove_home);
  return true;
}();

}  // namespace

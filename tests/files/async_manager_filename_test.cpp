/*
 * Checks how a file name is split into a folder group and a rest, and which names may be written
 * or read. Both tests walk a table of cases and print the name of a case that fails. The split
 * works on the text alone, while the permission table also needs the path of an included file,
 * which may be read but not written.
 */
#include "src/files/async_manager_filename.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/file.h"

using namespace engine;
using namespace skirmada;

namespace {

// One name with its expected split; storage is group, slash and rest joined, even when the rest is
// empty.
struct Broken {
  const char* name;
  const char* group;
  const char* rest;
  const char* storage;
};

TEST(AsyncManagerFilename, BreaksAtTheFirstSlashOnly) {
  // With nothing before the first slash, or no slash at all, the group is default:
  // "/settings.json" gives "default" and "settings.json". Backslashes do not split.
  const Broken cases[] = {
      {"settings.json", "default", "settings.json", "default/settings.json"},
      {"Game/global.json", "Game", "global.json", "Game/global.json"},
      {"76561198000000000/Game/user-guest.json", "76561198000000000", "Game/user-guest.json",
       "76561198000000000/Game/user-guest.json"},
      {"/settings.json", "default", "settings.json", "default/settings.json"},
      {"Dev/", "Dev", "", "Dev/"},
      {"", "default", "", "default/"},
      {"a//b", "a", "/b", "a//b"},
      {"a\\b\\c.json", "default", "a\\b\\c.json", "default/a\\b\\c.json"},
      {"MiXeD/Case.JSON", "MiXeD", "Case.JSON", "MiXeD/Case.JSON"},
  };
  for (const Broken& c : cases) {
    const Value b = async_manager_normalize_filename(c.name);
    EXPECT_EQ(b.at(0).str(), c.group) << c.name;
    EXPECT_EQ(b.at(1).str(), c.rest) << c.name;
    EXPECT_EQ(async_manager_storage_name(c.name), c.storage) << c.name;
  }
}

TEST(AsyncManagerFilename, RefusesNamesThatLeaveTheSaveArea) {
  struct Case {
    Value name;
    bool write_ok;
    bool read_ok;
  };
  const std::string included = included_file_get_path("credits/credits.json");
  // A path part that is just one or two dots is refused, but dots inside a longer part are
  // allowed. The name with a zero byte is given its length of 8, as a plain literal would end at
  // that byte.
  const Case cases[] = {
      {"Game/user-abc.json", true, true},
      {"settings.json", true, true},
      {"a..b/c..json", true, true},
      {"Game/user-../../etc.json", false, false},
      {"../outside.json", false, false},
      {"Game/..", false, false},
      {".", false, false},
      {"./.", false, false},
      {"a/.", false, false},
      {"./settings.json", false, false},
      {"Game/./user.json", false, false},
      {".hidden/.json", true, true},
      {"Game/..json", true, true},
      {Value(included_file_get_path(".")), false, false},
      {"/etc/passwd", false, false},
      {"C:/Windows/win.ini", false, false},
      {"c:relative.json", false, false},
      {"Game\\user.json", false, false},
      {"Game/user\n.json", false, false},
      {std::string("Game/a\0b", 8), false, false},
      {"Game/", false, false},
      {"", false, false},
      {Value(5), false, false},
      {Value(included), false, true},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(async_manager_filename_allowed(c.name, true, &why), c.write_ok) << string(c.name);
    if (!c.write_ok) {
      EXPECT_FALSE(why.empty()) << string(c.name);
    }
    EXPECT_EQ(async_manager_filename_allowed(c.name, false), c.read_ok) << string(c.name);
  }
}

}  // namespace

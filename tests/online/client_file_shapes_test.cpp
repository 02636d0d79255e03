// The service client's own files on the device, the master file and the signed-in user's file,
// in odd shapes, written before a launch and read by that launch's real start-up against the
// stand-in service: a member of another kind, a null or an empty one takes its default and the
// rest of the file still applies; only a file that is no JSON object at all applies nothing.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/files/async_manager_save.h"
#include "src/online/o_tandry_loader.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_secure_file.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_telemetry.h"
#include "src/online/tandry_users.h"
#include "tests/online/online_fixture.h"
#include "tests/startup/fresh_launch.h"
#include "tests/support/case_name.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::kFixtureToken;
using skirmada::testing::kFixtureUser;

namespace {

// The members of a sound master file that signs the fixture user in, with one of them replaced
// (or added) by the case's own text.
std::string master_with(const std::string& key, const std::string& value) {
  std::string users = std::string(R"({")") + kFixtureUser + R"(":{"token":")" + kFixtureToken +
                      R"(","usertype":"player"}})";
  std::string members[][2] = {{"users", users},
                              {"cur_user", std::string("\"") + kFixtureUser + "\""},
                              {"aliases", R"({"u9":"Nine"})"},
                              {"lookups", R"({"tag":"kept"})"}};
  std::string out = "{";
  bool replaced = false;
  for (auto& [k, v] : members) {
    if (k == key) {
      v = value;
      replaced = true;
    }
    out += (out.size() > 1 ? "," : "") + ("\"" + k + "\":" + v);
  }
  if (!replaced && !key.empty()) out += ",\"" + key + "\":" + value;
  return out + "}";
}

struct Case {
  const char* what;
  std::string master;
  std::string user_file;
  // What the launch restored.
  const char* current_user;
  const char* alias_u9;  // "" when TANDRY_ALIASES has none
  bool lookups_kept;
  bool stat_changes_kept;
  bool telemetry_kept;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

const std::string kUserFile =
    R"({"stat_changes":{"skd-saves":{"i1":{"stats":{"wins":3}}}},"telemetry":{"b1":{"n":1}}})";

class ClientFileRelaunch : public skirmada::testing::OnlineStartup {
 protected:
  // After a first launch (which makes the client's folders), its files replaced by these, the game
  // launched again. The user file is read by the user loader during the transition; this ends
  // with it, before anything of the session (a sync, a sent statistic) can change what it restored.
  static void relaunch_with(const std::string& master, const std::string& user_file) {
    tandry_write_to_file(TANDRY_MASTER_FILE, 0, master);
    tandry_write_to_file(Value(tandry_get_user_filename(kFixtureUser)), 0, user_file);
    async_manager_force_save_all();
    game_frames(2);
    skirmada::testing::fresh_launch();
    bool loader_seen = false;
    ASSERT_TRUE(frames_until([&] {
      const bool loading = instance_number(o_tandry_user_loader_object()) > 0;
      loader_seen = loader_seen || loading;
      return loader_seen && !loading;
    }));
  }
};

class ClientFileAliases : public ClientFileRelaunch {};

class ClientFileShapes : public ClientFileRelaunch, public ::testing::WithParamInterface<Case> {};

TEST_P(ClientFileShapes, TheLaunchRestoresWhatTheFilesHoldAndDefaultsWhatTheyMisshape) {
  const Case& c = GetParam();
  ASSERT_TRUE(start());
  ASSERT_NO_FATAL_FAILURE(relaunch_with(c.master, c.user_file));
  EXPECT_EQ(TANDRY_CURRENT_USER, Value(c.current_user));
  const Value alias = struct_get(TANDRY_ALIASES, "u9");
  EXPECT_EQ(alias.is_string() ? alias.str() : "", c.alias_u9);
  EXPECT_EQ(struct_get(TANDRY_SEARCH_LOOKUP_TAGS, "tag") == Value("kept"), c.lookups_kept);
  ASSERT_TRUE(TANDRY_STAT_CHANGES.is_struct_value());
  ASSERT_TRUE(TELEMETRY_BATCHES.is_struct_value());
  EXPECT_EQ(struct_exists(TANDRY_STAT_CHANGES, "skd-saves"), c.stat_changes_kept)
      << json_stringify(TANDRY_STAT_CHANGES);
  EXPECT_EQ(struct_exists(TELEMETRY_BATCHES, "b1"), c.telemetry_kept)
      << json_stringify(TELEMETRY_BATCHES);
}

// A master file whose alias context holds no record: the first name cached in that context (a
// retrieval, a sign-in) makes the context afresh, as a missing one, instead of ending the game.
TEST_F(ClientFileAliases, ANameCachedInAContextThatIsNoRecordMakesItAfresh) {
  ASSERT_TRUE(start());
  ASSERT_NO_FATAL_FAILURE(relaunch_with(master_with("aliases", R"({"tandry":"Nine"})"), kUserFile));
  ASSERT_EQ(struct_get(TANDRY_ALIASES, "tandry"), Value("Nine"));          // kept as read
  EXPECT_EQ(tandry_alias_get_info("u1", "tandry", "alias"), Value("u1"));  // none cached yet
  tandry_alias_cache("u1", "tandry", "Ann");
  EXPECT_EQ(tandry_alias_get_info("u1", "tandry", "alias"), Value("Ann"));
}

INSTANTIATE_TEST_SUITE_P(
    OddShapes, ClientFileShapes,
    ::testing::Values(
        Case{"sound", master_with("", ""), kUserFile, kFixtureUser, "Nine", true, true, true},
        // The master file.
        Case{"announcements a list", master_with("announcements", "[1,2]"), kUserFile, kFixtureUser,
             "Nine", true, true, true},
        Case{"timestamps a text", master_with("timestamps0", "\"now\""), kUserFile, kFixtureUser,
             "Nine", true, true, true},
        Case{"crates a record", master_with("crates", R"({"skd-saves":1})"), kUserFile,
             kFixtureUser, "Nine", true, true, true},
        Case{"terms version a number", master_with("terms_v", "3"), kUserFile, kFixtureUser, "Nine",
             true, true, true},
        Case{"aliases null", master_with("aliases", "null"), kUserFile, kFixtureUser, "", true,
             true, true},
        Case{"aliases a list", master_with("aliases", "[\"Nine\"]"), kUserFile, kFixtureUser, "",
             true, true, true},
        Case{"lookups empty", master_with("lookups", "{}"), kUserFile, kFixtureUser, "Nine", false,
             true, true},
        // No current user, or one of another kind: the guest, whose file is not the case's.
        Case{"current user a number", master_with("cur_user", "7"), kUserFile, "", "Nine", true,
             false, false},
        Case{"users a list", master_with("users", "[1,2]"), kUserFile, "", "Nine", true, false,
             false},
        Case{"master file a list", "[1,2]", kUserFile, "", "", false, false, false},
        Case{"master file empty", "{}", kUserFile, "", "", false, false, false},
        // The user file.
        Case{"telemetry a list", master_with("", ""),
             R"({"stat_changes":{"skd-saves":{"i1":{"stats":{"wins":3}}}},"telemetry":[1]})",
             kFixtureUser, "Nine", true, true, false},
        Case{"stat changes a number", master_with("", ""),
             R"({"stat_changes":5,"telemetry":{"b1":{"n":1}}})", kFixtureUser, "Nine", true, false,
             true},
        Case{"stat changes null", master_with("", ""),
             R"({"stat_changes":null,"telemetry":{"b1":{"n":1}}})", kFixtureUser, "Nine", true,
             false, true},
        Case{"telemetry missing", master_with("", ""),
             R"({"stat_changes":{"skd-saves":{"i1":{"stats":{"wins":3}}}}})", kFixtureUser, "Nine",
             true, true, false},
        Case{"user file empty", master_with("", ""), "{}", kFixtureUser, "Nine", true, false,
             false},
        Case{"user file no JSON", master_with("", ""), "stat_changes", kFixtureUser, "Nine", true,
             false, false}),
    skirmada::testing::CaseNamed());

}  // namespace

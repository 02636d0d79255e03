// The client's master and user files with the secret store, named timestamps, user records and
// staff levels, the server choice, the sign-in methods, the transition steps and the
// percent-encoding, from the real start-up.

#include <gtest/gtest.h>

#include <sys/inotify.h>

#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "engine/platform/credential_store.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/online/http_query_string.h"
#include "src/online/o_tandry_loader.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_config.h"
#include "src/online/tandry_cribnote.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_item_sending.h"
#include "src/online/tandry_login_methods.h"
#include "src/online/tandry_secure_file.h"
#include "src/online/tandry_server.h"
#include "src/online/tandry_stat_changes.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_telemetry.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_users.h"
#include "src/online/utrans.h"
#include "src/platform/platform_checks.h"
#include "src/platform/platform_controllers.h"
#include "src/startup/o_init.h"
#include "tests/core/log/debug_capture.h"
#include "tests/online/online_fixture.h"
#include "tests/support/fresh_process.h"
#include "tests/support/seed_search.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::OnlineStartup;

namespace {

// A file's text as the file manager holds it.
std::string read_file(const std::string& name) {
  if (!async_manager_file_exists(name)) return "";
  return string(async_manager_load_sync(name, true));
}

// Changes one letter of a secured file's JSON body line, as an editor would leave it.
void edit_outside_the_client(const std::string& name) {
  std::string text = read_file(name);
  text[2] = 'X';
  async_manager_save_string(text, name, 0, true, true);
}

std::string read_disk(const std::string& name) {
  std::ifstream in(game_save_id() + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Counts the times a file is put in place by a rename (how the secret store is written).
class RenameCounter {
 public:
  explicit RenameCounter(const std::filesystem::path& file) : name_(file.filename().string()) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(fd_, file.parent_path().c_str(), IN_MOVED_TO);
  }
  ~RenameCounter() { ::close(fd_); }
  RenameCounter(const RenameCounter&) = delete;
  RenameCounter& operator=(const RenameCounter&) = delete;
  // The renames onto the file since the last call.
  int take() {
    int count = 0;
    alignas(inotify_event) char buf[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0) return count;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        if (e->len > 0 && name_ == e->name) ++count;
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
  }

 private:
  std::string name_;
  int fd_ = -1;
};

class ClientFiles : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    ASSERT_TRUE(frames_until([] { return room() != room_user_transition(); }));
  }
  void TearDown() override {
    platform_set_os_type(Value());
    BUILD_CONFIGURATION = "steam";
    OnlineStartup::TearDown();
  }
  static void flush() {
    async_manager_force_save_all();
    game_frames(3);
  }
  // Runs a loader object until it has gone.
  static void run_loader(const Value& object) {
    instance_create_depth(0, 0, 0, object);
    ASSERT_TRUE(frames_until([&] { return !instance_exists(object); }));
  }
};

}  // namespace

TEST_F(ClientFiles, MasterAndUserFilesRoundTripWithTheTokensInTheStoreOnly) {
  tandry_user_record_credentials("u1", "tok-one-secret", "authenticated", "Ann", "17");
  tandry_user_record_credentials("u2", "tok-two-secret", "staff", "Bo", "undefined");
  tandry_set_current_user("u2");
  TANDRY_DEV_SERVER_TOKEN = "dev-token-secret";
  TANDRY_TERMS_MOST_RECENT_VERSION = "terms-3";
  TANDRY_PRIVACY_MOST_RECENT_VERSION = "privacy-4";
  TANDRY_ALIASES = struct_create({{"tandry", struct_create({{"u1", "Ann"}})}});
  TANDRY_SEARCH_LOOKUP_TAGS = struct_create({{"tag", 2}});
  TANDRY_CRATE_METADATA = struct_create({{"skd-saves", struct_create()}});
  tandry_timestamp_record("ram", true);
  struct_set(TANDRY_TIMESTAMPS, "old", struct_create({{"time", 45000}}));  // no ram_only
  TELEMETRY_BATCHES = struct_create({{"skd_round_end", array_of({1, 2})}});
  TANDRY_STAT_CHANGES = struct_create({{"item", 5}});
  tandry_save_master(true);
  tandry_save_user(true);
  flush();

  const std::string master = read_file(string(TANDRY_MASTER_FILE));
  ASSERT_FALSE(master.empty());
  for (const char* secret : {"tok-one-secret", "tok-two-secret", "dev-token-secret"}) {
    EXPECT_EQ(master.find(secret), std::string::npos) << secret;
  }
  const Value loaded = tandry_read_file_string(master);
  ASSERT_TRUE(static_cast<bool>(loaded["valid"]));
  const Value body = json_parse(string(loaded["body"].at(0)));
  const Value keys = struct_get_names(body);
  const std::vector<std::string> expected = {"announcements", "lookups",  "aliases",
                                             "crates",        "cur_user", "terms_v",
                                             "privacy_v",     "users",    "timestamps0"};
  ASSERT_EQ(array_length(keys), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(keys.at(i), Value(expected[i]));
  EXPECT_EQ(body["crates"].at(0), Value("skd-saves"));
  EXPECT_FALSE(struct_exists(body["users"]["u1"], "token"));
  // The live record keeps its token.
  EXPECT_EQ(tandry_user_get_info("u1", "token"), Value("tok-one-secret"));
  // The store file: owner-only.
  struct stat st {};
  ASSERT_EQ(::stat(credential_store_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(read_disk(".credentials").find("tok-one-secret"), std::string::npos);
  const std::string user_file = read_file(tandry_get_user_filename("u2"));
  EXPECT_NE(user_file.find("skd_round_end"), std::string::npos);

  // A fresh run's loaders bring everything back, the tokens from the store.
  tandry_users_clear();
  TANDRY_DEV_SERVER_TOKEN = "";
  TANDRY_TERMS_MOST_RECENT_VERSION = "";
  TELEMETRY_BATCHES = struct_create();
  TANDRY_STAT_CHANGES = struct_create();
  tandry_set_current_user("");
  run_loader(o_tandry_loader_object());
  EXPECT_EQ(TANDRY_CURRENT_USER, Value("u2"));
  EXPECT_EQ(TANDRY_TARGET_USER, Value("u2"));
  EXPECT_EQ(tandry_user_get_info("u1", "token"), Value("tok-one-secret"));
  EXPECT_EQ(tandry_user_get_info("u2", "token"), Value("tok-two-secret"));
  EXPECT_EQ(tandry_user_get_info("u1", "qlidx"), Value("17"));
  EXPECT_EQ(tandry_user_get_info("u2", "qlidx"), Value(""));
  EXPECT_EQ(TANDRY_DEV_SERVER_TOKEN, Value("dev-token-secret"));
  EXPECT_EQ(TANDRY_TERMS_MOST_RECENT_VERSION, Value("terms-3"));
  EXPECT_EQ(TANDRY_PRIVACY_MOST_RECENT_VERSION, Value("privacy-4"));
  EXPECT_EQ(TANDRY_ALIASES["tandry"]["u1"], Value("Ann"));
  EXPECT_FALSE(tandry_timestamp_exists("ram"));  // RAM-only records are dropped
  EXPECT_TRUE(tandry_timestamp_exists("old"));   // one without the field survives
  EXPECT_TRUE(tandry_user_is_staff());
  run_loader(o_tandry_user_loader_object());
  EXPECT_EQ(array_length(TELEMETRY_BATCHES["skd_round_end"]), 2);
  EXPECT_EQ(TANDRY_STAT_CHANGES["item"], Value(5));

  // Forgetting every account leaves none of their tokens in the store. The dev token is no
  // account's: a save while none is in memory (a failed sign-in, a master file that did not
  // load) keeps the one stored, and the next start restores it.
  tandry_nuke_all_credentials();
  TANDRY_DEV_SERVER_TOKEN = "";
  tandry_save_master(true);
  const auto names = credential_store_names();
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
            std::vector<std::string>{tandry_credential_entry_dev_token()});
  async_manager_force_save_all();
  game_frames(3);
  run_loader(o_tandry_loader_object());
  EXPECT_EQ(TANDRY_DEV_SERVER_TOKEN, Value("dev-token-secret"));
}

TEST_F(ClientFiles, AMasterSaveWritesTheSecretStoreOnceWhateverTheNumberOfAccounts) {
  ASSERT_TRUE(credential_store_set("another:entry", "kept"));
  RenameCounter renames(std::filesystem::absolute(credential_store_path()));
  constexpr int kAccounts = 600;
  for (int i = 0; i < kAccounts; ++i) {
    const std::string id = "acct" + std::to_string(i);
    struct_set(TANDRY_USERS, id,
               struct_create({{"token", "tok" + std::to_string(i)}, {"usertype", "player"}}));
  }
  TANDRY_DEV_SERVER_TOKEN = "dev-secret";
  tandry_save_master(true);
  EXPECT_EQ(renames.take(), 1);
  auto stored = tandry_credential_get_all();
  EXPECT_EQ(stored.size(), static_cast<size_t>(kAccounts + 1));
  EXPECT_EQ(stored[tandry_credential_entry_token("acct599")], "tok599");
  EXPECT_EQ(stored[tandry_credential_entry_dev_token()], "dev-secret");
  // Nothing changed: nothing written.
  tandry_save_master(true);
  EXPECT_EQ(renames.take(), 0);
  // Half of the accounts forgotten, one token changed, no dev token in memory (the stored one
  // stays): one write again.
  for (int i = 0; i < kAccounts; i += 2) struct_remove(TANDRY_USERS, "acct" + std::to_string(i));
  struct_set(struct_get(TANDRY_USERS, "acct1"), "token", "tok1-new");
  TANDRY_DEV_SERVER_TOKEN = "";
  tandry_save_master(true);
  EXPECT_EQ(renames.take(), 1);
  stored = tandry_credential_get_all();
  EXPECT_EQ(stored.size(), static_cast<size_t>(kAccounts / 2 + 1));
  EXPECT_EQ(stored[tandry_credential_entry_dev_token()], "dev-secret");
  EXPECT_EQ(stored[tandry_credential_entry_token("acct1")], "tok1-new");
  EXPECT_FALSE(stored.contains(tandry_credential_entry_token("acct0")));
  EXPECT_EQ(credential_store_get("another:entry"), std::optional<std::string>("kept"));
  // The loader takes them all back in one read.
  tandry_users_clear();
  run_loader(o_tandry_loader_object());
  EXPECT_EQ(tandry_user_get_info("acct1", "token"), Value("tok1-new"));
  EXPECT_EQ(tandry_user_get_info("acct599", "token"), Value("tok599"));
}

TEST_F(ClientFiles, SecuredReadsArePendingUntilTheirOneAnswerAndTamperedFilesGo) {
  for (const Value& id : {Value(-1), Value(987654), Value("x")}) {
    EXPECT_TRUE(static_cast<bool>(tandry_read_string_async(id)["pending"]));
  }
  // A load of a missing file never starts: pending too.
  EXPECT_TRUE(static_cast<bool>(
      tandry_read_string_async(async_manager_load("Tandry/nothing", true))["pending"]));
  tandry_save_master(true);
  flush();
  const std::string path = string(TANDRY_MASTER_FILE);
  std::string text = read_file(path);
  ASSERT_FALSE(text.empty());
  text[text.find("cur_user") + 1] = 'X';  // edited outside the client
  async_manager_save_string(text, path, 0, true, true);
  const Value id = async_manager_load(path, true);
  Value result;
  ASSERT_TRUE(frames_until([&] {
    result = tandry_read_string_async(id);
    return !static_cast<bool>(result["pending"]);
  }));
  EXPECT_FALSE(static_cast<bool>(result["valid"]));
  EXPECT_TRUE(static_cast<bool>(tandry_read_string_async(id)["pending"]));
  EXPECT_FALSE(async_manager_file_exists(path));
}

// Until the client's start-up chooses a server, the client is on the beta server: the value a
// process starts with, before any test of it has run the start-up.
TEST(ServerChoice, TheBetaServerUntilTheStartUpChoosesOne) {
  IN_FRESH_PROCESS({
    EXPECT_EQ(TANDRY_SERVER, Value(1));
    EXPECT_EQ(tandry_get_server_string(), "beta");
  });
}

TEST_F(ClientFiles, SaveCoolDownsAndFileNames) {
  EXPECT_EQ(tandry_get_user_filename(""), tandry_get_file_directory("Tandry/Users/guest"));
  EXPECT_EQ(tandry_get_user_filename("u9"), tandry_get_file_directory("Tandry/Users/u9"));
  const Value before = TANDRY_SERVER;
  TANDRY_SERVER = 1;
  EXPECT_EQ(tandry_get_user_filename(""), "Tandry/Users/guest");
  TANDRY_SERVER = 2;
  EXPECT_EQ(tandry_get_file_directory("Tandry/master"), "Tandry/master");
  TANDRY_SERVER = 0;
  EXPECT_EQ(tandry_get_file_directory("Tandry/master"), "Dev/Tandry/master");
  TANDRY_SERVER = before;
  tandry_save_user();
  EXPECT_FALSE(read_file(tandry_get_user_filename("")).empty());
}

TEST_F(ClientFiles, TimestampsCountInUtcAndKeepTheNewest) {
  date_set_timezone(timezone_local);
  EXPECT_FALSE(tandry_timestamp_on_cooldown("never", 60 * 24 * 365 * 30));
  EXPECT_NEAR(tandry_timestamp_get_time("never"), date_create_datetime(1990, 1, 1, 1, 1, 1), 1e-9);
  EXPECT_EQ(date_get_timezone(), timezone_utc);
  EXPECT_FALSE(tandry_timestamp_is_ram_only("never"));
  tandry_timestamp_record("x");
  EXPECT_TRUE(tandry_timestamp_is_ram_only("x"));
  EXPECT_TRUE(tandry_timestamp_on_cooldown("x", 20));
  const double now = date_current_datetime();
  struct Case {
    double minutes_ago;
    double cooldown;
    bool on;
  };
  for (const Case& c : {Case{19.9, 20, true}, Case{20, 20, false}, Case{25, 20, false},
                        Case{-10, 9, false}, Case{-10, 11, true}}) {
    struct_set(TANDRY_TIMESTAMPS, "t",
               struct_create({{"time", now - c.minutes_ago / 1440}, {"ram_only", true}}));
    EXPECT_NEAR(tandry_timestamp_get_minutes_passed("t"), std::abs(c.minutes_ago), 1e-3);
    EXPECT_EQ(tandry_timestamp_on_cooldown("t", c.cooldown), c.on) << c.minutes_ago;
  }
  EXPECT_NEAR(tandry_timestamp_get_seconds_passed("t"), 600, 0.1);
  // Recorded at any second and asked exactly ten minutes later, the ten-minute cool-down is over
  // (the days' arithmetic leaves some spans a rounding error short of the minutes).
  for (const double second : {0.0, 37.0, 703.0, 851.0, 1776.0}) {
    date_set_clock([second] { return 1740830400 + second; });
    tandry_timestamp_record("exact");
    date_set_clock([second] { return 1740830400 + second + 600; });
    EXPECT_FALSE(tandry_timestamp_on_cooldown("exact", 10)) << second;
    date_set_clock([second] { return 1740830400 + second + 599; });
    EXPECT_TRUE(tandry_timestamp_on_cooldown("exact", 10)) << second;
  }
  date_set_clock({});
  // Keeping the two newest of five drops the three oldest.
  TANDRY_TIMESTAMPS = struct_create();
  for (int i = 0; i < 5; ++i) {
    struct_set(TANDRY_TIMESTAMPS, "k" + std::to_string(i),
               struct_create({{"time", now - i}, {"ram_only", i != 3}}));
  }
  tandry_timestamp_purge_oldest(2);
  EXPECT_TRUE(tandry_timestamp_exists("k0"));
  EXPECT_TRUE(tandry_timestamp_exists("k1"));
  EXPECT_FALSE(tandry_timestamp_exists("k2"));
  EXPECT_FALSE(tandry_timestamp_exists("k4"));
  // By kind: a record without the field counts as saved.
  TANDRY_TIMESTAMPS = struct_create({{"a", struct_create({{"time", now}, {"ram_only", true}})},
                                     {"b", struct_create({{"time", now}})}});
  tandry_timestamps_purge_all(true, false);
  EXPECT_FALSE(tandry_timestamp_exists("a"));
  EXPECT_TRUE(tandry_timestamp_exists("b"));
  tandry_timestamps_purge_all();
  EXPECT_FALSE(tandry_timestamp_exists("b"));
  // Keeping none saves the master file even when there was nothing.
  tandry_timestamp_purge_oldest(0);
  flush();
  EXPECT_FALSE(read_file(string(TANDRY_MASTER_FILE)).empty());
}

TEST_F(ClientFiles, UserRecordsLevelsAndTheirHash) {
  EXPECT_EQ(tandry_user_key(), "guest");
  EXPECT_EQ(tandry_user_get_info("", "userId"), Value(""));
  EXPECT_EQ(tandry_user_get_info("nobody", "emcount"), Value(-1));
  const Value t1 = tandry_user_get_info("nobody", "telegrams");
  const Value t2 = tandry_user_get_info("nobody", "telegrams");
  EXPECT_TRUE(t1.is_array());
  EXPECT_FALSE(t1 == t2);  // a new array per call
  EXPECT_EQ(tandry_user_get_info("nobody", "alias"), Value(""));
  EXPECT_FALSE(tandry_user_record_credentials("", "t", "staff", "a", "1"));
  EXPECT_FALSE(tandry_has_users());

  tandry_user_record_credentials("s1", "tok", "staff", "Sam", "");
  tandry_set_current_user("s1");
  EXPECT_EQ(tandry_user_key(), "s1");
  const std::string hash = string(tandry_user_get_info("s1", "hash"));
  EXPECT_EQ(hash.size(), 32u);
  EXPECT_EQ(hash, tandry_generate_credential_hash("s1", "staff"));
  EXPECT_TRUE(tandry_user_is_staff());
  EXPECT_FALSE(tandry_user_is_admin());
  // A user type raised by hand holds no permission at all.
  tandry_user_set_info("s1", "usertype", "super");
  EXPECT_FALSE(tandry_user_is_staff());
  EXPECT_FALSE(tandry_user_is_super());
  // A super account holds all three; an ordinary one over an old staff hash none.
  tandry_user_record_credentials("s1", "tok", "super", "Sam", "");
  EXPECT_TRUE(tandry_user_is_staff() && tandry_user_is_admin() && tandry_user_is_super());
  tandry_user_record_credentials("s1", "tok", "authenticated", "Sam", "");
  EXPECT_FALSE(tandry_user_get_info("s1", "hash") == Value(""));
  EXPECT_FALSE(tandry_user_is_staff());
  EXPECT_TRUE(tandry_user_validate_hash() == false);
  tandry_user_set_info("s1", "usertype", "");
  EXPECT_TRUE(tandry_user_validate_hash());  // no user type validates

  tandry_user_set_info("s1", "telegrams", array_of({"clarion"}));
  EXPECT_TRUE(tandry_user_is_subscribed_to_telegram("s1", "clarion"));
  EXPECT_EQ(tandry_get_logged_in_userids().at(0), Value("s1"));
  EXPECT_FALSE(tandry_user_delete("nobody"));
  tandry_set_target_user("s1");
  EXPECT_TRUE(tandry_nuke_all_credentials());
  EXPECT_EQ(TANDRY_CURRENT_USER, Value("s1"));
  EXPECT_EQ(TANDRY_TARGET_USER, Value(""));
  EXPECT_FALSE(tandry_is_logged_in());
  tandry_set_current_user("");
  EXPECT_FALSE(tandry_nuke_all_credentials());

  // The staff table: eight neutral entries, ids and colours from the configuration.
  EXPECT_EQ(array_length(struct_get_names(DEVS)), 8);
  const Value member = struct_get(DEVS, "member_3");
  EXPECT_EQ(member["id"], Value(tandry_config().staff_ids[2]));
  EXPECT_EQ(struct_get(DEV_COLORS, tandry_config().staff_ids[2]),
            Value(tandry_config().staff_colors[2]));
  // A staff fixture: the third staff member signed in with the staff type.
  tandry_user_record_credentials(member["id"], "tok", "staff", "M", "");
  tandry_set_current_user(member["id"]);
  EXPECT_TRUE(tandry_user_is_staff());
}

TEST_F(ClientFiles, TheServerChoiceByBuildFileAndDraw) {
  EXPECT_EQ(tandry_get_default_server(), vantor_headless ? 0 : 1);
  // This build is a release candidate: beta or live, live when beta is not allowed.
  std::set<double> seen;
  for (int seed = 0; seed < 60; ++seed) {
    random_set_seed(seed);
    seen.insert(tandry_check_server_to_connect());
    EXPECT_EQ(tandry_check_server_to_connect(false), 2);
  }
  EXPECT_EQ(seen, (std::set<double>{1, 2}));
  // The draw is lucky up to a tenth within the tolerance: seeds whose first draw lies just above
  // 0.1, within 0.00001 of it and just beyond.
  for (const auto& [lo, hi, expected] : std::vector<std::tuple<double, double, double>>{
           {0.1, 0.1000095, 1}, {0.1000105, 0.10002, 2}}) {
    skirmada::testing::seed_whose_draws(
        1, [lo = lo, hi = hi](const std::vector<double>& d) { return d[0] > lo && d[0] <= hi; });
    EXPECT_EQ(tandry_check_server_to_connect(), expected) << lo;
  }
  // A valid server file wins; one naming no server is ignored; a forged one is deleted.
  for (const auto& [body, expected] :
       std::vector<std::pair<std::string, double>>{{"3", 3}, {"0", 0}, {"7", -1}, {"x", -1}}) {
    tandry_write_to_file(kTandryServerFile, 0, body);
    flush();
    const double chosen = tandry_check_server_to_connect(false);
    EXPECT_EQ(chosen, expected == -1 ? 2 : expected) << body;
  }
  tandry_write_to_file(kTandryServerFile, 0, "3");
  std::string text = read_file(kTandryServerFile);
  text[0] = '1';
  async_manager_save_string(text, kTandryServerFile, 0, true, true);
  EXPECT_EQ(tandry_check_server_to_connect(false), 2);
  EXPECT_FALSE(async_manager_file_exists(kTandryServerFile));
}

TEST_F(ClientFiles, ChangingServersForgetsTheOldServersStateAndReentersTheTransition) {
  const Value server = TANDRY_SERVER;
  tandry_change_server(server);  // the server in use: nothing happens
  game_frame();
  EXPECT_NE(room(), room_user_transition());
  sign_in_fixture_user();
  tandry_timestamp_record("a");
  const double other = real(server) == 3 ? 2 : 3;
  tandry_change_server(other);
  EXPECT_EQ(TANDRY_SERVER, Value(other));
  EXPECT_EQ(TANDRY_MASTER_FILE, Value(tandry_get_file_directory("Tandry/master")));
  EXPECT_FALSE(tandry_is_logged_in());
  EXPECT_EQ(TANDRY_CURRENT_USER, Value(""));
  EXPECT_FALSE(tandry_timestamp_exists("a"));
  game_frame();
  EXPECT_EQ(room(), room_user_transition());
  EXPECT_FALSE(read_file(kTandryServerFile).empty());
  // Back to the default removes the file.
  tandry_change_server(tandry_get_default_server());
  EXPECT_FALSE(async_manager_file_exists(kTandryServerFile));
}

TEST_F(ClientFiles, SignInMethodsByPlatformConfigurationAndServices) {
  auto offered = [](const Value& test_mode = true) {
    const double list = tandry_get_login_methods(test_mode);
    std::vector<double> out;
    for (double i = 0; i < ds_list_size(list); ++i)
      out.push_back(real(ds_list_find_value(list, i)));
    ds_list_destroy(list);
    return out;
  };
  // Linux has no row: e-mail alone.
  EXPECT_EQ(offered(), (std::vector<double>{0}));
  // Windows "steam" without Steam running: the browser's Google and e-mail.
  platform_set_os_type(0);
  EXPECT_EQ(offered(), (std::vector<double>{1, 0}));
  BUILD_CONFIGURATION = "default";
  EXPECT_EQ(offered(), (std::vector<double>{1, 0}));
  // Android "google": "all" first, duplicates collapsed, Google Sign-In only with its controller.
  platform_set_os_type(4);
  BUILD_CONFIGURATION = "google";
  EXPECT_EQ(offered(), (std::vector<double>{0}));
  const Value google = instance_create_depth(0, 0, 0, o_google_controller_object());
  EXPECT_EQ(offered(), (std::vector<double>{0, 2}));
  instance_destroy(google);
  // The test mode stands for another platform: Nintendo Switch without its controller.
  platform_set_os_type(0);
  BUILD_CONFIGURATION = "steam";
  PLATFORM_TEST_MODE = 6;
  EXPECT_EQ(offered(), (std::vector<double>{0}));
  EXPECT_EQ(offered(false), (std::vector<double>{1, 0}));
  PLATFORM_TEST_MODE = 0;
  // The development configuration: every method its services allow, never 5.
  BUILD_CONFIGURATION = "dev";
  EXPECT_EQ(offered(), (std::vector<double>{0, 1}));
  // Registering "" and "all" fills one list; a row without methods is an error.
  tandry_set_login_methods(99, "", 0);
  tandry_set_login_methods(99, "all", 0, 1);
  const Value per_os = ds_map_find_value(TANDRY_LOGIN_METHODS, 99);
  EXPECT_EQ(ds_list_size(ds_map_find_value(per_os, "all")), 3);
  EXPECT_EQ(skirmada::testing::error_of([] { tandry_set_login_methods(99, "x", engine::Args()); }),
            "Need at least one login method per platform.");
}

TEST_F(ClientFiles, TransitionStepsStartOnceAndAdvanceWhenTheirWorkIsOver) {
  // A host instance with a state.
  const Value host = instance_create_depth(0, 0, 0, o_tandry_loader_object());
  instance_destroy(host);  // any instance serves as host; this one is gone at once
  const Value worker = instance_create_depth(0, 0, 0, o_google_controller_object());
  const Value gone = instance_create_depth(0, 0, 0, o_google_controller_object());
  instance_destroy(gone);
  with(worker, [&] {
    variable_instance_set(self_value(), "state", 0);
    utrans_setup();
    EXPECT_TRUE(utrans_can_begin());
    utrans_add_instances(Value("a"), array_of({"b", "c"}), Value("d"));
    const Value list = variable_instance_get(self_value(), "utrans_instances");
    ASSERT_EQ(array_length(list), 4);
    EXPECT_EQ(list.at(1), Value("b"));
    EXPECT_EQ(list.at(3), Value("d"));
    EXPECT_FALSE(utrans_can_begin());
    EXPECT_TRUE(utrans_is_finished());  // values that name nothing are finished work
    EXPECT_TRUE(utrans_can_begin());
    utrans_add_instances(gone);
    utrans_add_http_requests(424242);
    EXPECT_TRUE(utrans_is_finished());
    utrans_add_instances(self_value());  // a live instance
    EXPECT_FALSE(utrans_is_finished());
    EXPECT_FALSE(utrans_can_begin());
    utrans_setup();
    // A spawning function that returns nothing advances at once.
    int ran = 0;
    const Value fn = method(undefined, [&](const Value&, Args) {
      ++ran;
      return Value();
    });
    utrans_run_spawning_function_and_wait(fn, Args());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(variable_instance_get(self_value(), "state"), Value(1));
  });
  // A worker object created once, the state advanced once when it is gone.
  with(worker, [&] {
    for (int i = 0; i < 3; ++i) utrans_spawn_objects_and_wait(o_tandry_user_loader_object());
  });
  EXPECT_EQ(instance_number(o_tandry_user_loader_object()), 1);
  ASSERT_TRUE(frames_until([] { return !instance_exists(o_tandry_user_loader_object()); }));
  with(worker, [&] { utrans_spawn_objects_and_wait(o_tandry_user_loader_object()); });
  EXPECT_EQ(variable_instance_get(worker, "state"), Value(2));
  EXPECT_EQ(instance_number(o_tandry_user_loader_object()), 0);
  EXPECT_TRUE(tandry_user_transitioner_get_progress().is_undefined());
  instance_destroy(worker);
  // The library's old entry point only says where the new one is.
  EXPECT_EQ(skirmada::testing::error_of([] { _utrans_show_legacy_error(); }),
            "Using deprecated function. Check UserTransitioner script library for new API.");
}

TEST(PercentEncoding, TheClientsTableEscapesAndDecodesInItsOrder) {
  uri_encode_lookup_init();
  EXPECT_EQ(ds_map_size(URI_ENCODE_LOOKUP), 28);
  EXPECT_EQ(ds_map_size(URI_DECODE_LOOKUP), 28);
  EXPECT_EQ(array_length(URI_DECODE_LOOKUP_ARRAY), 28);
  EXPECT_EQ(URI_DECODE_LOOKUP_ARRAY.at(20), Value("%25"));
  struct Case {
    std::string in, out;
  };
  for (const Case& c : std::vector<Case>{{"", ""},
                                         {" ", "%20"},
                                         {"+", "%2B"},
                                         {"@", "%40"},
                                         {"%", "%25"},
                                         {"~", "%7E"},
                                         {"\r\n", "%0D%0A"},
                                         {"a-b_c.d,e:f\"\t", "a-b_c.d,e:f\"\t"},
                                         {"é/ü", "é%2Fü"},
                                         {"(x)=[y]", "%28x%29%3D%5By%5D"}}) {
    EXPECT_EQ(uri_encode(c.in), c.out) << c.in;
  }
  EXPECT_EQ(uri_encode(12), "12");
  for (const Case& c : std::vector<Case>{{"", ""},
                                         {"a+b", "a+b"},
                                         {"%2f", "%2f"},
                                         {"%41", "%41"},
                                         // What an escape stands for is not decoded again.
                                         {"%2520", "%20"},
                                         {"%2540", "%40"},
                                         {"%253C%257C", "%3C%7C"},
                                         {"%20%26", " &"}}) {
    EXPECT_EQ(uri_decode(c.in), c.out) << c.in;
  }
  for (const std::string text : {"a b&c=d?e#f/g+h\n", "50%40off %3E%7E%5D%5B%7C%3C"}) {
    EXPECT_EQ(uri_decode(uri_encode(text)), text);
  }
}

TEST_F(ClientFiles, TheMasterLoaderRestoresCratesAndKeepsWhatTheFileLacks) {
  TANDRY_DEV_SERVER_TOKEN = "kept-dev";
  TANDRY_TERMS_MOST_RECENT_VERSION = "kept-terms";
  const std::string master =
      R"({"users":{"u1":{"usertype":"authenticated"}},"cur_user":"ghost",)"
      R"("timestamps0":{"r":{"time":1,"ram_only":true},"s":{"time":1,"ram_only":false}},)"
      R"("crates":["c1","c2","no/../way"]})";
  tandry_write_to_file(TANDRY_MASTER_FILE, 0, master);
  tandry_write_to_file(
      tandry_storage_get_metadata_filename("c1"), 0,
      R"({"item_metadata":{"i1":{"itemId":"i1","name":"Save","file_hash":"h1","srch":["q"]},)"
      R"("../evil":{"itemId":"x","file_hash":"h"},"i9":[1]}})");
  tandry_write_to_file(tandry_storage_get_metadata_filename("c2"), 0,
                       R"({"item_metadata":{"i2":{"itemId":"i2","file_hash":"h2"}}})");
  tandry_set_current_user("someone");
  run_loader(o_tandry_loader_object());
  // A current user without a record: the guest, and the target follows.
  EXPECT_EQ(TANDRY_CURRENT_USER, Value(""));
  EXPECT_EQ(TANDRY_TARGET_USER, Value(""));
  EXPECT_TRUE(tandry_user_has_credentials("u1"));
  EXPECT_EQ(TANDRY_DEV_SERVER_TOKEN, Value("kept-dev"));
  EXPECT_EQ(TANDRY_TERMS_MOST_RECENT_VERSION, Value("kept-terms"));
  EXPECT_FALSE(tandry_timestamp_exists("r"));
  EXPECT_TRUE(tandry_timestamp_exists("s"));
  // Both crates, their names map rebuilt; no search keys, no unusable ids.
  EXPECT_EQ(array_length(struct_get_names(TANDRY_CRATE_METADATA)), 2);
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c1", "*Save"), "i1");
  const Value i1 = tandry_storage_get_item_metadata("c1", "i1");
  ASSERT_TRUE(is_struct(i1));
  EXPECT_FALSE(struct_exists(i1, "srch"));
  EXPECT_EQ(i1["file_hash"], Value("h1"));
  EXPECT_EQ(tandry_storage_get_item_metadata("c2", "i2")["file_hash"], Value("h2"));
  EXPECT_EQ(
      array_length(struct_get_names(tandry_storage_get_crate_metadata("c1")["item_metadata"])), 1);
  // Only records with a stored body's hash are written back.
  tandry_storage_cache_item_metadata("c2", "i3", struct_create({{"itemId", "i3"}}));
  tandry_storage_save_metadata_cache("c2");
  const Value saved =
      tandry_read_file_string(read_file(tandry_storage_get_metadata_filename("c2")));
  const Value items = json_parse(string(saved["body"].at(0)))["item_metadata"];
  EXPECT_TRUE(struct_exists(items, "i2"));
  EXPECT_FALSE(struct_exists(items, "i3"));

  // A verified body that is no record applies nothing.
  tandry_user_record_credentials("u5", "t", "authenticated", "", "");  // saves the master file
  tandry_set_current_user("u5");
  tandry_write_to_file(TANDRY_MASTER_FILE, 0, "[1,2]");
  run_loader(o_tandry_loader_object());
  EXPECT_EQ(TANDRY_CURRENT_USER, Value("u5"));
  EXPECT_FALSE(tandry_has_users());  // the purge of the create event stands
}

// A file edited outside the client restores nothing and is deleted; the rest still loads.
TEST_F(ClientFiles, TheMasterLoaderDeletesFilesThatFailTheirCheck) {
  const std::string master =
      R"({"users":{"u1":{"usertype":"authenticated"}},"crates":["c1","c2"]})";
  const std::string crate = R"({"item_metadata":{"i1":{"itemId":"i1","file_hash":"h1"}}})";
  const std::string c1 = tandry_storage_get_metadata_filename("c1");
  const std::string c2 = tandry_storage_get_metadata_filename("c2");
  struct Case {
    const char* what;
    bool master_edited, crate_edited;
    bool user_restored;
    std::vector<std::string> crates;  // restored
  };
  const Case cases[] = {
      {"an edited master file", true, false, false, {}},
      {"an edited crate file", false, true, true, {"c2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tandry_write_to_file(TANDRY_MASTER_FILE, 0, master);
    tandry_write_to_file(c1, 0, crate);
    tandry_write_to_file(c2, 0, crate);
    flush();
    if (c.master_edited) edit_outside_the_client(string(TANDRY_MASTER_FILE));
    if (c.crate_edited) edit_outside_the_client(c1);
    run_loader(o_tandry_loader_object());
    EXPECT_EQ(tandry_user_has_credentials("u1"), c.user_restored);
    std::vector<std::string> restored;
    const Value names = struct_get_names(TANDRY_CRATE_METADATA);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
      restored.push_back(string(names.at(i)));
    }
    std::sort(restored.begin(), restored.end());
    EXPECT_EQ(restored, c.crates);
    EXPECT_EQ(async_manager_file_exists(TANDRY_MASTER_FILE), !c.master_edited);
    EXPECT_EQ(async_manager_file_exists(c1), !c.crate_edited);
  }
}

TEST_F(ClientFiles, TheUserLoaderForgetsThePreviousUserAndReadsTheGuestsFile) {
  tandry_write_to_file(tandry_get_user_filename(""), 0, R"({"telemetry":{"e":[1]}})");
  TANDRY_STAT_CHANGES = struct_create({{"old", 1}});
  TANDRY_EMAIL_RECENTLY_ADDED = true;
  tandry_set_current_user("");
  run_loader(o_tandry_user_loader_object());
  EXPECT_EQ(array_length(TELEMETRY_BATCHES["e"]), 1);
  EXPECT_EQ(array_length(struct_get_names(TANDRY_STAT_CHANGES)), 0);
  EXPECT_FALSE(static_cast<bool>(TANDRY_EMAIL_RECENTLY_ADDED));
  // A user without a file: empty records.
  tandry_set_current_user("nofile");
  run_loader(o_tandry_user_loader_object());
  EXPECT_EQ(array_length(struct_get_names(TELEMETRY_BATCHES)), 0);
  // A file edited outside the client: nothing restored, and the file is gone.
  const std::string guest_file = tandry_get_user_filename("");
  tandry_write_to_file(guest_file, 0, R"({"telemetry":{"e":[1]}})");
  flush();
  edit_outside_the_client(guest_file);
  tandry_set_current_user("");
  run_loader(o_tandry_user_loader_object());
  EXPECT_EQ(array_length(struct_get_names(TELEMETRY_BATCHES)), 0);
  EXPECT_FALSE(async_manager_file_exists(guest_file));
}

TEST(ItemParameters, OnlyUsableValuesAreSentAndAbsentFieldsGoAtAnyDepth) {
  auto keys = [](const Value& r) {
    std::vector<std::string> out;
    const Value names = struct_get_names(r);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i)
      out.push_back(string(names.at(i)));
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_TRUE(keys(tandry_storage_create_item_parameters()).empty());
  EXPECT_EQ(
      base64_decode(tandry_storage_item_parameters_header(tandry_storage_create_item_parameters())),
      "{}");
  // An empty array is sent; a number naming no list is not; a list becomes an array.
  Value r = tandry_storage_create_item_parameters(array_create(0), 12345);
  EXPECT_EQ(keys(r), (std::vector<std::string>{"tags"}));
  const double list = ds_list_create();
  ds_list_add(list, "a");
  ds_list_add(list, "b");
  r = tandry_storage_create_item_parameters(undefined, list);
  EXPECT_EQ(r["collaborators"].at(1), Value("b"));
  EXPECT_EQ(ds_list_size(list), 2);
  ds_list_destroy(list);
  // Notes below 256 bytes only, whole or not at all.
  const std::string n255(255, 'x'), n256(256, 'x');
  std::string wide;
  for (int i = 0; i < 200; ++i) wide += "é";  // 400 bytes
  for (const auto& [note, kept] : std::vector<std::pair<std::string, bool>>{
           {n255, true}, {n256, false}, {wide, false}, {"", false}}) {
    r = tandry_storage_create_item_parameters(undefined, undefined, undefined, note);
    EXPECT_EQ(struct_exists(r, "note"), kept) << note.size();
  }
  // A name that is no text is left out; the name is the last argument.
  r = tandry_storage_create_item_parameters(undefined, undefined, undefined, undefined, undefined,
                                            undefined, 7);
  EXPECT_FALSE(struct_exists(r, "name"));
  r = tandry_storage_create_item_parameters(undefined, undefined, undefined, undefined, undefined,
                                            undefined, "slot");
  EXPECT_EQ(r["name"], Value("slot"));
  // A map text that is no JSON is an empty record; a struct is the caller's own, cleaned.
  r = tandry_storage_create_item_parameters(undefined, undefined, "not json");
  EXPECT_TRUE(is_struct(r["map"]));
  EXPECT_TRUE(keys(r["map"]).empty());
  Value inner = struct_create({{"gone", Value()}, {"keep", 1}});
  Value stats = struct_create({{"deep", inner}, {"drop", Value()}});
  r = tandry_storage_create_item_parameters(undefined, undefined, "", undefined, stats);
  EXPECT_EQ(keys(r), (std::vector<std::string>{"setStats"}));
  EXPECT_FALSE(struct_exists(stats, "drop"));
  EXPECT_FALSE(struct_exists(inner, "gone"));
  EXPECT_TRUE(struct_exists(inner, "keep"));
}

TEST_F(ClientFiles, StatChangesMergePerStatAndLeaveNoEmptyEntries) {
  // An item the crate knows, with a cached server value of 7 for "wins".
  tandry_storage_cache_item_metadata(
      "c", "i1",
      struct_create({{"itemId", "i1"},
                     {"name", "Run"},
                     {"stats", struct_create({{"wins", 7}, {"score", 10}})}}));
  auto pending = [](const char* kind, const char* name) {
    return tandry_storage_get_cached_stat_value("c", "i1", kind, name);
  };
  auto has = [](const char* kind, const char* name) {
    return tandry_storage_item_has_local_stat_change("c", "i1", kind, name);
  };
  // Changes that cancel leave no entry at all.
  tandry_storage_record_stats("c", "i1", "stats", "wins", 5);
  tandry_storage_record_stats("c", "*Run", "stats", "wins", -5);
  EXPECT_FALSE(struct_exists(TANDRY_STAT_CHANGES, "c"));
  // A change reads back over the cached value.
  tandry_storage_record_stats("c", "i1", "stats", "wins", 3);
  EXPECT_EQ(tandry_storage_get_stat_value("c", "i1", "wins", true), 10);
  EXPECT_EQ(tandry_storage_get_stat_value("c", "i1", "wins"), 7);
  // A set equal to the cached value drops both; another set takes later changes in.
  tandry_storage_record_stats("c", "i1", "stat_set", "score", 10, "stat_set", "wins", 12);
  EXPECT_FALSE(has("stat_set", "score"));
  EXPECT_FALSE(has("stats", "wins"));
  tandry_storage_record_stats("c", "i1", "stats", "wins", 3, "stats", "wins", 0);
  EXPECT_EQ(pending("stat_set", "wins"), 15);
  EXPECT_FALSE(has("stats", "wins"));
  EXPECT_EQ(tandry_storage_get_stat_value("c", "i1", "wins", true), 15);
  // Records: the larger, at least 0; records_min the smaller; 0 removes.
  struct Case {
    const char* kind;
    double first, second, kept;
  };
  for (const Case& k : {Case{"records", 5, 3, 5}, Case{"records_min", 5, 3, 3},
                        Case{"records", -2, -3, 0}, Case{"records_min", -2, 4, -2}}) {
    tandry_storage_record_stats("c", "i1", k.kind, "best", k.first, k.kind, "best", k.second);
    EXPECT_EQ(pending("records", "best"), k.kept) << k.kind << k.first;
    tandry_storage_record_stats("c", "i1", k.kind, "best", 0);
    EXPECT_FALSE(has("records", "best"));
  }
  // Unknown kinds are skipped. Items the cache does not know, an id and a name, each keep
  // their changes under the key they were given, apart from each other and from no item.
  tandry_storage_record_stats("c", "nope", "bogus", "x", 1, "stats", "x", 2);
  tandry_storage_record_stats("c", "*Later", "stats", "x", 4, "records", "best", 9);
  EXPECT_EQ(tandry_storage_get_cached_stat_value("c", "nope", "stats", "x"), 2);
  EXPECT_FALSE(tandry_storage_item_has_local_stat_change("c", "nope", "bogus", "x"));
  EXPECT_EQ(tandry_storage_get_cached_stat_value("c", "*Later", "stats", "x"), 4);
  EXPECT_EQ(tandry_storage_get_cached_stat_value("c", "*Later", "records", "best"), 9);
  EXPECT_FALSE(struct_exists(TANDRY_STAT_CHANGES["c"], ""));
  // Every recording saves the user file, an empty one included.
  tandry_storage_record_stats("c", "i1");
  EXPECT_NE(read_file(tandry_get_user_filename(TANDRY_CURRENT_USER)).find("stat_changes"),
            std::string::npos);
  tandry_storage_nuke_stats("c", "nope");
  tandry_storage_nuke_stats("elsewhere", "i1");
  EXPECT_FALSE(tandry_storage_item_has_local_stat_change("c", "nope", "stats", "x"));
  EXPECT_TRUE(tandry_storage_item_has_local_stat_change("c", "*Later", "stats", "x"));
  EXPECT_TRUE(has("stat_set", "wins"));
}

TEST_F(ClientFiles, HostileClientFilesAreRefusedAndAMemberOfAnotherKindTakesItsDefault) {
  tandry_user_record_credentials("keep", "tok-keep", "authenticated", "Kay", "");
  const std::string users_before = json_stringify(TANDRY_USERS);
  const std::string cases[] = {
      "{\"aliases\":{},\"pad\":\"" + std::string(17 << 20, 'x') + "\"}",
      "[1,2]",
      "not json",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 60));
    std::vector<std::string> lines;
    set_debug_message_sink([&](const std::string& line) { lines.push_back(line); });
    const bool echo_was = ECHO_ENABLED;
    ECHO_ENABLED = true;
    EXPECT_FALSE(tandry_master_apply(text));
    ECHO_ENABLED = echo_was;
    set_debug_message_sink({});
    EXPECT_EQ(json_stringify(TANDRY_USERS), users_before);
    bool logged = false;
    for (const std::string& line : lines) {
      logged = logged || line.find("The master file " + string(TANDRY_MASTER_FILE) +
                                   " refused: ") != std::string::npos;
    }
    EXPECT_TRUE(logged);
  }
  // A member of another kind, or longer than the client keeps, takes its default with a line of
  // its own; the members beside it are applied.
  std::string many = "[";
  for (int i = 0; i <= 100000; ++i) many += i ? ",\"c\"" : "\"c\"";
  many += "]";
  const std::string members = "{\"users\":" + users_before +
                              ",\"cur_user\":\"keep\",\"timestamps0\":\"now\",\"crates\":" + many +
                              ",\"aliases\":{\"keep\":\"Kay\"}}";
  std::vector<std::string> lines;
  set_debug_message_sink([&](const std::string& line) { lines.push_back(line); });
  const bool echo_was = ECHO_ENABLED;
  ECHO_ENABLED = true;
  Value crates;
  EXPECT_TRUE(tandry_master_apply(members, &crates));
  ECHO_ENABLED = echo_was;
  set_debug_message_sink({});
  EXPECT_EQ(json_stringify(TANDRY_USERS), users_before);
  EXPECT_EQ(TANDRY_CURRENT_USER, Value("keep"));
  EXPECT_EQ(TANDRY_ALIASES["keep"], Value("Kay"));
  EXPECT_TRUE(crates.is_array());
  EXPECT_EQ(array_length(crates), 0);
  int defaulted = 0;
  for (const std::string& line : lines) {
    defaulted += line.find("its default is used") != std::string::npos;
  }
  EXPECT_EQ(defaulted, 2) << "timestamps0 and crates";
  // An empty object has every member missing: nobody is signed in and no account is kept.
  EXPECT_TRUE(tandry_master_apply("{}"));
  EXPECT_EQ(TANDRY_CURRENT_USER, Value(""));
  EXPECT_EQ(TANDRY_TARGET_USER, Value(""));
  EXPECT_FALSE(tandry_has_users());
  // A user file of the wrong kinds reads as an empty one.
  TANDRY_STAT_CHANGES = struct_create({{"item", 5}});
  tandry_user_file_apply(R"({"stat_changes":[5],"telemetry":{}})");
  EXPECT_EQ(struct_names_count(TANDRY_STAT_CHANGES), 0);
  tandry_user_file_apply(R"({"stat_changes":{"item":2},"telemetry":{}})");
  EXPECT_EQ(TANDRY_STAT_CHANGES["item"], Value(2));
}

// The server file's choice, and a forged server file, are written to the console.
TEST_F(ClientFiles, TheServerFileIsNamedInTheConsole) {
  struct Case {
    const char* what;
    std::string body;
    bool forge;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"a valid file", "3", false, {"Overriding server with 3"}},
      {"no server",
       "7",
       false,
       {"Overriding server with 7", "The server file names no server. Ignoring it."}},
      {"a forged file",
       "3",
       true,
       {"  Failed security check.", "  Nuking file. Failed security check."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tandry_write_to_file(kTandryServerFile, 0, c.body);
    flush();
    if (c.forge) {
      std::string text = read_file(kTandryServerFile);
      text[0] = '1';
      async_manager_save_string(text, kTandryServerFile, 0, true, true);
    }
    skirmada::testing::DebugCapture capture;
    tandry_check_server_to_connect(false);
    std::vector<std::string> lines;
    for (const std::string& m : skirmada::testing::echo_messages(capture.lines)) {
      if (m.find("server") != std::string::npos || m.find("security") != std::string::npos) {
        lines.push_back(m);
      }
    }
    EXPECT_EQ(lines, c.lines);
  }
  skirmada::testing::DebugCapture capture;
  ASSERT_FALSE(async_manager_file_exists(kTandryServerFile));
  tandry_check_server_to_connect(false);
  for (const std::string& m : skirmada::testing::echo_messages(capture.lines)) {
    EXPECT_EQ(m.find("Overriding"), std::string::npos) << m;
  }
}

// The sign-in methods found are written to the console with the reasons some are missing.
TEST_F(ClientFiles, TheSignInMethodsFoundAreNamedInTheConsole) {
  auto lines_of = [](double os, const char* configuration) {
    platform_set_os_type(os);
    BUILD_CONFIGURATION = configuration;
    skirmada::testing::DebugCapture capture;
    ds_list_destroy(tandry_get_login_methods(false));
    return skirmada::testing::echo_messages(capture.lines);
  };
  EXPECT_EQ(lines_of(0, "steam"),
            (std::vector<std::string>{"Steam is not initialized.", "Got login methods: 1, 0"}));
  EXPECT_EQ(lines_of(4, "google"),
            (std::vector<std::string>{"Steam is not initialized.", "Got login methods: 0"}));
  tandry_set_login_methods(98, "x", 5);
  EXPECT_EQ(lines_of(98, "x"),
            (std::vector<std::string>{"Steam is not initialized.",
                                      "Had no login methods for platform. Defaulting to email.",
                                      "Got login methods: 0"}));
  const char* warning =
      "WARNING: Did not find any instance of o_google_controller that is needed for the Google "
      "sign-in method";
  {
    skirmada::testing::DebugCapture capture;
    tandry_set_login_methods(97, "x", 0, 2);
    EXPECT_EQ(skirmada::testing::echo_messages(capture.lines), std::vector<std::string>{warning});
  }
  const Value google = instance_create_depth(0, 0, 0, o_google_controller_object());
  {
    skirmada::testing::DebugCapture capture;
    tandry_set_login_methods(96, "x", 2);
    EXPECT_TRUE(capture.lines.empty());
  }
  instance_destroy(google);
}

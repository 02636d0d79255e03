// Item statistics on their way to the loopback stand-in of the service: the pending changes in
// batches per crate (at most 32 items, the one-minute cool-down, the answer's confirmed and
// refused items), one item's stats sent directly, and single stats with their cool-down.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/date.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/io/os.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/data/struct_clone_deep.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/online/o_tandry_loader.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_stat_changes.h"
#include "src/online/tandry_stat_senders.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_user_key.h"
#include "tests/online/online_fixture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::OnlineStartup;
using Reply = engine::testing::Reply;

namespace {

// Sends statistics to a loopback service with prepared answers and checks both ends: the requests
// that arrived, and the pending changes, item cache and timestamps left behind. Pending records
// sit in TANDRY_STAT_CHANGES by crate and then by item key, where a leading "*" marks a name
// instead of an id. Senders are instances that live for some frames and then vanish, so tests copy
// their members while they exist and look at the results once they are gone. Routes are prepared
// before the send, and at() holds the clock still so that cool-downs are exact.
constexpr double kStatStart = 1740830400.0;
const char* const kBatchPath = "/api/storage/crates/c/items/@batch/stats";

// The key of the i-th counted item, for i from 0 to 99: "i00", "i01", ...
std::string counted_key(int i) { return "i" + std::to_string(i / 10) + std::to_string(i % 10); }

// The content type matters as much as the body: the senders refuse a 2xx answer with usable JSON
// text when it is sent as text/plain.
Reply stat_json(int code, const std::string& body) {
  return Reply{code, {{"Content-Type", "application/json"}}, body};
}

// A pending record as the recorder leaves it, with only the members given.
Value pending(std::initializer_list<std::pair<const char*, Value>> members) {
  // Members that are not given stay absent, which differs from being empty. pending({}) is a
  // record that exists but has nothing to send.
  const Value record = struct_create();
  for (const auto& [name, value] : members) struct_set(record, name, value);
  return record;
}

class StatSenders : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    sign_in_fixture_user();
    at(0);
    // Starts from an empty map, so the counts of pending items come from the test alone.
    TANDRY_STAT_CHANGES = struct_create();
    ECHO_ENABLED = true;
    // The sink captures this fixture, so it must not outlive it. TearDown removes it first; a
    // later debug line would otherwise write into a destroyed lines_.
    set_debug_message_sink([this](const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    set_debug_message_sink({});
    ECHO_ENABLED = false;
    OnlineStartup::TearDown();
  }
  // Seconds count from kStatStart, not from the previous call, and time stands still in between.
  static void at(double seconds) {
    date_set_clock([seconds] { return kStatStart + seconds; });
  }
  // Makes the crate's map on first use. A second call with the same key replaces the record, it
  // does not merge the two.
  static void put_pending(const std::string& crate, const std::string& key, const Value& record) {
    if (!is_struct(struct_get(TANDRY_STAT_CHANGES, crate))) {
      struct_set(TANDRY_STAT_CHANGES, crate, struct_create());
    }
    struct_set(struct_get(TANDRY_STAT_CHANGES, crate), key, record);
  }
  static bool is_pending(const std::string& crate, const std::string& key) {
    const Value per_crate = struct_get(TANDRY_STAT_CHANGES, crate);
    // A crate without a map counts as not pending, so callers need not check for the crate first.
    return is_struct(per_crate) && struct_exists(per_crate, key);
  }
  // The requests sent to a path (before "?"), their bodies inflated.
  std::vector<engine::testing::Seen> sent_to(const std::string& path) const {
    std::vector<engine::testing::Seen> out;
    // Works on a copy of each request, so inflating the body leaves the service's own record as it
    // was received.
    for (auto s : service_->seen()) {
      // For a path without "?" find gives npos, and substr then keeps the whole path. With
      // ".../wins?permissionsOverride=true" the comparison sees just ".../wins".
      if (s.path.substr(0, s.path.find('?')) != path) continue;
      auto enc = s.headers.find("content-encoding");
      if (enc != s.headers.end() && enc->second == "deflate") {
        auto raw = zlib_decompress(text_bytes(s.body));
        // A body that cannot be inflated becomes empty, so a comparison with the expected text
        // fails instead of looking at raw bytes.
        s.body = raw ? std::string(raw->begin(), raw->end()) : std::string();
      }
      out.push_back(s);
    }
    return out;
  }
  int count_lines(const std::string& text) const {
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (const std::string& l : lines_) n += l.find(text) != std::string::npos;
    return n;
  }

  std::vector<std::string> lines_;
};

// The translation goes member by member: stat_set becomes setStats, stats becomes changeStats,
// records becomes submitRecords. An empty map is still written, as "setStats":{} shows, while an
// absent one is left out. A record without members gives {} and does not even get its id.
TEST_F(StatSenders, TheWebStructOfAPendingItem) {
  put_pending("c", "iid",
              pending({{"stats", struct_create({{"wins", 2}})},
                       {"records", struct_create({{"best", 120}})},
                       {"stat_set", struct_create()}}));
  put_pending("c", "*Named Item", pending({{"stat_set", struct_create({{"lvl", 3}})}}));
  put_pending("c", "bare", pending({}));
  struct Case {
    const char* key;
    const char* json;
  };
  for (
      const Case& c : {
          Case{
              "iid",
              R"({"setStats":{},"changeStats":{"wins":2},"submitRecords":{"best":120},"itemId":"iid"})"},
          Case{"*Named Item", R"({"setStats":{"lvl":3},"name":"Named Item"})"},
          Case{"bare", "{}"},
          Case{"unknown", "{}"},
      }) {
    SCOPED_TRACE(c.key);
    // Comparing the JSON text also fixes the order of the members, with the id or name last.
    EXPECT_EQ(json_stringify(_tandry_stat_changes_to_web_struct("c", c.key)), c.json);
  }
  EXPECT_EQ(struct_names_count(_tandry_stat_changes_to_web_struct("nocrate", "iid")), 0);
}

TEST_F(StatSenders, ABatchCarriesAtMost32ItemsAndTheAnswerClearsWhatItNames) {
  // Crate c: an item with nothing in its record, a named item with a record, 40 counted items;
  // crate d: only an item with nothing to send.
  put_pending("c", "nothing", pending({}));
  put_pending("c", "*named", pending({{"records", struct_create({{"best", 9}})}}));
  for (int i = 0; i < 40; ++i) {
    // Together with "*named" this makes 41 items with something to send, so the limit of 32 leaves
    // 9 for a later batch.
    put_pending("c", counted_key(i), pending({{"stats", struct_create({{"wins", 1}})}}));
  }
  put_pending("d", "blank", pending({}));
  // Gives i00 a cached record with an etag and a file hash of its own, so that the answer's
  // "server" and "theirs" can be told apart from them.
  tandry_storage_write_item(
      "c", "i00", "body",
      struct_create({{"itemId", "i00"}, {"etag", "e0"}, {"stats", struct_create({{"wins", 1}})}}));
  const std::string hash = string(tandry_storage_get_item_metadata("c", "i00")["file_hash"]);
  // The numbers in errors are positions in the updates that were sent, counted from 0, so 2
  // refuses the third one. The data confirms an item by a new id and name, a cached item, and an
  // id that climbs out of the folder.
  service_->answer_route(
      "PATCH", kBatchPath,
      stat_json(200, R"({"data":[{"itemId":"nid","name":"named","records":{"best":9}},)"
                     R"({"itemId":"i00","etag":"server","file_hash":"theirs","stats":{"wins":7}},)"
                     R"({"itemId":"../up","stats":{"wins":1}}],)"
                     R"("errors":[2]})"));
  service_->answer_route("PATCH", "/api/storage/crates/d/items/@batch/stats",
                         stat_json(200, R"({"data":[]})"));

  const Value inst = tandry_storage_send_cached_stats();
  auto* sender = instance_get<o_tandry_stat_sender>(inst);
  ASSERT_NE(sender, nullptr);
  ASSERT_TRUE(instance_exists(inst));
  EXPECT_EQ(sender->status, Value(13));
  // The stamp is already there while the requests are still under way. Its key is the user's name
  // followed by "stats", and its age is 0 because the clock stands still.
  EXPECT_NEAR(
      tandry_timestamp_get_minutes_passed(std::string(skirmada::testing::kFixtureUser) + "stats"),
      0, 1e-9);
  // stats_sent keeps the keys in the order they go out. The numbers in the answer's errors mean
  // nothing without this order.
  const Value sent = struct_get(sender->stats_sent, "c");
  ASSERT_EQ(array_length(sent), 32u);
  std::vector<std::string> sent_keys;
  for (int64_t i = 0; i < 32; ++i) sent_keys.push_back(string(sent.at(i)));
  // Items with nothing to send are passed over without using up a place, which is why the batch is
  // still full at 32.
  EXPECT_EQ(std::count(sent_keys.begin(), sent_keys.end(), "nothing"), 0);
  // A crate with nothing to send keeps an empty list here, and still gets a request with an empty
  // updates array.
  EXPECT_EQ(array_length(struct_get(sender->stats_sent, "d")), 0u);

  Value updated;
  ASSERT_TRUE(frames_until([&] {
    if (!instance_exists(inst)) return true;
    // stats_updated has to be copied while the sender exists. The deep copy is taken once, the
    // first time the status is 7, and is checked after the instance has gone.
    if (sender->status == Value(7) && updated.is_undefined()) {
      updated = struct_clone_deep(sender->stats_updated);
    }
    return false;
  }));
  ASSERT_FALSE(updated.is_undefined());

  // One request per crate; the updates follow stats_sent, each as its web struct.
  const auto batch = sent_to(kBatchPath);
  ASSERT_EQ(batch.size(), 1u);
  EXPECT_EQ(batch[0].method, "PATCH");
  EXPECT_EQ(batch[0].headers.at("content-type"), "application/json");
  const Value updates = json_parse(batch[0].body)["updates"];
  ASSERT_EQ(array_length(updates), 32u);
  for (int64_t i = 0; i < 32; ++i) {
    const std::string key = sent_keys[static_cast<size_t>(i)];
    // A starred key travels as a name without its star and without an itemId, since the id is not
    // known on this side yet.
    if (key[0] == '*') {
      EXPECT_EQ(updates.at(i)["name"], Value(key.substr(1)));
      EXPECT_FALSE(struct_exists(updates.at(i), "itemId"));
    } else {
      EXPECT_EQ(updates.at(i)["itemId"], Value(key));
      EXPECT_EQ(updates.at(i)["changeStats"]["wins"], Value(1));
    }
  }
  const auto empty_batch = sent_to("/api/storage/crates/d/items/@batch/stats");
  ASSERT_EQ(empty_batch.size(), 1u);
  EXPECT_EQ(empty_batch[0].body, R"({"updates":[]})");

  // Cleared: the named item under both keys, i00, and the refused third update.
  const std::set<std::string> cleared = {"*named", "nid", "i00", sent_keys[2]};
  EXPECT_EQ(count_lines("Got an error for item id " + sent_keys[2]), 1);
  int still = 0;
  for (const std::string& k : sent_keys) {
    EXPECT_EQ(is_pending("c", k), cleared.count(k) == 0) << k;
  }
  for (int i = 0; i < 40; ++i) {
    still += is_pending("c", counted_key(i));
  }
  // i00 is gone in any case. If the refused item is another counted one, such as i07, 40 - 1 - 1 =
  // 38 stay pending. If it is "*named" or i00 itself, the second subtraction is 0 and 39 stay.
  EXPECT_EQ(still, 40 - static_cast<int>(cleared.count("i00")) -
                       static_cast<int>(sent_keys[2] != "*named" && sent_keys[2] != "i00"));
  EXPECT_TRUE(is_pending("c", "nothing"));  // never sent, never cleared
  EXPECT_TRUE(is_pending("d", "blank"));
  // The confirmed items, and i00's cached record refreshed without losing our hash and etag.
  EXPECT_EQ(json_stringify(updated["c"]), R"(["nid","i00","../up"])");
  // An id that would leave the crate folder is never cached (nor given a file).
  EXPECT_FALSE(struct_exists(tandry_storage_get_crate_metadata("c")["item_metadata"], "../up"));
  const Value cached = tandry_storage_get_item_metadata("c", "i00");
  // The statistics come from the answer, 7 in place of the stored 1, while etag and file_hash go
  // on describing the local body.
  EXPECT_EQ(cached["stats"]["wins"], Value(7));
  EXPECT_EQ(cached["etag"], Value("e0"));
  EXPECT_EQ(cached["file_hash"], Value(hash));
  // The item sent by name had no cached record under "nid"; the answer creates one.
  EXPECT_EQ(tandry_storage_get_item_metadata("c", "nid")["records"]["best"], Value(9));
  // The crate file now carries the refreshed record.
  async_manager_force_save_all();
  const Value file = async_manager_load_sync(tandry_storage_get_metadata_filename("c"));
  // A numeric result is the loaded buffer. It belongs to the test, which has to delete it after
  // reading the text.
  ASSERT_TRUE(file.is_numeric());
  EXPECT_NE(buffer_to_text(file).find("\"wins\":7"), std::string::npos);
  buffer_delete(real(file));
  EXPECT_EQ(count_lines("All crate requests finished."), 1);
}

TEST_F(StatSenders, NothingPendingTooSoonAndForced) {
  // Nothing pending: gone at once, nothing sent, no stamp.
  const std::string key = std::string(skirmada::testing::kFixtureUser) + "stats";
  // With nothing to send the sender is gone before the call returns. It leaves no stamp either, so
  // an empty attempt does not hold back the first real send below.
  const Value none = tandry_storage_send_cached_stats();
  EXPECT_FALSE(instance_exists(none));
  EXPECT_EQ(count_lines("Stat sender had no stats to send."), 1);
  EXPECT_FALSE(tandry_timestamp_exists(key));
  service_->answer_route("PATCH", kBatchPath, stat_json(200, R"({"data":[]})"));
  put_pending("c", "a", pending({{"stats", struct_create({{"s", 1}})}}));
  const Value first = tandry_storage_send_cached_stats();
  ASSERT_TRUE(frames_until([&] { return !instance_exists(first); }));
  EXPECT_EQ(sent_to(kBatchPath).size(), 1u);
  EXPECT_TRUE(is_pending("c", "a"));  // the service confirmed nothing
  // 59 seconds later: too soon, unless forced.
  at(59);
  const Value soon = tandry_storage_send_cached_stats();
  EXPECT_FALSE(instance_exists(soon));
  EXPECT_EQ(count_lines("Not sending stats. TOO SOON!"), 1);
  EXPECT_EQ(sent_to(kBatchPath).size(), 1u);
  // The argument true passes over the cool-down, so this send goes out at the same moment at which
  // the previous one was refused.
  const Value forced = tandry_storage_send_cached_stats(true);
  EXPECT_TRUE(instance_exists(forced));
  ASSERT_TRUE(frames_until([&] { return !instance_exists(forced); }));
  EXPECT_EQ(sent_to(kBatchPath).size(), 2u);
  // A minute after the forced send the cool-down has passed.
  at(59 + 60);
  // The clock is at 119 seconds and the forced send was at 59, so exactly 60 seconds have passed;
  // a full minute is enough.
  const Value later = tandry_storage_send_cached_stats();
  ASSERT_TRUE(frames_until([&] { return !instance_exists(later); }));
  EXPECT_EQ(sent_to(kBatchPath).size(), 3u);
}

TEST_F(StatSenders, UnusableAnswersAndUnsentRequestsKeepTheChangesPending) {
  put_pending("c", "a", pending({{"stats", struct_create({{"s", 1}})}}));
  struct Case {
    const char* what;
    Reply reply;
    bool web_on;
  };
  // The first row's text would confirm "a" if it were accepted, so the content type alone makes it
  // unusable. The last row has a good answer prepared that must not be reached.
  const std::vector<Case> cases = {
      {"not JSON", Reply{200, {{"Content-Type", "text/plain"}}, R"({"data":[{"itemId":"a"}]})"},
       true},
      {"an empty body", stat_json(200, "{}"), true},
      {"nothing could be sent", stat_json(200, R"({"data":[{"itemId":"a"}]})"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    service_->answer_route("PATCH", kBatchPath, c.reply);
    TANDRY_WEB_FUNCTION_ENABLED = c.web_on;
    // The clock does not move between the rows, so without the forcing argument the cool-down
    // could refuse the later ones.
    const Value inst = tandry_storage_send_cached_stats(true);
    // The switch is needed just while the send is made. It is a global, so it goes back on before
    // the next row.
    TANDRY_WEB_FUNCTION_ENABLED = true;
    auto* sender = instance_get<o_tandry_stat_sender>(inst);
    ASSERT_NE(sender, nullptr);
    Value status;
    ASSERT_TRUE(frames_until([&] {
      if (!instance_exists(inst)) return true;
      status = sender->status;
      return false;
    }));
    // The sender ends with the same status as after a confirmed batch. Whether the changes were
    // accepted shows in the pending map, not in the status.
    EXPECT_EQ(status, Value(7));
    EXPECT_TRUE(is_pending("c", "a"));
  }
}

TEST_F(StatSenders, ABatchAnsweredAfterAnotherUserLoadedLeavesThatUsersChangesPending) {
  // The first user's changes on two items go out; the answer confirms one and refuses the other.
  put_pending("c", "board", pending({{"stats", struct_create({{"wins", 2}})}}));
  put_pending("c", "*named", pending({{"records", struct_create({{"best", 9}})}}));
  // The answer names both positions as refused, so the order in which the two items were sent does
  // not matter.
  service_->answer_route("PATCH", kBatchPath,
                         stat_json(200, R"({"data":[{"itemId":"board"}],"errors":[0,1]})"));
  service_->hold("PATCH", kBatchPath);
  const Value inst = tandry_storage_send_cached_stats(true);
  // Waits until the service holds the request. It has then left with the first user's changes, and
  // the user can be switched while the answer is outstanding.
  ASSERT_TRUE(frames_until([&] { return service_->holding() == 1; }));
  // Another user's data is loaded meanwhile, with changes of its own under the same keys.
  TANDRY_CURRENT_USER = "second_user";
  const Value loader = instance_create_depth(0, 0, 0, o_tandry_user_loader_object());
  ASSERT_TRUE(frames_until([&] { return !instance_exists(loader); }));
  // The keys are the same as the first user's, so a sender that matched the answer by crate and
  // key alone would drop these records.
  put_pending("c", "board", pending({{"records", struct_create({{"best_time", 41}})}}));
  put_pending("c", "*named", pending({{"stats", struct_create({{"laps", 3}})}}));
  service_->release();
  ASSERT_TRUE(frames_until([&] { return !instance_exists(inst); }));
  EXPECT_TRUE(is_pending("c", "board")) << "confirmed for the first user, dropped for the second";
  EXPECT_TRUE(is_pending("c", "*named")) << "answered for the first user, dropped for the second";
  // The same answer for the user now signed in clears what it names.
  service_->answer_route("PATCH", kBatchPath,
                         stat_json(200, R"({"data":[{"itemId":"board"}],"errors":[0,1]})"));
  // Shows that the answer itself does clear both items, so the checks above passed because of the
  // change of user and not because the answer was useless.
  const Value again = tandry_storage_send_cached_stats(true);
  ASSERT_TRUE(frames_until([&] { return !instance_exists(again); }));
  EXPECT_FALSE(is_pending("c", "board"));
  EXPECT_FALSE(is_pending("c", "*named"));
}

TEST_F(StatSenders, SendingOneItemsStatsDirectly) {
  const std::string path = "/api/storage/crates/c/items/it/stats";
  service_->answer_route("PATCH", path, stat_json(200, "{}"));
  put_pending("c", "it", pending({{"stats", struct_create({{"x", 5}})}}));
  // After crate and item the arguments come in threes: kind, stat, value. "wins" is given twice,
  // and the later 3 replaces the 2; they are not added up to 5.
  const double id = tandry_storage_send_stats("c", "it", "stats", "wins", 2, "stat_set", "level", 4,
                                              "records", "best", 120, "stats", "wins", 3);
  EXPECT_GE(id, 0);
  ASSERT_TRUE(frames_until([&] { return sent_to(path).size() == 1; }));
  const auto s = sent_to(path)[0];
  EXPECT_EQ(s.method, "PATCH");
  EXPECT_EQ(s.body, R"({"changeStats":{"wins":3,"level":4},"submitRecords":{"best":120}})");
  EXPECT_TRUE(is_pending("c", "it"));  // the pending map is not touched
  engine::detail::os_set_network_stand_in(false);
  EXPECT_EQ(tandry_storage_send_stats("c", "it", "stats", "wins", 1), -1);
  engine::detail::os_set_network_stand_in(true);
  EXPECT_EQ(sent_to(path).size(), 1u);
}

// Sends the value 5 for "wins" once per row and compares the request, the sender's last members,
// the cached item and the timestamp.
TEST_F(StatSenders, SingleStatAnswersTable) {
  tandry_storage_write_item(
      "c", "it", "body",
      struct_create({{"itemId", "it"}, {"stats", struct_create({{"wins", 1}, {"lvl", 1}})}}));
  tandry_storage_write_item("c", "bare", "body", struct_create({{"itemId", "bare"}}));
  struct Case {
    const char* what;
    const char* item;
    const char* kind;
    Value override_flag;
    Reply reply;
    double status;
    double failure;
    const char* body;   // sent
    const char* query;  // after the path
    double received;    // stat_value_received at the end
    Value cached;       // the cached stat "wins" afterwards (undefined: no stats map)
    bool stamped;       // the cool-down timestamp recorded
  };
  // The cached stat takes the number in the answer, not a local sum: "another kind" sends {} and
  // still caches the returned 2. Missing or null data counts as 0 and overwrites the cached 1. The
  // two failing rows leave the 1 alone and record no timestamp.
  const std::vector<Case> cases = {
      {"a change", "it", "stats", undefined, stat_json(200, R"({"data":6})"), 7, -1,
       R"({"changeStat":5})", "", 6, 6, true},
      {"a set with the override", "it", "stat_set", true, stat_json(201, R"({"data":5})"), 7, -1,
       R"({"setStat":5})", "?permissionsOverride=true", 5, 5, true},
      {"another kind", "it", "odd", false, stat_json(200, R"({"data":2})"), 7, -1, "{}", "", 2, 2,
       true},
      {"no data", "it", "stats", undefined, stat_json(200, "{}"), 7, -1, R"({"changeStat":5})", "",
       0, 0, true},
      {"null data", "it", "stats", undefined, stat_json(200, R"({"data":null})"), 7, -1,
       R"({"changeStat":5})", "", 0, 0, true},
      {"2xx not JSON", "it", "stats", undefined, Reply{200, {{"Content-Type", "text/plain"}}, "6"},
       8, 901, R"({"changeStat":5})", "", 0, 1, false},
      {"JSON 404", "it", "stats", undefined, stat_json(404, R"({"data":6})"), 8, 902,
       R"({"changeStat":5})", "", 0, 1, false},
      {"cached without stats", "bare", "stats", undefined, stat_json(200, R"({"data":6})"), 7, -1,
       R"({"changeStat":5})", "", 6, undefined, true},
      {"not cached", "ghost", "stats", undefined, stat_json(200, R"({"data":6})"), 7, -1,
       R"({"changeStat":5})", "", 6, undefined, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Earlier rows change this stat, so it is set back to 1 to let the failing rows show that they
    // did not touch it.
    struct_set(tandry_storage_get_item_metadata("c", "it")["stats"], "wins", 1);
    const std::string path = std::string("/api/storage/crates/c/items/") + c.item + "/stats/wins";
    const std::string key = std::string("singlestat_c_") + c.item + "_wins";
    // Several rows share this key. A stamp left by an earlier success would make a failing row
    // look as if it had recorded one.
    tandry_timestamp_delete(key);
    service_->answer_route("PATCH", path, c.reply);
    // Rows for the same item share one path, so the check is on one more request than before, not
    // on a fixed total.
    const size_t before = sent_to(path).size();
    const Value inst =
        tandry_storage_send_single_stat("c", c.item, "wins", c.kind, 5, c.override_flag, 0);
    auto* sender = instance_get<o_tandry_single_stat_sender>(inst);
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(sender->timestamp_key, Value(key));
    Value status, failure, received;
    ASSERT_TRUE(frames_until([&] {
      if (!instance_exists(inst)) return true;
      // Copied anew on each frame, so the values kept are those from the last frame on which the
      // sender still existed.
      status = sender->status;
      failure = sender->failure_code;
      received = sender->stat_value_received;
      return false;
    }));
    EXPECT_EQ(status, Value(c.status));
    EXPECT_EQ(failure, Value(c.failure));
    EXPECT_EQ(received, Value(c.received));
    const auto seen = sent_to(path);
    ASSERT_EQ(seen.size(), before + 1);
    EXPECT_EQ(seen.back().method, "PATCH");
    EXPECT_EQ(seen.back().body, c.body);
    EXPECT_EQ(seen.back().path, path + c.query);
    const Value stats = tandry_storage_get_item_metadata("c", c.item)["stats"];
    // An answer does not create a stats map where there was none, be it an item cached without one
    // or an item not cached at all.
    if (c.cached.is_undefined()) {
      EXPECT_FALSE(stats.is_struct_value());
    } else {
      EXPECT_EQ(stats["wins"], c.cached);
    }
    EXPECT_EQ(tandry_timestamp_exists(key), c.stamped);
  }
  // A single stat never touches the pending changes.
  EXPECT_EQ(struct_names_count(TANDRY_STAT_CHANGES), 0);
}

TEST_F(StatSenders, ASingleStatsCooldownRunsFromItsLastSuccessfulSend) {
  tandry_storage_write_item("c", "it", "body",
                            struct_create({{"itemId", "it"}, {"stats", struct_create()}}));
  const std::string path = "/api/storage/crates/c/items/it/stats/wins";
  const auto send = [&](const Value& cooldown) {
    const Value inst =
        cooldown.is_undefined()
            ? tandry_storage_send_single_stat("c", "it", "wins", "stats", 1)
            : tandry_storage_send_single_stat("c", "it", "wins", "stats", 1, undefined, cooldown);
    // A refused send gives -4 and no instance, so there is nothing to wait for. Otherwise the
    // helper returns after the sender has gone, when the answer has been dealt with.
    if (inst == Value(-4)) return inst;
    EXPECT_TRUE(frames_until([&] { return !instance_exists(inst); }));
    return inst;
  };
  // Five arguments: no cool-down of its own, but the stat's timestamp is named and recorded ...
  service_->answer_route("PATCH", path, stat_json(200, R"({"data":1})"));
  // Sent without the helper, because timestamp_key has to be read while the instance is still
  // alive.
  const Value plain = tandry_storage_send_single_stat("c", "it", "wins", "stats", 1);
  EXPECT_EQ(instance_get<o_tandry_single_stat_sender>(plain)->timestamp_key,
            Value("singlestat_c_it_wins"));
  ASSERT_TRUE(frames_until([&] { return !instance_exists(plain); }));
  // ... so a send with a cool-down right after it is held back.
  EXPECT_EQ(send(10), Value(-4));
  EXPECT_EQ(count_lines("Cooldown is not ready yet for single stat sender."), 1);
  at(10 * 60);
  // A failed send starts no cool-down ...
  service_->answer_route("PATCH", path, stat_json(500, "{}"));
  // The clock is at 600 seconds and the stamp at 0, so the ten minutes are just over and the send
  // is let through, though it fails.
  EXPECT_NE(send(10), Value(-4));
  service_->answer_route("PATCH", path, stat_json(200, R"({"data":2})"));
  EXPECT_NE(send(10), Value(-4));  // ... so this one goes out and succeeds.
  const size_t sent = sent_to(path).size();
  // The last success was at 600 seconds and the clock is now at 1199: 9 minutes and 59 seconds,
  // one second short.
  at(10 * 60 + 9 * 60 + 59);
  EXPECT_EQ(send(10), Value(-4));
  EXPECT_EQ(count_lines("Cooldown is not ready yet for single stat sender."), 2);
  EXPECT_EQ(sent_to(path).size(), sent);
  at(20 * 60);
  // At 1200 seconds exactly ten minutes have passed since the stamp at 600, and that is enough.
  EXPECT_NE(send(10), Value(-4));
  EXPECT_NE(send(0), Value(-4));  // a cool-down of 0 never refuses
  // Just the two sends after the count was taken reached the service; the one refused at 1199
  // added no request.
  EXPECT_EQ(sent_to(path).size(), sent + 2);
}

TEST_F(StatSenders, ASingleStatThatCannotBeSentFails) {
  TANDRY_IS_OUT_OF_DATE = true;
  // The flag is needed only during this call. A sender is still created, with -1 as its request
  // id, so the failure is reported through the instance and not by the return value.
  const Value inst = tandry_storage_send_single_stat("c", "it", "wins", "stats", 1);
  TANDRY_IS_OUT_OF_DATE = false;
  auto* sender = instance_get<o_tandry_single_stat_sender>(inst);
  ASSERT_NE(sender, nullptr);
  EXPECT_EQ(sender->stat_send_http_id, Value(-1));
  Value failure;
  // The failure code is read on the frames before the sender vanishes, since its members cannot be
  // looked at afterwards.
  ASSERT_TRUE(frames_until([&] {
    if (!instance_exists(inst)) return true;
    failure = sender->failure_code;
    return false;
  }));
  EXPECT_EQ(failure, Value(904));
}

}  // namespace

// The in-memory cache of storage search answers: records and the items' back-references, the
// search timestamps, the purges by key, by age, by lookup tag and all at once, and the lookup
// tags kept in the master file; from the real start-up.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/files/async_manager_save.h"
#include "src/online/o_tandry_loader.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_hash.h"
#include "src/online/tandry_search_cache.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_timestamps.h"
#include "tests/core/log/debug_capture.h"
#include "tests/online/online_fixture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::OnlineStartup;

namespace {

// Runs the storage search cache through its public calls after a real start-up and reads back what
// they leave behind. One hash, the one key() makes from a request path, links the parts: it names
// the cache record, stands in the srch list of the items found, and follows "tandry_srch_" in the
// timestamp's name. Caching a snapshot fills these places; a purge takes the hash out again and
// forgets items that nothing else holds. The clock is set by hand where ages matter, so the
// expected minutes are exact.
constexpr double kSearchCacheStart = 1740830400.0;  // the fixture's clock
constexpr const char* kPathA = "/api/storage/crates/c/items?tags=red";
constexpr const char* kPathB = "/api/storage/crates/c/items?tags=blue";

class SearchCache : public OnlineStartup {
 protected:
  // A failed start is a fatal failure inside SetUp, so the test body does not run against a
  // half-started service.
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
  }
  // The clock stands still at the given offset until the next call. Offsets count from
  // kSearchCacheStart and do not add up: at_seconds(60) followed by at_seconds(3600) means 3600
  // seconds, not 3660.
  static void at_seconds(double offset) {
    date_set_clock([offset] { return kSearchCacheStart + offset; });
  }
  // The name is "n" plus the id, so item B can also be looked up by name as "*nB".
  static Value item(const char* iid, const char* etag) {
    return struct_create({{"itemId", iid}, {"etag", etag}, {"name", std::string("n") + iid}});
  }
  // An answer snapshot of an item search, as the searcher hands it over.
  static Value snapshot(std::initializer_list<Value> items) {
    const Value data = array_create(0);
    for (const Value& i : items) array_push(data, i);
    // The timestamp is read from the clock when the snapshot is built, so the clock has to be set
    // before this call. An empty item list still gives a valid snapshot with an empty data array.
    return struct_create({{"data", data},
                          {"next_page_token", "tok"},
                          {"next_page_url", ""},
                          {"timestamp", date_current_datetime()}});
  }
  static Value srch_of(const char* iid) {
    return tandry_storage_get_item_metadata("c", iid)["srch"];
  }
  // Looks for the entry in the crate's own map, so the answer does not depend on what the metadata
  // getter gives for an absent item.
  static bool cached(const char* iid) {
    return struct_exists(tandry_storage_get_crate_metadata("c")["item_metadata"], iid);
  }
  static std::string key(const char* path) { return md5_string_unicode_safe(path); }
};

TEST_F(SearchCache, AnItemSearchIsStoredAsIdsAndMarksItsItems) {
  const Value snap = snapshot({item("A", "e1"), item("B", "e2")});
  // The last argument tells an item search (false) from a counting search (true), which decides
  // whether data is treated as items or kept as it is.
  tandry_storage_cache_search_results(kPathA, snap, "c", false);
  const Value record = tandry_storage_load_cached_search(kPathA);
  ASSERT_TRUE(record.is_struct_value());
  EXPECT_EQ(string(record["crate_id"]), "c");
  EXPECT_EQ(string(record["next_page_token"]), "tok");
  ASSERT_EQ(array_length(record["data"]), 2);
  EXPECT_EQ(record["data"].at(0), Value("A"));
  EXPECT_EQ(record["data"].at(1), Value("B"));
  // The snapshot keeps its item records; they carry the back-reference too.
  EXPECT_TRUE(snap["data"].at(0).is_struct_value());
  EXPECT_EQ(snap["data"].at(0)["srch"].at(0), Value(key(kPathA)));
  EXPECT_EQ(string(tandry_storage_get_item_metadata("c", "A")["etag"]), "e1");
  // Caching also makes the items findable by name, not just by id.
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "*nB"), "B");
  ASSERT_EQ(array_length(srch_of("A")), 1);
  EXPECT_EQ(srch_of("A").at(0), Value(key(kPathA)));
  EXPECT_TRUE(tandry_storage_search_has_cache(kPathA));
  EXPECT_FALSE(tandry_storage_search_has_cache(kPathB));
  // The search's age is a timestamp held in memory only.
  const std::string stamp = "tandry_srch_" + key(kPathA);
  EXPECT_TRUE(tandry_timestamp_exists(stamp));
  EXPECT_TRUE(tandry_timestamp_is_ram_only(stamp));

  // Caching the same search again replaces the record; the items keep one reference.
  at_seconds(120);
  // The new answer lacks B, so the record shrinks from two ids to one. A is found under the same
  // hash again and must not list it twice. Its etag moves from e1 to e9 because A has no stored
  // body here.
  tandry_storage_cache_search_results(kPathA, snapshot({item("A", "e9")}), "c", false);
  EXPECT_EQ(array_length(tandry_storage_load_cached_search(kPathA)["data"]), 1);
  EXPECT_EQ(array_length(srch_of("A")), 1);
  EXPECT_EQ(string(tandry_storage_get_item_metadata("c", "A")["etag"]), "e9");

  // Queries that differ only in order are different searches.
  const char* swapped1 = "/api/storage/crates/c/items?a=1&b=2";
  const char* swapped2 = "/api/storage/crates/c/items?b=2&a=1";
  // An answer without items is cached too. The key is a hash of the path text as it stands, so
  // "a=1&b=2" and "b=2&a=1" get two different keys.
  tandry_storage_cache_search_results(swapped1, snapshot({}), "c", false);
  EXPECT_TRUE(tandry_storage_search_has_cache(swapped1));
  EXPECT_FALSE(tandry_storage_search_has_cache(swapped2));
}

TEST_F(SearchCache, AStoredBodyKeepsItsLocalHashAndEtag) {
  ASSERT_TRUE(tandry_storage_write_item("c", "A", "body", item("A", "local")));
  const std::string hash = string(tandry_storage_get_item_metadata("c", "A")["file_hash"]);
  // Without this check the later comparison could pass with two empty hashes and prove nothing.
  ASSERT_FALSE(hash.empty());
  const Value snap = snapshot({item("A", "remote")});
  tandry_storage_cache_search_results(kPathA, snap, "c", false);
  EXPECT_EQ(string(tandry_storage_get_item_metadata("c", "A")["etag"]), "local");
  EXPECT_EQ(string(tandry_storage_get_item_metadata("c", "A")["file_hash"]), hash);
  // The correction is written into the caller's snapshot as well, so whoever holds it sees the
  // etag of the stored body, not "remote".
  EXPECT_EQ(string(snap["data"].at(0)["etag"]), "local");
}

TEST_F(SearchCache, ACountingSearchKeepsItsCountAndTouchesNoItem) {
  // Here data is a plain number. It must come back as 42 and must not be walked as a list of
  // items.
  const Value snap = struct_create({{"data", 42}, {"timestamp", date_current_datetime()}});
  tandry_storage_cache_search_results("/api/storage/crates/c/items?count=1", snap, "c", true);
  const Value record = tandry_storage_load_cached_search("/api/storage/crates/c/items?count=1");
  EXPECT_EQ(record["data"], Value(42));
  EXPECT_EQ(array_length(struct_get_names(tandry_storage_get_crate_metadata("c")["item_metadata"])),
            0);
  // Its purge removes it without touching items.
  EXPECT_TRUE(
      tandry_storage_purge_search_cache_specific(key("/api/storage/crates/c/items?count=1")));
  EXPECT_FALSE(tandry_storage_search_has_cache("/api/storage/crates/c/items?count=1"));
}

TEST_F(SearchCache, PurgingASearchForgetsItemsNoOtherSearchOrStoredBodyNeeds) {
  // Sets up three reasons to stay or go: S has a stored body, B is found by two searches, and A by
  // one search alone.
  ASSERT_TRUE(tandry_storage_write_item("c", "S", "body", item("S", "s1")));
  tandry_storage_cache_search_results(
      kPathA, snapshot({item("A", "1"), item("B", "1"), item("S", "1")}), "c", false);
  tandry_storage_cache_search_results(kPathB, snapshot({item("B", "1")}), "c", false);
  ASSERT_EQ(array_length(srch_of("B")), 2);

  // The purge takes the key out of each found item's srch list, then looks at what is left. A goes
  // from one reference to none and is dropped, B goes from two to one and stays, S goes to none
  // but is kept by its body.
  EXPECT_TRUE(tandry_storage_purge_search_cache_specific(key(kPathA)));
  EXPECT_FALSE(tandry_storage_search_has_cache(kPathA));
  EXPECT_FALSE(tandry_timestamp_exists("tandry_srch_" + key(kPathA)));
  EXPECT_FALSE(cached("A"));  // only A's search needed it
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "*nA"), "");
  ASSERT_TRUE(cached("B"));  // still found by the other search
  ASSERT_EQ(array_length(srch_of("B")), 1);
  EXPECT_EQ(srch_of("B").at(0), Value(key(kPathB)));
  ASSERT_TRUE(cached("S"));  // its body is stored
  EXPECT_EQ(array_length(srch_of("S")), 0);

  tandry_storage_purge_search_cache_specific(key(kPathB));
  EXPECT_FALSE(cached("B"));

  // Unknown keys and records without data answer false; the latter stays.
  tandry_timestamp_record("tandry_srch_nokey");
  // The timestamp was recorded under a key without a record, so the next check shows that a purge
  // answering false still removes the stamp.
  EXPECT_FALSE(tandry_storage_purge_search_cache_specific("nokey"));
  EXPECT_FALSE(tandry_timestamp_exists("tandry_srch_nokey"));
  struct_set(TANDRY_SEARCH_CACHE, "odd", struct_create({{"crate_id", "c"}}));
  EXPECT_FALSE(tandry_storage_purge_search_cache_specific("odd"));
  EXPECT_TRUE(struct_exists(TANDRY_SEARCH_CACHE, "odd"));
}

TEST_F(SearchCache, AgesCountFromTheTimestampThenTheRecordAndPurgesGoByAge) {
  // A search that was never cached gets a huge age instead of an error, so it counts as long out
  // of date.
  EXPECT_EQ(tandry_storage_get_search_minutes_passed("never"), 1000000);
  at_seconds(0);
  tandry_storage_cache_search_results(kPathA, snapshot({item("A", "1")}), "c", false);
  at_seconds(60);
  tandry_storage_cache_search_results(kPathB, snapshot({item("B", "1")}), "c", false);
  at_seconds(3600);
  EXPECT_NEAR(tandry_storage_get_search_minutes_passed(key(kPathA)), 60, 1e-6);
  EXPECT_NEAR(tandry_storage_get_search_minutes_passed(key(kPathB)), 59, 1e-6);
  // Without its timestamp the record's own time counts.
  tandry_timestamp_delete("tandry_srch_" + key(kPathB));
  // This age comes from the time in the snapshot, which was built at 60 seconds: 3600 - 60 = 3540
  // seconds, or 59 minutes.
  EXPECT_NEAR(tandry_storage_get_search_minutes_passed(key(kPathB)), 59, 1e-6);
  // Stamping B again at 3600 makes its age 0, while A is 60 minutes old. A purge of one hour
  // therefore takes A, since reaching the limit is enough, and leaves B.
  tandry_timestamp_record("tandry_srch_" + key(kPathB));

  tandry_storage_purge_search_cache_oldest();  // one hour by default
  EXPECT_FALSE(tandry_storage_search_has_cache(kPathA));
  EXPECT_TRUE(tandry_storage_search_has_cache(kPathB));
  EXPECT_FALSE(cached("A"));
  tandry_storage_purge_search_cache_oldest(2);
  EXPECT_TRUE(tandry_storage_search_has_cache(kPathB));
  // With a limit of 0 hours even an age of 0 reaches the limit, so B goes now.
  tandry_storage_purge_search_cache_oldest(0);
  EXPECT_FALSE(tandry_storage_search_has_cache(kPathB));

  // Purging everything goes through every search, so their items go too.
  tandry_storage_cache_search_results(kPathA, snapshot({item("A", "1")}), "c", false);
  tandry_storage_cache_search_results(kPathB, snapshot({item("B", "1")}), "c", false);
  struct_set(TANDRY_SEARCH_CACHE, "odd", struct_create({{"crate_id", "c"}}));
  // The record without data, which a purge by key leaves in place, is removed here too.
  tandry_storage_purge_search_cache_all();
  EXPECT_EQ(array_length(struct_get_names(TANDRY_SEARCH_CACHE)), 0);
  EXPECT_FALSE(cached("A") || cached("B"));
}

TEST_F(SearchCache, LookupTagsFileKeysOncePurgeTheirSearchesAndOutliveARestart) {
  tandry_search_save_lookup_tag("mine", "k1");
  tandry_search_save_lookup_tag("mine", "k1");
  ASSERT_EQ(array_length(struct_get(TANDRY_SEARCH_LOOKUP_TAGS, "mine")), 1);

  // The names are read beforehand to show that purging an unknown tag neither adds nor removes
  // one.
  const Value before = struct_get_names(TANDRY_SEARCH_LOOKUP_TAGS);
  tandry_search_purge_lookup_tag_searches("unknown");
  EXPECT_EQ(array_length(struct_get_names(TANDRY_SEARCH_LOOKUP_TAGS)), array_length(before));

  tandry_storage_cache_search_results(kPathA, snapshot({item("A", "1")}), "c", false);
  tandry_storage_cache_search_results(kPathB, snapshot({item("B", "1")}), "c", false);
  tandry_search_save_lookup_tag("colours", key(kPathA));
  tandry_search_save_lookup_tag("colours", key(kPathB));
  // This timestamp is named by the bare key, without the "tandry_srch_" prefix. The purge by tag
  // has to clear it as well.
  tandry_timestamp_record(key(kPathA));
  tandry_search_purge_lookup_tag_searches("colours");
  EXPECT_FALSE(tandry_storage_search_has_cache(kPathA));
  EXPECT_FALSE(tandry_storage_search_has_cache(kPathB));
  EXPECT_FALSE(tandry_timestamp_exists(key(kPathA)));
  EXPECT_FALSE(struct_exists(TANDRY_SEARCH_LOOKUP_TAGS, "colours"));
  EXPECT_FALSE(cached("A") || cached("B"));

  // The tags reach the master file; the cache itself never does.
  tandry_storage_cache_search_results(kPathA, snapshot({item("A", "1")}), "c", false);
  async_manager_force_save_all();
  // The save has to end before memory is emptied. After that, a tag that reappears can come only
  // from the file.
  ASSERT_TRUE(frames_until([] { return !async_manager_is_saving(); }));
  tandry_purge_master_data_in_ram();
  tandry_purge_user_data_in_ram();
  EXPECT_FALSE(struct_exists(TANDRY_SEARCH_LOOKUP_TAGS, "mine"));
  instance_create_depth(0, 0, 0, o_tandry_loader_object());
  // The loader works over several frames and removes itself when done, so its disappearance is the
  // signal that the data is back.
  ASSERT_TRUE(frames_until([] { return !instance_exists(o_tandry_loader_object()); }));
  ASSERT_TRUE(struct_exists(TANDRY_SEARCH_LOOKUP_TAGS, "mine"));
  EXPECT_EQ(struct_get(TANDRY_SEARCH_LOOKUP_TAGS, "mine").at(0), Value("k1"));
  EXPECT_FALSE(tandry_storage_search_has_cache(kPathA));
}

}  // namespace

// A purge names each search it forgets, and only those: an unknown key or a record without
// data writes nothing; purging everything names the searches with data, then says it is done.
TEST_F(SearchCache, PurgesNameEachForgottenSearchAndTheWholePurgeEndsWithItsLine) {
  // Captures debug output just for the duration of the purge and keeps the lines that begin with
  // "Purged", so other log lines cannot disturb the comparison.
  const auto purge_lines = [](const std::function<void()>& purge) {
    skirmada::testing::DebugCapture capture;
    purge();
    std::vector<std::string> out;
    for (const std::string& m : skirmada::testing::echo_messages(capture.lines)) {
      if (m.starts_with("Purged")) out.push_back(m);
    }
    return out;
  };
  tandry_storage_cache_search_results(kPathA, snapshot({item("A", "1")}), "c", false);
  tandry_storage_cache_search_results(kPathB, snapshot({item("B", "1")}), "c", false);
  struct_set(TANDRY_SEARCH_CACHE, "odd", struct_create({{"crate_id", "c"}}));
  EXPECT_EQ(purge_lines([] { tandry_storage_purge_search_cache_specific("nokey"); }),
            std::vector<std::string>{});
  EXPECT_EQ(purge_lines([] { tandry_storage_purge_search_cache_specific("odd"); }),
            std::vector<std::string>{});
  EXPECT_EQ(purge_lines([] { tandry_storage_purge_search_cache_specific(key(kPathA)); }),
            (std::vector<std::string>{"Purged search: " + key(kPathA)}));
  // A was forgotten by the purge above and is cached again, so the whole purge has two searches to
  // name.
  tandry_storage_cache_search_results(kPathA, snapshot({item("A", "1")}), "c", false);
  std::vector<std::string> all = {"Purged search: " + key(kPathB), "Purged search: " + key(kPathA),
                                  "Purged entire Tandry storage search cache."};
  // The searches in the order the cache lists them.
  const Value names = struct_get_names(TANDRY_SEARCH_CACHE);
  // The expected order follows the names as listed before the purge, because afterwards the cache
  // is empty. The test thus assumes no particular order of the struct's names.
  std::vector<std::string> order;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
    if (string(names.at(i)) != "odd") order.push_back("Purged search: " + string(names.at(i)));
  }
  order.push_back("Purged entire Tandry storage search cache.");
  EXPECT_EQ(purge_lines([] { tandry_storage_purge_search_cache_all(); }), order);
  // Checks the list built from the cache against the one written by hand, ignoring order. Both
  // hold three lines: two searches and the closing one.
  EXPECT_EQ(std::is_permutation(order.begin(), order.end(), all.begin()), true);
  EXPECT_EQ(array_length(struct_get_names(TANDRY_SEARCH_CACHE)), 0);
}

// The local item cache: the merge of service items into crate records, names and getters, paths
// and crate metadata files, item bodies with their hash, and the purges; from the real start-up.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/date.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_hash.h"
#include "src/online/tandry_item_download.h"
#include "src/online/tandry_item_requests.h"
#include "src/online/tandry_item_sending.h"
#include "src/online/tandry_secure_file.h"
#include "src/online/tandry_storage.h"
#include "src/platform/platform_checks.h"
#include "tests/core/log/debug_capture.h"
#include "tests/online/online_fixture.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::OnlineStartup;

namespace {

constexpr double kStart = 1740830400.0;  // the fixture's clock, in Unix seconds

class Storage : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    flush();
  }
  void TearDown() override {
    PLATFORM_TEST_MODE = 0;
    OnlineStartup::TearDown();
  }
  static void flush() {
    async_manager_force_save_all();
    ASSERT_TRUE(frames_until([] { return !async_manager_is_saving(); }));
  }
  static void at_seconds(double offset) {
    date_set_clock([offset] { return kStart + offset; });
  }
  // The items of the crate's metadata file on disk, or undefined when there is no such file.
  static Value saved_items(const std::string& crate) {
    flush();
    const std::string path = tandry_storage_get_metadata_filename(crate);
    if (!async_manager_file_exists(path)) return undefined;
    const Value file = tandry_read_file_string(string(async_manager_load_sync(path, true)));
    if (!static_cast<bool>(file["valid"])) return undefined;
    return json_parse(string(file["body"].at(0)))["item_metadata"];
  }
  static Value record(const char* crate, const char* item) {
    return tandry_storage_get_item_metadata(crate, item);
  }
  static Value items_of(const char* crate) {
    return tandry_storage_get_crate_metadata(crate)["item_metadata"];
  }
};

Value answer(std::initializer_list<std::pair<std::string_view, Value>> fields) {
  return struct_create(fields);
}

TEST_F(Storage, TheMergeCopiesDropsServiceKeysAndKeepsTheStoredBodysHash) {
  const Value entry = answer({{"userId", "u1"}, {"value", 9}, {"createdAt", "t0"}});
  const Value item = answer({{"itemId", "i1"},
                             {"name", "Run"},
                             {"_id", "x"},
                             {"crateId", "c"},
                             {"bytes", 10},
                             {"createdAgo", 1},
                             {"updatedAgo", 1},
                             {"mimetype", "m"},
                             {"content-type", "t"},
                             {"__v", 0},
                             {"createdAt", "kept at the top"},
                             {"records", answer({{"best", array_of({entry})}, {"odd", 3}})},
                             {"map", answer({{"deep", answer({{"k", 1}})}})}});
  EXPECT_TRUE(tandry_storage_cache_item_metadata("c", "i1", item));
  const Value r = record("c", "i1");
  for (const char* gone :
       {"_id", "crateId", "bytes", "createdAgo", "updatedAgo", "mimetype", "content-type", "__v"}) {
    EXPECT_FALSE(struct_exists(r, gone)) << gone;
  }
  EXPECT_EQ(r["createdAt"], Value("kept at the top"));
  EXPECT_FALSE(struct_exists(r["records"]["best"].at(0), "createdAt"));
  EXPECT_EQ(r["records"]["odd"], Value(3));
  // The caller's struct is untouched, and the record shares nothing with it.
  EXPECT_TRUE(struct_exists(item, "_id"));
  EXPECT_TRUE(struct_exists(entry, "createdAt"));
  struct_set(item["map"]["deep"], "k", 2);
  EXPECT_EQ(r["map"]["deep"]["k"], Value(1));
  // Names are recorded; no body yet, so nothing counts as downloaded.
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "*Run"), "i1");
  EXPECT_FALSE(tandry_storage_item_is_downloaded("c", "i1"));

  // An answer without a hash over a record with one keeps the hash and saves the crate file.
  struct_set(items_of("c")["i1"], "file_hash", "h1");
  EXPECT_TRUE(tandry_storage_cache_item_metadata("c", "i1", answer({{"itemId", "i1"}})));
  EXPECT_EQ(record("c", "i1")["file_hash"], Value("h1"));
  const Value saved = saved_items("c");
  ASSERT_TRUE(is_struct(saved));
  EXPECT_EQ(saved["i1"]["file_hash"], Value("h1"));
  // Over a record without a hash the new record has none.
  EXPECT_TRUE(tandry_storage_cache_item_metadata("c", "i2", answer({{"itemId", "i2"}})));
  EXPECT_FALSE(struct_exists(record("c", "i2"), "file_hash"));
}

TEST_F(Storage, TheChangedFlagIgnoresFetchTimeAndSearchKeysWhichAreUnitedNewFirst) {
  at_seconds(0);
  const Value item =
      answer({{"itemId", "i1"}, {"srch", array_of({"b", "a"})}, {"tags", array_of({"t"})}});
  EXPECT_TRUE(tandry_storage_cache_item_metadata("c", "i1", item));
  const double first = real(record("c", "i1")["fetch_time"]);
  at_seconds(86400);
  EXPECT_FALSE(tandry_storage_cache_item_metadata("c", "i1", item));
  // The second call still stamps the time, in UTC day counts.
  EXPECT_NEAR(real(record("c", "i1")["fetch_time"]) - first, 1.0, 1e-6);
  EXPECT_EQ(date_get_timezone(), timezone_utc);
  // Only the search keys differ: unchanged, and the keys are the union, the new ones first.
  EXPECT_FALSE(tandry_storage_cache_item_metadata(
      "c", "i1",
      answer({{"itemId", "i1"}, {"srch", array_of({"c", "a"})}, {"tags", array_of({"t"})}})));
  EXPECT_EQ(json_stringify(record("c", "i1")["srch"]), R"(["c","a","b"])");
  // No keys on either side leaves no srch at all.
  tandry_storage_cache_item_metadata("c", "i3", answer({{"itemId", "i3"}}));
  EXPECT_FALSE(struct_exists(record("c", "i3"), "srch"));
  // A tag changed is a change.
  EXPECT_TRUE(tandry_storage_cache_item_metadata(
      "c", "i1", answer({{"itemId", "i1"}, {"tags", array_of({"t", "u"})}})));
}

TEST_F(Storage, SavingFollowsTheFlagButANewCrateAlwaysReachesTheMasterFile) {
  const auto master_crates = [] {
    flush();
    const Value file =
        tandry_read_file_string(string(async_manager_load_sync(TANDRY_MASTER_FILE, true)));
    return json_stringify(json_parse(string(file["body"].at(0)))["crates"]);
  };
  const Value downloaded = answer({{"itemId", "i1"}, {"file_hash", "h"}, {"note", "a"}});
  EXPECT_TRUE(tandry_storage_cache_item_metadata("fresh", "i1", downloaded, false));
  EXPECT_TRUE(saved_items("fresh").is_undefined());  // no crate file with saving off
  EXPECT_NE(master_crates().find("\"fresh\""), std::string::npos);
  // A crate met through a lookup is no longer new: caching into it leaves the master file.
  tandry_storage_get_item_metadata("looked", "x");
  tandry_storage_cache_item_metadata("looked", "i1", answer({{"itemId", "i1"}}));
  struct_remove(TANDRY_CRATE_METADATA, "looked");
  EXPECT_EQ(master_crates().find("\"looked\""), std::string::npos);
  // With saving on, a changed downloaded record writes the crate file.
  EXPECT_TRUE(tandry_storage_cache_item_metadata(
      "fresh", "i1", answer({{"itemId", "i1"}, {"file_hash", "h"}, {"note", "b"}})));
  EXPECT_EQ(saved_items("fresh")["i1"]["note"], Value("b"));
}

TEST_F(Storage, UnsafeIdsAndItemsThatAreNoRecordsAreRefused) {
  for (const char* id : {"../up", "a/b", "a\\b", "c:d", "tab\there", "nul\x01", "..", ""}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(tandry_storage_cache_item_metadata("c", id, answer({{"itemId", id}})));
    EXPECT_FALSE(struct_exists(items_of("c"), id));
    EXPECT_FALSE(tandry_storage_write_item("c", id, "abc", answer({{"itemId", id}})));
    EXPECT_FALSE(tandry_storage_write_item(id, "i1", "abc", answer({{"itemId", "i1"}})));
    EXPECT_FALSE(struct_exists(TANDRY_CRATE_METADATA, id));
  }
  for (const Value& bad : {Value(array_of({1})), Value("text"), Value(3), Value()}) {
    EXPECT_FALSE(tandry_storage_cache_item_metadata("c", "i1", bad));
  }
  EXPECT_FALSE(struct_exists(items_of("c"), "i1"));
  // Ordinary ids with dots, dashes and a leading star pass.
  for (const char* id : {"item.v2", "a-b_c", "*named"}) EXPECT_TRUE(tandry_storage_id_is_safe(id));
}

TEST_F(Storage, NamesAreTriedBeforeIdsAndUnknownItemsGiveEmptyRecordsNeverStored) {
  tandry_storage_cache_item_metadata("c", "i1", answer({{"itemId", "i1"}, {"name", "first"}}));
  tandry_storage_cache_item_metadata("c", "i2", answer({{"itemId", "i2"}, {"name", "i1"}}));
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "first"), "i1");
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "*first"), "i1");
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "**first"), "");  // one star only
  // "i1" is an item id and a name of i2: the name wins.
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "i1"), "i2");
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "i2"), "i2");
  // A rename leaves both names mapped.
  tandry_storage_cache_item_metadata("c", "i1", answer({{"itemId", "i1"}, {"name", "second"}}));
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "first"), "i1");
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "second"), "i1");
  tandry_storage_purge_item_name("c", "*first");
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "first"), "");

  const Value unknown = tandry_storage_get_item_metadata("c", "nope");
  ASSERT_TRUE(is_struct(unknown));
  struct_set(unknown, "itemId", "nope");
  EXPECT_FALSE(struct_exists(items_of("c"), "nope"));
  EXPECT_EQ(string(tandry_storage_get_item_metadata_specific("c", "nope", "name")), "");
  EXPECT_EQ(tandry_storage_get_item_metadata_specific("c", "nope", "k", 5), Value(5));
  EXPECT_EQ(tandry_storage_get_item_name("c", "second"), "second");
  EXPECT_EQ(tandry_storage_get_item_name("c", "nope"), "");
  // An unknown crate is created empty on its first lookup.
  EXPECT_TRUE(struct_exists(TANDRY_CRATE_METADATA, "c"));
  tandry_storage_get_item_iid_by_name("never", "x");
  EXPECT_EQ(string(tandry_storage_get_crate_metadata("never")["crate_id"]), "never");
}

TEST_F(Storage, TagTests) {
  tandry_storage_cache_item_metadata(
      "c", "i1", answer({{"itemId", "i1"}, {"tags", array_of({"red", "big"})}}));
  tandry_storage_cache_item_metadata("c", "bare", answer({{"itemId", "bare"}}));
  struct Case {
    const char* item;
    Value tags;
    Value all;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"i1", "red", undefined, true},
      {"i1", "-red", undefined, false},
      {"i1", "-blue", undefined, true},
      {"i1", "-", undefined, true},  // the empty tag is not among the tags
      {"i1", array_of({"red", "big"}), true, true},
      {"i1", array_of({"red", "blue"}), true, false},
      {"i1", array_of({"red", "blue"}), false, true},
      {"i1", array_of({"blue", "-big"}), false, false},
      {"i1", array_create(0), true, true},
      {"i1", array_create(0), false, false},
      {"i1", undefined, false, true},
      {"bare", "-red", undefined, true},
      {"bare", "red", undefined, false},
      {"unknown", "-red", undefined, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + json_stringify(c.tags) + " " + string(c.all));
    EXPECT_EQ(tandry_storage_item_has_tags("c", c.item, c.tags, c.all), c.expected);
  }
}

TEST_F(Storage, PathsAndTheCrateFileKeepOnlyRecordsWithABodyHash) {
  const std::string root = tandry_get_file_directory("Tandry/Crates/");
  EXPECT_EQ(tandry_storage_get_crate_path("c*1"), root + "c*1");
  EXPECT_EQ(tandry_storage_get_item_path("c*1", "*i*2"), root + "c1/i2");
  EXPECT_EQ(tandry_storage_get_metadata_filename("c*1"), root + "c*1/metadata");
  PLATFORM_TEST_MODE = 7;
  EXPECT_EQ(tandry_storage_get_crate_path("c"), tandry_get_file_directory("TaSt/") + "c");
  PLATFORM_TEST_MODE = 0;

  tandry_storage_cache_item_metadata("c", "kept", answer({{"itemId", "kept"}, {"file_hash", "h"}}));
  tandry_storage_cache_item_metadata("c", "empty",
                                     answer({{"itemId", "empty"}, {"file_hash", ""}}));
  tandry_storage_cache_item_metadata("c", "none", answer({{"itemId", "none"}}));
  tandry_storage_save_metadata_cache("c");
  const Value saved = saved_items("c");
  ASSERT_TRUE(is_struct(saved));
  EXPECT_EQ(json_stringify(struct_get_names(saved)), R"(["kept"])");
  EXPECT_TRUE(saved["kept"]["fetch_time"].is_numeric());
  // A crate never seen gets an empty record and an empty file.
  tandry_storage_save_metadata_cache("unseen");
  EXPECT_EQ(json_stringify(saved_items("unseen")), "{}");
  EXPECT_TRUE(struct_exists(TANDRY_CRATE_METADATA, "unseen"));
  // The downloaded test reads the hash alone; body existence needs the file.
  EXPECT_TRUE(tandry_storage_item_is_downloaded("c", "kept"));
  EXPECT_FALSE(tandry_storage_item_is_downloaded("c", "empty"));
  EXPECT_FALSE(tandry_storage_item_body_exists("c", "kept"));
  EXPECT_FALSE(tandry_storage_item_body_exists("c", "unknown name"));
}

TEST_F(Storage, BodiesAreWrittenByteForByteAndCheckedOnEveryLoad) {
  // Text: exactly its bytes, and the hash of a buffer holding them.
  const Value meta = answer({{"itemId", "t"}, {"name", "Text"}, {"etag", "e1"}});
  EXPECT_TRUE(tandry_storage_write_item("c", "t", "abc", meta));
  const double abc = string_to_buffer("abc");
  EXPECT_EQ(record("c", "t")["file_hash"], Value(tandry_make_buffer_hash(abc)));
  buffer_delete(abc);
  flush();
  const Value stored = async_manager_load_sync(tandry_storage_get_item_path("c", "t"));
  EXPECT_EQ(buffer_get_size(real(stored)), 3);
  EXPECT_EQ(buffer_to_text(stored), "abc");
  buffer_delete(real(stored));
  const Value loaded = tandry_storage_load_item_body_sync("c", "t");
  ASSERT_TRUE(loaded.is_numeric());
  EXPECT_EQ(buffer_to_text(loaded), "abc");
  buffer_delete(real(loaded));
  EXPECT_EQ(tandry_storage_get_item_etag("c", "*Text"), "e1");
  EXPECT_TRUE(saved_items("c")["t"].is_struct_value());

  // A caller's buffer stays alive, unchanged, at its position; the hash covers all bytes.
  const double mine = string_to_buffer("hello");
  buffer_seek(mine, buffer_seek_start, 3);
  EXPECT_TRUE(tandry_storage_write_item("c", "b", mine, answer({{"itemId", "b"}})));
  ASSERT_TRUE(buffer_exists(mine));
  EXPECT_EQ(buffer_tell(mine), 3);
  EXPECT_EQ(buffer_to_text(mine), "hello");
  EXPECT_TRUE(tandry_storage_verify_item_body("c", "b", mine));
  buffer_delete(mine);

  // Cached but never written, and never cached at all.
  tandry_storage_cache_item_metadata("c", "meta_only", answer({{"itemId", "meta_only"}}));
  EXPECT_TRUE(tandry_storage_load_item_body_sync("c", "meta_only").is_undefined());
  EXPECT_EQ(tandry_storage_get_item_etag("c", "meta_only"), "");
  // A missing buffer verifies only against a record without a hash.
  EXPECT_TRUE(tandry_storage_verify_item_body("c", "meta_only", -1));
  EXPECT_FALSE(tandry_storage_verify_item_body("c", "t", -1));

  // Changed behind the cache's back: the immediate load refuses and keeps everything ...
  const std::string path = tandry_storage_get_item_path("c", "t");
  async_manager_save_string("abd", path);
  flush();
  EXPECT_TRUE(tandry_storage_load_item_body_sync("c", "t").is_undefined());
  EXPECT_TRUE(struct_exists(items_of("c"), "t"));
  EXPECT_TRUE(async_manager_file_exists(path));
  // ... and the loader purges the item, reporting 8 with the rejected buffer.
  std::vector<Value> got;
  const Value loader =
      tandry_storage_load_item_body("c", "t", function_value([&got](const Value&, Args a) {
                                      got.assign(a.begin(), a.end());
                                      return Value();
                                    }));
  ASSERT_TRUE(frames_until([&] { return !instance_exists(loader); }));
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], Value(8));
  EXPECT_EQ(got[2], Value("t"));
  EXPECT_FALSE(struct_exists(items_of("c"), "t"));
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "Text"), "");
  EXPECT_FALSE(async_manager_file_exists(path));
}

TEST_F(Storage, TheLoaderReportsAVerifiedBodyOrEndsAtOnceWithoutOne) {
  tandry_storage_write_item("c", "ok", "body!", answer({{"itemId", "ok"}}));
  struct Case {
    const char* item;
    double status;
    std::string text;
  };
  for (const Case& c : {Case{"ok", 7, "body!"}, Case{"missing", 8, ""}}) {
    SCOPED_TRACE(c.item);
    Value status;
    std::string text;
    const Value loader =
        tandry_storage_load_item_body("c", c.item, function_value([&](const Value&, Args a) {
                                        status = a[0];
                                        text = buffer_to_text(a[1]);
                                        return Value();
                                      }));
    ASSERT_TRUE(frames_until([&] { return !instance_exists(loader); }));
    EXPECT_EQ(status, Value(c.status));
    EXPECT_EQ(text, c.text);
  }
  // Without a callback the loader still ends.
  const Value quiet = tandry_storage_load_item_body("c", "ok");
  ASSERT_TRUE(frames_until([&] { return !instance_exists(quiet); }));
  EXPECT_TRUE(struct_exists(items_of("c"), "ok"));
}

TEST_F(Storage, PurgingKeepsTheMostRecentlyFetched) {
  // Five downloaded items fetched a minute apart (d0 oldest), one without a fetch time, and two
  // items without a body.
  for (int i = 0; i < 5; ++i) {
    at_seconds(60.0 * i);
    tandry_storage_write_item(
        "c", "d" + std::to_string(i), "x" + std::to_string(i),
        answer({{"itemId", "d" + std::to_string(i)}, {"name", "n" + std::to_string(i)}}));
  }
  at_seconds(0);
  for (const char* id : {"m0", "m1"})
    tandry_storage_cache_item_metadata("c", id, answer({{"itemId", id}}));
  flush();
  // keep 3 of 2 bodiless items: false, nothing touched.
  EXPECT_FALSE(tandry_storage_purge_oldest_items("c", 3, false));
  EXPECT_EQ(array_length(struct_get_names(items_of("c"))), 7);
  // keep equal to the candidates: nothing purged, still true.
  EXPECT_TRUE(tandry_storage_purge_oldest_items("c", 5, true));
  EXPECT_EQ(array_length(struct_get_names(items_of("c"))), 7);
  // A record without a fetch time counts as fetched now, ahead of all others.
  struct_remove(items_of("c")["d0"], "fetch_time");
  at_seconds(3600);
  EXPECT_TRUE(tandry_storage_purge_oldest_items("c", 2, true));
  for (const char* kept : {"d0", "d4", "m0", "m1"})
    EXPECT_TRUE(struct_exists(items_of("c"), kept)) << kept;
  for (const char* gone : {"d1", "d2", "d3"}) {
    EXPECT_FALSE(struct_exists(items_of("c"), gone)) << gone;
    EXPECT_FALSE(async_manager_file_exists(tandry_storage_get_item_path("c", gone))) << gone;
  }
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "n1"), "");
  const Value saved = saved_items("c");
  EXPECT_EQ(struct_names_count(saved), 2);
  EXPECT_TRUE(struct_exists(saved, "d0") && struct_exists(saved, "d4"));
  // keep 0 without downloads: only the bodiless go.
  EXPECT_TRUE(tandry_storage_purge_oldest_items("c", 0, false));
  EXPECT_FALSE(struct_exists(items_of("c"), "m0"));
  EXPECT_TRUE(struct_exists(items_of("c"), "d4"));
  // Everything everywhere: crates stay, empty; no body file remains.
  tandry_storage_write_item("other", "o1", "y", answer({{"itemId", "o1"}}));
  tandry_storage_purge_all();
  flush();
  EXPECT_EQ(struct_names_count(items_of("c")), 0);
  EXPECT_EQ(struct_names_count(items_of("other")), 0);
  for (const char* gone : {"d0", "d4"}) {
    EXPECT_FALSE(file_exists(tandry_storage_get_item_path("c", gone)));
  }
  EXPECT_FALSE(file_exists(tandry_storage_get_item_path("other", "o1")));
  EXPECT_EQ(json_stringify(saved_items("other")), "{}");
  // Purging an unknown item in a new crate registers the crate and writes its file.
  tandry_storage_purge_item("brand_new", "ghost");
  EXPECT_EQ(json_stringify(saved_items("brand_new")), "{}");
}

// Caller errors of the storage calls: each stops with its words. A body that does not exist is
// stored nowhere; a download is refused after its downloader was made.
TEST_F(Storage, CallerErrorsStopWithTheirWords) {
  const double gone = buffer_create(4, buffer_fixed, 1);
  buffer_delete(gone);
  const Value not_a_method = 5;
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string error;
    double downloaders;  // made by the call
  };
  const Case cases[] = {
      {"a body buffer that was deleted",
       [&] {
         tandry_storage_write_item("c", "w1", gone, answer({{"itemId", "w1"}}));
       },
       "Buffer for file contents ceased to exist.", 0},
      {"a body that is a list",
       [] {
         tandry_storage_write_item("c", "w2", array_of({1}), answer({{"itemId", "w2"}}));
       },
       "Buffer for file contents ceased to exist.", 0},
      {"a creation from a buffer that was deleted",
       [&] { tandry_storage_send_item_creation("c", undefined, gone); },
       "Attempted to duplicate a buffer that doesn't exist.", 0},
      // The copy reads the source's position first: the engine's error for a list.
      {"a creation from a list",
       [] { tandry_storage_send_item_creation("c", undefined, array_of({1})); },
       "unable to convert array to number", 0},
      {"an update from a buffer that was deleted",
       [&] { tandry_storage_send_item_update("c", undefined, "w1", gone); },
       "Attempted to duplicate a buffer that doesn't exist.", 0},
      {"a download by the empty id", [] { tandry_storage_send_item_download("c", ""); },
       "Incorrect argument type. ", 1},
      {"a download by a number", [] { tandry_storage_send_item_download("c", 12); },
       "Incorrect argument type. ", 1},
      {"a download whose callback is no method",
       [&] { tandry_storage_send_item_download("c", "i1", not_a_method); },
       "Must pass a method as a callback. ", 1},
  };
  for (const Case& c : cases) {
    const double before = instance_number(o_tandry_item_downloader_object());
    EXPECT_EQ(skirmada::testing::error_of(c.call), c.error) << c.what;
    EXPECT_EQ(instance_number(o_tandry_item_downloader_object()) - before, c.downloaders) << c.what;
  }
  EXPECT_FALSE(struct_exists(items_of("c"), "w1"));
  EXPECT_FALSE(struct_exists(items_of("c"), "w2"));
  EXPECT_FALSE(async_manager_file_exists(tandry_storage_get_item_path("c", "w1")));
}

}  // namespace

// Each body load, purge and write names its crate and item in the console, with the reason a
// load gives nothing.
TEST_F(Storage, LoadsPurgesAndWritesAreNamedInTheConsole) {
  tandry_storage_write_item("c", "t", "abc", answer({{"itemId", "t"}}));
  tandry_storage_write_item("c", "nometa", "abc", answer({{"itemId", "nometa"}}));
  struct_remove(items_of("c"), "nometa");
  tandry_storage_cache_item_metadata("c", "meta_only", answer({{"itemId", "meta_only"}}));
  flush();
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"an immediate load of a body never written",
       [] { tandry_storage_load_item_body_sync("c", "meta_only"); },
       {"Synchronously loading Tandry item body in crate c with item ID meta_only",
        "  Tried to load item meta_only in crate c , but item doesn't exist."}},
      {"an immediate load without metadata",
       [] { tandry_storage_load_item_body_sync("c", "nometa"); },
       {"Synchronously loading Tandry item body in crate c with item ID nometa",
        "  Item nometa in crate c has no metadata. We can't load it."}},
      {"an immediate load of a changed body",
       [] {
         async_manager_save_string("abd", tandry_storage_get_item_path("c", "t"));
         flush();
         tandry_storage_load_item_body_sync("c", "t");
       },
       {"Synchronously loading Tandry item body in crate c with item ID t",
        "Item t in crate c has a mismatched file hash. We can't load it."}},
      {"a load of a body never written",
       [] { tandry_storage_load_item_body("c", "meta_only"); },
       {"Loading Tandry item body in crate c with item ID meta_only",
        "Tried to load item meta_only in crate c , but item doesn't exist."}},
      {"a load without metadata", [] { tandry_storage_load_item_body("c", "nometa"); },
       {"Loading Tandry item body in crate c with item ID nometa",
        "Item nometa in crate c has no metadata. We can't load it."}},
      {"too few to purge", [] { tandry_storage_purge_oldest_items("c", 3, true); },
       {"Purging oldest items from crate c keeping 3 items. Purging downloads? true",
        "We have fewer downloaded items than we want to keep. Not purging anything."}},
      {"a purge of one item", [] { tandry_storage_purge_item("c", "meta_only", false); },
       {"Purging item meta_only in crate c"}},
      {"a write",
       [] { tandry_storage_write_item("c", "w", "new", answer({{"itemId", "w"}})); },
       {"Tandry storage writing item: " + tandry_storage_get_item_path("c", "w"),
        "This is a downloaded item and we changed the metadata. Saving!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    skirmada::testing::DebugCapture capture;
    c.act();
    std::vector<std::string> lines = skirmada::testing::echo_messages(capture.lines);
    // The file manager's own lines are not the storage's.
    std::erase_if(lines, [](const std::string& l) {
      return l.rfind("Queueing", 0) == 0 || l.rfind("  File not found", 0) == 0;
    });
    EXPECT_EQ(lines, c.lines);
  }
  game_frames(3);
}

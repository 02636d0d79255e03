// Crate searches against the loopback stand-in of the service: search URLs from terms, the
// searcher's page (token, next-page URL, cache), the cache rules (cool-down, preferred stored
// page, offline), failures, downloading every found item, and the next-page URL's filters.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/online/o_tandry_item_searcher.h"
#include "src/online/o_tandry_loader.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_crate_searching.h"
#include "src/online/tandry_hash.h"
#include "src/online/tandry_search_cache.h"
#include "src/online/tandry_search_paging.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_user_key.h"
#include "src/online/url_parsing.h"
#include "tests/core/log/debug_capture.h"
#include "tests/online/online_fixture.h"

using namespace engine;
using namespace skirmada;
using engine::testing::Reply;
using skirmada::testing::OnlineStartup;
using skirmada::testing::StoredItem;

namespace {

// In seconds. at_seconds adds its offset to this, so a page stored at 0 and read at 180 is three
// minutes old.
constexpr double kCrateSearchStart = 1740830400.0;  // the fixture's clock

// What a searcher reported, and what it held when it did.
struct SearchReport {
  // A counter and not a flag, so that a callback that runs twice is noticed.
  int calls = 0;
  // In the callback's order: the status (7 for success, 8 for failure), the found items, the ids
  // that were downloaded, the count of a counting search, and whether the page came from the
  // cache.
  std::vector<Value> args;
  Value failure_code;
  std::string next_page_url, next_page_token;
  bool on_cooldown = false;
};

// The content type matters: the searcher refuses a text/plain answer with code 901 even when its
// body is valid JSON.
Reply json_reply(const std::string& body, int code = 200) {
  return {code, {{"Content-Type", "application/json"}}, body};
}

// The name and etag are built from the id, so "B" has the etag "eB" and a test can tell whose data
// it got back. The wins and the creation time are separate because next-page filters are made from
// them.
std::string item_json(const std::string& iid, int wins, const std::string& created) {
  return "{\"itemId\":\"" + iid + "\",\"name\":\"n" + iid + "\",\"createdAt\":\"" + created +
         "\",\"etag\":\"e" + iid + "\",\"stats\":{\"wins\":" + std::to_string(wins) + "}}";
}

// The items are finished JSON and are joined as they are. With an empty link the "next" key is
// left out altogether, which is how a page without a page token looks.
std::string page_json(const std::vector<std::string>& items, const std::string& next = "") {
  std::string out = "{\"data\":[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
  out += "]";
  if (!next.empty()) out += ",\"next\":\"" + next + "\"";
  return out + "}";
}

class CrateSearch : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
  }
  void TearDown() override {
    // Tests switch the service off to search offline, and a failed ASSERT can leave before they
    // switch it on again.
    TANDRY_IS_AVAILABLE = true;
    OnlineStartup::TearDown();
  }
  // The clock stands still at this moment until the next call, so the frames a test runs never age
  // a stored page.
  static void at_seconds(double offset) {
    date_set_clock([offset] { return kCrateSearchStart + offset; });
  }
  // The callback shares ownership of the report, so a searcher that outlives an early return of
  // the test still writes to valid memory.
  static Value reporter(const std::shared_ptr<SearchReport>& report) {
    return function_value([report](const Value&, Args a) {
      ++report->calls;
      report->args.assign(a.begin(), a.end());
      // The callback runs in the searcher's own scope. The paging values, the failure code and the
      // cool-down flag are not arguments, and the searcher is gone when finish returns, so this is
      // the moment to copy them.
      if (auto* s = instance_cast<o_tandry_item_searcher>(self_instance())) {
        report->failure_code = s->failure_code;
        report->next_page_url = string(s->next_page_url);
        report->next_page_token = string(s->next_page_token);
        report->on_cooldown = static_cast<bool>(s->on_cooldown);
      }
      return Value();
    });
  }
  // Gives null once the instance is gone, which the frame loops in the download test use as their
  // end. The pointer must not be kept across a frame.
  static o_tandry_item_searcher* searcher(const Value& inst) {
    return instance_get<o_tandry_item_searcher>(inst);
  }
  // Runs frames until the searcher has gone.
  static void finish(const Value& inst) {
    // Without this check an id that never belonged to a searcher, such as noone, would pass for
    // one that has finished. These assertions leave only this helper, so the calling test goes on
    // after a failure.
    ASSERT_TRUE(instance_exists(inst));
    ASSERT_TRUE(frames_until([&] { return !instance_exists(inst); }));
  }
  size_t searches_seen() const {
    size_t n = 0;
    for (const auto& s : service_->seen()) {
      // Each comparison adds 0 or 1. Requests with download=true are left out, so that fetching
      // the found items does not count as searching.
      n += s.method == "GET" && s.path.find("/items?") != std::string::npos &&
           s.path.find("download=true") == std::string::npos;
    }
    return n;
  }
  // The same choice of requests as searches_seen, in the order they reached the service, so index
  // 1 is the second search.
  std::vector<std::string> search_paths() const {
    std::vector<std::string> out;
    for (const auto& s : service_->seen()) {
      if (s.method == "GET" && s.path.find("download=true") == std::string::npos &&
          s.path.find("/items?") != std::string::npos) {
        out.push_back(s.path);
      }
    }
    return out;
  }
  // A stored page of the items in crate "c", cached at the given second of the clock.
  static void store_page(const std::string& url, const std::vector<std::string>& ids,
                         double at_second) {
    // The clock stays at this second after the call; a test that wants an older page must move it
    // on itself.
    at_seconds(at_second);
    const Value data = array_create(0);
    for (const std::string& iid : ids) {
      array_push(data, struct_create({{"itemId", iid}, {"name", "n" + iid}}));
    }
    // The token and URL are texts the service never sends, so reading them in a report proves that
    // the stored record was used. The final false marks a page of items and not a count.
    tandry_storage_cache_search_results(url,
                                        struct_create({{"data", data},
                                                       {"next_page_token", "stored-token"},
                                                       {"next_page_url", "stored-url"},
                                                       {"timestamp", date_current_datetime()}}),
                                        "c", false);
  }
};

TEST_F(CrateSearch, TermsBecomeTheUrlAndTheSearchersFields) {
  struct Case {
    const char* what;
    Value terms;
    std::string url;
  };
  // Kept outside the table because the test looks at this very record again after the searches, to
  // see what became of its list.
  const Value tag_list = struct_create({{"tags", array_of({"red", "blue"})}});
  const Value undefined_field = struct_create({{"names", "x"}, {"gone", undefined}});
  const std::vector<Case> cases = {
      {"empty terms", struct_create(), "/api/storage/crates/c/items?"},
      {"tags as a list", tag_list, "/api/storage/crates/c/items?tags=red,blue"},
      {"tags as one text", struct_create({{"tags", "red,blue"}}),
       "/api/storage/crates/c/items?tags=red,blue"},
      {"undefined field", undefined_field, "/api/storage/crates/c/items?names=x"},
      // A term can only ever be its encoded value: it never adds a pair or ends the query.
      {"hostile term", struct_create({{"names", "a&download=true#x?y"}}),
       "/api/storage/crates/c/items?names=a%26download%3Dtrue%23x%3Fy"},
      {"paging terms", struct_create({{"sort", "-wins"}, {"limit", 2}, {"count", true}}),
       "/api/storage/crates/c/items?sort=-wins&limit=2&count=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value inst =
        tandry_storage_send_search("c", undefined, undefined, undefined, undefined, c.terms);
    auto* s = searcher(inst);
    ASSERT_NE(s, nullptr);
    // No frame has run yet: the URL and the fields read from it are already there when the call
    // returns.
    EXPECT_EQ(string(s->url_to_search), c.url);
    EXPECT_EQ(string(s->sync_crate_id), "c");
    // The key is a hash of the whole URL, so searches that differ in a single term have separate
    // cool-downs.
    EXPECT_EQ(string(s->cooldown_key), md5_string_unicode_safe(c.url));
    EXPECT_EQ(string(s->sync_user_id), string(TANDRY_CURRENT_USER));
    EXPECT_EQ(s->status, Value(0));
    // Removed before a frame could send it, so this test causes no traffic.
    instance_destroy(inst);
  }
  // The caller's list of tags is joined in its own record.
  EXPECT_EQ(tag_list["tags"], Value("red,blue"));
  // Defaults and the paging terms read back from the URL.
  const Value plain = tandry_storage_send_url_search("/api/storage/crates/c/items?");
  EXPECT_EQ(string(searcher(plain)->sort_field), "createdAt");
  EXPECT_FALSE(tandry_search_query_truth(searcher(plain)->counting));
  // A missing limit reads as 0 and means no limit. In the next-page test such a search gets a next
  // page from any page whose last item can be used.
  EXPECT_EQ(tandry_search_query_number(searcher(plain)->limit_number), 0);
  EXPECT_TRUE(searcher(plain)->callback.is_undefined());
  instance_destroy(plain);
  const Value paged =
      tandry_storage_send_url_search("/api/storage/crates/c/items?sort=-wins&limit=2&count=TRUE");
  EXPECT_EQ(string(searcher(paged)->sort_field), "-wins");
  // The URL says TRUE in capitals, so the reading of truth values does not depend on case.
  EXPECT_TRUE(tandry_search_query_truth(searcher(paged)->counting));
  EXPECT_EQ(tandry_search_query_number(searcher(paged)->limit_number), 2);
  instance_destroy(paged);
  // Terms that are no record: the assertion, and no searcher.
  const double before = instance_number(o_tandry_item_searcher_object());
  EXPECT_ANY_THROW(tandry_storage_send_search("c", false, 0, false, "", 5));
  EXPECT_EQ(instance_number(o_tandry_item_searcher_object()), before);
}

TEST_F(CrateSearch, APageFromTheServiceIsCachedAndReportedOnceWithItsPagingValues) {
  // Of this link only the token is used: "T%2B1" decodes to "T+1". The address of the next page is
  // built from the search's own URL and the last item, so x=1 must not turn up in it.
  const std::string next = "https://h/api/storage/crates/c/items?nextPageToken=T%2B1&x=1";
  service_->answer_searches(
      {json_reply(page_json(
           {item_json("A", 30, "t1"), item_json("B", 20, "t2"), item_json("C", 12, "t3")}, next)),
       json_reply(page_json({item_json("D", 5, "t4")}))});
  auto report = std::make_shared<SearchReport>();
  const Value terms = struct_create({{"tags", array_of({"red"})}, {"sort", "-wins"}, {"limit", 3}});
  const Value inst = tandry_storage_send_search("c", false, 0, false, "", terms, reporter(report));
  EXPECT_EQ(report->calls, 0);  // never from inside the call
  // Read now, because the searcher no longer exists after finish.
  const std::string url = string(searcher(inst)->url_to_search);
  finish(inst);
  ASSERT_EQ(report->calls, 1);
  ASSERT_EQ(search_paths().size(), 1u);
  EXPECT_EQ(search_paths()[0], url);
  EXPECT_EQ(report->args.at(0), Value(7));
  const Value results = report->args.at(1);
  ASSERT_EQ(array_length(results), 3);
  EXPECT_EQ(results.at(2)["itemId"], Value("C"));
  // Each found item carries a list with the hash of the URL that found it, the same hash that
  // serves as the cool-down key.
  EXPECT_EQ(results.at(0)["srch"].at(0), Value(md5_string_unicode_safe(url)));
  EXPECT_EQ(array_length(report->args.at(2)), 0);
  EXPECT_EQ(report->args.at(3), Value(0));
  EXPECT_EQ(report->args.at(4), Value(false));
  EXPECT_EQ(report->next_page_token, "T+1");
  // The three items fill the limit of 3, so there is a next page. The original terms keep their
  // places; then come the id of the last item, C, and a filter with its 12 wins, whose comparison
  // signs are percent-encoded.
  const std::string expected_next =
      "/api/storage/crates/c/"
      "items?tags=red&sort=-wins&limit=3&tiebreakerItemId=C&stats=wins%3E%3D12";
  EXPECT_EQ(report->next_page_url, expected_next);
  // The cache holds the page as ids, with both paging values.
  const Value record = tandry_storage_load_cached_search(url);
  ASSERT_TRUE(record.is_struct_value());
  EXPECT_EQ(array_length(record["data"]), 3);
  // The page itself holds only ids. The rest of each item is kept apart as metadata by crate and
  // id, which is why the etag of B can be read on its own below.
  EXPECT_EQ(record["data"].at(0), Value("A"));
  EXPECT_EQ(string(record["next_page_url"]), expected_next);
  EXPECT_EQ(string(record["next_page_token"]), "T+1");
  EXPECT_EQ(string(record["crate_id"]), "c");
  EXPECT_EQ(string(tandry_storage_get_item_metadata("c", "B")["etag"]), "eB");

  // The next page is its own search, sent exactly as built; a short page has no next page.
  auto second = std::make_shared<SearchReport>();
  const Value inst2 =
      tandry_storage_send_url_search(report->next_page_url, false, 0, false, "", reporter(second));
  finish(inst2);
  ASSERT_EQ(search_paths().size(), 2u);
  EXPECT_EQ(search_paths()[1], expected_next);
  // One item against a limit of 3 is a short page, so the searcher builds no further URL.
  EXPECT_EQ(array_length(second->args.at(1)), 1);
  EXPECT_EQ(second->next_page_url, "");
  EXPECT_EQ(second->next_page_token, "");
  EXPECT_EQ(string(tandry_storage_load_cached_search(expected_next)["next_page_url"]), "");
}

TEST_F(CrateSearch, APageAnsweredAfterAnotherUserLoadedReachesTheCallerButNotTheirCache) {
  sign_in_fixture_user();
  const std::string mine = "/api/storage/crates/c/items?owner=me";
  // Begins with the first address but is a different search with a cache entry of its own.
  const std::string late = "/api/storage/crates/c/items?owner=me&visibility=private";
  service_->answer_searches({json_reply(page_json({item_json("A", 3, "t1")})),
                             json_reply(page_json({item_json("P", 1, "t2")}))});
  // Answered in time: cached for the user who searched.
  finish(tandry_storage_send_url_search(mine, false, 0, false, "", undefined));
  EXPECT_TRUE(tandry_storage_search_has_cache(mine));
  // Answered after another user's data was loaded.
  service_->hold("GET", "/api/storage/crates/c/items");
  auto report = std::make_shared<SearchReport>();
  const Value inst = tandry_storage_send_url_search(late, false, 0, false, "", reporter(report));
  // The user may change only when the request has reached the service and waits there; otherwise
  // the new user's load could come before the search was sent at all.
  ASSERT_TRUE(frames_until([&] { return service_->holding() == 1; }));
  TANDRY_CURRENT_USER = "second_user";
  const Value loader = instance_create_depth(0, 0, 0, o_tandry_user_loader_object());
  ASSERT_TRUE(frames_until([&] { return !instance_exists(loader); }));
  // Loading the second user drops the page cached for the first. The held answer is released only
  // after this, so anything cached later must come from that answer.
  EXPECT_FALSE(tandry_storage_search_has_cache(mine));
  service_->release();
  finish(inst);
  ASSERT_EQ(report->calls, 1);
  EXPECT_EQ(report->args.at(0), Value(7));
  // The caller still gets the item it asked for; only the storing is skipped.
  EXPECT_EQ(array_length(report->args.at(1)), 1);
  EXPECT_FALSE(tandry_storage_search_has_cache(late));
  // The second user's own search of that address asks the service, not the first user's page.
  service_->answer_searches({json_reply(page_json({}))});
  const size_t before = searches_seen();
  auto own = std::make_shared<SearchReport>();
  // This search prefers a stored page. Had the late page been kept under this address, it would be
  // used, no request would be counted, and the result would hold item P and not an empty list.
  finish(tandry_storage_send_url_search(late, true, 0, false, "", reporter(own)));
  EXPECT_EQ(searches_seen(), before + 1);
  EXPECT_EQ(array_length(own->args.at(1)), 0);
}

TEST_F(CrateSearch, NextPageUrlsNeedAFullPageASortFieldAndAnItem) {
  struct Case {
    const char* what;
    std::string url;
    const char* sort_override;  // nullptr: as the URL says
    std::string reply;
    bool has_next;
  };
  // All rows but the last two share this page of three, so the limits 4 and 3 lie just above and
  // exactly at its size.
  const std::string three =
      page_json({item_json("A", 3, "t1"), item_json("B", 2, "t2"), item_json("C", 1, "t3")});
  const std::vector<Case> cases = {
      {"fewer than the limit", "/api/storage/crates/c/items?limit=4", nullptr, three, false},
      {"exactly the limit", "/api/storage/crates/c/items?limit=3", nullptr, three, true},
      {"no limit", "/api/storage/crates/c/items?names=a", nullptr, three, true},
      {"empty sort field", "/api/storage/crates/c/items?names=b", "", three, false},
      {"empty page", "/api/storage/crates/c/items?names=c", nullptr, page_json({}), false},
      {"last item without an id", "/api/storage/crates/c/items?names=d", nullptr,
       "{\"data\":[{\"name\":\"x\",\"createdAt\":\"t\"}]}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    service_->answer_searches({json_reply(c.reply)});
    auto report = std::make_shared<SearchReport>();
    const Value inst = tandry_storage_send_url_search(c.url, false, 0, false, "", reporter(report));
    // Creating the searcher reads the sort field from the URL, so the override has to come after
    // that and before the first frame.
    if (c.sort_override) searcher(inst)->sort_field = c.sort_override;
    finish(inst);
    ASSERT_EQ(report->calls, 1);
    EXPECT_EQ(report->args.at(0), Value(7));
    EXPECT_EQ(!report->next_page_url.empty(), c.has_next) << report->next_page_url;
    // The stored record must agree with the report also when there is no next page, or a later
    // visit through the cache would offer different paging.
    EXPECT_EQ(string(tandry_storage_load_cached_search(c.url)["next_page_url"]),
              report->next_page_url);
  }
}

TEST_F(CrateSearch, TheCacheRulesChooseTheStoredPageOrTheService) {
  struct Case {
    const char* what;
    double stored_minutes_ago;  // < 0: nothing stored
    bool prefer;
    // In minutes: a page 3 minutes old is within a cool-down of 10, one 11 minutes old is not.
    double cooldown;
    bool offline;
    bool from_cache;
    // True only when the cool-down itself chose the stored page. A preferred or offline page also
    // comes from the cache but leaves this false.
    bool on_cooldown;
  };
  const std::vector<Case> cases = {
      {"cool-down 0 ignores a stored page", 3, false, 0, false, false, false},
      {"within the cool-down", 3, false, 10, false, true, true},
      {"past the cool-down", 11, false, 10, false, false, false},
      {"cool-down, never stored", -1, false, 10, false, false, false},
      {"preferred stored page", 30, true, 0, false, true, false},
      {"preferred, nothing stored", -1, true, 0, false, false, false},
      {"offline uses a stored page", 30, false, 0, true, true, false},
  };
  // This single reply has to serve all four rows that go to the service.
  service_->answer_searches({json_reply(page_json({item_json("N", 1, "t")}))});
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new address for each row, since an answer from the service is cached too and would
    // otherwise decide the rows after it.
    const std::string url = "/api/storage/crates/c/items?case=" + std::to_string(++n);
    if (c.stored_minutes_ago >= 0) store_page(url, {"S1", "S2"}, 0);
    // The page was stored at second 0, so moving the clock gives it its age: 11 minutes becomes
    // 660 seconds.
    at_seconds(c.stored_minutes_ago < 0 ? 0 : c.stored_minutes_ago * 60);
    TANDRY_IS_AVAILABLE = !c.offline;
    const size_t sent_before = searches_seen();
    auto report = std::make_shared<SearchReport>();
    const Value inst =
        tandry_storage_send_url_search(url, c.prefer, c.cooldown, false, "", reporter(report));
    ASSERT_NE(inst, Value(-4));
    // A stored page is already a success when the call returns, while a search of the service
    // starts at 0. The callback still comes only in a later frame, through finish.
    EXPECT_EQ(searcher(inst)->status, Value(c.from_cache ? 7 : 0));
    finish(inst);
    TANDRY_IS_AVAILABLE = true;
    ASSERT_EQ(report->calls, 1);
    EXPECT_EQ(report->args.at(0), Value(7));
    EXPECT_EQ(report->args.at(4), Value(c.from_cache));
    EXPECT_EQ(report->on_cooldown, c.on_cooldown);
    // Together with the from-cache argument this rules out a searcher that uses the stored page
    // but asks the service as well.
    EXPECT_EQ(searches_seen() - sent_before, c.from_cache ? 0u : 1u);
    const Value results = report->args.at(1);
    ASSERT_EQ(array_length(results), c.from_cache ? 2 : 1);
    EXPECT_EQ(results.at(0)["itemId"], Value(c.from_cache ? "S1" : "N"));
    if (c.from_cache) {
      // The stored paging values are handed on as they are and not built again from the last item.
      EXPECT_EQ(report->next_page_token, "stored-token");
      EXPECT_EQ(report->next_page_url, "stored-url");
    }
  }
  // Offline with nothing stored: no searcher and no callback, but the tag is filed.
  TANDRY_IS_AVAILABLE = false;
  auto report = std::make_shared<SearchReport>();
  const double before = instance_number(o_tandry_item_searcher_object());
  const std::string url = "/api/storage/crates/c/items?case=none";
  EXPECT_EQ(tandry_storage_send_url_search(url, false, 0, false, "offline-tag", reporter(report)),
            Value(-4));
  EXPECT_EQ(instance_number(o_tandry_item_searcher_object()), before);
  // A few frames are run because callbacks come later than the call; checking at once would prove
  // nothing.
  for (int i = 0; i < 5; ++i) game_frame();
  EXPECT_EQ(report->calls, 0);
  // The tag leads to a list of URL hashes. It is filed even though no search took place.
  const Value filed = struct_get(TANDRY_SEARCH_LOOKUP_TAGS, "offline-tag");
  ASSERT_EQ(array_length(filed), 1);
  EXPECT_EQ(filed.at(0), Value(md5_string_unicode_safe(url)));
}

TEST_F(CrateSearch, PagesFromTheCacheRebuildTheirItemsFromTheMetadata) {
  // A counting search: the stored count, no items.
  const std::string count_url = "/api/storage/crates/c/items?count=true";
  // For a counting search the data is the number itself and not a list, and the final true says so
  // to the cache.
  tandry_storage_cache_search_results(count_url, struct_create({{"data", 42}}), "c", true);
  auto counted = std::make_shared<SearchReport>();
  finish(tandry_storage_send_url_search(count_url, true, 0, false, "", reporter(counted)));
  EXPECT_EQ(counted->args.at(3), Value(42));
  EXPECT_EQ(array_length(counted->args.at(1)), 0);
  EXPECT_EQ(counted->args.at(4), Value(true));

  // Items that lost their metadata drop out; the others keep their order. Download-all starts
  // nothing for a stored page.
  const std::string url = "/api/storage/crates/c/items?names=kept";
  store_page(url, {"K1", "K2", "K3"}, 0);
  // Only the metadata goes; the stored page still lists K2. Rebuilding the page must therefore
  // skip an id and not leave a gap in the results.
  tandry_storage_purge_item("c", "K2", false);
  auto report = std::make_shared<SearchReport>();
  const size_t seen_before = service_->seen().size();
  finish(tandry_storage_send_url_search(url, true, 0, true, "", reporter(report)));
  // Counts requests of every kind and not just searches, so an item download started by the
  // download-all argument would show here.
  EXPECT_EQ(service_->seen().size(), seen_before);
  const Value results = report->args.at(1);
  ASSERT_EQ(array_length(results), 2);
  EXPECT_EQ(results.at(0)["itemId"], Value("K1"));
  EXPECT_EQ(results.at(1)["itemId"], Value("K3"));
  EXPECT_EQ(array_length(report->args.at(2)), 0);

  // Every item gone: an empty list, still a success from the cache.
  tandry_storage_purge_item("c", "K1", false);
  tandry_storage_purge_item("c", "K3", false);
  auto empty = std::make_shared<SearchReport>();
  finish(tandry_storage_send_url_search(url, true, 0, false, "", reporter(empty)));
  EXPECT_EQ(empty->args.at(0), Value(7));
  EXPECT_EQ(array_length(empty->args.at(1)), 0);
  EXPECT_EQ(empty->args.at(4), Value(true));
}

TEST_F(CrateSearch, FailedAnswersReportTheirCodeAndCacheNothing) {
  struct Case {
    const char* what;
    Reply reply;
    int code;
  };
  // The rows separate the checks. The 404 has a usable body and is still 902, so the status is
  // enough to fail it. The text/plain answer has a usable body too and gives 901. Only an answer
  // that passes both can reach 900, for a body whose data is missing or is no list.
  const std::vector<Case> cases = {
      {"not found", json_reply("{\"data\":[]}", 404), 902},
      {"server error", {500, {}, ""}, 902},
      {"plain text", {200, {{"Content-Type", "text/plain"}}, "{\"data\":[]}"}, 901},
      {"no data", json_reply("{\"items\":[]}"), 900},
      {"data that is no list", json_reply("{\"data\":{\"itemId\":\"A\"}}"), 900},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    service_->answer_searches({c.reply});
    const std::string url = "/api/storage/crates/c/items?fail=" + std::to_string(++n);
    auto report = std::make_shared<SearchReport>();
    // Download-all is asked for here as well: a failed search has to end with status 8 and an
    // empty item list all the same.
    finish(tandry_storage_send_url_search(url, false, 0, true, "", reporter(report)));
    ASSERT_EQ(report->calls, 1);
    EXPECT_EQ(report->args.at(0), Value(8));
    EXPECT_EQ(report->failure_code, Value(c.code));
    EXPECT_EQ(array_length(report->args.at(1)), 0);
    EXPECT_FALSE(tandry_storage_search_has_cache(url));
  }
  // A request the HTTP layer no longer holds has failed.
  auto lost = std::make_shared<SearchReport>();
  const Value inst = tandry_storage_send_url_search("/api/storage/crates/c/items?lost=1", false, 0,
                                                    false, "", reporter(lost));
  game_frame();
  ASSERT_NE(searcher(inst)->http_id, Value(-1));
  // The frame above gave the searcher a real request id. Replacing it with one that belongs to no
  // request makes the HTTP layer deny knowing it, which ends in code 903.
  searcher(inst)->http_id = 987654;
  finish(inst);
  EXPECT_EQ(lost->failure_code, Value(903));
  // Without a callback the searcher still ends.
  service_->answer_searches({json_reply(page_json({}))});
  finish(tandry_storage_send_url_search("/api/storage/crates/c/items?quiet=1"));
}

TEST_F(CrateSearch, DownloadAllWaitsForEveryFoundItem) {
  service_->put_item(StoredItem{"A", "nA", "eA", "body of A", "", "c"});
  service_->put_item(StoredItem{"B", "nB", "eB", "body of B", "", "c"});
  // Z is not on the service; A is listed twice.
  service_->answer_searches(
      {json_reply(page_json({item_json("A", 1, "t1"), item_json("B", 1, "t2"),
                             item_json("Z", 1, "t3"), item_json("A", 1, "t1")}))});
  auto report = std::make_shared<SearchReport>();
  const Value inst = tandry_storage_send_url_search("/api/storage/crates/c/items?names=all", false,
                                                    0, true, "", reporter(report));
  std::vector<int64_t> statuses;
  double started = -1;
  ASSERT_TRUE(frames_until([&] {
    if (auto* s = searcher(inst)) {
      const auto st = static_cast<int64_t>(real(s->status));
      if (statuses.empty() || statuses.back() != st) statuses.push_back(st);
      // Read once, when status 2 is first seen, because the number is wanted as it stands at the
      // start of the downloads.
      if (st == 2 && started < 0) started = real(s->num_ids_to_download);
      return false;
    }
    return true;
  }));
  // Every entry of the page is waited for, the second A and the absent Z included.
  EXPECT_EQ(started, 4);
  // Repeated values are folded, so this is the path and not its length in frames: from the search
  // at 0 through 2 and 4 to success at 7. Each status must last until a frame ends to be seen
  // here.
  EXPECT_EQ(statuses, (std::vector<int64_t>{0, 2, 4, 7}));
  ASSERT_EQ(report->calls, 1);
  EXPECT_EQ(report->args.at(0), Value(7));
  const Value ids = report->args.at(2);
  // Four entries were awaited but two ids are reported: A once despite its two entries, and Z not
  // at all. A missing item does not turn the search into a failure.
  ASSERT_EQ(array_length(ids), 2);
  // Membership and not position is checked, so the order in which the downloads end does not
  // matter.
  EXPECT_TRUE(array_contains(ids, Value("A")) && array_contains(ids, Value("B")));
  EXPECT_TRUE(tandry_storage_item_body_exists("c", "A"));
  EXPECT_TRUE(tandry_storage_item_body_exists("c", "B"));

  // A second search finds A unchanged on the service (304): it counts as downloaded.
  service_->answer_searches({json_reply(page_json({item_json("A", 1, "t1")}))});
  auto again = std::make_shared<SearchReport>();
  finish(tandry_storage_send_url_search("/api/storage/crates/c/items?names=again", false, 0, true,
                                        "", reporter(again)));
  // The body is already stored from the first search, so the service sends none. An id has to be
  // reported all the same, or a caller would think the item was not there.
  ASSERT_EQ(array_length(again->args.at(2)), 1);
  EXPECT_EQ(again->args.at(2).at(0), Value("A"));

  // An empty page still passes through the download wait.
  service_->answer_searches({json_reply(page_json({}))});
  auto none = std::make_shared<SearchReport>();
  const Value empty = tandry_storage_send_url_search("/api/storage/crates/c/items?names=none",
                                                     false, 0, true, "", reporter(none));
  std::vector<int64_t> empty_statuses;
  ASSERT_TRUE(frames_until([&] {
    if (auto* s = searcher(empty)) {
      const auto st = static_cast<int64_t>(real(s->status));
      if (empty_statuses.empty() || empty_statuses.back() != st) empty_statuses.push_back(st);
      return false;
    }
    return true;
  }));
  // With nothing to wait for, the searcher must still leave status 2 by itself; waiting for a last
  // download to report would hold it there for good.
  EXPECT_EQ(empty_statuses, (std::vector<int64_t>{0, 2, 4, 7}));
  EXPECT_EQ(array_length(none->args.at(2)), 0);
}

// An escaped percent sign is one percent sign: the page token the service hands back, and terms
// that hold one, come out as they went in, also on the next page.
TEST_F(CrateSearch, AnEscapedPercentSignIsDecodedOnce) {
  // The token arrives as "T%2540%2520x". Decoded once it is "T%40%20x"; a second decoding would
  // turn it into "T@ x", which is a different token.
  const std::string next = "https://h/api/storage/crates/c/items?nextPageToken=T%2540%2520x&x=1";
  service_->answer_searches({json_reply(page_json({item_json("A", 3, "t1")}, next))});
  auto report = std::make_shared<SearchReport>();
  // The percent signs are part of the name being searched for. Encoding turns each into %25, so
  // "%40" travels as "%2540", while the real space becomes "%20".
  const Value terms = struct_create({{"names", "50%40off %20"}});
  const Value inst = tandry_storage_send_search("c", false, 0, false, "", terms, reporter(report));
  EXPECT_EQ(string(searcher(inst)->url_to_search),
            "/api/storage/crates/c/items?names=50%2540off%20%2520");
  finish(inst);
  ASSERT_EQ(report->calls, 1);
  EXPECT_EQ(report->next_page_token, "T%40%20x");
  // The URL names no sort field or limit, so the default createdAt supplies the filter and one
  // item is enough for a next page. The name must stay encoded exactly as before; encoding it
  // again would give "%252540".
  EXPECT_EQ(report->next_page_url,
            "/api/storage/crates/c/items?names=50%2540off%20%2520&tiebreakerItemId=A&dates="
            "createdAt%3Ct1");
  EXPECT_EQ(string(struct_get(url_to_object(report->next_page_url)["query"], "names")),
            "50%40off %20");
}

TEST_F(CrateSearch, ASearcherWithoutACrateRefusesToRun) {
  const Value inst = tandry_storage_send_url_search("/api/storage/crates//items?");
  ASSERT_NE(searcher(inst), nullptr);
  // The crate between the two slashes is empty. Creating the searcher accepts that; the refusal
  // comes in its first frame.
  EXPECT_EQ(string(searcher(inst)->sync_crate_id), "");
  EXPECT_ANY_THROW(game_frame());
  // The error must not leave the searcher behind, or it would raise it again in each frame that
  // follows.
  EXPECT_FALSE(instance_exists(inst));
  EXPECT_EQ(searches_seen(), 0u);
}

// The next-page URL's filter, read from the calling searcher's sort field.
TEST_F(CrateSearch, TheNextPageFilterFollowsTheSortField) {
  struct Case {
    const char* what;
    const char* sort;
    std::string url;
    Value item;
    // With nullptr the function has to return an empty text, because without an item id or a date
    // value no next page can be described.
    const char* key;       // query key to read back, nullptr: expect ""
    std::string expected;  // decoded value under the key
  };
  auto with_stats = [](const char* iid, const Value& wins) {
    return struct_create({{"itemId", iid}, {"stats", struct_create({{"wins", wins}})}});
  };
  // The URL sorts by "x" while the searcher's field is set per row. The filter must follow the
  // field, and the URL's own sort term must stay as it was.
  const std::string base = "/api/storage/crates/c/items?sort=x";
  // In the second row the old filter reads "level>=2,wins<=30" and the last item has 12 wins: the
  // wins part is replaced where it stands and the level part is kept. The number rows fix how
  // values are written: 2.5 stays short, 1.23456789 is rounded to 1.234568, and 12000 has no
  // separator.
  const std::vector<Case> cases = {
      {"descending stat", "-wins", base, with_stats("A", 12), "stats", "wins>=12"},
      {"replaces its own filter in place", "wins", base + "&stats=level%3E%3D2,wins%3C%3D30",
       with_stats("A", 12), "stats", "level>=2,wins<=12"},
      {"a longer name that begins with the field", "wins", base + "&stats=winsTotal%3E%3D3",
       with_stats("A", 12), "stats", "wins<=12"},
      {"a missing stat compares with 0", "wins", base, struct_create({{"itemId", "A"}}), "stats",
       "wins<=0"},
      {"a half", "wins", base, with_stats("A", 2.5), "stats", "wins<=2.5"},
      {"six decimals at most", "wins", base, with_stats("A", 1.23456789), "stats",
       "wins<=1.234568"},
      {"no thousands separator", "wins", base, with_stats("A", 12000), "stats", "wins<=12000"},
      {"created, downward", "createdAt", base,
       struct_create({{"itemId", "A"}, {"createdAt", "2026-01-02T03:04:05Z"}}), "dates",
       "createdAt<2026-01-02T03:04:05Z"},
      {"created, upward", "-createdAt", base, struct_create({{"itemId", "A"}, {"createdAt", "T9"}}),
       "dates", "createdAt>T9"},
      {"a second date filter is appended", "updatedAt", base + "&dates=createdAt%3ET1",
       struct_create({{"itemId", "A"}, {"updatedAt", "T2"}}), "dates", "createdAt>T1,updatedAt<T2"},
      {"no date value", "createdAt", base, struct_create({{"itemId", "A"}}), nullptr, ""},
      {"no item id", "-wins", base, struct_create({{"stats", struct_create({{"wins", 3}})}}),
       nullptr, ""},
  };
  // Created without a search and never given a frame, because it only supplies the sort field.
  const Value inst = instance_create_depth(0, 0, 0, o_tandry_item_searcher_object());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    searcher(inst)->sort_field = c.sort;
    std::string got;
    // The function reads sort_field from the instance that calls it, so it has to run in the
    // searcher's scope.
    with(inst, [&] { got = tandry_search_get_next_page_url(c.url, c.item); });
    if (!c.key) {
      EXPECT_EQ(got, "");
      continue;
    }
    // Parsing the result back compares decoded values and also shows that the built URL can be
    // taken apart by the same parser.
    const Value query = url_to_object(got)["query"];
    EXPECT_EQ(string(struct_get(query, c.key)), c.expected) << got;
    EXPECT_EQ(string(struct_get(query, "tiebreakerItemId")), "A");
    EXPECT_EQ(string(struct_get(query, "sort")), "x");
  }
  // The first case in full: the comparison characters are encoded.
  std::string full;
  searcher(inst)->sort_field = "-wins";
  with(inst, [&] { full = tandry_search_get_next_page_url(base, with_stats("A", 12)); });
  EXPECT_EQ(full, base + "&tiebreakerItemId=A&stats=wins%3E%3D12");
  // A hostile item id stays one encoded value.
  const Value hostile = struct_create({{"itemId", "A&download=true"}, {"createdAt", "T"}});
  searcher(inst)->sort_field = "createdAt";
  with(inst, [&] { full = tandry_search_get_next_page_url(base, hostile); });
  // The "&" and "=" of the id are encoded, so "download=true" stays inside the tiebreaker value
  // and does not become a term of its own.
  EXPECT_EQ(full, base + "&tiebreakerItemId=A%26download%3Dtrue&dates=createdAt%3CT");
  instance_destroy(inst);

  // Page tokens.
  EXPECT_EQ(tandry_storage_get_search_page_token("https://h/p?a=1&nextPageToken=abc"), "abc");
  // The query is split before its values are decoded: the "%26" becomes an "&" within the token
  // and does not end it.
  EXPECT_EQ(tandry_storage_get_search_page_token("https://h/p?nextPageToken=a%2Bb%26c"), "a+b&c");
  EXPECT_EQ(tandry_storage_get_search_page_token("https://h/p?a=1"), "");
  // An address without any query is no error; it gives the same empty token as a query without the
  // key.
  EXPECT_EQ(tandry_storage_get_search_page_token("https://h/p"), "");
}

}  // namespace

// The searcher names the URL it searches as it starts, then the items of a stored page that
// lost their metadata, one line each, or the end of an offline search that finds nothing
// stored; the page token is read out of the next link with its own line.
TEST_F(CrateSearch, TheSearchesLinesNameTheUrlThenWhatTheCacheLacked) {
  struct Case {
    const char* what;
    std::vector<std::string> stored;  // empty: nothing stored
    std::vector<std::string> purged;  // stored items whose metadata is then forgotten
    bool offline;
    std::vector<std::string> after;  // the lines after the URL's
  };
  // The line does not name the item, so the test can only count it: two items without metadata
  // give two equal lines.
  const std::string missing =
      "Item metadata was missing from search results. Could not pull from cache!";
  // The second row has all its metadata and must add no line, which shows that the lines of the
  // third come from the loss and not from being offline.
  const std::vector<Case> cases = {
      {"online, nothing stored", {}, {}, false, {}},
      {"offline, a whole stored page", {"W1", "W2"}, {}, true, {}},
      {"offline, two of three items lost",
       {"L1", "L2", "L3"},
       {"L1", "L3"},
       true,
       {missing, missing}},
      {"offline, nothing stored",
       {},
       {},
       true,
       {"Attempted to load cached search results but found none. No connection. DYING!"}},
  };
  service_->answer_searches({json_reply(page_json({item_json("N", 1, "t")}))});
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string url = "/api/storage/crates/c/items?lines=" + std::to_string(++n);
    if (!c.stored.empty()) store_page(url, c.stored, 0);
    for (const std::string& iid : c.purged) tandry_storage_purge_item("c", iid, false);
    TANDRY_IS_AVAILABLE = !c.offline;
    Value inst;
    std::vector<std::string> lines;
    {
      // The capture covers only the starting call. The searcher's frames run after this block in
      // finish, so whatever they write is not compared.
      skirmada::testing::DebugCapture capture;
      inst = tandry_storage_send_url_search(url, false, 0, false, "", Value());
      for (const std::string& line : capture.lines) {
        std::string caller, message;
        // Lines that do not have the form of an echo are passed over; only the searcher's own
        // messages are collected.
        if (!skirmada::testing::split_echo_line(line, &caller, nullptr, &message)) continue;
        // An echoed message may end in a space, which is removed so that the expected texts can be
        // written without it.
        if (message.back() == ' ') message.pop_back();
        // Written in the searcher's own scope.
        EXPECT_EQ(caller, "o_tandry_item_searcher") << message;
        lines.push_back(message);
      }
    }
    TANDRY_IS_AVAILABLE = true;
    std::vector<std::string> expected = {"Sending URL search: " + url};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(lines, expected);
    // Offline with nothing stored the call returns noone, and finish would fail on that.
    if (inst != Value(-4)) finish(inst);
  }
  struct Token {
    std::string next;
    std::string token;
  };
  // One link with a token and one without. Both must write the same kind of line, so the message
  // does not depend on whether a token is found.
  for (const Token& t : {Token{"/api/storage/crates/c/items?limit=2&nextPageToken=pg-7", "pg-7"},
                         Token{"/api/storage/crates/c/items?limit=2", ""}}) {
    skirmada::testing::DebugCapture capture;
    EXPECT_EQ(tandry_storage_get_search_page_token(t.next), t.token);
    EXPECT_EQ(skirmada::testing::echo_messages(capture.lines),
              (std::vector<std::string>{"Parsing page token out of url: " + t.next}));
  }
}

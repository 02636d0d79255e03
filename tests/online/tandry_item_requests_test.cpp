// The item storage's requests against the loopback stand-in of the service: creation, update
// and metadata update with their guards and cool-down, download with its entity tag, deletion,
// the answers that fail, and the crate file read back after a restart.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/date.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/os.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/online/o_tandry_item_searcher.h"
#include "src/online/o_tandry_loader.h"
#include "src/online/tandry_crate_searching.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_item_deletion.h"
#include "src/online/tandry_item_download.h"
#include "src/online/tandry_item_requests.h"
#include "src/online/tandry_item_sending.h"
#include "src/online/tandry_secure_file.h"
#include "src/online/tandry_stat_senders.h"
#include "src/online/tandry_storage.h"
#include "tests/online/online_fixture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::OnlineStartup;
using skirmada::testing::StoredItem;

namespace {

constexpr double kStart = 1740830400.0;

// What one request object reported: its callback's arguments and its failure code then.
struct Report {
  std::vector<Value> args;
  Value failure_code;
  bool called = false;
};

class ItemRequests : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
  }
  // A callback that fills the report; the callback runs in the request object's step.
  static Value reporter(const std::shared_ptr<Report>& report) {
    return function_value([report](const Value&, Args a) {
      report->args.assign(a.begin(), a.end());
      report->called = true;
      if (auto* self = instance_cast<o_tandry_http_object>(self_instance())) {
        report->failure_code = self->failure_code;
      }
      return Value();
    });
  }
  // Runs frames until the request object has gone; the report it left.
  Report finish(const Value& inst, const std::shared_ptr<Report>& report) {
    EXPECT_TRUE(instance_exists(inst));
    EXPECT_TRUE(frames_until([&] { return !instance_exists(inst); }));
    return *report;
  }
  static void at(double seconds) {
    date_set_clock([seconds] { return kStart + seconds; });
  }
  size_t sent(const std::string& method) const {
    size_t n = 0;
    for (const auto& s : service_->seen()) n += s.method == method;
    return n;
  }
  engine::testing::Seen last() const { return service_->seen().back(); }
  static std::string body_text(const char* crate, const std::string& iid) {
    const Value b = tandry_storage_load_item_body_sync(crate, iid);
    if (!b.is_numeric()) return "<none>";
    const std::string text = buffer_to_text(b);
    buffer_delete(real(b));
    return text;
  }
  // The records of the crate's metadata file as last written (the file manager's copy; an empty
  // record when there is none).
  static Value saved_items(const char* crate) {
    const std::string path = tandry_storage_get_metadata_filename(crate);
    if (!async_manager_file_exists(path)) return struct_create();
    const Value file = tandry_read_file_string(string(async_manager_load_sync(path, true)));
    if (!static_cast<bool>(file["valid"])) return struct_create();
    return json_parse(string(file["body"].at(0)))["item_metadata"];
  }
  // Creates an item through the service; its id.
  std::string create(const char* crate, const char* body, const char* name) {
    auto r = std::make_shared<Report>();
    const Report got = finish(tandry_storage_send_item_creation(
                                  crate, "", body, undefined, undefined, struct_create({{"k", 1}}),
                                  undefined, undefined, undefined, name, undefined, reporter(r)),
                              r);
    EXPECT_EQ(got.args.at(0), Value(7));
    return string(got.args.at(1));
  }
};

TEST_F(ItemRequests, CreationUpdateDownloadAndDeletionKeepTheCacheInStep) {
  // Creation: the body and the answer's record are stored, less the service's own keys.
  const std::string iid = create("c", "first body", "slot1");
  ASSERT_FALSE(iid.empty());
  const auto post = last();
  EXPECT_EQ(post.path, "/api/storage/crates/c/items");
  EXPECT_EQ(post.headers.at("content-type"), "application/octet-stream");
  const Value params = json_parse(base64_decode(post.headers.at("tandry-item-parameters")));
  EXPECT_EQ(params["name"], Value("slot1"));
  EXPECT_EQ(params["map"]["k"], Value(1));
  EXPECT_EQ(body_text("c", iid), "first body");
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "*slot1"), iid);
  const Value rec = tandry_storage_get_item_metadata("c", iid);
  EXPECT_FALSE(struct_exists(rec, "_id") || struct_exists(rec, "crateId") ||
               struct_exists(rec, "bytes") || struct_exists(rec, "__v"));
  const std::string etag = string(rec["etag"]);
  EXPECT_FALSE(etag.empty());

  // An unchanged body is not sent and succeeds on the next step.
  const size_t puts = sent("PUT");
  auto same = std::make_shared<Report>();
  const Value unchanged = tandry_storage_send_item_update(
      "c", "", "*slot1", "first body", undefined, undefined, undefined, undefined, undefined,
      undefined, undefined, undefined, undefined, reporter(same));
  EXPECT_FALSE(same->called);  // never from inside the call
  const Report u0 = finish(unchanged, same);
  EXPECT_EQ(u0.args.at(0), Value(7));
  EXPECT_EQ(sent("PUT"), puts);

  // A changed body with a cool-down: sent with the cached etag to a path ending in "?".
  at(0);
  auto changed = std::make_shared<Report>();
  const Report u1 =
      finish(tandry_storage_send_item_update("c", "", iid, "second body", 5, undefined, undefined,
                                             undefined, undefined, undefined, undefined, undefined,
                                             undefined, reporter(changed)),
             changed);
  EXPECT_EQ(u1.args.at(0), Value(7));
  EXPECT_EQ(u1.args.at(1), Value(iid));
  EXPECT_EQ(last().path, "/api/storage/crates/c/items/" + iid + "?");
  EXPECT_EQ(last().headers.at("if-match"), etag);
  EXPECT_EQ(body_text("c", iid), "second body");
  EXPECT_NE(string(tandry_storage_get_item_metadata("c", iid)["etag"]), etag);

  // Four minutes later the item is still cooling down, for updates and metadata updates alike.
  at(4 * 60);
  const size_t before = service_->seen().size();
  auto cool = std::make_shared<Report>();
  EXPECT_EQ(finish(tandry_storage_send_item_update("c", "", iid, "third", 5, true, undefined,
                                                   undefined, undefined, undefined, undefined,
                                                   undefined, undefined, reporter(cool)),
                   cool)
                .args.at(0),
            Value(10));
  auto cool_meta = std::make_shared<Report>();
  EXPECT_EQ(finish(tandry_storage_send_item_metadata_update("c", "", iid, 5, undefined, undefined,
                                                            undefined, undefined, undefined,
                                                            reporter(cool_meta)),
                   cool_meta)
                .args.at(0),
            Value(10));
  EXPECT_EQ(service_->seen().size(), before);
  // At five minutes the metadata update goes out, with the parameters as its JSON body.
  at(5 * 60);
  auto meta = std::make_shared<Report>();
  const Report m = finish(tandry_storage_send_item_metadata_update(
                              "c", "", iid, 5, undefined, undefined, struct_create({{"k", 2}}),
                              undefined, true, reporter(meta)),
                          meta);
  EXPECT_EQ(m.args.at(0), Value(7));
  EXPECT_EQ(m.args.at(2), Value("c"));
  EXPECT_EQ(last().path,
            "/api/storage/crates/c/items/" + iid + "/metadata?permissionsOverride=true");
  EXPECT_EQ(last().body, R"({"map":{"k":2}})");
  EXPECT_EQ(tandry_storage_get_item_metadata("c", iid)["map"]["k"], Value(2));
  EXPECT_EQ(body_text("c", iid), "second body");  // the body and its hash stay

  // Download by id: the stored body is current, so the service answers 304.
  auto d304 = std::make_shared<Report>();
  EXPECT_EQ(finish(tandry_storage_send_item_download("c", iid, reporter(d304)), d304).args.at(0),
            Value(1));
  EXPECT_EQ(last().path, "/api/storage/crates/c/items?itemIds=" + iid + "&download=true");
  EXPECT_EQ(last().headers.at("if-none-match"),
            string(tandry_storage_get_item_metadata("c", iid)["etag"]));
  EXPECT_EQ(body_text("c", iid), "second body");
  // Changed on the service: downloaded and stored, handed to the callback.
  StoredItem remote = service_->items().at(iid);
  remote.body = "from elsewhere";
  remote.etag = "e-new";
  service_->put_item(remote);
  auto d200 = std::make_shared<Report>();
  auto got = std::make_shared<std::string>();
  const Value inst =
      tandry_storage_send_item_download("c", iid, function_value([d200, got](const Value&, Args a) {
                                          d200->args.assign(a.begin(), a.end());
                                          *got = buffer_to_text(a[1]);
                                          return Value();
                                        }));
  finish(inst, d200);
  EXPECT_EQ(d200->args.at(0), Value(7));
  EXPECT_EQ(*got, "from elsewhere");
  EXPECT_EQ(d200->args.at(2), Value(iid));
  EXPECT_EQ(body_text("c", iid), "from elsewhere");

  // Deletion: If-Match "*", and the 204 purges the local copy.
  auto del = std::make_shared<Report>();
  EXPECT_EQ(
      finish(tandry_storage_send_item_deletion("c", iid, undefined, reporter(del)), del).args.at(0),
      Value(7));
  EXPECT_EQ(last().method, "DELETE");
  EXPECT_EQ(last().path, "/api/storage/crates/c/items/" + iid);
  EXPECT_EQ(last().headers.at("if-match"), "*");
  EXPECT_FALSE(struct_exists(tandry_storage_get_crate_metadata("c")["item_metadata"], iid));
  EXPECT_FALSE(async_manager_file_exists(tandry_storage_get_item_path("c", iid)));

  // Gone on the service: a 404 reports 14 and purges what a later cache brought back.
  tandry_storage_write_item("c", iid, "stale", struct_create({{"itemId", iid}}));
  auto d404 = std::make_shared<Report>();
  EXPECT_EQ(finish(tandry_storage_send_item_download("c", iid, reporter(d404)), d404).args.at(0),
            Value(14));
  EXPECT_FALSE(struct_exists(tandry_storage_get_crate_metadata("c")["item_metadata"], iid));
}

TEST_F(ItemRequests, TheCrateFileBringsBodiesBackAfterARestart) {
  const std::string iid = create("saves", "kept across runs", "mine");
  async_manager_force_save_all();
  ASSERT_TRUE(frames_until([] { return !async_manager_is_saving(); }));
  tandry_purge_master_data_in_ram();
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("saves", "mine"), "");
  instance_create_depth(0, 0, 0, o_tandry_loader_object());
  ASSERT_TRUE(frames_until([] { return !instance_exists(o_tandry_loader_object()); }));
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("saves", "*mine"), iid);
  EXPECT_EQ(body_text("saves", iid), "kept across runs");
  EXPECT_FALSE(tandry_storage_get_item_etag("saves", iid).empty());
}

TEST_F(ItemRequests, UpdateGuardsAndTheirOutcomes) {
  const std::string iid = create("c", "body", "named");
  tandry_storage_cache_item_metadata("c", "bodiless", struct_create({{"itemId", "bodiless"}}));
  struct Case {
    const char* what;
    Value item;
    Value contents;
    Value force;
    Value permissions;
    Value upsert;
    double status;
    Value failure;
    const char* path;  // "" when nothing may be sent
  };
  const std::string base = "/api/storage/crates/c/items/";
  const std::vector<Case> cases = {
      {"an unknown name", "*nobody", "x", undefined, undefined, undefined, 8, 908, ""},
      {"no body stored", "bodiless", "x", undefined, undefined, undefined, 8, 907, ""},
      {"both flags", "named", "new", undefined, true, true, 7, -1,
       "?permissionsOverride=true&upsert=true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = service_->seen().size();
    auto r = std::make_shared<Report>();
    const Report got =
        finish(tandry_storage_send_item_update("c", "", c.item, c.contents, undefined, c.force,
                                               undefined, undefined, undefined, undefined,
                                               c.permissions, undefined, c.upsert, reporter(r)),
               r);
    EXPECT_EQ(got.args.at(0), Value(c.status));
    EXPECT_EQ(got.failure_code, c.failure);
    if (std::string(c.path).empty()) {
      EXPECT_EQ(service_->seen().size(), before);
    } else {
      EXPECT_EQ(last().path, base + iid + c.path);
    }
  }
  // Forcing skips the metadata checks: an unknown name goes out with the empty id and "*",
  // and the stand-in, which has no such item, answers 404.
  auto forced = std::make_shared<Report>();
  EXPECT_EQ(finish(tandry_storage_send_item_update(
                       "c", "", "*nobody", "x", undefined, true, undefined, undefined, undefined,
                       undefined, undefined, undefined, undefined, reporter(forced)),
                   forced)
                .args.at(0),
            Value(14));
  EXPECT_EQ(last().path, base + "?");
  EXPECT_EQ(last().headers.at("if-match"), "*");
  // Refused before any object: offline, or no contents; no callback ever.
  auto never = std::make_shared<Report>();
  EXPECT_EQ(tandry_storage_send_item_update("c", "", iid, -1, undefined, undefined, undefined,
                                            undefined, undefined, undefined, undefined, undefined,
                                            undefined, reporter(never)),
            Value(-4));
  EXPECT_EQ(tandry_storage_send_item_update("c", "", iid, undefined), Value(-4));
  engine::detail::os_set_network_stand_in(false);
  EXPECT_EQ(tandry_storage_send_item_update("c", "", iid, "x"), Value(-4));
  EXPECT_EQ(tandry_storage_send_item_metadata_update("c", "", iid), Value(-4));
  engine::detail::os_set_network_stand_in(true);
  game_frames(3);
  EXPECT_FALSE(never->called);
  // A stale etag: the service refuses with 412.
  StoredItem remote = service_->items().at(iid);
  remote.etag = "moved-on";
  service_->put_item(remote);
  auto stale = std::make_shared<Report>();
  EXPECT_EQ(finish(tandry_storage_send_item_update(
                       "c", "", iid, "newer", undefined, undefined, undefined, undefined, undefined,
                       undefined, undefined, undefined, undefined, reporter(stale)),
                   stale)
                .args.at(0),
            Value(11));
}

TEST_F(ItemRequests, AnswersThatAreNoRecordsOrBadIdsFailAndStoreNothing) {
  const std::string iid = create("c", "body", "named");
  using engine::testing::Reply;
  const auto json = [](int code, const std::string& body) {
    return Reply{code, {{"Content-Type", "application/json"}}, body};
  };
  struct Case {
    const char* what;
    const char* kind;  // "create", "update", "download", "delete"
    Reply reply;
    double status;
    Value failure;
  };
  const std::string good_header = base64_encode(R"({"itemId":"fresh","etag":"e"})");
  const std::vector<Case> cases = {
      {"creation: data is a list", "create", json(201, R"({"data":[1]})"), 8, 900},
      {"creation: the body is a list", "create", json(201, "[1,2]"), 8, 900},
      {"creation: an id leaving the crate", "create", json(201, R"({"data":{"itemId":"../../x"}})"),
       8, 900},
      {"creation: not JSON", "create", Reply{201, {{"Content-Type", "text/plain"}}, "ok"}, 8, 901},
      {"creation: name taken", "create", json(409, "{}"), 8, 409},
      {"update: data is text", "update", json(200, R"({"data":"x"})"), 8, 900},
      {"update: an id with a colon", "update", json(200, R"({"data":{"itemId":"c:x"}})"), 8, 900},
      {"download: no parameters header", "download",
       Reply{200, {{"Content-Type", "application/octet-stream"}}, "b"}, 8, 900},
      {"download: parameters are a list", "download",
       Reply{200,
             {{"Content-Type", "application/octet-stream"},
              {"tandry-item-parameters", base64_encode("[1]")}},
             "b"},
       8, 900},
      {"download: an id with a slash", "download",
       Reply{200,
             {{"Content-Type", "application/octet-stream"},
              {"tandry-item-parameters", base64_encode(R"({"itemId":"a/b"})")}},
             "b"},
       8, 900},
      {"download: a bad id", "download", Reply{400, {}, ""}, 14, -1},
      {"download: a server error", "download",
       Reply{500, {{"tandry-item-parameters", good_header}}, ""}, 8, 902},
      {"download: a server error without parameters", "download", Reply{500, {}, ""}, 8, 900},
      {"deletion: not 204", "delete", Reply{200, {}, ""}, 8, 902},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value crates_before = json_stringify(tandry_storage_get_crate_metadata("c"));
    service_->answer_next_storage_request(c.reply);
    auto r = std::make_shared<Report>();
    const std::string kind = c.kind;
    Value inst;
    if (kind == "create") {
      inst = tandry_storage_send_item_creation("c", "", "new body", undefined, undefined, undefined,
                                               undefined, undefined, undefined, undefined,
                                               undefined, reporter(r));
    } else if (kind == "update") {
      inst = tandry_storage_send_item_update("c", "", iid, "other body", undefined, undefined,
                                             undefined, undefined, undefined, undefined, undefined,
                                             undefined, undefined, reporter(r));
    } else if (kind == "download") {
      inst = tandry_storage_send_item_download("c", "elsewhere", reporter(r));
    } else {
      inst = tandry_storage_send_item_deletion("c", iid, undefined, reporter(r));
    }
    const Report got = finish(inst, r);
    EXPECT_EQ(got.args.at(0), Value(c.status));
    EXPECT_EQ(got.failure_code, c.failure);
    // Nothing of the answer reached the cache.
    EXPECT_EQ(json_stringify(tandry_storage_get_crate_metadata("c")), crates_before);
  }
  EXPECT_EQ(body_text("c", iid), "body");
  EXPECT_FALSE(async_manager_file_exists(tandry_get_file_directory("Tandry/x")));
}

TEST_F(ItemRequests, DownloadTermsAndDeletionPaths) {
  const std::string iid = create("c", "body", "named");
  // A stored item the service named "" is what the crate's name map files under "": a search
  // still names no item and carries no etag.
  tandry_storage_write_item("c", "unnamed", "stored body",
                            struct_create({{"itemId", "unnamed"}, {"name", ""}, {"etag", "eU"}}));
  ASSERT_EQ(tandry_storage_get_item_etag("c", ""), "eU");
  // Empty terms: nothing between "/items?" and "&download=true".
  auto r1 = std::make_shared<Report>();
  finish(tandry_storage_send_item_download("c", struct_create(), reporter(r1)), r1);
  EXPECT_EQ(last().path, "/api/storage/crates/c/items?&download=true");
  EXPECT_EQ(last().headers.count("if-none-match"), 0u);
  // Terms that name the item: sent as they stand, never with an etag.
  auto r2 = std::make_shared<Report>();
  const Value terms = struct_create({{"itemIds", iid}});
  finish(tandry_storage_send_item_download("c", terms, reporter(r2)), r2);
  EXPECT_EQ(last().path, "/api/storage/crates/c/items?itemIds=" + iid + "&download=true");
  EXPECT_EQ(last().headers.count("if-none-match"), 0u);
  EXPECT_EQ(r2->args.at(0), Value(7));
  EXPECT_EQ(json_stringify(terms), R"({"itemIds":")" + iid + "\"}");
  // By id, the downloader's own terms hold the id alone; without a callback it still ends.
  const Value quiet = tandry_storage_send_item_download("c", iid);
  EXPECT_EQ(json_stringify(instance_get<o_tandry_item_downloader>(quiet)->search_terms),
            R"({"itemIds":")" + iid + "\"}");
  ASSERT_TRUE(frames_until([&] { return !instance_exists(quiet); }));
  // Deletion with the override flag.
  auto r3 = std::make_shared<Report>();
  finish(tandry_storage_send_item_deletion("c", iid, true, reporter(r3)), r3);
  EXPECT_EQ(last().path, "/api/storage/crates/c/items/" + iid + "?permissionsOverride=true");
  EXPECT_EQ(r3->args.at(0), Value(7));
}

// An item named by "*" + its name is forgotten whole here when the service has let it go: its
// name, its record under its id and its body file, with the crate's metadata file saved without
// it; the crate's other item stays. When a download by name finds the name on another item, the
// item that held it here goes the same way and the name follows the answer's item.
TEST_F(ItemRequests, AnItemNamedByItsNameIsForgottenWhole) {
  struct Case {
    const char* what;
    std::function<Value(const std::shared_ptr<Report>&)> send;
    double status;
    bool renamed;  // the name now belongs to another item on the service
  };
  const std::vector<Case> cases = {
      {"deleted by name",
       [](const std::shared_ptr<Report>& r) {
         return tandry_storage_send_item_deletion("c", "*slot", undefined, reporter(r));
       },
       7, false},
      {"gone when downloaded by name",
       [this](const std::shared_ptr<Report>& r) {
         service_->answer_next_storage_request({404, {}, ""});
         return tandry_storage_send_item_download("c", "*slot", reporter(r));
       },
       14, false},
      {"the name on another item when downloaded by name",
       [this](const std::shared_ptr<Report>& r) {
         const std::string old = tandry_storage_get_item_iid_by_name("c", "*slot");
         StoredItem newer = service_->items().at(old);
         service_->remove_item(old);
         newer.iid = "newer-" + old;
         newer.body = "newer body";
         newer.etag = "e-newer";
         service_->put_item(newer);
         return tandry_storage_send_item_download("c", "*slot", reporter(r));
       },
       7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TANDRY_CRATE_METADATA = struct_create();
    for (const auto& [iid, item] : service_->items()) service_->remove_item(iid);
    const std::string kept = create("c", "kept body", "other");
    const std::string iid = create("c", "its body", "slot");
    ASSERT_TRUE(async_manager_file_exists(tandry_storage_get_item_path("c", iid)));
    auto r = std::make_shared<Report>();
    EXPECT_EQ(finish(c.send(r), r).args.at(0), Value(c.status));
    const Value items = tandry_storage_get_crate_metadata("c")["item_metadata"];
    EXPECT_FALSE(struct_exists(items, iid));
    EXPECT_FALSE(async_manager_file_exists(tandry_storage_get_item_path("c", iid)));
    const Value saved = saved_items("c");
    EXPECT_FALSE(struct_exists(saved, iid));
    EXPECT_TRUE(struct_exists(saved, kept));
    EXPECT_EQ(body_text("c", kept), "kept body");
    if (c.renamed) {
      EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "*slot"), "newer-" + iid);
      EXPECT_EQ(body_text("c", "newer-" + iid), "newer body");
    } else {
      EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "*slot"), "");
    }
  }
}

// A crate's name is one path segment of every request, whatever it holds: it never reaches
// further down the path or into the query, and the searcher reads it back as it was given.
TEST_F(ItemRequests, ACrateNameIsOneEncodedPathSegmentOfEveryRequest) {
  const char* crate = "a b/c?d#e&f";
  const std::string items = "/api/storage/crates/a%20b%2Fc%3Fd%23e&f/items";
  const std::string iid = create(crate, "body", "named");
  ASSERT_FALSE(iid.empty());
  EXPECT_EQ(service_->seen().back().method, "POST");
  EXPECT_EQ(service_->seen().back().path, items);
  struct Case {
    const char* what;
    std::function<Value()> send;
    const char* method;
    std::string path;
  };
  const std::vector<Case> cases = {
      {"download",
       [&] {
         return tandry_storage_send_item_download(
             crate, iid, function_value([](const Value&, Args) { return Value(); }));
       },
       "GET", items + "?itemIds=" + iid + "&download=true"},
      {"metadata update",
       [&] { return tandry_storage_send_item_metadata_update(crate, "", iid, 0, array_of({"t"})); },
       "PUT", items + "/" + iid + "/metadata"},
      {"single stat",
       [&] { return tandry_storage_send_single_stat(crate, iid, "wins", "stat_set", 3); }, "PATCH",
       items + "/" + iid + "/stats/wins"},
      {"the item's stats",
       [&] { return Value(tandry_storage_send_stats(crate, iid, "stats", "wins", 1)); }, "PATCH",
       items + "/" + iid + "/stats"},
      {"search",
       [&] {
         const Value s = tandry_storage_send_search(crate, false, 0, false, "",
                                                    struct_create({{"names", "named"}}));
         EXPECT_EQ(string(instance_get<o_tandry_item_searcher>(s)->sync_crate_id), crate);
         return s;
       },
       "GET", items + "?names=named"},
      {"deletion", [&] { return tandry_storage_send_item_deletion(crate, iid, false, undefined); },
       "DELETE", items + "/" + iid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = service_->seen().size();
    c.send();
    ASSERT_TRUE(frames_until([&] { return service_->seen().size() > before; }));
    EXPECT_EQ(service_->seen().back().method, c.method);
    EXPECT_EQ(service_->seen().back().path, c.path);
  }
}

}  // namespace

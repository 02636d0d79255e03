// The life of the storage's request objects frame by frame against the loopback stand-in of the
// service: when each answer is seen, reported and the object destroyed, the one report with its
// status, the buffers freed at the end, and what each kind of answer does to the local store.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/buffer.h"
#include "engine/core/date.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_item_deletion.h"
#include "src/online/tandry_item_download.h"
#include "src/online/tandry_item_requests.h"
#include "src/online/tandry_item_sending.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_timestamps.h"
#include "tests/online/online_fixture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::OnlineStartup;
using Reply = engine::testing::Reply;

namespace {

constexpr double kLifecycleStart = 1740830400.0;

// Everything one request object did, frame by frame: the frame of each status change, the
// callback's arguments and frame, and the frame at which the instance was gone.
struct Life {
  std::vector<std::pair<int, Value>> statuses;
  std::vector<Value> args;
  int calls = 0;
  int call_frame = -1;
  int gone_frame = -1;
  Value failure_code = -1;
  std::string buffer_text;    // the body buffer's text at the report
  bool buffer_alive = false;  // whether that buffer existed at the report
};

// Every byte of the buffer, zeros included.
std::string bytes_of(const Value& buffer) {
  std::string out;
  const double size = buffer_get_size(real(buffer));
  for (double i = 0; i < size; ++i) {
    out += static_cast<char>(static_cast<int>(real(buffer_peek(real(buffer), i, buffer_u8))));
  }
  return out;
}

Reply json_reply(int code, const std::string& body) {
  return Reply{code, {{"Content-Type", "application/json"}}, body};
}

class RequestLifecycle : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    game_set_speed(60, gamespeed_fps);
    ECHO_ENABLED = true;
    set_debug_message_sink([this](const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    set_debug_message_sink({});
    ECHO_ENABLED = false;
    OnlineStartup::TearDown();
  }
  // A callback that records into the life; `buffer_arg` is the position of a body buffer among
  // its arguments (-1 when none).
  Value recorder(const std::shared_ptr<Life>& life, int buffer_arg = -1) {
    return function_value([this, life, buffer_arg](const Value&, Args a) {
      life->args.assign(a.begin(), a.end());
      ++life->calls;
      life->call_frame = frame_;
      if (auto* self = instance_cast<o_tandry_http_object>(self_instance())) {
        life->failure_code = self->failure_code;
      }
      if (buffer_arg >= 0) {
        const Value b = a[static_cast<size_t>(buffer_arg)];
        life->buffer_alive = b.is_numeric() && real(b) >= 0 && buffer_exists(real(b));
        if (life->buffer_alive) life->buffer_text = bytes_of(b);
      }
      return Value();
    });
  }
  // Steps the game one frame at a time until the instance is gone (at most 60 s of real time),
  // recording status changes; frame_ counts the frames run.
  void drive(const Value& inst, const std::shared_ptr<Life>& life) {
    frame_ = 0;
    auto* obj = instance_get<o_tandry_http_object>(inst);
    ASSERT_NE(obj, nullptr);
    Value last = obj->status;
    life->statuses.push_back({0, last});
    ASSERT_TRUE(frames_until([&] {
      // frames_until runs one frame after each false answer; count it here before it runs.
      if (!instance_exists(inst)) {
        life->gone_frame = frame_;
        return true;
      }
      if (frame_ > 0 && obj->status != last) {
        last = obj->status;
        life->statuses.push_back({frame_, last});
      }
      ++frame_;
      return false;
    }));
  }
  static void at(double seconds) {
    date_set_clock([seconds] { return kLifecycleStart + seconds; });
  }
  size_t seen_count() const { return service_->seen().size(); }
  int count_lines(const std::string& text) const {
    int n = 0;
    for (const std::string& l : lines_) n += l.find(text) != std::string::npos;
    return n;
  }
  // The place of the first line holding the text, or -1.
  int line_index(const std::string& text) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i].find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }
  // A stored item "it" in crate "c" with body and record, as a download would leave it.
  static void store_item(const std::string& body, const std::string& name = "kept") {
    tandry_storage_write_item("c", "it", body,
                              struct_create({{"itemId", "it"}, {"name", name}, {"etag", "e1"}}));
  }
  static bool item_cached() {
    return struct_exists(tandry_storage_get_crate_metadata("c")["item_metadata"], "it");
  }

  int frame_ = 0;
  std::vector<std::string> lines_;
};

// Frame of the first status equal to the value; -1 when never seen.
int frame_of(const Life& life, double status) {
  for (const auto& [frame, s] : life.statuses) {
    if (s == Value(status)) return frame;
  }
  return -1;
}

TEST_F(RequestLifecycle, ACreationFinishesReportsOnceAndEndsAQuarterSecondLater) {
  service_->answer_next_storage_request(
      json_reply(201, R"({"data":{"itemId":"new1","etag":"t1","name":"fresh"}})"));
  auto life = std::make_shared<Life>();
  const Value inst = tandry_storage_send_item_creation("c", "", "the body", undefined, undefined,
                                                       undefined, undefined, undefined, undefined,
                                                       "fresh", undefined, recorder(life));
  const Value contents = instance_get<o_tandry_item_creator>(inst)->created_item_contents;
  ASSERT_TRUE(buffer_exists(real(contents)));
  EXPECT_EQ(life->calls, 0);  // never from inside the starter
  drive(inst, life);
  // Seen as finishing at frame n, succeeded at n + 1, reported at n + 2 ...
  const int n = frame_of(*life, 4);
  ASSERT_GT(n, 0);
  EXPECT_EQ(frame_of(*life, 7), n + 1);
  EXPECT_EQ(life->call_frame, n + 2);
  EXPECT_EQ(life->calls, 1);
  EXPECT_EQ(life->args.at(0), Value(7));
  EXPECT_EQ(life->args.at(1), Value("new1"));
  // ... and destroyed at the 15th step that runs the kill timer (the report's step is the 1st).
  EXPECT_EQ(life->gone_frame, life->call_frame + 14);
  EXPECT_FALSE(buffer_exists(real(contents)));
  EXPECT_EQ(count_lines("Creation succeeded."), 1);
  // The body and the record are in the local store.
  const Value body = tandry_storage_load_item_body_sync("c", "new1");
  ASSERT_TRUE(body.is_numeric());
  EXPECT_EQ(buffer_to_text(body), "the body");
  buffer_delete(real(body));
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "fresh"), "new1");
}

TEST_F(RequestLifecycle, CreationAnswersTable) {
  struct Case {
    const char* what;
    Reply reply;
    double status;
    double failure;
    bool on_cooldown;
    const char* line;  // echoed by the creator ("" for none of its own)
  };
  const std::string with_data = R"({"data":{"itemId":"odd","etag":"x"}})";
  const std::vector<Case> cases = {
      {"not JSON, 409", Reply{409, {{"Content-Type", "text/plain"}}, "taken"}, 8, 901, false, ""},
      {"not JSON, 413", Reply{413, {}, ""}, 8, 901, false, ""},
      {"not JSON, 420", Reply{420, {{"Content-Type", "text/html"}}, "x"}, 8, 901, false, ""},
      {"400", json_reply(400, "{}"), 8, 400, false,
       "Something bad happened. Error 400. Not sure what. Failed!"},
      {"409", json_reply(409, "{}"), 8, 409, false, "Item name is not unique. Failed!"},
      {"413", json_reply(413, "{}"), 8, 413, false,
       "Item exceeded the maximum size for this crate. Failed!"},
      {"420", json_reply(420, "{}"), 8, 420, true,
       "Crate is under cooldown. Wait a while. Failed!"},
      {"423", json_reply(423, "{}"), 8, 423, false,
       "User has too many items in this crate. Can't post any more. Failed!"},
      {"no data", json_reply(201, R"({"other":1})"), 8, 900, false,
       "Item metadata was malformed or missing."},
      {"500 with data", json_reply(500, with_data), 7, -1, false, "Creation succeeded."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tandry_storage_purge_item("c", "odd");
    lines_.clear();
    service_->answer_next_storage_request(c.reply);
    auto life = std::make_shared<Life>();
    const Value inst = tandry_storage_send_item_creation("c", "", "b", undefined, undefined,
                                                         undefined, undefined, undefined, undefined,
                                                         undefined, undefined, recorder(life));
    bool cooldown_seen = false;
    ASSERT_TRUE(frames_until([&] {
      if (!instance_exists(inst)) return true;
      cooldown_seen = static_cast<bool>(instance_get<o_tandry_item_creator>(inst)->on_cooldown);
      return false;
    }));
    EXPECT_EQ(life->calls, 1);
    EXPECT_EQ(life->args.at(0), Value(c.status));
    EXPECT_EQ(life->failure_code, Value(c.failure));
    EXPECT_EQ(cooldown_seen, c.on_cooldown);
    if (std::string(c.line).empty()) {
      EXPECT_EQ(count_lines("Failed!") + count_lines("Creation succeeded."), 0);
    } else {
      EXPECT_EQ(count_lines(c.line), 1);
    }
    EXPECT_EQ(struct_exists(tandry_storage_get_crate_metadata("c")["item_metadata"], "odd"),
              c.status == 7);
  }
}

TEST_F(RequestLifecycle, ACreationThatCannotBeSentFailsAtItsFirstStep) {
  const size_t before = seen_count();
  TANDRY_IS_OUT_OF_DATE = true;
  auto life = std::make_shared<Life>();
  const Value inst =
      tandry_storage_send_item_creation("c", "", "b", undefined, undefined, undefined, undefined,
                                        undefined, undefined, undefined, undefined, recorder(life));
  TANDRY_IS_OUT_OF_DATE = false;
  EXPECT_EQ(instance_get<o_tandry_item_creator>(inst)->http_id, Value(-1));
  drive(inst, life);
  EXPECT_EQ(frame_of(*life, 8), 1);
  EXPECT_EQ(life->call_frame, 2);
  EXPECT_EQ(life->failure_code, Value(904));
  EXPECT_EQ(seen_count(), before);
}

TEST_F(RequestLifecycle, UpdatesAndMetadataUpdatesStampTheirCooldownFromTheAnswer) {
  store_item("old body");
  const std::string key = tandry_storage_item_cooldown_key("c", TANDRY_CURRENT_USER, "it");
  const std::string meta_key = key;  // the metadata update shares the item's cool-down
  // A stale etag: out of date, nothing local changes, the cool-down stamped at the answer.
  at(0);
  service_->answer_next_storage_request(Reply{412, {}, ""});
  auto stale = std::make_shared<Life>();
  const Value u1 = tandry_storage_send_item_update(
      "c", "", "it", "new body", 5, undefined, undefined, undefined, undefined, undefined,
      undefined, undefined, undefined, recorder(stale));
  drive(u1, stale);
  EXPECT_EQ(stale->args.at(0), Value(11));
  EXPECT_EQ(stale->failure_code, Value(-1));
  EXPECT_TRUE(tandry_timestamp_exists(key));
  EXPECT_DOUBLE_EQ(tandry_timestamp_get_time(key), date_current_datetime());
  EXPECT_EQ(count_lines("Server said item is out of date!"), 1);
  const Value kept = tandry_storage_load_item_body_sync("c", "it");
  ASSERT_TRUE(kept.is_numeric());
  EXPECT_EQ(buffer_to_text(kept), "old body");
  buffer_delete(real(kept));

  // Two minutes later both kinds are refused by the cool-down: reported at the first step,
  // failure code untouched, and the stamp stays where it was.
  at(120);
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "update" : "metadata update");
    auto cool = std::make_shared<Life>();
    const Value inst =
        kind == 0 ? tandry_storage_send_item_update("c", "", "it", "newer", 5, undefined, undefined,
                                                    undefined, undefined, undefined, undefined,
                                                    undefined, undefined, recorder(cool))
                  : tandry_storage_send_item_metadata_update("c", "", "it", 5, undefined, undefined,
                                                             undefined, undefined, undefined,
                                                             recorder(cool));
    drive(inst, cool);
    EXPECT_EQ(cool->call_frame, 1);
    EXPECT_EQ(cool->args.at(0), Value(10));
    EXPECT_EQ(cool->failure_code, Value(-1));
    EXPECT_NEAR(tandry_timestamp_get_minutes_passed(meta_key), 2, 1e-6);
  }

  // A metadata update answered 200 in plain text fails with 901 and still stamps.
  at(600);
  service_->answer_next_storage_request(Reply{200, {{"Content-Type", "text/plain"}}, "ok"});
  auto plain = std::make_shared<Life>();
  drive(tandry_storage_send_item_metadata_update("c", "", "it", 5, undefined, undefined, undefined,
                                                 undefined, undefined, recorder(plain)),
        plain);
  EXPECT_EQ(plain->args.at(0), Value(8));
  EXPECT_EQ(plain->failure_code, Value(901));
  EXPECT_NEAR(tandry_timestamp_get_minutes_passed(meta_key), 0, 1e-6);

  // Without a callback a metadata updater reports to no one and still ends.
  at(1200);
  service_->answer_next_storage_request(
      json_reply(200, R"({"data":{"itemId":"it","name":"kept","map":{}}})"));
  const Value quiet = tandry_storage_send_item_metadata_update("c", "", "it", 5);
  auto silent = std::make_shared<Life>();
  drive(quiet, silent);
  EXPECT_GT(silent->gone_frame, 15);
  EXPECT_EQ(count_lines("Successfully received metadata from udpating item metadata"), 1);

  // The item gone on the service: not found, and forgotten here with its name and body file.
  at(1800);
  service_->answer_next_storage_request(Reply{404, {}, ""});
  auto gone = std::make_shared<Life>();
  const std::string path = tandry_storage_get_item_path("c", "it");
  drive(tandry_storage_send_item_update("c", "", "*kept", "newest", 5, undefined, undefined,
                                        undefined, undefined, undefined, undefined, undefined,
                                        undefined, recorder(gone)),
        gone);
  EXPECT_EQ(gone->args.at(0), Value(14));
  EXPECT_EQ(gone->failure_code, Value(-1));
  EXPECT_FALSE(item_cached());
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "*kept"), "");
  EXPECT_FALSE(async_manager_file_exists(path));
}

TEST_F(RequestLifecycle, DownloadAnswersTable) {
  const std::string header = base64_encode(R"({"itemId":"it","etag":"e2","map":{"v":2}})");
  const Reply octet_with_zero{
      200,
      {{"Content-Type", "application/octet-stream"}, {"tandry-item-parameters", header}},
      std::string("a\0b", 3)};
  struct Case {
    const char* what;
    bool by_id;  // else by search terms {name: "kept"}
    Reply reply;
    double status;
    double failure;
    bool buffer;          // a body buffer handed to the callback
    std::string stored;   // the local body afterwards ("<none>" when gone)
    std::string item_id;  // the downloaded item id reported
    int map_v;            // the cached map's "v" afterwards (-1 when no record)
    const char* line;
  };
  const std::vector<Case> cases = {
      {"404 by id", true, Reply{404, {}, ""}, 14, -1, false, "<none>", "", -1,
       "Got a 404. Item it doesn't exist on the server."},
      {"404 by terms", false, Reply{404, {}, ""}, 14, -1, false, "old", "", 1, ""},
      {"400", true, Reply{400, {}, ""}, 14, -1, false, "old", "", 1, "Invalid item ID. Failed!"},
      {"304 without parameters", true, Reply{304, {}, ""}, 8, 900, false, "old", "", 1, ""},
      {"304", true, Reply{304, {{"tandry-item-parameters", header}}, ""}, 1, -1, false, "old", "it",
       2, "Got a 304. Didn't download anything."},
      {"204 with parameters", true, Reply{204, {{"tandry-item-parameters", header}}, ""}, 8, 902,
       false, "old", "it", 1, ""},
      {"parameters not Base64 JSON", true, Reply{200, {{"tandry-item-parameters", "%%%"}}, "x"}, 8,
       900, false, "old", "", 1, ""},
      {"JSON body", true,
       Reply{200,
             {{"Content-Type", "application/json"}, {"tandry-item-parameters", header}},
             "{ \"b\" : [1, 2] }"},
       7, -1, true, R"({"b":[1,2]})", "it", 2, "Downloaded item contents. Writing to Tandry!"},
      {"text body", true,
       Reply{200,
             {{"Content-Type", "text/plain"}, {"tandry-item-parameters", header}},
             "h\xc3\xa9llo  \n"},
       7, -1, true, "h\xc3\xa9llo  \n", "it", 2, ""},
      {"octet body", true, octet_with_zero, 7, -1, true, std::string("a\0b", 3), "it", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tandry_storage_purge_item("c", "it");
    store_item("old");
    tandry_storage_cache_item_metadata(
        "c", "it", struct_create({{"itemId", "it"}, {"map", struct_create({{"v", 1}})}}));
    lines_.clear();
    service_->answer_next_storage_request(c.reply);
    auto life = std::make_shared<Life>();
    const Value inst = tandry_storage_send_item_download(
        "c", c.by_id ? Value("it") : struct_create({{"name", "kept"}}), recorder(life, 1));
    drive(inst, life);
    EXPECT_EQ(life->calls, 1);
    EXPECT_EQ(life->args.at(0), Value(c.status));
    EXPECT_EQ(life->failure_code, Value(c.failure));
    EXPECT_EQ(life->args.at(2), Value(c.item_id));
    EXPECT_EQ(life->args.at(3), Value("c"));
    // The buffer lives through the report and is freed with the downloader.
    EXPECT_EQ(life->buffer_alive, c.buffer);
    if (c.buffer) {
      EXPECT_EQ(life->buffer_text, c.stored);
      EXPECT_FALSE(buffer_exists(real(life->args.at(1))));
    } else {
      EXPECT_EQ(life->args.at(1), Value(-1));
    }
    const Value body = tandry_storage_load_item_body_sync("c", "it");
    EXPECT_EQ(body.is_numeric() ? bytes_of(body) : std::string("<none>"), c.stored);
    if (body.is_numeric()) buffer_delete(real(body));
    const Value map = tandry_storage_get_item_metadata("c", "it")["map"];
    EXPECT_EQ(map.is_struct_value() ? static_cast<int>(real(map["v"])) : -1, c.map_v);
    if (std::string(c.line).size() > 0) {
      EXPECT_EQ(count_lines(c.line), 1);
    }
  }
}

TEST_F(RequestLifecycle, TheLoaderChecksTheStoredBodyAgainstItsHash) {
  // No body file: failed at the first step, nothing read, no buffer.
  auto none = std::make_shared<Life>();
  const Value l0 = tandry_storage_load_item_body("c", "it", recorder(none, 1));
  EXPECT_EQ(instance_get<o_tandry_item_loader>(l0)->async_id, Value(-1));
  drive(l0, none);
  EXPECT_EQ(none->call_frame, 1);
  EXPECT_EQ(none->args.at(0), Value(8));
  EXPECT_EQ(none->args.at(1), Value(-1));
  EXPECT_EQ(count_lines("but item doesn't exist."), 1);

  // A body changed behind the cache's back: failed, handed over unverified, then forgotten.
  store_item("trusted");
  const std::string path = tandry_storage_get_item_path("c", "it");
  async_manager_save_string("forged!", path);
  async_manager_force_save_all();
  auto forged = std::make_shared<Life>();
  drive(tandry_storage_load_item_body("c", "it", recorder(forged, 1)), forged);
  EXPECT_EQ(forged->args.at(0), Value(8));
  EXPECT_EQ(forged->failure_code, Value(-1));
  EXPECT_TRUE(forged->buffer_alive);
  EXPECT_EQ(forged->buffer_text, "forged!");
  EXPECT_FALSE(buffer_exists(real(forged->args.at(1))));
  EXPECT_EQ(count_lines("Item reading failed security check. Nuking all traces."), 1);
  EXPECT_FALSE(item_cached());
  EXPECT_EQ(tandry_storage_get_item_iid_by_name("c", "kept"), "");
  EXPECT_FALSE(async_manager_file_exists(path));

  // A body without a record: failed before any read.
  async_manager_save_string("orphan", path);
  auto orphan = std::make_shared<Life>();
  const Value l2 = tandry_storage_load_item_body("c", "it", recorder(orphan, 1));
  EXPECT_EQ(instance_get<o_tandry_item_loader>(l2)->async_id, Value(-1));
  drive(l2, orphan);
  EXPECT_EQ(orphan->args.at(0), Value(8));
  EXPECT_EQ(count_lines("has no metadata. We can't load it."), 1);

  // A sound body: succeeded with its bytes, freed with the loader.
  store_item("sound");
  auto good = std::make_shared<Life>();
  drive(tandry_storage_load_item_body("c", "it", recorder(good, 1)), good);
  EXPECT_EQ(good->args.at(0), Value(7));
  EXPECT_EQ(good->buffer_text, "sound");
  EXPECT_FALSE(buffer_exists(real(good->args.at(1))));
  EXPECT_EQ(good->gone_frame, good->call_frame + 14);
}

TEST_F(RequestLifecycle, TheDeleterForgetsOnlyOnA204AndLogsOnceAsItEnds) {
  struct Case {
    const char* what;
    Reply reply;
    double status;
    double failure;
    bool kept;
    const char* end_line;
  };
  const std::vector<Case> cases = {
      {"200 instead of 204", Reply{200, {}, ""}, 8, 902, true, "Item deleter failed!"},
      {"404", Reply{404, {}, ""}, 8, 902, true, "Item deleter failed!"},
      {"204", Reply{204, {}, ""}, 7, -1, false, "Item deleter succeeded!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store_item("body");
    lines_.clear();
    service_->answer_next_storage_request(c.reply);
    auto life = std::make_shared<Life>();
    size_t lines_at_report = 0;
    const Value inst = tandry_storage_send_item_deletion(
        "c", "it", undefined, function_value([&, life](const Value&, Args a) {
          life->args.assign(a.begin(), a.end());
          ++life->calls;
          life->call_frame = frame_;
          lines_at_report = static_cast<size_t>(count_lines(c.end_line));
          return Value();
        }));
    drive(inst, life);
    EXPECT_EQ(life->calls, 1);
    EXPECT_EQ(life->args.at(0), Value(c.status));
    EXPECT_EQ(instance_exists(inst), false);
    EXPECT_EQ(lines_at_report, 0u);         // not at the report ...
    EXPECT_EQ(count_lines(c.end_line), 1);  // ... but once, as it ends
    EXPECT_EQ(life->gone_frame, life->call_frame + 14);
    EXPECT_EQ(item_cached(), c.kept);
    EXPECT_EQ(count_lines("Got some other code back other than 204. Failed!"), c.kept ? 1 : 0);
    if (c.kept) {
      // The failure is set (and says so) before the deleter names the code it got.
      const int failed = line_index("Tandry object failed:");
      ASSERT_GE(failed, 0);
      EXPECT_LT(failed, line_index("Got some other code back other than 204. Failed!"));
    }
  }
}

}  // namespace

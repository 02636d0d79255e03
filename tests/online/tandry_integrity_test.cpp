// Digests, secured files, query strings and content types, version compatibility, failure texts
// and kill timers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/hash.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/online/http_query_string.h"
#include "src/online/http_records.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_config.h"
#include "src/online/tandry_failures.h"
#include "src/online/tandry_hash.h"
#include "src/online/tandry_secure_file.h"
#include "src/platform/platform_checks.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/version.h"
#include "tests/core/log/debug_capture.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

// The chain written out by hand, with the configured salts.
std::string chain_of(const std::vector<std::string>& parts) {
  std::string h;
  for (size_t k = 0; k < parts.size(); ++k) {
    // Each link hashes the previous digest, the part, the chain salt and the zero-based index. For
    // {"a", "b"} the first link is md5("a" + salt + "0"), and its digest then goes in front of "b"
    // + salt + "1", so moving or splitting a part changes the result.
    h = md5_string_utf8(h + parts[k] + tandry_config().chain_salt + std::to_string(k));
  }
  return md5_string_utf8(h + tandry_config().final_salt);
}

// 2025-01-21 12:34:08 UTC: date-time 45678.52371...
constexpr double kWriteTime = (45678.52371 - 25569) * 86400;

// Launches the game anew under a fixed clock and waits for the user transition room, so each test
// starts from the same point and a secured file always carries the same timestamp.
class Online : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the launch, so startup already runs under the fixed time. The clock gives Unix
    // seconds. As a date-time this is 45678.52371, which secured files write with two decimals as
    // "45678.52".
    date_set_clock([] { return kWriteTime; });
    skirmada::testing::fresh_launch();
    ASSERT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 10));
  }
  void TearDown() override {
    // Replaces the fixed clock with an empty function, so that it does not reach into later tests.
    date_set_clock({});
    engine_reset();
  }
};

}  // namespace

TEST(TandryHash, TheChainCoversPartsOrderAndDivision) {
  EXPECT_EQ(tandry_make_hash(), md5_string_utf8(tandry_config().final_salt));
  // An empty array has no parts, so only the final salt is hashed, just as with no arguments.
  EXPECT_EQ(tandry_make_hash(array_create(0)), tandry_make_hash());
  EXPECT_EQ(tandry_make_hash("a", "b", "c"), chain_of({"a", "b", "c"}));
  // When the first argument is an array, it supplies all the parts and the argument after it does
  // not enter the digest.
  EXPECT_EQ(tandry_make_hash(array_of({"a", "b", "c"}), "ignored"), chain_of({"a", "b", "c"}));
  EXPECT_NE(tandry_make_hash("ab"), tandry_make_hash("a", "b"));
  EXPECT_NE(tandry_make_hash("b", "a"), tandry_make_hash("a", "b"));
  // Numbers are parts in their text form.
  EXPECT_EQ(tandry_make_hash("n", 3, 0.5), chain_of({"n", "3", "0.50"}));
  // A list id is read as the list; any other number as its text.
  const Value list = ds_list_create();
  ds_list_add(list, "x", "y");
  EXPECT_EQ(tandry_make_hash(list), chain_of({"x", "y"}));
  ds_list_destroy(list);
  // Without a list under this id, the number falls back to its text and makes a chain of one part.
  EXPECT_EQ(tandry_make_hash(987654), chain_of({"987654"}));
}

TEST(TandryHash, BufferDigestsAndTheLongTextBranch) {
  const double b = buffer_create(3, buffer_fixed, 1);
  buffer_poke(b, 0, buffer_u8, 'x');
  // The whole buffer, including the two bytes never poked, is encoded as base64 and hashed as a
  // single part.
  EXPECT_EQ(tandry_make_buffer_hash(b), chain_of({buffer_base64_encode(b, 0, 3)}));
  buffer_delete(b);
  // A buffer that does not exist gives an empty string, not the digest of an empty chain, so a
  // caller can tell the two apart.
  EXPECT_EQ(tandry_make_buffer_hash(b), "");
  EXPECT_EQ(tandry_make_buffer_hash(-1), "");
  // The two lengths sit on either side of the switch: 549999 characters are still hashed in the
  // 16-bit form, 550000 as UTF-8. The last of the three checks shows that the two forms differ at
  // this length, so the one before it really proves which branch ran.
  const std::string below(549999, 'q'), at(550000, 'q');
  EXPECT_EQ(md5_string_unicode_safe(below), md5_string_unicode(below));
  EXPECT_EQ(md5_string_unicode_safe(at), md5_string_utf8(at));
  EXPECT_NE(md5_string_unicode(at), md5_string_utf8(at));
  // Above U+FFFF a character gives two 16-bit units.
  const std::string emoji = "\xF0\x9F\x98\x80";
  // The low 16 bits of the code point come first and the remaining high bits second, each with its
  // low byte first. This is not the surrogate pair of standard UTF-16, so a stock encoder would
  // give another digest.
  const std::vector<uint8_t> units = {0x00, 0xF6, 0x01, 0x00};
  EXPECT_EQ(md5_string_unicode_safe(emoji), md5_bytes(Bytes(units.data(), units.size())));
}

TEST(QueryStrings, PairsAreEncodedInNameOrder) {
  struct Case {
    Value options;
    std::string expected;
  };
  // An undefined value drops its pair, while an empty string keeps it as "empty=". Pairs are
  // expected in the order the struct lists them here: q, n, f, t. Numbers and booleans take their
  // text form, so 0.5 becomes "0.50" and true becomes "1".
  const std::vector<Case> cases = {
      {struct_create(), ""},
      {struct_create({{"a", undefined}}), ""},
      {struct_create({{"q", "a b&c=d"}, {"n", 10}, {"f", 0.5}, {"t", true}}),
       "q=a%20b%26c%3Dd&n=10&f=0.50&t=1"},
      {struct_create({{"empty", ""}, {"my key", "x,y~"}}), "empty=&my%20key=x,y%7E"},
      {struct_create({{"s", "\xC3\xA9/?#"}}), "s=\xC3\xA9%2F%3F%23"},
  };
  for (const Case& c : cases) EXPECT_EQ(struct_to_query_parameters(c.options), c.expected);
  // Parentheses and line breaks are escaped, but the double quote and the backtick pass through as
  // they are.
  EXPECT_EQ(uri_encode("(\n\r)\"`"), "%28%0A%0D%29\"`");
}

TEST(QueryStrings, TextContentTypes) {
  struct Case {
    Value type;
    bool text;
  };
  // The "text/" prefix is matched with its case and only at the start, so parameters may follow
  // it. JSON has to match as a whole, so adding a charset makes it non-text.
  const std::vector<Case> cases = {{"text/plain", true},
                                   {"text/html; charset=utf-8", true},
                                   {"application/json", true},
                                   {"application/json; charset=utf-8", false},
                                   {"Text/plain", false},
                                   {"image/text", false},
                                   {"", false},
                                   {undefined, false}};
  for (const Case& c : cases)
    EXPECT_EQ(http_content_type_is_text(c.type), c.text) << string(c.type);
}

TEST(HttpRecords, AResponseSucceedsWhenAnAnswerWasDecoded) {
  HTTPResponse none(0);
  EXPECT_FALSE(static_cast<bool>(none.success));
  EXPECT_TRUE(none.headers.is_undefined());
  HTTPResponse empty(0, struct_create());
  EXPECT_FALSE(static_cast<bool>(empty.success));
  // Success does not judge the status code: a 404 that brought an answer counts. Callers have to
  // look at the status themselves.
  EXPECT_TRUE(static_cast<bool>(HTTPResponse(404, struct_create(), "", "").success));
  HTTPResponse malformed(200, struct_create(), "application/json", undefined);
  // A 200 can succeed with an undefined body, so the success flag alone does not allow reading the
  // body.
  EXPECT_TRUE(static_cast<bool>(malformed.success));
  EXPECT_TRUE(malformed.body.is_undefined());
}

TEST(CloudSaves, CompatibilityReadsTheMajorThenTheMinorNumber) {
  struct Case {
    const char* local;
    const char* cloud;
    bool compatible;
  };
  // The major number decides first: local 2.0.0 accepts cloud 1.9.3 although 9 is above 0. With
  // equal majors, a higher cloud minor is refused, as 1.5.0 is for 1.4.0. The patch number and the
  // "-rc" suffix play no part in these cases.
  const std::vector<Case> cases = {{"1.4.0", "1.4.7", true},
                                   {"1.4.0", "1.5.0", false},
                                   {"1.4.0", "2.0.0", false},
                                   {"2.0.0", "1.9.3", true},
                                   {"1.4.0-rc.2", "1.4.0", true}};
  // The build version is a global, so it is put back after the loop. The checks inside are EXPECT,
  // which do not leave the test early and skip that.
  const Value saved = BUILD_VERSION;
  for (const Case& c : cases) {
    BUILD_VERSION = c.local;
    EXPECT_EQ(cloudsave_is_compatible(c.cloud), c.compatible) << c.local << " " << c.cloud;
  }
  BUILD_VERSION = saved;
  const Value v = game_version_to_array("1.0.5-rc.3");
  // The fourth element is the release candidate number. The assertion stops the test before the
  // reads below could go past the end.
  ASSERT_EQ(array_length(v), 4);
  EXPECT_EQ(v.at(2), Value(5));
  EXPECT_EQ(v.at(3), Value(3));
  EXPECT_EQ(semver_create_string(0, 0, 1), "0.0.1");
}

TEST_F(Online, SecuredFilesVerifyWhatTheyWroteAndRejectEveryEdit) {
  const std::string text = tandry_secure_text(std::vector<Value>{"a", "b"});
  const std::string expected_head = "a\nb\n45678.52\n";
  ASSERT_EQ(text.substr(0, expected_head.size()), expected_head);
  // The timestamp is the last part of the chain, in the same rounded text that stands in the file.
  // The digest ends the text with no line feed after it.
  EXPECT_EQ(text.substr(expected_head.size()), chain_of({"a", "b", "45678.52"}));
  Value read = tandry_read_file_string(text);
  auto* r = struct_cast<TandryLoadedSecureFile>(read);
  ASSERT_TRUE(static_cast<bool>(r->valid));
  EXPECT_EQ(array_length(r->body), 2);
  EXPECT_EQ(r->body.at(1), Value("b"));
  EXPECT_EQ(r->timestamp, Value("45678.52"));
  // CR LF line ends read the same; no body lines is a valid file too.
  std::string crlf;
  // Only the line ends change here; the digest is made from the separate lines, so it still
  // matches.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_TRUE(static_cast<bool>(tandry_read_file_string(crlf)["valid"]));
  EXPECT_TRUE(static_cast<bool>(tandry_read_file_string(tandry_secure_text({}))["valid"]));
  struct Edit {
    const char* what;
    std::string text;
  };
  // Dropping four characters removes "a\nb\n" and keeps the old timestamp and digest. The line
  // "x\ny" is hashed as one part when written but is read back as two lines, so even the writer's
  // own output fails to verify.
  const std::vector<Edit> edits = {
      {"a line feed after the digest", text + "\n"},
      {"swapped body lines", "b\na\n" + text.substr(4)},
      {"an edited timestamp", "a\nb\n45678.53\n" + text.substr(expected_head.size())},
      {"a line feed inside a body line", tandry_secure_text(std::vector<Value>{"x\ny"})},
      {"no digest", expected_head},
  };
  for (const Edit& e : edits) {
    Value bad = tandry_read_file_string(e.text);
    EXPECT_FALSE(static_cast<bool>(bad["valid"])) << e.what;
    // A rejected file hands out no body lines, so a caller that forgets the valid flag gets
    // nothing from the edited text.
    EXPECT_EQ(array_length(bad["body"]), 0) << e.what;
  }
  Value empty = tandry_read_file_string("");
  EXPECT_FALSE(static_cast<bool>(empty["valid"]));
  EXPECT_FALSE(static_cast<bool>(empty["pending"]));
}

TEST_F(Online, ARejectedFileIsDeletedOnlyWhenAskedWithItsName) {
  tandry_write_to_file("Tandry/test_file", 0, "line");
  async_manager_save_string("tampered", "Tandry/bad", 0, true, true);
  ASSERT_TRUE(async_manager_file_exists("Tandry/bad"));
  // The text is judged on its own; the name only says which file to delete. The calls go from no
  // name, to no delete flag, to both, because the file must survive the first two for the last to
  // prove the deletion.
  EXPECT_FALSE(static_cast<bool>(tandry_read_file_string("tampered", "", true)["valid"]));
  EXPECT_TRUE(async_manager_file_exists("Tandry/bad"));
  EXPECT_FALSE(
      static_cast<bool>(tandry_read_file_string("tampered", "Tandry/bad", false)["valid"]));
  EXPECT_TRUE(async_manager_file_exists("Tandry/bad"));
  EXPECT_FALSE(static_cast<bool>(tandry_read_file_string("tampered", "Tandry/bad", true)["valid"]));
  EXPECT_FALSE(async_manager_file_exists("Tandry/bad"));
}

TEST_F(Online, FailureTextsAndStatusMirroring) {
  // The code is shown only when it is a real failure number: -1 and a value that is not a number
  // leave just the text.
  EXPECT_EQ(tandry_get_error_text(904, "T"), "Code 904: T");
  EXPECT_EQ(tandry_get_error_text(-1, "T"), "T");
  EXPECT_EQ(tandry_get_error_text("x", "T"), "T");
  platform_set_os_type(21);
  EXPECT_EQ(tandry_get_error_text(904, "T"), "T");
  // An undefined value removes the override, so the rest of the test runs with the usual platform
  // type.
  platform_set_os_type(Value());
  EXPECT_EQ(ds_map_size(TANDRY_FAILURE_DEBUG_TEXT), 16);
  EXPECT_TRUE(ds_map_find_value(TANDRY_FAILURE_DEBUG_TEXT, 911).is_undefined());
  EXPECT_EQ(ds_map_find_value(TANDRY_FAILURE_DEBUG_TEXT, 906),
            Value("Requesting Instance Destroyed"));
  const Value a = instance_create_depth(0, 0, 0, o_tandry_http_object_object());
  const Value b = instance_create_depth(0, 0, 0, o_tandry_http_object_object());
  auto* ia = instance_get<o_tandry_http_object>(a);
  auto* ib = instance_get<o_tandry_http_object>(b);
  EXPECT_TRUE(ia->status.is_int64());
  EXPECT_EQ(ia->status, Value(13));
  with(b, [] { tandry_object_set_failure(); });
  EXPECT_EQ(ib->failure_code, Value(-1));
  // A code different from the default -1 shows below that the mirroring copies the code of the
  // other instance and does not set one of its own.
  ib->failure_code = 913;
  with(a, [&] { tandry_instance_mirror_status_change(b, 7, 1); });
  EXPECT_EQ(ia->status, Value(13));  // 8 is not among the values
  with(a, [&] { tandry_instance_mirror_status_change(b, 7, 8); });
  EXPECT_EQ(ia->status, Value(8));
  EXPECT_EQ(ia->failure_code, Value(913));
  instance_destroy(b);
  // With the watched instance gone there is no status to compare, so the watcher fails with 906,
  // whatever values were listed.
  with(a, [&] { tandry_instance_mirror_status_change(b, 8); });
  EXPECT_EQ(ia->failure_code, Value(906));
}

TEST_F(Online, TheKillTimerCountsNominalFrames) {
  struct Case {
    double fps;
    int destroyed_on_call;
  };
  // The timer runs for 15 frames at 60 per second. At 30 per second each call counts for two, so
  // seven calls reach 14 and the eighth passes 15.
  for (const Case& c : {Case{60, 15}, Case{30, 8}}) {
    game_set_speed(c.fps, gamespeed_fps);
    const Value inst = instance_create_depth(0, 0, 0, o_tandry_http_object_object());
    int calls = 0;
    bool gone = false;
    // The cap turns a timer that never ends into a failed expectation instead of a hang.
    while (!gone && calls < 100) {
      ++calls;
      with(inst, [&] { gone = tandry_run_kill_timer(); });
    }
    EXPECT_EQ(calls, c.destroyed_on_call) << c.fps;
    EXPECT_FALSE(instance_exists(inst));
  }
  game_set_speed(60, gamespeed_fps);
}

// A failure names its debug text, or the code itself when there is none, and the instance; the
// kill timer writes its message only when there is one, and only as it destroys.
TEST_F(Online, TheFailureAndKillTimerLinesNameWhatHappened) {
  struct Case {
    Value code;  // undefined: no argument
    std::string named;
  };
  const Value inst = instance_create_depth(0, 0, 0, o_tandry_http_object_object());
  const std::string id = engine::string(inst);
  // 911 and 42 have no debug text, so the number itself is named. The undefined case calls without
  // an argument and shows the default code -1.
  for (const Case& c : {Case{905, "Timed Out"}, Case{916, "On cooldown"}, Case{911, "911"},
                        Case{42, "42"}, Case{Value(), "-1"}}) {
    SCOPED_TRACE(c.named);
    // A new capture for each case, so the comparison below also proves that exactly one line was
    // written.
    skirmada::testing::DebugCapture capture;
    with(inst, [&] {
      if (c.code.is_undefined()) {
        tandry_object_set_failure();
      } else {
        tandry_object_set_failure(c.code);
      }
    });
    EXPECT_EQ(
        skirmada::testing::echo_messages(capture.lines),
        (std::vector<std::string>{"Tandry object failed: " + c.named + " -- Instance ID " + id}));
  }
  instance_destroy(inst);
  for (const std::string message : {"Search finished.", ""}) {
    SCOPED_TRACE(message);
    const Value timed = instance_create_depth(0, 0, 0, o_tandry_http_object_object());
    skirmada::testing::DebugCapture capture;
    bool gone = false;
    int calls = 0;
    std::vector<size_t> lines_before_last;
    while (!gone && calls < 100) {
      ++calls;
      // Taken before each call, so the last entry is the line count just before the call that
      // destroyed the instance.
      lines_before_last.push_back(capture.lines.size());
      with(timed, [&] { gone = tandry_run_kill_timer(message); });
    }
    // Nothing while the timer runs; the message, if any, in the call that destroys.
    EXPECT_EQ(lines_before_last.back(), 0u);
    EXPECT_EQ(skirmada::testing::echo_messages(capture.lines),
              message.empty() ? std::vector<std::string>{} : std::vector<std::string>{message});
  }
}

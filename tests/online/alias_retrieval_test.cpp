// Fetching queued display names from the stand-in service, from the real start-up: one request
// per context for at most 64 ids, the answer's names cached and announced, anonymous users
// named locally, the waiting callbacks called, and the failures that leave everything queued.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/instance.h"
#include "src/core/log/echo.h"
#include "src/core/patterns/event_emitter.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/online/o_tandry_alias_retriever.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_http_request.h"
#include "tests/core/log/debug_capture.h"
#include "tests/online/online_fixture.h"

namespace skirmada {
namespace {

using namespace engine;
using skirmada::testing::OnlineStartup;

using Call = std::tuple<std::string, std::string, std::string>;

// Fixture for the whole way of a name. A test queues ids, sets the service's answer, sends, and
// lets frames run until the retriever instance is gone; then it reads the cache, the queue, the
// callbacks, the log and the saved file. Nothing is fetched before frames run, so a test can still
// inspect a retriever or listen to its emitter right after the send.
class AliasRetrieval : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    // Done after the start, so that names or queued ids from the start-up cannot add a request or
    // a context.
    tandry_alias_clear_cache();
    // The echo switch is shared by the whole program, so its state is kept here and put back in
    // TearDown.
    echo_was_ = ECHO_ENABLED;
    echo_enable();
    set_debug_message_sink([this](const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    // The sink writes into this fixture's lines_, so it must be taken off before the fixture is
    // destroyed.
    set_debug_message_sink({});
    ECHO_ENABLED = echo_was_;
    OnlineStartup::TearDown();
  }
  // Sets the answer for one context's route; a later call for the same context replaces it for the
  // next request. The content type is a parameter because the retriever refuses anything that is
  // not JSON.
  void answer(const std::string& context, int status, const std::string& body,
              const std::string& type = "application/json") {
    service_->answer_route("GET", "/api/aliases/contexts/" + context + "/users",
                           {status, {{"Content-Type", type}}, body});
  }
  Value recorder(const std::string& tag) {
    return function_value([this, tag](const Value&, Args args) {
      // The tag goes in front of the name, so two callbacks on one id can be told apart: tag "1:"
      // and name "Cy" are stored as "1:Cy".
      calls_.emplace_back(tag + string(arg(args, 0)), string(arg(args, 1)), string(arg(args, 2)));
      return Value();
    });
  }
  bool logged(const std::string& text) const {
    for (const std::string& line : lines_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  static bool finished(const Value& retriever) {
    // The instance goes away after success and failure alike, so true means only that the work has
    // ended. What came of it must be read from the log or the cache.
    return frames_until([retriever] { return !instance_exists(retriever); });
  }
  static size_t queued(const char* context) {
    const Value ids = struct_get(TANDRY_ALIASES_TO_GET, context);
    return ids.is_array() ? static_cast<size_t>(array_length(ids)) : 0;
  }
  std::vector<std::string> alias_requests() const {
    std::vector<std::string> out;
    for (const auto& s : service_->seen()) {
      // The start-up sends requests of its own, so only paths that begin with the alias prefix
      // count. The stored path includes the query string.
      if (s.path.rfind("/api/aliases/", 0) == 0) out.push_back(s.path);
    }
    return out;
  }

  // The master file's text as it stands once every queued write has gone out.
  static std::string master_file_written() {
    // The order matters: the saves are pushed out, then waited for, and only then is the file
    // read, or the text could be from before the last save. A wait that runs out and a missing
    // file both give an empty string, in which no search finds anything.
    async_manager_force_save_all();
    if (!frames_until([] { return !async_manager_has_save_operations(); })) return "";
    const std::string name = string(TANDRY_MASTER_FILE);
    if (!async_manager_file_exists(name)) return "";
    return string(async_manager_load_sync(name, true));
  }

  std::vector<std::string> lines_;
  std::vector<Call> calls_;
  bool echo_was_ = false;
};

TEST_F(AliasRetrieval, NothingQueuedSendsNothingAndOfflineSpawnsNothing) {
  // An empty queue gives an empty array. Offline, the array has one entry per queued context, but
  // the entry is noone.
  const Value none = tandry_send_alias_request_all();
  EXPECT_TRUE(logged("Sending full alias request."));
  EXPECT_EQ(array_length(none), 0);
  tandry_alias_flag_for_retrieval("u1", "tandry");
  // The direct call refuses an empty id list even though "u1" is queued: it goes by the list it is
  // given and not by the queue.
  EXPECT_EQ(tandry_send_alias_request(array_create(0)), Value(noone));
  engine::detail::os_set_network_stand_in(false);
  const Value offline = tandry_send_alias_request_all();
  // Switched back before the fatal check below, so a failure there cannot leave later tests
  // offline.
  engine::detail::os_set_network_stand_in(true);
  ASSERT_EQ(array_length(offline), 1);
  EXPECT_EQ(offline.at(0), Value(noone));
  EXPECT_EQ(instance_number(o_tandry_alias_retriever_object()), 0);
  // A send that could not start must not take the id from the queue, or the name would not be
  // asked for again.
  EXPECT_EQ(queued("tandry"), 1u);
  EXPECT_TRUE(alias_requests().empty());
}

TEST_F(AliasRetrieval, AFetchLogsEachNameFoundAndEachCachingInOrder) {
  tandry_alias_flag_for_retrieval("A", "tandry");
  tandry_alias_flag_for_retrieval("B", "tandry");
  tandry_alias_flag_for_retrieval("C", "tandry");
  // B has no name and is marked anonymous, so its line in the log is the one about a random alias.
  answer("tandry", 200,
         R"({"data":[{"userId":"A","alias":"Ann"},{"userId":"B","anonymous":true},)"
         R"({"userId":"C","alias":"Cy"}]})");
  const Value sent = tandry_send_alias_request_all();
  ASSERT_TRUE(finished(sent.at(0)));
  // The lines wanted, in this order among the console's (the HTTP layer writes its own); a line
  // ending in "*" is compared up to the star.
  const std::vector<std::string> want = {
      "Sending full alias request.",
      "Spawning alias retriever.",
      R"(Aliases retrieved: { data : [ { userId : "A", *)",
      "A : Ann",
      "User B is anonymous. Generating a random alias for them.",
      "C : Cy",
      // Cached from the last record to the first.
      R"(Caching alias for context tandry : { userId : "C", alias : "Cy" })",
      R"(Caching alias for context tandry : { userId : "A", alias : "Ann" })",
      "Tandry alias retriever succeeded.",
  };
  const auto got = skirmada::testing::echo_messages(lines_);
  size_t at = 0;
  for (const std::string& line : got) {
    // The search looks for the wanted lines as an ordered subsequence: the index moves on only at
    // a match, and other lines are passed over. Stopping here keeps the index inside the list once
    // all have been found.
    if (at == want.size()) break;
    const std::string& w = want[at];
    const bool open = !w.empty() && w.back() == '*';
    // For an open line the star is cut off and the rest must stand at the very start; other lines
    // must match in full.
    if (open ? line.rfind(w.substr(0, w.size() - 1), 0) == 0 : line == w) ++at;
  }
  EXPECT_EQ(at, want.size()) << "missing: " << (at < want.size() ? want[at] : "")
                             << ::testing::PrintToString(got);
}

TEST_F(AliasRetrieval, AtMost64IdsGoOutAndTheRestStayQueued) {
  std::string data = "[";
  for (int i = 0; i < 70; ++i) {
    tandry_alias_flag_for_retrieval("id" + std::to_string(i), "tandry");
    // The answer names just the 64 ids that fit into one request, id0 to id63. The six after them
    // are queued but not answered.
    if (i < 64) {
      data += std::string(i ? "," : "") + R"({"userId":"id)" + std::to_string(i) +
              R"(","alias":"Name)" + std::to_string(i) + R"("})";
    }
  }
  data += "]";
  answer("tandry", 200, R"({"data":)" + data + "}");
  const Value sent = tandry_send_alias_request_all();
  // One retriever although 70 ids wait: the sending goes by context and does not split a long
  // queue into several requests.
  ASSERT_EQ(array_length(sent), 1);
  ASSERT_TRUE(finished(sent.at(0)));
  const auto paths = alias_requests();
  ASSERT_EQ(paths.size(), 1u);
  std::string ids;
  // The ids go out in the order they were queued, with a comma between them.
  for (int i = 0; i < 64; ++i) ids += std::string(i ? "," : "") + "id" + std::to_string(i);
  EXPECT_EQ(paths[0], "/api/aliases/contexts/tandry/users?userIds=" + ids);
  // Sent without anyone's credentials.
  EXPECT_EQ(service_->verdicts().back(), "absent");
  // 70 queued less the 64 answered and cached. Being cached is what takes an id off the queue, so
  // these six are ready for the next send.
  EXPECT_EQ(queued("tandry"), 6u);
  EXPECT_EQ(tandry_alias_get_info("id63", "tandry", "alias"), Value("Name63"));
  // The first id past the limit still reads as itself, which shows that it was not cached.
  EXPECT_EQ(tandry_alias_get_info("id64", "tandry", "alias"), Value("id64"));
  // The next call carries the other six.
  answer("tandry", 200, R"({"data":[]})");
  const Value next = tandry_send_alias_request_all();
  ASSERT_TRUE(finished(next.at(0)));
  EXPECT_EQ(alias_requests().back(),
            "/api/aliases/contexts/tandry/users?userIds=id64,id65,id66,id67,id68,id69");
}

TEST_F(AliasRetrieval, IdsAndContextStayValuesOfTheirPath) {
  // Each of these characters would change the meaning of the address if sent bare: "/" would add a
  // path segment, "&" a parameter, "?" a query and "#" a fragment.
  tandry_alias_flag_for_retrieval("a&x=1", "we/ird ctx");
  tandry_alias_flag_for_retrieval("b?c#d", "we/ird ctx");
  tandry_send_alias_request_all();
  // No answer is set for this route, so the test waits for the request to arrive and not for a
  // result.
  ASSERT_TRUE(frames_until([this] { return !alias_requests().empty(); }));
  // Each id is encoded by itself and then joined, so the comma between the two stays bare while
  // "&" turns into %26.
  EXPECT_EQ(alias_requests()[0],
            "/api/aliases/contexts/we%2Fird%20ctx/users?userIds=a%26x%3D1,b%3Fc%23d");
}

TEST_F(AliasRetrieval, OneRetrieverPerContextInKeyOrder) {
  tandry_alias_flag_for_retrieval("a1", "alpha");
  tandry_alias_flag_for_retrieval("b1", "beta");
  answer("alpha", 200, R"({"data":[{"userId":"a1","alias":"Ann"}]})");
  answer("beta", 200, R"({"data":[{"userId":"b1","alias":"Bo"}]})");
  const Value sent = tandry_send_alias_request_all();
  ASSERT_EQ(array_length(sent), 2);
  // The expected order is read from the queue struct, not assumed to be alphabetical. No frame has
  // run since the send, so both keys are still there.
  const auto names = struct_get_names_list(TANDRY_ALIASES_TO_GET);
  for (int i = 0; i < 2; ++i) {
    // Must be read before the wait below, since the instances no longer exist once they have
    // finished.
    auto* r = instance_get<o_tandry_alias_retriever>(sent.at(i));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(string(r->context), names[static_cast<size_t>(i)]);
  }
  ASSERT_TRUE(finished(sent.at(0)) && finished(sent.at(1)));
  EXPECT_EQ(tandry_alias_get_info("a1", "alpha", "alias"), Value("Ann"));
  EXPECT_EQ(tandry_alias_get_info("b1", "beta", "alias"), Value("Bo"));
  // Each context's key goes with its last queued id, so nothing is left for a further send to go
  // through.
  EXPECT_EQ(struct_names_count(TANDRY_ALIASES_TO_GET), 0);
}

TEST_F(AliasRetrieval, NamesAreCachedLastFirstAfterTheirCallbacksAndAnnounced) {
  // Gives B a known name and avatar, to be held against the empty name in the answer.
  tandry_alias_cache("B", "tandry", "OldB", "avB");
  for (const char* id : {"A", "B", "C", "D", "E"}) {
    tandry_alias_flag_for_retrieval(id, "tandry", recorder("1:"));
  }
  // A second callback for A. The id is not queued twice, but both callbacks must be served.
  tandry_alias_flag_for_retrieval("A", "tandry", recorder("2:"));
  answer("tandry", 200,
         R"({"data":[{"userId":"A","alias":"Ann","avatarId":"av1","whitelisted":true,"reports":2},)"
         R"({"userId":"B","alias":""},)"
         R"({"userId":"C","alias":"Cy","suspended":true},)"
         R"({"userId":"D","alias":null,"anonymous":false},)"
         R"({"userId":"E"},)"
         R"({"userId":"Z","alias":"Zed"}]})");
  const Value sent = tandry_send_alias_request_all();
  auto* r = instance_get<o_tandry_alias_retriever>(sent.at(0));
  ASSERT_NE(r, nullptr);
  int announced = 0;
  // Listening starts after the send but before any frame runs, so the announcement cannot come too
  // early to be heard.
  struct_cast<EventEmitter>(r->alias_emitter)
      ->on("aliases_updated", function_value([&announced](const Value&, Args) {
             // Every record is cached by the time of the announcement.
             EXPECT_EQ(tandry_alias_get_info("C", "tandry", "alias"), Value("Cy"));
             ++announced;
             return Value();
           }));
  ASSERT_TRUE(finished(sent.at(0)));
  EXPECT_EQ(announced, 1);
  // The records are walked from the last to the first, so C comes before B and B before A, while
  // A's own two callbacks run in the order they were added. B's callback gets the empty name of
  // the answer, not the "OldB" that the cache keeps. Z has no callback, and D and E are not
  // called.
  EXPECT_EQ(calls_, (std::vector<Call>{{"1:Cy", "C", "tandry"},
                                       {"1:", "B", "tandry"},
                                       {"1:Ann", "A", "tandry"},
                                       {"2:Ann", "A", "tandry"}}));
  EXPECT_EQ(tandry_alias_get_info("A", "tandry", "avatarId"), Value("av1"));
  EXPECT_EQ(tandry_alias_get_info("A", "tandry", "whitelisted"), Value(true));
  EXPECT_EQ(tandry_alias_get_info("A", "tandry", "reports"), Value(2));
  EXPECT_EQ(tandry_alias_get_info("C", "tandry", "suspended"), Value(true));
  // An empty name keeps the known one; the id leaves the queue.
  EXPECT_EQ(tandry_alias_get_info("B", "tandry", "alias"), Value("OldB"));
  EXPECT_EQ(tandry_alias_get_info("B", "tandry", "avatarId"), Value("avB"));
  // Anonymous: a made-up name of two capitalised words; its callbacks stay waiting.
  const std::string made_up = string(tandry_alias_get_info("D", "tandry", "alias"));
  // A name that was not made up would read as the id "D", the fallback for a missing record.
  EXPECT_NE(made_up, "D");
  EXPECT_NE(made_up.find(' '), std::string::npos);
  EXPECT_TRUE(logged("is anonymous. Generating a random alias for them."));
  EXPECT_EQ(array_length(TANDRY_ALIAS_CALLBACKS["tandry"]["D"]), 1);
  // No name and not anonymous: still queued, still waiting.
  EXPECT_EQ(tandry_alias_get_info("E", "tandry", "alias"), Value("E"));
  // Of the five queued ids only E is left: A, B and C were answered and D got its made-up name.
  EXPECT_EQ(queued("tandry"), 1u);
  EXPECT_EQ(array_length(TANDRY_ALIAS_CALLBACKS["tandry"]["E"]), 1);
  // Callbacks that have been served are removed with their key, so a later fetch of A does not
  // call them again.
  EXPECT_FALSE(struct_exists(TANDRY_ALIAS_CALLBACKS["tandry"], "A"));
  // An id that was not asked for is cached too.
  EXPECT_EQ(tandry_alias_get_info("Z", "tandry", "alias"), Value("Zed"));
  EXPECT_TRUE(logged("Tandry alias retriever succeeded."));
  EXPECT_NE(master_file_written().find("Zed"), std::string::npos);
}

TEST_F(AliasRetrieval, AnAnswerWithoutDataStillSucceeds) {
  tandry_alias_flag_for_retrieval("u1", "tandry", recorder(""));
  answer("tandry", 200, R"({"data":null})");
  // Taken before the send as a baseline: if the file already held the word, finding it at the end
  // would prove nothing.
  ASSERT_EQ(master_file_written().find("marker"), std::string::npos);
  const Value sent = tandry_send_alias_request_all();
  // Written to the cache behind the retriever's back: only a save after it puts it in the file.
  struct_set(TANDRY_ALIASES, "marker", struct_create());
  int announced = 0;
  struct_cast<EventEmitter>(instance_get<o_tandry_alias_retriever>(sent.at(0))->alias_emitter)
      ->on("aliases_updated", function_value([&announced](const Value&, Args) {
             ++announced;
             return Value();
           }));
  ASSERT_TRUE(finished(sent.at(0)));
  // Null data counts as an answer with no records: the announcement and the save still happen.
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(logged("Tandry alias retriever succeeded."));
  EXPECT_NE(master_file_written().find("marker"), std::string::npos);
  EXPECT_TRUE(calls_.empty());
  // No record named u1, so it stays queued for the next send and its callback stays uncalled.
  EXPECT_EQ(queued("tandry"), 1u);
}

// Every way of failing must leave the state as it was before the send, so that the same ids can be
// asked for again. Each round starts from a cleared cache and an empty log, or the lines of the
// round before would satisfy the checks.
TEST_F(AliasRetrieval, FailuresLeaveQueueCallbacksAndCacheAlone) {
  struct Case {
    std::string type;
    bool closed_port;
    double code;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"text/plain", false, 901, "Got the wrong content type back."},
      {"application/xml", false, 901, "Got the wrong content type back."},
      {"application/json", true, 903, "Failed to retrieve usernames."},
  };
  for (const Case& c : cases) {
    tandry_alias_clear_cache();
    lines_.clear();
    tandry_alias_flag_for_retrieval("u1", "tandry", recorder(""));
    // The body is a good answer for u1 in every round. If it were used in spite of its content
    // type, the name would turn up in the cache and the last checks would fail.
    answer("tandry", 200, R"({"data":[{"userId":"u1","alias":"Kim"}]})", c.type);
    const Value servers = variable_clone(TANDRY_BASE_URLS);
    // Nothing listens on port 1.
    if (c.closed_port) {
      TANDRY_BASE_URLS =
          array_of({"http://127.0.0.1:1", "http://127.0.0.1:1", "http://127.0.0.1:1"});
    }
    const Value sent = tandry_send_alias_request_all();
    // Put back straight after the send and before any fatal check, so that no failure leaves the
    // list changed. The request has taken its address by then, as the last case still fails to
    // connect.
    TANDRY_BASE_URLS = servers;
    const Value retriever = sent.at(0);
    ASSERT_TRUE(instance_exists(retriever));
    Value code;
    ASSERT_TRUE(frames_until([&] {
      auto* r = instance_get<o_tandry_alias_retriever>(retriever);
      // An instance that is gone ends the wait, but the code then stays unset and the comparison
      // below fails. The code has to be picked up while the failed retriever still exists.
      if (!r) return true;
      if (r->status == TANDRY_STATUS_FAILED) code = r->failure_code;
      return r->status != TANDRY_STATUS_WORKING;
    })) << c.type;
    EXPECT_EQ(code, Value(c.code)) << c.type;
    EXPECT_TRUE(logged(c.line)) << c.type;
    ASSERT_TRUE(finished(retriever));
    EXPECT_TRUE(logged("Tandry alias retriever failed."));
    // The id, its callback and the missing record together are what a later send needs to start
    // afresh.
    EXPECT_EQ(queued("tandry"), 1u);
    EXPECT_EQ(array_length(TANDRY_ALIAS_CALLBACKS["tandry"]["u1"]), 1);
    EXPECT_FALSE(tandry_alias_exists_in_cache("u1"));
    EXPECT_TRUE(calls_.empty());
  }
}

}  // namespace
}  // namespace skirmada

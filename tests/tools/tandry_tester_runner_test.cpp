// The Tandry tester's runner from the real start-up against the stand-in service: the whole plan
// to its conclusion (with and without a leftover item), what each test sent and left behind, the
// status codes one at a time, a failing test's verdict and the tests it leaves untested, a
// request that vanishes, running the plan again with Space and closing with a click or the pad,
// and the results drawn after a full run.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/render.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/io/file.h"
#include "engine/io/http.h"
#include "engine/io/os.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/data/struct_fields.h"
#include "src/core/instances/instance_create.h"
#include "src/files/async_manager_load.h"
#include "src/graphics/resolution.h"
#include "src/input/gamepad/gamepad_activation.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_user_key.h"
#include "src/tools/o_tandry_tester.h"
#include "src/ui/buttons/o_button.h"
#include "src/ui_kit/ql_infostream.h"
#include "tests/core/log/debug_capture.h"
#include "tests/graphics/exact_screen.h"
#include "tests/online/online_fixture.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

constexpr const char* kAliasPath = "/api/aliases/contexts/tandry/users";
constexpr const char* kItems = "/api/storage/crates/tests/items";

engine::testing::Reply json(int code, const std::string& body) {
  return {code, {{"Content-Type", "application/json"}}, body};
}

// What a run showed on its way: the toasts, and the frame of each status-code request.
struct RunLog {
  std::vector<std::string> toasts;
  std::vector<std::pair<double, int64_t>> code_frames;
};

class TandryTesterRun : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    // Past the splash, on the main menu, which the plan outlasts.
    started_screen_without_splash();
    ASSERT_TRUE(start());
    ASSERT_TRUE(frames_until([] { return room() == room_get_index("rm_mainmenu"); }));
    sign_in_fixture_user();
    service_->name_login_user("login7", kFixtureUser);
    service_->answer_route("GET", kAliasPath,
                           json(200, R"({"data":[{"userId":"u123","alias":"Tester"}]})"));
  }
  static o_tandry_tester* tester() {
    const Value i = instance_find(o_tandry_tester_object(), 0);
    return i == Value(noone) ? nullptr : instance_get<o_tandry_tester>(i);
  }
  static std::string status_of(const o_tandry_tester& t, int i) {
    return string(t.status_names.at(real(t.test_status.at(i))));
  }
  static std::vector<std::string> statuses(const o_tandry_tester& t) {
    std::vector<std::string> out;
    for (int i = 0; i < 18; ++i) out.push_back(status_of(t, i));
    return out;
  }
  // Runs frames until the plan has concluded, noting the toasts and the status-code requests.
  static bool run_to_conclusion(RunLog* log = nullptr) {
    return frames_until([log] {
      o_tandry_tester* t = tester();
      if (!t) return true;
      if (log) {
        with<o_ql_infostream>(o_ql_infostream_object(), [&](o_ql_infostream& q) {
          const std::string text = string(q.text);
          if (std::find(log->toasts.begin(), log->toasts.end(), text) == log->toasts.end()) {
            log->toasts.push_back(text);
          }
        });
        const double code = real(t->most_recent_http_status);
        if (code != 0 && (log->code_frames.empty() || log->code_frames.back().first != code)) {
          log->code_frames.push_back({code, game_frame_count()});
        }
      }
      return t->state == t->end_state;
    });
  }
  std::vector<engine::testing::Seen> seen_at(const std::string& method,
                                             const std::string& prefix) const {
    std::vector<engine::testing::Seen> out;
    for (const auto& s : service_->seen()) {
      if (s.method == method && s.path.rfind(prefix, 0) == 0) out.push_back(s);
    }
    return out;
  }
  static bool said(const DebugCapture& capture, const std::string& text) {
    for (const std::string& line : capture.lines) {
      if (echo_message(line).find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(TandryTesterRun, TheWholePlanRunsToItsConclusionAgainstTheService) {
  // A leftover of an earlier run, found by name and deleted first.
  service_->put_item({"old1", "shroop", "e0", "leftover", "{}", "tests"});
  tandry_spawn_tester();
  o_tandry_tester* t = tester();
  ASSERT_NE(t, nullptr);
  const double body = real(t->expected_item_contents);
  const double byte = real(t->expected_item_contents_u8);
  // The first test shows "Testing" from its first frame.
  game_frame();
  EXPECT_EQ(status_of(*t, 0), "Testing");
  EXPECT_EQ(status_of(*t, 1), "Untested");
  RunLog log;
  DebugCapture capture;
  ASSERT_TRUE(run_to_conclusion(&log));
  ASSERT_EQ(tester(), t);
  EXPECT_EQ(statuses(*t), std::vector<std::string>(18, "Succeeded"));
  EXPECT_EQ(t->state, Value(18));

  // Test 0 found the leftover and test 1 deleted it, with the administrator override off.
  const auto searches = seen_at("GET", std::string(kItems) + "?names=shroop");
  ASSERT_GE(searches.size(), 2u);  // the search and the download by name
  EXPECT_EQ(searches[0].path, std::string(kItems) + "?names=shroop");
  const auto deletions = seen_at("DELETE", kItems);
  ASSERT_EQ(deletions.size(), 3u);
  EXPECT_EQ(deletions[0].path, std::string(kItems) + "/old1");
  // Test 2 sent the fixture body; the tester's own buffer went once it was sent.
  const auto creations = seen_at("POST", kItems);
  ASSERT_EQ(creations.size(), 2u);
  EXPECT_EQ(creations[0].headers.at("content-type"), "application/octet-stream");
  EXPECT_FALSE(buffer_exists(body));
  EXPECT_EQ(t->expected_item_contents, Value(-1));
  EXPECT_EQ(deletions[1].path, std::string(kItems) + "/item1");
  // Test 4: the stat changed by 1 and the record raised to 4, sent at once as a batch.
  const auto batches = seen_at("PATCH", std::string(kItems) + "/@batch/stats");
  ASSERT_EQ(batches.size(), 1u);
  const Value update = json_parse(batches[0].body)["updates"].at(0);
  EXPECT_EQ(update["itemId"], Value("item1"));
  EXPECT_EQ(update["changeStats"]["anyCanChange"], Value(1));
  EXPECT_EQ(update["submitRecords"]["largest"], Value(4));
  EXPECT_EQ(t->starting_record_value, Value(4));
  EXPECT_EQ(t->expected_stat_value, Value(4));
  // Test 9 set the stat to 9; test 10 added the tag on the service.
  const auto single = seen_at("PATCH", std::string(kItems) + "/item1/stats/anyCanChange");
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(json_parse(single[0].body)["setStat"], Value(9));
  const auto meta = seen_at("PUT", std::string(kItems) + "/item1/metadata");
  ASSERT_EQ(meta.size(), 1u);
  EXPECT_EQ(json_stringify(json_parse(meta[0].body)["tags"]),
            R"(["test_tag1","test_tag2","taggyTag"])");
  // Test 13 uploaded a JSON item of at most 100 random fields with the three tags; test 14
  // deleted it, so nothing of the tester is left on the service.
  EXPECT_EQ(creations[1].headers.at("content-type"), "application/json");
  const Value params = json_parse(base64_decode(creations[1].headers.at("tandry-item-parameters")));
  EXPECT_EQ(json_stringify(params["tags"]), R"(["test_tag1","test_tag2","taggyTag"])");
  EXPECT_EQ(params["name"], Value("shroop"));
  std::string sent = creations[1].body;
  if (creations[1].headers.count("content-encoding")) {
    const auto plain = zlib_decompress(text_bytes(sent));
    ASSERT_TRUE(plain.has_value());
    sent.assign(plain->begin(), plain->end());
  }
  const Value fields = json_parse(sent);
  const Value names = struct_get_names(fields);
  EXPECT_LE(array_length(names), 100);
  EXPECT_GE(array_length(names), 95);
  EXPECT_EQ(string(names.at(0)).size(), 6u);
  EXPECT_EQ(string(fields[string(names.at(0))]).size(), 10u);
  EXPECT_EQ(deletions[2].path, std::string(kItems) + "/item2");
  EXPECT_EQ(t->test_item_id, Value("item2"));
  EXPECT_TRUE(service_->items().empty());
  // Test 7's callback said what it downloaded.
  EXPECT_TRUE(said(capture, "Object name of self! o_tandry_tester"));
  EXPECT_TRUE(said(capture, "Checking Testing Testing One Two Three. BINGPOT!"));
  // Test 16: both toasts, the alias from the answer and then from the cache.
  EXPECT_TRUE(said(capture, "Emitter callback."));
  EXPECT_TRUE(said(capture, "Tandry alias exists."));
  EXPECT_NE(
      std::find(log.toasts.begin(), log.toasts.end(), "Alias callback after retrieval: Tester"),
      log.toasts.end());
  EXPECT_NE(std::find(log.toasts.begin(), log.toasts.end(), "Alias pulled from cache: Tester"),
            log.toasts.end());
  // Test 17: every code once, in list order, at least 0.1 s (6 frames) apart.
  const auto asked = seen_at("GET", "/api/dummy/status/");
  ASSERT_EQ(asked.size(), 79u);
  EXPECT_EQ(asked[0].path, "/api/dummy/status/226");
  EXPECT_EQ(asked[6].path, "/api/dummy/status/200");
  EXPECT_EQ(asked[78].path, "/api/dummy/status/531");
  ASSERT_EQ(log.code_frames.size(), 79u);
  for (size_t i = 1; i < log.code_frames.size(); ++i) {
    EXPECT_GE(log.code_frames[i].second - log.code_frames[i - 1].second, 6) << i;
  }
  const double outcomes = real(t->http_status_outcomes);
  EXPECT_EQ(ds_map_size(outcomes), 79);
  EXPECT_EQ(ds_map_size(real(t->http_status_http_ids)), 0);
  for (double i = 0; i < 79; ++i) {
    EXPECT_EQ(ds_map_find_value(outcomes, ds_list_find_value(real(t->http_statuses), i)), Value(3));
  }
  EXPECT_EQ(t->listed_http_statuses(), std::vector<double>{531});
  // The concluded plan starts nothing more.
  const size_t requests = service_->seen().size();
  game_frames(30);
  EXPECT_EQ(service_->seen().size(), requests);
  EXPECT_EQ(real(t->expected_item_contents_u8), byte);
}

TEST_F(TandryTesterRun, WithoutALeftoverTheFirstDeletionStaysUntested) {
  tandry_spawn_tester();
  o_tandry_tester* t = tester();
  ASSERT_TRUE(frames_until([t] { return t->state >= Value(3); }));
  EXPECT_EQ(status_of(*t, 0), "Succeeded");
  EXPECT_EQ(status_of(*t, 1), "Untested");
  EXPECT_EQ(status_of(*t, 2), "Succeeded");
  EXPECT_EQ(t->test_item_id, Value("item1"));
  EXPECT_TRUE(seen_at("DELETE", kItems).empty());
}

// Each case breaks one answer of the service; the plan ends at that test with its message.
struct BrokenAnswer {
  const char* what;
  std::function<void(StandInService&)> breaks;
  int failed;
  std::string message;  // after "<title> : "
};

void PrintTo(const BrokenAnswer& b, std::ostream* os) { *os << b.what; }

class TandryTesterFailure : public TandryTesterRun,
                            public ::testing::WithParamInterface<BrokenAnswer> {};

TEST_P(TandryTesterFailure, AFailingTestConcludesThePlanWithItsVerdict) {
  const BrokenAnswer& c = GetParam();
  c.breaks(*service_);
  tandry_spawn_tester();
  o_tandry_tester* t = tester();
  ASSERT_NE(t, nullptr);
  DebugCapture capture;
  ASSERT_TRUE(frames_until([t] { return t->state == t->end_state; }));
  const std::vector<std::string> got = statuses(*t);
  for (int i = 0; i < 18; ++i) {
    const char* want = i < c.failed ? (i == 1 ? "Untested" : "Succeeded")
                                    : (i == c.failed ? "Failed" : "Untested");
    EXPECT_EQ(got[i], want) << i;
  }
  EXPECT_TRUE(said(
      capture, "Tester failed at state " + string(t->test_names.at(c.failed)) + " : " + c.message));
  // Nothing more is started; a click closes it.
  const size_t requests = service_->seen().size();
  game_frames(5);
  EXPECT_EQ(service_->seen().size(), requests);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  game_frame();
  EXPECT_EQ(tester(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EachBrokenAnswer, TandryTesterFailure,
    ::testing::Values(
        BrokenAnswer{"search",
                     [](StandInService& s) {
                       s.answer_route("GET", kItems, {500, {}, ""});
                     },
                     0, "Searcher reported a failure. "},
        BrokenAnswer{"creation",
                     [](StandInService& s) {
                       s.answer_route("POST", kItems, {500, {}, ""});
                     },
                     2, " "},
        BrokenAnswer{
            // The sender ends well whatever the batch's answer: the lost change shows in the
            // check that follows.
            "stats_batch_refused",
            [](StandInService& s) {
              s.answer_route("PATCH", std::string(kItems) + "/@batch/stats", {500, {}, ""});
            },
            5, "Stat anyCanChange error. Expected 4 but got 3 "},
        BrokenAnswer{"single_stat_comes_back_5",
                     [](StandInService& s) {
                       s.answer_route("PATCH", std::string(kItems) + "/item1/stats/anyCanChange",
                                      json(200, R"({"data":5})"));
                     },
                     9, " "},
        BrokenAnswer{
            "tag_not_kept",
            [](StandInService& s) {
              s.answer_route("PUT", std::string(kItems) + "/item1/metadata", {500, {}, ""});
            },
            10, " "},
        BrokenAnswer{"alias_answer_lacks_the_user",
                     [](StandInService& s) {
                       s.answer_route("GET", kAliasPath, json(200, R"({"data":[]})"));
                     },
                     16, "Alias did not exist. "},
        BrokenAnswer{"alias_request_refused",
                     [](StandInService& s) {
                       s.answer_route("GET", kAliasPath, {500, {}, ""});
                     },
                     16, "Alias retriever ceased to exist. "}),
    [](const ::testing::TestParamInfo<BrokenAnswer>& info) {
      return std::string(info.param.what);
    });

// Out of the service's reach the metadata test waits, frame after frame, and keeps nothing of
// the frames it waited: its tag joins the fixture once, with the update that carries it.
TEST_F(TandryTesterRun, TheMetadataTestWaitsOfflineWithoutGrowingItsTags) {
  tandry_spawn_tester();
  o_tandry_tester* t = tester();
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(frames_until([t] { return t->state == Value(10); }));
  engine::detail::os_set_network_stand_in(false);
  game_frames(120);
  EXPECT_EQ(status_of(*t, 10), "Testing");
  EXPECT_EQ(json_stringify(t->expected_item_tags), R"(["test_tag1","test_tag2"])");
  EXPECT_TRUE(seen_at("PUT", kItems).empty());
  engine::detail::os_set_network_stand_in(true);
  ASSERT_TRUE(frames_until([t] { return t->state > Value(10); }));
  EXPECT_EQ(status_of(*t, 10), "Succeeded");
  EXPECT_EQ(json_stringify(t->expected_item_tags), R"(["test_tag1","test_tag2","taggyTag"])");
  EXPECT_EQ(seen_at("PUT", kItems).size(), 1u);
}

// The fixture's body buffer goes with its tester also when the plan ended before the upload
// that frees it: running the plan again and closing it each leave no buffer behind.
TEST_F(TandryTesterRun, ATesterThatNeverUploadedFreesItsBodyBuffer) {
  service_->answer_route("GET", kItems, {500, {}, ""});
  tandry_spawn_tester();
  const double first = real(tester()->expected_item_contents);
  ASSERT_TRUE(buffer_exists(first));
  ASSERT_TRUE(frames_until([] { return tester()->state == tester()->end_state; }));
  game_frame();
  input_inject_key_down(vk_space);
  game_frame();
  input_inject_key_up(vk_space);
  ASSERT_NE(tester(), nullptr);
  const double second = real(tester()->expected_item_contents);
  ASSERT_NE(second, first);
  EXPECT_FALSE(buffer_exists(first));
  ASSERT_TRUE(frames_until([] { return tester()->state == tester()->end_state; }));
  game_frame();
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  game_frame();
  EXPECT_EQ(tester(), nullptr);
  EXPECT_FALSE(buffer_exists(second));
}

// The local deletion forgets the item and its body at once, but leaves the crate's cache file as
// it was: that file is written again only when the download that follows caches the item.
TEST_F(TandryTesterRun, TheLocalDeletionLeavesTheCratesCacheFileForLater) {
  tandry_spawn_tester();
  o_tandry_tester* t = tester();
  ASSERT_NE(t, nullptr);
  const std::string file = tandry_storage_get_metadata_filename(t->crate_id);
  std::string before;
  ASSERT_TRUE(frames_until([&] {
    if (t->state == Value(6)) before = string(async_manager_load_sync(file, true));
    return t->state == Value(7);
  }));
  const std::string item = string(t->test_item_id);
  ASSERT_FALSE(item.empty());
  EXPECT_NE(before.find(item), std::string::npos);
  EXPECT_EQ(status_of(*t, 6), "Succeeded");
  EXPECT_TRUE(struct_is_empty(tandry_storage_get_item_metadata(t->crate_id, item)));
  EXPECT_EQ(string(async_manager_load_sync(file, true)), before);
}

TEST_F(TandryTesterRun, ARequestThatVanishesEndsItsTest) {
  tandry_spawn_tester();
  o_tandry_tester* t = tester();
  game_frame();
  const Value searcher = t->test_instances.at(0);
  ASSERT_TRUE(instance_exists(searcher));
  instance_destroy(searcher);
  DebugCapture capture;
  game_frame();
  EXPECT_EQ(status_of(*t, 0), "Failed");
  EXPECT_EQ(t->state, Value(18));
  EXPECT_TRUE(said(capture, "Checking whether item exists : Instance stopped existing. "));
}

TEST_F(TandryTesterRun, WrongStatusesStayTestingAndTheTestStillSucceeds) {
  service_->answer_path("/api/dummy/status/418", {200, {}, ""});
  tandry_spawn_tester();
  o_tandry_tester* t = tester();
  DebugCapture capture;
  ASSERT_TRUE(run_to_conclusion());
  EXPECT_EQ(status_of(*t, 17), "Succeeded");
  EXPECT_EQ(ds_map_find_value(real(t->http_status_outcomes), 418), Value(1));
  EXPECT_EQ(t->listed_http_statuses(), (std::vector<double>{418, 531}));
  EXPECT_TRUE(said(capture, "Got the wrong status ( 200 ) back when expecting a 418"));
}

TEST_F(TandryTesterRun, ACodeWhoseRequestFailsFailsTheStatusCodeTest) {
  // The main menu's own request (the configuration refresh) answered first: on a busy machine it
  // may reach the service only after the count below is taken.
  ASSERT_TRUE(frames_until([] { return http_pending() == 0; }));
  tandry_spawn_tester();
  o_tandry_tester* t = tester();
  for (int i = 0; i < 17; ++i) tandry_tester_pass();
  // Every code answered but 418, whose request is gone (as after a time-out).
  const double outcomes = real(t->http_status_outcomes);
  for (double i = 0; i < 79; ++i) {
    ds_map_set(outcomes, ds_list_find_value(real(t->http_statuses), i), t->test_status_succeeded);
  }
  ds_map_set(outcomes, 418, t->test_status_testing);
  ds_map_set(real(t->http_status_http_ids), 418, 987654);
  t->most_recent_http_status = 531;
  const size_t requests = service_->seen().size();
  game_frame();
  // Nothing left to ask: the frame started no request (one in flight would not be seen yet).
  EXPECT_EQ(http_pending(), 0u);
  EXPECT_EQ(service_->seen().size(), requests);
  EXPECT_EQ(ds_map_find_value(outcomes, 418), Value(2));
  EXPECT_EQ(ds_map_size(real(t->http_status_http_ids)), 0);
  EXPECT_EQ(status_of(*t, 17), "Failed");
  EXPECT_EQ(t->state, Value(18));
  EXPECT_EQ(t->listed_http_statuses(), (std::vector<double>{418, 531}));
}

TEST_F(TandryTesterRun, SpaceRunsThePlanAgainAndAClickOrThePadCloses) {
  const Value button = instance_create(o_button_object());
  // Space while the plan runs does nothing.
  service_->answer_route("GET", kItems, {500, {}, ""});
  tandry_spawn_tester();
  const Value first = tester()->id.value();
  input_inject_key_down(vk_space);
  game_frame();
  input_inject_key_up(vk_space);
  ASSERT_TRUE(frames_until([] { return tester()->state == tester()->end_state; }));
  EXPECT_EQ(tester()->id.value(), first);
  game_frame();
  // Once concluded, Space: a new tester, its plan at the start, the buttons still held.
  input_inject_key_down(vk_space);
  game_frame();
  input_inject_key_up(vk_space);
  EXPECT_FALSE(instance_exists(first));
  ASSERT_NE(tester(), nullptr);
  EXPECT_NE(tester()->id.value(), first);
  EXPECT_EQ(instance_number(o_tandry_tester_object()), 1);
  EXPECT_LE(real(tester()->state), 1);
  EXPECT_FALSE(instance_exists(button));
  ASSERT_TRUE(frames_until([] { return tester()->state == tester()->end_state; }));
  game_frame();
  // The pad's first face button closes it and gives the buttons back.
  const double pad = input_inject_gamepad_connect("Xbox Controller");
  game_frames(3);
  ASSERT_NE(tester(), nullptr);
  input_inject_gamepad_button(pad, gp_face1, true);
  game_frame();
  input_inject_gamepad_button(pad, gp_face1, false);
  game_frame();
  EXPECT_EQ(tester(), nullptr);
  EXPECT_TRUE(instance_exists(button));
}

// The results after a whole run, drawn from the real start-up on a 1280 x 720 screen.
class TandryTesterRunPicture : public TandryTesterRun {
 protected:
  void TearDown() override {
    exact_screen_end();
    game_set_platform(nullptr);
    render_close();
    OnlineStartup::TearDown();
  }
  static int pixels_of(uint32_t rgb, int x0, int y0, int x1, int y1) {
    SDL_Surface* s = render_read_backbuffer();
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x) {
        const uint32_t p = row[x];
        auto near = [&](int shift) {
          return std::abs(static_cast<int>((p >> shift) & 255) -
                          static_cast<int>((rgb >> shift) & 255)) <= 12;
        };
        if (near(16) && near(8) && near(0)) ++n;
      }
    }
    SDL_FreeSurface(s);
    return n;
  }
  OffscreenPlatform screen_;
};

TEST_F(TandryTesterRunPicture, TheResultsOfAWholeRun) {
  service_->put_item({"old1", "shroop", "e0", "leftover", "{}", "tests"});
  tandry_spawn_tester();
  // The plan runs headless (the status codes alone take some 480 frames); then the screen opens.
  ASSERT_TRUE(run_to_conclusion());
  ASSERT_TRUE(screen_.open(1280, 720));
  game_set_platform(&screen_);
  exact_screen(1280, 720);
  game_frames(2);
  ASSERT_EQ(statuses(*tester()), std::vector<std::string>(18, "Succeeded"));
  // Every test's status green from x 522 on, rows 24 apart from y 156 to 564.
  for (int i = 0; i < 18; ++i) {
    const int y = 156 + 24 * i;
    EXPECT_GT(pixels_of(0x59F330, 522, y - 10, 640, y + 10), 20) << i;
  }
  // Only the last code asked is listed, at the centre line, succeeded.
  EXPECT_GT(pixels_of(0x59F330, 778, 350, 900, 370), 20);
  EXPECT_EQ(pixels_of(0x59F330, 778, 300, 900, 345), 0);
  EXPECT_GT(pixels_of(0xFFFFFF, 700, 350, 768, 370), 10);  // "531" in white
  EXPECT_GT(pixels_of(0x00FFFF, 200, 640, 1080, 716), 50);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "skirmada_tandry_tester";
  std::filesystem::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("tandry_tester_full_run.png"));
  file_set_save_area(save_area().string());
}

}  // namespace

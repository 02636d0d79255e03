// The Tandry tester from the real start-up against the stand-in service: its set-up (the plan,
// the status values, the 79 status codes, the fixture item and its body, the per-test methods,
// the buttons held while it lives), spawning only when online, the pass and fail verdicts, the
// check of a loaded item against the fixture, and the results drawn over the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <cstdlib>
#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/io/file.h"
#include "engine/io/os.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/resolution.h"
#include "src/online/tandry_failures.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_user_key.h"
#include "src/tools/o_tandry_tester.h"
#include "src/ui/buttons/o_button.h"
#include "tests/core/log/debug_capture.h"
#include "tests/graphics/exact_screen.h"
#include "tests/online/online_fixture.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Fixture for the tests that look at the tester's fields and verdicts. Each test starts with the
// program running and a user signed in, because the tester builds its plan and expected item when
// it is created; a test that needs other conditions changes them before it spawns.
class TandryTester : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    // A failed start ends the set-up here, and the test body is then not run.
    ASSERT_TRUE(start());
    sign_in_fixture_user();
  }
  // Looks the instance up on every call, so a destroyed tester comes back as null and not as a
  // stale pointer.
  static o_tandry_tester* tester() {
    const Value i = instance_find(o_tandry_tester_object(), 0);
    return i == Value(noone) ? nullptr : instance_get<o_tandry_tester>(i);
  }
  // Needs the game online. Offline no tester is made, and there would be nothing to dereference.
  static o_tandry_tester& spawned() {
    tandry_spawn_tester();
    return *tester();
  }
  // A copy of the tester's item body, with the entry's byte changed and bytes added at the end.
  static double body_copy(const o_tandry_tester& t, int changed_entry = -1, int extra = 0) {
    // The entries are written in the order the tester's own body has them: string, byte, string.
    // With changed_entry at -1 no index matches, so the copy is exact.
    const double b = buffer_create(1, buffer_grow, 1);
    for (int i = 0; i < 100; ++i) {
      buffer_write(b, buffer_string, t.expected_item_contents_string);
      // The fixture's byte is at most 250, so one more is at most 251 and still fits in a u8
      // without wrapping round to another valid value.
      buffer_write(b, buffer_u8,
                   i == changed_entry ? Value((real(t.expected_item_contents_u8) + 1))
                                      : t.expected_item_contents_u8);
      buffer_write(b, buffer_string, t.expected_item_contents_string2);
    }
    // The expected size is the size the growing buffer reports, which need not be the 8000 bytes
    // written. Resizing makes the copy agree with it, and an extra of 1 then changes the size
    // alone and none of the entries.
    buffer_resize(b, real(t.expected_item_size) + extra);
    // The caller owns the buffer and has to delete it.
    return b;
  }
  // The item's metadata cached as the service would give it back.
  static Value cache_item(const o_tandry_tester& t, const Value& tags) {
    // The current user comes first among the collaborators, with a second name after it that the
    // check has to tolerate. The map is cloned so that the cached item does not share the tester's
    // own copy.
    const Value item = struct_create(
        {{"itemId", "it1"},
         {"name", t.item_name_to_set},
         {"map", variable_clone(t.expected_item_map)},
         {"collaborators", array_of({TANDRY_CURRENT_USER, "someone"})},
         {"tags", tags},
         {"note", t.expected_note},
         {"stats", struct_create({{"anyCanChange", t.expected_stat_value}})},
         {"records",
          struct_create(
              {{"largest", array_of({struct_create({{"userId", TANDRY_CURRENT_USER},
                                                    {"value", t.starting_record_value}})})}})}});
    tandry_storage_cache_item_metadata(t.crate_id, "it1", item);
    // Read back from the cache instead of returning the struct built above: the table of cases
    // edits this value in place and expects the check to see the edit.
    return tandry_storage_get_item_metadata(t.crate_id, "it1");
  }
  // A test's status is a number that indexes status_names, so a stored 2 reads "Failed".
  static std::string status_of(const o_tandry_tester& t, int i) {
    return string(t.status_names.at(real(t.test_status.at(i))));
  }
};

TEST_F(TandryTester, ASpawnedTesterHoldsItsPlanStatusesCodesAndFixture) {
  o_tandry_tester& t = spawned();
  EXPECT_EQ(t.state, Value(0));
  // The state is the index of the current test. With 18 tests they run from 0 to 17, and 18 means
  // the plan is over.
  EXPECT_EQ(t.end_state, Value(18));
  ASSERT_EQ(array_length(t.test_names), 18);
  EXPECT_EQ(t.test_names.at(0), Value("Checking whether item exists"));
  EXPECT_EQ(t.test_names.at(17), Value("Testing HTTP Status Codes"));
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(status_of(t, i), "Untested");
    EXPECT_EQ(t.test_instances.at(i), Value(noone));
    EXPECT_EQ(t.test_verifiers.at(i), Value(noone));
    EXPECT_EQ(array_length(t.test_http_ids.at(i)), 0);
  }
  struct Case {
    int value;
    const char* name;
    double colour;
  };
  // Colours hold red in the lowest byte, then green, then blue. "Testing" is 255 + 205 * 256 + 12
  // * 65536 = 839167, the same colour the picture test looks for as 0xFFCD0C.
  for (const Case c : {Case{0, "Untested", 64 + 64 * 256.0 + 64 * 65536.0},
                       Case{1, "Testing", 255 + 205 * 256.0 + 12 * 65536.0},
                       Case{2, "Failed", 243 + 48 * 256.0 + 89 * 65536.0},
                       Case{3, "Succeeded", 89 + 243 * 256.0 + 48 * 65536.0}}) {
    EXPECT_EQ(t.status_names.at(c.value), Value(c.name));
    EXPECT_EQ(t.status_colors.at(c.value), Value(c.colour));
  }
  EXPECT_EQ(t.test_status_failed, Value(2));
  // The codes: six singles, then the ranges, each once.
  const double list = real(t.http_statuses);
  ASSERT_EQ(ds_list_size(list), 79);
  std::vector<int> codes;
  for (double i = 0; i < 79; ++i)
    codes.push_back(static_cast<int>(real(ds_list_find_value(list, i))));
  EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 7),
            (std::vector<int>{226, 451, 460, 462, 463, 300, 200}));
  EXPECT_EQ(codes.back(), 531);
  // A repeated code would collapse in the set and leave fewer than 79.
  const std::set<int> distinct(codes.begin(), codes.end());
  EXPECT_EQ(distinct.size(), 79u);
  // 205, 407 and 408 are gaps within the ranges, while 199 and 532 lie just outside their two
  // ends, 200 and 531.
  for (int absent : {205, 407, 408, 532, 199}) EXPECT_EQ(distinct.count(absent), 0u) << absent;
  for (int present : {431, 409, 306, 208}) EXPECT_EQ(distinct.count(present), 1u) << present;
  // The fixture.
  EXPECT_EQ(t.crate_id, Value("tests"));
  EXPECT_EQ(t.item_name_to_set, Value("shroop"));
  EXPECT_EQ(json_stringify(t.expected_item_tags), R"(["test_tag1","test_tag2"])");
  // This is the user signed in by the set-up, taken over when the tester was created.
  EXPECT_EQ(json_stringify(t.expected_collaborators), R"(["u123"])");
  EXPECT_EQ(t.expected_item_map_json, Value(json_stringify(t.expected_item_map)));
  EXPECT_EQ(t.expected_item_map["mapkey2"], Value("mapvalue2"));
  EXPECT_EQ(t.starting_stats_json, Value(R"({"anyCanChange":3})"));
  EXPECT_EQ(t.starting_records_json, Value(R"({"largest":3})"));
  EXPECT_EQ(t.expected_note, Value("Note Contents"));
  // The upper limit leaves room for body_copy to add one to the byte.
  EXPECT_LE(real(t.expected_item_contents_u8), 250);
  EXPECT_GE(real(t.expected_item_contents_u8), 0);
  // 100 entries of 80 bytes; the growing buffer reports its own size.
  const double body = real(t.expected_item_contents);
  // The position is still where the last write left it, so it counts the bytes written. It has to
  // be read before the seek below moves it.
  EXPECT_EQ(buffer_tell(body), 8000);
  EXPECT_EQ(t.expected_item_size, Value(buffer_get_size(body)));
  buffer_seek(body, buffer_seek_start, 0);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(buffer_read(body, buffer_string), t.expected_item_contents_string);
    ASSERT_EQ(buffer_read(body, buffer_u8), t.expected_item_contents_u8);
    ASSERT_EQ(buffer_read(body, buffer_string), t.expected_item_contents_string2);
  }
}

// The tester is one of the service's request objects: its creation gives it the request fields
// first, it counts among the request objects, and the request layer's failure marks it.
TEST_F(TandryTester, ItIsARequestObjectWithTheRequestFields) {
  // Counted before the spawn and compared as a difference, so request objects that are already
  // alive do not matter.
  const double requests_before = instance_number(o_tandry_http_object_object());
  o_tandry_tester& t = spawned();
  const Value id = t.id.value();
  EXPECT_TRUE(object_is_ancestor(o_tandry_tester_object(), o_tandry_http_object_object()));
  EXPECT_EQ(instance_number(o_tandry_http_object_object()), requests_before + 1);
  EXPECT_EQ(variable_instance_get(id, "http_id"), Value(-1));
  EXPECT_EQ(variable_instance_get(id, "failure_code"), Value(-1));
  EXPECT_TRUE(variable_instance_get(id, "status").same(TANDRY_STATUS_WORKING));
  EXPECT_EQ(variable_instance_get(id, "kill_timer"), Value(0));
  // Its own plan starts as before, beside them.
  EXPECT_EQ(t.state, Value(0));
  EXPECT_EQ(t.end_state, Value(18));
  // The failure call takes no instance and marks the one in whose scope it runs, so it has to run
  // as the tester.
  engine::detail::run_as(&t, [] { tandry_object_set_failure(912); });
  EXPECT_TRUE(variable_instance_get(id, "status").same(TANDRY_STATUS_FAILED));
  EXPECT_EQ(variable_instance_get(id, "failure_code"), Value(912));
}

TEST_F(TandryTester, OnlyOnlineItSpawnsAndTheRedoneBodyByteIsDrawnAgain) {
  // Collects the byte of twelve testers in turn. A byte that was fixed, or drawn only once for the
  // program, would leave a single value in the set.
  std::set<double> bytes;
  for (int i = 0; i < 12; ++i) {
    o_tandry_tester& t = spawned();
    bytes.insert(real(t.expected_item_contents_u8));
    // Destroyed in each round, so that the first instance found after the next spawn is the new
    // tester.
    instance_destroy(t.id.value());
    game_frame();
  }
  EXPECT_GT(bytes.size(), 1u);
  engine::detail::os_set_network_stand_in(false);
  DebugCapture capture;
  // Called directly, not through spawned(), which would dereference the null this test expects.
  tandry_spawn_tester();
  EXPECT_EQ(tester(), nullptr);
  ASSERT_FALSE(capture.lines.empty());
  EXPECT_EQ(echo_message(capture.lines.back()), "Not online. Not spawning tandry tester. ");
}

TEST_F(TandryTester, ItsMethodsKeepTheFirstValueOfEachTest) {
  o_tandry_tester& t = spawned();
  EXPECT_FALSE(t._test_http_is_sent());
  EXPECT_FALSE(t._test_http_exists());
  EXPECT_FALSE(t._test_instance_is_spawned());
  // Made after the tester, so they are not among the buttons it switches off when it is created
  // and can be found as existing instances.
  const Value first = instance_create(o_button_object());
  const Value second = instance_create(o_button_object());
  t._assign_test_instance(first);
  t._assign_test_instance(second);
  EXPECT_EQ(t._get_test_instance(), first);
  EXPECT_TRUE(t._test_instance_exists());
  instance_destroy(first);
  // Spawned and existing are separate questions: the slot still remembers that an instance was
  // assigned, although that instance is gone.
  EXPECT_TRUE(t._test_instance_is_spawned());
  EXPECT_FALSE(t._test_instance_exists());
  t._assign_test_http_id(array_of({123456}));
  t._assign_test_http_id(array_of({7}));
  EXPECT_TRUE(t._test_http_is_sent());
  EXPECT_EQ(t.test_http_ids.at(0).at(0), Value(123456));
  EXPECT_FALSE(t._test_http_exists());  // no such request
  // The next test starts afresh.
  t.state = 1;
  // The methods read the slot at the index of the current state. The values assigned above belong
  // to test 0, so test 1 finds its own slots still empty.
  EXPECT_FALSE(t._test_instance_is_spawned());
  EXPECT_FALSE(t._test_http_is_sent());
}

TEST_F(TandryTester, TheGamesButtonsStandStillWhileItLives) {
  const Value button = instance_create(o_button_object());
  ASSERT_TRUE(instance_exists(button));
  o_tandry_tester& t = spawned();
  // The button is only deactivated, which makes it invisible to instance_exists. That it exists
  // again once the tester is gone shows it was never destroyed.
  EXPECT_FALSE(instance_exists(button));
  instance_destroy(t.id.value());
  EXPECT_TRUE(instance_exists(button));
  // Its owned maps and list go with it.
  tandry_spawn_tester();
  // The handles are read while the tester lives, because its fields cannot be asked for them after
  // the destroy.
  const double list = real(tester()->http_statuses), map = real(tester()->http_status_outcomes);
  instance_destroy(tester()->id.value());
  EXPECT_FALSE(ds_exists(list, ds_type_list));
  EXPECT_FALSE(ds_exists(map, ds_type_map));
}

TEST_F(TandryTester, SignedOutTheCollaboratorIsTheEmptyText) {
  // Set before the spawn, since the tester copies the user into its list at creation. The list
  // keeps its one entry and does not become empty.
  TANDRY_CURRENT_USER = "";
  o_tandry_tester& t = spawned();
  EXPECT_EQ(json_stringify(t.expected_collaborators), R"([""])");
}

TEST_F(TandryTester, AFailureConcludesThePlanOnceAndAPassMovesOn) {
  o_tandry_tester& t = spawned();
  tandry_tester_pass();
  tandry_tester_pass();
  // Each pass marks the current test and moves one on: from 0, two passes mark tests 0 and 1 and
  // leave the plan at 2.
  EXPECT_EQ(t.state, Value(2));
  EXPECT_EQ(status_of(t, 0), "Succeeded");
  EXPECT_EQ(status_of(t, 1), "Succeeded");
  DebugCapture capture;
  // The arguments are joined with spaces into one message, numbers included, behind the name of
  // the test the plan stood at, here index 2.
  tandry_tester_fail("Stat", "anyCanChange", "error. Expected", 3, "but got", 9);
  EXPECT_EQ(t.state, Value(18));
  EXPECT_EQ(status_of(t, 2), "Failed");
  // A failure jumps straight to 18, so the tests after it are neither run nor marked.
  for (int i = 3; i < 18; ++i) EXPECT_EQ(status_of(t, i), "Untested");
  ASSERT_GE(capture.lines.size(), 2u);
  EXPECT_EQ(echo_message(capture.lines[0]),
            "Tester failed at state Creating Crate Item : Stat anyCanChange error. Expected 3 but "
            "got 9  ");
  // After the conclusion neither verdict changes anything or says anything.
  const size_t said = capture.lines.size();
  tandry_tester_fail("late");
  tandry_tester_pass();
  EXPECT_EQ(capture.lines.size(), said);
  EXPECT_EQ(t.state, Value(18));
  EXPECT_EQ(status_of(t, 2), "Failed");
  // Without a tester the verdicts do nothing.
  instance_destroy(t.id.value());
  tandry_tester_pass();
  tandry_tester_fail();
}

TEST_F(TandryTester, ALoadedItemIsCheckedAgainstTheFixture) {
  o_tandry_tester& t = spawned();
  // Has to be the id under which cache_item files the metadata, or the check would find nothing
  // cached.
  t.test_item_id = "it1";
  t.state = 3;
  // One loaded item: changed_entry and extra shape its body, tags and meta_change its cached
  // metadata.
  struct Case {
    const char* what;
    int changed_entry, extra;
    std::function<void(Value&)> meta_change;
    Value tags;
    std::string failure;  // "" passes
  };
  auto none = [](Value&) {};
  // Each failing case departs from the fixture in one respect, so the message shows which check
  // caught it. The reordered and repeated tags pass, so neither order nor repeats count there.
  const std::vector<Case> cases = {
      {"the fixture", -1, 0, none, array_of({"test_tag1", "test_tag2"}), ""},
      {"tags reordered and repeated", -1, 0, none,
       array_of({"test_tag2", "test_tag1", "test_tag2"}), ""},
      {"a byte more", -1, 1, none, array_of({"test_tag1", "test_tag2"}),
       "Item size downloaded did not match the item size we sent. "},
      {"the tenth entry", 9, 0, none, array_of({"test_tag1", "test_tag2"}),
       "File contents of the item didn't match expected. FAILED! "},
      {"a tag missing", -1, 0, none, array_of({"test_tag1"}),
       "Tags didn't match expected. Failed! "},
      {"another note", -1, 0, [](Value& m) { struct_set(m, "note", "other"); },
       array_of({"test_tag1", "test_tag2"}), "Note didn't match expected. Failed! "},
      {"another stat", -1, 0,
       [](Value& m) {
         struct_set(m, "stats", struct_create({{"anyCanChange", 9}}));
       },
       array_of({"test_tag1", "test_tag2"}), "Stat anyCanChange error. Expected 3 but got 9 "},
      {"no map", -1, 0, [](Value& m) { struct_remove(m, "map"); },
       array_of({"test_tag1", "test_tag2"}), "Map field missing! "},
      {"another first collaborator", -1, 0,
       [](Value& m) {
         // Both names are still in the list and only their order differs, so it is the first place
         // that decides.
         struct_set(m, "collaborators", array_of({"someone", "u123"}));
       },
       array_of({"test_tag1", "test_tag2"}), "Collaborators list was wrong. Failed! "},
      {"no record", -1, 0, [](Value& m) { struct_set(m, "records", struct_create()); },
       array_of({"test_tag1", "test_tag2"}), "Record largest is missing. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before left the plan at 4 or at 18, and a concluded plan ignores further verdicts.
    // State and status are therefore put back to test 3 under way before each check.
    t.state = 3;
    array_set(t.test_status, 3, t.test_status_testing);
    Value meta = cache_item(t, c.tags);
    c.meta_change(meta);
    const double body = body_copy(t, c.changed_entry, c.extra);
    // A new capture for each case, so a message from an earlier one cannot satisfy the search
    // below.
    DebugCapture capture;
    const bool passed = tandry_tester_verify_item_contents(body);
    EXPECT_EQ(passed, c.failure.empty());
    // A passed check itself moves the plan from 3 to 4, and a failed one concludes it at 18.
    EXPECT_EQ(t.state, Value(c.failure.empty() ? 4 : 18));
    if (!c.failure.empty()) {
      bool said = false;
      for (const std::string& line : capture.lines) {
        if (echo_message(line).find(c.failure) != std::string::npos) said = true;
      }
      EXPECT_TRUE(said);
    }
    buffer_delete(body);
  }
  // Nothing cached: the metadata check.
  tandry_storage_purge_item(t.crate_id, "it1");
  // The last case concluded the plan, so it is set back once more. The body is an exact copy,
  // which leaves the missing metadata as the only reason to fail.
  t.state = 3;
  const double body = body_copy(t);
  EXPECT_FALSE(tandry_tester_verify_item_contents(body));
  // Without a tester there is nothing to check against.
  instance_destroy(o_tandry_tester_object());
  // Unlike the pass and fail verdicts, which do nothing without a tester, the check throws.
  EXPECT_EQ(skirmada::testing::error_of([body] { tandry_tester_verify_item_contents(body); }),
            "Tandry tester doesn't exist.");
  buffer_delete(body);
}

TEST_F(TandryTester, TheStatusCodeListShowsWhatNeedsAttention) {
  o_tandry_tester& t = spawned();
  EXPECT_TRUE(t.listed_http_statuses().empty());  // most recent 0: no code
  const double outcomes = real(t.http_status_outcomes);
  // The values are indexes into the status names: 226 and 462 succeeded, 451 failed and 460 is
  // under way.
  ds_map_add(outcomes, 226, 3);
  ds_map_add(outcomes, 451, 2);
  ds_map_add(outcomes, 460, 1);
  ds_map_add(outcomes, 462, 3);
  t.most_recent_http_status = 462;
  // Succeeded codes drop out, as 226 does, but the most recent one stays whatever its outcome,
  // which is why 462 is listed.
  EXPECT_EQ(t.listed_http_statuses(), (std::vector<double>{451, 460, 462}));
  EXPECT_EQ(o_tandry_tester::concluded_message(),
            "TEST CONCLUDED.\nClick anywhere to close.\nPress Space to redo the tests.");
}

// The results drawn from the real start-up on a 1280 x 720 screen: a plan failed at test 4 with
// a few status codes asked.
class TandryTesterPicture : public OnlineStartup {
 protected:
  void TearDown() override {
    exact_screen_end();
    // The game was given a pointer to screen_, which is destroyed with the fixture after this, so
    // the pointer is taken back first.
    game_set_platform(nullptr);
    render_close();
    OnlineStartup::TearDown();
  }
  // The back buffer's pixels of the colour (0xRRGGBB, within 12 per channel) inside the box.
  static int pixels_of(uint32_t rgb, int x0, int y0, int x1, int y1) {
    SDL_Surface* s = render_read_backbuffer();
    int n = 0;
    // The box is cut to the surface and excludes its right and bottom edges, so 146 to 166 covers
    // 20 rows.
    for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x) {
        const uint32_t p = row[x];
        // Compares one channel, with red at bit 16, green at 8 and blue at 0. For 0x40 (64) it
        // accepts 52 to 76, so the blended edges of letters mostly do not count.
        auto near = [&](int shift) {
          return std::abs(static_cast<int>((p >> shift) & 255) -
                          static_cast<int>((rgb >> shift) & 255)) <= 12;
        };
        if (near(16) && near(8) && near(0)) ++n;
      }
    }
    // Each call reads back a surface of its own and has to free it.
    SDL_FreeSurface(s);
    return n;
  }
  OffscreenPlatform screen_;
};

TEST_F(TandryTesterPicture, TheResultsCoverTheScreen) {
  started_screen_without_splash();
  ASSERT_TRUE(screen_.open(1280, 720));
  game_set_platform(&screen_);
  ASSERT_TRUE(enter_user_transition());
  exact_screen(1280, 720, true);
  ASSERT_TRUE(frames_until([] { return room() != room_user_transition(); }));
  exact_screen(1280, 720);
  game_frames(10);
  sign_in_fixture_user();
  tandry_spawn_tester();
  const Value found = instance_find(o_tandry_tester_object(), 0);
  ASSERT_NE(found, Value(noone));
  auto& t = *instance_get<o_tandry_tester>(found);
  // Four passes mark tests 0 to 3 and the failure marks test 4, leaving 5 to 17 untested, so one
  // picture shows three of the status colours.
  for (int i = 0; i < 4; ++i) tandry_tester_pass();
  tandry_tester_fail("shown");
  const double outcomes = real(t.http_status_outcomes);
  ds_map_add(outcomes, 226, 3);
  ds_map_add(outcomes, 451, 2);
  ds_map_add(outcomes, 460, 1);
  t.most_recent_http_status = 460;
  game_frames(2);
  // The boxes below are given in GUI coordinates but read from back buffer pixels, so they hold
  // only while the GUI is exactly the size of the screen.
  ASSERT_EQ(GUIWIDTH, 1280);
  ASSERT_EQ(GUIHEIGHT, 720);
  // Rows 24 apart centred on 360: test 0 at 156, test 4 at 252, test 17 at 564; the statuses
  // start 10 right of x 512, the two listed codes' statuses 10 right of x 768 at 348 and 372.
  EXPECT_GT(pixels_of(0x59F330, 522, 146, 640, 166), 20);  // test 0 succeeded, green
  // Row i of n is centred at 360 + (i - (n - 1) / 2) * 24, so test 4 of 18 is at 360 - 4.5 * 24 =
  // 252. The box reaches 10 to either side, less than the 24 between rows, to keep the neighbours
  // out.
  EXPECT_GT(pixels_of(0xF33059, 522, 242, 640, 262), 20);  // test 4 failed, red
  EXPECT_GT(pixels_of(0x404040, 522, 554, 640, 574), 20);  // test 17 untested, grey
  EXPECT_EQ(pixels_of(0x59F330, 522, 242, 640, 262), 0);
  EXPECT_GT(pixels_of(0xF33059, 778, 338, 880, 358), 20);  // 451 failed
  EXPECT_GT(pixels_of(0xFFCD0C, 778, 362, 880, 382), 20);  // 460 testing, the latest
  // If 226 were listed too, the three rows would be at 336, 360 and 384, all inside this box, so
  // its green would be found.
  EXPECT_EQ(pixels_of(0x59F330, 778, 300, 880, 420), 0);   // 226 succeeded: not listed
  // The concluded message in aqua, its last line (the Space hint on a desktop) at the bottom.
  EXPECT_GT(pixels_of(0x00FFFF, 200, 640, 1080, 716), 50);
  // At least 737280 of the 921600 pixels have to be black, which leaves a fifth for the text.
  EXPECT_GT(pixels_of(0x000000, 0, 0, 1280, 720), 1280 * 720 * 8 / 10);  // over black
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "skirmada_tandry_tester";
  std::filesystem::create_directories(dir);
  // The picture goes to the save area, so that is pointed at the temporary folder for the save and
  // set back afterwards. A failed save does not end the test, so it is set back then as well.
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("tandry_tester_results.png"));
  file_set_save_area(save_area().string());
}

}  // namespace

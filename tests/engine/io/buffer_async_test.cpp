/*
 * Exercises asynchronous buffer saves and loads, alone and in groups, by comparing the events they
 * raise with the files and buffers they leave behind. A listener object appends what each event
 * reports to one global list, and the tests step frames until that list has grown far enough. A
 * hold switch keeps operations queued, which lets a test look at the state before completion
 * without racing the worker. The fixture builds a temporary folder tree, resets the engine and
 * creates two listeners for each test, then stops the worker before it removes the folders.
 */
#include "engine/io/buffer_async.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/buffer.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One delivery as the listener saw it. The frame count is taken at delivery, so a test can compare
// it with the frame in which the work was handed over.
struct SaveLoadEvent {
  Value receiver;
  double id;
  Value status;
  Value error;
  int64_t frame;
};

// Global because the engine constructs the listeners, which hold no link to the fixture. One
// completion adds an entry per receiving instance. Tests with several phases clear it between
// them, so that g_events[0] is the first delivery of the current phase.
std::vector<SaveLoadEvent> g_events;

class o_bat_listener : public Instance {
 public:
  void on_async_save_load() override {
    Value data = async_load();
    // The braces fill SaveLoadEvent by position, so this order must match its field order.
    g_events.push_back(
        {id.value(), real(data["id"]), data["status"], data["error"], game_frame_count()});
  }
};

Value listener_obj() {
  // Registration runs on the first call only, and the value is reused after later engine_reset()
  // calls. The tests therefore rely on the object staying registered across a reset, while the
  // room is registered again each time.
  static const Value v = object_register<o_bat_listener>("o_bat_listener");
  return v;
}

// A file that can't be opened reads as an empty string, so a comparison with non-empty text also
// checks that the file exists.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Returns a copy, which later changes to the buffer don't touch. The result of buffer_data() is
// dereferenced unchecked, so the buffer must exist.
std::vector<uint8_t> bytes_of(double buffer) { return *buffer_data(buffer); }

// The buffer holds exactly the characters, with no terminator: "alpha" gives 5 bytes.
double buffer_of(const std::string& text) {
  return buffer_create_from_bytes(std::vector<uint8_t>(text.begin(), text.end()), buffer_grow);
}

// Steps frames until the predicate holds; the worker runs at its own pace, so this waits in
// wall-clock time too.
bool frames_until(const std::function<bool()>& done, int timeout_ms = 5000) {
  // The predicate is tested before each frame, so no frame runs if it already holds. A timeout
  // returns false instead of hanging, which is why callers wrap the call in ASSERT_TRUE.
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    game_frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Runs code as an event of the instance does.
template <class F>
auto as(const Value& inst, F&& f) {
  // The result leaves the callback through this captured variable, so f must return a
  // default-constructible, assignable type and can't return void.
  decltype(f()) out{};
  detail::run_as(instance_get(inst), [&] { out = f(); });
  return out;
}

class BufferAsync : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running at the same time out of each
    // other's folders.
    root_ = fs::temp_directory_path() /
            ("skirmada-bufasync-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "save");
    fs::create_directories(root_ / "included");
    file_set_save_area((root_ / "save").string());
    file_set_included_area((root_ / "included").string());
    engine_reset();
    g_events.clear();
    listener_obj();
    room_register("rm_bat", 640, 480);
    game_start();
    // Created only once the game has started, and a_ before b_: the receiver test expects
    // broadcasts to arrive in this order.
    a_ = instance_create_depth(0, 0, 0, listener_obj());
    b_ = instance_create_depth(0, 0, 0, listener_obj());
  }
  void TearDown() override {
    // A failed ASSERT leaves a test early, possibly with the hold still on, so it is lifted here
    // as well.
    buffer_async_set_hold(false);
    // Must come before the save area is unset and the folders are removed, since saves still
    // queued are written during the shutdown.
    detail::buffer_async_shutdown();
    file_set_write_fault(nullptr);
    engine_reset();
    file_set_save_area("");
    file_set_included_area("");
    fs::remove_all(root_);
  }
  fs::path save() const { return root_ / "save"; }
  void write_save(const std::string& name, const std::string& text) {
    // An ofstream doesn't create folders, so names such as "g/present.bin" need theirs made first.
    fs::create_directories((save() / name).parent_path());
    std::ofstream(save() / name, std::ios::binary) << text;
  }

  fs::path root_;
  Value a_, b_;
};

}  // namespace

TEST_F(BufferAsync, SaveGroupThenLoadGroupEachDeliverOneEventToTheInstanceThatMadeIt) {
  double first = buffer_of("alpha");
  double second = buffer_create_from_bytes({0, 1, 2, 3, 4, 5, 6, 7}, buffer_fixed);

  // With the hold on, the checks below can't be overtaken by a fast worker.
  buffer_async_set_hold(true);
  double save_id = as(a_, [&] {
    buffer_async_group_begin("slot1");
    buffer_async_group_option("showdialog", 0);
    buffer_async_group_option("slottitle", "Skirmish");
    // Both calls return the same value because they belong to one group. Size -1 saves up to the
    // end, so first.bin gets 5 bytes; offset 2 with size 4 picks the bytes 2, 3, 4, 5.
    EXPECT_EQ(buffer_save_async(first, "first.bin", 0, -1),
              buffer_save_async(second, "second.bin", 2, 4));
    return buffer_async_group_end();
  });
  ASSERT_GE(save_id, 0);
  // The bytes were taken at the call: changing and deleting the buffers changes nothing.
  buffer_poke(first, 0, buffer_u8, 'X');
  buffer_delete(second);

  int64_t handed_over = game_frame_count();
  game_frames(3);
  EXPECT_TRUE(g_events.empty());
  EXPECT_FALSE(fs::exists(save() / "slot1" / "first.bin"));
  buffer_async_set_hold(false);
  ASSERT_TRUE(frames_until([] { return !g_events.empty(); }));
  // Extra frames give a duplicate event time to show up before the count is checked.
  game_frames(3);

  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_TRUE(g_events[0].receiver == a_);
  EXPECT_EQ(g_events[0].id, save_id);
  EXPECT_TRUE(g_events[0].status == Value(true));
  EXPECT_TRUE(g_events[0].error == Value(0));
  EXPECT_GT(g_events[0].frame, handed_over);
  EXPECT_EQ(slurp(save() / "slot1" / "first.bin"), "alpha");
  EXPECT_EQ(slurp(save() / "slot1" / "second.bin"), std::string("\x02\x03\x04\x05", 4));

  // Loads by the other instance: one whole file, and three bytes of the other at offset 2 of a
  // one-byte buffer, which grows.
  g_events.clear();
  double whole = buffer_create(1, buffer_grow, 1);
  double part = buffer_create(1, buffer_grow, 1);
  buffer_async_set_hold(true);
  double load_id = as(b_, [&] {
    // The trailing slash must lead to the same folder as "slot1" did for the save.
    buffer_async_group_begin("slot1/");
    buffer_load_async(whole, "first.bin", 0, -1);
    buffer_load_async(part, "second.bin", 2, 3);
    return buffer_async_group_end();
  });
  EXPECT_NE(load_id, save_id);
  game_frames(2);
  EXPECT_EQ(bytes_of(whole), std::vector<uint8_t>{0});  // untouched before the completion
  buffer_async_set_hold(false);
  ASSERT_TRUE(frames_until([] { return !g_events.empty(); }));
  game_frames(3);

  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_TRUE(g_events[0].receiver == b_);
  EXPECT_EQ(g_events[0].id, load_id);
  EXPECT_TRUE(g_events[0].status == Value(true));
  EXPECT_EQ(bytes_of(whole), (std::vector<uint8_t>{'a', 'l', 'p', 'h', 'a'}));
  // second.bin holds 2, 3, 4, 5. Its first three bytes land at offset 2, so the buffer grows from
  // 1 to 5 bytes and the gap before them is zero.
  EXPECT_EQ(bytes_of(part), (std::vector<uint8_t>{0, 0, 2, 3, 4}));
  EXPECT_EQ(buffer_async_pending(), 0u);
}

// A load group is all or nothing: present.bin can be read, yet its buffer stays as it was because
// the other file is absent.
TEST_F(BufferAsync, ALoadGroupWithAMissingFileFailsAndLeavesEveryBufferAlone) {
  write_save("g/present.bin", "here");
  double present = buffer_create(2, buffer_grow, 1);
  double missing = buffer_create(2, buffer_grow, 1);
  double id = as(a_, [&] {
    buffer_async_group_begin("g");
    buffer_load_async(present, "present.bin", 0, -1);
    buffer_load_async(missing, "absent.bin", 0, -1);
    return buffer_async_group_end();
  });
  ASSERT_TRUE(frames_until([] { return !g_events.empty(); }));
  EXPECT_EQ(g_events[0].id, id);
  EXPECT_TRUE(g_events[0].status == Value(false));
  EXPECT_TRUE(g_events[0].error.is_string());
  EXPECT_NE(string(g_events[0].error).find("g/absent.bin"), std::string::npos);
  EXPECT_EQ(bytes_of(present), (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(bytes_of(missing), (std::vector<uint8_t>{0, 0}));
}

TEST_F(BufferAsync, FailuresOfSavesAreReportedByTheGroupsStatus) {
  double buf = buffer_of("data");
  // Each case makes one group and returns its id. The files in written must hold "data" even
  // though the group as a whole fails.
  struct Case {
    const char* what;
    std::function<double()> make;
    std::string error_mentions;
    std::vector<std::string> written;
  };
  std::vector<Case> cases = {
      {"a name leading out of the save area",
       [&] {
         // The good save comes before the bad one here and after it in the missing-buffer case, so
         // a failure must neither undo nor stop the other saves of its group.
         buffer_async_group_begin("ok");
         buffer_save_async(buf, "fine.bin", 0, -1);
         buffer_save_async(buf, "../../escaped.bin", 0, -1);
         return buffer_async_group_end();
       },
       "escaped.bin",
       {"ok/fine.bin"}},
      {"a group folder leading out of the save area",
       [&] {
         buffer_async_group_begin("../..");
         buffer_save_async(buf, "out.bin", 0, -1);
         return buffer_async_group_end();
       },
       "out.bin",
       {}},
      {"a buffer that does not exist",
       [&] {
         buffer_async_group_begin("nobuf");
         // The call reports -1 at once, but the group also remembers the failure and names the
         // buffer number in its error.
         EXPECT_EQ(buffer_save_async(123456, "never.bin", 0, -1), -1);
         buffer_save_async(buf, "kept.bin", 0, -1);
         return buffer_async_group_end();
       },
       "123456",
       {"nobuf/kept.bin"}},
      {"an interrupted write",
       [&] {
         // Fails the write at its "rename" stage. The hook has to stay installed until the event
         // has arrived, because the save runs after this function returns; the loop below removes
         // it before the next case.
         file_set_write_fault([](const std::string& stage) { return stage == "rename"; });
         buffer_async_group_begin("faulty");
         buffer_save_async(buf, "lost.bin", 0, -1);
         return buffer_async_group_end();
       },
       "lost.bin",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_events.clear();
    double id = as(a_, c.make);
    ASSERT_TRUE(frames_until([] { return !g_events.empty(); }));
    file_set_write_fault(nullptr);
    EXPECT_EQ(g_events[0].id, id);
    EXPECT_TRUE(g_events[0].status == Value(false));
    EXPECT_NE(string(g_events[0].error).find(c.error_mentions), std::string::npos)
        << string(g_events[0].error);
    for (const std::string& w : c.written) EXPECT_EQ(slurp(save() / w), "data");
  }
  // From save/ok, "../../escaped.bin" would land in root_. From save, the group folder "../.."
  // would put out.bin one level above root_.
  EXPECT_FALSE(fs::exists(root_ / "escaped.bin"));
  EXPECT_FALSE(fs::exists(root_.parent_path() / "out.bin"));
  EXPECT_FALSE(fs::exists(save() / "faulty" / "lost.bin"));
}

TEST_F(BufferAsync, UngroupedOperationsAreEachTheirOwnAndCompleteInOrder) {
  double buf = buffer_of("one");
  double into = buffer_create(0, buffer_grow, 1);
  buffer_async_set_hold(true);
  std::vector<double> ids = as(a_, [&] {
    // A braced list is evaluated left to right, so the operations are queued in the order written.
    // The first load depends on that, as it reads the file the save before it creates.
    return std::vector<double>{buffer_save_async(buf, "single.bin", 0, -1),
                               buffer_load_async(into, "single.bin", 0, -1),
                               buffer_load_async(into, "nothing.bin", 0, -1)};
  });
  EXPECT_EQ(buffer_save_async(98765, "x.bin", 0, -1), -1);  // no buffer: no operation
  EXPECT_EQ(buffer_async_pending(), 3u);
  buffer_async_set_hold(false);
  ASSERT_TRUE(frames_until([] { return g_events.size() >= 3; }));
  game_frames(2);
  ASSERT_EQ(g_events.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(g_events[i].id, ids[i]);
  EXPECT_TRUE(g_events[0].status == Value(true));
  EXPECT_TRUE(g_events[1].status == Value(true));
  EXPECT_TRUE(g_events[2].status == Value(false));
  // The failed third operation used the same buffer and must leave the bytes of the second in
  // place.
  EXPECT_EQ(bytes_of(into), (std::vector<uint8_t>{'o', 'n', 'e'}));
}

TEST_F(BufferAsync, ReceiversAreTheCallerOrEveryInstanceAndGoneOnesGetNothing) {
  double buf = buffer_of("x");
  buffer_async_set_hold(true);
  // Outside every event: all instances hear of it.
  double everyone = buffer_save_async(buf, "everyone.bin", 0, -1);
  // The caller is destroyed before the completion: nobody hears of it.
  Value c = instance_create_depth(0, 0, 0, listener_obj());
  double orphan = as(c, [&] { return buffer_save_async(buf, "orphan.bin", 0, -1); });
  // Destroyed while the hold is on, so the completion can't have been delivered earlier.
  instance_destroy(c);
  buffer_async_set_hold(false);
  // The orphan's save raises no event, so its end shows only in the pending count. The two events
  // awaited are one save heard by both a_ and b_.
  ASSERT_TRUE(frames_until([] { return g_events.size() >= 2 && buffer_async_pending() == 0; }));
  game_frames(5);
  ASSERT_EQ(g_events.size(), 2u);
  for (const auto& e : g_events) EXPECT_EQ(e.id, everyone);
  EXPECT_TRUE(g_events[0].receiver == a_);
  EXPECT_TRUE(g_events[1].receiver == b_);
  // The orphan's file is written all the same.
  EXPECT_EQ(slurp(save() / "orphan.bin"), "x");
  EXPECT_NE(orphan, everyone);
}

TEST_F(BufferAsync, MisusedGroupsRaiseTheEnginesError) {
  double buf = buffer_of("x");
  EXPECT_THROW(buffer_async_group_end(), EngineError);
  EXPECT_THROW(buffer_async_group_option("showdialog", 0), EngineError);
  // From here on the calls are made outside an instance, so each completion reaches both listeners
  // and the waits below count two events.
  buffer_async_group_begin("g");
  EXPECT_THROW(buffer_async_group_begin("h"), EngineError);
  for (const char* o : {"showdialog", "savepadindex", "slottitle", "subtitle"}) {
    EXPECT_NO_THROW(buffer_async_group_option(o, 1));
  }
  EXPECT_THROW(buffer_async_group_option("no_such_option", 1), EngineError);
  buffer_save_async(buf, "a.bin", 0, -1);
  // The save before it made this a save group, so a load is refused. The refused calls leave the
  // group open and don't spoil its status: it still ends normally and succeeds.
  EXPECT_THROW(buffer_load_async(buf, "a.bin", 0, -1), EngineError);
  double id = buffer_async_group_end();
  ASSERT_TRUE(frames_until([] { return g_events.size() >= 2; }));
  EXPECT_EQ(g_events[0].id, id);
  EXPECT_TRUE(g_events[0].status == Value(true));

  // An empty group completes, successfully.
  g_events.clear();
  buffer_async_group_begin("empty");
  double empty = buffer_async_group_end();
  ASSERT_TRUE(frames_until([] { return g_events.size() >= 2; }));
  EXPECT_EQ(g_events[0].id, empty);
  EXPECT_TRUE(g_events[0].status == Value(true));
}

TEST_F(BufferAsync, ShutdownFinishesEverySaveHandedOver) {
  buffer_async_set_hold(true);
  for (int i = 0; i < 20; ++i) {
    double buf = buffer_of("file " + std::to_string(i));
    buffer_save_async(buf, "many/" + std::to_string(i) + ".txt", 0, -1);
    buffer_delete(buf);
  }
  // Called with the hold still on and no frame stepped, so the files checked next must be complete
  // by the time this returns.
  detail::buffer_async_shutdown();
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(slurp(save() / "many" / (std::to_string(i) + ".txt")), "file " + std::to_string(i));
  }
  // The completions are still reported, and the worker starts again for new work.
  ASSERT_TRUE(frames_until([] { return g_events.size() >= 40; }));
  double buf = buffer_of("later");
  buffer_save_async(buf, "later.txt", 0, -1);
  // The 20 saves gave 40 events, one per listener, and this save adds 2. The test never lifts the
  // hold itself, so the shutdown must also have ended it.
  ASSERT_TRUE(frames_until([] { return g_events.size() >= 42; }));
  EXPECT_EQ(slurp(save() / "later.txt"), "later");
}

TEST_F(BufferAsync, CompletionsFromBeforeAnEngineResetReachNoNewInstance) {
  double buf = buffer_of("old");
  buffer_async_set_hold(true);
  // Queued for a_, whose id the new instance below takes over. Without a guard, the old completion
  // would look as if it were meant for that instance.
  as(a_, [&] { return buffer_save_async(buf, "old.bin", 0, -1); });
  engine_reset();
  g_events.clear();
  room_register("rm_bat", 640, 480);
  game_start();
  // The first instance after a reset gets the first id again.
  Value fresh = instance_create_depth(0, 0, 0, listener_obj());
  // A premise, not the result: with different ids the test would prove nothing about stale
  // completions.
  ASSERT_TRUE(fresh == a_);
  buffer_async_set_hold(false);
  // Waits without stepping frames, so the old save can finish while its completion is still
  // undelivered when the new one is queued.
  while (buffer_async_pending() > 0 && !fs::exists(save() / "old.bin")) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  double mine = as(fresh, [&] { return buffer_save_async(buf, "new.bin", 0, -1); });
  ASSERT_TRUE(frames_until([] { return !g_events.empty(); }));
  game_frames(5);
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0].id, mine);
  // The old save was still written.
  EXPECT_EQ(slurp(save() / "old.bin"), "old");
}

TEST_F(BufferAsync, OffsetsAndSizesOutsideAnyBufferAreClamped) {
  double buf = buffer_of("abcdef");
  struct Case {
    double offset, size;
    std::string saved;
  };
  // A NaN or negative offset counts as 0, and a size that is NaN, -1 or too large means up to the
  // end: offset 4 with size 1e30 leaves "ef". An offset past the end saves an empty file.
  std::vector<Case> cases = {{NaN, -1, "abcdef"}, {-5, infinity, "abcdef"}, {2, NaN, "cdef"},
                             {1e30, -1, ""},      {infinity, 3, ""},        {4, 1e30, "ef"}};
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    std::string name = "clamp" + std::to_string(i) + ".bin";
    // The synchronous save clamps the same way.
    ASSERT_TRUE(buffer_save_ext(buf, "sync_" + name, c.offset, c.size));
    EXPECT_EQ(slurp(save() / ("sync_" + name)), c.saved);
    buffer_save_async(buf, name, c.offset, c.size);
  }
  ASSERT_TRUE(frames_until([&] { return g_events.size() >= 2 * cases.size(); }));
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(slurp(save() / ("clamp" + std::to_string(i) + ".bin")), cases[i].saved);
  }

  // A load that could never fit a buffer fails instead of growing it without end.
  g_events.clear();
  double into = buffer_create(1, buffer_grow, 1);
  // The synchronous load reports an impossible offset as -1. NaN again counts as 0, so the second
  // call reads the 6 bytes of clamp0.bin, and that is the size the failed asynchronous load must
  // leave unchanged.
  EXPECT_EQ(buffer_load_ext(into, "clamp0.bin", 1e30), -1);
  EXPECT_EQ(buffer_load_ext(into, "clamp0.bin", NaN), 6);
  buffer_load_async(into, "clamp0.bin", infinity, -1);
  ASSERT_TRUE(frames_until([] { return g_events.size() >= 2; }));
  EXPECT_TRUE(g_events[0].status == Value(false));
  EXPECT_EQ(buffer_get_size(into), 6);
}

TEST_F(BufferAsync, ProgramExitWritesEverySaveHandedOverFirst) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, not a fork of this one
  // The path contains the process id, so the child computes a different one. The variable carries
  // the parent's path across, and the final 0 stops the child from overwriting it.
  fs::path target = save() / "at_exit";
  // The child runs this test again from its start: it must keep the parent's folder.
  ::setenv("SKIRMADA_TEST_EXIT_SAVES", target.c_str(), 0);
  // The block runs in the child and leaves through std::exit, which skips TearDown, so it has to
  // remove its own folders first. Exit code 3 shows that the block reached its end.
  EXPECT_EXIT(
      {
        fs::remove_all(root_);  // the folders the child made for itself
        file_set_save_area(std::getenv("SKIRMADA_TEST_EXIT_SAVES"));
        buffer_async_set_hold(true);  // nothing is written before exit begins
        for (int i = 0; i < 10; ++i) {
          double b = buffer_of("saved " + std::to_string(i));
          buffer_save_async(b, std::to_string(i) + ".txt", 0, -1);
          buffer_delete(b);
        }
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
  ::unsetenv("SKIRMADA_TEST_EXIT_SAVES");
  // EXPECT_EXIT has waited for the child to end, so the parent can read the files straight away.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(slurp(target / (std::to_string(i) + ".txt")), "saved " + std::to_string(i));
  }
}

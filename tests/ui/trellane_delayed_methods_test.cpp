// Delayed methods on the UI clock, stepped by the driver's frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/interface/tl_activation.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Log = std::vector<std::string>;

// Schedules callbacks and checks their order through log, on a clock that moves with frames or
// when a test sets total_seconds. Tests that call _tl_delayed_methods_run directly run one pass
// with the clock held still.
class DelayedMethods : public TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    game_start(room_register("rm_ui_delayed", 3840, 2160));  // not the game's start-up room
    trellaneframes_init();
  }
  // A callback that logs its word, the frame's id and the data.
  Value cb(const std::string& word) {
    // Captures word by copy, since the callback runs after cb has returned. A record without a
    // frame or data logs "undefined" in both places, as in "half:undefined:undefined".
    return fn([this, word](const Value&, Args args) {
      log.push_back(word + ":" + string(arg(args, 0)["id"]) + ":" + string(arg(args, 1)));
      return Value();
    });
  }
  void frames(int n) { game_frames(n); }
  double clock() { return reg().total_seconds.number(); }
  Log log;
};

TEST_F(DelayedMethods, TheClockAdvancesByTheFrameTimeCappedAtATenth) {
  frames(3);
  EXPECT_NEAR(clock(), 3.0 / 60, 1e-12);
  game_set_speed(0.5, gamespeed_fps);  // two seconds a frame
  frames(1);
  EXPECT_NEAR(num(reg().seconds_delta), 0.1, 1e-12);
}

TEST_F(DelayedMethods, AZeroDelayRunsAtTheNextPass) {
  make(def({{"id", "f"}}));
  // The five flags after the id mean, in order: repeat, run while the frame is inactive, run
  // although the frame is gone, use the post-draw queue, and restart a record with the same id.
  // The data comes last.
  tl_delayed_method("f", 0, cb("now"), Value(), false, false, false, false, false, 5);
  EXPECT_TRUE(log.empty());
  frames(1);
  EXPECT_EQ(log, (Log{"now:f:5"}));
  EXPECT_EQ(array_length(reg().delayed_methods), 0);
}

TEST_F(DelayedMethods, AfterAStallAHalfSecondDelayStillTakesFiveFrames) {
  // The two-second frames count as 0.1 s each, so the clock reads 0.4 after four and reaches 0.5
  // on the fifth.
  game_set_speed(0.5, gamespeed_fps);
  tl_delayed_method(Value(), 0.5, cb("half"));
  frames(4);
  EXPECT_TRUE(log.empty());
  frames(1);
  EXPECT_EQ(log, (Log{"half:undefined:undefined"}));
}

TEST_F(DelayedMethods, ARepeatingRecordAdvancesFromItsOldDueTime) {
  game_set_speed(0.5, gamespeed_fps);  // 0.1 s a frame
  int runs = 0;
  const Value record = tl_delayed_method(Value(), 0.25, fn([&](const Value&, Args) {
                                           ++runs;
                                           return Value();
                                         }),
                                         "tick", true);
  reg().total_seconds = 0.9;  // three periods behind at the first pass
  std::vector<int> seen;
  for (int i = 0; i < 7; ++i) {
    frames(1);  // the clock reads 1.0, 1.1, ... 1.6
    seen.push_back(runs);
  }
  // Once a pass until it has caught up with the clock, then once a period.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 6}));
  // First due at 0.25, then moved on by 0.25 in each of six runs: 0.25 + 6 * 0.25 = 1.75, which
  // 1.6 has not reached. Counting from the time of each run would give only three runs, at 1.0,
  // 1.3 and 1.6.
  EXPECT_NEAR(num(record["end_time"]), 1.75, 1e-9);
}

TEST_F(DelayedMethods, ARepeatingRecordWithPeriodZeroRunsEveryPass) {
  int runs = 0;
  tl_delayed_method(Value(), 0, fn([&](const Value&, Args) {
                      ++runs;
                      return Value();
                    }),
                    "always", true);
  frames(4);
  EXPECT_EQ(runs, 4);
}

TEST_F(DelayedMethods, SameIdIsIgnoredOrRestartedInPlace) {
  const Value first = tl_delayed_method(Value(), 1, cb("first"), "k");
  tl_delayed_method(Value(), 1, cb("other"), "other");
  // Without the restart flag a taken id leaves the waiting record as it was, due at 1 and not 5,
  // and the call returns undefined.
  EXPECT_TRUE(tl_delayed_method(Value(), 5, cb("ignored"), "k").is_undefined());
  EXPECT_EQ(num(first["end_time"]), 1);
  reg().total_seconds = 0.5;
  const Value restarted =
      tl_delayed_method(Value(), 1, cb("debounced"), "k", false, false, false, false, true, "d");
  EXPECT_TRUE(restarted.same(first));
  EXPECT_TRUE(reg().delayed_methods.at(0).same(first));
  EXPECT_EQ(array_length(reg().delayed_methods), 2);
  EXPECT_EQ(num(first["end_time"]), 1.5);
  EXPECT_EQ(num(first["start_time"]), 0.5);
  EXPECT_EQ(first["data"], Value("d"));
  // "other" has been due since 1 and the restarted record only since 1.5, yet the restarted one
  // runs first: a pass follows queue order, not due time.
  reg().total_seconds = 1.5;
  _tl_delayed_methods_run(reg().delayed_methods);
  EXPECT_EQ(log, (Log{"debounced:undefined:d", "other:undefined:undefined"}));
}

TEST_F(DelayedMethods, CancellingSearchesThePreDrawQueueFirstFromTheBack) {
  const Value pre = tl_delayed_method(Value(), 1, cb("pre"), "same");
  // An id is unique only within its queue, so the post-draw record is accepted beside the pre-draw
  // one.
  const Value post = tl_delayed_method(Value(), 1, cb("post"), "same", false, false, false, true);
  EXPECT_FALSE(post.is_undefined());
  EXPECT_EQ(tl_delayed_method_cancel("same"), Value(true));
  EXPECT_EQ(array_length(reg().delayed_methods), 0);
  EXPECT_EQ(array_length(reg().post_draw_delayed_methods), 1);
  EXPECT_EQ(tl_delayed_method_cancel(post), Value(true));
  EXPECT_TRUE(tl_delayed_method_cancel("same").is_undefined());
  tl_delayed_method(Value(), 1, cb("anonymous"));
  // An undefined argument does not match the record that has no id, so that record stays queued.
  EXPECT_TRUE(tl_delayed_method_cancel(Value()).is_undefined());
  EXPECT_EQ(array_length(reg().delayed_methods), 1);
}

TEST_F(DelayedMethods, ARecordOfAFrameGoneOrReplacedIsDropped) {
  make(def({{"id", "f"}}));
  tl_delayed_method("f", 0.01, cb("dropped"));
  tl_delayed_method("f", 0.01, cb("kept"), Value(), false, false, true);
  EXPECT_TRUE(tl_delayed_method("nobody", 0, cb("x")).is_undefined());
  tl_destroy("f");
  // A record belongs to the frame it was scheduled on, so a new frame with the same id does not
  // bring "dropped" back.
  make(def({{"id", "f"}}));  // a new frame under the old id
  frames(1);
  EXPECT_EQ(log, (Log{"kept:f:undefined"}));
  EXPECT_EQ(array_length(reg().delayed_methods), 0);
}

TEST_F(DelayedMethods, InactiveFramesSkipTheirRecords) {
  make(def({{"id", "f"}}));
  int runs = 0;
  const Value counter = fn([&](const Value&, Args) {
    ++runs;
    return Value();
  });
  tl_delayed_method("f", 0, counter, "once");  // dropped without running
  // A repeating record is skipped but stays queued while its frame is inactive; it is the one left
  // after two frames.
  tl_delayed_method("f", 0, counter, "every", true);
  tl_delayed_method("f", 0, cb("forced"), "forced", false, true);
  tl_set_active("f", false);
  frames(2);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(log, (Log{"forced:f:undefined"}));
  EXPECT_EQ(array_length(reg().delayed_methods), 1);
  tl_set_active("f", true);
  frames(1);
  EXPECT_EQ(runs, 1);
}

TEST_F(DelayedMethods, ThePostDrawQueueRunsAfterDrawing) {
  make(def({{"id", "f"}, {"size", 10}, {"renderers", def({{"draw", fn([&](const Value&, Args) {
                                                             log.push_back("draw");
                                                             return Value();
                                                           })}})}}));
  // Queued first but logged last: the flag picks the queue, and that queue waits until the frame
  // has been drawn.
  tl_delayed_method("f", 0, cb("after"), Value(), false, false, false, true);
  tl_delayed_method("f", 0, cb("before"));
  frames(1);
  EXPECT_EQ(log, (Log{"before:f:undefined", "draw", "after:f:undefined"}));
}

TEST_F(DelayedMethods, ChainsOfDueRecordsAreCapped) {
  // A zero-delay record scheduled from a callback runs in the same pass.
  const Value once = fn([&](const Value&, Args) {
    log.push_back("outer");
    tl_delayed_method(Value(), 0, cb("inner"));
    return Value();
  });
  tl_delayed_method(Value(), 0, once);
  _tl_delayed_methods_run(reg().delayed_methods);
  EXPECT_EQ(log, (Log{"outer", "inner:undefined:undefined"}));
  // A callback that always schedules another stops after a thousand new records.
  int runs = 0;
  Value forever;
  forever = fn([&](const Value&, Args) {
    ++runs;
    tl_delayed_method(Value(), 0, forever);
    return Value();
  });
  tl_delayed_method(Value(), 0, forever);
  _tl_delayed_methods_run(reg().delayed_methods);
  // The first record plus the thousand that followed; the last run also scheduled one, which the
  // cap leaves in the queue.
  EXPECT_EQ(runs, 1001);
  EXPECT_EQ(array_length(reg().delayed_methods), 1);
  // The leftover callback refers to locals of this test, so it must be gone before they are.
  array_resize(reg().delayed_methods, 0);
}

}  // namespace

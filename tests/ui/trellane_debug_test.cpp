// The framework's debugging aids: child counts, paths and the status listing, markers over a
// frame's box and their lifetime, and the callback and active-frame counts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/core/time/ql_delta_time.h"
#include "src/ui/core/o_trellane_marker.h"
#include "src/ui/core/trellane_debug.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Compares the text the debug functions echo, the counts they return and the marker instances they
// create with small frame trees whose numbers can be worked out by hand. Echoed lines collect in
// one capture, so a test clears it before the call it wants to read. The marker test also drives
// the game loop and sets the frame time itself through the global SECONDS_SINCE_UPDATE.
class TrellaneDebug : public TrellaneTest {
 protected:
  // The launch decides the echo switch afresh, as the program's load does: the capture listens
  // from here on.
  void SetUp() override {
    TrellaneTest::SetUp();
    echo_enable();
  }
  void TearDown() override {
    // The marker test leaves its own frame time in this global, so it is put back for the tests
    // that follow.
    SECONDS_SINCE_UPDATE = 1;
    TrellaneTest::TearDown();
  }
  Value noop() {
    return fn([](const Value&, Args) { return Value(); });
  }
  EchoCapture echo;
  // A reference into echo, so clearing it clears the capture itself. It must stay declared below
  // echo, since members are initialised in declaration order.
  std::vector<std::string>& lines = echo.lines;
};

TEST_F(TrellaneDebug, TheStatusListsEveryFrameWithItsPathAndChildren) {
  trellaneframes_echo_status();
  // With no frames the listing is just title, count and closing rule. The rule's 57 signs match
  // the title line: 19 signs, 19 characters of text, 19 signs. Each line ends in a blank.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       std::string(19, '=') + "  Trellane Status  " + std::string(19, '=') + " ",
                       "0 registered trellaneframes ", std::string(57, '=') + " "}));
  tl_parse(def({{"id", "a"},
                {"cells", arr({def({{"id", "b"}, {"cells", arr({def({{"id", "c"}})})}}),
                               def({{"id", "b2"}})})}}));
  EXPECT_EQ(trellane_get_path("c"), Value("a/b/c"));
  EXPECT_EQ(trellane_get_path("a"), Value("a"));
  // Only direct children count: b and b2 make 2, while c belongs to b.
  EXPECT_EQ(trellane_count_children("a"), Value(2));
  EXPECT_TRUE(trellane_count_children("nobody").is_undefined());
  lines.clear();
  trellaneframes_echo_status();
  // Title, count, four frames and rule make 7. The assertion must stop the test on a shorter
  // listing, or the iterators below would run outside the vector.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1], "4 registered trellaneframes ");
  std::vector<std::string> frames(lines.begin() + 2, lines.end() - 1);
  std::sort(frames.begin(), frames.end());
  EXPECT_EQ(frames[0].substr(0, 6), "Frame ");
  // Looks for a part of a line, as the text between "Frame " and the path is not checked. The
  // brackets belong to the search text: they keep "[ a ]" from matching the line of a/b.
  const auto has = [&frames](const std::string& tail) {
    for (const std::string& f : frames) {
      if (f.find(tail) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("[ a/b/c ] Nested Children: 0 "));
  EXPECT_TRUE(has("[ a ] Nested Children: 2 "));
  EXPECT_TRUE(has("[ a/b ] Nested Children: 1 "));
}

TEST_F(TrellaneDebug, AMarkerCoversTheBoxForItsTimeAndTheDefaultIsAQuarterSecond) {
  const Value room = room_register("rm_ui_debug", 1280, 720);
  trellaneframes_init();
  game_start(room);
  tl_parse(def(
      {{"id", "box"}, {"size", pair(200, 100)}, {"position", pair(300, 400)}, {"padding", 10}}));
  game_frame();
  tl_spawn_marker("nobody");
  EXPECT_EQ(instance_number(o_trellane_marker_object()), 0);
  // With "canvas" the marker covers the box inside its padding: 200 - 2 * 10 = 180 wide and 100 -
  // 2 * 10 = 80 high.
  tl_spawn_marker("box", 0.1, 255, false, "canvas");
  ASSERT_EQ(instance_number(o_trellane_marker_object()), 1);
  auto* m = instance_get<o_trellane_marker>(instance_find(o_trellane_marker_object(), 0));
  EXPECT_EQ(m->width, Value(180));
  EXPECT_EQ(m->height, Value(80));
  EXPECT_EQ(m->color, Value(255));
  EXPECT_EQ(m->outline, Value(false));
  EXPECT_EQ(m->depth, -1000000);
  // Frame times of 0.03 s: drawn in four passes, gone after the fourth.
  SECONDS_SINCE_UPDATE = 0.03;
  std::vector<int> alive;
  for (int f = 0; f < 5; ++f) {
    game_frame();
    // Written again after each frame, so that the next one runs with 0.03 whatever game_frame
    // leaves here.
    SECONDS_SINCE_UPDATE = 0.03;
    alive.push_back(static_cast<int>(instance_number(o_trellane_marker_object())));
  }
  // The lifetime of 0.1 falls to 0.07, 0.04 and 0.01, and the fourth pass uses up the rest.
  EXPECT_EQ(alive, (std::vector<int>{1, 1, 1, 0, 0}));
  tl_spawn_marker("box");
  // The first marker is gone, so index 0 is the new one and m has to be fetched again.
  m = instance_get<o_trellane_marker>(instance_find(o_trellane_marker_object(), 0));
  EXPECT_EQ(m->timer, Value(0.25));
  EXPECT_EQ(m->color, Value(65280));
  EXPECT_EQ(m->outline, Value(true));
  // Without "canvas" the padding is included, so the marker has the full size and starts at the
  // box's own position.
  EXPECT_EQ(m->width, Value(200));
  EXPECT_DOUBLE_EQ(m->x, 300);
  // A quarter second at sixty frames a second is fifteen passes: the rounding left after the
  // fifteenth is no time at all.
  alive.clear();
  for (int f = 0; f < 16; ++f) {
    SECONDS_SINCE_UPDATE = 1.0 / 60;
    game_frame();
    alive.push_back(static_cast<int>(instance_number(o_trellane_marker_object())));
  }
  // Index 13 is the state after the fourteenth pass, with 14/60 of a second gone, and index 14 the
  // state after the fifteenth.
  EXPECT_EQ(alive[13], 1);
  EXPECT_EQ(alive[14], 0);
  tl_spawn_marker("box");
  m = instance_get<o_trellane_marker>(instance_find(o_trellane_marker_object(), 0));
  // Without a lifetime a marker is drawn once.
  instance_destroy(m->id);
  instance_create_depth(0, 0, 0, o_trellane_marker_object());
  game_frame();
  EXPECT_EQ(instance_number(o_trellane_marker_object()), 0);
}

TEST_F(TrellaneDebug, CallbacksAreCountedPerEventAndReportedLargestFirst) {
  EXPECT_EQ(tl_get_num_callbacks(), 0);
  EXPECT_EQ(tl_get_most_callbacks_for_category(), 0);
  tl_parse(def({{"id", "host"}}));
  for (int i = 0; i < 3; ++i) {
    tl_callback_register("host", "three", "t" + std::to_string(i), noop());
  }
  for (int i = 0; i < 7; ++i) {
    tl_callback_register("host", "seven", "s" + std::to_string(i), noop());
  }
  tl_callback_register("host", "emptied", "e", noop());
  // Leaves an event that had a callback and now has none, for the listing check at the end.
  tl_callback_purge_ext("emptied", "e");
  const double before = tl_get_num_callbacks();
  // The test's own callbacks are 3 + 7 = 10. Lower bounds leave room for callbacks registered by
  // anything else.
  EXPECT_GE(before, 10);
  EXPECT_GE(tl_get_most_callbacks_for_category(), 7);
  lines.clear();
  tl_debug_output_callback_counts(5);
  // Drops the first and last echoed lines. With a threshold of 5 the event with 3 callbacks is
  // left out.
  std::vector<std::string> body(lines.begin() + 1, lines.end() - 1);
  EXPECT_EQ(body, (std::vector<std::string>{"   seven : 7 "}));
  lines.clear();
  tl_debug_output_callback_counts();
  // 99 means not found. If "seven" were missing, the comparison below would fail by itself; if
  // "three" were missing, it would still pass, so that is checked separately.
  size_t at_seven = 99, at_three = 99;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "   seven : 7 ") at_seven = i;
    if (lines[i] == "   three : 3 ") at_three = i;
    EXPECT_EQ(lines[i].find("emptied"), std::string::npos);
  }
  EXPECT_LT(at_seven, at_three);
  EXPECT_NE(at_three, 99u);
}

TEST_F(TrellaneDebug, ActiveFramesCountDownToTheFirstInactiveFrame) {
  // Counts are taken relative to this base, so frames that already exist do not matter.
  const double base = tl_get_num_active_frames();
  tl_parse(def({{"id", "one"},
                {"cells", arr({def({{"id", "off"}, {"cells", arr({def({{"id", "under"}})})}})})}}));
  tl_set_active("off", false);
  // Only "one" counts: "off" is inactive and hides "under", although nothing switched "under"
  // itself off.
  EXPECT_EQ(tl_get_num_active_frames() - base, 1);
  tl_parse(def({{"id", "four"},
                {"cells", arr({def({{"id", "x"}, {"cells", arr({def({{"id", "y"}})})}}),
                               def({{"id", "z"}})})}}));
  // The second tree adds four, its root and x, y and z, to the 1 from before.
  EXPECT_EQ(tl_get_num_active_frames() - base, 5);
  // Counts active descendants at every depth but not the frame itself, so y is included here.
  EXPECT_EQ(_tl_get_num_active_children(tl_get_frame("four")), 3);
}

}  // namespace

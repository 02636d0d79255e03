// The records that assert in their own member functions, reached the way the game reaches them
// from an instance's code (the UI driver's events, a screen's step): the "Assertion failed."
// notice names the record whose code made the assertion, Struct.<its constructor>, never the
// instance whose event runs.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/data/custom_sorter.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_padding.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/core/log/debug_capture.h"
#include "tests/ui/trellane_pointer_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class StructAssertionCaller : public TrellanePointerTest {
 protected:
  void SetUp() override {
    TrellanePointerTest::SetUp();
    game_start(room_register("rm_struct_assertion_caller", 3840, 2160));
    // The UI driver, whose events run the cursors, the scrollers and the change pass.
    driver = instance_create_depth(0, 0, 0, o_trellaneframes_object());
  }

  // Runs the call as code of the driver instance; the caller name of the "Assertion failed."
  // line it echoed, or what went wrong instead.
  std::string assertion_caller(const std::function<void()>& call) {
    DebugCapture capture;
    std::string error = "<no assertion failed>";
    with(driver, [&] { error = error_of(call); });
    if (error.empty()) return "<no assertion failed>";
    for (const std::string& line : capture.lines) {
      std::string caller, message;
      if (split_echo_line(line, &caller, nullptr, &message) && message == "Assertion failed. ") {
        return caller;
      }
    }
    return "<no notice; thrown: " + error + ">";
  }

  Value driver;
};

TEST_F(StructAssertionCaller, TheNoticeNamesTheRecordWhoseMethodAsserted) {
  input_group_create("caller_group", "caller_group");
  // A frame to attach, a content-sized column, a row with a cell of fixed size, two focusable
  // frames, a draggable frame without a payload, and a list with a scroller.
  make(at_box("loose", 0, 0, 10, 10));
  make(def({{"id", "column"},
            {"size", pair(-1, 50)},
            {"cells", arr({def({{"id", "fixed"}, {"size", pair(10, 10)}})})}}));
  make(def({{"id", "row"},
            {"size", pair(300, 100)},
            {"cells", arr({def({{"id", "first"}, {"size", 100}}),
                           def({{"id", "filler"}, {"size", pair(0, 10)}})})}}));
  make(def({{"id", "capped"}, {"size", pair(100, 100)}}));
  make(def({{"id", "holder"},
            {"size", pair(100, 100)},
            {"cells", arr({def({{"id", "share"}, {"size", pair(0.5, 10)}})})}}));
  make(def({{"id", "gone"}, {"focusable", true}}));
  make(def({{"id", "kept"}, {"focusable", true}}));
  make(button_box("source", 1000, 1000, 200, 200,
                  {{"on_drag_start", fn([](const Value&, Args) { return Value(); })}}));
  make(at_box("list", 2000, 100, 400, 400, {{"scroller", def({})}}));
  QLScroller& scroller = *struct_cast<QLScroller>(frame("list").scroller);
  scroller.cooldown = 0;

  struct Case {
    const char* what;
    std::function<void()> run;
    const char* caller;
  };
  const Case cases[] = {
      {"an input group moved under a group that does not exist",
       [] { input_group_set_parent("caller_group", "no_such_group"); }, "Struct.InputGroup"},
      {"a frame attached to a parent that is not registered",
       [] { tl_attach("no_such_frame", "loose"); }, "Struct.Trellane"},
      {"a cell added to a parent that is not registered",
       [] {
         tl_add_cell("no_such_frame", def({{"id", "orphan"}}));
       },
       "Struct.Trellane"},
      {"a Fill cell in a content-sized column, laid out by the change pass",
       [] {
         tl_set_size("fixed", 0, 10);
         _tl_process_changes();
       },
       "Struct.Trellane"},
      {"a first cell that leaves a Fill cell no room, laid out by the change pass",
       [] {
         tl_set_size("first", 300, 10);
         _tl_process_changes();
       },
       "Struct.Trellane"},
      {"a cell of negative proportional size, laid out by the change pass",
       [] {
         tl_set_size("share", -0.5, 10);
         _tl_process_changes();
       },
       "Struct.Trellane"},
      {"a max size of 0, laid out on request",
       [this] {
         frame("capped").size_max = pair(0, 0);
         tl_update("capped");
       },
       "Struct.Trellane"},
      {"a padding given a negative length", [] { make_ref<TrellanePadding>()->get_pixels(0, -5); },
       "Struct.TrellanePadding"},
      {"a scroller hold that names no pointer",
       [&] {
         scroller._hold_clear();
         scroller._register_click(2100, 200, -1, -1);
       },
       "Struct.QLScroller"},
      {"a fling from samples no time apart, released in the scroller's update",
       [&] {
         scroller._hold_clear();
         point(2100, 200, 2);
         ASSERT_TRUE(scroller._register_click(2100, 200, -1, 0));
         scroller.scrolling = true;
         scroller.prior_offsets = arr({def({{"time", 0.5}, {"offsets", pair(0, 0)}}),
                                       def({{"time", 0.5}, {"offsets", pair(0, 40)}})});
         point(2100, 200, 0);
         frame("list")._tl_update_scroller();
       },
       "Struct.QLScroller"},
      {"a drag started without a payload, in the cursors' update",
       [this] {
         point(1100, 1100, 1);
         cursors_frame();
         point(1100, 1100, 2);
         cursors_frame(0.3);
       },
       "Struct.TrellaneCursor"},
      {"a sort by a discriminator that an element lacks",
       [] {
         sort_by(arr({def({{"v", 1}, {"kind", "a"}}), def({{"v", 2}})}), "v", true, "kind");
       },
       "Struct.CustomSorter"},
      // Last: the broken focus would fail the clicks of the cases after it.
      {"a focus frame that was destroyed behind the back",
       [this] {
         tl_set_focus("gone");
         reg().frames.struct_obj()->remove("gone");
         tl_set_focus("kept");
       },
       "Struct.Trellane"},
  };
  for (const Case& c : cases) EXPECT_EQ(assertion_caller(c.run), c.caller) << c.what;
}

}  // namespace

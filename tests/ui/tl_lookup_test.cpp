// Finding a registered frame and its properties by id.

#include <gtest/gtest.h>

#include <functional>

#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using TlLookup = TrellaneTest;

TEST_F(TlLookup, TheRegisteredFrameItselfNothingCached) {
  Trellane& f = make(def({{"id", "panel"}}));
  const Value found = tl_get_frame("panel");
  EXPECT_TRUE(found.same(f.self()));
  found.set("custom", 5);  // a change through it is a change of the registered frame
  EXPECT_EQ(frame("panel").get("custom"), Value(5));
  tl_destroy("panel");
  EXPECT_TRUE(tl_get_frame("panel").is_undefined());
  // A new frame under the same id is found, not the old one.
  Trellane& again = make(def({{"id", "panel"}}));
  EXPECT_TRUE(tl_get_frame("panel").same(again.self()));
  EXPECT_TRUE(tl_get_frame("nobody").is_undefined());
  EXPECT_TRUE(tl_get_frame(Value()).is_undefined());
}

TEST_F(TlLookup, PropertiesAreHandedOutUnchanged) {
  const Value props = def({{"count", 3}});
  make(def({{"id", "with"}, {"properties", props}}));
  make(def({{"id", "without"}}));
  const Value got = tl_get_frame_properties("with");
  EXPECT_TRUE(got.same(frame("with").properties));
  EXPECT_EQ(got["count"], Value(3));
  // Registration gives a frame without properties an empty record of its own.
  const Value empty = tl_get_frame_properties("without");
  EXPECT_TRUE(empty.same(frame("without").properties));
  EXPECT_EQ(struct_names_count(empty), 0);
  EXPECT_TRUE(tl_get_frame_properties("nobody").is_undefined());
  EXPECT_TRUE(tl_get_frame_properties(Value()).is_undefined());
  EXPECT_EQ(error_of([] { tl_get_frame_properties(12); }), "Trellane ID must be a string. ");
}

// Every call that first asks whether the frame exists stops at a defined id that is no string,
// before it looks anything up or changes anything; the frame registered under the number's
// digits is left alone.
TEST_F(TlLookup, CallsThatAskWhetherTheFrameExistsRefuseAnIdThatIsNoString) {
  make(def({{"id", "12"}, {"tags", "t"}, {"cells", arr({def({{"id", "cell"}})})}}));
  const Value noop = fn([](const Value&, Args) { return Value(); });
  const struct {
    const char* call;
    std::function<void()> run;
  } cases[] = {
      {"tl_get_cells", [] { tl_get_cells(12); }},
      {"tl_cells_set_layout", [] { tl_cells_set_layout(12, def({})); }},
      {"tl_destroy", [] { tl_destroy(12); }},
      {"tl_destroy of a list",
       [] {
         tl_destroy(arr({"nobody", 12}));
       }},
      {"tl_set_active", [] { tl_set_active(12, false); }},
      {"tl_get_tagged_children_ids", [] { tl_get_tagged_children_ids(12, "t"); }},
      {"tl_delayed_method", [&] { tl_delayed_method(12, 0.5, noop); }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(error_of(c.run), "Trellane ID must be a string. ") << c.call;
  }
  EXPECT_TRUE(tl_exists("12"));
  EXPECT_EQ(frame("12").active, Value(true));
  EXPECT_EQ(array_length(reg().delayed_methods), 0);
}

}  // namespace

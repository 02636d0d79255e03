// Finding a registered frame and its properties by id.

#include <gtest/gtest.h>

#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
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

}  // namespace
